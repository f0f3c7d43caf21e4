// The thumbnail view follows the folder tree's selection.
#include "browser/document/browser_settings.h"
#include "browser/frame/browser_window.h"
#include "browser/render/build_thread.h"
#include "browser/render/thumbnail_making.h"
#include "browser/thumbdb/thumbnail_db.h"
#include "browser/thumbview/browser_app_view.h"
#include "browser/tree/physical_tree_item.h"
#include "browser/tree/tree_computer_view.h"
#include "browser/tree/tree_items.h"

#include "platform/shell/shell_folder.h"

#include <QTimer>

#include <string>
#include <utility>

namespace {

// How often a folder change held back by the cache's index writing looks again.
constexpr int PENDING_CHANGE_POLL_MS = 20;

// The folder's path on disk when the shell has one (the Desktop's Documents place is the
// documents folder), else the tree's path of the item.
std::string shown_folder_path(CTreeCtlData *item) {
    QString path;
    CPhysicalTreeCtlItem *physical = CTreeComputerView::CastToPhysicalTreeCtlItem(item);
    const ItemIdList *id = physical ? physical->GetItemIdList() : nullptr;
    if (!id || FAILED(ShellDesktopFolder()->GetDisplayNameOf(*id, SHGDN_FORPARSING, path)) ||
        !path.startsWith(QLatin1Char('/')))
        path = item->GetPath(QStringLiteral("/"), SHGDN_FORPARSING);
    return path.toStdString();
}

} // namespace

void CBrowserAppView::ChangeFolder(CTreeCtlData *item) {
    const CThumbnailDB *database = m_pDocument->GetThumbnailDB();
    if (database && database->IsSaving()) {
        // The change is kept, not dropped: it runs once the index is written.
        m_pPendingFolder = item;
        if (!m_bChangePending) {
            m_bChangePending = true;
            QTimer::singleShot(PENDING_CHANGE_POLL_MS, this, [this] {
                m_bChangePending = false;
                ChangeFolder(m_pPendingFolder);
            });
        }
        return;
    }
    theBrowserApp().StopBuildThread();
    EndBand();
    if (m_bRenaming) CancelRename();
    if (item) {
        m_pCurrentFolder = item;
        LoadFolder(shown_folder_path(item));
        RevealPreviousFolder();
    }
    if (!m_bPainted) {
        m_pDocument->m_visible.first = 0;
        m_pDocument->m_visible.last = m_pItems->GetCount() - 1;
    }
    invalidate();
    auto *frame = dynamic_cast<CBrowserWindow *>(theBrowserApp().m_browserWindow);
    if (!frame || !frame->IsRefreshing()) StartBuilder();
    m_bPopulated = true;
}

void CBrowserAppView::StartBuilder() {
    const CBrowserApp &app = theBrowserApp();
    ThumbnailBuildSettings settings;
    settings.useNativeThumbnails = app.m_useNativeThumbnails;
    settings.zoomThumbnails = app.m_zoomThumbnails;
    settings.numberThumbnailPages = app.m_numberThumbnailPages;
    settings.stopRequested = [] { return theBrowserApp().IsBuildStopRequested(); };
    m_pDocument->PrepareBuild(*m_pItems, std::move(settings));
    BuildThread::SetBuildTarget(m_pDocument);
    theBrowserApp().StartBuildThread(0);
}
