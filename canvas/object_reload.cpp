/*
 * Turns definitions into graphic objects and rebuilds an existing object from its definition.
 * ReloadObject lets the reader for the type build a second record at the top of the z-order, then
 * moves groups, selection place, owned objects and z position from the old record to it.
 * CreateFieldFromDefinition makes a field from the slots of a definition. Both learn whether a
 * record was made by comparing the list's last object before and after, so whatever makes a record
 * must append it there.
 */
#include "canvas/object_reload.h"

#include "app/windows/cpr_win.h"
#include "canvas/definition_attributes.h"
#include "canvas/definition_slots.h"
#include "canvas/editing_hooks.h"
#include "canvas/editing_seams.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "canvas/kinds/object_kind.h"
#include "canvas/object_creators.h"
#include "canvas/object_messages.h"
#include "canvas/text_element.h"
#include "records/field_type_codes.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"

#include <QWidget>

#include <optional>

namespace {

// The type the definition names, 0 when it names none.
std::uint32_t type_of_definition(CPR_WIN *window, Symbol *definition) {
    LookedUp type(definition, "type", false);
    const char *text = type.get() && type.get()->type == TYPE_CHAR ? type.text() : nullptr;
    if (!text) return 0;
    // Graphic type words are tried first; a word known only as a field type gives G_FIELD,
    // whichever field type it names.
    std::uint32_t code = GraphicTypeOrSetCommands(window, text);
    if (!code && EditingHooks().lookupFieldTypeWord(text)) code = G_FIELD;
    return code;
}

// False for a type without a reader.
bool read_definition(CPR_WIN *window, std::uint32_t type, Symbol *d) {
    const ObjectKind *kind = FindObjectKind(type);
    if (!kind || !kind->read) return false;
    kind->read(type, window, d, nil_slot_packet());
    return true;
}

// Groups hold plain pointers to their members, so every membership of the old record has to be
// redirected. The group is unselected first, while its member still names the old record.
void put_in_groups(CPR_WIN *window, GpkObject *old_object, GpkObject *new_object) {
    for (GpkGroup *g = window->gpkList->groups; g; g = g->next) {
        for (GpkMember *m = g->members; m; m = m->next) {
            if (m->object != old_object) continue;
            UnselectGroup(window, g);
            m->object = new_object;
        }
    }
}

// The new record takes the old one's place in the selection list.
void take_selection_place(GpkList *list, GpkObject *old_object, GpkObject *new_object) {
    // The first selected object has no sel_prev, so it is recognised by the list head instead.
    bool selected = old_object->sel_prev || list->selection == old_object;
    if (!selected) return;
    new_object->sel_prev = old_object->sel_prev;
    new_object->sel_next = old_object->sel_next;
    if (new_object->sel_prev)
        new_object->sel_prev->sel_next = new_object;
    else
        list->selection = new_object;
    if (new_object->sel_next) new_object->sel_next->sel_prev = new_object;
    old_object->sel_prev = old_object->sel_next = nullptr;
}

// Leaves the target as it was when the slot holds no integer, so the caller's preset acts as the
// default.
void own_int(Symbol *d, const char *slot, int *target) {
    if (std::optional<std::int32_t> n = int_of(slot_value(d, slot))) *target = *n;
}

// A corner slot read into the point, or added from it when missing.
void corner_slot(Symbol *d, int number, int *x, int *y) {
    char name[16];
    point_slot_name(number, name);
    Symbol *value = slot_value(d, name);
    // The point is stored as one slot, x as its value and y as its certification, both integers.
    if (is_no_value(value)) {
        def_slot(d, name, make_constant(TYPE_INT, *x, 0, nullptr),
                 make_constant(TYPE_INT, *y, 0, nullptr), MUSYM);
        return;
    }
    if (std::optional<std::int32_t> n = int_of(value)) *x = *n;
    if (std::optional<std::int32_t> n = int_of(slot_certification(d, name))) *y = *n;
}

} // namespace

void CreateFieldFromDefinition(std::uint32_t, CPR_WIN *window, Symbol *d, SlotPacket *slot) {
    if (!is_definition(d)) return;
    int x1 = 0, y1 = 0, width = 0, depth = 0;
    own_int(d, "row", &y1);
    own_int(d, "col", &x1);
    own_int(d, "width", &width);
    own_int(d, "depth", &depth);
    // Added as double, so that a large sum cannot overflow an int before it is clamped. With col
    // 20, row 10, width 100 and depth 50 the corners are 20,10 and 120,60, unless corner slots of
    // the definition say otherwise.
    int x2 = ClampCoordinate(double(x1) + width), y2 = ClampCoordinate(double(y1) + depth);
    corner_slot(d, 1, &x1, &y1);
    corner_slot(d, 2, &x2, &y2);
    GpkObject *top_before = window->gpkList ? window->gpkList->last : nullptr;
    NewFieldObject(window, d, x1, y1, x2, y2, slot, 0);
    GpkObject *made = window->gpkList ? window->gpkList->last : nullptr;
    // The same last object as before means that no field was made, and its attributes must not be
    // touched.
    if (!made || made == top_before) return;
    made->definition = d;
    ApplyDefinitionAttributes(window, d, made);
}

int ReloadObject(CPR_WIN *window, GpkObject *o) {
    GpkList *list = window->gpkList;
    if (!list) return 1;
    QWidget *saved_view = window->view;
    // The reader runs with the view of the object's own side in window->view; the caller's view is
    // put back right after it, before any return.
    window->view = o->side == SIDE_MAIN ? window->activeView : window->panelView;
    // A definition may name another type by now. An unknown or missing type word keeps the old
    // type, so the reader is still found.
    if (is_definition(o->definition))
        if (std::uint32_t type = type_of_definition(window, o->definition)) o->type = type;
    GpkObject *top_before = list->last;
    bool read = read_definition(window, o->type, o->definition);
    window->view = saved_view;
    GpkObject *made = list->last;
    // No reader, or a reader that made nothing: the old record stays.
    if (!read || !made || made == top_before) return 1;
    // Taken before the old record is unlinked, since the new one is put directly above this
    // neighbour; null when the old record was the lowest.
    GpkObject *below = o->z_prev;
    const bool raised = o->raised == 1;
    const int old_x = o->dev_x, old_y = o->dev_y;
    put_in_groups(window, o, made);
    take_selection_place(list, o, made);
    RefreshObject(window, o);
    // Owned objects lie above their owner, which only a container names from anywhere: an
    // object with nothing above it but its rebuilt record (one just pasted) is spared the
    // walks, so that a paste costs the same on a canvas of any size.
    const bool owns = (shape_of(o->type) == G_FIELD && o->field_type == FIELD_TYPE_CONTAINER) ||
                      o->z_next != made;
    // Owners are compared by address, so this runs while the old record is still in the list.
    for (GpkObject *p = owns ? list->first : nullptr; p; p = p->z_next)
        if (p->owner == o) p->owner = made;
    UnlinkObject(window, o);
    RelinkObjectAbove(window, made, below);
    made->raised = raised ? 1 : 0;
    InvalidateObject(window, made);
    ResolveObjectOwner(window, made);
    // Measured after the owner is resolved. The difference is in device units, which
    // MoveCanvasObject is given unscaled: an object that went from 40 to 55 moves what it owns by
    // UnscaleX(15).
    const int dx = made->dev_x - old_x, dy = made->dev_y - old_y;
    for (GpkObject *p = owns && (dx || dy) ? list->first : nullptr; p; p = p->z_next) {
        if (p->owner != made || p->state != OBJECT_LIVE) continue;
        MoveCanvasObject(window, p, window->UnscaleX(dx), window->UnscaleY(dy));
    }
    // Walks on to the real end of the chain, because the next reload or creation compares against
    // list->last.
    if (!list->last) list->last = list->first;
    while (list->last && list->last->z_next)
        list->last = list->last->z_next;
    return 1;
}
