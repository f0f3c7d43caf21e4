/*
 * Builds graphic objects from coordinates and adds them to a window's list. The usual path is to
 * get a record from NewGpkObject, lay out its points with an unscaled rectangle (x, y, w, h) and a
 * scaled one (dev_x and so on), note the source slot, and call AppendObject last, when the object
 * is complete. The creating functions, bitmaps aside, then call themselves for the next window of
 * the redirect chain. The chain and its depth are state shared by the whole file, so objects must
 * not be created from two threads at once.
 */
#include "canvas/object_creators.h"

#include "app/windows/cpr_win.h"
#include "app/windows/font_cache.h"
#include "app/windows/window_list.h"
#include "canvas/canvas_field_seam.h"
#include "canvas/definition_attributes.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "canvas/image_names.h"
#include "canvas/object_imaging_hooks.h"
#include "canvas/text_element.h"
#include "engine/script_values.h"
#include "records/cpr_field.h"
#include "records/gpk_records.h"
#include "records/layout_box.h"

#include "engine/kelgen.h"
#include "engine/slot_lookup.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// An object made in a window is made again in each window of its redirect chain, which is
// taken once, when the first window makes it: a chain that loops back is not followed round.
int redirect_depth = 0;
std::vector<CPR_WIN *> redirect_chain;

// Runs make for the next window of the chain, if there is one. Say window A has the targets B and
// C: at depth 0 the chain is taken and make runs for B; the creation inside it arrives here at
// depth 1 and goes on to C; the one inside that arrives at depth 2, the chain's size, and stops.
template <class Make> void in_redirect_window(CPR_WIN *window, Make &&make) {
    if (redirect_depth == 0) redirect_chain = RedirectTargets(window);
    if (redirect_depth >= int(redirect_chain.size())) return;
    CPR_WIN *next = redirect_chain[std::size_t(redirect_depth)];
    // The destructor lowers the depth on every way out, an exception included. A depth left above
    // 0 would make the next object start partway along an old chain.
    struct Depth {
        Depth() { ++redirect_depth; }
        ~Depth() { --redirect_depth; }
    } deeper;
    make(next);
}

// Leaves both source fields alone unless the slot belongs to a named symbol that is not temporary.
void record_source(GpkObject *o, SlotPacket *slot) {
    if (!slot || slot == nil_slot_packet()) return;
    Symbol *owner = slot->owner;
    if (!owner || owner == nil_symbol() || !owner->name || owner->storage == STORAGE_TEMPORARY)
        return;
    o->source_slot = slot;
    o->source_owner = owner;
}

// Both arrays are needed: if either allocation fails the count is 0, so code that goes by the
// count does not touch a missing array.
bool give_points(GpkObject *o, int count) {
    o->points = NewPointArray(count);
    o->dev_points = NewPointArray(count);
    o->count = o->points && o->dev_points ? count : 0;
    return o->count == count;
}

// Two corners as points 1 and 2; `normalise` orders them first.
void set_corners(CPR_WIN *window, GpkObject *o, int x1, int y1, int x2, int y2, bool normalise,
                 int extra) {
    x1 = ClampCoordinate(x1);
    y1 = ClampCoordinate(y1);
    x2 = ClampCoordinate(x2);
    y2 = ClampCoordinate(y2);
    // The rectangle is ordered even when the stored points are not, so a line keeps its direction
    // from first to second point. With x1 = 30, x2 = 10 and extra = 1, x is 10 and w is 30 - 10 +
    // 1 = 21.
    int l = std::min(x1, x2), t = std::min(y1, y2), r = std::max(x1, x2), b = std::max(y1, y2);
    if (give_points(o, 2)) {
        const std::int32_t corners[] = {normalise ? l : x1, normalise ? t : y1, normalise ? r : x2,
                                        normalise ? b : y2};
        std::memcpy(o->points, corners, sizeof corners);
        ScaleObjectPoints(window, o);
    }
    o->x = l;
    o->y = t;
    o->w = r - l + extra;
    o->h = b - t + extra;
    // The corners are scaled and then subtracted, instead of scaling the width, so the device
    // rectangle meets the scaled points. The minimum and the absolute value keep it ordered, and
    // extra is added unscaled.
    int dl = window->ScaleX(l), dt = window->ScaleY(t);
    int dr = window->ScaleX(r), db = window->ScaleY(b);
    o->dev_x = std::min(dl, dr);
    o->dev_y = std::min(dt, db);
    o->dev_w = std::abs(dr - dl) + extra;
    o->dev_h = std::abs(db - dt) + extra;
}

void set_point_list_rect(CPR_WIN *window, GpkObject *o) {
    int l, t, r, b;
    PointBounds(o->points, o->count, &l, &t, &r, &b);
    ScaleObjectPoints(window, o);
    o->x = l;
    o->y = t;
    // The size counts both end points: x values from 5 to 9 give a width of 5, and a single point
    // gives 1.
    o->w = std::max(1, r - l + 1);
    o->h = std::max(1, b - t + 1);
    o->dev_x = window->ScaleX(l);
    o->dev_y = window->ScaleY(t);
    o->dev_w = std::max(1, window->ScaleX(r) - o->dev_x + 1);
    o->dev_h = std::max(1, window->ScaleY(b) - o->dev_y + 1);
}

std::int32_t *copy_points(const std::int32_t *points, int count) {
    std::int32_t *copy = NewPointArray(count);
    if (copy) std::memcpy(copy, points, std::size_t(count) * 2 * sizeof(std::int32_t));
    return copy;
}

// Takes ownership of the array and clamps it in place. If the points are null or the device array
// cannot be made, whatever exists is freed and the object is left with a count of 0 and null
// pointers, so the caller must not use or free the array afterwards.
void adopt_points(CPR_WIN *window, GpkObject *o, std::int32_t *points, int count) {
    for (int i = 0; points && i < 2 * count; ++i)
        points[i] = ClampCoordinate(points[i]);
    o->points = points;
    o->dev_points = NewPointArray(count);
    o->count = points && o->dev_points ? count : 0;
    if (o->count == 0) {
        if (points) engine_free(points);
        if (o->dev_points) engine_free(o->dev_points);
        o->points = o->dev_points = nullptr;
    }
}

void finish(CPR_WIN *window, GpkObject *o, SlotPacket *slot) {
    record_source(o, slot);
    AppendObject(window, o);
}

// An object of points (a polyline, curve or arc) that takes `points` over and has `place` lay
// it out, then the same in the redirect window with its own copy of the points.
template <class Place>
void new_point_list_objects(CPR_WIN *window, std::uint32_t type, std::int32_t *points, int count,
                            SlotPacket *slot, Place place) {
    // The copy is made first because adopt_points clamps the original and may free it, and because
    // laying out an arc moves one of its points. The redirect window thus starts from the points
    // as they were given.
    std::int32_t *copy = window->redirectWindow ? copy_points(points, count) : nullptr;
    GpkObject *o = NewGpkObject(window, type);
    if (o) {
        adopt_points(window, o, points, count);
        place(window, o);
        finish(window, o, slot);
    } else if (points) {
        // Ownership passed to this function on the call, so the points are freed even when no
        // object could be made.
        engine_free(points);
    }
    if (!copy) return;
    in_redirect_window(window, [&](CPR_WIN *w) {
        new_point_list_objects(w, type, copy, count, slot, place);
        // The inner call now owns the copy, and clearing the pointer prevents a second free below.
        // If the chain had no further window, make never ran and the copy is freed here.
        copy = nullptr;
    });
    if (copy) engine_free(copy);
}

void new_two_corner_shape(CPR_WIN *window, std::uint32_t type, int x1, int y1, int x2, int y2,
                          SlotPacket *slot) {
    // A shape without width or height is dropped before a record is made for it.
    if (x1 == x2 || y1 == y2) return;
    GpkObject *o = NewGpkObject(window, type);
    if (!o) return;
    set_corners(window, o, x1, y1, x2, y2, true, 1);
    finish(window, o, slot);
}

} // namespace

// Takes point 1 as the centre, its distance to point 2 as the radius, and moves point 3 along its
// own direction onto the circle. With (100,100), (103,104) and (110,100) the radius is 5, point 3
// becomes (105,100), and the rectangle starts at (95,95) with both sides 10. Fewer than three
// points leave the object unchanged.
void ComputeArcGeometry(GpkObject *o) {
    if (o->count < 3) return;
    std::int32_t *p = o->points;
    double dx = p[2] - p[0], dy = p[3] - p[1];
    double r = std::sqrt(dx * dx + dy * dy);
    double ex = p[4] - p[0], ey = p[5] - p[1];
    // The angle is taken from absolute values, so it lies in the first quarter; the signs below
    // carry it back to the proper one. Truncation therefore always goes towards the centre.
    double a = std::atan2(std::fabs(ey), std::fabs(ex));
    int sx = ex < 0 ? -1 : 1, sy = ey < 0 ? -1 : 1;
    p[4] = ClampCoordinate(p[0] + sx * std::trunc(std::cos(a) * r));
    p[5] = ClampCoordinate(p[1] + sy * std::trunc(std::sin(a) * r));
    double whole = std::trunc(r);
    o->x = ClampCoordinate(p[0] - whole);
    o->y = ClampCoordinate(p[1] - whole);
    o->w = o->h = ClampCoordinate(std::trunc(2 * r));
}

void NewMoveObject(CPR_WIN *window, int x, int y, SlotPacket *slot) {
    GpkObject *o = NewGpkObject(window, G_MOVE);
    if (!o) return;
    if (give_points(o, 1)) {
        o->points[0] = ClampCoordinate(x);
        o->points[1] = ClampCoordinate(y);
        ScaleObjectPoints(window, o);
    }
    // The arguments themselves are clamped, so the rectangle and the redirect window get the same
    // position as the stored point.
    x = ClampCoordinate(x);
    y = ClampCoordinate(y);
    o->x = x;
    o->y = y;
    o->dev_x = window->ScaleX(x);
    o->dev_y = window->ScaleY(y);
    finish(window, o, slot);
    in_redirect_window(window, [&](CPR_WIN *w) { NewMoveObject(w, x, y, slot); });
}

void NewLineObject(CPR_WIN *window, int x1, int y1, int x2, int y2, SlotPacket *slot) {
    GpkObject *o = NewGpkObject(window, G_LINE);
    if (!o) return;
    // The corners are not put in order, since that would turn a line rising to the right into a
    // falling one.
    set_corners(window, o, x1, y1, x2, y2, false, 1);
    finish(window, o, slot);
    in_redirect_window(window, [&](CPR_WIN *w) { NewLineObject(w, x1, y1, x2, y2, slot); });
}

void NewBoxObject(CPR_WIN *window, std::uint32_t filled, int x1, int y1, int x2, int y2,
                  SlotPacket *slot) {
    // The mask lets only the filled bit through, so other bits in the argument cannot alter the
    // type code.
    new_two_corner_shape(window, G_BOX | (filled & G_FILLED), x1, y1, x2, y2, slot);
    // The helper returns nothing, so its test is repeated to stop a flat box before the redirect
    // chain is taken.
    if (x1 == x2 || y1 == y2) return;
    in_redirect_window(window, [&](CPR_WIN *w) { NewBoxObject(w, 0, x1, y1, x2, y2, slot); });
}

void NewCircleObject(CPR_WIN *window, std::uint32_t filled, int x1, int y1, int x2, int y2,
                     SlotPacket *slot) {
    new_two_corner_shape(window, G_CIRCLE | (filled & G_FILLED), x1, y1, x2, y2, slot);
    if (x1 == x2 || y1 == y2) return;
    in_redirect_window(window, [&](CPR_WIN *w) { NewCircleObject(w, 0, x1, y1, x2, y2, slot); });
}

void NewHotAreaObject(CPR_WIN *window, int x1, int y1, int x2, int y2, SlotPacket *slot,
                      Symbol *definition) {
    if (x1 == x2 || y1 == y2) return;
    GpkObject *o = NewGpkObject(window, G_HOTAREA);
    if (!o) return;
    set_corners(window, o, x1, y1, x2, y2, false, 1);
    o->definition = definition ? definition : nil_symbol();
    finish(window, o, slot);
    in_redirect_window(window,
                       [&](CPR_WIN *w) { NewHotAreaObject(w, x1, y1, x2, y2, slot, definition); });
}

void NewArcObject(CPR_WIN *window, std::uint32_t filled, std::int32_t *points, int count,
                  SlotPacket *slot) {
    new_point_list_objects(window, G_ARC | (filled & G_FILLED), points, count, slot,
                           [](CPR_WIN *w, GpkObject *o) {
                               // This must come before the scaling: it moves the third point and
                               // sets the rectangle from which the device values below are taken.
                               ComputeArcGeometry(o);
                               ScaleObjectPoints(w, o);
                               o->dev_x = w->ScaleX(o->x);
                               o->dev_y = w->ScaleY(o->y);
                               o->dev_w = std::max(1, w->ScaleX(o->w));
                               o->dev_h = std::max(1, w->ScaleY(o->h));
                           });
}

void NewPolylineObject(CPR_WIN *window, std::uint32_t filled, std::int32_t *points, int count,
                       SlotPacket *slot) {
    new_point_list_objects(window, G_POLYLINE | (filled & G_FILLED), points, count, slot,
                           set_point_list_rect);
}

void NewCurveObject(CPR_WIN *window, std::uint32_t filled, std::int32_t *points, int count,
                    SlotPacket *slot) {
    new_point_list_objects(window, G_CURVE | (filled & G_FILLED), points, count, slot,
                           set_point_list_rect);
}

void NewTextObject(CPR_WIN *window, int kind, const char *text, int x1, int y1, int x2, int y2,
                   SlotPacket *slot) {
    GpkObject *o = NewGpkObject(window, G_TEXT);
    if (!o) return;
    if ((x2 == 0 || y2 == 0) && text) {
        double length = double(std::strlen(text));
        // A missing corner is worked out from the font, with two characters to spare. For "abc" at
        // x1 = 10 and a font width of 8, x2 is 10 - 1 + 5 * 8 = 49, and the extra 1 in set_corners
        // makes the width 40.
        x2 = ClampCoordinate(x1 - 1.0 + (length + 2) * GetFontWidth(window, o->font_spec));
        y2 = ClampCoordinate(y1 - 1.0 + GetFontHeight(window, o->font_spec));
    }
    set_corners(window, o, x1, y1, x2, y2, true, 1);
    char *copy = text && *text ? engine_text_copy(text) : nullptr;
    o->text = MakeTextElement(o, copy, kind);
    o->text_kind = kind == TEXT_KIND_HTML ? TEXT_KIND_HTML : TEXT_KIND_PLAIN;
    finish(window, o, slot);
    in_redirect_window(window,
                       [&](CPR_WIN *w) { NewTextObject(w, kind, nullptr, x1, y1, x2, y2, slot); });
}

void NewImageObject(CPR_WIN *window, Symbol *name, const char *file, int x1, int y1, int x2, int y2,
                    const std::int32_t *size, SlotPacket *slot) {
    GpkObject *o = NewGpkObject(window, G_IMAGE);
    if (!o) return;
    std::string loaded_name;
    // Only the first window loads the picture. Objects made further along the chain have a null
    // image and rely on the corners passed to them.
    CPV2_Image *picture =
        redirect_depth == 0 ? LoadObjectPicture(window, name, file, &loaded_name) : nullptr;
    o->image = picture;
    const ObjectImagingHooks &hooks = ImagingHooks();
    if (picture && (x2 == 0 || y2 == 0)) {
        int width = 0, height = 0;
        hooks.pictureSize(picture, &width, &height);
        // The last pixel is x1 + width - 1, because set_corners adds 1 again: a picture 64 wide at
        // 10 gives x2 = 73 and w = 64.
        x2 = ClampCoordinate(x1 - 1.0 + width);
        y2 = ClampCoordinate(y1 - 1.0 + height);
    }
    set_corners(window, o, x1, y1, x2, y2, true, 1);
    // The name and the source are noted only with a loaded picture, but the object is appended
    // either way and keeps its place in the list.
    if (picture) {
        o->name = engine_text_copy(loaded_name.c_str());
        record_source(o, slot);
        if (size && size[0] && size[1]) hooks.setPictureCrop(picture, size[0], size[1]);
    }
    AppendObject(window, o);
    in_redirect_window(window, [&](CPR_WIN *w) {
        NewImageObject(w, name, nullptr, x1, y1, x2, y2, nullptr, slot);
    });
}

void NewBitmapObject(CPR_WIN *window, const char *bitmap_name, int x1, int y1, int x2, int y2,
                     SlotPacket *slot) {
    const ObjectImagingHooks &hooks = ImagingHooks();
    // A shipped resource, or an XBM file of the program's or the page's folder.
    std::string resolved = ResolveFolderImageName(bitmap_name);
    Bitmap *bitmap = !resolved.empty() ? hooks.loadBitmap(resolved.c_str()) : nullptr;
    // Unlike an image, a bitmap that cannot be loaded leaves no object behind.
    if (!bitmap) return;
    if (x2 == 0 || y2 == 0) {
        int width = 0, height = 0;
        hooks.bitmapSize(bitmap, &width, &height);
        // There is no minus 1 here because set_corners is called with extra = 0: a bitmap 32 wide
        // at 10 gives x2 = 42 and w = 32.
        x2 = ClampCoordinate(double(x1) + width);
        y2 = ClampCoordinate(double(y1) + height);
    }
    if (x1 == x2 || y1 == y2) return;
    GpkObject *o = NewGpkObject(window, G_BITMAP);
    if (!o) return;
    set_corners(window, o, x1, y1, x2, y2, true, 0);
    o->name = engine_text_copy(bitmap_name);
    o->bitmap = bitmap;
    finish(window, o, slot);
}

void NewFieldObject(CPR_WIN *window, Symbol *definition, int x1, int y1, int x2, int y2,
                    SlotPacket *slot, int word) {
    if (x1 == x2 || y1 == y2) return;
    // The list must exist before its field_tool is read further down.
    if (!window->gpkList) InitGpkList(window);
    GpkObject *o = NewGpkObject(window, G_FIELD);
    if (!o) return;
    // The place asked for; a field record made below gives its own, and a failed one none.
    set_corners(window, o, x1, y1, x2, y2, false, 0);
    o->source_owner = definition ? definition : nil_symbol();
    const CanvasFieldHooks &fields = CanvasFields();
    if (definition) o->field_type = fields.fieldTypeOf(definition);
    bool run_only = definition && is_logical_word(KelGetAttr(definition, "run_only"), "yes");
    // In the design state no control is made and the object stands for the definition alone; a
    // definition marked run_only gets its control even then.
    bool design_state = (window->gpkList->field_tool & FIELD_DESIGN_STATE) && !run_only;
    CPR_FIELD *field = nullptr;
    if (!design_state && definition) field = fields.createField(window, definition, o, word);
    if (field) {
        std::int32_t rect[4];
        field->box->GetRect(rect);
        // The control's box may differ from the place asked for, so the object's rectangle,
        // colours and font are taken over from the field.
        set_corners(window, o, rect[0], rect[1], rect[2], rect[3], true, 0);
        o->field_type = field->type;
        field->canvasObject = o;
        const LayoutBox &box = *field->box;
        o->fgc = box.text;
        o->bgc = box.foreground;
        o->bdc = box.border;
        o->font = box.font;
        if (o->font_spec) engine_free(o->font_spec);
        // The box's own font text may be a temporary already gone; the cache keeps the font's.
        const char *spec = box.font ? FontSpecOfHandle(box.font) : nullptr;
        o->font_spec = spec ? engine_text_copy(spec) : nullptr;
        o->hidden = field->hidden;
    } else if (!design_state) {
        // Reached when no field came back, or when there was no definition to make one from: the
        // object remains in the list with an empty rectangle.
        set_corners(window, o, 0, 0, 0, 0, true, 0);
    }
    if (design_state && definition) {
        o->definition = definition;
        ApplyDefinitionAttributes(window, definition, o);
    }
    o->control = field;
    // Only the slot is set here. Calling record_source would replace source_owner, which already
    // names the definition, with the slot's owner.
    if (slot && slot != nil_slot_packet()) o->source_slot = slot;
    Symbol *kept = o->definition;
    // AppendObject sees the object without a definition; it is put back right after, with the one
    // passed in taking precedence over the one kept.
    o->definition = nullptr;
    AppendObject(window, o);
    o->definition = definition ? definition : kept;
    in_redirect_window(window,
                       [&](CPR_WIN *w) { NewFieldObject(w, nullptr, x1, y1, x2, y2, slot, word); });
}
