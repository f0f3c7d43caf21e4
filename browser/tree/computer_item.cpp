#include "browser/tree/desktop_items.h"
#include "browser/tree/local_items.h"
#include "browser/tree/tree_control.h"
#include "browser/tree/tree_kinds.h"
#include "browser/tree/tree_root.h"

#include "browser/document/browser_settings.h"
#include "platform/shell/shell_drives.h"
#include "platform/shell/shell_folder.h"
#include "platform/shell/shell_properties_dialog.h"
#include "platform/shell/special_folders.h"

#include <QApplication>
#include <QMessageBox>

#include <filesystem>
#include <vector>

namespace {

constexpr std::uint32_t COMPUTER_CHILD_MASK = SFGAO_HASSUBFOLDER | SFGAO_FOLDER | SFGAO_SHARE |
                                              SFGAO_HASPROPSHEET | SFGAO_CANDELETE |
                                              SFGAO_CANRENAME;
constexpr std::uint32_t COPY_TO_SUB_FOLDER_STRING = 41649;

bool drive_of_root(const QString &root, ShellDrive &found) {
    const std::string wanted = root.toStdString();
    for (const ShellDrive &drive : shell_drives())
        if (drive.root == wanted) {
            found = drive;
            return true;
        }
    return false;
}

// The special folder whose shown name the id has, when the shell has that folder.
bool is_special_folder_named(int csidl, const QString &name) {
    ItemIdList id;
    const std::shared_ptr<ShellFolder> desktop = ShellDesktopFolder();
    QString special;
    return desktop && SUCCEEDED(SpecialFolderLocation(csidl, id)) &&
           SUCCEEDED(desktop->GetDisplayNameOf(id, SHGDN_NORMAL, special)) && special == name;
}

} // namespace

CPhysicalLocalRootCtl::CPhysicalLocalRootCtl(CTreeCtlData *parent, const QString &name,
                                             ItemIdListPtr itemIdList, std::uint32_t attributes)
    : CPhysicalTreeCtlItem(parent, name, std::move(itemIdList), attributes) {}

CPhysicalLocalRootCtl *ComputerItemOf(CTreeCtlData *item) {
    if (dynamic_cast<CDriveTreeCtlItem *>(item) || dynamic_cast<CPhysicalLocalCtlItem *>(item))
        return nullptr;
    return dynamic_cast<CPhysicalLocalRootCtl *>(item);
}

bool CPhysicalLocalRootCtl::ShowProperties() {
    ShellFolder *folder = ParentFolder();
    if (!folder) return true;
    TreeControl *tree = GetTreeCtrl();
    auto *dialog =
        new ShellPropertiesDialog(*folder, *itemIdList_, tree ? tree->widget() : nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    return true;
}

void CPhysicalLocalRootCtl::SetChildrenButton(bool on) {
    CParentTreeCtlItem::SetChildrenButton(on);
    if (on)
        attributes_ |= SFGAO_HASSUBFOLDER;
    else
        attributes_ &= ~SFGAO_HASSUBFOLDER;
}

QString CPhysicalLocalRootCtl::GetPath(const QString &, std::uint32_t flags) {
    const QString virtual_mark = QStringLiteral("::{");
    if (flags == 0) {
        const QString parsing = GetDisplayName(SHGDN_FORPARSING);
        return parsing.contains(virtual_mark) ? GetDisplayName(SHGDN_NORMAL) : parsing;
    }
    const QString name = GetDisplayName(flags);
    return name.contains(virtual_mark) ? GetDisplayName(SHGDN_FORPARSING | SHGDN_FORADDRESSBAR)
                                       : name;
}

CTreeCtlData *CPhysicalLocalRootCtl::FindItemByPath(const QString &path) {
    RedrawHold hold(GetTreeCtrl());
    const qsizetype star = path.indexOf(QLatin1Char('*'));
    for (CTreeCtlData *child = GetFirstChild(); child; child = child->GetNextSibling()) {
        const QString own = child->GetPath(TREE_PATH_SEPARATOR, 0);
        if (star < 0 ? own == path : own.left(star) == path.left(star)) return child;
        // Only a child on the way to the path is opened and searched.
        if (!PathLiesWithin(own, path)) continue;
        const bool was_open = child->IsExpanded();
        if (!was_open) child->Expand();
        if (CTreeCtlData *found = child->FindItemByPath(path)) return found;
        if (!was_open) child->Collapse();
    }
    return nullptr;
}

void CPhysicalLocalRootCtl::Rename(const QString &name) {
    if (ShellFolder *folder = ParentFolder()) {
        ItemIdList renamed;
        folder->SetNameOf(*itemIdList_, name, SHGDN_FORPARSING, &renamed);
    }
    CParentTreeCtlItem::Rename(name);
}

bool CPhysicalLocalRootCtl::HasSubFolders() {
    const QString path = GetDisplayName(SHGDN_FORPARSING);
    if (path.isEmpty()) return false;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(path.toStdString(), error), end;
         !error && entry != end; entry.increment(error))
        if (entry->symlink_status(error).type() == std::filesystem::file_type::directory)
            return true;
    return false;
}

bool CPhysicalLocalRootCtl::CheckDropSource(const QString &sourceFolder) {
    const QString own = GetPath(TREE_PATH_SEPARATOR, SHGDN_FORPARSING);
    if (PathLiesWithin(sourceFolder, own)) {
        TreeControl *tree = GetTreeCtrl();
        QString text = CBrowserApp::LoadBrowserString(COPY_TO_SUB_FOLDER_STRING);
        QMessageBox::warning(tree ? tree->widget() : nullptr, QApplication::applicationName(),
                             text);
    }
    return false;
}

int CPhysicalLocalRootCtl::AddChild(const ItemIdList &id, std::pmr::memory_resource *allocator) {
    std::uint32_t attributes = 0;
    if (!FolderAttributes(id, COMPUTER_CHILD_MASK, attributes)) return 0;
    QString parsing, name;
    ShellDrive drive;
    const bool is_drive =
        SUCCEEDED(shellFolder_->GetDisplayNameOf(id, SHGDN_FORPARSING, parsing)) &&
        drive_of_root(parsing, drive) && drive.type != DRIVE_UNKNOWN &&
        drive.type != DRIVE_NO_ROOT_DIR;
    if (FAILED(shellFolder_->GetDisplayNameOf(id, SHGDN_NORMAL, name)) || name.isEmpty()) return 0;
    if (IsCompressedFolderName(name)) return 0;
    const std::uint32_t show = GetShowFlags();
    CPhysicalTreeCtlItem *child = nullptr;
    if (!is_drive) {
        // Printers and Control Panel: only when the shell has such a folder.
        if (((show & SHOW_PRINTERS) && is_special_folder_named(CSIDL_PRINTERS, name)) ||
            ((show & SHOW_CONTROL_PANEL) && is_special_folder_named(CSIDL_CONTROLS, name)))
            child = new CPhysicalSpecialCtlItem(this, name, CopyItemId(allocator, &id),
                                                attributes | SFGAO_FOLDER);
    } else if (drive.type == DRIVE_CDROM) {
        if (show & SHOW_CDROM_DRIVES)
            child = new CCDRomTreeCtlItem(this, name, CopyItemId(allocator, &id), attributes,
                                          drive.index);
    } else if (((drive.type == DRIVE_FIXED || drive.type == DRIVE_RAMDISK) &&
                (show & SHOW_FIXED_DRIVES)) ||
               (drive.type == DRIVE_REMOVABLE && (show & SHOW_REMOVABLE_DRIVES)) ||
               (drive.type == DRIVE_REMOTE && (show & SHOW_NETWORK))) {
        child = new CDriveTreeCtlItem(this, name, std::uint32_t(drive.type),
                                      CopyItemId(allocator, &id), attributes, drive.index);
    }
    return child ? InsertChild(child) : 0;
}

void CPhysicalLocalRootCtl::RefreshChildren() {
    TreeControl *tree = GetTreeCtrl();
    if (tree && treeItem_ && tree->WasExpandedOnce(treeItem_)) {
        // Bound anew, so drives that came since are listed.
        ItemIdList computer;
        std::shared_ptr<ShellFolder> bound;
        ShellFolder *parent = ParentFolder();
        if (parent && SUCCEEDED(SpecialFolderLocation(CSIDL_DRIVES, computer)) &&
            SUCCEEDED(parent->BindToObject(computer, bound)) && bound) {
            itemIdList_ = std::make_unique<ItemIdList>(computer);
            shellFolder_ = std::move(bound);
        }
    }
    RefreshChildNodes([](CTreeCtlData *item, bool listed) {
        if (!listed) return ChildFate::Delete;
        // A removable drive keeps its text and icon.
        auto *drive = dynamic_cast<CDriveTreeCtlItem *>(item);
        if (!drive || !drive->IsRemovable()) {
            item->RefreshText();
            item->RefreshIcon(false);
        }
        return ChildFate::Keep;
    });
}

void CPhysicalLocalRootCtl::OnDriveChanged(int driveIndex, bool removed) {
    TreeControl *tree = GetTreeCtrl();
    if (!tree || !treeItem_ || !tree->WasExpandedOnce(treeItem_)) return;
    RedrawHold hold(tree);
    for (QTreeWidgetItem *node = tree->FirstChild(treeItem_); node;
         node = tree->NextSibling(node)) {
        auto *drive = dynamic_cast<CDriveTreeCtlItem *>(TreeControl::Data(node));
        if (!drive || drive->GetDriveIndex() != driveIndex) continue;
        if (removed) {
            tree->DeleteNode(node);
        } else {
            drive->RefreshChildren();
            drive->RefreshText();
        }
        break;
    }
    const bool button = tree->HasChildrenButton(treeItem_);
    std::vector<ItemIdList> ids;
    if (shellFolder_ && SUCCEEDED(shellFolder_->EnumObjects(GetEnumFlags(), ids)))
        for (const ItemIdList &id : ids)
            if (!FindChildNodeByItemIdList(id) &&
                AddChild(id, std::pmr::get_default_resource()) > 0 && !button)
                SetChildrenButton(true);
    SortChildren();
}

void CPhysicalLocalRootCtl::RefreshFolders() {
    // A folder gone from disk keeps its node; it is not counted as kept.
    RefreshChildNodes(
        [](CTreeCtlData *, bool listed) { return listed ? ChildFate::Keep : ChildFate::Leave; });
}
