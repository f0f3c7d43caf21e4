/*
 * Builds the fields of a window's panel from the script object that describes it. The object and
 * then its superclasses are searched for slots matching field*, and each definition found is laid
 * out and turned into a canvas object on the panel side. The panel's size is computed once all of
 * them exist.
 */
#include "fields/panel_fields.h"

#include "app/windows/cpr_win.h"
#include "app/windows/window_frames.h"
#include "canvas/object_creators.h"
#include "engine/script_values.h"
#include "fields/canvas_fields.h"
#include "fields/window_fields.h"
#include "records/gpk_records.h"
#include "records/layout_box.h"

#include "engine/kelgen.h"
#include "engine/slot_lookup.h"

#include <cstring>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {
constexpr std::int32_t PANEL_SIDE = 2;

bool is_object_with_slots(Symbol *v) {
    return !is_no_value(v) && count_slots(v, "*") > 0;
}

void read_attach_side(CPR_WIN *window, Symbol *panel) {
    const char *side = char_or_text_of(KelGetAttr(panel, "attach"));
    if (!side) return;
    // The comparison is exact, and any other text leaves the side as it was.
    if (std::strcmp(side, "right") == 0) window->panelSide = 1;
    if (std::strcmp(side, "left") == 0) window->panelSide = 2;
    if (std::strcmp(side, "bottom") == 0) window->panelSide = 3;
}

// The field object of one definition on the panel side; false when none was made.
bool make_panel_field(CPR_WIN *window, Symbol *definition, bool inherit) {
    LayoutBox box(window);
    box.ReadAttributes(definition, inherit, true);
    std::int32_t rect[4];
    box.GetRect(rect);
    NewFieldObject(window, definition, rect[0], rect[1], rect[2], rect[3], nullptr, 0);
    GpkObject *top = window->gpkList ? window->gpkList->last : nullptr;
    // Success is judged by whether the last object in the list belongs to this definition, not by
    // a return value.
    if (!top || top->source_owner != definition) return false;
    top->side = PANEL_SIDE;
    // The object came with a field made for the canvas side; the panel's own replaces it.
    if (top->control) DeleteFieldRecord(std::exchange(top->control, nullptr));
    top->control = CreateFieldForCanvasObject(window, definition, top, 0);
    return true;
}
} // namespace

int CreateWindowFields(CPR_WIN *window, Symbol *panel) {
    read_attach_side(window, panel);
    window->panelHasFields = 0;
    // Decided once from the panel itself and used for the definitions of its superclasses too.
    bool inherit = !is_no_value(slot_value(panel, "superclass"));
    // A superclass chain that comes back to itself is walked once.
    std::unordered_set<std::uint32_t> seen;
    for (Symbol *object = panel; is_object_with_slots(object) && seen.insert(object->number).second;
         object = KelGetAttr(object, "superclass")) {
        // The definitions are copied out first, so the packets are no longer being walked while
        // fields are made.
        std::vector<Symbol *> definitions;
        for (SlotPacket *packet : matching_slot_packets(object, "field*"))
            definitions.push_back(packet->value);
        for (Symbol *definition : definitions)
            if (is_object_with_slots(definition) && make_panel_field(window, definition, inherit))
                window->panelHasFields = 1;
    }
    if (window->panelHasFields) ComputePanelSize(window);
    return 1;
}
