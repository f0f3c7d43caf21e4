// The folder tree's items: every node carries one item object, which knows its parent, its node
// and its shown name and offers the node operations, so that the tree view talks only to items.
// CTreeCtlData declares the operations; CParentTreeCtlItem does those that need only the tree
// control. The shell-backed kinds supply enumeration, icons, paths and drops. Names and paths
// compare exactly, as the file system does.
#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class QMimeData;
class TargetInfo;
class QTreeWidgetItem;
class TreeControl;

class CTreeCtlData {
public:
    explicit CTreeCtlData(CTreeCtlData *parent) : parent_(parent) {}
    virtual ~CTreeCtlData() = default;
    CTreeCtlData(const CTreeCtlData &) = delete;
    CTreeCtlData &operator=(const CTreeCtlData &) = delete;

    virtual bool IsComputerOrNetworkKind(int kind) = 0;
    virtual bool ShowProperties() = 0;
    virtual int BeginDrag() = 0;
    virtual bool Drop(const QMimeData *data, std::uint32_t effect, QPoint point) = 0;
    virtual std::uint32_t DragOver(const QMimeData *data, std::uint32_t keyState) = 0;
    // Adds the paths of the deepest open folders below; false when this node is expanded.
    virtual bool CollectExpandedPaths(QStringList &paths) = 0;
    virtual void GetIconIndices(int &image, int &selectedImage, bool small) = 0;
    // The number of children added.
    virtual int PopulateChildren() = 0;
    virtual std::uint32_t CanDelete() = 0;
    virtual void RefreshChildren() = 0;
    virtual bool HasChildren() = 0;
    virtual QString GetDisplayName(std::uint32_t flags) = 0;
    virtual bool NotifyChanged() = 0;
    // Deletes the item; the tree control calls it when the item's node goes.
    virtual void Destroy() = 0;
    virtual void OnChanged() = 0;
    virtual void SetExpandedOnce(bool on) = 0;
    virtual void DeleteFromDisk() = 0;
    virtual void EditLabel() = 0;
    virtual void Collapse() = 0;
    virtual bool CanRename() = 0;
    virtual bool IsExpanded() = 0;
    virtual void Select() = 0;
    virtual void RefreshText() = 0;
    // The number of child nodes deleted.
    virtual int DeleteChildren() = 0;
    virtual void SortChildren() = 0;
    virtual void Expand() = 0;
    virtual bool InsertIntoTree(CTreeCtlData *data) = 0;
    virtual bool IsShared() = 0;
    virtual void RefreshIcon(bool copyShellIcon) = 0;
    virtual bool IsSelected() = 0;
    virtual bool WasExpandedOnce() = 0;
    virtual void SetChildrenButton(bool on) = 0;
    virtual void RemoveNode() = 0;
    virtual bool IsDeletable() = 0;
    virtual const QString &GetName() = 0;
    virtual TreeControl *GetTreeCtrl() = 0;
    virtual CTreeCtlData *GetNextSibling() = 0;
    virtual CTreeCtlData *GetFirstChild() = 0;
    virtual CTreeCtlData *FindChildByName(const QString &name) = 0;
    // A path ending in '*' finds the first item whose path begins with the text before it.
    virtual CTreeCtlData *FindItemByPath(const QString &path) = 0;
    virtual QTreeWidgetItem *GetTreeItem() = 0;
    virtual void SetTreeItem(QTreeWidgetItem *node) = 0;
    virtual void Rename(const QString &name) = 0;
    virtual std::uint32_t GetShowFlags() = 0;
    virtual void AddShowFlags(std::uint32_t bits) = 0;
    virtual void RemoveShowFlags(std::uint32_t bits) = 0;
    virtual void SetParent(CTreeCtlData *parent) { parent_ = parent; }
    virtual CTreeCtlData *GetParent() { return parent_; }
    virtual QString GetPath(const QString &separator, std::uint32_t flags) = 0;

private:
    CTreeCtlData *parent_;
};

class CParentTreeCtlItem : public CTreeCtlData {
public:
    CParentTreeCtlItem(CTreeCtlData *parent, const QString &name);

    bool IsComputerOrNetworkKind(int) override { return false; }
    bool ShowProperties() override { return false; }
    int BeginDrag() override { return 0; }
    bool Drop(const QMimeData *, std::uint32_t, QPoint) override { return false; }
    std::uint32_t DragOver(const QMimeData *, std::uint32_t) override { return 0; }
    // The target info of a drop onto this item; null when it takes none.
    virtual std::unique_ptr<TargetInfo> CreateTargetInfo();
    bool CollectExpandedPaths(QStringList &paths) override;
    void OnChanged() override {}
    void SetExpandedOnce(bool on) override;
    void DeleteFromDisk() override {}
    void EditLabel() override;
    void Collapse() override;
    bool CanRename() override { return false; }
    bool IsExpanded() override;
    void Select() override;
    void RefreshText() override;
    int DeleteChildren() override;
    void SortChildren() override;
    void Expand() override;
    bool InsertIntoTree(CTreeCtlData *data) override;
    bool IsShared() override { return false; }
    void RefreshIcon(bool copyShellIcon) override;
    bool IsSelected() override;
    bool WasExpandedOnce() override;
    void SetChildrenButton(bool on) override;
    void RemoveNode() override;
    bool IsDeletable() override { return false; }
    const QString &GetName() override { return name_; }
    TreeControl *GetTreeCtrl() override;
    CTreeCtlData *GetNextSibling() override;
    CTreeCtlData *GetFirstChild() override;
    CTreeCtlData *FindChildByName(const QString &name) override;
    CTreeCtlData *FindItemByPath(const QString &path) override;
    QTreeWidgetItem *GetTreeItem() override { return treeItem_; }
    void SetTreeItem(QTreeWidgetItem *node) override { treeItem_ = node; }
    void Rename(const QString &name) override;
    std::uint32_t GetShowFlags() override;
    void AddShowFlags(std::uint32_t bits) override;
    void RemoveShowFlags(std::uint32_t bits) override;
    QString GetPath(const QString &separator, std::uint32_t flags) override;

    void SetNodeImages(QTreeWidgetItem *node, int image, int selectedImage);

protected:
    // The order SortChildren gives two items: shell-backed ones first.
    static int CompareItems(CTreeCtlData *a, CTreeCtlData *b);

    QTreeWidgetItem *treeItem_ = nullptr;
    QString name_;
};

// The separator of the tree's paths.
inline const QString TREE_PATH_SEPARATOR = QStringLiteral("/");
