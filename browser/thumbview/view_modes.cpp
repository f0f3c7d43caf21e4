// The thumbnail view's whole selection, as the frame's command sets it.
#include "browser/thumbview/browser_app_view.h"
#include "browser/views/details_view.h"

void CBrowserAppView::SelectAllItems() {
    m_selection.SelectAll(m_pItems->GetCount());
    UpdateStatusText();
    if (m_bDetails && m_pDetailsView)
        m_pDetailsView->RestoreSelection();
    else
        invalidate();
}
