// What the item properties show of a web page read from its file: title, META texts, counts
// of what the page holds, the fonts it names, its total size with the local files it uses and
// an estimated download time. The page is parsed, never run: no script, no download.
#pragma once

#include <cstdint>
#include <string>

class HtmlProperties {
public:
    // True after the page was read, with `text` rebuilt from its rows; false, `text` as it
    // was, when the file cannot be read.
    bool GetProperties(const std::string &path, std::string &text);
    // The tool tip says nothing of a page: always true, `text` as it was.
    bool GetToolTipText(const std::string &path, std::string &text);

    // The rows of the page in `bytes`, whose references are taken from `baseFolder`; false,
    // `text` as it was, when the page reader cannot be loaded or parses nothing.
    static bool PageRows(const std::string &bytes, const std::string &baseFolder,
                         std::string &text);

    // A local "file:" URL as a path, escapes decoded; empty for a URL naming another host or
    // holding a zero byte.
    static std::string FileUrlToPath(const std::string &url);
    // The file a reference of a page in `baseFolder` (ending with "/") names, or empty when
    // it names none below that folder: web addresses, other hosts and ways out are refused.
    static std::string ResolveReference(const std::string &baseFolder,
                                        const std::string &reference);
    // "9 min, 45 sec" and the like, at 5120 bytes a second.
    static std::string DownloadTimeText(std::uint64_t totalSize);
};
