// The browser frame's watch on the system: mounts that come refresh the folder tree, a mount
// that goes takes the view out of it to its mount point, and changed fonts, colours or screens
// lay the frame out again once they have settled.
#include "browser/document/browser_profile.h"
#include "browser/document/browser_settings.h"
#include "browser/frame/browser_window.h"
#include "browser/frame/mount_watch.h"
#include "browser/transfer/target_info.h"
#include "browser/views/thumbnail_view_access.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <set>
#include <string>

namespace {

constexpr int kRefreshTree = 0x04;
constexpr int kSettleMs = 500;

bool IsInside(const std::string &folder, const std::string &mount) {
    if (folder == mount) return true;
    const std::string prefix = mount.back() == '/' ? mount : mount + "/";
    return folder.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

void CBrowserWindow::WatchSystem() {
    m_pMountWatch = std::make_unique<MountWatch>(
        [this](const std::set<std::string> &added, const std::set<std::string> &removed) {
            OnMountsChanged(added, removed);
        });
    m_pSettingTimer = new QTimer(this);
    m_pSettingTimer->setSingleShot(true);
    m_pSettingTimer->setInterval(kSettleMs);
    connect(m_pSettingTimer, &QTimer::timeout, this, [this] { OnTimer(RECALC_TIMER); });
    for (auto signal : {&QGuiApplication::screenAdded, &QGuiApplication::screenRemoved,
                        &QGuiApplication::primaryScreenChanged})
        connect(qApp, signal, this, &CBrowserWindow::OnSettingChange);
}

void CBrowserWindow::OnSettingChange() {
    if (m_pSettingTimer) m_pSettingTimer->start();
}

bool CBrowserWindow::IsSettingChangePending() const {
    return m_pSettingTimer && m_pSettingTimer->isActive();
}

void CBrowserWindow::changeEvent(QEvent *e) {
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::PaletteChange ||
        e->type() == QEvent::StyleChange)
        OnSettingChange();
}

void CBrowserWindow::OnMountsChanged(const std::set<std::string> &added,
                                     const std::set<std::string> &removed) {
    auto *view = dynamic_cast<ThumbnailViewAccess *>(m_pThumbnailView);
    if (!view || ReadBrowserInt(BROWSER_SECTION, "MonitorDrives", 0) == 0) return;
    if (!added.empty()) view->RefreshView(kRefreshTree, false);
    for (const std::string &mount : removed)
        OnDriveRemoved(mount);
}

void CBrowserWindow::OnDriveRemoved(const std::string &mount) {
    auto *view = dynamic_cast<ThumbnailViewAccess *>(m_pThumbnailView);
    // The root is never unmounted under a running program.
    if (!view || mount.empty() || mount == "/") return;
    if (IsInside(view->GetTargetView()->GetCurrentFolderPath(), mount)) view->OpenFolderPath(mount);
}
