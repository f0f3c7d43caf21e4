// Groups in the page definition: one "GR%.5d" slot per group holding its definition, whose
// "object" values are the members' definitions. Page data comes from files, so reading trusts
// no value: unloadable groups, members that are gone and groups left too small are dropped.
#include "canvas/editing/groups.h"

#include "app/windows/cpr_win.h"
#include "canvas/definition_slots.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "engine/symbol_types.h"

#include <cstdio>
#include <vector>

namespace {

// Number 7 gives "GR00007". The name lives in the caller's buffer until the next call with that
// buffer.
const char *group_slot_name(int number, char (&buffer)[16]) {
    std::snprintf(buffer, sizeof buffer, "GR%.5d", number);
    return buffer;
}

GpkObject *object_of_definition(CPR_WIN *window, Symbol *definition) {
    for (GpkObject *o = window->gpkList->first; o; o = o->z_next)
        if (o->definition == definition) return o;
    return nullptr;
}

bool loadable(Symbol *value) {
    return is_definition(value) && has_slots(value);
}

// Links a group record for the value and fills it with the objects whose definitions it names. The
// record goes to the front of the list, which WriteGroupSlots allows for in its numbering.
void read_group(CPR_WIN *window, Symbol *page, const char *slot, Symbol *value) {
    if (!loadable(value)) {
        delete_slot_value(page, slot, value);
        return;
    }
    auto *group = new GpkGroup;
    group->definition = value;
    group->next = window->gpkList->groups;
    window->gpkList->groups = group;
    std::vector<Symbol *> gone;
    int members = 0;
    for (SlotPacket *p : matching_slot_packets(value, "object")) {
        GpkObject *o = object_of_definition(window, p->value);
        if (!o) {
            // Collected here and deleted after the loop, so that the slot is not changed while its
            // values are being walked.
            gone.push_back(p->value);
            continue;
        }
        group->members = new GpkMember{o, group->members};
        ++members;
    }
    for (Symbol *v : gone)
        delete_slot_value(value, "object", v);
    if (members < 2) {
        // The record is only marked and stays listed; PurgeDeletedGroups or UngroupSelection frees
        // it later.
        group->state = OBJECT_REMOVED;
        delete_slot_value(page, slot, value);
    }
}

} // namespace

void WriteGroupSlots(CPR_WIN *window, Symbol *definition) {
    if (!window->gpkList || !is_definition(definition)) return;
    int n = 0;
    for (GpkGroup *g = window->gpkList->groups; g; g = g->next)
        ++n;
    int k = 0;
    char name[16];
    for (GpkGroup *g = window->gpkList->groups; g; g = g->next) {
        ++k;
        if (is_definition(g->definition))
            set_slot(definition, group_slot_name(n - k + 1, name), g->definition);
    }
}

void ReadGroupSlots(CPR_WIN *window, Symbol *definition) {
    if (!window->gpkList || !is_definition(definition)) return;
    char name[16];
    // Goes up from 1 and ends at the first number without a value. A value that read_group deletes
    // does not stop the loop, since it was fetched before and the next number follows.
    for (int k = 1;; ++k) {
        group_slot_name(k, name);
        Symbol *value = slot_value(definition, name);
        if (is_no_value(value)) return;
        read_group(window, definition, name, value);
    }
}

// Frees the groups that are no longer live in each open window that has an object list.
int PurgeDeletedGroups() {
    for (WindowListNode *node = WindowListHead; node; node = node->next) {
        CPR_WIN *window = node->record;
        if (!window || window->closed || !window->gpkList) continue;
        for (GpkGroup *g = window->gpkList->groups; g;) {
            if (g->state == OBJECT_LIVE) {
                g = g->next;
                continue;
            }
            InvalidateGroup(window, g);
            DissolveGroup(window, g);
            // The record is gone, so the walk starts again from the head of the list.
            g = window->gpkList->groups;
        }
    }
    return 1;
}
