#include "platform/shell/tests/shell_fixture.h"

#include "platform/shell/shell_drives.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

void ShellHome::SetUp() {
    ::setenv("HOME", home().c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", path(".config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", path(".local/share").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", path(".cache").c_str(), 1);
    std::filesystem::create_directories(path(".config"));
    std::filesystem::create_directories(path(".local/share"));
    SetMountTable([] { return std::vector<MountEntry>{{"/", "ext4", "", false}}; });
    SetShellDesktopFolder(nullptr);
}

void ShellHome::TearDown() {
    SetMountTable({});
    SetShellDesktopFolder(nullptr);
    // Read-only folders a test made must not stop the removal.
    for (const auto &entry : std::filesystem::recursive_directory_iterator(
             folder_.path(), std::filesystem::directory_options::skip_permission_denied))
        if (entry.is_directory() && !entry.is_symlink()) ::chmod(entry.path().c_str(), 0755);
}

void ShellHome::write(const std::string &relative, const std::string &text) const {
    const std::filesystem::path file = path(relative);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

void ShellHome::make_folder(const std::string &relative) const {
    std::filesystem::create_directories(path(relative));
}

ItemIdList ShellHome::parse(const std::string &absolute) const {
    ItemIdList id;
    const HRESULT r = ShellDesktopFolder()->ParseDisplayName(QString::fromStdString(absolute), id);
    EXPECT_EQ(r, S_OK) << absolute;
    return id;
}
