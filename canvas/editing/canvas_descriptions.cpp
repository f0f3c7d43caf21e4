/*
 * Rebuilds the slots of a script variable so that they describe the objects of a canvas, and
 * stores the number of entries written as its value. Old slots go first; one pass over the
 * z-ordered list then describes live objects on the current side, and a second pass adds the
 * groups with their members. Both passes leave out fake-locked objects and link lines.
 */
#include "canvas/editing/canvas_descriptions.h"

#include "app/windows/cpr_win.h"
#include "canvas/drawing_list.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "records/cpr_field.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"

#include <cstdio>
#include <string>

namespace {

constexpr std::uint32_t LINK_LINE_STYLE = 0x80000;
constexpr std::uint32_t DRAWN_TYPES = 0x7fc, FIELD_TYPES = 0x1800;

void empty_slots(Symbol *variable) {
    Symbol *any = make_char("*");
    // Position 1 is read afresh on each turn because a deletion moves the later slots up. A
    // refused deletion must end the loop, or it would retry the same slot forever.
    while (count_slots(variable, "*") > 0) {
        const std::string slot = get_nth_slot_name(variable, "*", 1);
        if (!delete_slot_value(variable, slot.c_str(), any)) break;
    }
    free_value(any);
}

bool is_link_line(const GpkObject *o) {
    return !IsFieldType(o->type) && o->border == LINK_LINE_STYLE;
}

void add_group_entry(Symbol *variable, int index, Symbol *type_symbol, Symbol *refers_to) {
    char name[16];
    // The index is padded to four digits, so 7 gives G0007.
    std::snprintf(name, sizeof name, "G%.4d", index);
    def_slot(variable, name, type_symbol, is_no_value(refers_to) ? MUSYM : refers_to, MUSYM);
}

Symbol *member_reference(const GpkObject *o) {
    if ((o->type & FIELD_TYPES) && o->control && o->control->object) return o->control->object;
    return o->definition;
}

} // namespace

Symbol *DescribeCanvasObjects(CPR_WIN *window, Symbol *variable, int backwards) {
    set_int_value(variable, 0);
    empty_slots(variable);
    if (!window->gpkList) return variable;
    // The count includes objects that the next loop skips. With five objects, backwards numbering
    // starts at 4.
    int count = 0;
    for (GpkObject *o = window->gpkList->first; o; o = o->z_next)
        ++count;
    const std::int32_t side = CurrentCanvasSide(window);
    int index = backwards ? count - 1 : 0;
    const int step = backwards ? -1 : 1;
    int written = 0;
    for (GpkObject *o = window->gpkList->first; o; o = o->z_next) {
        if (o->side != side || o->state != OBJECT_LIVE || o->lock == LOCK_FAKE || is_link_line(o))
            continue;
        Symbol *type_symbol = GraphicTypeSymbol(o->type);
        if (type_symbol == nil_symbol()) continue;
        index = DescribeObject(variable, type_symbol, o, index, step);
        ++written;
    }
    // Groups and their members share one sequence: a group with two described members takes G0001
    // to G0003, and the next group G0004.
    index = 0;
    for (GpkGroup *g = window->gpkList->groups; g; g = g->next) {
        add_group_entry(variable, ++index, GraphicTypeSymbol(G_GROUP), g->definition);
        ++written;
        for (GpkMember *m = g->members; m; m = m->next) {
            const GpkObject *o = m->object;
            if (o->state != OBJECT_LIVE || o->lock == LOCK_FAKE || is_link_line(o)) continue;
            Symbol *type_symbol = GraphicTypeSymbol(o->type);
            if (type_symbol == nil_symbol() || !(o->type & (DRAWN_TYPES | FIELD_TYPES))) continue;
            add_group_entry(variable, ++index, type_symbol, member_reference(o));
            ++written;
        }
    }
    set_int_value(variable, written);
    return variable;
}
