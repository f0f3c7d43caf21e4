/*
 * Writes canvas objects back into definitions while a window is in design mode. A geometry writer
 * makes a freshly named definition, fills in the shape's point slots, ties it to the object and
 * then adds the style slots. WriteObjectStyleSlots also serves the page itself when it is given no
 * object. For a copied object, RebuildObjectDefinition writes new geometry, copies the source's
 * attributes over it and has the object reloaded. Static tables remember which names were given
 * out, so that naming many objects stays quick.
 */
#include "canvas/definition_writers.h"

#include "app/windows/color_text.h"
#include "app/windows/cpr_win.h"
#include "app/windows/font_cache.h"
#include "canvas/definition_attributes.h"
#include "canvas/definition_slots.h"
#include "canvas/drawing_style.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "canvas/kinds/object_kind.h"
#include "canvas/object_imaging_hooks.h"
#include "canvas/text_element.h"
#include "records/gpk_records.h"
#include "records/layout_box.h"

#include "engine/kelgen.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <string>

namespace {

constexpr int SECONDS_PER_DAY = 24 * 60 * 60;

struct PrefixRow {
    std::uint32_t shape;
    const char *prefix;
};

// Looked up by shape without the filled bit, so a filled box and a plain one both get "GBX" names.
// A shape that is not listed gets no definition.
constexpr PrefixRow definition_prefixes[] = {
    {G_LINE, "GDA"},   {G_TEXT, "GTX"},     {G_CIRCLE, "GCR"}, {G_ARC, "GAR"},
    {G_BOX, "GBX"},    {G_POLYLINE, "GPL"}, {G_CURVE, "GCV"},  {G_IMAGE, "GIM"},
    {G_BITMAP, "GBM"}, {G_FIELD, "FLD"},    {G_GROUP, "GR"},
};

// Filled forms exist for circle, arc, box, polyline and curve only.
constexpr std::uint32_t FILLABLE = G_CIRCLE | G_ARC | G_BOX | G_POLYLINE | G_CURVE;

bool name_taken(const char *name) {
    return find_variable(name) != nil_symbol();
}

// The variable holds its own name as its text. A field is left without a "type" slot.
Symbol *define_definition(std::uint32_t type, const char *name) {
    Symbol *definition = set_variable(name, TYPE_CHAR, 0, 0, name);
    if (type != G_FIELD) {
        def_slot(definition, "type", GraphicTypeSymbol(type), YESSYM, MUSYM);
    }
    return definition;
}

bool in_design_mode(const CPR_WIN *window) {
    return window && window->mode == MODE_DESIGN;
}

// Opens a geometry write; null tells the caller to write nothing. That happens without an object
// or window, outside design mode, and for a type that has no name prefix. Otherwise a new
// definition is made on each call, even when the object already has one.
Symbol *begin_geometry(GpkObject *object, CPR_WIN *window) {
    if (!object || !in_design_mode(window)) return nullptr;
    Symbol *definition = NewObjectDefinition(object->type);
    return is_definition(definition) ? definition : nullptr;
}

// Closes what begin_geometry opened. The object takes the new definition only now, after its
// geometry slots are written, and style follows.
void end_geometry(GpkObject *object, CPR_WIN *window, Symbol *definition) {
    object->definition = definition;
    WriteObjectStyleSlots(window, definition, object);
}

// The second corner is the last pixel inside the object, hence the - 1: x 10 and w 100 give 109.
void write_corners(Symbol *definition, const GpkObject *o) {
    char name[16];
    set_point_slot(definition, point_slot_name(1, name), o->x, o->y);
    set_point_slot(definition, point_slot_name(2, name), o->x + o->w - 1, o->y + o->h - 1);
}

// Indexes count from 0 but slot names from 1: index 2 writes POINT00003 from points[4] and
// points[5].
void write_point(Symbol *definition, const GpkObject *o, int index) {
    char name[16];
    set_point_slot(definition, point_slot_name(index + 1, name), o->points[2 * index],
                   o->points[2 * index + 1]);
}

// Text with a line break is stored as TYPE_TEXT, other text as TYPE_CHAR.
void set_text_value_slot(Symbol *definition, const char *slot, const char *text) {
    bool multi_line = text && std::strchr(text, '\n');
    set_slot(definition, slot, make_constant(multi_line ? TYPE_TEXT : TYPE_CHAR, 0, 0, text));
}

// Lines and shapes with a width below 1 are written as 0 when filled and as 1 when not, so an
// unfilled one keeps a visible outline. Other objects keep their width unchanged.
std::int32_t written_line_width(const GpkObject *o) {
    if (!IsLineOrShape(o->type) || o->line_width >= 1) return o->line_width;
    return (o->type & G_FILLED) ? 0 : 1;
}

// A texture is written either as an image name or as a gradient, never both; the image is asked
// for first. Neither slot is cleared here, so callers remove old values beforehand. A null texture
// writes nothing.
void write_texture(Symbol *definition, const CTextureObject *texture, const char *image_key,
                   const char *gradient_key) {
    const ObjectImagingHooks &hooks = ImagingHooks();
    if (!texture) return;
    if (const char *image = hooks.tileImageName(texture)) {
        set_char_slot(definition, image_key, image);
        return;
    }
    ColorRef first = 0, second = 0;
    unsigned number = 0;
    if (hooks.gradientOf(texture, &first, &second, &number)) {
        char text[96];
        char first_text[40];
        // The first colour is copied out before ColorToText is called again, so the result does
        // not depend on whether that function reuses its storage.
        std::snprintf(first_text, sizeof first_text, "%s", ColorToText(first));
        std::snprintf(text, sizeof text, "%s %s %u", first_text, ColorToText(second), number);
        set_char_slot(definition, gradient_key, text);
    }
}

void write_page_fill(CPR_WIN *window, Symbol *definition) {
    // Everything is cleared first, because at most one of the three fills is written below and a
    // slot left from an earlier fill would contradict it.
    for (const char *key : {"page tile", "page gradient", "page background", "page bgc"})
        remove_first_value(definition, key);
    const ObjectImagingHooks &hooks = ImagingHooks();
    // The order sets the precedence: a named background wins over a gradient, and a gradient over
    // a tile. The background colour is independent of them and is written whenever there is a
    // layout box.
    if (window->pageBackgroundName) {
        set_char_slot(definition, "page background", window->pageBackgroundName);
    } else if (window->pageGradient) {
        write_texture(definition, window->pageGradient, "page background", "page gradient");
    } else if (window->pageTile) {
        if (const char *name = hooks.tileImageName(window->pageTile))
            set_char_slot(definition, "page tile", name);
    }
    if (window->layoutBox)
        set_char_slot(definition, "page bgc", ColorToText(window->layoutBox->background));
}

// Style that has no counterpart on the page. Border colour is written only together with a border
// style, and padding only when it is above 0.
void write_object_only_style(Symbol *definition, GpkObject *o) {
    const char *border = (o->border & 0xffff) ? BorderStyleName(o->border) : nullptr;
    if (border) {
        set_char_slot(definition, "border", border);
        set_char_slot(definition, "bdc", ColorToText(o->bdc));
    }
    if ((shape_of(o->type) & MASK_TEXT_IMAGE) && o->padding > 0)
        set_int_slot(definition, "padding", o->padding);
    // The slot is present only for a shared object; its absence means not shared, so the old value
    // goes in either case.
    remove_first_value(definition, "share");
    if (o->share) def_slot(definition, "share", YESSYM, YESSYM, MUSYM);
    bool text_or_image = shape_of(o->type) & MASK_TEXT_IMAGE;
    // Text, images and containers count as transparent unless told otherwise, and other objects as
    // opaque. The slot is written only for a departure from that: an opaque text gets NOSYM, while
    // a transparent one leaves the slot alone.
    bool default_on = text_or_image || o->field_type == FIELD_TYPE_CONTAINER;
    if ((o->transparent != 0) != default_on) {
        remove_first_value(definition, "transparent");
        if (shape_of(o->type) & MASK_TEXT_IMAGE_FIELD)
            def_slot(definition, "transparent", o->transparent ? YESSYM : NOSYM, YESSYM, MUSYM);
    }
}

} // namespace

// Null means that no definition can be made: the shape is not in the table, or the filled bit is
// set on a shape that has no filled form.
const char *DefinitionPrefix(std::uint32_t type) {
    std::uint32_t shape = shape_of(type);
    if ((type & G_FILLED) && !(shape & FILLABLE)) return nullptr;
    for (const PrefixRow &row : definition_prefixes)
        if (row.shape == shape) return row.prefix;
    return nullptr;
}

// Names a definition by prefix and time of day, taking the next free second: 3700 for a text gives
// "GTX010140". If `tries` seconds are all taken, a counter is appended to the starting second's
// name. An unknown type returns the nil symbol, not null.
Symbol *NewObjectDefinitionAt(std::uint32_t type, int second_of_day, int tries) {
    const char *prefix = DefinitionPrefix(type);
    if (!prefix) return nil_symbol();
    // The seconds from where the last search started up to the one after the name it gave
    // are taken (unless a definition was deleted since, which leaves a harmless gap), so a
    // search starting among them goes on from there: a canvas of many new objects does not
    // test every earlier name again for each one.
    struct TakenRun {
        int first;
        int next;
        bool whole_day;
    };
    static std::map<std::string, TakenRun> taken_runs;
    // Past a whole day of names, the counter after a second goes on from the last one given,
    // for the same reason.
    static std::map<std::string, unsigned> last_counters;
    // Distance going forward round the clock: from 86390 to 5 is 15. Adding a day before the
    // remainder keeps it from going negative.
    auto circular = [](int from, int to) {
        return (to - from + SECONDS_PER_DAY) % SECONDS_PER_DAY;
    };
    auto run = taken_runs.find(prefix);
    char name[48];
    if (run == taken_runs.end() || !run->second.whole_day) {
        // With a run from 100 to 103, a search at 101 lies inside it: the distance from 100 is 1,
        // and the run is 3 long. It starts at offset 2, which is second 103, and leaves the run at
        // 100 to 104.
        bool inside = run != taken_runs.end() && circular(run->second.first, second_of_day) <=
                                                     circular(run->second.first, run->second.next);
        int start = inside ? circular(second_of_day, run->second.next) : 0;
        int first = inside ? run->second.first : second_of_day;
        // When the jump would use up all the tries, the search begins at offset 0 and tests the
        // names after all.
        for (int i = start < tries ? start : 0; i < tries; ++i) {
            int s = (second_of_day + i) % SECONDS_PER_DAY;
            std::snprintf(name, sizeof name, "%s%02d%02d%02d", prefix, s / 3600, s / 60 % 60,
                          s % 60);
            if (name_taken(name)) continue;
            taken_runs[prefix] = {first, (s + 1) % SECONDS_PER_DAY, false};
            return define_definition(type, name);
        }
        // Only a search over a full day proves that every second is taken; a shorter one leaves
        // the run as it was.
        if (tries >= SECONDS_PER_DAY) taken_runs[prefix] = {0, 0, true};
    }
    std::snprintf(name, sizeof name, "%s%02d%02d%02d", prefix, second_of_day / 3600,
                  second_of_day / 60 % 60, second_of_day % 60);
    // Kept per starting name and raised before use, so the first suffix is _1. The existence test
    // stays necessary, as a variable of that name may have come from elsewhere.
    unsigned &counter = last_counters[name];
    const std::string second_name = name;
    for (;;) {
        std::snprintf(name, sizeof name, "%s_%u", second_name.c_str(), ++counter);
        if (!name_taken(name)) return define_definition(type, name);
    }
}

// Starts from the local time and allows a whole day of tries, so each second is tested at most
// once before the counter takes over.
Symbol *NewObjectDefinition(std::uint32_t type) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    int second = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    return NewObjectDefinitionAt(type, second, SECONDS_PER_DAY);
}

// The corners and the image name suffice here; other image settings reach a copy through
// CopyObjectAttributes.
void WriteImageObjectSlots(GpkObject *object, CPR_WIN *window) {
    Symbol *definition = begin_geometry(object, window);
    if (!definition) return;
    write_corners(definition, object);
    if (object->name) set_char_slot(definition, "name", object->name);
    end_geometry(object, window, definition);
}

void WriteTextObjectSlots(GpkObject *object, CPR_WIN *window) {
    Symbol *definition = begin_geometry(object, window);
    if (!definition) return;
    write_corners(definition, object);
    // Both the text element and its string may be null; the definition then has no "name" slot but
    // still gets geometry and style.
    if (object->text && object->text->text)
        set_text_value_slot(definition, "name", object->text->text);
    end_geometry(object, window, definition);
}

// A line has two ends, so later points are ignored, and the count check keeps a shorter array from
// being read past its end.
void WriteLineObjectSlots(GpkObject *object, CPR_WIN *window) {
    Symbol *definition = begin_geometry(object, window);
    if (!definition) return;
    for (int i = 0; i < 2 && i < object->count; ++i)
        write_point(definition, object, i);
    end_geometry(object, window, definition);
}

void WriteBoxObjectSlots(GpkObject *object, CPR_WIN *window) {
    Symbol *definition = begin_geometry(object, window);
    if (!definition) return;
    write_corners(definition, object);
    end_geometry(object, window, definition);
}

// Slots are numbered without gaps, which read_point_list relies on, since it stops at the first
// missing number.
void WritePolyObjectSlots(GpkObject *object, CPR_WIN *window) {
    Symbol *definition = begin_geometry(object, window);
    if (!definition) return;
    for (int i = 0; i < object->count; ++i)
        write_point(definition, object, i);
    end_geometry(object, window, definition);
}

// The three points come from the caller rather than from the object's own point array.
void WriteArcObjectSlots(GpkObject *object, CPR_WIN *window, int cx, int cy, int sx, int sy, int ex,
                         int ey) {
    Symbol *definition = begin_geometry(object, window);
    if (!definition) return;
    set_point_slot(definition, "center", cx, cy);
    set_point_slot(definition, "start", sx, sy);
    set_point_slot(definition, "end", ex, ey);
    end_geometry(object, window, definition);
}

// With an object, its own values are written. With null, the window's current style is written as
// the page's style, along with the page fill. Nothing happens outside design mode, for a symbol
// that is no definition, or when there is neither object nor current style.
void WriteObjectStyleSlots(CPR_WIN *window, Symbol *definition, GpkObject *o) {
    if (!is_definition(definition) || !in_design_mode(window)) return;
    const DrawingStyle *style = window->currentStyle;
    if (!o && !style) return;
    set_char_slot(definition, "bgc", ColorToText(o ? o->bgc : style->bgc));
    set_char_slot(definition, "fgc", ColorToText(o ? o->fgc : style->fgc));
    if (o) write_object_only_style(definition, o);
    std::uint32_t shape = o ? shape_of(o->type) : 0;
    // The page, shapes, text, fields and anything filled carry line slots; for other objects these
    // slots are left untouched.
    bool lined = !o || (shape & (MASK_SHAPE | G_TEXT | G_FIELD)) || (o->type & G_FILLED);
    if (lined) {
        set_int_slot(definition, "line width", o ? written_line_width(o) : style->line_width);
        // A style that has no name cannot be stored, so the old slot is removed rather than left
        // naming a style no longer in use.
        const char *line_style = LineStyleName(o ? o->line_style : style->line_style);
        if (line_style)
            set_char_slot(definition, "line style", line_style);
        else
            remove_first_value(definition, "line style");
        remove_first_value(definition, "tile");
    }
    // The old font goes first, so an object whose font handle has no spec ends up with no font
    // slot instead of an outdated one.
    if (!o || o->type == G_TEXT || o->type == G_FIELD) {
        remove_first_value(definition, "font");
        const char *spec = o ? FontSpecOfHandle(o->font) : style->font_spec;
        if (spec) set_char_slot(definition, "font", spec);
    }
    if (!o) {
        write_page_fill(window, definition);
        return;
    }
    // Cleared even when the object has no texture, as write_texture then writes nothing and an old
    // fill would remain.
    remove_first_value(definition, "gradient");
    remove_first_value(definition, "background");
    write_texture(definition, o->texture, "background", "gradient");
}

namespace {

// Copied for every source type. Geometry slots and "name" are not listed, so the target keeps its
// own position and content.
constexpr const char *common_attribute_keys[] = {"subtype",
                                                 "styleclass",
                                                 "css",
                                                 "tag",
                                                 "htm_alt",
                                                 "htm_title",
                                                 "link",
                                                 "bgc",
                                                 "fgc",
                                                 "bdc",
                                                 "shadow",
                                                 "shadow_intensity",
                                                 "shadow_offset_x",
                                                 "shadow_offset_y",
                                                 "shadow_color",
                                                 "shadow_diffuse",
                                                 "line width",
                                                 "line style",
                                                 "transparent",
                                                 "padding",
                                                 "border"};

// Added for a text source only, on top of the common keys.
constexpr const char *text_attribute_keys[] = {"font",     "justify", "vertical",  "edgealias",
                                               "gradient", "tile",    "background"};

// Added for an image source only. The crop entries are point slots, which copy_attribute treats
// differently from the rest.
constexpr const char *image_attribute_keys[] = {"CROP00001",
                                                "CROP00002",
                                                "rotate",
                                                "invert",
                                                "antialias",
                                                "edgealias",
                                                "mirror vertical",
                                                "mirror horizontal",
                                                "brightness",
                                                "contrast",
                                                "gamma",
                                                "gamma_correction",
                                                "color_correction",
                                                "compensation",
                                                "color depth",
                                                "grayscale",
                                                "mask",
                                                "Frame",
                                                "despeckle",
                                                "adjust rgb",
                                                "adjust hsi",
                                                "auto contrast",
                                                "blur",
                                                "emboss",
                                                "edge",
                                                "enhance",
                                                "equalise",
                                                "normalise",
                                                "sharpen",
                                                "translucence"};

// The target's value is removed before the source is read, so an attribute that the source lacks
// is also gone from the target. For the same reason the two must be different definitions.
void copy_attribute(Symbol *target, Symbol *source, const char *key) {
    remove_first_value(target, key);
    SlotPacket *p = KelGetSlotPkt(source, key, 1);
    if (!p) return;
    // A crop slot keeps its y in the certification, so that must be copied too; the other keys get
    // the usual YESSYM.
    bool crop = std::strncmp(key, "CROP", 4) == 0;
    def_slot(target, key, p->value, crop ? p->certification : YESSYM, MUSYM);
}

template <std::size_t N>
void copy_attributes(Symbol *target, Symbol *source, const char *const (&keys)[N]) {
    for (const char *key : keys)
        copy_attribute(target, source, key);
}

} // namespace

// The source's type, not the target's, decides which keys are copied, so both should be of the
// same kind. If either has no usable definition, nothing changes.
void CopyObjectAttributes(GpkObject *target, GpkObject *source) {
    if (!target || !source || !is_definition(target->definition) ||
        !is_definition(source->definition))
        return;
    Symbol *to = target->definition;
    Symbol *from = source->definition;
    copy_attributes(to, from, common_attribute_keys);
    if (source->type == G_TEXT) {
        copy_attributes(to, from, text_attribute_keys);
    } else if (source->type == G_IMAGE) {
        copy_attributes(to, from, image_attribute_keys);
    } else if (IsLineOrShape(source->type)) {
        // A line has no area to fill, so it takes "tile" but neither gradient nor background.
        if (shape_of(source->type) != G_LINE) {
            copy_attribute(to, from, "gradient");
            copy_attribute(to, from, "background");
        }
        copy_attribute(to, from, "tile");
    }
}

namespace {

// Uses the kind's own writer where there is one. Without it the copy still gets a named
// definition, but no geometry slots.
void write_geometry_of_kind(CPR_WIN *window, GpkObject *copy, std::uint32_t kind_type) {
    const ObjectKind *kind = FindObjectKind(kind_type);
    if (kind && kind->write)
        kind->write(window, copy);
    else
        copy->definition = NewObjectDefinition(copy->type);
}

} // namespace

// Geometry has to be written first, because that step gives the copy the definition into which the
// attributes are copied. Returns the object that stands in the copy's place after the reload,
// which need not be `copy` itself.
GpkObject *RebuildObjectDefinition(CPR_WIN *window, GpkObject *copy, GpkObject *source,
                                   int keep_styleclass) {
    write_geometry_of_kind(window, copy, source->type);
    CopyObjectAttributes(copy, source);
    if (!keep_styleclass && is_definition(copy->definition))
        remove_first_value(copy->definition, "styleclass");
    // The neighbours are noted before the message, since a reload may put another object in the
    // copy's place and `copy` should not be used afterwards. The result is then found from the
    // neighbour below, or else from the one above.
    GpkObject *below = copy->z_prev;
    GpkObject *above = copy->z_next;
    SendGpkMess(window, copy, "reload", 0);
    if (below) return below->z_next;
    if (above) return above->z_prev;
    // Without neighbours the copy was alone, so the first object in the list is the one in its
    // place.
    return window->gpkList ? window->gpkList->first : nullptr;
}
