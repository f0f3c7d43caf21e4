// Each drawer takes the window's context for one shape, selects its own pen and brush and
// puts back what was selected before.
#include "canvas/draw_primitives.h"

#include "app/windows/cpr_win.h"
#include "app/windows/draw_state.h"
#include "canvas/texture_paint.h"
#include "platform/gui/draw_context.h"
#include "records/gpk_records.h"

#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Tells select_outline whether the call that follows can fill: a line or polyline leaves the brush
// alone, a framed shape gets a hollow one.
enum class Figure { Line, Framed };

// Codes other than 1, 2 and 5 give a solid line. inside_frame matters for those alone: it picks
// the pen that keeps a thick border within the bounding rectangle, so that a box does not grow
// with its line width.
int line_style_pen(int line_style, bool inside_frame) {
    switch (line_style) {
    case 1:
        return PS_DOT;
    case 2:
        return PS_DASHDOT;
    case 5:
        return PS_DASHDOTDOT;
    default:
        return inside_frame ? PS_INSIDEFRAME : PS_SOLID;
    }
}

// Printing is tested first and so wins over unzoomedLines. A width of 2 with printScaleX 4 prints
// 8 wide; the horizontal scale serves for lines in both directions. The floor of 1 means that a
// width of 0 still gives a visible line, so a caller that wants no border has to choose a null pen
// itself.
int primitive_pen_width(const CPR_WIN *window, int line_width) {
    int width = line_width;
    if (window->printing)
        width = line_width * window->printScaleX;
    else if (!window->unzoomedLines)
        width = window->ScaleX(line_width);
    return std::max(width, 1);
}

// A dotted or dashed line wider than a pixel, by its own width or by the zoom, keeps its
// dashes: a simple pen that wide would be drawn solid.
Pen object_pen(const CPR_WIN *window, const GpkObject *object, ColorRef color, bool inside_frame) {
    const int style = line_style_pen(object->line_style, inside_frame);
    const int width = primitive_pen_width(window, object->line_width);
    if (width > 1 && style != PS_SOLID && style != PS_INSIDEFRAME)
        return make_ext_pen(PS_GEOMETRIC | style | PS_ENDCAP_FLAT | PS_JOIN_ROUND, width, color);
    return make_pen(style, width, color);
}

// The context of one shape with everything the drawer changes put back at the end.
class ShapeContext {
public:
    // The saved state is taken from the leased context while the shape is still untouched, so a
    // drawer builds this before it selects anything. The lease can come back empty, which is why
    // each drawer tests the object before it draws.
    explicit ShapeContext(CPR_WIN *window) : lease_(*window), saved_(lease_.get()) {}
    DrawContext *get() const { return lease_.get(); }
    explicit operator bool() const { return bool(lease_); }
    DrawContext *operator->() const { return lease_.get(); }

private:
    // The order of these two members matters. saved_ is built from the context in lease_, and
    // members are destroyed in reverse, so the old state goes back while the context is still
    // leased.
    DrawContextLease lease_;
    SavedDrawState saved_;
};

// Pen, brush and modes of an outlined shape or a rubber band.
void select_outline(DrawContext *dc, const CPR_WIN *window, const GpkObject *object, int band,
                    Figure figure, bool inside_frame) {
    // A rubber band, or a call without an object, draws with a dotted inverting pen: drawing the
    // same figure a second time brings back the pixels beneath it. The object is read in the other
    // branch alone, so it may be null here.
    if (band || !object) {
        dc->selectPen(make_pen(PS_DOT, 1, 0));
        dc->setRop2(R2_NOTXORPEN);
    } else {
        // An outlined shape takes its line colour from bgc; bdc is the border colour of filled
        // shapes.
        dc->selectPen(object_pen(window, object, object->bgc, inside_frame));
        dc->setRop2(R2_COPYPEN);
    }
    if (figure == Figure::Framed) dc->selectBrush(hollow_brush());
    // Leaves the gaps of a dotted or dashed line showing what lies beneath.
    dc->setBkMode(TRANSPARENT);
}

// Pen, brush and modes of a filled shape.
void select_fill(DrawContext *dc, const CPR_WIN *window, const GpkObject *object,
                 bool inside_frame) {
    // A textured shape has its texture painted before this call, so the brush must be hollow; a
    // solid one would cover the texture when the border is drawn.
    dc->selectBrush(object->texture ? hollow_brush() : solid_brush(object->bgc));
    // A width of 0 means no border. It has to be caught here, because object_pen would raise it to
    // one pixel.
    dc->selectPen(object->line_width > 0 ? object_pen(window, object, object->bdc, inside_frame)
                                         : null_pen());
    dc->setRop2(R2_COPYPEN);
    dc->setBkMode(OPAQUE);
}

// The input is a flat run of x, y pairs, so count is the number of points and the array holds
// twice as many integers. A null array or a count of 0 or less gives an empty result, which
// callers test for or pass on.
std::vector<QPoint> to_points(const std::int32_t *pairs, int count) {
    std::vector<QPoint> points;
    if (!pairs || count <= 0) return points;
    points.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        points.emplace_back(pairs[2 * i], pairs[2 * i + 1]);
    return points;
}

// The texture rectangle of filled polygons and curves.
EdgeRect point_shape_texture_rect(const CPR_WIN *window, const GpkObject *object, bool curve) {
    // Printing scales the object's own coordinates on each axis: x 10 and w 20 at a scale of 4 run
    // from 40 to 120. On the screen the object's plain coordinates serve when lines are unzoomed,
    // and its dev_ values otherwise.
    if (window->printing) {
        const int sx = window->printScaleX, sy = window->printScaleY;
        return {object->x * sx, object->y * sy, (object->x + object->w) * sx,
                (object->y + object->h) * sy};
    }
    if (window->unzoomedLines)
        return {object->x, object->y, object->x + object->w, object->y + object->h};
    if (curve)
        return {object->dev_x, object->dev_y, object->dev_x + object->dev_w,
                object->dev_y + object->dev_h};
    return {object->dev_x + object->line_width, object->dev_y, object->dev_x + object->dev_w + 1,
            object->dev_y + object->dev_h + 1};
}

QPoint mid(QPoint a, QPoint b) {
    return {(a.x() + b.x()) / 2, (a.y() + b.y()) / 2};
}

// Evaluates a cubic Bezier curve as p0 + c*t + b*t^2 + a*t^3, with the coefficients worked out
// once per axis. The offset from p0 is truncated to whole pixels, so points lean toward p0.
void flatten_segment(QPoint p0, QPoint p1, QPoint p2, QPoint p3, std::vector<QPoint> &out) {
    const int cx = 3 * (p1.x() - p0.x()), cy = 3 * (p1.y() - p0.y());
    const int bx = 3 * (p2.x() - 2 * p1.x() + p0.x()), by = 3 * (p2.y() - 2 * p1.y() + p0.y());
    const int ax = p3.x() - p0.x() + 3 * (p1.x() - p2.x());
    const int ay = p3.y() - p0.y() + 3 * (p1.y() - p2.y());
    // Eleven steps of 0.1 added up; the last lies just below 1.
    for (double t = 0.0; t <= 1.0; t += 0.1) {
        const double t2 = t * t, t3 = t2 * t;
        out.emplace_back(p0.x() + int(ax * t3 + bx * t2 + cx * t),
                         p0.y() + int(ay * t3 + by * t2 + cy * t));
    }
}

// Relies on every segment having the same number of points: 33 points in 3 segments are drawn as
// three runs of 11. With no segments nothing is drawn and the division is skipped.
void draw_each_segment(DrawContext *dc, const std::vector<QPoint> &flat, int segments) {
    const int per_segment = segments > 0 ? int(flat.size()) / segments : 0;
    for (int s = 0; s < segments; ++s)
        dc->polyline(flat.data() + s * per_segment, per_segment);
}

// The radius comes from the start point alone, so the end point has no effect on the size of the
// arc. A centre of (50, 50) and a radius of 5 give the square from 45 to 55 on both axes.
EdgeRect arc_square(int cx, int cy, int sx, int sy) {
    const int r = radial_distance(QPoint(cx, cy), QPoint(sx, sy));
    return {cx - r, cy - r, cx + r, cy + r};
}

} // namespace

// Ends less than 10 apart count as meeting: an offset of (6, 7) gives 85 and is closed, (6, 8)
// gives 100 and is not. A single point is closed. The squares are taken in 64 bits, as a
// difference above 46340 would overflow 32.
bool CurveIsClosed(const QPoint *points, int count) {
    if (!points || count < 1) return false;
    const std::int64_t dx = points[0].x() - points[count - 1].x();
    const std::int64_t dy = points[0].y() - points[count - 1].y();
    return dx * dx + dy * dy < 100;
}

// Builds a smooth curve whose joints are the midpoints between neighbouring points. The controls
// on both sides of a joint lie on the line through those two points, so the direction does not
// jump there. Five points give four segments when closed and three when open; fewer than three
// give none.
std::vector<CubicSegment> CurveSegments(const QPoint *p, int count, bool closed) {
    std::vector<CubicSegment> out;
    if (!p || count < 3) return out;
    out.reserve(std::size_t(count));
    if (closed) {
        const QPoint m = mid(p[0], p[1]);
        QPoint s = m;
        for (int i = 1; i <= count - 2; ++i) {
            const QPoint e = mid(p[i], p[i + 1]);
            out.push_back({s, mid(s, p[i]), mid(p[i], e), e});
            s = e;
        }
        // Leads back to the midpoint m where the curve began, so the outline ends exactly on its
        // start.
        out.push_back({s, mid(s, p[count - 1]), mid(m, p[0]), m});
    } else {
        // An open curve starts on the first point and ends on the last. With three points the loop
        // does not run and the closing push makes the single segment.
        QPoint s = p[0], q = p[1];
        for (int i = 1; i <= count - 3; ++i) {
            const QPoint e = mid(p[i], p[i + 1]);
            out.push_back({s, q, mid(p[i], e), e});
            s = e;
            q = mid(e, p[i + 1]);
        }
        out.push_back({s, mid(s, p[count - 2]), p[count - 2], p[count - 1]});
    }
    return out;
}

// Each segment adds eleven points, and a joint appears both as the end of one segment and the
// start of the next. The segment count lets draw_each_segment split the list again; a caller that
// wants one outline leaves it null.
std::vector<QPoint> FlattenCurve(const QPoint *p, int count, bool closed, int *segments) {
    const std::vector<CubicSegment> cubics = CurveSegments(p, count, closed);
    std::vector<QPoint> out;
    out.reserve(cubics.size() * 11);
    for (const CubicSegment &c : cubics)
        flatten_segment(c.p0, c.p1, c.p2, c.p3, out);
    if (segments) *segments = int(cubics.size());
    return out;
}

void DrawLinePrimitive(CPR_WIN *window, const GpkObject *object, int x1, int y1, int x2, int y2,
                       int band) {
    if (!window->valid) return;
    ShapeContext dc(window);
    if (!dc) return;
    select_outline(dc.get(), window, object, band, Figure::Line, false);
    dc->moveTo(x1, y1);
    dc->lineTo(x2, y2);
}

void DrawPolylinePrimitive(CPR_WIN *window, const GpkObject *object, const std::int32_t *points,
                           int count, int band) {
    if (!window->valid) return;
    const std::vector<QPoint> p = to_points(points, count);
    ShapeContext dc(window);
    if (!dc || p.empty()) return;
    select_outline(dc.get(), window, object, band, Figure::Line, false);
    dc->polyline(p.data(), int(p.size()));
}

void DrawCurvePrimitive(CPR_WIN *window, const GpkObject *object, const std::int32_t *points,
                        int count) {
    if (!window->valid || count < 3) return;
    const std::vector<QPoint> p = to_points(points, count);
    int segments = 0;
    const std::vector<QPoint> flat =
        FlattenCurve(p.data(), count, CurveIsClosed(p.data(), count), &segments);
    ShapeContext dc(window);
    if (!dc) return;
    select_outline(dc.get(), window, object, 0, Figure::Framed, false);
    draw_each_segment(dc.get(), flat, segments);
}

void DrawBoxPrimitive(CPR_WIN *window, const GpkObject *object, int x1, int y1, int x2, int y2,
                      int band) {
    if (!window->valid) return;
    ShapeContext dc(window);
    if (!dc) return;
    select_outline(dc.get(), window, object, band, Figure::Framed, true);
    // The corners may come in any order. The rectangle call leaves out its right and bottom edge,
    // so 1 is added to reach the far corner: 10 to 20 is passed as 10 to 21.
    dc->rectangle(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1);
}

void DrawCirclePrimitive(CPR_WIN *window, const GpkObject *object, int x, int y, int w, int h,
                         int band) {
    if (!window->valid) return;
    ShapeContext dc(window);
    if (!dc) return;
    select_outline(dc.get(), window, object, band, Figure::Framed, true);
    dc->ellipse(x, y, x + w, y + h);
}

void DrawArcPrimitive(CPR_WIN *window, const GpkObject *object, int cx, int cy, int sx, int sy,
                      int ex, int ey, int band) {
    if (!window->valid) return;
    ShapeContext dc(window);
    if (!dc) return;
    select_outline(dc.get(), window, object, band, Figure::Framed, false);
    dc->arc(arc_square(cx, cy, sx, sy), QPoint(sx, sy), QPoint(ex, ey));
}

namespace {
void fill_point_shape(CPR_WIN *window, const GpkObject *object, const std::vector<QPoint> &p,
                      bool curve) {
    if (p.empty()) return;
    ShapeContext dc(window);
    if (!dc) return;
    // The texture goes down first, clipped to the shape; the polygon call afterwards adds the
    // border over it, or the colour when there is no texture.
    if (object->texture) {
        const QRegion shape(QPolygon(QList<QPoint>(p.begin(), p.end())), Qt::WindingFill);
        PaintTextureInShape(window, dc.get(), object->texture, shape,
                            point_shape_texture_rect(window, object, curve));
    }
    select_fill(dc.get(), window, object, false);
    dc->polygon(p.data(), int(p.size()));
}
} // namespace

void DrawPolygonFillPrimitive(CPR_WIN *window, const GpkObject *object, const std::int32_t *points,
                              int count) {
    if (!window->valid) return;
    fill_point_shape(window, object, to_points(points, count), false);
}

void DrawCurveFillPrimitive(CPR_WIN *window, const GpkObject *object, const std::int32_t *points,
                            int count) {
    if (!window->valid || count < 3) return;
    const std::vector<QPoint> p = to_points(points, count);
    // A fill treats the curve as closed however far apart its ends are, unlike DrawCurvePrimitive,
    // which asks CurveIsClosed.
    fill_point_shape(window, object, FlattenCurve(p.data(), count, true), true);
}

void DrawBoxFillPrimitive(CPR_WIN *window, const GpkObject *object, int x1, int y1, int x2,
                          int y2) {
    if (!window->valid) return;
    const int left = std::min(x1, x2), top = std::min(y1, y2);
    const int right = std::max(x1, x2), bottom = std::max(y1, y2);
    ShapeContext dc(window);
    if (!dc) return;
    if (object->texture) {
        const int lw = object->line_width;
        // The edges are moved in by the line width, with right and bottom exclusive: a box from 10
        // to 50 with width 3 gives 13 to 48, which is pixels 13 to 47. QRect takes inclusive
        // corners, hence the - 1 below.
        const EdgeRect inner{left + lw, top + lw, right + 1 - lw, bottom + 1 - lw};
        const QRegion shape(
            QRect(QPoint(inner.left, inner.top), QPoint(inner.right - 1, inner.bottom - 1)));
        PaintTextureInShape(window, dc.get(), object->texture, shape, inner);
    }
    select_fill(dc.get(), window, object, true);
    // With a null pen the rectangle call fills one pixel less on the right and bottom. A right
    // edge of 50 is therefore passed as 51 with a border and 52 without, and both reach pixel 50.
    const int grow = object->line_width > 0 ? 1 : 2;
    dc->rectangle(left, top, right + grow, bottom + grow);
}

void DrawCircleFillPrimitive(CPR_WIN *window, const GpkObject *object, int x, int y, int w, int h) {
    if (!window->valid) return;
    ShapeContext dc(window);
    if (!dc) return;
    if (object->texture) {
        // The pen is centred on half its width, so the textured ellipse is drawn in by that half,
        // rounded down. The rectangle handed over with it is still the full bounding box.
        const int d = window->ScaleX(object->line_width) / 2;
        const QRect inner(QPoint(x + d, y + d), QPoint(x + w - d, y + h - d));
        PaintTextureInShape(window, dc.get(), object->texture, QRegion(inner, QRegion::Ellipse),
                            EdgeRect{x, y, x + w, y + h});
    }
    select_fill(dc.get(), window, object, true);
    dc->ellipse(x, y, x + w, y + h);
}

void DrawArcFillPrimitive(CPR_WIN *window, const GpkObject *object, int cx, int cy, int sx, int sy,
                          int ex, int ey) {
    if (!window->valid) return;
    ShapeContext dc(window);
    if (!dc) return;
    // A filled arc has neither texture nor border, so it sets its own brush and null pen and does
    // not go through select_fill.
    dc->selectBrush(solid_brush(object->bgc));
    dc->selectPen(null_pen());
    dc->setRop2(R2_COPYPEN);
    dc->setBkMode(OPAQUE);
    dc->pie(arc_square(cx, cy, sx, sy), QPoint(sx, sy), QPoint(ex, ey));
}
