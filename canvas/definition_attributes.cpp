/*
 * Carries the attributes of a script definition over to a canvas object, or to the page when no
 * object is given. An object is first reset, then colours, line, font, transparency, padding,
 * states, fill, border and shadow are applied in that order, since later steps read what earlier
 * ones set. Attributes are looked up either through the style class or on the definition alone.
 * Missing ones fall back to fixed defaults in a canvas window and to the window's current style
 * elsewhere. Some attributes are stored directly; others are sent as text messages to the object
 * or the window.
 */
#include "canvas/definition_attributes.h"

#include "app/windows/color_text.h"
#include "app/windows/cpr_win.h"
#include "app/windows/font_cache.h"
#include "app/windows/int_range.h"
#include "app/windows/window_commands.h"
#include "canvas/definition_slots.h"
#include "canvas/drawing_style.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "canvas/object_imaging_hooks.h"
#include "canvas/object_index.h"
#include "canvas/text_element.h"
#include "engine/script_values.h"
#include "platform/base/hook_defaults.h"
#include "records/gpk_records.h"
#include "records/layout_box.h"

#include "engine/kelgen.h"
#include "engine/slot_lookup.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

namespace {

constexpr ColorRef CANVAS_DEFAULT_GREY = 0x808080;
constexpr std::uint32_t BORDER_SUNK_OR_RAISED = 0x20 | 0x40;

constexpr bool STYLE = true; // through the style class
constexpr bool OWN = false;

// Accepts the yes and no symbols as well as values flagged logical; a missing value is not
// logical.
bool is_logical(Symbol *v) {
    return !is_no_value(v) && (v == YESSYM || v == NOSYM || (v->flags & FLAG_LOGICAL));
}

bool is_text_or_image(const GpkObject *o) {
    return shape_of(o->type) & MASK_TEXT_IMAGE;
}

bool is_plain_text(const GpkObject *o) {
    return o->type == G_TEXT && o->text_kind != TEXT_KIND_HTML;
}

bool in_canvas_window(const CPR_WIN *window) {
    return window->kind == WINDOW_CANVAS;
}

// Creates the window's style on first need, so callers can use the reference without a test.
DrawingStyle &style_of(CPR_WIN *window) {
    if (!window->currentStyle) NewCurrentStyle(window);
    return *window->currentStyle;
}

// The text of any value, as the transparency attribute reads it.
std::string text_of_any(Symbol *v) {
    if (const char *text = char_or_text_of(v)) return text;
    if (is_no_value(v)) return "";
    // The converted value belongs to this function and is freed below, so its text is copied into
    // a string first.
    Symbol *converted = value_to_char_value(v);
    std::string text = char_or_text_of(converted) ? char_or_text_of(converted) : "";
    free_value(converted);
    return text;
}

void send_built(CPR_WIN *window, GpkObject *o, const std::string &message) {
    // A message over the limit is dropped whole, because a cut one could mean something else.
    if (message.size() <= std::size_t(ATTRIBUTE_MESSAGE_LIMIT))
        SendGpkMess(window, o, message.c_str(), 0);
}

void run_page_command(CPR_WIN *window, const std::string &command) {
    if (command.size() <= std::size_t(ATTRIBUTE_MESSAGE_LIMIT))
        KelCommandParser(window, command.c_str());
}

// Keeps a copy of the font spec cut at its first comma and its font from the cache.
// The copy is made in place, without a string of its own first: every object takes one.
void set_object_font(CPR_WIN *window, GpkObject *o, const char *spec) {
    if (!spec) spec = "";
    // A spec of "Sans,12" keeps only "Sans": length is 4 and 5 bytes are allocated. Without a
    // comma the whole text is kept.
    std::size_t length = std::strcspn(spec, ",");
    auto *cut = static_cast<char *>(engine_alloc(length + 1));
    if (cut) {
        std::memcpy(cut, spec, length);
        cut[length] = '\0';
    }
    // The old spec is freed only after the copy, so spec may point into the object's own
    // font_spec.
    if (o->font_spec) engine_free(o->font_spec);
    o->font_spec = cut;
    o->font = GetCachedFont(window, o->font_spec, 0);
}

// Clears what a previous definition may have left, since the later steps mostly write only
// attributes that are present. The default for transparent depends on type and field_type, so both
// must be set before this runs.
void reset_object(GpkObject *o) {
    o->styleclass = nullptr;
    o->transparent = is_text_or_image(o) || o->field_type == FIELD_TYPE_CONTAINER;
    o->hidden = 0;
    o->lock = LOCK_NONE;
    o->border = 0;
    o->padding = 0;
    o->share = 0;
}

ColorRef absent_background(CPR_WIN *window, const GpkObject *o) {
    if (IsFieldType(o->type))
        return GetSysColor(o->field_type == FIELD_TYPE_BUTTON ? COLOR_BTNFACE : COLOR_WINDOW);
    return in_canvas_window(window) ? CANVAS_DEFAULT_GREY : style_of(window).bgc;
}

void apply_colours(CPR_WIN *window, Symbol *d, GpkObject *o) {
    LookedUp bgc(d, "bgc", STYLE), fgc(d, "fgc", STYLE), bdc(d, "bdc", STYLE);
    o->bgc = bgc.text() ? ColorFromText(bgc.text()) : absent_background(window, o);
    o->fgc = fgc.text()                 ? ColorFromText(fgc.text())
             : in_canvas_window(window) ? 0
                                        : style_of(window).fgc;
    // Lines and shapes take their background as border colour, so bgc has to be settled first. An
    // explicit bdc then overrides either default.
    o->bdc = IsLineOrShape(o->type) ? o->bgc : ColorFromText("BTNFACE");
    if (bdc.text()) o->bdc = ColorFromText(bdc.text());
}

void apply_line(CPR_WIN *window, Symbol *d, GpkObject *o) {
    bool canvas = in_canvas_window(window);
    std::optional<std::int32_t> width = LookedUp(d, "line width", STYLE).number();
    o->line_width = width    ? held_to_extent(std::int64_t(*width))
                    : canvas ? 0
                             : style_of(window).line_width;
    LookedUp style(d, "line style", STYLE);
    if (!style.present()) {
        o->line_style = canvas ? 0 : style_of(window).line_style;
        return;
    }
    int code = LineStyleFromName(window, style.text());
    // A name that is not recognised gives a negative code and leaves the object's line style as it
    // was.
    if (code >= 0) o->line_style = code;
}

void apply_font(CPR_WIN *window, Symbol *d, GpkObject *o) {
    LookedUp font(d, "font", STYLE);
    if (font.text()) {
        set_object_font(window, o, font.text());
    } else if (in_canvas_window(window)) {
        set_object_font(window, o, GetDefaultFontSpec());
    } else {
        const DrawingStyle &style = style_of(window);
        // The font is shared with the style, but the spec is copied, because each object frees its
        // own.
        o->font = style.font;
        if (o->font_spec) engine_free(o->font_spec);
        o->font_spec = engine_text_copy(style.font_spec);
    }
}

// Screen and saved state agree: a padding outside 0..255 is stored clamped and, in design
// mode, the definition's own slot is rewritten with the clamped value.
void apply_padding(CPR_WIN *window, Symbol *d, GpkObject *o) {
    std::optional<std::int32_t> padding = LookedUp(d, "padding", STYLE).number();
    if (!padding) return;
    std::int32_t clamped = std::clamp<std::int32_t>(*padding, 0, 255);
    o->padding = std::uint8_t(clamped);
    // True when the definition itself holds the value found. A padding inherited from the style
    // class is clamped for the object only and never written into the definition. For example, an
    // own 300 is stored as 255 and, in design mode, the slot becomes 255 too.
    bool own = int_of(slot_value(d, "padding")) == padding;
    if (clamped != *padding && own && window->mode == MODE_DESIGN)
        set_int_slot(d, "padding", clamped);
}

void apply_states(CPR_WIN *window, Symbol *d, GpkObject *o) {
    // These flags are only ever switched on here; reset_object has already cleared them.
    if (text_is(LookedUp(d, "status", OWN).get(), "hide")) o->hidden = 1;
    if (text_is(LookedUp(d, "share", OWN).get(), "yes")) o->share = 1;
    static constexpr SlotName keys[] = {"track", "lock"};
    for (SlotName key : keys) {
        LookedUp v(d, key, OWN);
        if (is_logical(v.get()))
            send_built(window, o, std::string(key.text()) + " " + value_text(v.get()));
    }
}

void apply_fill(CPR_WIN *window, Symbol *d, GpkObject *o, bool fill_lookup) {
    static constexpr SlotName keys[] = {"background", "gradient", "tile"};
    for (SlotName key : keys) {
        LookedUp v(d, key, fill_lookup);
        if (!v.present()) continue;
        if (v.text()) send_built(window, o, std::string(key.text()) + " " + v.text());
        // The first key present decides, even when it has no text and so sends nothing. A
        // background therefore hides a gradient or tile in the same definition.
        return;
    }
}

void apply_border(CPR_WIN *window, Symbol *d, GpkObject *o) {
    LookedUp border(d, "border", STYLE);
    if (!border.text()) return;
    send_built(window, o, std::string("border ") + border.text());
    // Looks at the border bits after the message above has been handled, and at the line width set
    // by apply_line. A field with a sunken or raised border and line width 0 loses the low 16
    // style bits; in design mode the slot's value goes as well, so the definition matches.
    if (!IsFieldType(o->type) || o->line_width != 0 || !(o->border & BORDER_SUNK_OR_RAISED)) return;
    o->border &= ~0xffffu;
    if (window->mode == MODE_DESIGN) remove_first_value(d, "border");
}

void apply_to_page(CPR_WIN *window, Symbol *d) {
    window->pageStyleClass = nullptr;
    Symbol *styleclass = KelGetAttr(d, "styleclass");
    if (!is_no_value(styleclass)) window->pageStyleClass = styleclass;
    DrawingStyle &style = style_of(window);
    for (auto [key, colour] : {std::pair{"bgc", &style.bgc}, std::pair{"fgc", &style.fgc},
                               std::pair{"bdc", &style.bdc}}) {
        LookedUp v(d, key, STYLE);
        if (v.text()) *colour = ColorFromText(v.text());
    }
    if (std::optional<std::int32_t> width = LookedUp(d, "line width", STYLE).number())
        style.line_width = held_to_extent(std::int64_t(*width));
    LookedUp line_style(d, "line style", STYLE);
    int code = line_style.text() ? LineStyleFromName(window, line_style.text()) : -1;
    if (code >= 0) style.line_style = code;
    LookedUp spec(d, "font", STYLE);
    const Font *font = spec.text() ? GetCachedFont(window, spec.text(), 0) : nullptr;
    // Compares font pointers, so the style's spec is replaced only when the cache returns a
    // different font.
    if (spec.text() && font != style.font) {
        style.font = font;
        if (style.font_spec) engine_free(style.font_spec);
        style.font_spec = engine_text_copy(spec.text());
    }
    LookedUp page_fgc(d, "page fgc", STYLE);
    if (page_fgc.text() && window->layoutBox)
        window->layoutBox->foreground = ColorFromText(page_fgc.text());
    // A "page bgc" of the page's own keeps fills of the style class from covering it; only the
    // definition's own fills are then considered.
    bool fill_lookup = !LookedUp(d, "page bgc", OWN).present();
    LookedUp page_bgc(d, "page bgc", STYLE);
    if (page_bgc.text()) run_page_command(window, std::string("page bgc ") + page_bgc.text());
    for (const char *key : {"page background", "page gradient", "page tile"}) {
        LookedUp v(d, key, fill_lookup);
        if (!v.present()) continue;
        if (!v.text()) return;
        std::string command = std::string(key) + " ";
        // A plain yes is not passed on as an argument: the command is then just the key and a
        // space.
        if (v.get() != YESSYM) command += v.text();
        run_page_command(window, command);
        return;
    }
}

} // namespace

void ApplyDefinitionAttributes(CPR_WIN *window, Symbol *d, GpkObject *o) {
    if (!o) {
        apply_to_page(window, d);
        return;
    }
    ReadingDefinition reading(d);
    reset_object(o);
    Symbol *styleclass = reading.attr("styleclass");
    if (!is_no_value(styleclass)) o->styleclass = styleclass;
    // Plain text is judged by its fgc, other objects by their bgc. If the definition sets that
    // colour itself, a fill from the style class is ignored; otherwise the style class may supply
    // one.
    bool fill_lookup =
        !LookedUp(d, is_plain_text(o) ? SlotName("fgc") : SlotName("bgc"), OWN).present();
    apply_colours(window, d, o);
    apply_line(window, d, o);
    apply_font(window, d, o);
    LookedUp transparent(d, "transparent", STYLE);
    // Only the text "no" makes the object opaque; any other value present, even one with empty
    // text, makes it transparent.
    if (transparent.present() && (shape_of(o->type) & MASK_TEXT_IMAGE_FIELD))
        o->transparent = text_of_any(transparent.get()) != "no";
    apply_padding(window, d, o);
    apply_states(window, d, o);
    apply_fill(window, d, o, fill_lookup);
    apply_border(window, d, o);
    ApplyShadowFromDefinition(window, d, o);
    ReindexObject(o); // its line width may have changed
}

void ApplyShadowFromDefinition(CPR_WIN *window, Symbol *d, GpkObject *o) {
    LookedUp shadow(d, "shadow", OWN);
    // Only a logical yes on the definition itself asks for a shadow. Any other value, or none,
    // removes an existing one.
    if (is_logical(shadow.get()) && value_text(shadow.get()) &&
        std::strcmp(value_text(shadow.get()), "yes") == 0) {
        SendGpkMess(window, o, "shadow yes", 0);
        return;
    }
    if (!o->shadow) return;
    ImagingHooks().deleteShadow(o->shadow);
    // Cleared before reindexing, so the index is not updated from a deleted shadow.
    o->shadow = nullptr;
    ReindexObject(o); // a shadow paints beyond the object
}

void RedrawObjectText(CPR_WIN *, GpkObject *o) {
    // The shadow is rebuilt for an object of any type, while the text element is marked changed
    // only for a text object that has one.
    if (o->shadow) ImagingHooks().rebuildShadow(o->shadow);
    if (o->type == G_TEXT && o->text) {
        const int one = 1;
        o->text->SetChanged(&one);
    }
}
