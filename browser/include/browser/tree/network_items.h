// The Network branch of the folder tree: the Network node lists one computer per host of the
// mounted remote file systems, a computer its mounted shares, a share the folders in it. The
// shares and what lies in them have real paths (where they are mounted); a computer's path is
// "//host". Unmounted shares of the neighbourhood are not browsed.
#pragma once

#include "browser/tree/physical_tree_item.h"

class CPhysicalRemoteRootCtl : public CPhysicalTreeCtlItem {
public:
    CPhysicalRemoteRootCtl(CTreeCtlData *parent, const QString &name, ItemIdListPtr itemIdList,
                           std::uint32_t attributes);

    bool IsComputerOrNetworkKind(int) override { return true; }
    int PopulateChildren() override { return PopulateFromOwnFolder(); }
    void RefreshChildren() override;
    bool HasChildren() override { return true; }
    QString GetDisplayName(std::uint32_t flags) override;
    // Follows the path's own components: a computer is opened only when the path lies on it.
    CTreeCtlData *FindItemByPath(const QString &path) override;
    QString GetPath(const QString &separator, std::uint32_t flags) override;
    int AddChild(const ItemIdList &id, std::pmr::memory_resource *allocator) override;
    virtual bool HasSubFolders();
};

class CRemoteComputerCtlItem : public CPhysicalRemoteRootCtl {
public:
    using CPhysicalRemoteRootCtl::CPhysicalRemoteRootCtl;

    // "//" and the name.
    QString GetDisplayName(std::uint32_t flags) override;
    int AddChild(const ItemIdList &id, std::pmr::memory_resource *allocator) override;
};

class CRemoteNetworkCtlItem : public CPhysicalRemoteRootCtl {
public:
    using CPhysicalRemoteRootCtl::CPhysicalRemoteRootCtl;
};

// A share: not dragged; its folders are remote folders, its own trash folder a trash.
class CPhysicalRemoteDriveCtlItem : public CPhysicalRemoteRootCtl {
public:
    std::unique_ptr<TargetInfo> CreateTargetInfo() override;
    using CPhysicalRemoteRootCtl::CPhysicalRemoteRootCtl;

    int BeginDrag() override { return 0; }
    int AddChild(const ItemIdList &id, std::pmr::memory_resource *allocator) override;
};

// A folder in a share: drags for copy or move, never link; renames on disk.
class CPhysicalRemoteCtlItem : public CPhysicalRemoteDriveCtlItem {
public:
    using CPhysicalRemoteDriveCtlItem::CPhysicalRemoteDriveCtlItem;

    int BeginDrag() override;
    bool HasChildren() override { return attributes_ & SFGAO_HASSUBFOLDER; }
    void Rename(const QString &name) override;
    int AddChild(const ItemIdList &id, std::pmr::memory_resource *allocator) override;
};
