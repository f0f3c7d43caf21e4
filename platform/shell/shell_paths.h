// Small helpers of the namespace's folders: path joining, UTF-8 and QString, the kind of a
// file mode, whether a folder lets us change its entries, and errno as a result code.
#pragma once

#include "platform/base/result_codes.h"
#include "platform/shell/item_id_list.h"

#include <QString>

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <string_view>

std::string join_path(const std::string &folder, std::string_view name);
// The last component of a path ("/" stays "/").
std::string last_component(const std::string &path);
// The path without its last component ("/a" gives "/").
std::string parent_path(const std::string &path);

inline QString qstring_of(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

inline bool is_hidden_name(std::string_view name) {
    return !name.empty() && name[0] == '.';
}

ItemKind kind_of_mode(mode_t mode);

// Whether the mode bits let this process's user change a folder's entries; the bits are
// read as set, so a folder made read-only reads so even for the superuser.
bool grants_write(const struct stat &st);

// Whether the path names a folder, following a link or not.
bool is_folder_path(const std::string &path);
bool is_folder_entry(const std::string &path);

// A folder's device and whether its file system counts a folder's sub-folders in its links
// (two, and one more for each); device 0 when the folder cannot be read.
struct LinkCounting {
    dev_t device = 0;
    bool counts = false;
};
LinkCounting link_counting_of(const std::string &folder);

// Whether the folder holds a sub-folder; `near`, the counting of a folder likely on the same
// device (its parent's), spares asking the file system again; `isFolder`, when given, tells
// whether the path named a folder (following a link) when it was looked at.
bool has_sub_folder(const std::string &folder, const LinkCounting *near = nullptr,
                    bool *isFolder = nullptr);

// Renames without replacing what the new path names; -1 with errno EEXIST when it is taken.
int rename_without_replacing(const std::string &from, const std::string &to);

// The system error code of an errno value, and as a result word.
std::uint32_t system_error_of(int error);
HRESULT result_of_errno(int error);
