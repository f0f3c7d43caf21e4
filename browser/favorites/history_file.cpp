/*
 * Converts the navigation history to and from a text file with one path per line, oldest first.
 * Loading adds the lines in file order, so the last line becomes the newest entry again.
 */
#include "browser/favorites/history_file.h"

#include "platform/base/whole_file.h"

#include <unordered_set>

std::vector<std::string> ReadHistoryLines(std::string_view bytes) {
    std::vector<std::string> lines;
    // Only text closed by a newline counts as a line; a remainder after the last one is dropped.
    for (std::size_t end = bytes.find('\n'); end != std::string_view::npos;
         end = bytes.find('\n')) {
        lines.emplace_back(bytes.substr(0, end));
        bytes.remove_prefix(end + 1);
    }
    return lines;
}

std::string HistoryFileBytes(const CNavigationHistory &history) {
    std::vector<std::string> newest_first;
    std::unordered_set<std::string> seen;
    // Walking from the newest entry keeps the latest visit of a repeated path. The history a, b, a
    // collects a, b and is written reversed as b, a.
    for (int i = history.GetCount() - 1; i >= 0; --i) {
        std::string path = history.GetAt(i);
        if (seen.insert(path).second) newest_first.push_back(std::move(path));
    }
    std::string bytes;
    for (auto line = newest_first.rbegin(); line != newest_first.rend(); ++line)
        bytes += *line + '\n';
    return bytes;
}

bool LoadHistoryFile(const std::string &file, CNavigationHistory &history) {
    std::string bytes;
    if (!read_file_whole(file, bytes)) return false;
    for (const std::string &line : ReadHistoryLines(bytes))
        history.Add(line);
    return true;
}

bool SaveHistoryFile(const std::string &file, const CNavigationHistory &history) {
    return write_file_whole(file, HistoryFileBytes(history));
}
