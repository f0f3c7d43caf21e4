// The right button in the thumbnail view: the press ends a band and selects what it hits; the
// release shows the shell's menu of the selection, or with nothing selected the background
// menu, whose commands go to the frame.
#include "browser/thumbview/browser_app_view.h"
#include "browser/views/no_selection_menu.h"
#include "browser/views/selection_shell_menu.h"

#include <QAction>
#include <QMenu>

void CBrowserAppView::OnRButtonDown(int keys, QPoint point) {
    EndBand();
    const int index = m_grid.HitTest(point, true, scrollPosition(), *this);
    m_nAnchor = -1;
    if (index < 0) {
        InvalidateSelection();
        m_selection.Clear();
        RecalcLayout();
        RefreshView(0x10, false);
        UpdateStatusText();
    } else if (m_selection.IsSelected(index)) {
        m_nAnchor = index;
    } else if (!(keys & (SELECT_SHIFT | SELECT_ADD))) {
        InvalidateSelection();
        SelectItem(index, SELECT_REPLACE, true);
        InvalidateItem(index);
    }
    ShowProperties(point + scrollPosition(), false);
}

void CBrowserAppView::OnRButtonUp(QPoint point) {
    if (!m_selection.IsEmpty()) {
        RunSelectionShellMenu(*this, this, mapToGlobal(point), [](QMenu &menu, QPoint screen) {
            const QAction *chosen = menu.exec(screen);
            return chosen ? chosen->data().toInt() : 0;
        });
        return;
    }
    QMenu menu(this);
    FillNoSelectionMenu(menu);
    if (const QAction *chosen = menu.exec(mapToGlobal(point)))
        SendFrameCommand(chosen->data().toInt());
}
