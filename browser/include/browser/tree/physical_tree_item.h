// The folder-tree item of one object of the shell namespace: its id list relative to the
// parent's folder and from the Desktop, its attributes as the parent's folder reported them and
// the folder bound to it (at insertion, or when first asked for), through which it lists and
// compares its children. The kinds decide which ids become children (AddChild).
#pragma once

#include "browser/tree/item_ids.h"
#include "browser/tree/tree_items.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <memory_resource>

class ShellFolder;

// SHGetFileInfo flags of icon lookups.
enum : std::uint32_t {
    SHGFI_SMALLICON = 0x1,
    SHGFI_OPENICON = 0x2,
    SHGFI_PIDL = 0x8,
    SHGFI_ICONLOCATION = 0x1000,
    SHGFI_SYSICONINDEX = 0x4000,
};

class CPhysicalTreeCtlItem : public CParentTreeCtlItem {
public:
    CPhysicalTreeCtlItem(CTreeCtlData *parent, const QString &name, ItemIdListPtr itemIdList,
                         std::uint32_t attributes);
    CPhysicalTreeCtlItem();

    bool ShowProperties() override;
    void GetIconIndices(int &image, int &selectedImage, bool small) override;
    int PopulateChildren() override;
    std::uint32_t CanDelete() override { return attributes_ & 0x20; }
    void RefreshChildren() override {}
    bool HasChildren() override { return true; }
    QString GetDisplayName(std::uint32_t) override { return name_; }
    bool NotifyChanged() override;
    void Destroy() override { delete this; }
    bool CanRename() override { return attributes_ & 0x10; }
    bool InsertIntoTree(CTreeCtlData *data) override;
    bool IsShared() override { return attributes_ & 0x20000; }
    bool IsDeletable() override { return attributes_ & 0x20; }
    // A drop: the item's target info, held by the frame for the call, and the dropped files.
    std::uint32_t DragOver(const QMimeData *data, std::uint32_t keyState) override;
    bool Drop(const QMimeData *data, std::uint32_t effect, QPoint point) override;
    std::unique_ptr<TargetInfo> CreateTargetInfo() override;

    virtual std::uint32_t GetEnumFlags();
    // Whether the parent's folder still lists this item.
    virtual bool StillExists();
    virtual CPhysicalTreeCtlItem *FindChildByItemIdList(const ItemIdList &id);
    virtual const ItemIdList &GetItemIdListRef() { return *itemIdList_; }
    virtual bool IsFileSystem() { return attributes_ & 0x40000000; }
    virtual int GetIconIndex(std::uint32_t flags);
    // Makes the child of the right kind for one listed id and inserts it: 1, or 0.
    virtual int AddChild(const ItemIdList &id, std::pmr::memory_resource *allocator) = 0;

    QTreeWidgetItem *FindChildNodeByItemIdList(const ItemIdList &id);
    bool IsSameItem(const ItemIdList &id);

    // The item's own folder; an item that binds when asked binds at the first question.
    ShellFolder *GetShellInfo();
    const std::shared_ptr<ShellFolder> &GetShellFolder();
    // The list from the Desktop; null before insertion.
    const ItemIdList *GetItemIdList() const { return fullItemIdList_.get(); }
    std::uint32_t &Attributes() { return attributes_; }

protected:
    // The parent's folder when the parent is shell-backed, else null.
    ShellFolder *ParentFolder();
    // This item's name in that form from the parent's folder; empty when it gives none.
    QString NameInParent(std::uint32_t flags);
    // AddChild for each id the own folder lists with the tree's flags; the number added.
    int PopulateFromOwnFolder();
    // Inserts a new child: 1, or 0 with the child deleted.
    static int InsertChild(CPhysicalTreeCtlItem *child);
    // The attributes of a listed id asked with the mask; false when the folder gives none or
    // the id is no folder.
    bool FolderAttributes(const ItemIdList &id, std::uint32_t mask, std::uint32_t &attributes);

    // What a refresh does with a child whose parsing name is new in the pass.
    enum class ChildFate { Keep, Leave, Delete };
    using FateOfChild = std::function<ChildFate(CTreeCtlData *child, bool listed)>;
    // Brings the children up to date from one listing of the own folder: an expand when the
    // node was never expanded; otherwise a child with an empty parsing name is left, one whose
    // name repeats an earlier one is deleted, the others meet their fate (`listed`: the
    // listing holds the child); the expand button follows whether any child was kept or
    // added; expanded children refresh in turn; listed ids no child holds are added, and the
    // children sorted when any was. False when it only expanded.
    bool RefreshChildNodes(const FateOfChild &fate);

    std::shared_ptr<ShellFolder> shellFolder_;
    // Set by kinds whose parent lists them as folders: the item's folder is bound when first
    // asked for, not at insertion, since most of a big folder's children are never opened.
    bool bindWhenAsked_ = false;
    ItemIdListPtr itemIdList_;
    ItemIdListPtr fullItemIdList_;
    std::uint32_t attributes_ = 0;

private:
    // Binds the item's folder through the parent's, once; false when that fails.
    bool Bind();

    bool bindAsked_ = false;
};
