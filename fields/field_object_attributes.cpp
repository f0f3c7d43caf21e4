/*
 * Refreshes a canvas field object from the attributes of its definition. ReadFieldObjectAttributes
 * first releases the old name and picture, then reads corners, name, picture, subtype and
 * scrollbar flags in that order. The picture is found through the name, so the name has to be read
 * first. Corners are kept twice, in logical units and scaled by the window for the device.
 */
#include "fields/field_object_attributes.h"

#include "fields/field_types.h"

#include "app/windows/cpr_win.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "canvas/image_names.h"
#include "canvas/object_imaging_hooks.h"
#include "engine/script_values.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"
#include "engine/slot_lookup.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

namespace {

// A missing or non-integer value leaves out as it was, so callers set their default beforehand.
void read_int(Symbol *v, std::int32_t &out) {
    if (!is_no_value(v) && value_type(v) == TYPE_INT) out = value_int(v);
}

void free_points(std::int32_t *points) {
    if (points) engine_free(points);
}

// Field objects keep width = right - left + 1 here, on both the logical and device sides.
void set_field_corners(CPR_WIN *window, GpkObject *o, const std::int32_t (&corner)[4]) {
    if (o->count < 2) {
        // Both arrays are obtained before either old one is freed, so a failed allocation leaves
        // the object with its former points and count.
        std::int32_t *points = NewPointArray(2);
        std::int32_t *device = NewPointArray(2);
        if (!points || !device) {
            free_points(points);
            free_points(device);
            return;
        }
        free_points(o->points);
        free_points(o->dev_points);
        o->points = points;
        o->dev_points = device;
        o->count = 2;
    }
    // The corners are scaled before the extents are taken, so the device width comes from the
    // scaled corners and is not the logical width scaled.
    const std::int32_t scaled[4] = {window->ScaleX(corner[0]), window->ScaleY(corner[1]),
                                    window->ScaleX(corner[2]), window->ScaleY(corner[3])};
    auto span = [](const std::int32_t(&c)[4], std::int32_t *points, std::int32_t &x,
                   std::int32_t &y, std::int32_t &w, std::int32_t &h) {
        std::copy(c, c + 4, points);
        // Corners may come in either order: x values 50 and 10 give x 10 and w 41, while the
        // points array keeps 50 and 10 as given.
        x = std::min(c[0], c[2]);
        y = std::min(c[1], c[3]);
        w = std::max(c[0], c[2]) - x + 1;
        h = std::max(c[1], c[3]) - y + 1;
    };
    span(corner, o->points, o->x, o->y, o->w, o->h);
    span(scaled, o->dev_points, o->dev_x, o->dev_y, o->dev_w, o->dev_h);
}

void read_corners(CPR_WIN *window, GpkObject *o) {
    std::int32_t corner[4] = {-1, -1, -1, -1};
    char slot[16];
    for (int n = 0; n < 2; ++n) {
        // The slots are POINT00001 and POINT00002; the value of each holds x and its certification
        // holds y. An absent slot leaves that corner at -1, -1.
        std::snprintf(slot, sizeof slot, "POINT%.5d", n + 1);
        if (is_no_value(slot_value(o->definition, slot))) continue;
        read_int(slot_value(o->definition, slot), corner[2 * n]);
        read_int(slot_certification(o->definition, slot), corner[2 * n + 1]);
    }
    set_field_corners(window, o, corner);
}

void read_name(GpkObject *o) {
    Symbol *name = KelGetAttr(o->definition, "name");
    if (is_no_value(name)) return;
    Symbol *text = value_to_char_value(name);
    const char *own = value_text(text);
    // The object needs its own copy, because text is freed on the next line;
    // ReadFieldObjectAttributes later releases the copy with engine_free.
    o->name = engine_text_copy(own ? own : "");
    free_value(text);
}

void load_field_picture(GpkObject *o) {
    const ObjectImagingHooks &hooks = ImagingHooks();
    if (!o->name) return;
    // An unresolved name leaves the image null, as the caller set it.
    std::string file = ResolveImageFileName(o->name);
    if (!file.empty()) o->image = hooks.loadPicture(file.c_str());
}

std::int32_t subtype_of(GpkObject *o) {
    std::int32_t subtype = o->field_type == FIELD_BOX         ? 3
                           : o->field_type == FIELD_COMBO_BOX ? 2
                                                              : 0;
    const char *word = char_or_text_of(KelGetAttr(o->definition, "subtype"));
    if (!word) return subtype;
    // The words are not tied to a field type: fit and simple both give 1, fix and dropdownlist
    // both give 3. An unknown word keeps the default for the type.
    const std::pair<const char *, std::int32_t> words[] = {
        {"fit", 1}, {"view", 2}, {"fix", 3}, {"scale", 4}, {"simple", 1}, {"dropdownlist", 3}};
    for (const auto &[name, code] : words)
        if (std::strcmp(word, name) == 0) return code;
    return subtype;
}

} // namespace

void ReadFieldObjectAttributes(CPR_WIN *window, GpkObject *o) {
    if (!o || (o->type & ~G_FILLED) != G_FIELD || is_no_value(o->definition)) return;
    if (o->name) engine_free(o->name);
    // Cleared at once, since read_name returns early when the definition has no name and would
    // otherwise leave a freed pointer behind.
    o->name = nullptr;
    if (o->image) ImagingHooks().deletePicture(o->image);
    o->image = nullptr;
    if (window) read_corners(window, o);
    read_name(o);
    if (o->field_type == FIELD_IMAGE || o->field_type == FIELD_BOX) load_field_picture(o);
    o->subtype = subtype_of(o);
    // Runs after subtype_of so that a password text field gets 0xFFFF whatever its subtype word
    // says.
    if (o->field_type == FIELD_TEXT &&
        is_logical_word(KelGetAttr(o->definition, "password"), "yes"))
        o->subtype = 0xFFFF;
    o->y_scrollbar = is_logical_word(KelGetAttr(o->definition, "y_scrollbar"), "yes") ? 1 : 0;
    o->x_scrollbar = is_logical_word(KelGetAttr(o->definition, "x_scrollbar"), "yes") ? 1 : 0;
}
