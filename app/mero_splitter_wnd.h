// The splitter of a canvas window with a panel: two canvas views, the main one and the panel,
// with a bar between them. The panel pane can be put away and brought back, and the size the
// user drags the bar to is offered to the window's script.
#pragma once

#include "platform/gui/splitter.h"

struct CPR_WIN;

class CMeroSplitterWnd : public StaticSplitter {
public:
    CMeroSplitterWnd(int rows, int columns, QWidget *parent = nullptr);

    // Set by the creator right after construction; not owned.
    CPR_WIN *m_panelWindow = nullptr;

    // 0 puts the panel pane away (the window's side becomes the hidden side), nonzero brings
    // it back as it was.
    void ShowPanel(int show);
    // No bar: a panel that starts on the hidden side.
    void HideBars();
    void RecalcLayout() { recalc_layout(); }
    // After the panes are placed the window's main canvas view fits its page to its pane.
    void recalc_layout() override;

protected:
    // The panes follow the new size with the window's panel depth.
    void resizeEvent(QResizeEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    // The user's drag ended: the window takes the new depth when its script agrees.
    void PanelResized();
    bool NoBarToDrag() const;
    // The border the oldest systems keep around the panes while the bar is away.
    void SetHiddenBorder();

    int m_savedSide = 0;
    int m_savedCols = 0;
    int m_savedRows = 0;
};
