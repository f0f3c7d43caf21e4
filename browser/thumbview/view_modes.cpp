// The thumbnail view's cell size and whole selection, as the frame's commands set them.
#include "browser/thumbview/browser_app_view.h"
#include "browser/views/details_view.h"

void CBrowserAppView::SetThumbnailSize(int size) {
    m_nThumbnailSetting = size;
    m_grid.m_nThumbSize = size;
    RecalcLayout();
    invalidate();
}

void CBrowserAppView::SelectAllItems() {
    m_selection.SelectAll(m_pItems->GetCount());
    UpdateStatusText();
    if (m_bDetails && m_pDetailsView)
        m_pDetailsView->RestoreSelection();
    else
        invalidate();
}
