/*
 * Draws the temporary figures shown while an object is resized, moved or made. The resize and move
 * entry points choose a routine by shape: texts and images use their own trackers, while the
 * others work on copied coordinates and leave the object as it was. Repeating a call with the same
 * arguments therefore traces the same figure, which erasing by inversion depends on.
 */
#include "canvas/editing/drag_outlines.h"

#include "app/windows/cpr_win.h"
#include "canvas/draw_primitives.h"
#include "canvas/editing/image_handle_seams.h"
#include "canvas/editing/page_geometry.h"
#include "canvas/graphic_types.h"
#include "canvas/object_geometry.h"
#include "canvas/text_element.h"
#include "records/field_type_codes.h"
#include "records/gpk_records.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <vector>

namespace {

constexpr int OUTLINE_BAND = 1;

int scaled_coordinate(int c, int origin, double factor) {
    return int(origin + (c - origin) * factor);
}

bool is_point_path(const GpkObject *o) {
    const std::uint32_t s = shape_of(o->type);
    return s == G_POLYLINE || s == G_CURVE;
}

void resize_line(CPR_WIN *w, GpkObject *o, int handle, int x, int y, bool scaled, double sx,
                 double sy) {
    int p[4] = {o->dev_points[0], o->dev_points[1], o->dev_points[2], o->dev_points[3]};
    if (scaled) {
        for (int i = 0; i < 4; i += 2) {
            p[i] = scaled_coordinate(p[i], x, sx);
            p[i + 1] = scaled_coordinate(p[i + 1], y, sy);
        }
    } else {
        // Handles 1, 2, 5 and 7 move the line's second point; the remaining ones move the first.
        const bool second = handle == 1 || handle == 2 || handle == 5 || handle == 7;
        p[second ? 2 : 0] += x;
        p[second ? 3 : 1] += y;
    }
    DrawLinePrimitive(w, nullptr, p[0], p[1], p[2], p[3], OUTLINE_BAND);
}

void resize_path(CPR_WIN *w, GpkObject *o, int handle, int x, int y, bool scaled, double sx,
                 double sy) {
    const int n = o->count;
    std::vector<std::int32_t> p(o->dev_points, o->dev_points + 2 * n);
    if (scaled) {
        for (int i = 0; i < n; ++i) {
            p[2 * i] = scaled_coordinate(p[2 * i], x, sx);
            p[2 * i + 1] = scaled_coordinate(p[2 * i + 1], y, sy);
        }
        DrawPolylinePrimitive(w, nullptr, p.data(), n, OUTLINE_BAND);
        return;
    }
    // A handle that is no vertex index, or a path of one point, draws nothing. This check also
    // keeps the writes below inside the vector.
    if (handle < 0 || handle >= n || n < 2) return;
    p[2 * handle] += x;
    p[2 * handle + 1] += y;
    // The unscaled outline covers just the edges that meet at the moved vertex. In a path of five
    // points, handle 2 draws points 1 to 3, while handle 0 has one neighbour and draws points 0
    // and 1.
    const int first = std::max(handle - 1, 0), last = std::min(handle + 1, n - 1);
    DrawPolylinePrimitive(w, nullptr, p.data() + 2 * first, last - first + 1, OUTLINE_BAND);
}

void resize_rectangle(CPR_WIN *w, GpkObject *o, int handle, int x, int y, bool scaled, double sx,
                      double sy) {
    int x1 = o->dev_points[0], y1 = o->dev_points[1];
    // An object with a single point starts as a rectangle of no size at that point.
    int x2 = o->count > 1 ? o->dev_points[2] : x1, y2 = o->count > 1 ? o->dev_points[3] : y1;
    if (PaintedElsewhere(o))
        x1 = o->extent_left, y1 = o->extent_top, x2 = o->extent_right, y2 = o->extent_bottom;
    if (scaled) {
        x1 = scaled_coordinate(x1, x, sx), x2 = scaled_coordinate(x2, x, sx);
        y1 = scaled_coordinate(y1, y, sy), y2 = scaled_coordinate(y2, y, sy);
    } else {
        MoveHandleCorners(handle, x, y, x1, y1, x2, y2);
        // Handles 4 and 5 have the vertical displacement added to y1 or y2 here, after the shared
        // corner routine has run.
        if (handle == 4) y1 += y;
        if (handle == 5) y2 += y;
    }
    // The circle call takes a top-left corner and a size, so the corners are sorted first. A drag
    // past the opposite side may leave x1 at 80 and x2 at 50, which gives left 50 and width 30.
    if (shape_of(o->type) == G_CIRCLE)
        DrawCirclePrimitive(w, nullptr, std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1),
                            std::abs(y2 - y1), OUTLINE_BAND);
    else
        DrawBoxPrimitive(w, nullptr, x1, y1, x2, y2, OUTLINE_BAND);
}

// Snaps the path as a whole by its bounding corner, so its shape is kept. The leftmost x and
// topmost y may come from different vertices.
void move_path(CPR_WIN *w, GpkObject *o, int dx, int dy) {
    const int n = o->count;
    std::vector<std::int32_t> p(o->dev_points, o->dev_points + 2 * n);
    int leftmost = 0, topmost = 0;
    for (int i = 0; i < n; ++i) {
        p[2 * i] += dx, p[2 * i + 1] += dy;
        if (p[2 * i] < p[2 * leftmost]) leftmost = i;
        if (p[2 * i + 1] < p[2 * topmost + 1]) topmost = i;
    }
    int sx, sy, unused;
    // Each call supplies one useful coordinate, and the other goes to unused. If the leftmost x of
    // 103 snaps to 100, cx is -3 and every vertex shifts left by 3.
    SnapToGrid(w, p[2 * leftmost], p[2 * leftmost + 1], &sx, &unused);
    SnapToGrid(w, p[2 * topmost], p[2 * topmost + 1], &unused, &sy);
    const int cx = sx - p[2 * leftmost], cy = sy - p[2 * topmost + 1];
    for (int i = 0; i < n; ++i)
        p[2 * i] += cx, p[2 * i + 1] += cy;
    DrawPolylinePrimitive(w, nullptr, p.data(), n, OUTLINE_BAND);
}

} // namespace

// An object without device points draws nothing. A text or image that lacks its content object
// falls through to the plain rectangle, as does a line with fewer than two points.
void DrawResizeOutline(CPR_WIN *w, GpkObject *o, int handle, int x, int y, bool scaled, double sx,
                       double sy) {
    if (!o || !o->dev_points || o->count <= 0) return;
    const std::uint32_t s = shape_of(o->type);
    if (s == G_TEXT && o->text) {
        o->text->DrawResizeTrack(w, o, handle, x, y, scaled, sx, sy);
        return;
    }
    if (s == G_IMAGE && o->image)
        return ImageHandles().resizeOutline(w, o, handle, x, y, scaled, sx, sy);
    if (s == G_LINE && o->count >= 2) return resize_line(w, o, handle, x, y, scaled, sx, sy);
    if (is_point_path(o)) return resize_path(w, o, handle, x, y, scaled, sx, sy);
    // Arcs show no outline during a resize; without this return they would be drawn as boxes.
    if (s == G_ARC) return;
    resize_rectangle(w, o, handle, x, y, scaled, sx, sy);
}

bool PaintedElsewhere(const GpkObject *o) {
    const bool text_like = shape_of(o->type) == G_FIELD &&
                           (o->field_type == FIELD_TEXT || o->field_type == FIELD_NUMERIC ||
                            o->field_type == FIELD_MENU);
    // An extent_left of -1 counts as not set, so such a field keeps its device rectangle.
    return text_like && o->extent_left != -1 && o->extent_left != o->dev_x;
}

void DrawMoveOutline(CPR_WIN *w, GpkObject *o, int dx, int dy) {
    if (!o) return;
    const std::uint32_t s = shape_of(o->type);
    if (s == G_TEXT && o->text) {
        o->text->DrawMoveTrack(w, o, dx, dy);
        return;
    }
    if (s == G_IMAGE && o->image) return ImageHandles().moveOutline(w, o, dx, dy);
    if (s == G_LINE && o->dev_points && o->count >= 2) {
        const int x1 = o->dev_points[0] + dx, y1 = o->dev_points[1] + dy;
        int sx, sy;
        // The first point goes to the grid and the second takes the same correction, which keeps
        // length and direction. If x1 is 103 and snaps to 100, both ends move by -3.
        SnapToGrid(w, x1, y1, &sx, &sy);
        DrawLinePrimitive(w, nullptr, sx, sy, o->dev_points[2] + dx + sx - x1,
                          o->dev_points[3] + dy + sy - y1, OUTLINE_BAND);
        return;
    }
    if (is_point_path(o) && o->dev_points && o->count > 0) return move_path(w, o, dx, dy);
    int sx, sy;
    SnapToGrid(w, o->dev_x + dx, o->dev_y + dy, &sx, &sy);
    // The right and bottom edges are inclusive: a width of 10 at 20 ends at 29.
    int left = sx, right = sx + o->dev_w - 1;
    // The grid applies to dev_x, and the painted rectangle keeps its offset from it. With dev_x
    // 100, extents 110 to 150 and a snapped x of 200, the box runs from 210 to 250.
    if (PaintedElsewhere(o)) {
        left += o->extent_left - o->dev_x;
        right = left + (o->extent_right - o->extent_left);
    }
    DrawBoxPrimitive(w, nullptr, left, sy, right, sy + o->dev_h - 1, OUTLINE_BAND);
}

void DrawToolFeedback(CPR_WIN *w, int x1, int y1, int x2, int y2) {
    constexpr int LINE_FIGURE_TOOLS[] = {1, 6, 7, 8, 9, 10, 11, 39};
    constexpr int CIRCLE_TOOLS[] = {4, 5};
    if (std::find(std::begin(LINE_FIGURE_TOOLS), std::end(LINE_FIGURE_TOOLS), w->tool) !=
        std::end(LINE_FIGURE_TOOLS)) {
        DrawLinePrimitive(w, nullptr, x1, y1, x2, y2, OUTLINE_BAND);
        return;
    }
    // The two points may come in either order, so the circle's corner and size are taken from
    // their minimum and distance.
    if (std::find(std::begin(CIRCLE_TOOLS), std::end(CIRCLE_TOOLS), w->tool) !=
        std::end(CIRCLE_TOOLS)) {
        DrawCirclePrimitive(w, nullptr, std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1),
                            std::abs(y2 - y1), OUTLINE_BAND);
        return;
    }
    DrawBoxPrimitive(w, nullptr, x1, y1, x2, y2, OUTLINE_BAND);
}
