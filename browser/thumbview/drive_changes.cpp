// The thumbnail view's side of the drive monitors: which mounts are watched, the folders it
// shows added to the watches, and the folder tree read again after a notice.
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

bool drive_of_index(int index, ShellDrive &drive) {
    for (const ShellDrive &shown : shell_drives()) {
        if (shown.index != index) continue;
        drive = shown;
        return true;
    }
    return false;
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
        DriveMonitors &monitors = GetDriveMonitors();
        monitors.Start(drive);
        if (!m_strFolder.empty()) monitors.WatchFolders({m_strFolder});
        return true;
    }
    return drive.type == DRIVE_REMOVABLE || drive.type == DRIVE_REMOTE || drive.type == DRIVE_CDROM;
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
    ShellDrive desktop;
    if (DriveOfPath(desktop_folder(), desktop) && desktop.index == drive) RefreshView(0x04, false);
    CTreeComputerView *tree = GetFolderTreeView();
    CTreeCtlData *item =
        tree ? tree->FindItemByPath(QString::fromStdString(changed.root)) : nullptr;
    if (!item) return;
    const QString selected = CTreeComputerView::GetItemPath(tree->currentItem());
    m_bRefreshingTree = true;
    CTreeCtlData *parent = item->GetParent();
    if (auto *computer = dynamic_cast<CPhysicalLocalRootCtl *>(parent))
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
