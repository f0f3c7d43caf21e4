// A sheet going with its field is kept in the field's definition, so that the next field made
// from it shows the same cells: into the frame of its "value" slot, or into a variable of its
// own that becomes that slot. A definition whose cells come from "var" keeps nothing.
#include "calc/sheet/table_doc.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "engine/symbol_types.h"
#include "engine/value_assignment.h"
#include "fields/field_attributes.h"
#include "records/cpr_field.h"

#include <string>

namespace {
bool is_named_frame(const Symbol *v) {
    return v && v->storage == STORAGE_NAMED && (v->flags & (FLAG_SLOTS | FLAG_SLOTS_NOT_LOADED));
}
} // namespace

int CTableDoc::SaveIntoDefinition() const {
    if (!autoSave || !field) return 0;
    Symbol *object = symbol_of_number(field->objectNumber);
    if (object == nil_symbol() || !is_no_value(slot_value(object, "var"))) return 0;
    Symbol *kept = slot_value(object, "value");
    if (!is_named_frame(kept)) {
        if (!object->name) return 0;
        const std::string name = std::string(object->name) + "_Var";
        kept = set_variable(name.c_str(), TYPE_CHAR, 0, 0, "");
        if (kept == nil_symbol()) return 0;
        ReplaceSlotValue(object, "value", kept);
    }
    Symbol *saved = SaveToFrame();
    replace_frame_slots(kept, saved);
    free_value(saved);
    return 1;
}
