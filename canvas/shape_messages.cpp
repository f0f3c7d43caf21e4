/*
 * Answers the verbs that fill, unfill, tile or shade an object of one of the four served shapes.
 * HandleShapeMessage turns other types away first, changes the filled form itself through
 * change_form, and hands the fills that take an argument to their setters, whose answer it
 * returns.
 */
#include "canvas/shape_messages.h"

#include "canvas/definition_slots.h"
#include "canvas/editing_seams.h"
#include "canvas/fill_messages.h"
#include "canvas/graphic_types.h"
#include "canvas/object_messages.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"

#include <cstring>

namespace {

constexpr std::uint32_t FILLABLE_SHAPES = G_BOX | G_CIRCLE | G_POLYLINE | G_CURVE;

bool served_shape(std::uint32_t type) {
    std::uint32_t shape = shape_of(type);
    // Just one shape bit may be set, and it must be one of the four. For the bits 0110, shape &
    // (shape - 1) is 0110 & 0101 = 0100, so a mix is refused.
    return shape && (shape & FILLABLE_SHAPES) == shape && (shape & (shape - 1)) == 0;
}

// The definition's "type" names the new form, so that a reload keeps it.
void change_form(CPR_WIN *window, GpkObject *o, bool filled, int write_back) {
    bool writes = WritesBack(window, o, write_back);
    // The symbol is derived from o->type, so the old one must go before the type changes and the
    // new one is written after.
    if (writes) delete_slot_value(o->definition, "type", GraphicTypeSymbol(o->type));
    o->type = filled ? (o->type | G_FILLED) : (o->type & ~G_FILLED);
    InvalidateObject(window, o);
    if (writes) def_slot(o->definition, "type", GraphicTypeSymbol(o->type), YESSYM, MUSYM);
}

} // namespace

int HandleShapeMessage(CPR_WIN *window, GpkObject *o, const char *text, int write_back) {
    if (!served_shape(o->type)) return 0;
    if (std::strcmp(text, "fill") == 0) {
        change_form(window, o, true, write_back);
        return 1;
    }
    if (std::strcmp(text, "unfill") == 0) {
        change_form(window, o, false, write_back);
        return 1;
    }
    if (VerbArgument(text, "tile ")) return SetObjectTile(window, o, text, write_back);
    if (VerbArgument(text, "background ")) return SetObjectBackground(window, o, text, write_back);
    if (VerbArgument(text, "gradient ")) return SetObjectGradient(window, o, text, write_back);
    return 0;
}
