// The picture of an image object: its handles, the rotation handle on its stalk, the outlines
// of a drag, the kept aspect ratio and the points and bounds of a turned picture. Points are
// turned in single precision and cut toward zero, as the handles were always placed.
#include "image/image_element.h"

#include "app/windows/cpr_win.h"
#include "canvas/editing/page_geometry.h"
#include "canvas/graphic_types.h"
#include "canvas/handle_markers.h"
#include "canvas/object_geometry.h"
#include "fields/window_drawing.h"
#include "image/rotated_bounds.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/draw_types.h"
#include "platform/gui/input_state.h"
#include "platform/gui/message_ids.h"
#include "records/gpk_records.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Single precision on purpose: RotateAbout multiplies whole degrees by this float, and its cut to
// int can land on another pixel if the precision changes.
constexpr float DEGREES_TO_RADIANS = 0.017453292f;
// FIND_TOLERANCE goes through UnscaleX first and is compared in document units. The other two are
// compared with device coordinates as they stand, so their grip size on screen does not change
// with the zoom.
constexpr int FIND_TOLERANCE = 5, TRACK_TOLERANCE = 8, ROTATION_REACH = 8;
// Numbered clockwise from the right. Several tests accept the range 0 to SIDE_TOP, so SIDE_TOP has
// to stay the highest value; a rotationSide outside the range means no rotation handle is drawn or
// found.
constexpr int SIDE_RIGHT = 0, SIDE_BOTTOM = 1, SIDE_LEFT = 2, SIDE_TOP = 3;

// Measured from the smaller value, so the order of the arguments does not matter: 10 and 15 give
// 12, and so do 15 and 10. Drawing and hit tests both use it, which keeps the markers and their
// hot spots on the same pixel.
int element_middle(int a, int b) {
    return std::min(a, b) + std::abs(a - b) / 2;
}

// The nine handle points of a rectangle: [0] top-left, [1] top-right, [2] bottom-right,
// [3] bottom-left, [4] top, [5] right, [6] bottom, [7] left middle, [8] the rotation handle.
struct NinePoints {
    // These indexes are not the handle numbers that TrackHandle returns; it maps one to the other.
    QPoint at[9];
    int stalk = 5; // the middle the stalk starts from
};

// Expects left <= right and top <= bottom, otherwise the rotation handle would land inside the
// rectangle instead of beyond its edge. An unknown side still fills [8] as if it were the right
// one, so callers check rotationSide before they use [8] or the stalk.
NinePoints nine_points(int left, int top, int right, int bottom, int side) {
    const int mx = element_middle(left, right), my = element_middle(top, bottom);
    NinePoints n;
    n.at[0] = {left, top};
    n.at[1] = {right, top};
    n.at[2] = {right, bottom};
    n.at[3] = {left, bottom};
    n.at[4] = {mx, top};
    n.at[5] = {right, my};
    n.at[6] = {mx, bottom};
    n.at[7] = {left, my};
    switch (side) {
    case SIDE_BOTTOM:
        n.at[8] = {mx, bottom + ROTATION_HANDLE_DISTANCE};
        n.stalk = 6;
        break;
    case SIDE_LEFT:
        n.at[8] = {left - ROTATION_HANDLE_DISTANCE, my};
        n.stalk = 7;
        break;
    case SIDE_TOP:
        n.at[8] = {mx, top - ROTATION_HANDLE_DISTANCE};
        n.stalk = 4;
        break;
    default:
        n.at[8] = {right + ROTATION_HANDLE_DISTANCE, my};
        n.stalk = 5;
        break;
    }
    return n;
}

// The nine points of the rectangle spanned by two corners, turned about its centre.
NinePoints turned_nine_points(QPoint c1, QPoint c2, int side, int degrees) {
    // The corners may come in any order after a drag across the opposite edge. Sorting them first
    // makes [0] the top-left of the unturned rectangle, and each index then stays with its corner
    // however far the picture is turned.
    const int left = std::min(c1.x(), c2.x()), right = std::max(c1.x(), c2.x());
    const int top = std::min(c1.y(), c2.y()), bottom = std::max(c1.y(), c2.y());
    NinePoints n = nine_points(left, top, right, bottom, side);
    // The centre keeps its half pixel, unlike the side middles: left 10 and right 15 give 12.5
    // here, but 12 from element_middle.
    const float cx = float(left) + float(right - left) / 2.0f;
    const float cy = float(top) + float(bottom - top) / 2.0f;
    for (QPoint &p : n.at)
        p = RotateAbout(cx, cy, p, degrees);
    return n;
}

// The hit area is a square, and its border is outside: with a reach of 5 an offset of 4 hits and
// an offset of 5 misses. A reach of 0 matches nothing.
bool strictly_within(QPoint p, QPoint handle, int reach) {
    return std::abs(p.x() - handle.x()) < reach && std::abs(p.y() - handle.y()) < reach;
}

// The array holds x and y in turn, so corner 1 is read from entries 2 and 3. Callers make sure
// that the array exists and that count is at least 2.
QPoint corner_of(const std::int32_t *points, int i) {
    return {points[2 * i], points[2 * i + 1]};
}

// The centre of a rectangle as the point tests take it.
void element_rect_centre(const std::int32_t *r, float *cx, float *cy) {
    *cx = float(r[0]) + float(r[2] - r[0]) / 2.0f;
    *cy = float(r[1]) + float(r[3] - r[1]) / 2.0f;
}

// Takes four corners in drawing order. The fifth point is the first one again (4 % 4 = 0), as a
// polyline does not close itself.
void draw_closed_outline(CPR_WIN *w, const QPoint *corners) {
    std::int32_t points[10];
    for (int i = 0; i < 5; ++i) {
        points[2 * i] = corners[i % 4].x();
        points[2 * i + 1] = corners[i % 4].y();
    }
    DrawWindowPolyline(w, points, 5);
}

// The four corners of the rectangle turned about (cx, cy), in drawing order.
void turned_corners(int x1, int y1, int x2, int y2, float cx, float cy, int degrees, QPoint *out) {
    const QPoint corners[4] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
    for (int i = 0; i < 4; ++i)
        out[i] = RotateAbout(cx, cy, corners[i], degrees);
}

} // namespace

// With y growing downward a positive angle turns counter-clockwise on screen: (110, 100) turned by
// 90 about (100, 100) gives (100, 90). The int casts cut toward zero, so turning a point and
// turning it back can end a pixel away from the start.
QPoint RotateAbout(float cx, float cy, QPoint p, int degrees) {
    const float a = float(degrees) * DEGREES_TO_RADIANS;
    const float c = std::cos(a), s = std::sin(a);
    const float dx = float(p.x()) - cx, dy = float(p.y()) - cy;
    return {int(cx + (c * dx + s * dy)), int(cy + (c * dy - s * dx))};
}

CImage_Element::CImage_Element(const char *name, WindowHandle owner, int for_display)
    : CPV2_Image(name, owner, for_display) {}

CImage_Element::CImage_Element(ImageId handle, WindowHandle owner) : CPV2_Image(handle, owner) {}

// LoadAllPages builds its further pages through this, so the frames of an element are elements too
// and answer the handle calls. The caller owns the new object.
CPV2_Image *CImage_Element::Clone(const char *name) {
    return new CImage_Element(name, 0, 1);
}

// Changes *r in place. When another frame is current, that frame answers with its own offset and
// rotation. A scalable image is only shifted by its frame offset and a media clip keeps its
// rectangle; neither is turned here.
void CImage_Element::GetRotatedBounds(ImgRect *r, int apply, int withHandle) {
    CPV2_Image *frame = Current();
    if (frame != this) return frame->GetRotatedBounds(r, apply, 1);
    const bool scalable = IsScalableImage();
    if (scalable) AdjustForFrameOffset(r);
    if (scalable || IsMediaClip() || !apply) return;
    // The centre is taken before the rectangle grows on the handle's side. Taken afterwards, it
    // would shift toward the handle, and the bounds would turn about a point that is not the
    // picture's centre.
    float cx = 0, cy = 0;
    RectCentre(*r, &cx, &cy);
    if (withHandle) {
        switch (rotationSide) {
        case SIDE_RIGHT:
            r->right += ROTATION_HANDLE_REACH;
            break;
        case SIDE_BOTTOM:
            r->bottom += ROTATION_HANDLE_REACH;
            break;
        case SIDE_LEFT:
            r->left -= ROTATION_HANDLE_REACH;
            break;
        case SIDE_TOP:
            r->top -= ROTATION_HANDLE_REACH;
            break;
        default:
            break;
        }
    }
    if (GetRotation() != 0) RotatedRectBounds(cx, cy, *r, GetRotation());
}

// Pen, background mode and current position are all put back, so the caller can go on drawing as
// before. The transparent mode leaves the gaps of the dotted pen unpainted, so the picture shows
// through them.
void CImage_Element::DrawRotationLine(DrawContext *dc, QPoint from, QPoint to) {
    if (!CanShowRotation()) return;
    const Pen saved_pen = dc->selectPen(make_pen(PS_DOT, 1, 0x000000));
    const int saved_mode = dc->setBkMode(TRANSPARENT);
    const QPoint saved_at = dc->moveTo(from.x(), from.y());
    dc->lineTo(to.x(), to.y());
    dc->moveTo(saved_at.x(), saved_at.y());
    dc->setBkMode(saved_mode);
    dc->selectPen(saved_pen);
}

// p1 and p2 are opposite corners in any order. The unturned branch places its markers straight
// from them, while the turned one has turned_nine_points sort them first.
void CImage_Element::DrawHandles(DrawContext *dc, QPoint p1, QPoint p2, bool highlighted,
                                 bool allowRotate) {
    allowRotate = allowRotate && CanShowRotation();
    const bool stalk = allowRotate && rotationSide >= 0 && rotationSide <= SIDE_TOP;
    if (GetRotation() == 0) {
        DrawLargeHandleMarker(dc, p1, highlighted);
        DrawLargeHandleMarker(dc, p2, highlighted);
        DrawLargeHandleMarker(dc, {p2.x(), p1.y()}, highlighted);
        DrawLargeHandleMarker(dc, {p1.x(), p2.y()}, highlighted);
        if (stalk) {
            // Only the stalk needs sorted corners: with p1 and p2 swapped, the handle for the
            // right side would otherwise hang off the left edge. The side middles are painted
            // after the stalk, so a marker covers the end of the dotted line.
            const NinePoints n =
                nine_points(std::min(p1.x(), p2.x()), std::min(p1.y(), p2.y()),
                            std::max(p1.x(), p2.x()), std::max(p1.y(), p2.y()), rotationSide);
            DrawRotationLine(dc, n.at[n.stalk], n.at[8]);
            DrawRotationMarker(dc, n.at[8]);
        }
        const int mx = element_middle(p1.x(), p2.x()), my = element_middle(p1.y(), p2.y());
        DrawHandleMarker(dc, {p1.x(), my}, highlighted);
        DrawHandleMarker(dc, {p2.x(), my}, highlighted);
        DrawHandleMarker(dc, {mx, p1.y()}, highlighted);
        DrawHandleMarker(dc, {mx, p2.y()}, highlighted);
        return;
    }
    // The stalk comes first here as well, which lets the middle marker paint over the point it
    // starts from.
    const NinePoints n = turned_nine_points(p1, p2, rotationSide, GetRotation());
    if (stalk) {
        DrawRotationLine(dc, n.at[n.stalk], n.at[8]);
        DrawRotationMarker(dc, n.at[8]);
    }
    for (int i : {0, 2, 1, 3})
        DrawLargeHandleMarker(dc, n.at[i], highlighted);
    for (int i : {5, 4, 6, 7})
        DrawHandleMarker(dc, n.at[i], highlighted);
}

// Answers 2 for a handle and 1 for everything else. It does not check that the point lies on the
// picture, so 1 means the body only if the caller has already established that.
int CImage_Element::FindHandleAt(CPR_WIN *w, const GpkObject *o, int x, int y, bool allowRotate) {
    if (!o->points || o->count < 2) return 1;
    // o->points are in document units, so the tolerance is brought to them. At a zoom where one
    // unit covers two pixels, 5 pixels become about 2 units.
    const int t = w->UnscaleX(FIND_TOLERANCE);
    const QPoint p(x, y), a = corner_of(o->points, 0), b = corner_of(o->points, 1);
    if (GetRotation() != 0) {
        const NinePoints n = turned_nine_points(a, b, rotationSide, GetRotation());
        // Stops before [8]: the rotation handle has conditions of its own and is tested below.
        for (int i = 0; i < 8; ++i)
            if (strictly_within(p, n.at[i], t)) return 2;
    } else {
        const int left = std::min(a.x(), b.x()), right = std::max(a.x(), b.x());
        const int top = std::min(a.y(), b.y()), bottom = std::max(a.y(), b.y());
        const int mx = element_middle(left, right), my = element_middle(top, bottom);
        const QPoint spots[8] = {{left, top}, {left, bottom}, {right, top}, {right, bottom},
                                 {mx, top},   {mx, bottom},   {left, my},   {right, my}};
        for (const QPoint &spot : spots)
            if (strictly_within(p, spot, t)) return 2;
    }
    if (allowRotate && CanShowRotation()) {
        // The rotation handle sits at a fixed device distance from the edge, so this test runs in
        // device units and the point is scaled to match the rectangle.
        const std::int32_t device[4] = {o->dev_x, o->dev_y, o->dev_x + o->dev_w,
                                        o->dev_y + o->dev_h};
        if (HitTestHandle(w->ScaleX(x), w->ScaleY(y), device)) return 2;
    }
    return 1;
}

// Returns the handle number or -1. On a hit *point is moved to the handle's exact place, so a drag
// starts from the handle and not from where the mouse happened to press: (103, 54) near a handle
// at (100, 50) becomes (100, 50).
int CImage_Element::TrackHandle(const GpkObject *o, QPoint *point, bool allowRotate) {
    if (!o->dev_points || o->count < 2) return -1;
    allowRotate = allowRotate && CanShowRotation();
    const QPoint a = corner_of(o->dev_points, 0), b = corner_of(o->dev_points, 1);
    struct Spot {
        int handle;
        QPoint at;
    };
    Spot spots[9];
    if (GetRotation() != 0) {
        const NinePoints n = turned_nine_points(a, b, rotationSide, GetRotation());
        // Each pair is an index into NinePoints and the handle number reported for it; {3, 2}
        // reports the bottom-left point as handle 2. The numbers are 0 top-left, 1 bottom-right, 2
        // bottom-left, 3 top-right, 4 top, 5 bottom, 6 left, 7 right and 8 rotation.
        // ResizeByHandle and KeepAspectRatio rely on them.
        const int order[9][2] = {{0, 0}, {3, 2}, {1, 3}, {2, 1}, {4, 4},
                                 {6, 5}, {7, 6}, {5, 7}, {8, 8}};
        for (int i = 0; i < 9; ++i)
            spots[i] = {order[i][1], n.at[order[i][0]]};
    } else {
        const int left = std::min(a.x(), b.x()), right = std::max(a.x(), b.x());
        const int top = std::min(a.y(), b.y()), bottom = std::max(a.y(), b.y());
        const int mx = element_middle(left, right), my = element_middle(top, bottom);
        const NinePoints n = nine_points(left, top, right, bottom, rotationSide);
        // Listed in the same order as the turned case. The first match wins, so on a small picture
        // with overlapping handles a corner is preferred to a side middle, whether the picture is
        // turned or not.
        const Spot flat[9] = {{0, {left, top}},     {2, {left, bottom}}, {3, {right, top}},
                              {1, {right, bottom}}, {4, {mx, top}},      {5, {mx, bottom}},
                              {6, {left, my}},      {7, {right, my}},    {8, n.at[8]}};
        std::copy(std::begin(flat), std::end(flat), spots);
    }
    const bool side_known = rotationSide >= 0 && rotationSide <= SIDE_TOP;
    // Leaving out the ninth spot is what switches the rotation handle off; its position is filled
    // in either way.
    const int count = allowRotate && side_known ? 9 : 8;
    for (int i = 0; i < count; ++i)
        if (strictly_within(*point, spots[i].at, TRACK_TOLERANCE)) {
            *point = spots[i].at;
            return spots[i].handle;
        }
    return -1;
}

// Tests the rotation handle alone. x, y and r must all be in device units, with r as left, top,
// right, bottom. The handle is placed for the upright rectangle and then turned about the centre,
// by the same formula as RotateAbout but in double.
int CImage_Element::HitTestHandle(int x, int y, const std::int32_t *r) {
    if (!CanShowRotation() || rotationSide < 0 || rotationSide > SIDE_TOP) return 0;
    const double cx = r[0] + (r[2] - r[0]) / 2, cy = r[1] + (r[3] - r[1]) / 2;
    double hx = cx, hy = cy;
    switch (rotationSide) {
    case SIDE_RIGHT:
        hx = r[2] + double(ROTATION_HANDLE_DISTANCE);
        break;
    case SIDE_BOTTOM:
        hy = r[3] + double(ROTATION_HANDLE_DISTANCE);
        break;
    case SIDE_LEFT:
        hx = r[0] - double(ROTATION_HANDLE_DISTANCE);
        break;
    // Stands for the top side, since the check at the start has let through only 0 to 3.
    default:
        hy = r[1] - double(ROTATION_HANDLE_DISTANCE);
        break;
    }
    if (GetRotation() != 0) {
        const double a = GetRotation() * double(DEGREES_TO_RADIANS);
        const double dx = hx - cx, dy = hy - cy;
        hx = cx + std::cos(a) * dx + std::sin(a) * dy;
        hy = cy + std::cos(a) * dy - std::sin(a) * dx;
    }
    // Both ends are excluded, as in strictly_within: a handle at x = 200 is hit from 193 to 207.
    return int(hx - ROTATION_REACH) < x && x < int(hx + ROTATION_REACH) &&
                   int(hy - ROTATION_REACH) < y && y < int(hy + ROTATION_REACH)
               ? 1
               : 0;
}

// Draws the outline of a resize and leaves the object itself unchanged. When scaled is set, dx and
// dy are not offsets but the fixed point of the scaling, and fx and fy are the factors.
void CImage_Element::ResizeByHandle(CPR_WIN *w, const GpkObject *o, int handle, int dx, int dy,
                                    bool scaled, double fx, double fy) {
    if (!o->dev_points || o->count < 2) return;
    int x1 = o->dev_points[0], y1 = o->dev_points[1];
    int x2 = o->dev_points[2], y2 = o->dev_points[3];
    if (scaled) {
        // The distance from the fixed point is multiplied: with dx = 100 and fx = 1.5 an edge at
        // 120 moves to 130, and an edge at 100 stays where it is.
        x1 = int(dx + (x1 - dx) * fx), x2 = int(dx + (x2 - dx) * fx);
        y1 = int(dy + (y1 - dy) * fy), y2 = int(dy + (y2 - dy) * fy);
    } else {
        MoveHandleCorners(handle, dx, dy, x1, y1, x2, y2);
        if (handle == 4) y1 += dy;
        if (handle == 5) y2 += dy;
    }
    if (GetRotation() == 0) return DrawWindowRectangle(w, x1, y1, x2, y2);
    // The outline turns about the centre of the object as it is placed now, not of the dragged
    // rectangle, so the pivot stands still while the corners move.
    const float cx = float(o->dev_x + o->dev_w / 2 + 0.5),
                cy = float(o->dev_y + o->dev_h / 2 + 0.5);
    QPoint corners[4];
    turned_corners(x1, y1, x2, y2, cx, cy, GetRotation(), corners);
    draw_closed_outline(w, corners);
}

// Only the top-left corner is snapped. The size comes from the object, so the outline cannot grow
// or shrink while it moves.
void CImage_Element::MoveHandleSnapped(CPR_WIN *w, const GpkObject *o, int dx, int dy) {
    int left = 0, top = 0;
    SnapToGrid(w, o->dev_x + dx, o->dev_y + dy, &left, &top);
    // Right and bottom are the last pixels inside: left 40 and a width of 100 give 139.
    const int right = left + o->dev_w - 1, bottom = top + o->dev_h - 1;
    if (GetRotation() == 0) return DrawWindowRectangle(w, left, top, right, bottom);
    // The pivot travels with the outline here, unlike in a resize: left 40 and right 139 give
    // 90.5.
    const float cx = float(left + (right - left + 1) / 2 + 0.5);
    const float cy = float(top + (bottom - top + 1) / 2 + 0.5);
    QPoint corners[4];
    turned_corners(left, top, right, bottom, cx, cy, GetRotation(), corners);
    draw_closed_outline(w, corners);
}

// With Shift held the angle goes to the nearest multiple of 45: 22 becomes 0 and 23 becomes 45, 67
// becomes 45 and 68 becomes 90. The mask reads the high bits, which tell that the key is down, and
// ignores the toggle bit.
void CImage_Element::SnapRotationAngle(int *angle) {
    if (GetKeyState(VK_SHIFT) & 0xF000) *angle = (*angle + 22) / 45 * 45;
}

// Expects *p in the upright frame of r, so for a turned picture the caller turns the point back
// first. Handles outside 0 to 7, such as the rotation handle, leave the point alone.
void CImage_Element::KeepAspectRatio(int handle, const std::int32_t *r, QPoint *p) const {
    const ImgRect crop = GetCropRect();
    const double width = crop.right - crop.left, height = crop.bottom - crop.top;
    // A crop without width or height has no ratio to keep.
    if (width == 0 || height == 0) return;
    // Taken from the crop and not from the rectangle on the page, so a picture that is already
    // distorted returns to its natural proportions.
    const double ratio = height / width;
    const int x1 = r[0], y1 = r[1], x2 = r[2], y2 = r[3];
    if (handle >= 0 && handle <= 3) {
        // Indexed by handle number, each entry is the opposite corner, which stays fixed during
        // the drag.
        const QPoint anchors[4] = {{x2, y2}, {x1, y1}, {x2, y1}, {x1, y2}};
        const QPoint a = anchors[handle];
        // The x of the point leads and y follows. With a ratio of 0.5, the anchor at (0, 0) and
        // the point at (60, 10), d is 30 and the point becomes (60, 30).
        const int d = int(std::abs(a.x() - p->x()) * ratio + 0.5);
        p->setY(a.y() >= p->y() ? a.y() - d : a.y() + d);
    } else if (handle == 4 || handle == 5) {
        // A top or bottom handle is led by its y instead, so the ratio divides: 60 units of height
        // at a ratio of 0.5 give a width of 120.
        const int ay = handle == 4 ? y2 : y1, ax = handle == 4 ? x2 : x1;
        const int d = int(std::abs(ay - p->y()) / ratio + 0.5);
        p->setX(ax >= p->x() ? ax - d : ax + d);
    } else if (handle == 6 || handle == 7) {
        const int ax = handle == 6 ? x2 : x1;
        const int d = int(std::abs(ax - p->x()) * ratio + 0.5);
        p->setY(p->y() > 0 ? d : -d);
    }
}

// A turned picture is tested by the upright box around it, so a point in an empty corner of that
// box counts as inside. Left and top belong to the box, right and bottom do not.
int CImage_Element::PointInImage(int x, int y, const std::int32_t *r) const {
    ImgRect bounds{r[0], r[1], r[2], r[3]};
    if (GetRotation() != 0) {
        float cx = 0, cy = 0;
        element_rect_centre(r, &cx, &cy);
        RotatedRectBounds(cx, cy, bounds, GetRotation());
    }
    return x >= bounds.left && x < bounds.right && y >= bounds.top && y < bounds.bottom;
}

// The inverse is the rest of the full circle: a rotation of 30 is undone by turning a further 330.
void CImage_Element::RotatePoint(const std::int32_t *r, QPoint *p, bool inverse) const {
    if (GetRotation() == 0) return;
    float cx = 0, cy = 0;
    element_rect_centre(r, &cx, &cy);
    *p = RotateAbout(cx, cy, *p, inverse ? 360 - GetRotation() : GetRotation());
}

// Writes an inclusive rectangle: x = 10 and w = 5 give a right edge of 14. A scalable image keeps
// the plain rectangle, as GetRotatedBounds would shift it by the frame offset.
void GetGpkImageRect(GpkObject *o, std::int32_t *rect) {
    ImgRect r{o->x, o->y, o->x + o->w - 1, o->y + o->h - 1};
    if (o->type == G_IMAGE && o->image && !o->image->IsScalableImage())
        o->image->GetRotatedBounds(&r, 1, 0);
    rect[0] = r.left, rect[1] = r.top, rect[2] = r.right, rect[3] = r.bottom;
}
