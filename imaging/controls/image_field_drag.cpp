// Dragging an image field whose "drag" is yes: while the button is held after a press, the
// control follows the pointer over the program's windows (the toolkit keeps the mouse for the
// pressed control). Over the page of a canvas view the view's window hears "drag" at each page
// point and the status bar shows the point; the release there is a "drop", and the view hears
// the empty event when the drag leaves it. A window that takes dropped files shows the drop
// cursor, any other the drag cursor, and the release over it posts a field drop block with the
// field's object name and picture. The cursors are the control's own: the toolkit shows the
// pressed control's cursor wherever the pointer goes while it keeps the mouse.
#include "imaging/controls/image_field.h"

#include "fields/field_drag_canvas.h"
#include "fields/field_drop_block.h"
#include "records/cpr_field.h"

#include "app/windows/cpr_win.h"
#include "canvas/editing/page_geometry.h"
#include "canvas/editing/status_panes.h"
#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "platform/gui/cursors.h"
#include "platform/gui/input_state.h"
#include "platform/gui/window_handles.h"

#include <QPointer>
#include <QWidget>

#include <string>
#include <utility>

namespace {
QWidget *window_under_drag(QPoint screen) {
    return widget_of(WindowFromPoint(screen));
}
} // namespace

void CImage::ShowDragCursor(std::uint32_t cursor) {
    QWidget *w = widget();
    const std::optional<QCursor> shape = cursor ? cursor_of_id(int(cursor)) : std::nullopt;
    if (!w || !shape) return;
    if (!cursorSaved_) {
        if (w->testAttribute(Qt::WA_SetCursor)) savedCursor_ = w->cursor();
        cursorSaved_ = true;
    }
    w->setCursor(*shape);
}

void CImage::RestoreDragCursor() {
    QWidget *w = widget();
    if (!cursorSaved_) return;
    cursorSaved_ = false;
    if (w && savedCursor_)
        w->setCursor(*savedCursor_);
    else if (w)
        w->unsetCursor();
    savedCursor_.reset();
}

void CImage::LeaveDragView(QPoint screen, bool clear_status) {
    QWidget *view = dragView_;
    dragView_ = nullptr;
    CPR_WIN *canvas = DragCanvasOfView(view);
    if (!canvas) return;
    QPointer<CImage> alive(this);
    SendFieldDragLeave(canvas, view, widget(), DragPagePoint(canvas, view, screen));
    if (alive && clear_status && canvas->statusBar) canvas->ClearStatusBar();
}

void CImage::FollowFieldDrag(QPoint screen) {
    QWidget *under = window_under_drag(screen);
    CPR_WIN *canvas = DragCanvasOfView(under);
    QPointer<CImage> alive(this);
    if (dragView_ && dragView_ != under) LeaveDragView(screen, true);
    if (!alive) return;
    if (canvas) {
        if (dragView_ != under && canvas->statusBar) canvas->ClearStatusBar();
        dragView_ = under;
        FeedDragView(canvas, under, screen);
    } else if (under == widget()) {
        RestoreDragCursor();
    } else {
        ShowDragCursor(AcceptsDroppedFiles(under) ? dropCursor_ : dragCursor_);
    }
}

void CImage::FeedDragView(CPR_WIN *canvas, QWidget *view, QPoint screen) {
    if (!field()) return;
    const QPoint page = DragPagePoint(canvas, view, screen);
    if (!IsPointInPage(canvas, page.x(), page.y())) {
        ShowDragCursor(dragCursor_);
        return;
    }
    ShowPositionStatus(canvas, page);
    QPointer<CImage> alive(this);
    int asks = 0;
    const int taken = SendFieldDragEvent(canvas, view, widget(), field(), page, false, &asks);
    if (alive && taken && asks && canvas->cursor) ShowDragCursor(canvas->cursor);
}

void CImage::EndFieldDrag(QPoint screen) {
    RestoreDragCursor();
    CPR_FIELD *f = field();
    if (!f) return;
    QPointer<QWidget> under = window_under_drag(screen);
    CPR_WIN *canvas = DragCanvasOfView(under);
    QPointer<CImage> alive(this);
    int taken = 0, asks = 0;
    if (canvas)
        taken = SendFieldDragEvent(canvas, under, widget(), f, DragPagePoint(canvas, under, screen),
                                   true, &asks);
    if (!alive) return;
    // A canvas passes the drop on to the window when its script asks for it.
    const bool pass_on = !canvas || (taken && asks);
    if (pass_on && under && under != widget() && !valueText_.empty() && !is_no_value(f->object))
        PostFieldDrop(under, std::string(f->object->name) + " " + valueText_,
                      under->mapFromGlobal(screen));
    dragView_ = nullptr;
    if (canvas && under)
        SendFieldDragLeave(canvas, under, widget(), DragPagePoint(canvas, under, screen));
}
