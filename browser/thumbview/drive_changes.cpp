// The thumbnail view's side of the drive monitors: which mounts are watched, the folders it
// and the folder tree show added to the watches, and the tree and the folder shown read again
// after a notice.
#include "browser/thumbview/browser_app_view.h"

#include "browser/document/browser_profile.h"
#include "browser/document/browser_settings.h"
#include "browser/frame/browser_window.h"
#include "browser/thumbview/drive_monitors.h"
#include "browser/tree/local_items.h"
#include "browser/tree/tree_computer_view.h"

#include "platform/shell/shell_drives.h"
#include "platform/shell/special_folders.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QPointer>
#include <QTreeWidgetItem>

#include <algorithm>

namespace {

// Items and repaint, the scroll position and the selection kept.
constexpr int REFRESH_ITEMS_KEEPING_SELECTION = 0x1011;

bool drive_of_index(int index, ShellDrive &drive) {
    for (const ShellDrive &shown : shell_drives()) {
        if (shown.index != index) continue;
        drive = shown;
        return true;
    }
    return false;
}

// The folders open in the tree, whose sub-folders are on the screen.
std::vector<std::string> open_folders(const QTreeWidget &tree) {
    std::vector<std::string> folders;
    std::vector<const QTreeWidgetItem *> pending;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        pending.push_back(tree.topLevelItem(i));
    while (!pending.empty()) {
        const QTreeWidgetItem *node = pending.back();
        pending.pop_back();
        if (!node->isExpanded()) continue;
        const QString path = CTreeComputerView::GetItemPath(node);
        if (path.startsWith(QLatin1Char('/'))) folders.push_back(path.toStdString());
        for (int i = 0; i < node->childCount(); ++i)
            pending.push_back(node->child(i));
    }
    return folders;
}

bool lies_on_drive(const std::string &path, int drive) {
    ShellDrive found;
    return !path.empty() && DriveOfPath(path, found) && found.index == drive;
}

} // namespace

DriveMonitors &CBrowserAppView::GetDriveMonitors() {
    if (!m_pMonitors) {
        // The thread only posts; the queued call is dropped once the view is gone.
        QPointer<CBrowserAppView> view(this);
        m_pMonitors = std::make_unique<DriveMonitors>([view](int drive) {
            QMetaObject::invokeMethod(
                view.data(),
                [view, drive] {
                    if (view) view->OnDriveChanged(drive);
                },
                Qt::QueuedConnection);
        });
    }
    return *m_pMonitors;
}

bool CBrowserAppView::MonitorDriveOfPath(const std::string &path) {
    ShellDrive drive;
    if (!DriveOfPath(path, drive)) return false;
    if (drive.type == DRIVE_FIXED || drive.type == DRIVE_RAMDISK) {
        if (ReadBrowserInt(BROWSER_SECTION, "MonitorDrives", 1) == 0) return true;
        GetDriveMonitors().Start(drive);
        WatchShownFolders();
        return true;
    }
    return drive.type == DRIVE_REMOVABLE || drive.type == DRIVE_REMOTE || drive.type == DRIVE_CDROM;
}

void CBrowserAppView::WatchShownFolders() {
    std::vector<std::string> folders;
    if (!m_strFolder.empty()) folders.push_back(m_strFolder);
    if (CTreeComputerView *tree = GetFolderTreeView()) {
        if (!m_bWatchingTree) {
            m_bWatchingTree = true;
            connect(tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *node) {
                const QString path = CTreeComputerView::GetItemPath(node);
                if (m_pMonitors && path.startsWith(QLatin1Char('/')))
                    m_pMonitors->WatchFolders({path.toStdString()});
            });
        }
        const std::vector<std::string> open = open_folders(*tree);
        folders.insert(folders.end(), open.begin(), open.end());
    }
    GetDriveMonitors().WatchFolders(folders);
}

void CBrowserAppView::OnDriveChanged(int drive) {
    if (theBrowserApp().m_shuttingDown) return;
    auto *frame = dynamic_cast<CBrowserWindow *>(theBrowserApp().m_browserWindow);
    if (frame && !frame->m_bMonitorDrives) return;
    HandleDriveChange(drive);
}

void CBrowserAppView::HandleDriveChange(int drive) {
    if (m_nDriveState) {
        m_nDriveState = 0;
        return;
    }
    if (m_bRefreshingTree) return;
    ShellDrive changed;
    if (!drive_of_index(drive, changed)) return;
    const std::string shown = m_strFolder;
    RefreshDriveInTree(changed);
    // The tree kept the folder shown: what changed in it shows as well, unless a name is being
    // typed over one of its items.
    if (!m_bRenaming && m_strFolder == shown && lies_on_drive(shown, drive))
        RefreshView(REFRESH_ITEMS_KEEPING_SELECTION, false);
}

void CBrowserAppView::RefreshDriveInTree(const ShellDrive &changed) {
    const int drive = changed.index;
    ShellDrive desktop;
    if (DriveOfPath(desktop_folder(), desktop) && desktop.index == drive) RefreshView(0x04, false);
    CTreeComputerView *tree = GetFolderTreeView();
    CTreeCtlData *item =
        tree ? tree->FindItemByPath(QString::fromStdString(changed.root)) : nullptr;
    if (!item) return;
    const QString selected = CTreeComputerView::GetItemPath(tree->currentItem());
    m_bRefreshingTree = true;
    CTreeCtlData *parent = item->GetParent();
    // A mount's root found as a folder of another mount (below File System) is read again
    // through its parent folder.
    if (CPhysicalLocalRootCtl *computer = ComputerItemOf(parent))
        computer->OnDriveChanged(drive, false);
    else if (parent)
        parent->RefreshChildren();
    m_bRefreshingTree = false;
    // A selected folder that went leaves the nearest folder above it that is still on disk
    // selected (the tree keeps the gone folder's node).
    QString wanted = selected;
    if (wanted.startsWith(QLatin1Char('/'))) {
        while (wanted.size() > 1 && !QFileInfo(wanted).isDir())
            wanted = wanted.left(std::max<qsizetype>(wanted.lastIndexOf(QLatin1Char('/')), 1));
    }
    if (CTreeCtlData *again = wanted.isEmpty() ? nullptr : tree->FindItemByPath(wanted)) {
        again->Select();
        return;
    }
    if (parent) parent->Select();
}

void CBrowserAppView::StopDriveMonitors() {
    if (!m_pMonitors) return;
    theBrowserApp().StopBuildThread();
    m_pMonitors->Stop();
}
