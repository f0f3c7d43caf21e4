/*
 * Presents the entries of all trash folders as one shell folder. An item id holds the entry's full
 * path, because entries of different trashes can share a name; the name shown is taken from the
 * description instead. Ids that reach into a trashed folder are handed to the inner folder, while
 * an empty id means the trash itself.
 */
#include "file_system_folder.h"
#include "inner_folder.h"
#include "namespace_folders.h"
#include "shell_paths.h"

#include "platform/shell/trash.h"

#include <sys/stat.h>

namespace {

bool is_trash_entry(std::string_view path) {
    const std::string text(path);
    // IsInTrash accepts any depth, so the parent's name is tested too: files/album/a.jpg has the
    // parent "album" and is refused.
    if (!ItemNameFitsKind(ItemKind::Trashed, text) || !IsInTrash(text)) return false;
    // Directly in a trash's files folder.
    return last_component(parent_path(text)) == "files";
}

} // namespace

HRESULT TrashFolder::EnumObjects(std::uint32_t flags, std::vector<ItemIdList> &ids) {
    for (const TrashEntry &entry : ReadTrash()) {
        // The name shown decides about hiding, not the name stored in the trash.
        if (is_hidden_name(entry.shownName) && !(flags & SHCONTF_INCLUDEHIDDEN)) continue;
        if (!(flags & (is_folder_entry(entry.path) ? SHCONTF_FOLDERS : SHCONTF_NONFOLDERS)))
            continue;
        ids.push_back(ItemIdList::Single(ItemKind::Trashed, entry.path));
    }
    return S_OK;
}

// On entry attributes holds the bits asked about, on return those of them that apply. Renaming
// isn't among them, in line with SetNameOf.
HRESULT TrashFolder::GetAttributesOf(const ItemIdList &id, std::uint32_t &attributes) {
    if (id.nested()) return inner_attributes_of(*this, id, attributes);
    if (id.empty()) {
        attributes &= SFGAO_FOLDER | SFGAO_DROPTARGET;
        return S_OK;
    }
    if (id.kind() != ItemKind::Trashed) return E_INVALIDARG;
    std::uint32_t has =
        SFGAO_CANDELETE | SFGAO_CANMOVE | SFGAO_CANCOPY | SFGAO_HASPROPSHEET | SFGAO_FILESYSTEM;
    if (is_folder_entry(std::string(id.name()))) has |= SFGAO_FOLDER;
    attributes &= has;
    return S_OK;
}

HRESULT TrashFolder::GetDisplayNameOf(const ItemIdList &id, std::uint32_t flags, QString &name) {
    if (id.nested()) return inner_display_name_of(*this, id, flags, name);
    const bool parsing = flags & SHGDN_FORPARSING;
    if (id.empty()) {
        name = parsing ? QString::fromLatin1(TRASH_PARSING_NAME) : QStringLiteral("Trash");
        return S_OK;
    }
    if (id.kind() != ItemKind::Trashed) return E_INVALIDARG;
    const std::string path(id.name());
    if (parsing) {
        name = qstring_of(path);
        return S_OK;
    }
    // The description is read from disk on each call, and the stored name serves when it gives no
    // path.
    const TrashInfo info = ReadTrashInfo(path);
    name = qstring_of(info.originalPath.empty() ? last_component(path)
                                                : last_component(info.originalPath));
    return S_OK;
}

HRESULT TrashFolder::ParseDisplayName(const QString &name, ItemIdList &id) {
    const std::string path = name.toStdString();
    struct stat st {};
    if (!is_trash_entry(path)) return E_INVALIDARG;
    // lstat doesn't follow links, so a trashed link whose target is gone still counts as present.
    if (::lstat(path.c_str(), &st) != 0) return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    id = ItemIdList::Single(ItemKind::Trashed, path);
    return S_OK;
}

HRESULT TrashFolder::BindToObject(const ItemIdList &id, std::shared_ptr<ShellFolder> &folder) {
    if (id.empty() || id.kind() != ItemKind::Trashed) return E_INVALIDARG;
    const std::string path(id.name());
    if (!is_folder_entry(path)) return E_INVALIDARG;
    // A trashed folder is browsed as an ordinary file system folder at its place in the trash.
    auto entry = std::make_shared<FileSystemFolder>(path);
    return bind_below(std::move(entry), id, folder);
}

HRESULT TrashFolder::SetNameOf(const ItemIdList &, const QString &, std::uint32_t, ItemIdList *) {
    return E_FAIL; // entries keep the names their descriptions point at
}
