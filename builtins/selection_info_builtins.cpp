/*
 * Turns a canvas window's selection, style or groups into a new int value whose slots the script
 * can read. Where the selection is walked, its list mixes groups and single objects, told apart by
 * the record code they start with, and single entries locked as LOCK_FAKE are skipped. The answer
 * is created as 0, filled with slots during the walk and given its count last. Z-order positions
 * are taken once, before the walk, so a call names its slots from one consistent picture of the
 * canvas.
 */
#include "builtins/selection_info_builtins.h"

#include "app/windows/cpr_win.h"
#include "app/windows/window_list.h"
#include "canvas/definition_writers.h"
#include "canvas/editing/groups.h"
#include "canvas/editing/script_events.h"
#include "canvas/editing/selection.h"
#include "canvas/graphic_types.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr int POSITION_SLOT_BASE = 10000;

// Reads the first 16 bits, so it relies on groups and objects both starting with their record
// code. The entry must not be null.
bool is_group_record(const void *entry) {
    return *static_cast<const std::uint16_t *>(entry) == RECORD_GROUP;
}

// The window's record when it is open and has an object list.
CPR_WIN *listed_canvas(Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    return w && !w->closed && w->gpkList ? w : nullptr;
}

// Positions in the z-order, the bottom object 0.
std::unordered_map<const GpkObject *, int> z_positions(const CPR_WIN *w) {
    std::unordered_map<const GpkObject *, int> positions;
    int position = 0;
    for (const GpkObject *o = w->gpkList->first; o; o = o->z_next)
        positions[o] = position++;
    return positions;
}

// The definition of an object that can be listed by type: it has slots and its type a symbol.
Symbol *typed_definition(const GpkObject *o, Symbol *&type_symbol) {
    // The type symbol is set even when null is returned, so callers may use it only after a
    // definition came back.
    type_symbol = GraphicTypeSymbol(o->type);
    if (type_symbol == nil_symbol() || !has_slots(o->definition)) return nullptr;
    return o->definition;
}

// The copies of one "page_from_select": each source definition is copied once.
class SelectionCopier {
public:
    // The positions are fixed here; the copier adds its slots straight to the given result, which
    // its caller completes with the count.
    SelectionCopier(CPR_WIN *w, Symbol *result) : positions_(z_positions(w)), result_(result) {}

    // The copy standing for the object, made and given its position slot on first meeting;
    // null when the object yields none.
    Symbol *copy_of(const GpkObject *o) {
        Symbol *type_symbol = nullptr;
        Symbol *source = typed_definition(o, type_symbol);
        const auto position = positions_.find(o);
        if (!source || position == positions_.end()) return nullptr;
        // Copies are found again by the definition's name, not by the object. Two selected objects
        // sharing a definition therefore give one copy, with the position slot of the one met
        // first.
        const std::string name = get_symbol_name(source);
        if (auto made = copies_.find(name); made != copies_.end()) return made->second;
        Symbol *copy = NewObjectDefinition(o->type);
        if (copy == nil_symbol()) return nullptr;
        for (SlotPacket *packet : matching_slot_packets(source, "*"))
            def_slot(copy, packet->name, packet->value, packet->certification,
                     packet->justification);
        // The bottom object of the z-order has position 0 and so gets slot "10000".
        AddSlot(result_, PositionSlotName(position->second).c_str(), type_symbol, MUSYM, copy);
        ++objects_;
        copies_[name] = copy;
        return copy;
    }

    // Members also get their own position slots in the result through copy_of; the group slot is
    // added on top and ties their copies together.
    void copy_group(const GpkGroup *g) {
        Symbol *group = NewObjectDefinition(G_GROUP);
        int members = 0;
        for (const GpkMember *m = g->members; m; m = m->next) {
            Symbol *copy = copy_of(m->object);
            // copy_of runs before this test, so the members are copied even when no group
            // definition could be made.
            if (!copy || group == nil_symbol()) continue;
            AddSlot(group, "object", copy, MUSYM, YESSYM);
            ++members;
        }
        // A group needs two copies to be listed. With three members of which two yield none, the
        // remaining copy stays in the result as a single object, and no group number is used up,
        // so the numbers have no gaps.
        if (members < 2) return;
        char name[16];
        // Pads to five digits, so the first group is "GR00001"; even a ten-digit number fits the
        // 16 bytes.
        std::snprintf(name, sizeof name, "GR%.5d", next_group_++);
        AddSlot(result_, name, group, MUSYM, YESSYM);
    }

    int objects() const { return objects_; }

private:
    std::unordered_map<const GpkObject *, int> positions_;
    std::map<std::string, Symbol *> copies_;
    Symbol *result_;
    int objects_ = 0;
    int next_group_ = 1;
};

} // namespace

std::string PositionSlotName(int number) {
    // Number 3 gives "10003". The cast keeps 16 bits, so names are distinct for 0 to 55535 only:
    // 55536 wraps to "0".
    return std::to_string(static_cast<std::uint16_t>(POSITION_SLOT_BASE + number));
}

Symbol *bi_w_from_select(Symbol *window) {
    CPR_WIN *w = listed_canvas(window);
    if (!w) return NOSYM;
    Symbol *result = make_int(0);
    int count = 0;
    // When edit_object is set the walk starts there; otherwise it starts at the head of the
    // selection.
    void *start = w->gpkList->edit_object ? static_cast<void *>(w->gpkList->edit_object)
                                          : static_cast<void *>(w->gpkList->selection);
    for (void *entry = start; entry; entry = NextSelectionEntry(entry)) {
        Symbol *definition = nullptr;
        if (is_group_record(entry))
            definition = static_cast<GpkGroup *>(entry)->definition;
        else if (static_cast<GpkObject *>(entry)->lock != LOCK_FAKE)
            definition = static_cast<GpkObject *>(entry)->definition;
        else
            continue;
        // The count is raised before the name is made, so the first slot is "10001", and skipped
        // entries leave no gap.
        AddSlot(result, PositionSlotName(++count).c_str(), definition, MUSYM, YESSYM);
    }
    set_int_value(result, count);
    return result;
}

Symbol *bi_page_from_select(Symbol *window) {
    CPR_WIN *w = listed_canvas(window);
    if (!w) return NOSYM;
    Symbol *result = make_int(0);
    SelectionCopier copier(w, result);
    for (void *entry = w->gpkList->selection; entry; entry = NextSelectionEntry(entry)) {
        if (is_group_record(entry))
            copier.copy_group(static_cast<GpkGroup *>(entry));
        else if (static_cast<GpkObject *>(entry)->lock != LOCK_FAKE)
            copier.copy_of(static_cast<GpkObject *>(entry));
    }
    set_int_value(result, copier.objects());
    return result;
}

Symbol *bi_order_from_select(Symbol *window) {
    CPR_WIN *w = listed_canvas(window);
    if (!w) return NOSYM;
    Symbol *result = make_int(0);
    const std::unordered_map<const GpkObject *, int> positions = z_positions(w);
    std::unordered_set<Symbol *> listed;
    int count = 0;
    auto list = [&](const GpkObject *o) {
        Symbol *type_symbol = nullptr;
        Symbol *definition = typed_definition(o, type_symbol);
        const auto position = positions.find(o);
        // The insertion stands last in the test, so an object without a definition or position
        // never marks one as listed. Repeats are judged by the definition itself here, not by its
        // name.
        if (!definition || position == positions.end() || !listed.insert(definition).second) return;
        AddSlot(result, PositionSlotName(position->second).c_str(), type_symbol, MUSYM, definition);
        ++count;
    };
    for (void *entry = w->gpkList->selection; entry; entry = NextSelectionEntry(entry)) {
        if (is_group_record(entry)) {
            // A group has no slot of its own in this answer: its members are listed as if selected
            // singly.
            for (const GpkMember *m = static_cast<GpkGroup *>(entry)->members; m; m = m->next)
                list(m->object);
        } else if (static_cast<GpkObject *>(entry)->lock != LOCK_FAKE) {
            list(static_cast<GpkObject *>(entry));
        }
    }
    set_int_value(result, count);
    return result;
}

Symbol *bi_w_from_context(Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    if (!w || w->closed) return NOSYM;
    Symbol *result = make_int(0);
    WriteObjectStyleSlots(w, result, nullptr);
    return result;
}

Symbol *bi_w_from_group(Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    if (!w || w->closed) return NOSYM;
    Symbol *result = make_int(0);
    WriteGroupSlots(w, result);
    return result;
}
