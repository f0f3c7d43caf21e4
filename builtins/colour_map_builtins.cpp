/*
 * Answers colour map calls by checking their arguments alone. No colour is kept, so what a script
 * sets with bi_w_set_color does not come back from bi_w_get_color.
 */
#include "builtins/colour_map_builtins.h"

#include "app/windows/window_list.h"
#include "builtins/builtin_arguments.h"
#include "canvas/definition_slots.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"

namespace {

// Asks only whether the slot is present, not what type of value it holds.
bool has_attribute(Symbol *object, const char *name) {
    return LookedUp(object, name, false).present();
}

} // namespace

Symbol *bi_w_install_cmap(Symbol *window) {
    return FindWindowRecord(window) ? YESSYM : MUSYM;
}

Symbol *bi_w_load_cmap(Symbol *name, Symbol *window) {
    return FindWindowRecord(window) && is_text_argument(name) ? YESSYM : MUSYM;
}

// Both symbols must name open windows; nothing requires them to differ.
Symbol *bi_w_copy_cmap(Symbol *source, Symbol *window) {
    return FindWindowRecord(window) && FindWindowRecord(source) ? YESSYM : MUSYM;
}

Symbol *bi_w_set_color(Symbol *colour, Symbol *index, Symbol *window) {
    if (!FindWindowRecord(window) || !int_of(index)) return MUSYM;
    for (const char *name : {"red", "green", "blue"})
        if (!has_attribute(colour, name)) return MUSYM;
    return YESSYM;
}

// With no colour map to read, every entry reads as black.
Symbol *bi_w_get_color(Symbol *index, Symbol *window) {
    return FindWindowRecord(window) && int_of(index) ? make_int(0) : MUSYM;
}

// Every pixel reads as 0, and the position is not compared with the window's size.
Symbol *bi_w_get_pixel(Symbol *y, Symbol *x, Symbol *window) {
    return FindWindowRecord(window) && int_of(x) && int_of(y) ? make_int(0) : MUSYM;
}

// Valid arguments give NOSYM, as no colour is added; MUSYM is kept for bad ones.
Symbol *bi_w_add_color(Symbol *index, Symbol *name, Symbol *window) {
    return FindWindowRecord(window) && is_text_argument(name) && int_of(index) ? NOSYM : MUSYM;
}

Symbol *bi_w_set_color_pos(Symbol *index, Symbol *window) {
    return FindWindowRecord(window) && int_of(index) ? NOSYM : MUSYM;
}

Symbol *bi_w_drop_paint(Symbol *window) {
    return FindWindowRecord(window) ? YESSYM : MUSYM;
}
