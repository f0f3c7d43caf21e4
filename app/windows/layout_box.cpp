// Reading a box's layout slots from a definition: fonts, scale, position and size (as cells,
// pixels or two corner points) and the five colours. Dialog windows use the dialog font and
// halve cell sizes.
#include "records/layout_box.h"

#include "app/windows/color_text.h"
#include "app/windows/cpr_win.h"
#include "app/windows/font_cache.h"
#include "app/windows/int_range.h"
#include "engine/script_values.h"

#include "engine/kelgen.h"
#include "engine/slot_lookup.h"

#include <cstdio>
#include <cstring>
#include <optional>

namespace {

// The slot through the superclass chain, or only the definition's own slot.
Symbol *read_slot(Symbol *definition, const char *name, bool inherit) {
    return inherit ? KelGetAttr(definition, name) : slot_value(definition, name);
}

// Turns cell counts into pixels while on, and passes numbers through otherwise. With charWidth 8
// and rowHeight 26, y(3) is 78 and width(10) is 80 + 4 = 84; a dialog halves them to 39 and 42.
// Products are taken in 64 bits and then clamped.
struct Cells {
    bool on;
    bool dialog;
    std::int32_t charWidth;
    std::int32_t rowHeight;

    std::int32_t halved(std::int64_t v) const { return held_to_int32(dialog ? v >> 1 : v); }
    std::int32_t y(std::int32_t v) const { return on ? halved(std::int64_t(v) * rowHeight) : v; }
    std::int32_t x(std::int32_t v) const { return on ? halved(std::int64_t(v) * charWidth) : v; }
    std::int32_t width(std::int32_t v) const {
        return on ? halved(std::int64_t(v) * charWidth + charWidth / 2) : v;
    }
};

// A slot without a value sets the absent colour, or keeps the current one if keep_when_absent; a
// value that is neither char nor text leaves the colour alone in both cases.
void read_color(Symbol *definition, const char *name, bool inherit, ColorRef absent,
                bool keep_when_absent, ColorRef &color) {
    Symbol *v = read_slot(definition, name, inherit);
    if (is_no_value(v)) {
        if (!keep_when_absent) color = absent;
        return;
    }
    if (const char *text = char_or_text_of(v)) color = ColorFromText(text);
}
} // namespace

// A negative position, such as the -1 of an unset one, counts as 0, and the far edges start from
// that: x -1 and width 100 give 0 to 100. x and y themselves do not change.
void LayoutBox::GetRect(std::int32_t *rect) const {
    const std::int32_t left = x < 0 ? 0 : x, top = y < 0 ? 0 : y;
    rect[0] = left;
    rect[1] = top;
    rect[2] = held_to_int32(std::int64_t(left) + width);
    rect[3] = held_to_int32(std::int64_t(top) + height);
}

void LayoutBox::ReadAttributes(Symbol *definition, bool inherit, bool default_border) {
    bool dialog = owner && owner->kind == WINDOW_DIALOG;

    // A slot without a value keeps the font of an earlier read; the default comes in only when
    // there is none.
    Symbol *font_slot = read_slot(definition, "font", inherit);
    if (const char *spec = char_or_text_of(font_slot)) {
        font = GetCachedFont(owner, spec, 0);
        fontSpec = spec;
    } else if (is_no_value(font_slot) && !font) {
        // The default and dialog fonts live in the cache for the life of the process.
        fontSpec = dialog ? GetDialogFontSpec() : GetDefaultFontSpec();
        font = GetCachedFont(owner, fontSpec, 0);
    }
    charWidth = GetFontWidth(owner, fontSpec);
    // The width is 0 when no font entry could be had, which would collapse all columns onto 0.
    if (charWidth == 0) charWidth = 8;
    lineHeight = GetFontHeight(owner, fontSpec);
    if (lineHeight < 0) lineHeight = 16;

    // Unlike the font above, a title bar font without a value clears an earlier one.
    Symbol *title_slot = read_slot(definition, "title_bar_font", inherit);
    if (is_no_value(title_slot)) {
        titleBarFont = nullptr;
        titleBarFontSpec = nullptr;
    } else if (const char *spec = char_or_text_of(title_slot)) {
        titleBarFont = GetCachedFont(owner, spec, 0);
        titleBarFontSpec = spec;
    }

    // Set anew on each read, so only a char value "pixel" or "unit" leaves cells. Both make Cells
    // pass numbers through.
    scale = SCALE_CELLS;
    Symbol *scale_slot = read_slot(definition, "scale", inherit);
    if (!is_no_value(scale_slot) && value_type(scale_slot) == TYPE_CHAR) {
        const char *word = value_text(scale_slot);
        if (word && std::strcmp(word, "pixel") == 0) scale = SCALE_PIXEL;
        if (word && std::strcmp(word, "unit") == 0) scale = SCALE_UNITS;
    }
    // A row is one and a half lines and 2 pixels: a lineHeight of 16 gives 16 + 8 + 2 = 26.
    Cells cells{scale == SCALE_CELLS, dialog, charWidth, lineHeight + lineHeight / 2 + 2};

    const std::optional<std::int32_t> row = int_of(read_slot(definition, "row", inherit));
    const std::optional<std::int32_t> col = int_of(read_slot(definition, "col", inherit));
    const std::int32_t wide = int_of(read_slot(definition, "width", inherit)).value_or(0);
    const std::int32_t deep = int_of(read_slot(definition, "depth", inherit)).value_or(0);
    // -1 marks a position the definition does not give; sizes that are missing or not above zero
    // become 1.
    y = row ? cells.y(*row) : -1;
    x = col ? cells.x(*col) : -1;
    width = wide > 0 ? cells.width(wide) : 1;
    height = deep > 0 ? cells.y(deep) : 1;

    char point[16];
    // The slots are POINT00001 and POINT00002, read from the definition itself whatever inherit
    // says; the value is x and the certification is y. The first point must go first, as the
    // second becomes a size by subtracting x and y.
    for (int n = 1; n <= 2; ++n) {
        std::snprintf(point, sizeof point, "POINT%.5d", n);
        const std::optional<std::int32_t> point_x = int_of(slot_value(definition, point));
        const std::optional<std::int32_t> point_y = int_of(slot_certification(definition, point));
        const bool has_x = point_x.has_value(), has_y = point_y.has_value();
        const std::int32_t px = point_x.value_or(0), py = point_y.value_or(0);
        if (n == 1) {
            if (has_x) x = cells.x(px);
            if (has_y) y = cells.y(py);
            fromCornerPoints = has_x || has_y;
        } else {
            // With charWidth 8, no dialog and x at 16, a second x of 20 gives 164 - 16 = 148.
            if (has_x) width = held_to_int32(std::int64_t(cells.width(px)) - x);
            if (has_y) height = held_to_int32(std::int64_t(cells.y(py)) - y);
        }
    }

    // Held last, since the corner points may have replaced the values from row, col, width and
    // depth.
    x = held_to_coordinate(std::int64_t(x));
    y = held_to_coordinate(std::int64_t(y));
    width = held_to_coordinate(std::int64_t(width));
    height = held_to_coordinate(std::int64_t(height));

    // fgc, bgc and txc come from the definition's own slots only; bdc and hlc follow inherit, and
    // a missing hlc keeps the highlight.
    read_color(definition, "fgc", false, GetSysColor(COLOR_WINDOWTEXT), false, foreground);
    ColorRef window_background = dialog ? GetSysColor(COLOR_BTNFACE)
                                 : owner && owner->kind == WINDOW_FRAME
                                     ? GetSysColor(COLOR_APPWORKSPACE)
                                     : GetSysColor(COLOR_WINDOW);
    read_color(definition, "bgc", false, window_background, false, background);
    backgroundBrush = solid_brush(background);
    read_color(definition, "bdc", inherit, default_border ? GetSysColor(COLOR_WINDOW) : 0, false,
               border);
    read_color(definition, "hlc", inherit, 0, true, highlight);
    read_color(definition, "txc", false, GetSysColor(COLOR_WINDOWTEXT), false, text);
}

LayoutBoxOwner::~LayoutBoxOwner() {
    delete box_;
}

void LayoutBoxOwner::reset(LayoutBox *box) {
    // Resetting to the box already owned must not delete it.
    if (box == box_) return;
    delete box_;
    box_ = box;
}
