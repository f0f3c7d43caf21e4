#include "browser/transfer/drop_target.h"

#include "browser/transfer/target_info.h"
#include "util/mero_exception.h"

std::uint32_t DropTarget::DragEnter(DropDataContainer &container, std::uint32_t keyState) {
    return container.DragEnter(GetTargetInfo(), keyState);
}

std::uint32_t DropTarget::DragOver(DropDataContainer &container, std::uint32_t keyState) {
    return container.DragOver(GetTargetInfo(), keyState);
}

std::uint32_t DropTarget::Drop(DropDataContainer &container, std::uint32_t effect) {
    if (effect == LinkEffect()) return container.Link(GetTargetInfo());
    if (effect == CopyEffect()) return container.Copy(GetTargetInfo());
    if (effect == MoveEffect()) return container.Move(GetTargetInfo());
    return NoneEffect();
}

TargetInfo *DropTargetOLE::GetTargetInfo() {
    return HeldTargetInfo();
}

TargetInfo *BrowserWindowole::GetTargetInfo() {
    TargetInfo *info = HeldTargetInfo();
    if (!info) throw mero::MeroException("drop target invalid");
    return info;
}
