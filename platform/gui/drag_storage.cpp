// The cursor text comes from the drop side, so it never selects a library and never reaches a
// file outside the program folder: pack names only select among the shipped packs, and a file
// path counts only when it holds no ".." and resolves (links followed) inside that folder.
#include "platform/gui/drag_storage.h"

#include "platform/base/program_folder.h"
#include "platform/gui/cursors.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string_view>

const char *const BROWSER_DRAG_MIME = "application/x-tessary-MEROCLIP";
const char *const DRAG_CATALOG_STREAM = "Catalog";
const char *const DRAG_CURSOR_STREAM = "Cursor";

namespace {

// Not owned: whoever sets it must reset it before the storage goes away.
DragStorage *running_storage = nullptr;

// realpath() needs an existing file, so an empty result also stands for a path that does not
// exist.
std::string resolved_path(const std::string &path) {
    char resolved[PATH_MAX];
    if (!::realpath(path.c_str(), resolved)) return std::string();
    return resolved;
}

// Compares whole steps between slashes, so "/a/../b" is caught while "/a/x..y" is not. A last step
// without a closing slash is checked as well.
bool has_parent_step(const std::string &path) {
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0) return true;
        start = end + 1;
    }
    return false;
}

bool lies_in_program_folder(const std::string &path) {
    if (path.empty() || path[0] != '/' || has_parent_step(path)) return false;
    const std::string folder = resolved_path(program_folder());
    const std::string file = resolved_path(path);
    // The folder must be followed by a slash and at least one more character. Without the slash
    // test, "/opt/app2/x" would pass for a folder "/opt/app".
    return !folder.empty() && file.size() > folder.size() + 1 &&
           file.compare(0, folder.size(), folder) == 0 && file[folder.size()] == '/';
}

bool all_digits(std::string_view text) {
    // Nine digits reach at most 999999999, which fits 32 bits, so std::stoul() in pack_cursor_of()
    // cannot overflow.
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

int pack_cursor_of(const std::string &text, std::size_t separator) {
    const std::string module = text.substr(0, separator);
    const std::string name = text.substr(separator + 2);
    if (module.empty() || name.empty()) return 0;
    // The text after "::" is tried as a name first; only if that finds nothing, and it is all
    // digits, is it tried as a number. Returns 0 when neither works.
    if (int cursor = load_pack_cursor(module, std::string_view(name))) return cursor;
    if (all_digits(name)) return load_pack_cursor(module, std::uint32_t(std::stoul(name)));
    return 0;
}

} // namespace

DragStorage *RunningDragStorage() {
    return running_storage;
}

void SetRunningDragStorage(DragStorage *storage) {
    running_storage = storage;
}

bool CBrowserObjectShare::ReadCatalog(char *buffer, std::uint32_t *size) const {
    if (!m_pStorage || !size) return false;
    auto found = m_pStorage->streams.find(DRAG_CATALOG_STREAM);
    if (found == m_pStorage->streams.end()) return false;
    const std::string &catalog = found->second;
    // Without a buffer only the length is reported. Otherwise size holds the capacity on entry and
    // the copied count on return: a catalog of 10 bytes read into 4 gives 4 bytes and still true.
    // No terminating zero is added.
    if (!buffer) {
        *size = std::uint32_t(catalog.size());
        return true;
    }
    const std::uint32_t count = std::min<std::uint32_t>(*size, std::uint32_t(catalog.size()));
    catalog.copy(buffer, count);
    *size = count;
    return true;
}

// A count of 0 stores an empty catalog, which ReadCatalog() then finds, and returns 0 just as a
// refusal does.
std::uint32_t CBrowserObjectShare::WriteCatalog(const char *data, std::uint32_t count) {
    if (!m_pStorage || (!data && count)) return 0;
    m_pStorage->streams[DRAG_CATALOG_STREAM] = count ? std::string(data, count) : std::string();
    return count;
}

bool CBrowserObjectShare::WriteCursor(const std::string &text) {
    if (!m_pStorage) return false;
    m_pStorage->streams[DRAG_CURSOR_STREAM] = text;
    // Forgetting the last text makes the next ReadCursor() load the cursor even if the same text
    // was written again.
    m_strCursor.clear();
    return true;
}

int CBrowserObjectShare::ReadCursor() {
    if (!m_pStorage) return 0;
    auto found = m_pStorage->streams.find(DRAG_CURSOR_STREAM);
    if (found == m_pStorage->streams.end()) return 0;
    const std::string text = found->second;
    if (text.empty() || text == m_strCursor) return 0;
    // Remembered before loading, so a text that yields no cursor is not tried again on each call.
    // A result of 0 can thus mean "unchanged" as well as "none".
    m_strCursor = text;
    const std::size_t separator = text.find("::");
    // Text containing "::" is treated as a pack reference and never falls through to the file
    // path.
    if (separator != std::string::npos) return pack_cursor_of(text, separator);
    if (!lies_in_program_folder(text)) return 0;
    return load_cursor_file(resolved_path(text));
}

// "Foo<bar>baz" gives "bar". Without a closing bracket the rest of the text counts, and without an
// opening one the key is empty.
std::string CatalogDropKey(const std::string &catalog) {
    const std::size_t open = catalog.find('<');
    if (open == std::string::npos) return std::string();
    const std::size_t close = catalog.find('>', open + 1);
    return catalog.substr(open + 1,
                          close == std::string::npos ? std::string::npos : close - open - 1);
}
