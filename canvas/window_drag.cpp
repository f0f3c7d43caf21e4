// Dragging a group or a graphic object from one script window to another. The scripts hear
// every step through the event dispatch and decide what a drop means.
#include "app/windows/cpr_win.h"

#include "app/windows/window_list.h"
#include "canvas/canvas_hits.h"
#include "canvas/window_events.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/input_state.h"
#include "platform/gui/message_ids.h"

#include <QPointer>
#include <QWidget>

namespace {

// The window under the cursor that the current drop target stands for; one drag runs at a
// time, since the source holds the mouse capture.
QPointer<QWidget> drop_window;

QWidget *source_of(const CPR_WIN &w) {
    return w.kind == WINDOW_DIALOG && w.dialog ? w.dialog : w.view;
}

bool drag_active(const CPR_WIN &w) {
    return w.dragEnabled && w.mode != MODE_DESIGN;
}

bool is_drop_window_of(const CPR_WIN &r, const QWidget *w) {
    return w == r.activeView || w == r.panelView || w == r.inputView || w == r.panel ||
           (r.kind == WINDOW_DIALOG && w == r.dialog);
}

// The script window (canvas view, dialog or panel) under the screen point and its record.
QWidget *drop_window_at(QPoint screen, CPR_WIN **record) {
    *record = nullptr;
    for (QWidget *w = widget_of(WindowFromPoint(screen)); w; w = w->parentWidget())
        for (WindowListNode *node = WindowListHead; node; node = node->next)
            if (!node->record->closed && is_drop_window_of(*node->record, w)) {
                *record = node->record;
                return w;
            }
    return nullptr;
}

Symbol *definition_of_item(const void *item) {
    if (!item) return MUSYM;
    if (*static_cast<const std::uint16_t *>(item) == RECORD_GROUP)
        return static_cast<const GpkGroup *>(item)->definition;
    return static_cast<const GpkObject *>(item)->definition;
}

// The point in the target's client coordinates, logical units for a canvas view.
EventPoint point_in_target(CPR_WIN *record, QWidget *target, QPoint screen) {
    QPoint local = target->mapFromGlobal(screen);
    if (record->kind == WINDOW_CANVAS && target != record->dialog) {
        if (DrawContext *dc = record->GetDrawDC()) local = dc->dpToLp(local);
        record->ReleaseDrawDC();
    }
    return EventPoint{local.x(), local.y()};
}

// Sends an event to the target with the target window as the record's view meanwhile.
int send_to_target(CPR_WIN *record, QWidget *target, QWidget *source, std::uint32_t message,
                   const EventPoint &point, const char *text, Symbol *item, int *changed) {
    QWidget *saved = record->view;
    record->view = target;
    int result = DispatchWindowEvent(target, record, source, message, &point, text, item, changed);
    record->view = saved;
    return result;
}

void show_cursor(QWidget *window, CursorId cursor) {
    if (window && cursor) set_window_cursor(handle_for_widget(window), int(cursor));
}

} // namespace

int CPR_WIN::DragMouseDown(int x, int y) {
    QWidget *source = source_of(*this);
    EventPoint point{x, y};
    int changed = 0;
    int result =
        DispatchWindowEvent(source, this, source, WM_LBUTTONDOWN, &point, nullptr, MUSYM, &changed);
    if (!drag_active(*this) || closed) return result;
    EndDrag();
    void *item = FindGroupAt(this, x, y, false);
    if (!item) item = FindObjectAt(this, x, y, MASK_TRACKABLE, false);
    dragItem = nullptr;
    if (!item) return result;
    if (DispatchWindowEvent(source, this, source, WM_LBUTTONDOWN, &point, "drag",
                            definition_of_item(item), &changed) == 1) {
        dragItem = item;
        dragging = 1;
        if (source) SetCapture(handle_for_widget(source));
    }
    return result;
}

int CPR_WIN::DragMouseMove(int x, int y) {
    if (!drag_active(*this) || !dragging) return 0;
    QWidget *source = source_of(*this);
    QPoint screen = source ? source->mapToGlobal(QPoint(x, y)) : QPoint(x, y);
    CPR_WIN *record = nullptr;
    QWidget *under = drop_window_at(screen, &record);
    int changed = 0;
    if (dropTarget && under != drop_window.data()) {
        // Without a point: the pointer is off the old target's page by now, and a leave
        // outside the page would be dropped unsent.
        if (drop_window)
            DispatchWindowEvent(drop_window, dropTarget, source, 0, nullptr, "", MUSYM, &changed);
        dropTarget = nullptr;
    }
    dropTarget = record;
    drop_window = under;
    if (!record) return 1;
    EventPoint point = point_in_target(record, under, screen);
    int result = send_to_target(record, under, source, WM_MOUSEMOVE, point, "drag",
                                definition_of_item(dragItem), &changed);
    if (changed) {
        if (!savedCursor) savedCursor = cursor ? cursor : CursorId(IDC_ARROW);
        show_cursor(source, result == 1 ? dropCursor : dragCursor);
    }
    return 1;
}

int CPR_WIN::DragMouseUp(int x, int y) {
    QWidget *source = source_of(*this);
    int changed = 0;
    if (!drag_active(*this) || !dragging) {
        EventPoint point{x, y};
        DispatchWindowEvent(source, this, source, WM_LBUTTONUP, &point, nullptr, MUSYM, &changed);
        return 0;
    }
    show_cursor(source, savedCursor);
    savedCursor = 0;
    QPoint screen = source ? source->mapToGlobal(QPoint(x, y)) : QPoint(x, y);
    CPR_WIN *record = nullptr;
    QWidget *under = drop_window_at(screen, &record);
    Symbol *item = definition_of_item(dragItem);
    int result = 0;
    if (record) {
        EventPoint point = point_in_target(record, under, screen);
        result = send_to_target(record, under, source, WM_LBUTTONUP, point, "drop", item, &changed);
    } else {
        // No event window, so that the dispatch keeps the point 0, 0 instead of the release's.
        EventPoint origin{0, 0};
        result = DispatchWindowEvent(source, this, nullptr, WM_LBUTTONUP, &origin, "nodrop", item,
                                     &changed);
    }
    EndDrag();
    return result;
}

int CPR_WIN::EndDrag() {
    if (!drag_active(*this)) return 0;
    if (!dragging) return 1;
    ReleaseCapture();
    if (dropTarget && drop_window) {
        int changed = 0;
        DispatchWindowEvent(drop_window, dropTarget, source_of(*this), 0, nullptr, "", MUSYM,
                            &changed);
    }
    dragItem = nullptr;
    dragging = 0;
    dropTarget = nullptr;
    drop_window = nullptr;
    return 1;
}

int CPR_WIN::IsDragging() const {
    return drag_active(*this) ? dragging : 0;
}
