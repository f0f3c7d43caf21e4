// The panel of a canvas window in input mode: a strip docked at one side of the window's frame
// that shows the window's objects of the panel side, with a thin raised edge, and takes mouse
// input like a dialog-kind window. It stands in a control bar of the frame.
#pragma once

#include "platform/gui/backing_image.h"
#include "platform/gui/control_bars.h"
#include "platform/gui/message_ids.h"

#include <QPoint>
#include <QPointer>
#include <QSize>

#include <cstdint>

class QMainWindow;
struct CPR_WIN;

// What the panel needs of the canvas and field layers, which stand above it: the window's
// objects and selection marks painted on its current drawing context, and the canvas's answer
// to a mouse message (nonzero when it took the message).
struct PanelHooks {
    void (*paintObjects)(CPR_WIN *window) = nullptr;
    int (*mouse)(CPR_WIN *window, QWidget *panel, MessageId message, int x, int y) = nullptr;
};
// Fills what the table leaves empty with the reporting defaults.
void SetPanelHooks(PanelHooks hooks);
void CompletePanelHooks(PanelHooks &hooks);

class CMeroPanel : public BackingImageView {
public:
    explicit CMeroPanel(CPR_WIN *window);

    // The panel stands in a bar of the frame docked at the side its bar style allows, as wide
    // (or high) as the rectangle; 0. The bar owns the panel.
    int Create(QMainWindow *frame, const std::int32_t *rect, BarStyle bar_style, int id);
    // The size the bar asks for in the frame's layout: the whole length of the side when it
    // stretches that way, else its own size.
    QSize CalcFixedLayout(bool stretch, bool horizontal) const;
    ControlBar *Bar() const { return bar_; }
    // A new depth across the panel's side; along it the panel still stretches.
    void SetDepth(int depth);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, 0}; }
    // The canvas tools choose the cursor over the panel; true when they chose one, else the
    // panel shows its own.
    bool OnSetCursor(QPoint client);

    QSize m_fixedSize;
    CPR_WIN *m_window = nullptr;

protected:
    void paintContent(const QRect &area) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;

private:
    int mouse(MessageId message, QPoint point);

    QPointer<ControlBar> bar_;
};
