/*
 * Answers script calls that make a group from object names, find the group of an object, and find
 * an object's owner. The window symbol is turned into its record first, and objects and groups are
 * then found by comparing definition pointers. Results go back as definitions, YESSYM or NOSYM.
 */
#include "canvas/editing/group_builtins.h"

#include "app/windows/cpr_win.h"
#include "app/windows/window_list.h"
#include "canvas/definition_slots.h"
#include "canvas/editing/groups.h"
#include "canvas/graphic_types.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "engine/symbol_types.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// Texts, images, bitmaps, boxes and circles: the members whose overlap counts.
constexpr std::uint32_t OVERLAP_TYPES = 0x658;

GpkObject *object_with_definition(CPR_WIN *window, Symbol *definition) {
    if (!window->gpkList || !is_definition(definition)) return nullptr;
    for (GpkObject *o = window->gpkList->first; o; o = o->z_next)
        if (o->definition == definition) return o;
    return nullptr;
}

// Negative sizes are turned round: x 50 with w -20 gives 30 to 50, so the same area compares equal
// whichever way it was drawn.
std::array<int, 4> normalized_rect(const GpkObject *o) {
    return {std::min(o->x, o->x + o->w), std::min(o->y, o->y + o->h), std::max(o->x, o->x + o->w),
            std::max(o->y, o->y + o->h)};
}

bool is_member(const GpkGroup *group, const GpkObject *o) {
    for (const GpkMember *m = group->members; m; m = m->next)
        if (m->object == o) return true;
    return false;
}

Symbol *members_overlap(CPR_WIN *window, GpkGroup *group) {
    const GpkObject *reference = nullptr;
    // The reference is the first member in the window's object order, which need not be the order
    // of the member list.
    for (GpkObject *o = window->gpkList->first; o && !reference; o = o->z_next)
        if (is_member(group, o)) reference = o;
    if (!reference) return NOSYM;
    const std::array<int, 4> r = normalized_rect(reference);
    int same = 0;
    for (const GpkMember *m = group->members; m; m = m->next) {
        const GpkObject *o = m->object;
        if (o->state != OBJECT_LIVE || o->lock == LOCK_FAKE) continue;
        if ((o->type & OVERLAP_TYPES) == 0) continue;
        if (normalized_rect(o) == r) ++same;
    }
    // The reference counts itself when it is live and of a counted type, so two means it and one
    // other member with exactly the same rectangle.
    return same >= 2 ? YESSYM : NOSYM;
}

} // namespace

// Goes through the "add" message, so a name that belongs to another group brings that group's
// members too. Unknown names and repeats add nothing, which is why the members are counted
// afterwards; a group of fewer than two is dissolved.
Symbol *bi_w_create_group(Symbol *names, Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    const int type = value_type(names);
    if (!w || (type != TYPE_CHAR && type != TYPE_TEXT) || !value_text(names)) return NOSYM;
    GpkGroup *group = NewGroup(w);
    const std::string message = std::string("add ") + value_text(names);
    HandleGroupMessage(w, group, message.c_str());
    int members = 0;
    for (GpkMember *m = group->members; m; m = m->next)
        ++members;
    if (members >= 2) return group->definition;
    DissolveGroup(w, group);
    return NOSYM;
}

Symbol *bi_w_member_of(Symbol *object, Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    if (!w || !w->gpkList) return NOSYM;
    if (GpkObject *o = object_with_definition(w, object)) {
        GpkGroup *group = FindGroupOfObject(w, o);
        return group && group->definition ? group->definition : NOSYM;
    }
    // The symbol was no object's definition, so it may be a group's; then the answer is whether
    // its members overlap.
    for (GpkGroup *g = w->gpkList->groups; g; g = g->next)
        if (g->definition == object) return members_overlap(w, g);
    return NOSYM;
}

Symbol *bi_w_child_of(Symbol *object, Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    if (!w) return NOSYM;
    GpkObject *o = object_with_definition(w, object);
    if (!o || !o->owner || !is_definition(o->owner->definition)) return NOSYM;
    return o->owner->definition;
}
