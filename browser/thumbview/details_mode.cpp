// What the thumbnail view lends the details view: its items, selection and folder, its
// timers, the drag state of either view, and the switch between the two.
#include "browser/thumbview/browser_app_view.h"

#include "browser/document/browser_settings.h"
#include "browser/frame/browser_window.h"
#include "browser/items/image_file_data.h"
#include "browser/items/vt_image.h"
#include "browser/views/details_view.h"

#include <QStatusBar>

#include <string>
#include <vector>

CVTImage *CBrowserAppView::GetItem(int position) {
    // A position outside the list gives null, so callers can pass one without checking it against
    // the count.
    return position >= 0 && position < m_pItems->GetCount() ? m_pItems->GetAt(position) : nullptr;
}

std::vector<ItemIdList> CBrowserAppView::GetSelectedItemIdLists() {
    std::vector<ItemIdList> ids;
    for (int position : m_selection.Indices()) {
        // Items of another kind or without an id are passed over, so the result can be shorter
        // than the selection and its indices do not match the selection's.
        auto *data = dynamic_cast<CImageFileData *>(GetItem(position));
        if (data && data->GetItemId()) ids.push_back(*data->GetItemId());
    }
    return ids;
}

bool CBrowserAppView::OpenFolderPath(const std::string &path) {
    // The build thread is stopped before LoadFolder changes the items, and it stays stopped when
    // the path is refused.
    theBrowserApp().StopBuildThread();
    if (path.size() < 3) return false;
    LoadFolder(path);
    if (m_bDetails) m_pDetailsView->FillList();
    return true;
}

void CBrowserAppView::SetStatusText(const std::string &text) {
    // The text is kept even when there is no frame or status bar to show it.
    m_strStatus = text;
    QWidget *frame = theBrowserApp().m_browserWindow;
    if (QStatusBar *status = frame ? frame->findChild<QStatusBar *>() : nullptr)
        status->showMessage(QString::fromStdString(text));
}

void CBrowserAppView::SetDetailsMode(bool details) {
    // The details view is made at the first switch to it and then reused, hidden while thumbnails
    // show. Its owner is set before its initial update.
    if (details && !m_pDetailsView) {
        m_pDetailsView = new CDetailsView(this);
        m_pDetailsView->SetOwnerView(this);
        m_pDetailsView->OnInitialUpdate();
    }
    m_bDetails = details;
    m_pDocument->m_visible.details = details;
    if (!m_pDetailsView) return;
    // The size is taken again at each switch, as the view may have been resized since the last
    // one.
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
