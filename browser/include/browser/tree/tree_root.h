// The top item of the folder tree, the Desktop node: the one item that knows the tree control,
// and the holder of what every item asks through its parents: which kinds of node are shown
// and which objects a listing returns. Its children are the desktop's folders, each made as the
// kind that stands for it.
#pragma once

#include "browser/tree/physical_tree_item.h"

#include <functional>
#include <string>

// The kinds the Desktop node makes, each made by what the kind's code registers; a kind nobody
// registered makes no node.
enum class DesktopChildKind { Computer, Network, Recycle, DesktopFolder };
using DesktopChildMaker = std::function<CPhysicalTreeCtlItem *(
    CTreeCtlData *parent, const QString &name, ItemIdListPtr id, std::uint32_t attributes)>;
void SetDesktopChildMaker(DesktopChildKind kind, DesktopChildMaker maker);

// Show flags: the trash, the network, the computer, the desktop's other folders.
enum : std::uint32_t {
    SHOW_RECYCLE = 0x10,
    SHOW_NETWORK = 0x20,
    SHOW_COMPUTER = 0x40,
    SHOW_DESKTOP_FOLDERS = 0x10000,
};

class CPhysicalTreeRootCtl : public CPhysicalTreeCtlItem {
public:
    std::unique_ptr<TargetInfo> CreateTargetInfo() override;
    CPhysicalTreeRootCtl(TreeControl *treeCtrl, CTreeCtlData *parent, const QString &name,
                         ItemIdListPtr itemIdList, std::uint32_t attributes,
                         std::uint32_t enumFlags);

    TreeControl *GetTreeCtrl() override { return treeCtrl_; }
    std::uint32_t GetShowFlags() override;
    void AddShowFlags(std::uint32_t bits) override;
    void RemoveShowFlags(std::uint32_t bits) override;
    std::uint32_t GetEnumFlags() override { return enumFlags_; }
    bool InsertIntoTree(CTreeCtlData *data) override;
    int AddChild(const ItemIdList &id, std::pmr::memory_resource *allocator) override;
    void RefreshChildren() override;
    QString GetPath(const QString &, std::uint32_t) override { return name_; }
    int GetIconIndex(std::uint32_t flags) override;
    std::uint32_t CanDelete() override { return 1; }
    bool IsShared() override { return attributes_ & 0x20000; }

    // The file-system folder of the Desktop node; empty when it cannot be had.
    static std::string GetDesktopDirectoryPath();

private:
    bool IsSpecialFolder(const ItemIdList &id, int csidl);

    TreeControl *treeCtrl_;
    std::uint32_t showFlags_ = 0x7FFFFFFF;
    std::uint32_t enumFlags_;
};
