// Arbitrary bytes as a favorite file, a toolbar order file and a history file: every value
// read stays in its range, and a history saved and read again keeps each path once.
#include "browser/favorites/favorite_files.h"
#include "browser/favorites/history_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

namespace {

// One input is written in turn to three files in a scratch folder, and what each reader returns is
// checked against the input's size or the rules for its values. The folder is made on the first
// call and then shared by the whole process, so each write truncates its file to drop the bytes of
// earlier inputs. A broken check traps.
const std::string &scratch() {
    static const std::string folder = [] {
        // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array.
        char pattern[] = "/tmp/fuzz-favorites-XXXXXX";
        const char *made = ::mkdtemp(pattern);
        if (!made) __builtin_trap();
        return std::string(made);
    }();
    return folder;
}

void put(const std::string &file, const std::uint8_t *data, std::size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(data), std::streamsize(size));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string favorite = scratch() + "/a.cff";
    put(favorite, data, size);
    const FavoriteFile read = ReadFavoriteFile(favorite);
    if (!read.isFavorite && (read.hasDisplayName || !read.path.empty() || read.systemItem))
        __builtin_trap();
    if (read.path.size() > size || read.displayName.size() > size) __builtin_trap();

    const std::string order = ToolbarOrderFile(scratch());
    put(order, data, size);
    for (const auto &[key, position] : ReadToolbarOrder(order))
        if (position < 1 || key.find('\\') != std::string::npos) __builtin_trap();

    const std::string bytes(reinterpret_cast<const char *>(data), size);
    // Each line is counted with its line feed, so an unended last line may not be returned: "ab"
    // would count 3 against a size of 2.
    std::size_t line_bytes = 0;
    const std::vector<std::string> lines = ReadHistoryLines(bytes);
    for (const std::string &line : lines) {
        if (line.find('\n') != std::string::npos) __builtin_trap();
        line_bytes += line.size() + 1;
    }
    if (line_bytes > size) __builtin_trap();

    CNavigationHistory history(500);
    const std::string file = scratch() + "/Default.hst";
    put(file, data, size);
    if (!LoadHistoryFile(file, history) || history.GetCount() > 500) __builtin_trap();
    const std::vector<std::string> saved = ReadHistoryLines(HistoryFileBytes(history));
    if (std::set<std::string>(saved.begin(), saved.end()).size() != saved.size()) __builtin_trap();
    // The highest index must come last in the file. An empty result is skipped, since back() needs
    // an element.
    if (!saved.empty() && saved.back() != history.GetAt(history.GetCount() - 1)) __builtin_trap();
    return 0;
}
