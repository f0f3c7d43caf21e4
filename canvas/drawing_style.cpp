/*
 * Keeps the current drawing style of a window, its colours, line settings and font, and copies it
 * to and from objects. A style starts from the window's layout box, is changed by type bits
 * through SetCurrentStyle, and is stamped on an object by ApplyCurrentStyle; TrackObjectStyle goes
 * the other way and makes an object's look current. A font is held as a pair, a cached font and a
 * text naming it. Each style and object owns its own copy of that text, so it is replaced through
 * replace_spec and not by assignment.
 */
#include "canvas/drawing_style.h"

#include "app/windows/color_text.h"
#include "app/windows/cpr_win.h"
#include "app/windows/font_cache.h"
#include "app/windows/int_range.h"
#include "app/windows/window_list.h"
#include "canvas/definition_writers.h"
#include "canvas/graphic_types.h"
#include "canvas/object_index.h"
#include "engine/script_values.h"
#include "records/gpk_records.h"
#include "records/layout_box.h"

#include "engine/kelgen.h"

#include <cstring>
#include <string>

namespace {

// Frees the old text before copying the new one, so text must not point into spec itself.
void replace_spec(char *&spec, const char *text) {
    if (spec) engine_free(spec);
    spec = engine_text_copy(text);
}

bool has_real_definition(const GpkObject *object) {
    return !is_no_value(object->definition);
}

} // namespace

// Any earlier style is deleted first, so a pointer to it must not be kept across this call.
void NewCurrentStyle(CPR_WIN *window) {
    FreeCurrentStyle(window);
    window->currentStyle = new DrawingStyle;
    ResetCurrentStyle(window);
}

void FreeCurrentStyle(CPR_WIN *window) {
    DrawingStyle *style = window->currentStyle;
    if (!style) return;
    // The text belongs to the engine's allocator and is not released by delete, so it has to go
    // first. Clearing the window's pointer afterwards makes a second call do nothing.
    if (style->font_spec) engine_free(style->font_spec);
    delete style;
    window->currentStyle = nullptr;
}

void ResetCurrentStyle(CPR_WIN *window) {
    DrawingStyle *style = window->currentStyle;
    if (!style) return;
    // Without a layout box the colours become 0 and the style has no font.
    const LayoutBox *box = window->layoutBox.get();
    style->fgc = box ? box->text : 0;
    style->bgc = box ? box->background : 0;
    style->bdc = box ? box->border : 0;
    style->line_width = 0;
    style->line_style = 0;
    style->reserved_word = 3;
    style->font = box ? box->font : nullptr;
    replace_spec(style->font_spec, box ? box->fontSpec : nullptr);
}

void GiveDrawnShapeVisiblePen(CPR_WIN *window, GpkObject *object) {
    const LayoutBox *box = window->layoutBox.get();
    if (!box || !object || object->bgc != box->background) return;
    // The style's colour is the page's own background, which would draw the shape invisible.
    const int light = (box->background & 0xff) + ((box->background >> 8) & 0xff) +
                      ((box->background >> 16) & 0xff);
    // The page's text colour is preferred, unless it equals the background too. Then brightness
    // decides: a background with all channels at 192 sums to 576, above 384, and gets black; one
    // at 64 sums to 192 and gets white.
    object->bgc = box->text != box->background ? box->text
                  : light > 3 * 128            ? RGB(0, 0, 0)
                                               : RGB(255, 255, 255);
}

void SetCurrentStyleAll(CPR_WIN *window, std::uint32_t type_bits, const char *text,
                        std::int32_t number, SlotPacket *) {
    SetCurrentStyle(window, type_bits, text, number);
    for (CPR_WIN *w : RedirectTargets(window))
        SetCurrentStyle(w, type_bits, text, number);
}

ColorRef StyleColorFromText(const char *text) {
    std::string buffer(text, strnlen(text, COLOR_TEXT_BUFFER - 1));
    // Hex digits padded with blanks become valid this way: "# 1 2 3" is read as "#010203".
    if (!buffer.empty() && buffer[0] == '#')
        for (char &c : buffer)
            if (c == ' ') c = '0';
    return ColorFromText(buffer.c_str());
}

void SetStyleFont(CPR_WIN *window, DrawingStyle *style, const char *text) {
    std::string name;
    if (text) {
        // Cuts at the last comma, so "Arial,Bold,12" becomes "Arial,Bold". A null text leaves the
        // name empty, which clears the font.
        const char *comma = std::strrchr(text, ',');
        name = comma ? std::string(text, std::size_t(comma - text)) : std::string(text);
    }
    if (name == "default") name = "system";
    const Font *font = name.empty() ? nullptr : GetCachedFont(window, name.c_str(), 0);
    // The same cached font keeps the text already stored, even if it was asked for by another
    // name.
    if (font == style->font) return;
    style->font = font;
    replace_spec(style->font_spec, name.empty() ? nullptr : name.c_str());
}

// Several bits may be set in one call and each is handled on its own. For colours and line type a
// text takes precedence over the number; the line width is read from the number even when a text
// is given.
void SetCurrentStyle(CPR_WIN *window, std::uint32_t bits, const char *text, std::int32_t number) {
    DrawingStyle *style = window->currentStyle;
    if (!style) return;
    if (bits & G_COLOR) style->bgc = text ? StyleColorFromText(text) : ColorRef(number);
    if (bits & G_TEXTCOLOR) style->fgc = text ? StyleColorFromText(text) : ColorRef(number);
    if (bits & G_FONT) SetStyleFont(window, style, text);
    if (bits & G_LINE_TYPE) {
        int code = text ? LineStyleFromName(window, text) : number;
        // A negative code, as for a name that yields no style, falls back to 0.
        style->line_style = code < 0 ? 0 : code;
    }
    if (bits & G_LINE_WIDTH) style->line_width = held_to_extent(std::int64_t(number));
}

void ApplyCurrentStyle(CPR_WIN *window, GpkObject *object) {
    if (!window->currentStyle) NewCurrentStyle(window);
    const DrawingStyle *style = window->currentStyle;
    object->fgc = style->fgc;
    object->bgc = style->bgc;
    object->font = style->font;
    replace_spec(object->font_spec, style->font_spec);
    object->line_width = style->line_width;
    object->line_style = style->line_style;
    ReindexObject(object); // its line width may have changed
    // The slots are written last, from the finished object, so the definition agrees with what is
    // drawn.
    if (has_real_definition(object)) WriteObjectStyleSlots(window, object->definition, object);
}

void TakeObjectStyle(CPR_WIN *, GpkObject *object, DrawingStyle *style) {
    style->fgc = object->fgc;
    style->bgc = object->bgc;
    // Equal font pointers mean that the text can stay, the same rule as in SetStyleFont.
    if (object->font != style->font) {
        style->font = object->font;
        replace_spec(style->font_spec, object->font_spec);
    }
    style->line_width = object->line_width;
    style->line_style = object->line_style;
}

void TrackObjectStyle(CPR_WIN *window, GpkObject *object, int flag) {
    if (object->state != OBJECT_LIVE || object->lock != LOCK_NONE) return;
    if (!window->currentStyle) NewCurrentStyle(window);
    TakeObjectStyle(window, object, window->currentStyle);
    // A flag other than 0 stops once the style is taken over. With 0 the object also becomes the
    // list's last one and its slots are brought up to date.
    if (flag != 0) return;
    if (window->gpkList) window->gpkList->last = object;
    WriteObjectStyleSlots(window, object->definition, object);
}
