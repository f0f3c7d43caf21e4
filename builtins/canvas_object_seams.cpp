/*
 * Deletes, restores and moves the canvas objects drawn from one script object, through a table of
 * replaceable hooks. The public functions forward to the table in CanvasObjects(), which is
 * completed on first use. Deleting only changes an object's state and leaves it linked in the
 * z-order, which is what lets a later undelete find it.
 */
#include "builtins/canvas_object_seams.h"

#include "app/windows/cpr_win.h"
#include "canvas/editing_seams.h"
#include "canvas/graphic_types.h"
#include "canvas/object_geometry.h"
#include "fields/window_fields.h"
#include "platform/base/hook_defaults.h"
#include "records/cpr_field.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"

namespace {

// Matches the same symbol or the same non-zero number. Number 0 is left out because otherwise all
// unnumbered sources would match each other.
bool drawn_for(const GpkObject *o, const Symbol *source) {
    return o->source_owner && source &&
           (o->source_owner == source ||
            (source->number != 0 && o->source_owner->number == source->number));
}

void delete_objects_of_source(CPR_WIN *window, Symbol *source) {
    if (!window->gpkList) return;
    for (GpkObject *o = window->gpkList->first; o; o = o->z_next) {
        // Any lock protects against deletion, whereas a move is stopped only by LOCK_LOCKED.
        if (!drawn_for(o, source) || o->lock != LOCK_NONE || o->state != OBJECT_LIVE) continue;
        RemoveFromSelection(window, o);
        if (IsFieldType(o->type) && o->control) {
            UnlinkField(o->control);
            // Cleared so that the removed object keeps no pointer to the unlinked field.
            o->control = nullptr;
        }
        o->state = OBJECT_REMOVED;
        InvalidateObject(window, o);
    }
}

// Locks are not looked at, and only the state is turned back.
void undelete_objects_of_source(CPR_WIN *window, Symbol *source) {
    if (!window->gpkList) return;
    for (GpkObject *o = window->gpkList->first; o; o = o->z_next) {
        if (!drawn_for(o, source) || o->state == OBJECT_LIVE) continue;
        o->state = OBJECT_LIVE;
        InvalidateObject(window, o);
    }
}

void move_objects_of_source(CPR_WIN *window, Symbol *source, int dx, int dy) {
    if (!window->gpkList || (dx == 0 && dy == 0)) return;
    for (GpkObject *o = window->gpkList->first; o; o = o->z_next) {
        if (!drawn_for(o, source) || o->state != OBJECT_LIVE || o->lock == LOCK_LOCKED) continue;
        // Invalidated before and after the move, so that both the old place and the new one are
        // repainted.
        InvalidateObject(window, o);
        MoveObjectBy(window, o, dx, dy);
        InvalidateObject(window, o);
    }
}

} // namespace

CanvasObjectHooks &CanvasObjects() {
    // Built once, on the first call; the reference lets callers replace a hook for all later
    // calls.
    static CanvasObjectHooks hooks = Completed(CanvasObjectHooks{}, CompleteCanvasObjectHooks);
    return hooks;
}

// Fills only empty hooks, so ones already set survive.
void CompleteCanvasObjectHooks(CanvasObjectHooks &h) {
    if (!h.deleteCanvasObjects) h.deleteCanvasObjects = delete_objects_of_source;
    if (!h.undeleteCanvasObjects) h.undeleteCanvasObjects = undelete_objects_of_source;
    if (!h.moveCanvasObjects) h.moveCanvasObjects = move_objects_of_source;
    FillMissingHook<"CanvasObjectHooks.pasteObjectsAt">(h.pasteObjectsAt);
}

void DeleteCanvasObjects(CPR_WIN *window, Symbol *source) {
    CanvasObjects().deleteCanvasObjects(window, source);
}

void UndeleteCanvasObjects(CPR_WIN *window, Symbol *source) {
    CanvasObjects().undeleteCanvasObjects(window, source);
}

void MoveCanvasObjects(CPR_WIN *window, Symbol *source, int dx, int dy) {
    CanvasObjects().moveCanvasObjects(window, source, dx, dy);
}

void PasteObjectsAt(CPR_WIN *window, int count, int gap, int horizontal, int add_size) {
    CanvasObjects().pasteObjectsAt(window, count, gap, horizontal, add_size);
}
