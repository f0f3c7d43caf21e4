// The thumbnail view's size classes: the cells of another class, their pictures made again.
#include "browser/thumbview/browser_app_view.h"

#include "browser/document/browser_settings.h"

#include <QPoint>

void CBrowserAppView::SetThumbnailSize(int size_class) {
    SetDetailsMode(false);
    if (size_class == m_grid.m_nThumbSize || size_class < CELL_ICONS || size_class > CELL_LARGE)
        return;
    theBrowserApp().StopBuildThread();
    m_grid.m_nThumbSize = size_class;
    LoadPlaceholder();
    RecalcLayout();
    scrollToPosition(QPoint(0, 0));
    // The pictures were made for the old size: the folder is read again and built anew.
    if (!m_strFolder.empty()) {
        LoadFolder(m_strFolder);
        StartBuilder();
    }
    RefreshView(0x10, false);
}
