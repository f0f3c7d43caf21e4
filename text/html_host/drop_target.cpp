/*
 * Stands between the drag events and the engine. Each event handled by filter refreshes the key
 * state, effect and pointer position, then asks the host through OnEditEvent, and the answer
 * decides whether the engine gets the event. The public fields and the host's event record are
 * shared with that handler, so they are filled before it is called. An enter event sets up the
 * element box, later moves shift it with the pointer, and a leave resets it.
 */
#include "text/html_host/drop_target.h"

#include "text/html_host/host_constants.h"
#include "text/html_host/oie_ms_html_core.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QWidget>

namespace nko {

namespace {

std::uint32_t key_state_of(const QDropEvent *e) {
    std::uint32_t keys = 0;
    if (e->buttons() & Qt::LeftButton) keys |= MK_LBUTTON;
    if (e->buttons() & Qt::RightButton) keys |= MK_RBUTTON;
    if (e->modifiers() & Qt::ShiftModifier) keys |= MK_SHIFT;
    if (e->modifiers() & Qt::ControlModifier) keys |= MK_CONTROL;
    return keys;
}

std::uint32_t effect_of(Qt::DropActions actions) {
    std::uint32_t effect = 0;
    if (actions & Qt::CopyAction) effect |= DROPEFFECT_COPY;
    if (actions & Qt::MoveAction) effect |= DROPEFFECT_MOVE;
    if (actions & Qt::LinkAction) effect |= DROPEFFECT_LINK;
    return effect;
}

void move_edge_rect(EdgeRect &r, int dx, int dy) {
    r.left += dx, r.right += dx, r.top += dy, r.bottom += dy;
}

// Qt takes a single action while the effect is a mask, so copy wins over move and move over link.
// A mask of 0 becomes IgnoreAction.
Qt::DropAction action_of(std::uint32_t effect) {
    if (effect & DROPEFFECT_COPY) return Qt::CopyAction;
    if (effect & DROPEFFECT_MOVE) return Qt::MoveAction;
    if (effect & DROPEFFECT_LINK) return Qt::LinkAction;
    return Qt::IgnoreAction;
}

} // namespace

bool OieDropTarget::filter(QObject *watched, QEvent *event) {
    // The leave event sent below may pass through this filter again. The flag lets it reach the
    // engine and keeps it from being handled as a real leave.
    if (forwarding_) return false;
    switch (event->type()) {
    case QEvent::DragEnter:
        return enter(event);
    case QEvent::DragMove:
        return over(event, EDIT_DRAG_OVER);
    case QEvent::DragLeave:
        leave();
        // The state is already reset here, so the handler sees key state 0 and effect 0.
        return !host_->OnEditEvent(EDIT_DRAG_LEAVE, keyState, &effect);
    case QEvent::Drop: {
        const bool swallowed = over(event, EDIT_DROP);
        if (swallowed) {
            // The engine saw the drag begin: it is told the drag left.
            QDragLeaveEvent leaveEvent;
            forwarding_ = true;
            QCoreApplication::sendEvent(watched, &leaveEvent);
            forwarding_ = false;
        }
        // The mime data belongs to the drag, so the pointer must not outlive the drop.
        data = nullptr;
        return swallowed;
    }
    default:
        return false;
    }
}

bool OieDropTarget::enter(QEvent *event) {
    auto *e = static_cast<QDragEnterEvent *>(event);
    keyState = key_state_of(e);
    effect = effect_of(e->possibleActions());
    clientPoint_ = e->position().toPoint();
    screenPoint_ = host_->mapToGlobal(clientPoint_);
    HtmlEventRecord &record = host_->eventRecord();
    record.elementLeft = clientPoint_.x();
    record.elementTop = clientPoint_.y();
    internalDrag = host_->mousePressed() ||
                   (e->source() && host_->isAncestorOf(qobject_cast<QWidget *>(e->source())));
    QRect offset;
    QPoint absolute;
    // Example: with the host's origin at (100,50) and the element at (20,30), the element is on
    // screen at (120,80). A pointer at (130,95) then has offset (10,15), and an element of 80 by
    // 40 gives the box 130,95,210,135. The box starts at the pointer; moveBoxWithPointer takes the
    // offset off later.
    if (internalDrag && host_->engine() && host_->engine()->controlElement(&offset, &absolute)) {
        const QPoint origin = host_->mapToGlobal(QPoint(0, 0));
        record.eventX = offset.left();
        record.eventY = offset.top();
        record.screenX = absolute.x() + origin.x();
        record.screenY = absolute.y() + origin.y();
        record.clientX = clientPoint_.x() - absolute.x();
        record.clientY = clientPoint_.y() - absolute.y();
        record.offsetX = host_->mousePressed() ? screenPoint_.x() - record.screenX : 0;
        record.offsetY = host_->mousePressed() ? screenPoint_.y() - record.screenY : 0;
        record.elementBox = {screenPoint_.x(), screenPoint_.y(), screenPoint_.x() + offset.width(),
                             screenPoint_.y() + offset.height()};
    } else {
        // A box without size: moveBoxWithPointer then just keeps it at the pointer.
        record.elementBox = {screenPoint_.x(), screenPoint_.y(), screenPoint_.x(),
                             screenPoint_.y()};
    }
    // The press is used up by this drag. Clear it after the offsets and internalDrag are worked
    // out, since both read it.
    host_->setMousePressed(false);
    data = e->mimeData();
    const bool accepted = host_->OnEditEvent(EDIT_DRAG_ENTER, keyState, &effect);
    if (!accepted) {
        e->ignore();
        return true;
    }
    e->setDropAction(action_of(effect));
    e->accept();
    return false;
}

bool OieDropTarget::over(QEvent *event, int editEvent) {
    // Drag-move events derive from QDropEvent, so one cast serves both moves and drops.
    auto *e = static_cast<QDropEvent *>(event);
    keyState = key_state_of(e);
    effect = effect_of(e->possibleActions());
    clientPoint_ = e->position().toPoint();
    screenPoint_ = host_->mapToGlobal(clientPoint_);
    host_->eventRecord().elementLeft = clientPoint_.x();
    host_->eventRecord().elementTop = clientPoint_.y();
    moveBoxWithPointer(screenPoint_);
    const bool accepted = host_->OnEditEvent(editEvent, keyState, &effect);
    // On a drop, false can also mean that the owner has done the work itself, as HtmlView does
    // with files.
    if (!accepted) {
        e->setDropAction(Qt::IgnoreAction);
        e->ignore();
        return true;
    }
    e->setDropAction(action_of(effect));
    e->accept();
    return false;
}

void OieDropTarget::leave() {
    data = nullptr;
    keyState = 0;
    effect = 0;
    screenPoint_ = clientPoint_ = QPoint(-1, -1);
    HtmlEventRecord &record = host_->eventRecord();
    record.elementLeft = record.elementTop = -1;
    record.elementBox = EdgeRect{};
    if (internalDrag) record.offsetX = record.offsetY = 0;
}

void OieDropTarget::moveBoxWithPointer(QPoint screen) {
    HtmlEventRecord &record = host_->eventRecord();
    EdgeRect &box = record.elementBox;
    // Taken before the box moves. The two shifts add up to pointer minus offset plus sx: with
    // offset 10, a start at 130 and the pointer at 140, the left edge goes 130, 121, 131. The sign
    // is the direction from the starting point, so the box runs one pixel ahead of the pointer's
    // travel.
    const int dx = screen.x() - box.left, dy = screen.y() - box.top;
    if (internalDrag && box.right > box.left && box.bottom > box.top) {
        const int px = record.screenX + record.offsetX, py = record.screenY + record.offsetY;
        const int sx = screen.x() > px ? 1 : screen.x() < px ? -1 : 0;
        const int sy = screen.y() > py ? 1 : screen.y() < py ? -1 : 0;
        move_edge_rect(box, -record.offsetX + sx, -record.offsetY + sy);
    }
    if (dx || dy) move_edge_rect(box, dx, dy);
}

} // namespace nko
