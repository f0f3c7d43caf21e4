// Dragging from list fields. While the left button is held after a press in the list (the
// list's own selection tracking holds the mouse), leaving the list shows the drag and drop
// cursors; plain lists drag the field itself, feeding canvas views "drag" and "drop" events
// and handing other windows that take dropped files a field drop block; "drag" lists drag
// their selected item and "link" lists link it to the item of another list under the
// release (or name the calc cell there), both through a call of the field's procedure that
// names the drop target.
#include "fields/field_attributes.h"
#include "fields/field_drag_canvas.h"
#include "fields/field_drop_block.h"
#include "fields/list_box.h"

#include "records/cpr_field.h"
#include "records/field_type_codes.h"
#include "records/gpk_records.h"

#include "app/windows/calc_grid_hooks.h"
#include "app/windows/cpr_win.h"
#include "app/windows/window_list.h"
#include "app/windows/window_messages.h"
#include "canvas/editing/page_geometry.h"
#include "canvas/editing/status_panes.h"
#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "engine/symbol_types.h"
#include "platform/gui/controls.h"
#include "platform/gui/cursors.h"
#include "platform/gui/input_state.h"
#include "platform/gui/message_ids.h"
#include "platform/gui/scroll_view.h"

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QWidget>

namespace {

// Watches the list's mouse events without consuming them and turns a held left button into a drag.
// Moves compare the widget under the pointer with the list's own window to choose a cursor or feed
// a canvas view, and the release completes the drop according to the field's subtype.
// canvasTarget_ remembers the view being fed, so that it can be told when the drag leaves it, and
// dropTarget_ holds the window found by the last drop call. The field is asked for again after a
// script procedure has run.
bool drag_is_inside(const QWidget *widget, const QWidget *ancestor) {
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (w == ancestor) return true;
    return false;
}

// The widget under a screen point that stands for a window, with the field it shows.
QWidget *drag_window_under(QPoint screen) {
    return widget_of(WindowFromPoint(screen));
}

CursorId drag_cursor_attribute(Symbol *object, const char *name, std::uint32_t fallback) {
    CursorId cursor = CursorFromName(GetSlotOrAttribute(object, name, 1));
    return cursor ? cursor : ProgramCursor(fallback);
}
} // namespace

void CList_Box::ReadDragAttributes() {
    CPR_FIELD *f = field();
    Symbol *object = f && !is_no_value(f->object) ? f->object : nullptr;
    Symbol *drag = object ? GetSlotOrAttribute(object, "drag", 1) : MUSYM;
    // No value for "drag" keeps dragging as it is with the program's cursors, "yes" lets the
    // object name its own, and anything else turns dragging off. This method never turns it on
    // again.
    if (is_no_value(drag)) {
        dragCursor_ = ProgramCursor(DRAG_CURSOR_RESOURCE);
        dropCursor_ = ProgramCursor(DROP_CURSOR_RESOURCE);
    } else if (is_logical_word(drag, "yes")) {
        dragCursor_ = drag_cursor_attribute(object, "drag_cursor", DRAG_CURSOR_RESOURCE);
        dropCursor_ = drag_cursor_attribute(object, "drop_cursor", DROP_CURSOR_RESOURCE);
    } else {
        dragEnabled_ = false;
    }
}

void CList_Box::ShowCursor(CursorId cursor) {
    auto *list = qobject_cast<QListWidget *>(widget());
    if (!list || !cursor) return;
    std::optional<QCursor> shape = cursor_of_id(int(cursor));
    if (!shape) return;
    // The flag only records that the viewport has a cursor of ours. No earlier cursor is kept, as
    // RestoreCursor simply unsets it.
    if (!cursorSaved_) cursorSaved_ = true;
    list->viewport()->setCursor(*shape);
}

void CList_Box::RestoreCursor() {
    auto *list = qobject_cast<QListWidget *>(widget());
    if (!list || !cursorSaved_) return;
    list->viewport()->unsetCursor();
    cursorSaved_ = false;
}

bool CList_Box::eventFilter(QObject *, QEvent *event) {
    // While FeedCanvasView is delivering an event, mouse events that arrive in between are passed
    // over, so a drag does not start a second round inside itself.
    if (!field() || sendingEvent_) return false;
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint screen = mouse->globalPosition().toPoint();
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        OnLButtonDown(screen);
        capturing_ = true;
    } else if (type == QEvent::MouseMove && capturing_) {
        OnMouseMove(screen);
    } else if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton &&
               capturing_) {
        // Cleared before the drop is handled, since the drop may run a script, and moves that
        // arrive meanwhile must no longer count as part of this drag.
        capturing_ = false;
        OnLButtonUp(screen);
    }
    // The list needs every event for its own selection, so none is held back.
    return false;
}

void CList_Box::LeaveCanvasView(QPoint screen) {
    QWidget *view = canvasTarget_;
    CPR_WIN *window = DragCanvasOfView(view);
    // Forgotten before the leave event goes out, so that code reached from there does not find the
    // old target.
    canvasTarget_ = nullptr;
    if (!window) return;
    SendFieldDragLeave(window, view, widget(), DragPagePoint(window, view, screen));
    if (window->statusBar) window->ClearStatusBar();
}

void CList_Box::FeedCanvasView(QWidget *view, QPoint screen, bool drop) {
    CPR_WIN *window = DragCanvasOfView(view);
    CPR_FIELD *f = field();
    if (!window || !f) return;
    const QPoint at = DragPagePoint(window, view, screen);
    // A move outside the page shows only the drag cursor and sends no event. A drop skips this
    // test and is always sent.
    if (!drop && !IsPointInPage(window, at.x(), at.y())) {
        ShowCursor(dragCursor_);
        return;
    }
    if (!drop && window->statusBar) ShowPositionStatus(window, at);
    int changed = 0;
    sendingEvent_ = true;
    const int taken = SendFieldDragEvent(window, view, widget(), f, at, drop, &changed);
    sendingEvent_ = false;
    // The view's window may set its own cursor when it takes the drag; that one then replaces the
    // list's.
    if (!drop && taken && window->cursor) ShowCursor(window->cursor);
}

void CList_Box::OnLButtonDown(QPoint screen) {
    // A target left over from a drag that saw no release is told of the leave before a new drag
    // starts.
    if (canvasTarget_) LeaveCanvasView(screen);
    dropTarget_ = 0;
    if (dragList_) ShowCursor(dragCursor_);
}

void CList_Box::OnMouseMove(QPoint screen) {
    CPR_FIELD *f = field();
    if (!f || !dragEnabled_) return;
    QWidget *under = drag_window_under(screen);
    // For a floating list the whole frame counts as its own area. A point with no widget under it
    // counts as own too, which is why `under` is non-null wherever `own` is false.
    const bool own = !under || drag_is_inside(under, frame_ ? frame_->widget() : widget());
    CPR_WIN *canvas = own ? nullptr : DragCanvasOfView(under);
    QWidget *view = canvas ? under : nullptr;
    // Link lists only change the cursor during the move, and canvas views get no events from them.
    // The drop cursor marks list and calc fields as possible targets.
    if (f->subtype == LIST_LINK) {
        CPR_FIELD *target = own ? nullptr : FindFieldByControl(under);
        const bool takes = target && (target->type == FIELD_LIST || target->type == FIELD_CALC);
        if (own)
            RestoreCursor();
        else
            ShowCursor(takes ? dropCursor_ : dragCursor_);
        return;
    }
    // This stands before the test for the own area, so that going back into the list also tells
    // the view that the drag has left. With no canvas under the pointer `view` is null and differs
    // from any target.
    if (canvasTarget_ && view != canvasTarget_) LeaveCanvasView(screen);
    if (own) {
        RestoreCursor();
        return;
    }
    if (!canvas) {
        ShowCursor(AcceptsDroppedFiles(under) ? dropCursor_ : dragCursor_);
        return;
    }
    canvasTarget_ = view;
    FeedCanvasView(view, screen, false);
}

void CList_Box::OnLButtonUp(QPoint screen) {
    CPR_FIELD *f = field();
    RestoreCursor();
    if (!f) return;
    dropPoint_ = screen;
    if (f->subtype == LIST_LINK || f->subtype == LIST_DRAG) {
        DropCall(screen);
        // The toolkit changes the selection at the press: a known target hears of it now.
        if (f->subtype == LIST_DRAG && dropTarget_ && field()) OnChildNotify(LBN_SELCHANGE);
        return;
    }
    if (!dragEnabled_) return;
    QWidget *under = drag_window_under(screen);
    const bool own = !under || drag_is_inside(under, frame_ ? frame_->widget() : widget());
    if (!own && DragCanvasOfView(under)) {
        FeedCanvasView(under, screen, true);
        // The view may not have been fed by a move before, so it is set as the target here for
        // LeaveCanvasView to close the drag on it after the drop.
        canvasTarget_ = under;
        LeaveCanvasView(screen);
    } else if (!own && f->caption && !is_no_value(f->object) && f->object->name) {
        // The block text is the object's name, a blank and the caption: object "form" with caption
        // "Price" sends "form Price". Without either part nothing is posted.
        PostDropBlock(handle_for_widget(under),
                      std::string(f->object->name) + " " + f->caption.get(), screen);
    }
    canvasTarget_ = nullptr;
}

void CList_Box::PostDropBlock(WindowHandle target, const std::string &text, QPoint screen) {
    QWidget *window = widget_of(target);
    if (!window) return;
    PostFieldDrop(window, text, window->mapFromGlobal(screen));
}

// Needs a selected item and a window. The item's text and the target are read before the procedure
// is called, since it may change either list. Without a procedure the answer stays 1, so a link is
// still made.
void CList_Box::DropCall(QPoint screen) {
    CPR_FIELD *f = field();
    const int selected = int(SendMessage(handle(), LB_GETCURSEL, 0, 0));
    if (!f || !f->window || selected < 0) return;
    const std::string item = ItemText(selected);
    QWidget *under = drag_window_under(screen);
    const bool own = !under || drag_is_inside(under, frame_ ? frame_->widget() : widget());
    dropTarget_ = own ? 0 : handle_for_widget(under);
    CPR_FIELD *target = own ? nullptr : FindFieldByControl(under);
    CPR_WIN *window = f->window;
    int answer = 1;
    std::string target_item;
    int target_position = -1;
    const bool over_item = f->subtype == LIST_LINK && target && target->type == FIELD_LIST &&
                           ItemTextAtPoint(target, screen, target_item, target_position);
    Symbol *function = f->function ? find_variable(f->function.get()) : nil_symbol();
    if (function != nil_symbol() && function->kind == KIND_FUNCTION) {
        Symbol **args = window->eventArgs;
        // The argument array belongs to the window and is used again for each event, so the old
        // values are released before new ones go in.
        ReleaseEventArgs(window);
        args[0] = window->scriptObject ? window->scriptObject : MUSYM;
        args[1] = make_char(item.c_str());
        args[2] = make_int(0);
        args[3] = make_int(selected + 1);
        // Passed counting from 1: the item at index 4 arrives as 5.
        args[4] = MUSYM;
        args[5] = f->object ? f->object : MUSYM;
        // The last four describe the target and stay MUSYM where they do not apply. For a link, 7
        // is the target's object; over a list item, 6 is its text and 9 its position from 1; over
        // a calc cell, 8 and 9 are column and row. For a drag list, 8 and 9 are the point within
        // the target window.
        args[6] = args[7] = args[8] = args[9] = MUSYM;
        if (f->subtype == LIST_LINK && target) {
            args[7] = target->object ? target->object : MUSYM;
            int column = 0, row = 0;
            if (over_item) {
                args[6] = make_char(target_item.c_str());
                args[9] = make_int(target_position + 1);
            } else if (target->type == FIELD_CALC &&
                       CalcCellAtPoint(target, screen, &column, &row)) {
                args[8] = make_int(column);
                args[9] = make_int(row);
            }
        } else if (f->subtype == LIST_DRAG && dropTarget_) {
            // A non-zero dropTarget_ implies a widget under the pointer, so `under` needs no test
            // here.
            const QPoint client = under->mapFromGlobal(screen);
            args[8] = make_int(client.x());
            args[9] = make_int(client.y());
        }
        SetWaitCursor(1);
        Symbol *result = CallWithBlock(window, function);
        SetWaitCursor(-1);
        // No result, nil or any other value counts as consent. "no" gives 0 and "unknown" gives 2,
        // and neither lets the link below be made.
        answer = !result || result == nil_symbol()    ? 1
                 : is_logical_word(result, "no")      ? 0
                 : is_logical_word(result, "unknown") ? 2
                                                      : 1;
        if (result && result != nil_symbol()) free_value(result);
    }
    // The list must still show the same field after the call, or the link would be made for
    // another one.
    if (f->subtype == LIST_LINK && answer == 1 && over_item && field() == f)
        if (CList_Box *list = ListBoxOf(target)) AddLink(item.c_str(), list, target_item.c_str());
}

bool CList_Box::ItemTextAtPoint(CPR_FIELD *field, QPoint screen, std::string &text, int &position) {
    CList_Box *list = ListBoxOf(field);
    auto *w = list ? qobject_cast<QListWidget *>(list->widget()) : nullptr;
    if (!w) return false;
    const int y = w->viewport()->mapFromGlobal(screen).y();
    const int count = int(SendMessage(list->handle(), LB_GETCOUNT, 0, 0));
    const int top = int(SendMessage(list->handle(), LB_GETTOPINDEX, 0, 0));
    const int height = int(SendMessage(list->handle(), LB_GETITEMHEIGHT, 0, 0));
    if (count <= 0 || height <= 0) return false;
    // With top item 10, rows 16 high and y = 40 the index is 10 + 2 = 12. A point above the rows
    // gives the top item, and one below the last row gives the last item. The outputs are set only
    // when true is returned.
    int index = y < 0 ? top : top + y / height;
    if (index >= count) index = count - 1;
    position = index;
    text = list->ItemText(index);
    return true;
}
