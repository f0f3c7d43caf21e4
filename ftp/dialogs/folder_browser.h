// The local folder chooser: runs at once; the chosen folder, or the initial one when cancelled.
#pragma once

#include <cstdint>
#include <string>

class CFtpFolderBrowser {
public:
    CFtpFolderBrowser(std::uint32_t owner, const std::string &initial_folder);
    const std::string &path() const { return path_; }

private:
    std::string path_;
};
