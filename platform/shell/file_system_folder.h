// A folder of the file system: its entries are files, folders and symbolic links by name.
#pragma once

#include "platform/shell/shell_folder.h"
#include "shell_paths.h"

#include <optional>
#include <string>
#include <string_view>

class FileSystemFolder : public ShellFolder {
public:
    explicit FileSystemFolder(std::string path);

    HRESULT EnumObjects(std::uint32_t flags, std::vector<ItemIdList> &ids) override;
    HRESULT GetAttributesOf(const ItemIdList &id, std::uint32_t &attributes) override;
    HRESULT GetDisplayNameOf(const ItemIdList &id, std::uint32_t flags, QString &name) override;
    HRESULT ParseDisplayName(const QString &name, ItemIdList &id) override;
    HRESULT BindToObject(const ItemIdList &id, std::shared_ptr<ShellFolder> &folder) override;
    bool SortKeyOf(const ItemIdList &id, ShellSortKey &key) override;
    HRESULT SetNameOf(const ItemIdList &id, const QString &name, std::uint32_t flags,
                      ItemIdList *renamed) override;

    const std::string &path() const { return path_; }

private:
    bool entries_changeable();

    std::string path_;
    // Whether our user may change the folder's entries, read at each listing.
    int changeable_ = -1;
    // Read when an entry is first asked for its sub-folders.
    std::optional<LinkCounting> linkCounting_;
    // The entry the last attribute read found to be a folder: a tree binds each child right
    // after reading its attributes, and the bind takes that look rather than a second one.
    std::string seenFolder_;
};

// The id of a relative path, each level looked up without following its link; a level that
// is missing, "." or ".." fails.
HRESULT ParseRelativePath(const std::string &folder, std::string_view relative, ItemIdList &id);
