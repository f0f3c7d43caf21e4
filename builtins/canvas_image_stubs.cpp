// Image export, image types, dithering and pixel drawing: the system draws through its
// objects instead, so these built-ins only check their arguments.
#include "builtins/builtin_arguments.h"
#include "builtins/canvas_builtins.h"
#include "canvas/definition_slots.h"

#include "app/windows/window_list.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"

namespace {

// Tests whether each value is there, not what it is, so 0 counts as an int.
bool are_ints(Symbol *a, Symbol *b) {
    return int_of(a) && int_of(b);
}

} // namespace

Symbol *bi_w_putobject(Symbol *b, Symbol *a, Symbol *, Symbol *window) {
    return FindWindowRecord(window) && are_ints(a, b) ? YESSYM : MUSYM;
}

// The two leading arguments are ignored; only the window decides the answer.
Symbol *bi_w_locate(Symbol *, Symbol *, Symbol *window) {
    return FindWindowRecord(window) ? YESSYM : MUSYM;
}

Symbol *bi_w_text_pos(Symbol *b, Symbol *a, Symbol *window) {
    return FindWindowRecord(window) && are_ints(a, b) ? YESSYM : MUSYM;
}

// The value must be a variable, so a literal is refused even when both positions are ints.
Symbol *bi_w_putstr(Symbol *b, Symbol *a, Symbol *value, Symbol *window) {
    return FindWindowRecord(window) && is_variable(value) && are_ints(a, b) ? YESSYM : MUSYM;
}

Symbol *bi_w_reverse(Symbol *, Symbol *window) {
    return FindWindowRecord(window) ? YESSYM : MUSYM;
}

// Answers MUSYM whatever it is given, even for an open window.
Symbol *bi_w_highlight(Symbol *, Symbol *) {
    return MUSYM;
}

Symbol *bi_w_put_image(Symbol *y, Symbol *x, Symbol *name, Symbol *window) {
    return FindWindowRecord(window) && is_text_argument(name) && are_ints(x, y) ? YESSYM : MUSYM;
}

// The object needs a char value in its image slot and numbers in disp_x and disp_y. The image text
// is not opened, so a name of no existing file passes too.
Symbol *bi_w_clip(Symbol *object, Symbol *window) {
    if (!FindWindowRecord(window)) return MUSYM;
    bool image = value_type(LookedUp(object, "image", false).get()) == TYPE_CHAR;
    bool placed =
        LookedUp(object, "disp_x", false).number() && LookedUp(object, "disp_y", false).number();
    return image && placed ? YESSYM : MUSYM;
}

Symbol *bi_w_erase_clip(Symbol *window) {
    return FindWindowRecord(window) ? YESSYM : MUSYM;
}

Symbol *bi_w_save_image(Symbol *file, Symbol *window) {
    return FindWindowRecord(window) && is_text_argument(file) ? YESSYM : MUSYM;
}

// Never says yes: a well-formed question gets NOSYM, and MUSYM is left for a missing window or a
// name that is no text.
Symbol *bi_w_is_font(Symbol *name, Symbol *window) {
    return FindWindowRecord(window) && is_text_argument(name) ? NOSYM : MUSYM;
}

Symbol *bi_w_set_image_type(Symbol *type) {
    return logical_answer(is_text_argument(type));
}

Symbol *bi_w_image_dither(Symbol *flag) {
    std::optional<std::int32_t> n = int_of(flag);
    // The flag is a strict 0 or 1; 2 or -1 gives MUSYM.
    return n && (*n == 0 || *n == 1) ? YESSYM : MUSYM;
}

Symbol *bi_w_image_dither_rgb(Symbol *blue, Symbol *green, Symbol *red) {
    // Three ints give NOSYM, not YESSYM. Their range is not checked, so 300 is answered like 30.
    return int_of(red) && int_of(green) && int_of(blue) ? NOSYM : MUSYM;
}

Symbol *bi_w_jpeg_quality(Symbol *quality) {
    // No range is applied: any int gives YESSYM.
    return int_of(quality) ? YESSYM : MUSYM;
}
