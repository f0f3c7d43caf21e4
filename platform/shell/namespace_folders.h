// The namespace's own folders: the Desktop, Computer (its drives), Network (one computer per
// host of the mounted remote file systems, each holding its mounted shares) and Trash.
#pragma once

#include "platform/shell/shell_folder.h"

#include <string>

class DesktopFolder : public ShellFolder {
public:
    HRESULT EnumObjects(std::uint32_t flags, std::vector<ItemIdList> &ids) override;
    // Its own folders first, in their fixed order (Documents, Computer, Network, Trash), then
    // the desktop's entries.
    HRESULT CompareIDs(std::uint32_t column, const ItemIdList &a, const ItemIdList &b) override;
    HRESULT GetAttributesOf(const ItemIdList &id, std::uint32_t &attributes) override;
    HRESULT GetDisplayNameOf(const ItemIdList &id, std::uint32_t flags, QString &name) override;
    HRESULT ParseDisplayName(const QString &name, ItemIdList &id) override;
    HRESULT BindToObject(const ItemIdList &id, std::shared_ptr<ShellFolder> &folder) override;
    HRESULT SetNameOf(const ItemIdList &id, const QString &name, std::uint32_t flags,
                      ItemIdList *renamed) override;
};

class ComputerFolder : public ShellFolder {
public:
    HRESULT EnumObjects(std::uint32_t flags, std::vector<ItemIdList> &ids) override;
    HRESULT GetAttributesOf(const ItemIdList &id, std::uint32_t &attributes) override;
    HRESULT GetDisplayNameOf(const ItemIdList &id, std::uint32_t flags, QString &name) override;
    // An absolute path: its drive (the longest mount path holding it), then the levels below.
    HRESULT ParseDisplayName(const QString &name, ItemIdList &id) override;
    HRESULT BindToObject(const ItemIdList &id, std::shared_ptr<ShellFolder> &folder) override;
    HRESULT SetNameOf(const ItemIdList &id, const QString &name, std::uint32_t flags,
                      ItemIdList *renamed) override;
};

class NetworkFolder : public ShellFolder {
public:
    HRESULT EnumObjects(std::uint32_t flags, std::vector<ItemIdList> &ids) override;
    HRESULT GetAttributesOf(const ItemIdList &id, std::uint32_t &attributes) override;
    HRESULT GetDisplayNameOf(const ItemIdList &id, std::uint32_t flags, QString &name) override;
    HRESULT ParseDisplayName(const QString &name, ItemIdList &id) override;
    HRESULT BindToObject(const ItemIdList &id, std::shared_ptr<ShellFolder> &folder) override;
    HRESULT SetNameOf(const ItemIdList &id, const QString &name, std::uint32_t flags,
                      ItemIdList *renamed) override;
};

// The shares of one host: each a mounted remote drive, named by its share, its parsing name
// the mount path, bound to the file system there.
class NetworkHostFolder : public ShellFolder {
public:
    explicit NetworkHostFolder(std::string host);

    HRESULT EnumObjects(std::uint32_t flags, std::vector<ItemIdList> &ids) override;
    HRESULT GetAttributesOf(const ItemIdList &id, std::uint32_t &attributes) override;
    HRESULT GetDisplayNameOf(const ItemIdList &id, std::uint32_t flags, QString &name) override;
    HRESULT ParseDisplayName(const QString &name, ItemIdList &id) override;
    HRESULT BindToObject(const ItemIdList &id, std::shared_ptr<ShellFolder> &folder) override;
    HRESULT SetNameOf(const ItemIdList &id, const QString &name, std::uint32_t flags,
                      ItemIdList *renamed) override;

private:
    std::string host_;
};

class TrashFolder : public ShellFolder {
public:
    HRESULT EnumObjects(std::uint32_t flags, std::vector<ItemIdList> &ids) override;
    HRESULT GetAttributesOf(const ItemIdList &id, std::uint32_t &attributes) override;
    // An entry shows as its original's name; its parsing name is its path in the trash.
    HRESULT GetDisplayNameOf(const ItemIdList &id, std::uint32_t flags, QString &name) override;
    HRESULT ParseDisplayName(const QString &name, ItemIdList &id) override;
    HRESULT BindToObject(const ItemIdList &id, std::shared_ptr<ShellFolder> &folder) override;
    HRESULT SetNameOf(const ItemIdList &id, const QString &name, std::uint32_t flags,
                      ItemIdList *renamed) override;
};
