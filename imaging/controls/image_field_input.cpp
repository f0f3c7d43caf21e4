// The image field's input: clicks reported to the script, panning a "view" field, the press,
// moves and release that drag the field (image_field_drag.cpp), dropped files and field drop
// blocks, and the transition timer.
#include "imaging/controls/image_field.h"

#include "fields/field_messages.h"
#include "image/cpv2_image.h"
#include "imaging/controls/field_drops.h"
#include "records/cpr_field.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "platform/gui/controls.h"
#include "platform/gui/input_state.h"
#include "platform/gui/message_ids.h"
#include "platform/gui/message_params.h"
#include "platform/gui/window_handles.h"

#include <QDropEvent>
#include <QWidget>

#include <algorithm>

namespace {
constexpr int FIELD_DOUBLE_CLICKED_CODE = 5;

// Coordinates are read as signed values: while the mouse is held during a drag, the pointer can be
// left of or above the control.
QPoint point_of(LParam lparam) {
    return QPoint(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
}

// The offset in one direction after the pointer moved by `moved`, kept inside the picture.
int panned_offset(int offset, int moved, int field_size, int picture_size) {
    // The far edge is applied before zero, so a picture smaller than the field ends at 0. With
    // field 100 and picture 200, offset 90 moved by 30 gives 120 and is cut to 100; with picture
    // 80 the cut gives -20, which becomes 0.
    int next = offset + moved;
    if (next + field_size > picture_size) next = picture_size - field_size;
    return std::max(0, next);
}
} // namespace

// Returning true consumes the message with `result` as its answer. The press, move and release
// only update the state here and return false, like any message not listed.
bool CImage::OnWindowMessage(MessageId message, WParam wparam, LParam lparam, LResult &result) {
    switch (message) {
    case WM_REFLECT_BASE + WM_DRAWITEM:
        DrawItem(*reinterpret_cast<const DrawItemInfo *>(lparam));
        result = 1;
        return true;
    case WM_TIMER:
        transitions_.OnTimer(std::uint32_t(wparam));
        result = 0;
        return true;
    case WM_DROPFILES:
        OnDropFiles(MemHandle(wparam));
        result = 0;
        return true;
    case WM_LBUTTONDOWN:
        OnLButtonDown(point_of(lparam));
        return false;
    case WM_MOUSEMOVE:
        OnMouseMove(point_of(lparam));
        return false;
    case WM_LBUTTONUP:
        OnLButtonUp(point_of(lparam));
        return false;
    case WM_LBUTTONDBLCLK:
        // The double click is reported alone, not as a further click.
        if (!inTransition()) ReportFieldEvent(2, 0);
        // Consumed during a transition too, when nothing is reported.
        result = 0;
        return true;
    default:
        return false;
    }
}

LResult CImage::OnChildNotify(int code) {
    if (code != BN_CLICKED && code != FIELD_DOUBLE_CLICKED_CODE) return 0;
    if (inTransition()) return 1;
    if (code == FIELD_DOUBLE_CLICKED_CODE) {
        ReportFieldEvent(2, 0);
    } else if (QWidget *w = widget()) {
        // The notification carries no position, so the pointer is read now and turned into client
        // pixels.
        const QPoint at = w->mapFromGlobal(cursor_screen_position());
        ReportFieldEvent(at.x(), at.y());
    }
    return 1;
}

void CImage::OnLButtonDown(QPoint point) {
    pressed_ = true;
    // A view that an unfinished drag left hears that it is over.
    if (dragView_ && widget()) LeaveDragView(widget()->mapToGlobal(point), false);
    if (!IsViewField() || !panEnabled_ || !picture_ || !widget()) return;
    const QSize field_size = widget()->size();
    // One direction in which the picture exceeds the field is enough to pan. If there is none,
    // panning_ is not set here and the press can become a field drag.
    if (field_size.width() >= picture_->GetWidth() && field_size.height() >= picture_->GetHeight())
        return;
    panning_ = true;
    lastPoint_ = point;
}

// The result tells whether the move belongs to panning, not whether the picture moved; OnMouseMove
// starts no field drag after true.
bool CImage::Pan(QPoint point) {
    if (!panning_ || !picture_ || !widget()) return false;
    const QSize field_size = widget()->size();
    const int width = picture_->GetWidth(), height = picture_->GetHeight();
    // Old point minus new one: pulling the picture 10 pixels left raises the x offset by 10 and
    // uncovers more of its right side.
    const QPoint moved = lastPoint_ - point;
    const QPoint next(panned_offset(viewOffset_.x(), moved.x(), field_size.width(), width),
                      panned_offset(viewOffset_.y(), moved.y(), field_size.height(), height));
    if (field_size.width() < width || field_size.height() < height) {
        viewOffset_ = next;
        // Taken over even when the offset stopped at an edge, so the picture follows at once when
        // the pointer turns back.
        lastPoint_ = point;
        PaintPicture();
        widget()->repaint();
    }
    return true;
}

void CImage::OnMouseMove(QPoint point) {
    if (!pressed_) return;
    if (Pan(point)) return;
    if (dragEnabled_ && widget()) FollowFieldDrag(widget()->mapToGlobal(point));
}

void CImage::OnLButtonUp(QPoint point) {
    // Worked out before the flags are cleared. A press and release without a move counts as well;
    // EndFieldDrag posts no drop to the field itself.
    const bool dragged = pressed_ && !panning_ && dragEnabled_;
    // The last stretch up to the release point; Pan does nothing once panning_ is false.
    Pan(point);
    panning_ = false;
    pressed_ = false;
    // Comes last, with the flags already reset, because the drop can run script code that destroys
    // this control.
    if (dragged && widget()) EndFieldDrag(widget()->mapToGlobal(point));
}

bool CImage::eventFilter(QObject *watched, QEvent *event) {
    const QEvent::Type type = event->type();
    if (watched != widget() ||
        (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop))
        return FieldControl::eventFilter(watched, event);
    // Qt's enter and move events derive from QDropEvent, so the cast holds for all three types.
    auto *drop = static_cast<QDropEvent *>(event);
    // A field is never dropped on itself.
    if (!acceptsDrops_ || drop->source() == widget()) {
        drop->ignore();
        return true;
    }
    if (type != QEvent::Drop) {
        if (AcceptsFileDrag(*drop)) drop->acceptProposedAction();
        return true;
    }
    MemHandle block = DropBlockOf(*drop);
    if (!block) return true;
    drop->acceptProposedAction();
    // SendMessage returns after OnDropFiles has run, and that normally frees the block. The check
    // below frees it only if it is still valid, so it is neither leaked nor freed twice.
    SendMessage(handle(), WM_DROPFILES, WParam(block), 0);
    if (mem_is_valid(block)) mem_free(block);
    return true;
}

void CImage::OnDropFiles(MemHandle block) {
    // Called before the field is checked, because this call also frees the block.
    const std::string message = DropMessageOfBlock(block);
    if (message.empty() || !field()) return;
    Symbol *text = make_char(message.c_str());
    RunFieldMessageFunction(field(), text);
    free_value(text);
}
