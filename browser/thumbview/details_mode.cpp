// What the thumbnail view lends the details view: its items, selection and folder, its
// refreshes and timers, the drag state of either view, and the switch between the two.
#include "browser/thumbview/browser_app_view.h"

#include "browser/document/browser_settings.h"
#include "browser/frame/browser_window.h"
#include "browser/items/image_file_data.h"
#include "browser/items/vt_image.h"
#include "browser/tree/tree_computer_view.h"
#include "browser/views/details_view.h"

#include <QScrollBar>
#include <QStatusBar>

#include <string>
#include <vector>

CVTImage *CBrowserAppView::GetItem(int position) {
    return position >= 0 && position < m_pItems->GetCount() ? m_pItems->GetAt(position) : nullptr;
}

std::vector<ItemIdList> CBrowserAppView::GetSelectedItemIdLists() {
    std::vector<ItemIdList> ids;
    for (int position : m_selection.Indices()) {
        auto *data = dynamic_cast<CImageFileData *>(GetItem(position));
        if (data && data->GetItemId()) ids.push_back(*data->GetItemId());
    }
    return ids;
}

bool CBrowserAppView::OpenFolderPath(const std::string &path) {
    theBrowserApp().StopBuildThread();
    if (path.size() < 3) return false;
    LoadFolder(path);
    if (m_bDetails) m_pDetailsView->FillList();
    return true;
}

void CBrowserAppView::RefreshView(int flags, bool no_restart) {
    if (m_strFolder.empty()) return;
    if (flags & (0x01 | 0x04 | 0x20)) theBrowserApp().StopBuildThread();
    // With 0x1000 the view and the folder tree stay where they were, and the items selected
    // before stay selected when they are still there.
    const bool keep = flags & 0x1000;
    const QPoint scroll = scrollPosition();
    CTreeComputerView *tree = keep ? GetFolderTreeView() : nullptr;
    const QPoint tree_scroll =
        tree ? QPoint(tree->horizontalScrollBar()->value(), tree->verticalScrollBar()->value())
             : QPoint();
    std::vector<std::string> names;
    if (keep)
        for (int position : m_selection.Indices())
            if (CVTImage *item = GetItem(position)) names.push_back(item->GetFileName());
    if (flags & 0x02) BrowserApplicationHooks().reloadFavorites();
    if (flags & 0x08) theBrowserApp().ReloadFileTypes();
    if (flags & 0x01) LoadFolder(m_strFolder);
    if (flags & 0x10) invalidate();
    if (keep) {
        scrollToPosition(scroll);
        if (tree) {
            tree->horizontalScrollBar()->setValue(tree_scroll.x());
            tree->verticalScrollBar()->setValue(tree_scroll.y());
        }
        for (const std::string &name : names) {
            int position = -1;
            if (m_pItems->FindByName(name, position)) m_selection.Select(position, SELECT_ADD);
        }
    }
    if ((flags & 0x01) && m_bDetails) m_pDetailsView->FillList();
    // The builder goes over the items listed now, not those of before the refresh.
    if ((flags & (0x01 | 0x04 | 0x20)) && !no_restart) StartBuilder();
    UpdateStatusText();
}

void CBrowserAppView::SetStatusText(const std::string &text) {
    m_strStatus = text;
    QWidget *frame = theBrowserApp().m_browserWindow;
    if (QStatusBar *status = frame ? frame->findChild<QStatusBar *>() : nullptr)
        status->showMessage(QString::fromStdString(text));
}

void CBrowserAppView::SetDetailsMode(bool details) {
    if (details && !m_pDetailsView) {
        m_pDetailsView = new CDetailsView(this);
        m_pDetailsView->SetOwnerView(this);
        m_pDetailsView->OnInitialUpdate();
    }
    m_bDetails = details;
    m_pDocument->m_visible.details = details;
    if (!m_pDetailsView) return;
    m_pDetailsView->setGeometry(rect());
    m_pDetailsView->setVisible(details);
    if (details)
        m_pDetailsView->FillList();
    else
        invalidate();
}

void CBrowserAppView::SendFrameCommand(int command) {
    if (auto *frame = dynamic_cast<CBrowserWindow *>(theBrowserApp().m_browserWindow))
        frame->OnCommand(command);
}
