#include "canvas/editing/style_changes.h"

#include "app/windows/color_text.h"
#include "app/windows/cpr_win.h"
#include "app/windows/window_commands.h"
#include "canvas/definition_attributes.h"
#include "canvas/definition_slots.h"
#include "canvas/drawing_style.h"
#include "canvas/editing/script_events.h"
#include "canvas/editing_seams.h"
#include "canvas/graphic_types.h"
#include "canvas/object_imaging_hooks.h"
#include "canvas/object_index.h"
#include "canvas/picture_calls.h"
#include "canvas/text_element.h"
#include "canvas/undo_records.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "engine/slot_lookup.h"

#include <QWidget>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

constexpr char PAGE_PREFIX[] = "page ";
constexpr std::size_t PAGE_PREFIX_LENGTH = sizeof PAGE_PREFIX - 1;

const char *const CLASS_SLOTS[] = {"fgc",    "bgc",        "font",     "line width", "line style",
                                   "tile",   "background", "gradient", "justify",    "transparent",
                                   "border", "bdc",        "padding",  "adjust rgb", "css"};
const char *const PAGE_CLASS_SLOTS[] = {"page fgc", "page bgc", "page tile", "page gradient",
                                        "page background"};

bool has_value(Symbol *frame, const char *slot) {
    return !is_no_value(slot_value(frame, slot));
}

// The class's "adjust rgb" as three numbers; none gives 0 0 0.
void adjust_image_colours(Symbol *definition, CPV2_Image *image) {
    std::int16_t red = 0, green = 0, blue = 0;
    const LookedUp adjust(definition, "adjust rgb", true);
    if (const char *text = adjust.text()) std::sscanf(text, "%hd %hd %hd", &red, &green, &blue);
    Pictures().setAdjustRgb(image, &red, &green, &blue);
}

void show_on_side_view(CPR_WIN *w, const GpkObject *o) {
    QWidget *view = nullptr;
    if (w->mode == MODE_INPUT)
        view = o->side == 1 ? w->inputView : w->panelView;
    else
        view = o->side == 1 ? w->activeView : w->panelView;
    if (view) w->view = view;
}

// The field definition's slot that follows a style change in design mode.
const char *field_slot_of(std::uint32_t mask) {
    if (mask & G_COLOR) return "bgc";
    if (mask & G_FONT) return "font";
    if (mask & G_TEXTCOLOR) return "txc";
    if (mask & G_LINE_TYPE) return "line style";
    return nullptr;
}

bool is_plain_text(const GpkObject *o) {
    return o && shape_of(o->type) == G_TEXT && o->text_kind != TEXT_KIND_HTML;
}

void mark_changed(GpkObject *o) {
    if (o && shape_of(o->type) == G_TEXT && o->text) o->text->changed = 1;
}

} // namespace

void ApplyStyleChange(CPR_WIN *window, std::uint32_t mask, GpkObject *o, int, const char *text,
                      int number) {
    if (!o) return;
    if (mask & G_TEXTCOLOR) {
        AddUndoOperation(window, o, G_TEXTCOLOR, ColorToText(o->fgc), 0);
        o->fgc = StyleColorFromText(text ? text : "");
    }
    if (mask & G_COLOR) {
        AddUndoOperation(window, o, G_COLOR, ColorToText(o->bgc), 0);
        o->bgc = StyleColorFromText(text ? text : "");
    }
    if (mask & G_LINE_WIDTH) {
        // A thinner line repaints the extent the wider one covered.
        if (number < o->line_width) InvalidateObject(window, o);
        AddUndoOperation(window, o, G_LINE_WIDTH, nullptr, o->line_width);
        o->line_width = number;
        ReindexObject(o);
    }
    if (mask & G_LINE_TYPE) {
        AddUndoOperation(window, o, G_LINE_TYPE, nullptr, o->line_style);
        // Undo hands the old code back as the number.
        const int code = text ? LineStyleFromName(window, text) : number;
        o->line_style = code < 0 ? 0 : code;
    }
    if (mask & G_FONT) {
        if ((mask & G_TEXTCOLOR) && window->gpkList) --window->gpkList->undo_group;
        AddUndoOperation(window, o, G_FONT, o->font_spec, 0);
        SetObjectFontFromSpec(window, o, text);
    }
    const char *slot = field_slot_of(mask);
    if (window->mode != MODE_INPUT && IsFieldType(o->type) && is_definition(o->definition) &&
        slot) {
        remove_first_value(o->definition, slot);
        def_slot(o->definition, slot, make_constant(TYPE_CHAR, 0, 0, text ? text : ""), YESSYM,
                 MUSYM);
    }
    show_on_side_view(window, o);
    mark_changed(o);
    InvalidateObject(window, o);
}

int ClearStyleSlot(Symbol *definition, Symbol *style_class, const char *slot, bool force) {
    if (!is_definition(definition)) return 0;
    if (!has_value(definition, slot)) return 1;
    if (!force) {
        const char *in_class = std::strncmp(slot, PAGE_PREFIX, PAGE_PREFIX_LENGTH) == 0
                                   ? slot + PAGE_PREFIX_LENGTH
                                   : slot;
        if (!is_definition(style_class) || is_no_value(KelGetAttr(style_class, in_class))) return 1;
    }
    remove_first_value(definition, slot);
    return 1;
}

int ApplyStyleClass(CPR_WIN *window, Symbol *definition, GpkObject *o, Symbol *style_class,
                    int force) {
    if (!is_definition(definition)) return 0;
    for (const char *slot : CLASS_SLOTS)
        ClearStyleSlot(definition, style_class, slot, force != 0);
    if (!o) {
        KelCommandParser(window, "page bgc white");
        bool class_has_background = false;
        for (const char *slot : {"bgc", "background", "gradient", "tile"})
            class_has_background =
                class_has_background || !is_no_value(KelGetAttr(style_class, slot));
        if (!force || class_has_background) KelCommandParser(window, "page background ");
        for (const char *slot : PAGE_CLASS_SLOTS)
            ClearStyleSlot(definition, style_class, slot, force != 0);
    }
    const char *colour_slot = is_plain_text(o) ? "fgc" : o ? "bgc" : "page bgc";
    if (!has_value(definition, colour_slot)) {
        for (const char *slot : {"tile", "gradient", "background"}) {
            char page_slot[32];
            std::snprintf(page_slot, sizeof page_slot, "%s%s", PAGE_PREFIX, slot);
            DeleteSlot(definition, o ? slot : page_slot);
        }
    }
    remove_first_value(definition, "styleclass");
    def_slot(definition, "styleclass", style_class, YESSYM, MUSYM);
    ApplyDefinitionAttributes(window, definition, o);
    if (o && shape_of(o->type) == G_IMAGE && o->image && ImagingHooks().isPlainBitmap(o->image))
        adjust_image_colours(definition, o->image);
    if (o && shape_of(o->type) == G_TEXT && o->text) {
        if (TextLayoutWords *words = LayoutWordsOf(o->text)) {
            const LookedUp style(definition, "justify", true);
            const char *justify = style.text();
            words->justification =
                !justify                             ? TextLayoutWords::JUSTIFY_LEFT
                : strcasecmp(justify, "center") == 0 ? TextLayoutWords::JUSTIFY_CENTER
                : strcasecmp(justify, "right") == 0  ? TextLayoutWords::JUSTIFY_RIGHT
                                                     : TextLayoutWords::JUSTIFY_LEFT;
        }
    }
    if (o && o->state == OBJECT_LIVE && !o->hidden) {
        mark_changed(o);
        InvalidateObject(window, o);
    } else if (!o) {
        QWidget *whole = window->frame ? window->frame : window->dialog;
        if (whole) whole->update();
    }
    return 1;
}
