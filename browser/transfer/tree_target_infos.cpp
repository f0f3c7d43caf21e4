// The folder-tree kinds as drop places: which target info each makes, and the drop onto a tree
// item, with its target info held by the frame for the length of one call.
#include "browser/transfer/drop_containers.h"
#include "browser/transfer/target_info.h"
#include "browser/tree/desktop_items.h"
#include "browser/tree/local_items.h"
#include "browser/tree/network_items.h"
#include "browser/tree/tree_root.h"
#include "util/mero_exception.h"

namespace {

// Hands the target info to the frame and takes it back at the end of the call, also when
// the drop throws.
class HeldForCall {
public:
    explicit HeldForCall(std::unique_ptr<TargetInfo> info) { HoldTargetInfo(std::move(info)); }
    ~HeldForCall() { HoldTargetInfo(nullptr); }
    HeldForCall(const HeldForCall &) = delete;
    HeldForCall &operator=(const HeldForCall &) = delete;
};

} // namespace

std::unique_ptr<TargetInfo> CParentTreeCtlItem::CreateTargetInfo() {
    return nullptr;
}

std::unique_ptr<TargetInfo> CPhysicalTreeCtlItem::CreateTargetInfo() {
    return std::make_unique<PhysicalTreeItemTargetInfo>(this);
}

std::unique_ptr<TargetInfo> CDriveTreeCtlItem::CreateTargetInfo() {
    return std::make_unique<LocalTreeItemTargetInfo>(this);
}

std::unique_ptr<TargetInfo> CCDRomTreeCtlItem::CreateTargetInfo() {
    return std::make_unique<PhysicalTreeItemTargetInfo>(this);
}

std::unique_ptr<TargetInfo> CPhysicalLocalCtlItem::CreateTargetInfo() {
    return std::make_unique<LocalTreeItemTargetInfo>(this);
}

std::unique_ptr<TargetInfo> CPhysicalTreeRootCtl::CreateTargetInfo() {
    return std::make_unique<DesktopTreeItemTargetInfo>(this);
}

std::unique_ptr<TargetInfo> CPhysicalDesktopCtlItem::CreateTargetInfo() {
    return std::make_unique<DesktopItemTreeItemTargetInfo>(this);
}

std::unique_ptr<TargetInfo> CPhysicalSpecialCtlItem::CreateTargetInfo() {
    return std::make_unique<SpecialTreeItemTargetInfo>(this);
}

std::unique_ptr<TargetInfo> CRecycleTreeCtlItem::CreateTargetInfo() {
    return std::make_unique<RecycleTreeItemTargetInfo>(this);
}

std::unique_ptr<TargetInfo> CPhysicalRemoteDriveCtlItem::CreateTargetInfo() {
    return std::make_unique<RemoteTreeItemTargetInfo>(this);
}

std::uint32_t CPhysicalTreeCtlItem::DragOver(const QMimeData *data, std::uint32_t keyState) {
    try {
        HeldForCall held(CreateTargetInfo());
        if (!HeldTargetInfo()) return 0;
        DataContainerTreeItem container(data);
        DropTargetOLE target;
        return target.DragOver(container, keyState);
    } catch (const mero::MeroException &) {
        return 0;
    }
}

bool CPhysicalTreeCtlItem::Drop(const QMimeData *data, std::uint32_t effect, QPoint) {
    try {
        HeldForCall held(CreateTargetInfo());
        if (!HeldTargetInfo()) return false;
        DataContainerTreeItem container(data);
        DropTargetOLE target;
        return target.Drop(container, effect) != target.NoneEffect();
    } catch (const mero::MeroException &) {
        return false;
    }
}
