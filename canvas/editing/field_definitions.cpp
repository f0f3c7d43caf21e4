/*
 * Builds the definition of a copied field object and gives the copy script procedures of its own.
 * WriteFieldObjectDefinition starts with a new definition, takes over the source's slots, then
 * replaces those that must differ, such as the corners. Where the procedures are renamed too, the
 * slots get names built from the copy's own name, and CopyProcedureSource runs the old text again
 * under the new name.
 */
#include "canvas/editing/field_definitions.h"

#include "canvas/definition_slots.h"
#include "canvas/definition_writers.h"
#include "canvas/editing/script_events.h"
#include "canvas/graphic_types.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"
#include "engine/runscript.h"
#include "engine/script_values.h"
#include "engine/slot_lookup.h"
#include "engine/symbol_types.h"

#include <cstring>
#include <string>

namespace {

const char *const PROCEDURE_SLOTS[] = {"func", "pre_func", "func_mess"};

void copy_slots(Symbol *from, Symbol *to) {
    // A source without a definition gives no slots, and the new definition keeps just what it was
    // created with.
    if (!is_definition(from)) return;
    for (SlotPacket *p : matching_slot_packets(from, "*"))
        def_slot(to, p->name, p->value, p->certification, p->justification);
}

// A slot can hold several values, so removal repeats until the lookup finds none; def_slot or
// AddSlot can then set a single value.
void clear_slot(Symbol *definition, const char *slot) {
    while (!is_no_value(slot_value(definition, slot)))
        remove_first_value(definition, slot);
}

const char *text_of_value(Symbol *v) {
    const int type = value_type(v);
    return type == TYPE_CHAR || type == TYPE_TEXT ? value_text(v) : nullptr;
}

// A procedure's source text, loaded when needed; null for no procedure or no text.
const char *procedure_source(const char *name) {
    Symbol *p = name ? find_variable(name) : nil_symbol();
    if (p == nil_symbol() || p->kind != KIND_FUNCTION || !ensure_source_loaded(p)) return nullptr;
    return p->source;
}

void copy_procedures(Symbol *source_definition, Symbol *definition) {
    const char *own = get_symbol_name(definition);
    for (const char *slot : PROCEDURE_SLOTS) {
        const char *old_name = text_of_value(KelGetAttr(source_definition, slot));
        if (!old_name) continue;
        // Kept as a string of its own, because old_name points into the value's text and slots are
        // rewritten before the name is used again.
        const std::string old_copy = old_name;
        // A copy named box7 gets box7_pre_func in its "pre_func" slot.
        const std::string new_name = std::string(own) + "_" + slot;
        clear_slot(definition, slot);
        def_slot(definition, slot, make_constant(TYPE_CHAR, 0, 0, new_name.c_str()), YESSYM, MUSYM);
        if (const char *text = procedure_source(old_copy.c_str()))
            CopyProcedureSource(text, new_name.c_str());
    }
}

} // namespace

void WriteFieldObjectDefinition(CPR_WIN *, GpkObject *copy, GpkObject *source, int keep) {
    if (!copy || !source) return;
    Symbol *definition = NewObjectDefinition(G_FIELD);
    copy_slots(source->definition, definition);
    Symbol *type = KelGetAttr(source->definition, "type");
    Symbol *scale = KelGetAttr(source->definition, "scale");
    char corner[16];
    // The source's corners came over with copy_slots and must go before the copy's are added.
    clear_slot(definition, point_slot_name(1, corner));
    clear_slot(definition, point_slot_name(2, corner));
    clear_slot(definition, "scale");
    AddSlot(definition, point_slot_name(1, corner),
            make_constant(TYPE_INT, copy->dev_x, 0, nullptr), MUSYM,
            make_constant(TYPE_INT, copy->dev_y, 0, nullptr));
    // The second corner is the position plus the size: dev_x 10 and dev_w 40 give 50.
    AddSlot(definition, point_slot_name(2, corner),
            make_constant(TYPE_INT, copy->dev_x + copy->dev_w, 0, nullptr), MUSYM,
            make_constant(TYPE_INT, copy->dev_y + copy->dev_h, 0, nullptr));
    AddSlot(definition, "scale",
            is_no_value(scale) ? make_constant(TYPE_CHAR, 0, 0, "pixel") : scale, MUSYM, YESSYM);
    if (!is_no_value(type)) {
        clear_slot(definition, "type");
        AddSlot(definition, "type", type, MUSYM, YESSYM);
    }
    if (!keep) clear_slot(definition, "styleclass");
    if (!keep || source->state == OBJECT_DELETED) copy_procedures(source->definition, definition);
    copy->definition = definition;
    copy->source_owner = definition;
    // The copy must not share the source's control; create_field_records picks out objects whose
    // control is null.
    copy->control = nullptr;
}

int CopyProcedureSource(const char *text, const char *name) {
    if (!text || !name) return 0;
    // The body starts at the first "argument", so the old header line is left behind and a new one
    // with the new name goes in front.
    const char *body = std::strstr(text, "argument");
    if (!body) {
        body = std::strchr(text, '\n');
        if (!body) return 0;
        ++body;
    }
    const std::string script = std::string("function ") + name + "\r\n" + body;
    return RunScriptText(script.c_str(), 0) == 1 ? 1 : 0;
}
