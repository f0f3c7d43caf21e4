// The image handles as the canvas's hit tests, handle finder, handle painter and selection ask
// for them.
#include "imaging/image/image_handle_layer.h"

#include "app/windows/cpr_win.h"
#include "canvas/editing/image_handle_seams.h"
#include "image/image_element.h"
#include "image/rotated_bounds.h"
#include "records/gpk_records.h"

#include <QPoint>
#include <QPolygon>

namespace {

// The same value that FindHandleAt gives for the body, so a picture without handles is treated as
// hit on its body.
constexpr int BODY_HIT_KIND = 1;

// Gives null for an object without a picture as well as for a picture of another class, so one
// test covers both.
CImage_Element *element_of(const GpkObject *o) {
    return dynamic_cast<CImage_Element *>(o->image);
}

// The element's answer; a picture that is not an element (one made from a bare handle) has no
// handles of its own and gives the fallback.
template <class R, class F> R on_element(GpkObject *o, R fallback, F f) {
    CImage_Element *e = element_of(o);
    return e ? f(*e) : fallback;
}

// The rectangle excludes its right and bottom edges: x = 0 and w = 10 take in 0 to 9. The plain
// test is the fallback and knows nothing of rotation; an element answers through PointInImage,
// which does.
int image_point_in(CPR_WIN *, GpkObject *o, int x, int y) {
    const std::int32_t r[4] = {o->x, o->y, o->x + o->w, o->y + o->h};
    const int in_rect = x >= r[0] && x < r[2] && y >= r[1] && y < r[3];
    return on_element(o, in_rect, [&](CImage_Element &e) { return e.PointInImage(x, y, r); });
}

// x and y are in document units here, while the rotation handle test below takes device units.
// single allows the rotation handle to count as a hit.
int image_handle_test(CPR_WIN *w, GpkObject *o, int x, int y, int single) {
    return on_element(o, BODY_HIT_KIND,
                      [&](CImage_Element &e) { return e.FindHandleAt(w, o, x, y, single != 0); });
}

int image_rotation_handle_at(CPR_WIN *, GpkObject *o, int x, int y) {
    const std::int32_t r[4] = {o->dev_x, o->dev_y, o->dev_x + o->dev_w, o->dev_y + o->dev_h};
    return on_element(o, 0, [&](CImage_Element &e) { return e.HitTestHandle(x, y, r); });
}

// On a hit TrackHandle also moves *p onto the handle. 0 is a real handle, the top-left corner, so
// only negative values mean that nothing was found.
bool image_find_handle(CPR_WIN *, GpkObject *o, QPoint *p, int single, int *handle) {
    *handle = on_element(o, -1, [&](CImage_Element &e) { return e.TrackHandle(o, p, single); });
    return *handle >= 0;
}

// Needs both device corners; without them nothing is drawn. full decides whether the rotation
// handle and its stalk may appear.
void image_draw_handles(CPR_WIN *, GpkObject *o, DrawContext *dc, int full) {
    CImage_Element *e = element_of(o);
    if (!e || !o->dev_points || o->count < 2) return;
    const QPoint a(o->dev_points[0], o->dev_points[1]), b(o->dev_points[2], o->dev_points[3]);
    e->DrawHandles(dc, a, b, false, full != 0);
}

void image_resize_outline(CPR_WIN *w, GpkObject *o, int handle, int x, int y, bool scaled,
                          double sx, double sy) {
    if (CImage_Element *e = element_of(o)) e->ResizeByHandle(w, o, handle, x, y, scaled, sx, sy);
}

void image_move_outline(CPR_WIN *w, GpkObject *o, int dx, int dy) {
    if (CImage_Element *e = element_of(o)) e->MoveHandleSnapped(w, o, dx, dy);
}

// Whether the device point lies on the picture's visible pixels, and whether that pixel is
// transparent.
int image_visible_pixel(CPR_WIN *, GpkObject *o, int x, int y, int *transparent) {
    CPV2_Image *image = o->image;
    // An opaque picture that is not scalable has no pixels to look through. This return and the
    // two others ahead of HitTestPoint leave *transparent untouched, so the caller has to set it
    // beforehand.
    if (!image->GetTransparency() && !image->IsScalableImage()) return 1;
    const int angle = image->GetRotation();
    // For an upright picture the pixel is counted from its top-left corner; a turned one replaces
    // this below.
    QPoint local(x - o->dev_x, y - o->dev_y);
    if (angle != 0) {
        const std::int32_t r[4] = {o->dev_x, o->dev_y, o->dev_x + o->dev_w, o->dev_y + o->dev_h};
        // Without transparency on the object the shape alone decides, so the point is tested
        // against the four turned corners and no pixel is read.
        if (!o->transparent) {
            const float cx = float(r[0]) + float(r[2] - r[0]) / 2.0f;
            const float cy = float(r[1]) + float(r[3] - r[1]) / 2.0f;
            QPolygon corners;
            for (QPoint c :
                 {QPoint(r[0], r[1]), QPoint(r[2], r[1]), QPoint(r[2], r[3]), QPoint(r[0], r[3])})
                corners << RotateAbout(cx, cy, c, angle);
            return corners.containsPoint(QPoint(x, y), Qt::OddEvenFill) ? 1 : 0;
        }
        // The bounds are inclusive, hence the - 1, and grow to the box around the turned picture.
        // The pixel is then counted from the corner of that box and not from the object's own
        // corner.
        ImgRect bounds{r[0], r[1], r[2] - 1, r[3] - 1};
        RotateAboutCentre(bounds, angle);
        local = QPoint(x - bounds.left, y - bounds.top);
    } else if (!o->transparent) {
        return 1;
    }
    // Starts as a hit, so a pixel is reported transparent only when HitTestPoint says inside and
    // clears this.
    int hit = 1;
    const int inside = image->HitTestPoint(local.x(), local.y(), &hit);
    *transparent = inside && !hit;
    return inside;
}

int image_is_plain_bitmap(GpkObject *o) {
    return o->image && o->image->IsPlainBitmap() ? 1 : 0;
}

// Turns about the centre of the device rectangle, so *p must be in device units. A picture that is
// not an element leaves the point as it was.
void image_rotate_point(GpkObject *o, QPoint *p, int back) {
    CImage_Element *e = element_of(o);
    if (!e) return;
    const std::int32_t drawn[4] = {o->dev_x, o->dev_y, o->dev_x + o->dev_w, o->dev_y + o->dev_h};
    e->RotatePoint(drawn, p, back != 0);
}

void image_keep_aspect_ratio(GpkObject *o, int handle, QPoint *p) {
    CImage_Element *e = element_of(o);
    if (!e || !o->dev_points || o->count < 2) return;
    // The device corners are stored unturned, so the point is turned back to them, corrected there
    // and turned forward again. Correcting it in the turned position would measure width and
    // height along the wrong axes.
    image_rotate_point(o, p, 1);
    e->KeepAspectRatio(handle, o->dev_points, p);
    image_rotate_point(o, p, 0);
}

// State and rotation belong to CPV2_Image, so these two setters reach every picture; the rotation
// side below exists on elements only.
void image_set_handle_state(GpkObject *o, int state) {
    if (o->image) o->image->SetHandleState(state);
}

void image_set_rotation(GpkObject *o, int degrees) {
    if (o->image) o->image->SetRotation(degrees);
}

// -1 is no valid side, so callers can treat it like an element whose rotation handle is off.
int image_rotation_side(GpkObject *o) {
    CImage_Element *e = element_of(o);
    return e ? e->rotationSide : -1;
}

// The side is stored as given. A value outside 0 to 3 hides the rotation handle from drawing and
// hit tests alike.
void image_set_rotation_side(GpkObject *o, int side) {
    if (CImage_Element *e = element_of(o)) e->rotationSide = side;
}

} // namespace

// The functions above are local to their namespace and reached only through this shared table, so
// it has to be filled before the canvas asks for image handles. Running it again writes the same
// entries.
void InstallImageHandles() {
    ImageHandleHooks &h = ImageHandles();
    h.pointInImage = image_point_in;
    h.hitTestHandle = image_handle_test;
    h.rotationHandleAt = image_rotation_handle_at;
    h.findHandle = image_find_handle;
    h.drawHandles = image_draw_handles;
    h.visiblePixelAt = image_visible_pixel;
    h.resizeOutline = image_resize_outline;
    h.moveOutline = image_move_outline;
    h.isPlainBitmap = image_is_plain_bitmap;
    h.keepAspectRatio = image_keep_aspect_ratio;
    h.rotatePoint = image_rotate_point;
    h.setHandleState = image_set_handle_state;
    h.setRotation = image_set_rotation;
    // Needs no object, as it looks only at the angle and the Shift key, so it goes into the table
    // without a wrapper.
    h.snapRotationAngle = CImage_Element::SnapRotationAngle;
    h.rotationSide = image_rotation_side;
    h.setRotationSide = image_set_rotation_side;
}
