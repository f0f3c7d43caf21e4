/*
 * Keeps each window's undo records in a linked list headed by the newest. A recorded step pushes a
 * record and trims the tail; a replay reverses records from the head and pops them until the group
 * number changes. While undoReplaying is set, nothing is recorded or popped, so the edits a replay
 * makes do not become new undo steps. Deleted objects remain on the canvas list in another state,
 * which is what lets a replay revive them.
 */
#include "canvas/undo_records.h"

#include "app/windows/cpr_win.h"
#include "canvas/editing/style_changes.h"
#include "canvas/editing_seams.h"
#include "canvas/gpk_objects.h"
#include "canvas/object_geometry.h"
#include "records/gpk_records.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <cstring>
#include <new>
#include <string>

namespace {

void free_undo_record(UndoRecord *record) {
    FreeGpkObject(record->saved);
    delete[] record->savedText;
    delete record;
}

// Null comes back both for null text and for a failed allocation, so a style record can hold no
// text.
char *copy_of_text(const char *text) {
    if (!text) return nullptr;
    std::size_t length = std::strlen(text);
    char *copy = new (std::nothrow) char[length + 1];
    if (copy) std::memcpy(copy, text, length + 1);
    return copy;
}

bool records_now(const CPR_WIN *window) {
    const GpkList *list = window->gpkList;
    return list && list->undo_enabled && !window->undoReplaying;
}

// Drops the oldest record beyond the limit; a dropped deletion's object leaves the list.
void trim_undo_list(CPR_WIN *window) {
    // The link is the address of the pointer leading to a record, so the tail can be cut anywhere,
    // even at the head. After the 2001st push the loop stops behind record 2000 and one is
    // dropped.
    UndoRecord **link = &window->gpkList->undo_list;
    for (int kept = 0; *link && kept < UNDO_LIMIT; ++kept)
        link = &(*link)->next;
    while (UndoRecord *oldest = *link) {
        *link = oldest->next;
        // No replay can revive this object any more; it is unlinked while the record still points
        // to it.
        if (oldest->kind == UNDO_DELETED && oldest->object) UnlinkObject(window, oldest->object);
        free_undo_record(oldest);
    }
}

void push_undo_record(CPR_WIN *window, UndoRecord *record) {
    MarkCanvasChanged(window);
    GpkList *list = window->gpkList;
    // The counter moves on after each record, so steps numbered 5 and 6 are undone one at a time.
    // At -1 it stands still, and records pushed in a row share that group and are undone together.
    record->group = list->undo_group;
    if (list->undo_group != -1) ++list->undo_group;
    record->next = list->undo_list;
    list->undo_list = record;
    trim_undo_list(window);
}

// A scaled object gets its saved rectangle and points back.
void restore_geometry(CPR_WIN *window, GpkObject *o, const GpkObject *saved) {
    // Invalidated here with the old geometry and again at the end with the restored one, so both
    // areas are redrawn.
    InvalidateObject(window, o);
    o->x = saved->x, o->y = saved->y, o->w = saved->w, o->h = saved->h;
    // Points are coordinate pairs: 3 points copy 6 values. Unequal counts are not copied, since
    // the array would be overrun.
    if (o->points && saved->points && o->count == saved->count)
        std::memcpy(o->points, saved->points, sizeof *o->points * 2 * std::size_t(o->count));
    RewriteObjectPoints(window, o);
    UpdateObjectDeviceGeometry(window, o);
    InvalidateObject(window, o);
}

void send_undo_to_focus() {
    QWidget *focus = QApplication::focusWidget();
    if (!focus) return;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
    QApplication::sendEvent(focus, &press);
}

// A record of a kind no replay knows does nothing.
void replay_record(CPR_WIN *window, const UndoRecord *r) {
    GpkObject *o = r->object;
    switch (r->kind) {
    case UNDO_CREATED:
        DeleteCanvasObject(window, o);
        break;
    case UNDO_DELETED:
        o->state = OBJECT_LIVE;
        InvalidateObject(window, o);
        break;
    case UNDO_MOVED:
        if (!r->saved) break;
        // An unchanged size means a plain move, undone by the device offset: saved at 100 and now
        // at 130 moves by -30.
        if (r->saved->w == o->w && r->saved->h == o->h)
            MoveCanvasObject(window, o, r->saved->dev_x - o->dev_x, r->saved->dev_y - o->dev_y);
        else
            restore_geometry(window, o, r->saved);
        break;
    case UNDO_STYLE:
        ApplyStyleChange(window, r->styleItem, o, 0, r->savedText, r->savedNumber);
        break;
    default:
        break;
    }
}

} // namespace

void MarkCanvasChanged(CPR_WIN *window) {
    window->canvasChanged = 1;
}

void AddUndoRecord(CPR_WIN *window, GpkObject *object, int kind) {
    if (!records_now(window)) return;
    auto *record = new (std::nothrow) UndoRecord{object, nullptr, kind, 0, 0, nullptr, 0, nullptr};
    if (!record) return;
    // Only a move needs a copy; creation and deletion are reversed from the object itself. If no
    // copy can be made, the replay skips the move.
    if (kind == UNDO_MOVED) {
        record->saved = NewGpkObject(window, object->type);
        if (record->saved) CopyObjectRecord(window, object, record->saved);
    }
    push_undo_record(window, record);
}

void AddUndoOperation(CPR_WIN *window, GpkObject *object, std::uint32_t item, const char *text,
                      std::int32_t number) {
    if (!records_now(window)) return;
    auto *record = new (std::nothrow)
        UndoRecord{object, nullptr, UNDO_STYLE, 0, item, copy_of_text(text), number, nullptr};
    if (!record) return;
    push_undo_record(window, record);
}

void PopUndoRecord(CPR_WIN *window) {
    if (!records_now(window)) return;
    UndoRecord *newest = window->gpkList->undo_list;
    if (!newest) return;
    window->gpkList->undo_list = newest->next;
    free_undo_record(newest);
}

int ReplayUndo(CPR_WIN *window) {
    if (window->mode == MODE_INPUT) send_undo_to_focus();
    if (window->kind != WINDOW_CANVAS || !window->activeView) return 1;
    GpkList *list = window->gpkList;
    if (!list || !list->undo_enabled || !list->undo_list) return 0;
    window->undoReplaying = 1;
    ClearSelection(window);
    int group = list->undo_list->group;
    while (UndoRecord *r = list->undo_list) {
        if (r->group != group) break;
        // A record of an unknown kind is dropped, so that it cannot block every later undo.
        replay_record(window, r);
        // PopUndoRecord does nothing while the flag is set. Without lowering it here the head
        // would never change and the loop would not end.
        window->undoReplaying = 0;
        PopUndoRecord(window);
        window->undoReplaying = 1;
    }
    window->undoReplaying = 0;
    // An undo changes the canvas like any step, even one back to what was kept.
    MarkCanvasChanged(window);
    return 1;
}

void ClearUndoList(CPR_WIN *window) {
    GpkList *list = window->gpkList;
    if (!list) return;
    UndoRecord **link = &list->undo_list;
    while (UndoRecord *record = *link) {
        if (record->kind == UNDO_PAINT && window->paintMode) {
            // Stepping over a kept record leaves it linked while later ones are still removed.
            link = &record->next;
            continue;
        }
        *link = record->next;
        free_undo_record(record);
    }
    list->undo_group = 0;
}

int UndoRecordCount(const CPR_WIN *window) {
    int n = 0;
    if (window->gpkList)
        for (const UndoRecord *r = window->gpkList->undo_list; r; r = r->next)
            ++n;
    return n;
}
