// Paths here are absolute POSIX paths; a kind whose parsing name is only its node text (no
// leading '/') is placed in the desktop folder, as the shell places such folders.
#include "browser/transfer/target_info.h"

#include "browser/transfer/drop_effects.h"
#include "browser/tree/desktop_items.h"
#include "browser/tree/local_items.h"
#include "platform/shell/shell_folder.h"
#include "platform/shell/special_folders.h"
#include "util/mero_exception.h"

#include <QFile>

namespace {

std::unique_ptr<TargetInfo> held_info;

std::string local_path(const QString &text) {
    return QFile::encodeName(text).toStdString();
}

std::string desktop_directory() {
    std::string path;
    if (FAILED(SpecialFolderPath(CSIDL_DESKTOPDIRECTORY, path))) return std::string();
    return path;
}

// A node text placed in the desktop folder; an absolute path stays.
std::string in_desktop_directory(const std::string &path) {
    if (!path.empty() && path[0] == '/') return path;
    const std::string desktop = desktop_directory();
    if (desktop.empty()) return path;
    return desktop + (desktop.back() == '/' ? "" : "/") + path;
}

std::uint32_t copy_or_move(std::uint32_t keyState) {
    return keyState & MK_KEY_SHIFT ? DROPEFFECT_MOVE : DROPEFFECT_COPY;
}

} // namespace

ThumbnailViewTargetInfo::ThumbnailViewTargetInfo(TargetView *view)
    : BrowserAppViewTargetInfo(view) {
    CTreeCtlData *folder = view->GetCurrentFolder();
    if (dynamic_cast<CPhysicalSpecialCtlItem *>(folder) ||
        dynamic_cast<CPhysicalDesktopCtlItem *>(folder))
        throw mero::MeroException("wrong target info Created");
    targetPath = view->GetCurrentFolderPath();
}

std::uint32_t ThumbnailViewTargetInfo::GetDropEffect(std::uint32_t keyState) {
    if (view_->IsDragSource()) return DROPEFFECT_NONE;
    CTreeCtlData *folder = view_->GetCurrentFolder();
    const bool drive =
        dynamic_cast<CDriveTreeCtlItem *>(folder) && !dynamic_cast<CCDRomTreeCtlItem *>(folder);
    if (!drive && !dynamic_cast<CPhysicalLocalCtlItem *>(folder)) return DROPEFFECT_NONE;
    return copy_or_move(keyState);
}

std::uint32_t ParentTreeItemTargetInfo::GetDropEffect(std::uint32_t) {
    return DROPEFFECT_COPY;
}

PhysicalTreeItemTargetInfo::PhysicalTreeItemTargetInfo(CParentTreeCtlItem *item)
    : ParentTreeItemTargetInfo(item),
      targetPath(local_path(item->GetDisplayName(SHGDN_FORPARSING))) {}

std::uint32_t PhysicalTreeItemTargetInfo::GetDropEffect(std::uint32_t) {
    return DROPEFFECT_NONE;
}

std::uint32_t LocalTreeItemTargetInfo::GetDropEffect(std::uint32_t keyState) {
    return ParentTreeItemTargetInfo::GetDropEffect(keyState);
}

DesktopTreeItemTargetInfo::DesktopTreeItemTargetInfo(CParentTreeCtlItem *item)
    : PhysicalTreeItemTargetInfo(item) {
    const std::string desktop = desktop_directory();
    if (!desktop.empty()) targetPath = desktop;
}

std::uint32_t DesktopTreeItemTargetInfo::GetDropEffect(std::uint32_t keyState) {
    return ParentTreeItemTargetInfo::GetDropEffect(keyState);
}

DesktopItemTreeItemTargetInfo::DesktopItemTreeItemTargetInfo(CParentTreeCtlItem *item)
    : PhysicalTreeItemTargetInfo(item) {
    targetPath = in_desktop_directory(targetPath);
}

std::uint32_t DesktopItemTreeItemTargetInfo::GetDropEffect(std::uint32_t keyState) {
    return ParentTreeItemTargetInfo::GetDropEffect(keyState);
}

SpecialTreeItemTargetInfo::SpecialTreeItemTargetInfo(CParentTreeCtlItem *item)
    : PhysicalTreeItemTargetInfo(item) {
    targetPath = in_desktop_directory(targetPath);
}

std::uint32_t SpecialTreeItemTargetInfo::GetDropEffect(std::uint32_t keyState) {
    auto *special = dynamic_cast<CPhysicalTreeCtlItem *>(item_);
    if (!special) return DROPEFFECT_NONE;
    std::string documents;
    const bool isDocuments = SUCCEEDED(SpecialFolderPath(CSIDL_PERSONAL, documents)) &&
                             documents == local_path(special->GetDisplayName(SHGDN_FORPARSING));
    if (!(special->Attributes() & SFGAO_CANDELETE) && !isDocuments) return DROPEFFECT_NONE;
    return copy_or_move(keyState);
}

std::uint32_t RecycleTreeItemTargetInfo::GetDropEffect(std::uint32_t) {
    return DROPEFFECT_MOVE;
}

std::uint32_t RemoteTreeItemTargetInfo::GetDropEffect(std::uint32_t keyState) {
    return ParentTreeItemTargetInfo::GetDropEffect(keyState);
}

TargetInfo *HeldTargetInfo() {
    return held_info.get();
}

void HoldTargetInfo(std::unique_ptr<TargetInfo> info) {
    held_info = std::move(info);
}
