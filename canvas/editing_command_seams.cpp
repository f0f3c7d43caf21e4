// The small editing operations the window command language needs before canvas editing has
// its own: the selection list, hiding and moves.
#include "canvas/editing_hooks.h"
#include "canvas/editing_seams.h"

#include "app/windows/color_text.h"
#include "app/windows/cpr_win.h"
#include "canvas/definition_slots.h"
#include "canvas/drawing_style.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "canvas/object_index.h"
#include "canvas/undo_records.h"
#include "platform/base/hook_defaults.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"

#include <QWidget>

#include <algorithm>

namespace {

// Both kinds of selectable record start with a 16-bit kind word, so it can be read before the
// pointer is cast to its real type.
bool is_group(const void *item) {
    return *static_cast<const std::uint16_t *>(item) == RECORD_GROUP;
}

void *next_of(void *item) {
    if (is_group(item)) return static_cast<GpkGroup *>(item)->sel_next;
    return static_cast<GpkObject *>(item)->sel_next;
}

// An object's link is typed as an object; a group linked there is told apart by its first word.
void set_next(void *item, void *next) {
    if (is_group(item))
        static_cast<GpkGroup *>(item)->sel_next = next;
    else
        static_cast<GpkObject *>(item)->sel_next = static_cast<GpkObject *>(next);
}

} // namespace

// Appends at the tail, so the list keeps the order in which items were added. Without `forced` a
// locked or hidden object is turned away; a group is tested for neither. An item already in the
// list keeps its place.
void AddItemToSelection(CPR_WIN *window, void *item, bool forced) {
    GpkList *list = window->gpkList;
    if (!list || !item) return;
    if (*static_cast<std::uint16_t *>(item) == RECORD_OBJECT && !forced) {
        auto *o = static_cast<GpkObject *>(item);
        if (o->lock != LOCK_NONE || o->hidden) return;
    }
    // One walk finds both the tail and a duplicate. The duplicate returns before any link is
    // written, so the chain behind it is not cut off.
    void *tail = nullptr;
    for (void *s = list->selection; s; s = next_of(s)) {
        if (s == item) return;
        tail = s;
    }
    set_next(item, nullptr);
    // The back link too: an entry without links is taken for one outside the selection.
    if (is_group(item))
        static_cast<GpkGroup *>(item)->sel_prev = tail;
    else
        static_cast<GpkObject *>(item)->sel_prev = static_cast<GpkObject *>(tail);
    if (tail)
        set_next(tail, item);
    else
        list->selection = static_cast<GpkObject *>(item);
    InvalidateObject(window, *static_cast<std::uint16_t *>(item) == RECORD_OBJECT
                                 ? static_cast<GpkObject *>(item)
                                 : nullptr);
}

// Gives left <= right and top <= bottom even for a negative size: x 50 with w -20 gives left 30
// and right 50. A group's bounds join those of its members; an empty group gives all zeros.
ItemRect SelectedItemRect(CPR_WIN *, void *item) {
    if (*static_cast<std::uint16_t *>(item) == RECORD_OBJECT) {
        auto *o = static_cast<GpkObject *>(item);
        return {std::min(o->x, o->x + o->w), std::min(o->y, o->y + o->h),
                std::max(o->x, o->x + o->w), std::max(o->y, o->y + o->h)};
    }
    ItemRect r{0, 0, 0, 0};
    bool first = true;
    for (GpkMember *m = static_cast<GpkGroup *>(item)->members; m; m = m->next) {
        ItemRect o = SelectedItemRect(nullptr, m->object);
        // The first member seeds the bounds; joining it to the zeros would stretch a group lying
        // at 100 back to 0.
        if (first) r = o;
        r = {std::min(r.left, o.left), std::min(r.top, o.top), std::max(r.right, o.right),
             std::max(r.bottom, o.bottom)};
        first = false;
    }
    return r;
}

// Like the three functions after it, this calls through the hook table without a null test and
// relies on empty entries having been filled when the table was built.
void CutSelection(CPR_WIN *window) {
    EditingHooks().cutSelection(window);
}

void CopySelection(CPR_WIN *window) {
    EditingHooks().copySelection(window);
}

void PasteSelection(CPR_WIN *window) {
    EditingHooks().pasteSelection(window);
}

void FitPageToObjects(CPR_WIN *window, ItemRect rect) {
    EditingHooks().fitPageToObjects(window, rect);
}
