/*
 * Turns script calls into work on one window's canvas. The window symbol is resolved with
 * FindWindowRecord and the script values are converted before the canvas, field or font services
 * are called, so a refused call has changed nothing. MUSYM stands for a missing window or unusable
 * argument, though a few built-ins answer NOSYM for bad values. The editing services report
 * nothing back here, so YESSYM means the request was passed on, not that an object was touched.
 */
#include "builtins/canvas_builtins.h"

#include "app/windows/cpr_win.h"
#include "app/windows/font_cache.h"
#include "app/windows/window_list.h"
#include "builtins/builtin_arguments.h"
#include "builtins/canvas_object_seams.h"
#include "canvas/definition_slots.h"
#include "canvas/editing/canvas_descriptions.h"
#include "canvas/editing/selection.h"
#include "canvas/editing/window_invalidation.h"
#include "canvas/editing_seams.h"
#include "fields/window_fields.h"
#include "imaging/imaging_calls.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"

#include <cstdint>
#include <cstring>
#include <optional>

namespace {

// Objects this far round a point are repainted.
constexpr int REDRAW_AROUND = 25;

// Empty when the slot gives no number, which lets callers tell a missing attribute from a stored
// 0.
std::optional<std::int32_t> int_attribute(Symbol *object, const char *name) {
    return LookedUp(object, name, false).number();
}

void redraw_area_around_point(CPR_WIN *w, int x, int y) {
    // Left, top, right, bottom: the point (100, 40) gives 75, 15, 125, 65. Near the origin the
    // edges go negative and are passed on unclipped.
    const std::int32_t rect[4] = {x - REDRAW_AROUND, y - REDRAW_AROUND, x + REDRAW_AROUND,
                                  y + REDRAW_AROUND};
    InvalidateWindowRect(w, rect);
}

struct ImageSize {
    std::int32_t width, height;
};

// The size of the picture in the file as the imaging layer reads it; nothing when it cannot.
std::optional<ImageSize> image_file_size(const char *file) {
    std::uint32_t image = Imaging().loadFile(KelOUT(file), 0);
    if (!image) return std::nullopt;
    ImageSize size{0, 0};
    // The answer is kept in a flag so that the image is freed on both paths before the function
    // returns.
    bool known = Imaging().logicalSize(image, &size.width, &size.height) != 0;
    Imaging().free(image);
    if (!known) return std::nullopt;
    return size;
}

struct ImageRect {
    std::int16_t x = 0, y = 0;
    std::uint16_t width = 0, height = 0;
};

// Slots that are missing, nameless or not ints leave their member at 0, so a rectangle without a
// width or height is later refused as empty.
ImageRect image_rect_of(Symbol *object) {
    ImageRect r;
    for (long i = 1, n = count_slots(object, "*"); i <= n; ++i) {
        std::optional<std::int32_t> value = int_of(get_nth_slot_value(object, "*", i));
        const char *name = get_nth_slot_name(object, "*", i);
        if (!value || !name) continue;
        // The casts keep the low 16 bits: a width of 65536 becomes 0 and a width of -1 becomes
        // 65535.
        if (std::strcmp(name, "x") == 0) r.x = static_cast<std::int16_t>(*value);
        if (std::strcmp(name, "y") == 0) r.y = static_cast<std::int16_t>(*value);
        if (std::strcmp(name, "width") == 0) r.width = static_cast<std::uint16_t>(*value);
        if (std::strcmp(name, "height") == 0) r.height = static_cast<std::uint16_t>(*value);
    }
    return r;
}

} // namespace

// Places nothing itself: it only has the surroundings of the object's pos_x and pos_y repainted.
Symbol *bi_w_put_object(Symbol *object, Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    if (!w) return MUSYM;
    std::optional<std::int32_t> x = int_attribute(object, "pos_x");
    std::optional<std::int32_t> y = int_attribute(object, "pos_y");
    if (!x || !y) return MUSYM;
    redraw_area_around_point(w, *x, *y);
    return YESSYM;
}

Symbol *bi_w_canvas_delete(Symbol *source, Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    if (!w) return MUSYM;
    DeleteCanvasObjects(w, source);
    return YESSYM;
}

Symbol *bi_w_canvas_undelete(Symbol *source, Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    if (!w) return MUSYM;
    UndeleteCanvasObjects(w, source);
    return YESSYM;
}

Symbol *bi_w_canvas_move(Symbol *dy, Symbol *dx, Symbol *source, Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    if (!w) return MUSYM;
    std::optional<std::int32_t> x = int_of(dx), y = int_of(dy);
    // A distance that is no int gives NOSYM, while a missing window gives MUSYM.
    if (!x || !y) return NOSYM;
    MoveCanvasObjects(w, source, *x, *y);
    return YESSYM;
}

Symbol *bi_w_canvas_get(Symbol *order, Symbol *variable, Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    if (!w || !w->gpkList) return MUSYM;
    // The description outlives the call: only a named variable may take it.
    if (!is_writable_variable(variable)) return MUSYM;
    // Only the symbol NOSYM itself turns the last flag on; any other order value leaves it false.
    return DescribeCanvasObjects(w, variable, order == NOSYM);
}

Symbol *bi_w_sum(Symbol *name, Symbol *window) {
    const char *text = text_argument(name);
    if (!text) return MUSYM;
    CPR_WIN *w = FindWindowRecord(window);
    // A pattern walks the fields of a window; without one nothing is counted.
    if (!w && std::strpbrk(text, "?*")) return make_int(0);
    // A plain name gets here even with a null window, so SumFieldValues has to cope with one.
    return SumFieldValues(w, name);
}

Symbol *bi_w_set_area(Symbol *object, Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    if (!w) return MUSYM;
    std::optional<std::int32_t> x = int_attribute(object, "x"), y = int_attribute(object, "y");
    std::optional<std::int32_t> width = int_attribute(object, "width");
    std::optional<std::int32_t> height = int_attribute(object, "height");
    if (!x || !y || !width || !height) return MUSYM;
    // The slots hold a size but the area takes two corners: x 10, y 20, width 30, height 40
    // becomes (10, 20) to (40, 60).
    SetSelectionArea(w, *x, *y, *x + *width, *y + *height);
    return YESSYM;
}

Symbol *bi_w_def_font_size(Symbol *height, Symbol *width, Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    // Both variables are checked before either is written, so a script never gets half a result.
    if (!w || !is_result_variable(width) || !is_result_variable(height)) return MUSYM;
    int x = 0, y = 0;
    GetSystemFontSize(w, &x, &y);
    set_int_value(width, x);
    set_int_value(height, y);
    return YESSYM;
}

// Width and height work both ways: their present values go into the measurement and the results
// replace them. A result is dropped when its argument cannot take one, and the answer is still
// YESSYM.
Symbol *bi_w_text_size(Symbol *height, Symbol *width, Symbol *spec, Symbol *text) {
    const char *words = text_argument(text);
    const char *font = text_argument(spec);
    if (!words || !font) return NOSYM;
    // A variable that holds no int goes in as 0 and gets nothing back.
    int x = int_of(width).value_or(0), y = int_of(height).value_or(0);
    // An empty text or font spec is handed over as null, not as an empty string.
    KelGetTextSize(*words ? words : nullptr, *font ? font : nullptr, &x, &y);
    if (is_result_variable(width)) set_int_value(width, x);
    if (is_result_variable(height)) set_int_value(height, y);
    return YESSYM;
}

Symbol *bi_w_paste(Symbol *y, Symbol *x, Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    // Tested before ClearSelection, so a refused call leaves the selection as it was.
    if (!w || !int_of(x) || !int_of(y)) return MUSYM;
    ClearSelection(w);
    PasteSelection(w);
    return YESSYM;
}

Symbol *bi_w_paste_multi(Symbol *direction, Symbol *gap, Symbol *count, Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    std::optional<std::int32_t> copies = int_of(count), space = int_of(gap);
    const char *word = text_argument(direction);
    if (!w || !copies || !space || !word) return MUSYM;
    int horizontal = std::strcmp(word, "horizontal") == 0 ? 1 : 0;
    // The words must match exactly: "Horizontal" is refused, not taken as vertical.
    if (!horizontal && std::strcmp(word, "vertical") != 0) return MUSYM;
    PasteObjectsAt(w, *copies, *space, horizontal, 1);
    return YESSYM;
}

Symbol *bi_w_putimage_rect(Symbol *rectangle, Symbol *file, Symbol *) {
    const char *name = text_argument(file);
    if (!name) return MUSYM;
    std::optional<ImageSize> size = image_file_size(name);
    if (!size) return MUSYM;
    ImageRect r = image_rect_of(rectangle);
    if (r.x < 0 || r.y < 0 || r.width == 0 || r.height == 0) return NOSYM;
    // The sums are done in int, so the 16-bit members cannot wrap. In an image 100 wide, x 60 with
    // width 40 fits and width 41 does not.
    if (r.x + r.width > size->width || r.y + r.height > size->height) return NOSYM;
    return YESSYM;
}
