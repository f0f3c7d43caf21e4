// The folder tree's items of the Desktop's own folders (Documents and the desktop's folders),
// of the computer's special folders (which the shell here does not have), and of a trash: the
// Desktop's Trash or a drive's own trash folder.
#pragma once

#include "browser/tree/physical_tree_item.h"

// Keeps the text the Desktop node gave it; lists its sub-folders as local folders, leaving out
// links; cannot be renamed or deleted through the tree; drags for copy, move and link.
class CPhysicalDesktopCtlItem : public CPhysicalTreeCtlItem {
public:
    std::unique_ptr<TargetInfo> CreateTargetInfo() override;
    CPhysicalDesktopCtlItem(CTreeCtlData *parent, const QString &name, ItemIdListPtr itemIdList,
                            std::uint32_t attributes);

    int BeginDrag() override;
    int PopulateChildren() override { return PopulateFromOwnFolder(); }
    void RefreshChildren() override;
    bool HasChildren() override { return attributes_ & SFGAO_HASSUBFOLDER; }
    QString GetDisplayName(std::uint32_t flags) override { return NameInParent(flags); }
    void DeleteFromDisk() override {}
    bool CanRename() override { return false; }
    void Rename(const QString &) override {}
    int AddChild(const ItemIdList &id, std::pmr::memory_resource *allocator) override;

protected:
    // The mask its children's attributes are asked with; links are left out when it has
    // SFGAO_LINK.
    virtual std::uint32_t ChildMask() const;
};

// Printers or Control Panel under Computer: as a desktop folder, but links stay, and it does
// not drag.
class CPhysicalSpecialCtlItem : public CPhysicalDesktopCtlItem {
public:
    std::unique_ptr<TargetInfo> CreateTargetInfo() override;
    using CPhysicalDesktopCtlItem::CPhysicalDesktopCtlItem;

    int BeginDrag() override { return 0; }

protected:
    std::uint32_t ChildMask() const override;
};

// A trash: a leaf, renamed through the shell only when the shell agrees.
class CRecycleTreeCtlItem : public CPhysicalTreeCtlItem {
public:
    std::unique_ptr<TargetInfo> CreateTargetInfo() override;
    CRecycleTreeCtlItem(CTreeCtlData *parent, const QString &name, ItemIdListPtr itemIdList,
                        std::uint32_t attributes);

    int PopulateChildren() override { return 0; }
    void RefreshChildren() override {}
    bool HasChildren() override { return false; }
    // On a drive: the drive's path and the name; elsewhere the name.
    QString GetDisplayName(std::uint32_t flags) override;
    bool IsDeletable() override { return false; }
    void Rename(const QString &name) override;
    QString GetPath(const QString &separator, std::uint32_t flags) override;
    int AddChild(const ItemIdList &, std::pmr::memory_resource *) override { return 0; }
};
