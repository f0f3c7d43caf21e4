/*
 * Converts between path text, display names and shell item id lists. Paths are widened within a
 * fixed limit and then parsed by a shell folder, giving a list relative to that folder. To make
 * such a list absolute, its parsing name is fetched and parsed again from the desktop. The
 * functions that return lists give ownership to the caller, and the parsing ones report failure as
 * null.
 */
#include "browser/tree/item_ids.h"

#include "platform/base/code_page.h"
#include "platform/shell/special_folders.h"

#include <cstring>
#include <vector>

namespace {

constexpr int MAX_PARSED_PATH_WIDE = 2048;
constexpr int MAX_PARSING_NAME_WIDE = 520;

int wide_length(const char16_t *text) {
    int n = 0;
    while (text[n])
        ++n;
    return n;
}

// The text's wide form, at most `limit` units with the terminator; false when it does not fit.
bool to_wide(const std::string &text, int limit, QString &wide) {
    std::vector<char16_t> buffer(static_cast<std::size_t>(limit), 0);
    // Zero is the result for a failed conversion and for empty text alike, so the extra test lets
    // empty text through as a valid empty string.
    if (AnsiToWide(buffer.data(), text.c_str(), limit) == 0 && !text.empty()) return false;
    wide = QString::fromUtf16(buffer.data());
    return true;
}

// A drive letter's colon: junk before the letter goes ("xyzC:\Pictures" gives C:\Pictures). A
// path of this system starts with "/", and a colon inside a name is part of it.
std::string without_text_before_drive(const std::string &path) {
    if (path.empty() || path[0] == '/') return path;
    const std::size_t colon = path.find(':');
    // A colon at the start has no letter before it, and one at the end has no path after it. A
    // colon without a following slash, as in "a:b", is left alone too.
    if (colon == std::string::npos || colon == 0 || colon + 1 >= path.size()) return path;
    if (path[colon + 1] != '\\' && path[colon + 1] != '/') return path;
    return path.substr(colon - 1);
}

} // namespace

// Returns the length without the terminator, or 0 for failure and for empty input. With a positive
// size the output is terminated in both cases; with a size of 0 or less it is not written at all.
int AnsiToWide(char16_t *output, const char *input, int size) {
    if (size <= 0) return 0;
    output[0] = 0;
    if (MultiByteToWideChar(CP_ACP, 0, input, -1, output, size) == 0) {
        output[0] = 0;
        return 0;
    }
    return wide_length(output);
}

int WideToAnsi(char *output, const char16_t *input, int size) {
    if (size <= 0) return 0;
    output[0] = 0;
    if (WideCharToMultiByte(CP_ACP, 0, input, -1, output, size) == 0) {
        // A failed conversion may have written part of the text, so the buffer is emptied again.
        output[0] = 0;
        return 0;
    }
    return int(std::strlen(output));
}

ItemIdListPtr ParsePathToItemIdList(ShellFolder *folder, const std::string &path) {
    QString wide;
    if (!to_wide(without_text_before_drive(path), MAX_PARSED_PATH_WIDE, wide)) return nullptr;
    if (!folder) return nullptr;
    auto list = std::make_unique<ItemIdList>();
    if (FAILED(folder->ParseDisplayName(wide, *list))) return nullptr;
    return list;
}

ItemIdListPtr PathToItemIdList(const std::string &path) {
    const std::size_t slash = path.rfind('/');
    // A file in the root has the root for its folder.
    const std::size_t folder_end = slash == std::string::npos ? 0
                                   : slash > 0                ? slash
                                   : path.size() > 1          ? 1
                                                              : 0;
    const std::string_view whole = path;
    const std::string folder_part(whole.substr(0, folder_end));
    const std::string name_part(folder_end ? whole.substr(slash + 1) : whole);
    const std::shared_ptr<ShellFolder> desktop = ShellDesktopFolder();
    if (!desktop) return nullptr;
    const ItemIdListPtr folder_list = ParsePathToItemIdList(desktop.get(), folder_part);
    if (!folder_list) return nullptr;
    std::shared_ptr<ShellFolder> sub_folder;
    if (FAILED(desktop->BindToObject(*folder_list, sub_folder))) return nullptr;
    const ItemIdListPtr name_list = ParsePathToItemIdList(sub_folder.get(), name_part);
    if (!name_list) return nullptr;
    // name_list is relative to sub_folder, so it would not resolve from the desktop until it is
    // converted.
    return GetAbsoluteItemIdList(sub_folder.get(), *name_list);
}

// The conversion goes through text, so it yields null for an item whose parsing name is not
// available, does not fit the limit, or is not understood by the desktop.
ItemIdListPtr GetAbsoluteItemIdList(ShellFolder *folder, const ItemIdList &list) {
    char name[SHELL_NAME_CHARS] = {};
    if (!GetShellItemDisplayName(folder, list, SHGDN_FORPARSING, name)) return nullptr;
    QString wide;
    if (!to_wide(name, MAX_PARSING_NAME_WIDE, wide)) return nullptr;
    auto absolute = std::make_unique<ItemIdList>();
    if (FAILED(ShellDesktopFolder()->ParseDisplayName(wide, *absolute))) return nullptr;
    return absolute;
}

// The output must have room for SHELL_NAME_CHARS bytes, since no size is passed. It is written
// after the conversion has succeeded, so a false result leaves the caller's buffer unchanged.
bool GetShellItemDisplayName(ShellFolder *folder, const ItemIdList &list, std::uint32_t flags,
                             char *output) {
    if (!folder) return false;
    QString name;
    if (folder->GetDisplayNameOf(list, flags, name) != S_OK) return false;
    char converted[SHELL_NAME_CHARS];
    const std::u16string wide(reinterpret_cast<const char16_t *>(name.utf16()),
                              std::size_t(name.size()));
    if (WideToAnsi(converted, wide.c_str(), int(SHELL_NAME_CHARS)) == 0 && !wide.empty())
        return false;
    std::memcpy(output, converted, std::strlen(converted) + 1);
    return true;
}

ItemIdList GetNextItemId(const ItemIdList &list) {
    return list.rest();
}

std::size_t GetItemIdListSize(const ItemIdList *list) {
    return list ? list->size() : 0;
}

// A null list counts as empty, so two nulls give an empty list and the result is never null.
ItemIdListPtr ConcatItemIdLists(const ItemIdList *first, const ItemIdList *second) {
    auto joined = std::make_unique<ItemIdList>();
    if (first) *joined = *first;
    if (second) joined->append(*second);
    return joined;
}

// Copies the first id alone: a list of three ids gives a list of one. Null gives null, while an
// empty list gives a new empty list. The allocator is passed to the list, but the ItemIdList
// object itself comes from make_unique.
ItemIdListPtr CopyItemId(std::pmr::memory_resource *allocator, const ItemIdList *list) {
    if (!list) return nullptr;
    const ItemIdList first = list->first();
    return std::make_unique<ItemIdList>(
        first.empty() ? ItemIdList(allocator)
                      : ItemIdList::Single(first.kind(), first.name(), allocator));
}

HRESULT GetSpecialFolderParsingName(char *output, int csidl) {
    ItemIdList location;
    const HRESULT found = SpecialFolderLocation(csidl, location);
    // A failed lookup hands its own code back before the output is touched.
    if (FAILED(found)) return found;
    GetShellItemDisplayName(ShellDesktopFolder().get(), location, SHGDN_FORPARSING, output);
    return S_OK;
}
