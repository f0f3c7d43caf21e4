#include "file_system_folder.h"

#include "inner_folder.h"
#include "shell_paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace {

constexpr std::string_view LINK_SUFFIX = ".lnk";

bool ends_with(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

bool is_file_system_kind(ItemKind kind) {
    return kind == ItemKind::File || kind == ItemKind::Folder || kind == ItemKind::Link;
}

// A link named "x.lnk" shows as "x".
std::string_view shown_name(const ItemIdList &id) {
    std::string_view name = id.name();
    if (id.kind() == ItemKind::Link && ends_with(name, LINK_SUFFIX) &&
        name.size() > LINK_SUFFIX.size())
        name.remove_suffix(LINK_SUFFIX.size());
    return name;
}

} // namespace

HRESULT ParseRelativePath(const std::string &folder, std::string_view relative, ItemIdList &id) {
    ItemIdList parsed;
    std::string path = folder;
    bool any = false;
    while (!relative.empty()) {
        const std::size_t slash = relative.find('/');
        const std::string_view part = relative.substr(0, slash);
        relative =
            slash == std::string_view::npos ? std::string_view() : relative.substr(slash + 1);
        if (part.empty()) continue;
        if (!ItemNameFitsKind(ItemKind::File, part)) return E_INVALIDARG;
        if (any && !is_folder_path(path)) return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
        path = join_path(path, part);
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) return result_of_errno(errno);
        parsed.append(ItemIdList::Single(kind_of_mode(st.st_mode), part));
        any = true;
    }
    if (!any) return E_INVALIDARG;
    id = std::move(parsed);
    return S_OK;
}

FileSystemFolder::FileSystemFolder(std::string path) : path_(std::move(path)) {}

bool FileSystemFolder::entries_changeable() {
    if (changeable_ < 0) {
        struct stat st {};
        changeable_ = ::stat(path_.c_str(), &st) == 0 && grants_write(st);
    }
    return changeable_ == 1;
}

HRESULT FileSystemFolder::EnumObjects(std::uint32_t flags, std::vector<ItemIdList> &ids) {
    seenFolder_.clear();
    DIR *dir = ::opendir(path_.c_str());
    if (!dir) return result_of_errno(errno);
    struct stat own {};
    changeable_ = ::fstat(::dirfd(dir), &own) == 0 && grants_write(own);
    while (const dirent *entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        if (is_hidden_name(name) && !(flags & SHCONTF_INCLUDEHIDDEN)) continue;
        ItemKind kind = entry->d_type == DT_DIR   ? ItemKind::Folder
                        : entry->d_type == DT_LNK ? ItemKind::Link
                                                  : ItemKind::File;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat st {};
            if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
            kind = kind_of_mode(st.st_mode);
        }
        const bool folder = kind == ItemKind::Folder;
        if (!(flags & (folder ? SHCONTF_FOLDERS : SHCONTF_NONFOLDERS))) continue;
        ids.push_back(ItemIdList::Single(kind, name));
    }
    ::closedir(dir);
    return S_OK;
}

HRESULT FileSystemFolder::GetAttributesOf(const ItemIdList &id, std::uint32_t &attributes) {
    if (id.nested()) return inner_attributes_of(*this, id, attributes);
    const std::uint32_t asked = attributes;
    std::uint32_t has = SFGAO_FOLDER | SFGAO_FILESYSTEM | SFGAO_FILESYSANCESTOR;
    if (!id.empty()) {
        if (!is_file_system_kind(id.kind())) return E_INVALIDARG;
        has = SFGAO_CANCOPY | SFGAO_CANLINK | SFGAO_HASPROPSHEET | SFGAO_FILESYSTEM;
        if (entries_changeable()) has |= SFGAO_CANMOVE | SFGAO_CANRENAME | SFGAO_CANDELETE;
        if (id.kind() == ItemKind::Link) has |= SFGAO_LINK;
        if (is_hidden_name(id.name())) has |= SFGAO_HIDDEN;
        if (id.kind() == ItemKind::Folder) {
            has |= SFGAO_FOLDER | SFGAO_FILESYSANCESTOR | SFGAO_DROPTARGET;
            if (asked & SFGAO_HASSUBFOLDER) {
                if (!linkCounting_) linkCounting_ = link_counting_of(path_);
                bool is_folder = false;
                if (has_sub_folder(join_path(path_, id.name()), &*linkCounting_, &is_folder))
                    has |= SFGAO_HASSUBFOLDER;
                if (is_folder)
                    seenFolder_ = id.name();
                else
                    seenFolder_.clear();
            }
        }
        if (asked & SFGAO_READONLY) {
            struct stat st {};
            if (::lstat(join_path(path_, id.name()).c_str(), &st) == 0 && !grants_write(st))
                has |= SFGAO_READONLY;
        }
    } else if ((asked & SFGAO_HASSUBFOLDER) && has_sub_folder(path_)) {
        has |= SFGAO_HASSUBFOLDER;
    }
    attributes = has & asked;
    return S_OK;
}

HRESULT FileSystemFolder::GetDisplayNameOf(const ItemIdList &id, std::uint32_t flags,
                                           QString &name) {
    if (id.nested()) return inner_display_name_of(*this, id, flags, name);
    const bool parsing = flags & SHGDN_FORPARSING, in_folder = flags & SHGDN_INFOLDER;
    if (id.empty()) {
        name = qstring_of(parsing && !in_folder ? path_ : last_component(path_));
        return S_OK;
    }
    if (!is_file_system_kind(id.kind())) return E_INVALIDARG;
    if (parsing)
        name = qstring_of(in_folder ? std::string(id.name()) : join_path(path_, id.name()));
    else
        name = qstring_of(shown_name(id));
    return S_OK;
}

HRESULT FileSystemFolder::ParseDisplayName(const QString &name, ItemIdList &id) {
    const std::string text = name.toStdString();
    if (text.empty() || text[0] == '/') return E_INVALIDARG;
    return ParseRelativePath(path_, text, id);
}

HRESULT FileSystemFolder::BindToObject(const ItemIdList &id, std::shared_ptr<ShellFolder> &folder) {
    // The look of the attribute read stands for this bind only.
    const std::string seen_folder = std::exchange(seenFolder_, {});
    if (id.empty()) return E_INVALIDARG;
    std::string path = path_;
    bool first = true;
    for (ItemIdList level = id; !level.empty(); level = level.rest(), first = false) {
        const ItemKind kind = level.kind();
        if (kind != ItemKind::Folder && kind != ItemKind::Link) return E_INVALIDARG;
        path = join_path(path, level.name());
        const bool seen = first && !seen_folder.empty() && level.name() == seen_folder;
        if (!seen && !is_folder_path(path)) return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
    }
    folder = std::make_shared<FileSystemFolder>(path);
    return S_OK;
}

bool FileSystemFolder::SortKeyOf(const ItemIdList &id, ShellSortKey &key) {
    if (id.empty() || id.nested()) return false;
    key = OneLevelKey(id);
    return true;
}

HRESULT FileSystemFolder::SetNameOf(const ItemIdList &id, const QString &name, std::uint32_t flags,
                                    ItemIdList *renamed) {
    seenFolder_.clear();
    if (id.nested()) return inner_set_name_of(*this, id, name, flags, renamed);
    if (id.empty() || !is_file_system_kind(id.kind())) return E_INVALIDARG;
    std::string new_name = name.toStdString();
    if (!ItemNameFitsKind(id.kind(), new_name)) return HRESULT_FROM_WIN32(ERROR_INVALID_NAME);
    // The shown name of a link hides its ".lnk"; a new shown name keeps it.
    if (id.kind() == ItemKind::Link && ends_with(id.name(), LINK_SUFFIX) &&
        !ends_with(new_name, LINK_SUFFIX))
        new_name += LINK_SUFFIX;
    if (new_name != id.name() &&
        rename_without_replacing(join_path(path_, id.name()), join_path(path_, new_name)) != 0)
        return result_of_errno(errno);
    if (renamed) *renamed = ItemIdList::Single(id.kind(), new_name);
    return S_OK;
}
