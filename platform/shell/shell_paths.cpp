/*
 * Path, mode and errno helpers that the shell folders build on. Path splitting is pure text work,
 * while the folder tests ask the file system. has_sub_folder takes the cheap way through link
 * counts where the file system keeps them, and reads entries otherwise; a caller can pass the
 * result of link_counting_of for a parent to save a statfs for each child.
 */
#include "shell_paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <stdio.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>

std::string join_path(const std::string &folder, std::string_view name) {
    std::string path = folder;
    // An empty folder is taken as the root: joining "" and "a" gives "/a".
    if (path.empty() || path.back() != '/') path += '/';
    path += name;
    return path;
}

std::string last_component(const std::string &path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return path;
    // A trailing slash is dropped and the rest tried again: "/a/b/" becomes "/a/b" and gives "b".
    if (slash + 1 == path.size())
        return path.size() == 1 ? path : last_component(path.substr(0, slash));
    return path.substr(slash + 1);
}

std::string parent_path(const std::string &path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return std::string();
    // A trailing slash counts as an empty last component here, so "/a/" gives "/a".
    return slash == 0 ? "/" : path.substr(0, slash);
}

ItemKind kind_of_mode(mode_t mode) {
    if (S_ISDIR(mode)) return ItemKind::Folder;
    if (S_ISLNK(mode)) return ItemKind::Link;
    return ItemKind::File;
}

bool grants_write(const struct stat &st) {
    // The first class that matches decides alone: an owner without the write bit gets false even
    // when the group or others have it.
    if (st.st_uid == ::geteuid()) return st.st_mode & S_IWUSR;
    if (st.st_gid == ::getegid()) return st.st_mode & S_IWGRP;
    return st.st_mode & S_IWOTH;
}

bool is_folder_path(const std::string &path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool is_folder_entry(const std::string &path) {
    struct stat st {};
    // lstat looks at the entry itself, so a link to a folder gives false here and true in
    // is_folder_path.
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

namespace {

// File systems whose folders have two links and one more for each sub-folder.
bool links_count_sub_folders(const char *folder) {
    struct statfs fs {};
    // A failed query reads as not counting, which sends the caller to the slower listing.
    if (::statfs(folder, &fs) != 0) return false;
    switch (fs.f_type) {
    case EXT4_SUPER_MAGIC:
    case XFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
        return true;
    default:
        return false;
    }
}

bool lists_sub_folder(const char *folder) {
    DIR *dir = ::opendir(folder);
    if (!dir) return false;
    bool found = false;
    while (!found) {
        const dirent *entry = ::readdir(dir);
        if (!entry) break;
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        if (entry->d_type == DT_DIR) {
            found = true;
        } else if (entry->d_type == DT_UNKNOWN) {
            struct stat st {};
            // Some file systems leave the entry type unknown, so the entry is looked up. Links are
            // not followed, which agrees with the DT_DIR test above: a link to a folder is no
            // sub-folder.
            found = ::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                    S_ISDIR(st.st_mode);
        }
    }
    ::closedir(dir);
    return found;
}

} // namespace

LinkCounting link_counting_of(const std::string &folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return {};
    return {st.st_dev, links_count_sub_folders(folder.c_str())};
}

bool has_sub_folder(const std::string &folder, const LinkCounting *near, bool *isFolder) {
    // Where the link count tells, it answers without reading the folder: a tree asks this of
    // every folder it shows. A folder that cannot be read shows no sub-folder either way.
    // ext4 counts one link for a folder of too many sub-folders, which reads as unknown.
    struct stat st {};
    const bool folder_found = ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    if (isFolder) *isFolder = folder_found;
    if (!folder_found) return false;
    // The parent's answer holds only on the same device; a folder where another file system is
    // mounted asks anew.
    const bool counted = near && near->device != 0 && st.st_dev == near->device
                             ? near->counts
                             : links_count_sub_folders(folder.c_str());
    // Two links mean no sub-folder and three mean one. The access check uses the effective ids,
    // because stat succeeds on a folder whose entries cannot be listed. A count of 1 falls through
    // to the listing.
    if (counted && st.st_nlink >= 2)
        return st.st_nlink > 2 && ::faccessat(AT_FDCWD, folder.c_str(), R_OK, AT_EACCESS) == 0;
    return lists_sub_folder(folder.c_str());
}

std::uint32_t system_error_of(int error) {
    switch (error) {
    case 0:
        return ERROR_SUCCESS;
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
        return ERROR_ACCESS_DENIED;
    case EEXIST:
        return ERROR_ALREADY_EXISTS;
    case ENOSPC:
    case EDQUOT:
        return ERROR_DISK_FULL;
    case ENAMETOOLONG:
    case EINVAL:
        return ERROR_INVALID_NAME;
    case ENOTEMPTY:
        return ERROR_DIR_NOT_EMPTY;
    case ENOTSUP:
        return ERROR_NOT_SUPPORTED;
    default:
        // Anything not listed, such as EIO or EXDEV, becomes the general failure.
        return ERROR_GEN_FAILURE;
    }
}

HRESULT result_of_errno(int error) {
    return HRESULT_FROM_WIN32(system_error_of(error));
}

int rename_without_replacing(const std::string &from, const std::string &to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // These two errors say that the flag or the call is not supported. Any other error is final,
    // and errno is left for the caller.
    if (errno != EINVAL && errno != ENOSYS) return -1;
    // A file system without the no-replace rename: look first.
    struct stat st {};
    // lstat also finds a link whose target is gone, so such a name counts as taken.
    if (::lstat(to.c_str(), &st) == 0) {
        // The lookup succeeded and errno still holds the earlier error, so the reason has to be
        // set by hand.
        errno = EEXIST;
        return -1;
    }
    return ::rename(from.c_str(), to.c_str());
}
