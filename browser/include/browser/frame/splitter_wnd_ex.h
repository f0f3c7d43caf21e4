// The browser frame's splitter: style 1 draws a flat bar with a grip whose click (not a drag)
// collapses the left column and the next click restores it; and a pane may hold several
// registered views, one shown at a time.
#pragma once

#include "browser/frame/cell_array.h"
#include "platform/gui/splitter.h"

#include <QColor>
#include <QPointer>
#include <QRect>

#include <functional>
#include <map>

class CSplitterWndEx : public StaticSplitter {
public:
    // Makes the view as a child of the splitter; nullptr when it cannot be made.
    using ViewMaker = std::function<QWidget *(QWidget *parent)>;

    CSplitterWndEx(int style, int rows, int columns, QWidget *parent = nullptr);

    // The pane's control id, the id its shown view carries.
    static int PaneId(int row, int column);
    // The new view becomes the pane's shown view; -1 when it cannot be made.
    int AddView(int row, int column, const ViewMaker &make);
    void ShowViewById(int id);
    QWidget *GetViewById(int id) const;
    // The control id the view carries: its pane's while shown, else 0.
    int ViewControlId(const QWidget *view) const;
    void TogglePane(int column);

    QRect GripRect() const;
    bool ColumnCollapsed() const { return column_size(0) < 1; }
    int SavedWidth() const { return m_nSavedWidth; }

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void leaveEvent(QEvent *e) override;

private:
    QRect BarRect() const;
    bool BarMoved(QPoint at) const;
    void HideShownView(int row, int column);
    void ShowView(int id, int row, int column);
    void UpdateCursor(QPoint at);

    int m_nStyle;
    int m_nNextViewId = 1;
    std::map<int, QPointer<QWidget>> m_views;
    std::map<int, int> m_viewPanes; // row in the low 16 bits, column in the high 16
    C2DArray m_shownViews;          // the view id each pane shows, 0 none
    int m_nTrackStartX = -1;        // where the press of the current bar drag was, -1 none
    QPoint m_hover{-1, -1};
    QColor m_normalPen, m_hotPen, m_lightPen;
    int m_nSavedWidth = 250;
};
