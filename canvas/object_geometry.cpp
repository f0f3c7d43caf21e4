// Every edit keeps the logical and device values in step; the point slots of a definition are
// rewritten only in a canvas window, where the definition describes the page.
#include "canvas/object_geometry.h"

#include "app/windows/cpr_win.h"
#include "app/windows/font_cache.h"
#include "canvas/definition_slots.h"
#include "canvas/editing/page_geometry.h"
#include "canvas/editing_hooks.h"
#include "canvas/editing_seams.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "canvas/image_messages.h"
#include "canvas/object_creators.h"
#include "canvas/object_imaging_hooks.h"
#include "canvas/object_index.h"
#include "canvas/text_element.h"
#include "canvas/undo_records.h"
#include "canvas/window_events.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"
#include "platform/gui/input_state.h"
#include "platform/gui/message_ids.h"

#include <QPointF>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr std::int32_t FIELD_TYPE_TEXT = 2, FIELD_TYPE_MENU = 9, FIELD_TYPE_NUMERIC = 12;
// Tested before each pair is added, so the text may pass the limit by one pair; the pairs after
// that are not carried over.
constexpr int ANIMATE_PATH_LIMIT = 4096;

bool writes_points(const CPR_WIN *window, const GpkObject *o) {
    return window->kind == WINDOW_CANVAS && is_definition(o->definition);
}

// Slot numbers count from 1, while point indexes count from 0. The slot is written whether or not
// the definition holds it yet, unlike in rewrite_existing_point.
void write_point_slot(const CPR_WIN *window, GpkObject *o, int number, int x, int y) {
    if (!writes_points(window, o)) return;
    char name[16];
    set_point_slot(o->definition, point_slot_name(number, name), x, y);
}

// A fake object is no part of the saved page: its definition is left alone.
[[gnu::noinline]] void rewrite_existing_point(const CPR_WIN *window, GpkObject *o, int index) {
    if (!writes_points(window, o) || o->lock == LOCK_FAKE) return;
    char name[16];
    point_slot_name(index + 1, name);
    // A point the definition does not spell out stays out, so moving an object adds no slots to
    // it.
    if (is_no_value(slot_value(o->definition, name))) return;
    set_point_slot(o->definition, name, o->points[2 * index], o->points[2 * index + 1]);
}

// value + offset within the coordinate limit, in whole numbers.
int shifted(int value, int offset) {
    // The sum is taken in long long, because two large ints could overflow before the clamp sees
    // them.
    return int(
        std::clamp<long long>((long long)value + offset, -COORDINATE_LIMIT, COORDINATE_LIMIT));
}

int scaled(int value, int origin, double factor) {
    // The distance from the origin is scaled, then half a unit is added before the fraction is
    // cut: value 10, origin 4 and factor 1.25 give 4 + 7.5 + 0.5 = 12. The origin itself stays
    // where it is.
    return ClampCoordinate(std::trunc(origin + (value - origin) * factor + 0.5));
}

void scale_point(std::int32_t *p, int ox, int oy, double fx, double fy) {
    p[0] = scaled(p[0], ox, fx);
    p[1] = scaled(p[1], oy, fy);
}

void device_rect_from_logical(CPR_WIN *window, GpkObject *o) {
    const std::int32_t logical[4] = {o->x, o->y, o->w, o->h};
    std::int32_t device[4];
    // Position and size go through one call as two pairs, so the width is scaled by the rule for x
    // and the height by the rule for y.
    window->ScalePairs(logical, device, 2);
    o->dev_x = device[0];
    o->dev_y = device[1];
    // A level line has a logical height of 0, and a small object may scale down to nothing; both
    // keep at least one device unit.
    o->dev_w = std::max(1, device[2]);
    o->dev_h = std::max(1, device[3]);
}

void mark_text_changed(GpkObject *o) {
    if (o->type != G_TEXT || !o->text) return;
    const int one = 1;
    o->text->SetChanged(&one);
}

// Pairs "x y " shifted by the offset; reading stops at the first text that is no pair. Out of
// line: most moved objects have no path, and their moves need not carry its frame.
[[gnu::noinline]] void shift_animate_path(GpkObject *o, int dx, int dy) {
    if (!is_definition(o->definition)) return;
    Symbol *value = slot_value(o->definition, "animate_path");
    if (is_no_value(value) || value->type != TYPE_CHAR || !value->value.string) return;
    const char *p = value->value.string;
    std::string out;
    int x, y, used;
    // The count of 2 means both numbers were read, as %n adds nothing to it; it only tells how far
    // to advance. The path "10 20 30 40" moved by 5 and -5 becomes "15 15 35 35 ".
    while (std::sscanf(p, "%d %d%n", &x, &y, &used) == 2 && out.size() < ANIMATE_PATH_LIMIT) {
        out += std::to_string(x + dx) + " " + std::to_string(y + dy) + " ";
        p += used;
        while (*p == ' ')
            ++p;
    }
    // When no pair could be read, the slot keeps the value it had.
    if (out.size() <= 1) return;
    // Both are fetched while the old value is still in the slot and handed to the new one, so the
    // shifted path keeps them. The text was built in a string of its own, so nothing reads the old
    // value after its removal.
    Symbol *justification = slot_justification(o->definition, "animate_path");
    Symbol *certification = slot_certification(o->definition, "animate_path");
    remove_first_value(o->definition, "animate_path");
    def_slot(o->definition, "animate_path", make_constant(TYPE_CHAR, 0, 0, out.c_str()),
             certification, justification);
}

// The meaning of x and y depends on the mode, here and in the other edit functions that take one:
// the fixed origin when scaling, an offset when moving, and the new position when setting.
void edit_line(CPR_WIN *window, GpkObject *o, int handle, int x, int y, double fx, double fy,
               int mode) {
    std::int32_t *p = o->points;
    if (mode == GEOMETRY_SCALE) {
        scale_point(p, x, y, fx, fy);
        scale_point(p + 2, x, y, fx, fy);
    } else {
        // A line has two ends but may be edited with any rectangle handle: the handles that hold
        // the left or top side by themselves, and the top corners, take the first point, and the
        // others the second.
        bool first = handle == 0 || handle == 3 || handle == 4 || handle == 6;
        std::int32_t *q = first ? p : p + 2;
        q[0] = ClampCoordinate(mode == GEOMETRY_MOVE ? double(q[0]) + x : x);
        q[1] = ClampCoordinate(mode == GEOMETRY_MOVE ? double(q[1]) + y : y);
    }
    o->x = std::min(p[0], p[2]);
    o->y = std::min(p[1], p[3]);
    o->w = std::max(p[0], p[2]) - o->x;
    o->h = std::max(p[1], p[3]) - o->y;
    write_point_slot(window, o, 1, p[0], p[1]);
    write_point_slot(window, o, 2, p[2], p[3]);
    device_rect_from_logical(window, o);
    ScaleObjectPoints(window, o);
}

void edit_poly(CPR_WIN *window, GpkObject *o, int index, int x, int y, double fx, double fy,
               int mode) {
    if (mode == GEOMETRY_SCALE) {
        for (int i = 0; i < o->count; ++i)
            scale_point(o->points + 2 * i, x, y, fx, fy);
    } else {
        // The handle is the index of a point here. Scaling does not use it, so it is checked only
        // when a single point is edited.
        if (index < 0 || index >= o->count) return;
        std::int32_t *q = o->points + 2 * index;
        q[0] = ClampCoordinate(mode == GEOMETRY_MOVE ? double(q[0]) + x : x);
        q[1] = ClampCoordinate(mode == GEOMETRY_MOVE ? double(q[1]) + y : y);
    }
    UpdateObjectDeviceGeometry(window, o);
    // Scaling moved every point, so each slot is written; otherwise only the edited point's slot
    // needs it.
    if (mode == GEOMETRY_SCALE) {
        for (int i = 0; i < o->count; ++i)
            write_point_slot(window, o, i + 1, o->points[2 * i], o->points[2 * i + 1]);
    } else {
        write_point_slot(window, o, index + 1, o->points[2 * index], o->points[2 * index + 1]);
    }
}

double distance(const std::int32_t *a, const std::int32_t *b) {
    return std::sqrt(double(b[0] - a[0]) * (b[0] - a[0]) + double(b[1] - a[1]) * (b[1] - a[1]));
}

void edit_arc(CPR_WIN *window, GpkObject *o, int index, int x, int y) {
    if (o->count < 3 || index < 0 || index > 2) return;
    std::int32_t *p = o->points;
    p[2 * index] = ClampCoordinate(x);
    p[2 * index + 1] = ClampCoordinate(y);
    // Point 0 is the centre and points 1 and 2 are the ends. Both ends must be equally far from
    // the centre, so one sets the radius and the other is pulled along its own direction. With the
    // centre at 0,0, an end at 30,40 gives a radius of 50 and brings the other end from 0,100 to
    // 0,50. Moving the centre lets point 1 set the radius.
    const std::int32_t *centre = p;
    std::int32_t *on = index == 2 ? p + 4 : p + 2;
    std::int32_t *other = index == 2 ? p + 2 : p + 4;
    double r = std::trunc(distance(centre, on));
    double d = std::trunc(distance(centre, other));
    // An end less than one unit from the centre has a truncated distance of 0 and gives no
    // direction to follow; it stays where it is.
    if (d > 0) {
        other[0] = ClampCoordinate(centre[0] + std::trunc((other[0] - centre[0]) * r / d));
        other[1] = ClampCoordinate(centre[1] + std::trunc((other[1] - centre[1]) * r / d));
    }
    UpdateObjectDeviceGeometry(window, o);
}

// Handles 0 to 3 are the top-left, bottom-right, bottom-left and top-right corners, and 4 to 7 the
// top, bottom, left and right sides. A side handle changes one coordinate. The corners may come
// out crossed; edit_rectangle sorts them.
void set_edited_corners(int handle, int x, int y, int &x1, int &y1, int &x2, int &y2) {
    switch (handle) {
    case 0:
        x1 = x, y1 = y;
        break;
    case 1:
        x2 = x, y2 = y;
        break;
    case 2:
        x1 = x, y2 = y;
        break;
    case 3:
        x2 = x, y1 = y;
        break;
    case 4:
        y1 = y;
        break;
    case 5:
        y2 = y;
        break;
    case 6:
        x1 = x;
        break;
    case 7:
        x2 = x;
        break;
    default:
        break;
    }
}

// The corner of the rectangle turned about its centre by the picture's rotation, which is
// counter-clockwise on the screen (a negative turn of the y-down transform).
QPointF turned_corner(int x1, int y1, int x2, int y2, int corner, int degrees) {
    const QPointF centre(x1 + (x2 - x1) / 2.0, y1 + (y2 - y1) / 2.0);
    const QPointF points[] = {{double(x1), double(y1)},
                              {double(x2), double(y1)},
                              {double(x2), double(y2)},
                              {double(x1), double(y2)}};
    // QTransform applies the last step first: the point is moved so that the centre is the origin,
    // turned, and moved back. For the square 0,0 to 10,10 turned by 90 degrees, corner 0 lands on
    // 0,10.
    return QTransform()
        .translate(centre.x(), centre.y())
        .rotate(-degrees)
        .translate(-centre.x(), -centre.y())
        .map(points[corner]);
}

// The corner that stays where it is on the page while a handle is dragged: 0 top-left,
// 1 top-right, 2 bottom-right, 3 bottom-left.
int anchor_corner(int handle) {
    // A corner handle is held by the opposite corner. A side handle leaves two corners in place,
    // and the table names one of them. The index is not checked here: edit_rectangle turns away
    // handles outside 0 to 7 first.
    static constexpr int anchors[] = {2, 0, 1, 3, 2, 0, 2, 0};
    return anchors[handle];
}

// A turned picture keeps the anchor corner of its turned rectangle in place.
void edit_image_corners(const GpkObject *o, int handle, int x, int y, int mode, int &x1, int &y1,
                        int &x2, int &y2) {
    const int degrees = o->image ? ImagingHooks().pictureRotation(o->image) % 360 : 0;
    const int corner = anchor_corner(handle);
    const QPointF before = turned_corner(x1, y1, x2, y2, corner, degrees);
    if (mode == GEOMETRY_MOVE) {
        MoveHandleCorners(handle, x, y, x1, y1, x2, y2);
        // MoveHandleCorners leaves the top and bottom sides alone, so they are moved here.
        if (handle == 4) y1 += y;
        if (handle == 5) y2 += y;
    } else {
        set_edited_corners(handle, x, y, x1, y1, x2, y2);
    }
    if (degrees == 0) return;
    // Resizing shifts the centre of the turn, which carries the anchor away, so the whole
    // rectangle is shifted back by the difference. Take 0,0 to 10,10 turned by 90 degrees with its
    // right side set to 20: the anchor goes from 0,10 to 5,15, and a shift of -5,-5 gives -5,-5 to
    // 15,5, whose anchor is at 0,10 again.
    const QPointF after = turned_corner(x1, y1, x2, y2, corner, degrees);
    const int dx = int(std::trunc(before.x() - after.x()));
    const int dy = int(std::trunc(before.y() - after.y()));
    x1 += dx, x2 += dx, y1 += dy, y2 += dy;
}

// A container grows around the live objects it owns.
void grow_container(CPR_WIN *window, const GpkObject *c, int &x1, int &y1, int &x2, int &y2) {
    bool any = false;
    int left = 0, top = 0, right = 0, bottom = 0;
    for (GpkObject *o = window->gpkList ? window->gpkList->first : nullptr; o; o = o->z_next) {
        if (o->owner != c || o->state != OBJECT_LIVE) continue;
        int r = o->dev_x + o->dev_w, b = o->dev_y + o->dev_h;
        left = any ? std::min(left, o->dev_x) : o->dev_x;
        top = any ? std::min(top, o->dev_y) : o->dev_y;
        right = any ? std::max(right, r) : r;
        bottom = any ? std::max(bottom, b) : b;
        any = true;
    }
    // Without an owned object the bounds are still zeros and would stretch the container to the
    // origin.
    if (!any) return;
    x1 = std::min(x1, left - 15);
    y1 = std::min(y1, top);
    x2 = std::max(x2, right);
    y2 = std::max(y2, bottom);
}

void edit_rectangle(CPR_WIN *window, GpkObject *o, int handle, int x, int y, double fx, double fy,
                    int mode) {
    if (mode != GEOMETRY_SCALE && (handle < 0 || handle > 7)) return;
    // The far corner is inclusive: x 10 and width 20 give x2 = 29, and the + 1 further down turns
    // 29 back into 20. The two must change together, or each edit would alter the size by one.
    int x1 = o->x, y1 = o->y, x2 = o->x + o->w - 1, y2 = o->y + o->h - 1;
    bool text_field = o->field_type == FIELD_TYPE_TEXT || o->field_type == FIELD_TYPE_NUMERIC ||
                      o->field_type == FIELD_TYPE_MENU;
    if (IsFieldType(o->type) && text_field && o->extent_left != -1 && o->extent_left != o->dev_x)
        x1 -= o->extent_left - o->dev_x;
    bool text = o->type == G_TEXT;
    // The least height of a text: one line of its font with the padding above and below. Other
    // objects have no such minimum.
    int m = text ? GetFontHeight(window, o->font_spec) + 2 * o->padding : 0;
    if (shape_of(o->type) == G_IMAGE && mode != GEOMETRY_SCALE) {
        edit_image_corners(o, handle, x, y, mode, x1, y1, x2, y2);
    } else if (mode == GEOMETRY_MOVE) {
        MoveHandleCorners(handle, x, y, x1, y1, x2, y2);
        // A side that would come closer than the minimum stops there and the opposite side stays
        // put: with y1 100, y2 150 and m 30, a move by 40 would leave 10, so y1 becomes 120.
        if (handle == 4) y1 = text && y2 - (y1 + y) < m ? y2 - m : y1 + y;
        if (handle == 5) y2 = text && (y2 + y) - y1 < m ? y1 + m : y2 + y;
    } else if (mode == GEOMETRY_SET) {
        int old_y1 = y1, old_y2 = y2;
        set_edited_corners(handle, x, y, x1, y1, x2, y2);
        if (text && window->tool == TOOL_RESIZE) {
            // Comparing with the old value tells which side the handle moved, so that only this
            // side gives way to the minimum.
            if (y1 != old_y1 && y2 - y1 < m) y1 = y2 - m;
            if (y2 != old_y2 && y2 - y1 < m) y2 = y1 + m;
        }
    } else {
        std::int32_t a[2] = {x1, y1}, b[2] = {x2, y2};
        scale_point(a, x, y, fx, fy);
        scale_point(b, x, y, fx, fy);
        x1 = a[0], y1 = a[1], x2 = b[0], y2 = b[1];
    }
    if (IsFieldType(o->type) && o->field_type == FIELD_TYPE_CONTAINER)
        grow_container(window, o, x1, y1, x2, y2);
    // A handle dragged past the opposite side leaves the corners crossed; taking the smaller and
    // larger value keeps the width and height at 1 or more.
    o->x = ClampCoordinate(std::min(x1, x2));
    o->y = ClampCoordinate(std::min(y1, y2));
    o->w = ClampCoordinate(double(std::max(x1, x2)) - o->x + 1);
    o->h = ClampCoordinate(double(std::max(y1, y2)) - o->y + 1);
    if (o->points && o->count >= 2) {
        o->points[0] = o->x, o->points[1] = o->y;
        o->points[2] = o->x + o->w - 1, o->points[3] = o->y + o->h - 1;
    }
    write_point_slot(window, o, 1, o->x, o->y);
    write_point_slot(window, o, 2, o->x + o->w - 1, o->y + o->h - 1);
    device_rect_from_logical(window, o);
    if (o->points && o->dev_points) ScaleObjectPoints(window, o);
}

void tell_fake_change(CPR_WIN *window, const GpkObject *o) {
    if (o->lock == LOCK_FAKE) EditingHooks().queryWindowChangeProc(window, "fake", -1, -1);
}

bool is_selected(const CPR_WIN *window, const GpkObject *o) {
    for (GpkObject *s = window->gpkList ? window->gpkList->selection : nullptr; s; s = s->sel_next)
        if (s == o) return true;
    return false;
}

} // namespace

// Works from the logical values outwards: the bounds are taken from the points, then the device
// values from both. An object without points keeps the rectangle it has, so callers change the
// logical values first.
void UpdateObjectDeviceGeometry(CPR_WIN *window, GpkObject *o) {
    if (shape_of(o->type) == G_ARC) {
        ComputeArcGeometry(o);
    } else if (o->points && o->count > 0) {
        int left, top, right, bottom;
        PointBounds(o->points, o->count, &left, &top, &right, &bottom);
        o->x = left;
        o->y = top;
        o->w = std::max(1, right - left + 1);
        o->h = std::max(1, bottom - top + 1);
    }
    if (o->points && o->dev_points) window->ScalePairs(o->points, o->dev_points, o->count);
    device_rect_from_logical(window, o);
    // Comes last because the index reads the device rectangle of a field at once, and would
    // otherwise file it under its old place.
    ReindexObject(o);
}

void RewriteObjectPoints(CPR_WIN *window, GpkObject *o) {
    if (!o->points || window->kind != WINDOW_CANVAS || o->lock == LOCK_FAKE) return;
    if (!is_definition(o->definition)) return;
    // An arc is described by its first three points; further ones are not written to the
    // definition.
    const int count = shape_of(o->type) == G_ARC ? std::min(3, o->count) : o->count;
    for (int i = 0; i < count; ++i)
        rewrite_existing_point(window, o, i);
}

void MoveObjectBy(CPR_WIN *window, GpkObject *o, int dx, int dy) {
    if ((o->lock != LOCK_NONE && o->lock != LOCK_FAKE) || !o->dev_points || !o->points) return;
    // The record is made while the object still stands at its old place.
    if (window->gpkList && window->gpkList->undo_group != -1) AddUndoRecord(window, o, UNDO_MOVED);
    int x = 0, y = 0;
    // Only the top-left corner is snapped, and the offset is worked out again from the result. If
    // x is 12, dx is 5 and the grid takes 17 to 20, every point moves by 8, so the shape is not
    // distorted.
    SnapToGrid(window, shifted(o->x, dx), shifted(o->y, dy), &x, &y);
    dx = x - o->x;
    dy = y - o->y;
    const int count = shape_of(o->type) == G_ARC ? std::min(3, o->count) : o->count;
    for (int i = 0; i < count; ++i) {
        o->points[2 * i] = shifted(o->points[2 * i], dx);
        o->points[2 * i + 1] = shifted(o->points[2 * i + 1], dy);
    }
    // The definition is asked for once: rewriting points changes its slots, never which it is.
    const bool defined = is_definition(o->definition);
    if (defined) RewriteObjectPoints(window, o);
    UpdateObjectDeviceGeometry(window, o);
    if (o->lock != LOCK_FAKE) {
        // The offset is the snapped one by now, so the path moves exactly as far as the object.
        if (defined) shift_animate_path(o, dx, dy);
    } else if (is_selected(window, o)) {
        tell_fake_change(window, o);
    }
}

namespace {

// Ctrl held on the handle of the only selected plain-bitmap picture crops it instead.
bool crops_by_handle(const CPR_WIN *w, const GpkObject *o, int handle, int mode) {
    const GpkList *list = w->gpkList;
    // Both corner points are required because handle_position reads them. The hook is asked last,
    // when the image is known to be there and the cheaper tests have passed.
    return shape_of(o->type) == G_IMAGE && o->kind == RECORD_OBJECT && o->image && o->points &&
           o->count >= 2 && handle >= 0 && handle <= 7 && mode != GEOMETRY_SCALE && list &&
           list->selection == o && !o->sel_next && (GetKeyState(VK_CONTROL) & 0x8000) &&
           ImagingHooks().isPlainBitmap(o->image);
}

// The handle's position after the edit: set, or moved from where the handle stands.
void handle_position(const GpkObject *o, int handle, int mode, int &x, int &y) {
    if (mode != GEOMETRY_MOVE) return;
    // The points hold the top-left and bottom-right corners, so handles 1, 3 and 7 start from the
    // right side and 1, 2 and 5 from the bottom. A side handle still gets a value for its other
    // coordinate, from the left or the top.
    const bool right = handle == 1 || handle == 3 || handle == 7;
    const bool bottom = handle == 1 || handle == 2 || handle == 5;
    x += right ? o->points[2] : o->points[0];
    y += bottom ? o->points[3] : o->points[1];
}

} // namespace

void EditObjectGeometry(CPR_WIN *window, GpkObject *o, int handle, int x, int y, double fx,
                        double fy, int mode) {
    if (o->lock == LOCK_LOCKED) return;
    if (crops_by_handle(window, o, handle, mode)) {
        handle_position(o, handle, mode, x, y);
        CropImageByHandle(window, o, handle, x, y);
        if (window->gpkList->selection) UpdateSelectionRect(window);
        return;
    }
    mark_text_changed(o);
    std::uint32_t shape = shape_of(o->type);
    if (shape == G_LINE && o->points && o->count >= 2) {
        edit_line(window, o, handle, x, y, fx, fy, mode);
    } else if ((shape == G_POLYLINE || shape == G_CURVE) && o->points) {
        edit_poly(window, o, handle, x, y, fx, fy, mode);
    } else if (shape == G_ARC && o->points) {
        edit_arc(window, o, handle, x, y);
    } else if (shape != G_LINE && shape != G_POLYLINE && shape != G_CURVE && shape != G_ARC) {
        // The shapes are tested again because a line, curve or arc without usable points also gets
        // this far; it must pass unchanged and not be treated as a rectangle.
        edit_rectangle(window, o, handle, x, y, fx, fy, mode);
    }
    // Edits of lines and rectangles do not pass through UpdateObjectDeviceGeometry, so the index
    // hears of them here. For the others this is a harmless second call.
    ReindexObject(o);
    if (window->gpkList && window->gpkList->selection) UpdateSelectionRect(window);
    tell_fake_change(window, o);
}

// Handles 4 and 5 change nothing here. Callers move the top and bottom sides themselves, as a text
// has a least height to keep.
void MoveHandleCorners(int handle, int dx, int dy, int &x1, int &y1, int &x2, int &y2) {
    switch (handle) {
    case 0:
        x1 += dx, y1 += dy;
        break;
    case 1:
        x2 += dx, y2 += dy;
        break;
    case 2:
        x1 += dx, y2 += dy;
        break;
    case 3:
        y1 += dy, x2 += dx;
        break;
    case 6:
        x1 += dx;
        break;
    case 7:
        x2 += dx;
        break;
    default:
        break;
    }
}
