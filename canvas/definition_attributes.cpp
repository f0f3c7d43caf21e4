#include "canvas/definition_attributes.h"

#include "app/windows/color_text.h"
#include "app/windows/cpr_win.h"
#include "app/windows/font_cache.h"
#include "app/windows/gpk_records.h"
#include "app/windows/layout_box.h"
#include "app/windows/script_values.h"
#include "app/windows/window_commands.h"
#include "canvas/definition_slots.h"
#include "canvas/drawing_style.h"
#include "canvas/editing_seams.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "canvas/text_element.h"

#include "engine/kelgen.h"
#include "engine/slot_lookup.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

namespace {

constexpr ColorRef CANVAS_DEFAULT_GREY = 0x808080;
constexpr std::uint32_t BORDER_SUNK_OR_RAISED = 0x20 | 0x40;
constexpr std::uint32_t BORDER_SET_BY_NAME = 0x20000;

ObjectMessageHandler message_handler = nullptr;

// The attribute's value through the style class.
Symbol *style_value(Symbol *definition, const char *key) {
    return KelGetStyle(definition, key, 1);
}

const char *style_text(Symbol *definition, const char *key) {
    return char_or_text_of(style_value(definition, key));
}

const char *own_text(Symbol *definition, const char *key) {
    return char_or_text_of(KelGetAttr(definition, key));
}

bool is_logical(Symbol *v) {
    return !is_no_value(v) && (v == YESSYM || v == NOSYM || (v->flags & FLAG_LOGICAL));
}

bool is_text_or_image(const GpkObject *o) {
    return shape_of(o->type) & MASK_TEXT_IMAGE;
}

bool is_field(const GpkObject *o) {
    return shape_of(o->type) == G_FIELD;
}

bool is_line_or_shape(const GpkObject *o) {
    return shape_of(o->type) & MASK_SHAPE;
}

bool is_plain_text(const GpkObject *o) {
    return o->type == G_TEXT && o->text_kind != 2;
}

bool in_canvas_window(const CPR_WIN *window) {
    return window->kind == WINDOW_CANVAS;
}

DrawingStyle &style_of(CPR_WIN *window) {
    if (!window->currentStyle) NewCurrentStyle(window);
    return *window->currentStyle;
}

// The text of any value, as the transparency attribute reads it.
std::string text_of_any(Symbol *v) {
    if (const char *text = char_or_text_of(v)) return text;
    if (is_no_value(v)) return "";
    Symbol *converted = value_to_char_value(v);
    std::string text = char_or_text_of(converted) ? char_or_text_of(converted) : "";
    free_value(converted);
    return text;
}

void send_built(CPR_WIN *window, GpkObject *o, const std::string &message) {
    if (message.size() <= std::size_t(ATTRIBUTE_MESSAGE_LIMIT))
        SendGpkMess(window, o, message.c_str(), 0);
}

void run_page_command(CPR_WIN *window, const std::string &command) {
    if (command.size() <= std::size_t(ATTRIBUTE_MESSAGE_LIMIT))
        KelCommandParser(window, command.c_str());
}

// Keeps a copy of the spec cut at its first comma and its font from the cache.
void set_object_font(CPR_WIN *window, GpkObject *o, const char *spec) {
    std::string cut(spec ? spec : "");
    cut = cut.substr(0, cut.find(','));
    if (o->font_spec) engine_free(o->font_spec);
    o->font_spec = engine_text_copy(cut.c_str());
    o->font = GetCachedFont(window, o->font_spec, 0);
}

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
    if (is_field(o))
        return GetSysColor(o->field_type == FIELD_TYPE_BUTTON ? COLOR_BTNFACE : COLOR_WINDOW);
    return in_canvas_window(window) ? CANVAS_DEFAULT_GREY : style_of(window).bgc;
}

void apply_colours(CPR_WIN *window, Symbol *d, GpkObject *o) {
    const char *bgc = style_text(d, "bgc");
    o->bgc = bgc ? ColorFromText(bgc) : absent_background(window, o);
    const char *fgc = style_text(d, "fgc");
    o->fgc = fgc ? ColorFromText(fgc) : in_canvas_window(window) ? 0 : style_of(window).fgc;
    o->bdc = is_line_or_shape(o) ? o->bgc : ColorFromText("BTNFACE");
    if (const char *bdc = style_text(d, "bdc")) o->bdc = ColorFromText(bdc);
}

void apply_line(CPR_WIN *window, Symbol *d, GpkObject *o) {
    bool canvas = in_canvas_window(window);
    std::optional<std::int32_t> width = int_of(style_value(d, "line width"));
    o->line_width = width ? *width : canvas ? 0 : style_of(window).line_width;
    Symbol *style = style_value(d, "line style");
    if (is_no_value(style)) {
        o->line_style = canvas ? 0 : style_of(window).line_style;
        return;
    }
    int code = LineStyleFromName(window, char_or_text_of(style));
    if (code >= 0) o->line_style = code;
}

void apply_font(CPR_WIN *window, Symbol *d, GpkObject *o) {
    if (const char *font = style_text(d, "font")) {
        set_object_font(window, o, font);
    } else if (in_canvas_window(window)) {
        set_object_font(window, o, GetDefaultFontSpec());
    } else {
        const DrawingStyle &style = style_of(window);
        o->font = style.font;
        if (o->font_spec) engine_free(o->font_spec);
        o->font_spec = engine_text_copy(style.font_spec);
    }
}

// Screen and saved state agree: a padding outside 0..255 is stored clamped and, in design
// mode, the definition's own slot is rewritten with the clamped value.
void apply_padding(CPR_WIN *window, Symbol *d, GpkObject *o) {
    std::optional<std::int32_t> padding = int_of(style_value(d, "padding"));
    if (!padding) return;
    std::int32_t clamped = std::clamp<std::int32_t>(*padding, 0, 255);
    o->padding = std::uint8_t(clamped);
    bool own = int_of(slot_value(d, "padding")) == padding;
    if (clamped != *padding && own && window->mode == MODE_DESIGN)
        set_int_slot(d, "padding", clamped);
}

void apply_states(CPR_WIN *window, Symbol *d, GpkObject *o) {
    const char *status = own_text(d, "status");
    if (status && std::strcmp(status, "hide") == 0) o->hidden = 1;
    const char *share = own_text(d, "share");
    if (share && std::strcmp(share, "yes") == 0) o->share = 1;
    for (const char *key : {"track", "lock"}) {
        Symbol *v = KelGetAttr(d, key);
        if (is_logical(v)) send_built(window, o, std::string(key) + " " + value_text(v));
    }
}

void apply_fill(CPR_WIN *window, Symbol *d, GpkObject *o, bool fill_lookup) {
    for (const char *key : {"background", "gradient", "tile"}) {
        Symbol *v = fill_lookup ? style_value(d, key) : KelGetAttr(d, key);
        if (is_no_value(v)) continue;
        if (const char *text = char_or_text_of(v))
            send_built(window, o, std::string(key) + " " + text);
        return;
    }
}

void apply_border(CPR_WIN *window, Symbol *d, GpkObject *o) {
    const char *border = style_text(d, "border");
    if (!border) return;
    send_built(window, o, std::string("border ") + border);
    if (!is_field(o) || o->line_width != 0 || !(o->border & BORDER_SUNK_OR_RAISED)) return;
    o->border &= ~0xffffu;
    if (window->mode == MODE_DESIGN) remove_first_value(d, "border");
}

void apply_to_page(CPR_WIN *window, Symbol *d) {
    window->pageStyleClass = nullptr;
    Symbol *styleclass = KelGetAttr(d, "styleclass");
    if (!is_no_value(styleclass)) window->pageStyleClass = styleclass;
    DrawingStyle &style = style_of(window);
    if (const char *bgc = style_text(d, "bgc")) style.bgc = ColorFromText(bgc);
    if (const char *fgc = style_text(d, "fgc")) style.fgc = ColorFromText(fgc);
    if (const char *bdc = style_text(d, "bdc")) style.bdc = ColorFromText(bdc);
    if (std::optional<std::int32_t> width = int_of(style_value(d, "line width")))
        style.line_width = *width;
    if (const char *name = style_text(d, "line style")) {
        int code = LineStyleFromName(window, name);
        if (code >= 0) style.line_style = code;
    }
    if (const char *spec = style_text(d, "font")) {
        const Font *font = GetCachedFont(window, spec, 0);
        if (font != style.font) {
            style.font = font;
            if (style.font_spec) engine_free(style.font_spec);
            style.font_spec = engine_text_copy(spec);
        }
    }
    if (const char *page_fgc = style_text(d, "page fgc"))
        if (window->layoutBox) window->layoutBox->foreground = ColorFromText(page_fgc);
    bool fill_lookup = is_no_value(KelGetAttr(d, "page bgc"));
    if (const char *page_bgc = style_text(d, "page bgc"))
        run_page_command(window, std::string("page bgc ") + page_bgc);
    for (const char *key : {"page background", "page gradient", "page tile"}) {
        Symbol *v = KelGetStyle(d, key, fill_lookup ? 1 : 0);
        if (is_no_value(v)) continue;
        const char *text = char_or_text_of(v);
        if (!text) return;
        std::string command = std::string(key) + " ";
        if (v != YESSYM) command += text;
        run_page_command(window, command);
        return;
    }
}

int apply_builtin_message(CPR_WIN *window, GpkObject *o, const char *text) {
    auto argument = [text](const char *verb) -> const char * {
        std::size_t n = std::strlen(verb);
        return std::strncmp(text, verb, n) == 0 ? text + n : nullptr;
    };
    if (const char *a = argument("track ")) {
        o->track = std::strcmp(a, "yes") == 0;
        return 1;
    }
    if (const char *a = argument("lock ")) {
        o->lock = std::strcmp(a, "yes") == 0 ? LOCK_LOCKED : LOCK_NONE;
        return 1;
    }
    if (const char *a = argument("border ")) {
        int bit = BorderStyleFromName(window, a);
        if (bit < 0) return 0;
        o->border = (o->border & ~0xffffu) | std::uint32_t(bit) | BORDER_SET_BY_NAME;
        return 1;
    }
    return 0;
}

} // namespace

void SetObjectMessageHandler(ObjectMessageHandler handler) {
    message_handler = handler;
}

int SendGpkMess(CPR_WIN *window, GpkObject *object, const char *text, int write_back) {
    if (!object || !text) return 0;
    if (message_handler) return message_handler(window, object, text, write_back);
    return apply_builtin_message(window, object, text);
}

void ApplyDefinitionAttributes(CPR_WIN *window, Symbol *d, GpkObject *o) {
    if (!o) {
        apply_to_page(window, d);
        return;
    }
    reset_object(o);
    Symbol *styleclass = KelGetAttr(d, "styleclass");
    if (!is_no_value(styleclass)) o->styleclass = styleclass;
    bool fill_lookup = is_no_value(KelGetAttr(d, is_plain_text(o) ? "fgc" : "bgc"));
    apply_colours(window, d, o);
    apply_line(window, d, o);
    apply_font(window, d, o);
    Symbol *transparent = style_value(d, "transparent");
    if (!is_no_value(transparent) && (shape_of(o->type) & MASK_TEXT_IMAGE_FIELD))
        o->transparent = text_of_any(transparent) != "no";
    apply_padding(window, d, o);
    apply_states(window, d, o);
    apply_fill(window, d, o, fill_lookup);
    apply_border(window, d, o);
    ApplyShadowFromDefinition(window, d, o);
}

void ApplyShadowFromDefinition(CPR_WIN *window, Symbol *d, GpkObject *o) {
    Symbol *shadow = KelGetAttr(d, "shadow");
    if (is_logical(shadow) && value_text(shadow) && std::strcmp(value_text(shadow), "yes") == 0) {
        SendGpkMess(window, o, "shadow yes", 0);
        return;
    }
    if (!o->shadow) return;
    if (ImagingHooks().deleteShadow) ImagingHooks().deleteShadow(o->shadow);
    o->shadow = nullptr;
}

void RedrawObjectText(CPR_WIN *, GpkObject *o) {
    if (o->shadow && ImagingHooks().rebuildShadow) ImagingHooks().rebuildShadow(o->shadow);
    if (o->type == G_TEXT && o->text) {
        const int one = 1;
        o->text->SetChanged(&one);
    }
}
