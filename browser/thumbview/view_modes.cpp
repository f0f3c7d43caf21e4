// The thumbnail view's whole selection, as the frame's commands set it.
#include "browser/thumbview/browser_app_view.h"
#include "browser/views/details_view.h"

void CBrowserAppView::SelectAllItems() {
    m_selection.SelectAll(m_pItems->GetCount());
    ShowSelectionChange();
}

void CBrowserAppView::ShowSelectionChange() {
    UpdateStatusText();
    if (m_bDetails && m_pDetailsView)
        m_pDetailsView->RestoreSelection();
    else
        invalidate();
}
