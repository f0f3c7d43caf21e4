#include "builtins/environment/environment_builtins.h"

#include "builtins/builtin_arguments.h"

#include "app/startup_logo.h"
#include "app/windows/cpr_win.h"
#include "app/windows/window_list.h"
#include "canvas/definition_attributes.h"
#include "canvas/editing_seams.h"
#include "canvas/graphic_types.h"
#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "fields/field_object_attributes.h"
#include "image/preloaded_images.h"
#include "platform/gui/beep.h"
#include "platform/gui/message_box.h"
#include "records/gpk_records.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace {

bool field_inheritance = true;

bool is_char_or_text(Symbol *v) {
    int type = value_type(v);
    return !is_no_value(v) && (type == TYPE_CHAR || type == TYPE_TEXT);
}

bool draws_fields_from_definitions(const CPR_WIN *w) {
    return !w->closed && w->gpkList && (w->gpkList->field_tool & FIELD_DESIGN_STATE);
}

void redraw_from_definition(CPR_WIN *w, GpkObject *o) {
    o->hidden = 1;
    InvalidateObject(w, o);
    ReadFieldObjectAttributes(w, o);
    // Takes the hidden mark off again, unless the definition's status hides the object.
    ApplyDefinitionAttributes(w, o->definition, o);
    InvalidateObject(w, o);
}

} // namespace

bool FieldInheritanceOn() {
    return field_inheritance;
}

// The tone's pitch and length are the speaker's, which a desktop does not offer: the beep
// is the system's.
Symbol *bi_w_open_logo(Symbol *, Symbol *, Symbol *, Symbol *) {
    return YESSYM;
}

// The logo window closes all the same; the answer is no.
Symbol *bi_w_close_logo() {
    CloseStartupLogo();
    return NOSYM;
}

Symbol *bi_w_top_logo(Symbol *flag) {
    TopStartupLogo(is_logical_word(flag, "yes") ? 1 : 0);
    return YESSYM;
}

Symbol *bi_w_beep(Symbol *duration, Symbol *frequency) {
    if (!int_of(duration) || !int_of(frequency)) return MUSYM;
    MessageBeep(MB_OK);
    return YESSYM;
}

Symbol *bi_set_env(Symbol *assignment) {
    if (!is_char_or_text(assignment)) return MUSYM;
    const char *text = value_text(assignment);
    const char *equals = text ? std::strchr(text, '=') : nullptr;
    if (!equals || equals == text) return NOSYM;
    const std::string name(text, equals);
    const char *value = equals + 1;
    return logical_answer(*value ? ::setenv(name.c_str(), value, 1) == 0
                                 : ::unsetenv(name.c_str()) == 0);
}

Symbol *bi_w_load_image(Symbol *name) {
    if (!is_char_or_text(name)) return MUSYM;
    const char *text = value_text(name);
    return logical_answer(text && LoadWindowImageFile(text));
}

Symbol *bi_w_field_update(Symbol *definition) {
    for (WindowListNode *node = WindowListHead; node; node = node->next) {
        CPR_WIN *w = node->record;
        if (!draws_fields_from_definitions(w)) continue;
        for (GpkObject *o = w->gpkList->first; o; o = o->z_next)
            if (o->state == OBJECT_LIVE && IsFieldType(o->type) && o->definition &&
                o->definition == definition)
                redraw_from_definition(w, o);
    }
    return YESSYM;
}

Symbol *bi_w_field_inheritance(Symbol *flag) {
    if (is_no_value(flag) || !(flag->flags & FLAG_LOGICAL)) return NOSYM;
    if (is_logical_word(flag, "no") || flag == NOSYM)
        field_inheritance = false;
    else if (is_logical_word(flag, "yes") || flag == YESSYM)
        field_inheritance = true;
    else
        return NOSYM;
    return YESSYM;
}

Symbol *bi_w_canvas_unit(Symbol *unit, Symbol *window) {
    if (!is_char_or_text(unit)) return NOSYM;
    CPR_WIN *w = FindWindowRecord(window);
    if (!w) return NOSYM;
    const char *word = value_text(unit);
    if (!word) return NOSYM;
    static constexpr std::pair<const char *, int> units[] = {{"pixel", 1}, {"cm", 2}, {"inch", 3}};
    for (auto [name, code] : units)
        if (std::strcmp(word, name) == 0) {
            w->canvasUnit = code;
            return YESSYM;
        }
    return NOSYM;
}
