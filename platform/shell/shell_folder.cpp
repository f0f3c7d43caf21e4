/*
 * Orders item ids, hands out one shared desktop folder and reads symbolic links. CompareIDs
 * settles most of its work on the first level of each id, and binds to the sub-folder only when
 * those levels tie and both ids go deeper. The desktop folder sits in a single static slot, which
 * SetShellDesktopFolder can fill before or after ShellDesktopFolder makes its default.
 */
#include "platform/shell/shell_folder.h"

#include "inner_folder.h"
#include "namespace_folders.h"
#include "shell_paths.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>

namespace {

std::shared_ptr<ShellFolder> &desktop_in_place() {
    static std::shared_ptr<ShellFolder> desktop;
    return desktop;
}

int compare_one_level(ShellFolder &folder, const ItemIdList &a, const ItemIdList &b) {
    return CompareSortKeys(folder.OneLevelKey(a), folder.OneLevelKey(b));
}

} // namespace

// The base has no ready key: false leaves the key untouched.
bool ShellFolder::SortKeyOf(const ItemIdList &, ShellSortKey &) {
    return false;
}

ShellSortKey ShellFolder::OneLevelKey(const ItemIdList &id) {
    ShellSortKey key;
    std::uint32_t attributes = SFGAO_FOLDER;
    // The mask names the bit asked for and comes back as the answer, so a failed call counts as no
    // folder.
    key.folder = SUCCEEDED(GetAttributesOf(id, attributes)) && (attributes & SFGAO_FOLDER);
    GetDisplayNameOf(id, SHGDN_INFOLDER, key.name);
    // The key points at the caller's id and must not outlive it.
    key.id = &id;
    return key;
}

// Folders first, then shown names without case, then the bytes.
int CompareSortKeys(const ShellSortKey &a, const ShellSortKey &b) {
    if (a.folder != b.folder) return a.folder ? -1 : 1;
    if (const int by_name = a.name.compare(b.name, Qt::CaseInsensitive)) return by_name;
    const std::size_t a_size = a.id ? a.id->size() : 0, b_size = b.id ? b.id->size() : 0;
    const std::size_t common = std::min(a_size, b_size);
    if (common > 0)
        if (const int by_bytes = std::memcmp(a.id->data(), b.id->data(), common)) return by_bytes;
    return a_size < b_size ? -1 : a_size > b_size ? 1 : 0;
}

HRESULT ShellFolder::CompareIDs(std::uint32_t, const ItemIdList &a, const ItemIdList &b) {
    // An empty id comes first: empty a against filled b gives 0 - 1 = -1, and two empty ids are
    // equal.
    if (a.empty() || b.empty()) return compare_answer(int(b.empty()) - int(a.empty()));
    const bool a_deeper = a.nested(), b_deeper = b.nested();
    // A sort compares one-level ids many times: those are their own first level, uncopied.
    if (!a_deeper && !b_deeper) return compare_answer(compare_one_level(*this, a, b));
    const ItemIdList a_first = a.first(), b_first = b.first();
    if (const int order = compare_one_level(*this, a_first, b_first)) return compare_answer(order);
    // With equal first levels the shallower id comes first, so a folder precedes what it holds.
    if (!a_deeper || !b_deeper) return compare_answer(int(a_deeper) - int(b_deeper));
    std::shared_ptr<ShellFolder> inner;
    const HRESULT bound = BindToObject(a_first, inner);
    if (FAILED(bound)) return bound;
    return inner->CompareIDs(0, a.rest(), b.rest());
}

std::shared_ptr<ShellFolder> ShellDesktopFolder() {
    std::shared_ptr<ShellFolder> &desktop = desktop_in_place();
    if (!desktop) desktop = std::make_shared<DesktopFolder>();
    return desktop;
}

// Setting null makes the next ShellDesktopFolder call build a DesktopFolder again.
void SetShellDesktopFolder(std::shared_ptr<ShellFolder> folder) {
    desktop_in_place() = std::move(folder);
}

bool ResolveShortcut(const std::string &link, std::string &target) {
    if (link.empty() || link[0] != '/') return false;
    std::string text(4096, '\0');
    const ssize_t got = ::readlink(link.c_str(), text.data(), text.size());
    // readlink cuts a long target without an error, so a full buffer is refused; 4095 bytes is the
    // longest target taken.
    if (got <= 0 || std::size_t(got) >= text.size()) return false;
    text.resize(std::size_t(got));
    std::filesystem::path path(text);
    // A relative target counts from the link's own folder: "../c" read from "/a/b/link" becomes
    // "/a/c". The normalising works on the text alone, so the target need not exist.
    if (path.is_relative()) path = std::filesystem::path(parent_path(link)) / path;
    target = path.lexically_normal().string();
    return true;
}
