// Handles and tracking of text objects. Handles: 0 top-left, 1 bottom-right, 2 bottom-left,
// 3 top-right, 4 top, 5 bottom, 6 left and 7 right edge midpoints; 8 (rotation) changes
// nothing for a text. Hit tests work on sorted sides, so a rectangle dragged inside out still
// has its handles where they are seen.
#include "text/text_handles.h"

#include "app/windows/cpr_win.h"
#include "canvas/editing_seams.h"
#include "canvas/handle_markers.h"
#include "fields/window_drawing.h"
#include "records/field_type_codes.h"
#include "records/gpk_records.h"
#include "text/plain_text_element.h"

#include <QPoint>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int DEVICE_HANDLE_MARGIN = 8;
constexpr int HIT_MARGIN_PIXELS = 5;

struct Sides {
    int l, r, t, b;
    int hmid() const { return l + std::abs((l - r) / 2); }
    int vmid() const { return t + std::abs((t - b) / 2); }
};

// The sorted sides of the rectangle; a drawn text, menu or numeric field with a caption has
// its handles on the box after the caption.
Sides sorted_sides(const GpkObject *o, int left, int top, int right, int bottom) {
    Sides s{std::min(left, right), std::max(left, right), std::min(top, bottom),
            std::max(top, bottom)};
    const int ft = o->field_type;
    if ((ft == FIELD_TEXT || ft == FIELD_MENU || ft == FIELD_NUMERIC) && o->extent_left != -1 &&
        o->extent_left != o->dev_x) {
        s.l = o->extent_left;
        s.r = o->extent_right;
    }
    return s;
}

bool near(int a, int b, int margin) {
    return std::abs(a - b) < margin;
}

bool near_point(int x, int y, int px, int py, int margin) {
    return near(x, px, margin) && near(y, py, margin);
}

bool between(int v, int low, int high, int margin) {
    return v > low - margin && v < high + margin;
}

// The edge (4 top, 5 bottom, 6 left, 7 right) of a container under the point, or -1.
int container_edge(const Sides &s, int x, int y, int m) {
    if (between(x, s.l, s.r, m) && near(y, s.t, m)) return 4;
    if (between(x, s.l, s.r, m) && near(y, s.b, m)) return 5;
    if (near(x, s.l, m) && between(y, s.t, s.b, m)) return 6;
    if (near(x, s.r, m) && between(y, s.t, s.b, m)) return 7;
    return -1;
}

int round_half(double v) {
    return int(std::trunc(v + 0.5));
}

// The corrected coordinate: d from the anchor side toward the point.
int toward(int anchor, int point, int d) {
    return anchor < point ? anchor + d : anchor - d;
}

} // namespace

void CI_String::DrawHandles(DrawContext *dc, const ElementPoint *top_left,
                            const ElementPoint *bottom_right, std::uint8_t selected, int) {
    if (!dc || !top_left || !bottom_right) return;
    const int left = top_left->x, top = top_left->y;
    const int right = bottom_right->x - 1, bottom = bottom_right->y - 1;
    const Sides s{std::min(left, right), std::max(left, right), std::min(top, bottom),
                  std::max(top, bottom)};
    const bool on = selected != 0;
    DrawLargeHandleMarker(dc, QPoint(left, top), on);
    DrawLargeHandleMarker(dc, QPoint(right, bottom), on);
    DrawLargeHandleMarker(dc, QPoint(right, top), on);
    DrawLargeHandleMarker(dc, QPoint(left, bottom), on);
    DrawHandleMarker(dc, QPoint(left, s.vmid()), on);
    DrawHandleMarker(dc, QPoint(right, s.vmid()), on);
    DrawHandleMarker(dc, QPoint(s.hmid(), top), on);
    DrawHandleMarker(dc, QPoint(s.hmid(), bottom), on);
}

void CI_String::DrawResizeTrack(CPR_WIN *window, GpkObject *object, int handle, int dx, int dy,
                                int scale_mode, double sx, double sy) {
    if (!window || !object) return;
    std::int32_t r[4] = {object->dev_x, object->dev_y, object->dev_x + object->dev_w - 1,
                         object->dev_y + object->dev_h - 1};
    AdjustRect(r, 0, 0);
    int &left = r[0], &top = r[1], &right = r[2], &bottom = r[3];
    if (scale_mode != 0) {
        left = int(std::trunc(dx + (left - dx) * sx));
        right = int(std::trunc(dx + (right - dx) * sx));
        top = int(std::trunc(dy + (top - dy) * sy));
        bottom = int(std::trunc(dy + (bottom - dy) * sy));
    } else {
        switch (handle) {
        case 0:
            left += dx, top += dy;
            break;
        case 1:
            right += dx, bottom += dy;
            break;
        case 2:
            left += dx, bottom += dy;
            break;
        case 3:
            right += dx, top += dy;
            break;
        case 4:
            top += dy;
            break;
        case 5:
            bottom += dy;
            break;
        case 6:
            left += dx;
            break;
        case 7:
            right += dx;
            break;
        default:
            break;
        }
    }
    DrawWindowRectangle(window, left, top, right, bottom);
}

void CI_String::DrawMoveTrack(CPR_WIN *window, GpkObject *object, int dx, int dy) {
    if (!window || !object) return;
    std::int32_t r[4] = {object->dev_x, object->dev_y, object->dev_x + object->dev_w - 1,
                         object->dev_y + object->dev_h - 1};
    AdjustRect(r, 0, 0);
    const int x1 = r[0] + dx, y1 = r[1] + dy;
    const int x2 = x1 - 1 + (r[2] - r[0]), y2 = y1 - 1 + (r[3] - r[1]);
    DrawWindowRectangle(window, SnapToGrid(window, x1, 0), SnapToGrid(window, y1, 1),
                        SnapToGrid(window, x2, 0), SnapToGrid(window, y2, 1));
}

int CI_String::GetHitKind(CPR_WIN *window, GpkObject *object, int x, int y, int) {
    if (!window || !object) return 1;
    std::int32_t r[4] = {object->x, object->y, object->x + object->w - 1,
                         object->y + object->h - 1};
    AdjustRect(r, 0, 0);
    const Sides s = sorted_sides(object, r[0], r[1], r[2], r[3]);
    const int m = window->UnscaleX(HIT_MARGIN_PIXELS);
    if (object->field_type == FIELD_CONTAINER) return container_edge(s, x, y, m) >= 0 ? 2 : 1;
    const int points[8][2] = {{s.l, s.t},      {s.l, s.b},      {s.r, s.t},      {s.r, s.b},
                              {s.hmid(), s.t}, {s.hmid(), s.b}, {s.l, s.vmid()}, {s.r, s.vmid()}};
    for (const auto &p : points)
        if (near_point(x, y, p[0], p[1], m)) return 2;
    return 1;
}

int CI_String::FindHandleAt(CPR_WIN *window, GpkObject *object, ElementPoint *point, int) {
    if (!object || !point) return -1;
    std::int32_t r[4] = {object->dev_x, object->dev_y, object->dev_x + object->dev_w - 1,
                         object->dev_y + object->dev_h - 1};
    AdjustRect(r, 0, 0);
    const Sides s = sorted_sides(object, r[0], r[1], r[2], r[3]);
    const int m = DEVICE_HANDLE_MARGIN;
    const int x = point->x, y = point->y;
    const struct {
        int x, y, handle;
    } corners[] = {{s.l, s.t, 0}, {s.l, s.b, 2}, {s.r, s.t, 3}, {s.r, s.b, 1}};
    for (const auto &c : corners)
        if (near_point(x, y, c.x, c.y, m)) {
            *point = ElementPoint{c.x, c.y};
            return c.handle;
        }
    if (object->field_type == FIELD_CONTAINER) return container_edge(s, x, y, m);
    const struct {
        int x, y, handle;
    } middles[] = {{s.hmid(), s.t, 4}, {s.hmid(), s.b, 5}, {s.l, s.vmid(), 6}, {s.r, s.vmid(), 7}};
    for (const auto &c : middles)
        if (near_point(x, y, c.x, c.y, m)) {
            *point = ElementPoint{c.x, c.y};
            return c.handle;
        }
    return -1;
}

void CI_String::KeepAspectRatio(int handle, const std::int32_t *anchor, ElementPoint *point) {
    // An object without height or width has no ratio to keep.
    if (!anchor || !point || !owner || owner->dev_w == 0 || owner->dev_h == 0) return;
    const double q = double(owner->dev_h) / double(owner->dev_w);
    const int left = anchor[0], top = anchor[1], right = anchor[2], bottom = anchor[3];
    const int px = point->x, py = point->y;
    auto by_width = [&](int ax) { return round_half(std::abs(ax - px) * q); };
    auto by_height = [&](int ay) { return round_half(std::abs(ay - py) / q); };
    switch (handle) {
    case 0:
        point->y = toward(bottom, py, by_width(right));
        break;
    case 1:
        point->y = toward(top, py, by_width(left));
        break;
    case 2:
        point->y = toward(top, py, by_width(right));
        break;
    case 3:
        point->y = toward(bottom, py, by_width(left));
        break;
    case 4:
        point->x = toward(right, px, by_height(bottom));
        break;
    case 5:
        point->x = toward(left, px, by_height(top));
        break;
    case 6:
        point->y = toward(bottom, py, by_width(right));
        break;
    case 7:
        point->y = toward(top, py, by_width(left));
        break;
    default:
        break;
    }
}

int CI_String::HitTest(int x, int y, const std::int32_t *rect) {
    if (!rect) return -1;
    std::int32_t r[4] = {rect[0], rect[1], rect[0] + (rect[2] - rect[0]) - 1,
                         rect[1] + (rect[3] - rect[1]) - 1};
    AdjustRect(r, 0, 0);
    return x >= r[0] && x < r[2] && y >= r[1] && y < r[3] ? 1 : -1;
}

extern "C" int GetGpkTextRect(GpkObject *object, std::int32_t *rect) {
    if (!object || !rect) return 0;
    rect[0] = 0;
    rect[1] = 0;
    rect[2] = object->w - 1;
    rect[3] = object->h - 1;
    if (object->text) object->text->AdjustRect(rect, 1, 1);
    rect[0] += object->x;
    rect[1] += object->y;
    rect[2] += object->x;
    rect[3] += object->y;
    return 1;
}
