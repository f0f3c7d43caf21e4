/*
 * Applies the verbs of text objects. HandleTextMessage compares the message with the alignment
 * table, then with the other verbs in turn, and hands the argument to a helper. A helper such as
 * align changes the live element first, writes the same value to the object's definition if
 * WritesBack agrees, and refreshes the object last. The result says whether the message counts as
 * applied, which is not the same as whether anything was done.
 */
#include "canvas/text_messages.h"

#include "app/windows/cpr_win.h"
#include "canvas/definition_slots.h"
#include "canvas/editing_hooks.h"
#include "canvas/editing_seams.h"
#include "canvas/fill_messages.h"
#include "canvas/graphic_types.h"
#include "canvas/object_messages.h"
#include "canvas/text_element.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"

#include <cstring>
#include <string>

namespace {

constexpr std::uint32_t VERTICAL_TEXT = 0x10000;

// One row for each fixed verb. The vertical flag picks both the element field and the definition
// slot, which is why "center" can stand in two rows: "vertical center" sets VERTICAL_CENTER and
// writes "center" to the "vertical" slot.
struct AlignmentVerb {
    const char *verb;
    bool vertical;
    int value;
    const char *slot_value;
};

constexpr AlignmentVerb alignment_verbs[] = {
    {"justify center", false, TextLayoutWords::JUSTIFY_CENTER, "center"},
    {"justify left", false, TextLayoutWords::JUSTIFY_LEFT, "left"},
    {"justify right", false, TextLayoutWords::JUSTIFY_RIGHT, "right"},
    {"vertical top", true, TextLayoutWords::VERTICAL_TOP, "top"},
    {"vertical center", true, TextLayoutWords::VERTICAL_CENTER, "center"},
    {"vertical bottom", true, TextLayoutWords::VERTICAL_BOTTOM, "bottom"},
};

TextLayoutWords *plain_element(GpkObject *o) {
    return LayoutWordsOf(o->text);
}

int align(CPR_WIN *window, GpkObject *o, const AlignmentVerb &row, int write_back) {
    // Without layout words only the field is skipped; the definition is still written and the
    // object refreshed.
    if (TextLayoutWords *element = plain_element(o))
        (row.vertical ? element->vertical : element->justification) = row.value;
    if (WritesBack(window, o, write_back))
        set_char_slot(o->definition, row.vertical ? "vertical" : "justify", row.slot_value);
    RefreshObject(window, o);
    return 1;
}

// Applied, and still 0, so that the shadow is not refreshed for it.
int rotate(CPR_WIN *window, GpkObject *o, const char *argument) {
    if (!*argument) return 0;
    if (TextLayoutWords *element = plain_element(o))
        element->rotation = LeadingNumber(argument) % 360;
    // The spec itself is unchanged; it is set again because the rotation has changed.
    SetObjectFontFromSpec(window, o, o->font_spec);
    RefreshObject(window, o);
    return 0;
}

int set_text(CPR_WIN *window, GpkObject *o, const char *argument, int write_back) {
    if (o->text) o->text->SetText(argument, 1);
    if (WritesBack(window, o, write_back)) {
        // Text with a line feed is stored as TYPE_TEXT, a single line as TYPE_CHAR.
        bool lines = std::strchr(argument, '\n') != nullptr;
        set_slot(o->definition, "name",
                 make_constant(lines ? TYPE_TEXT : TYPE_CHAR, 0, 0, argument));
    }
    RefreshObject(window, o);
    return 1;
}

int antialias(CPR_WIN *window, GpkObject *o, const char *argument, int write_back) {
    int mode = LeadingNumber(argument);
    // A refused number leaves the element and the definition untouched.
    if (mode != 0 && mode != 2 && mode != 4 && mode != 8) return 0;
    if (o->text) o->text->SetMode(mode);
    if (WritesBack(window, o, write_back)) {
        // The old value goes first in either case, so mode 0 leaves the definition without this
        // slot.
        remove_first_value(o->definition, "textantialias");
        if (mode != 0)
            def_slot(o->definition, "textantialias", make_constant(TYPE_CHAR, 0, 0, argument),
                     YESSYM, MUSYM);
    }
    RefreshObject(window, o);
    return 1;
}

int input(CPR_WIN *window, GpkObject *o) {
    // No second edit is begun while an edit control is open.
    if (window->gpkList && window->gpkList->edit_control) return 0;
    EditingHooks().beginObjectTextEdit(window, o);
    return 0;
}

int subtype(CPR_WIN *window, GpkObject *o, const char *word, int write_back) {
    // Must come before the write-back, which fills the "name" slot from the rewritten text.
    if (o->text) o->text->ReformatName();
    if (WritesBack(window, o, write_back)) {
        remove_first_value(o->definition, "name");
        if (o->text && o->text->text)
            def_slot(o->definition, "name", make_constant(TYPE_CHAR, 0, 0, o->text->text), YESSYM,
                     MUSYM);
        remove_first_value(o->definition, "subtype");
        // Any other word leaves the definition without a "subtype" slot.
        if (std::strcmp(word, "html") == 0)
            def_slot(o->definition, "subtype", make_constant(TYPE_CHAR, 0, 0, "html"), YESSYM,
                     MUSYM);
    }
    // Sent last, when the definition already holds the new name and subtype.
    HandleObjectMessage(window, o, "reload", 0);
    return 1;
}

} // namespace

int HandleTextMessage(CPR_WIN *window, GpkObject *o, const char *text, int write_back) {
    if (o->type != G_TEXT) return 0;
    for (const AlignmentVerb &row : alignment_verbs)
        if (std::strcmp(text, row.verb) == 0) return align(window, o, row, write_back);
    if (const char *a = VerbArgument(text, "3drotate ")) return rotate(window, o, a);
    if (const char *a = VerbArgument(text, "rotate ")) return rotate(window, o, a);
    if (const char *a = VerbArgument(text, "text ")) return set_text(window, o, a, write_back);
    if (const char *a = VerbArgument(text, "textantialias "))
        return antialias(window, o, a, write_back);
    if (const char *a = VerbArgument(text, "orientation ")) {
        if (std::strcmp(a, "vertical") == 0) o->border |= VERTICAL_TEXT;
        RefreshObject(window, o);
        return 1;
    }
    if (std::strcmp(text, "input") == 0) return input(window, o);
    // The fill handlers get the whole message, verb included, not just the argument.
    if (VerbArgument(text, "tile ")) return SetObjectTile(window, o, text, write_back);
    if (VerbArgument(text, "gradient ")) return SetObjectGradient(window, o, text, write_back);
    if (VerbArgument(text, "background ")) return SetObjectBackground(window, o, text, write_back);
    if (const char *a = VerbArgument(text, "subtype ")) return subtype(window, o, a, write_back);
    return 0;
}
