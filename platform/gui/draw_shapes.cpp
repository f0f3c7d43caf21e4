// Lines and shapes. A pen of one device pixel or less is cosmetic: its lines leave out their
// last pixel and its dot and dash styles repeat along the whole figure, their gaps filled
// with the background colour in opaque mode. A wider simple pen is drawn solid whatever its
// style, centred on the figure, except that an inside-frame pen keeps within the bounding box;
// a wider geometric pen keeps its dots and dashes, drawn as long as its width makes them.
#include "platform/gui/draw_context.h"

#include "platform/gui/raster_ops.h"

#include <QPainterPath>
#include <QPolygon>
#include <QVarLengthArray>
#include <QVector>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <numbers>

Pen make_pen(int style, int width, ColorRef color) {
    Pen pen;
    pen.style = style >= PS_SOLID && style <= PS_INSIDEFRAME ? style : PS_SOLID;
    pen.width = std::max(width, 0);
    pen.color = color;
    return pen;
}

Pen make_ext_pen(int style_bits, int width, ColorRef color) {
    Pen pen = make_pen(style_bits & PS_STYLE_MASK, width, color);
    pen.geometric = (style_bits & PS_GEOMETRIC) != 0;
    pen.cap = style_bits & PS_ENDCAP_MASK;
    pen.join = style_bits & PS_JOIN_MASK;
    return pen;
}

Brush pattern_brush(std::shared_ptr<const Bitmap> pattern) {
    if (!pattern) return hollow_brush();
    Brush brush;
    brush.kind = Brush::Pattern;
    brush.pattern = std::move(pattern);
    return brush;
}

namespace {

QVector<qreal> cosmetic_dashes(int style) {
    switch (style) {
    case PS_DASH:
        return {18, 6};
    case PS_DOT:
        return {3, 3};
    case PS_DASHDOT:
        return {9, 6, 3, 6};
    case PS_DASHDOTDOT:
        return {9, 3, 3, 3, 3, 3};
    default:
        return {};
    }
}

// The dashes that fill exactly the gaps of `dashes`.
void gap_pattern(QPen &pen) {
    QVector<qreal> dashes = pen.dashPattern();
    qreal total = 0;
    for (qreal d : dashes)
        total += d;
    const qreal first = dashes.front();
    dashes.removeFirst();
    dashes.append(first);
    pen.setDashPattern(dashes);
    pen.setDashOffset(total - first);
}

Qt::PenCapStyle painter_cap(int cap) {
    if (cap == PS_ENDCAP_SQUARE) return Qt::SquareCap;
    if (cap == PS_ENDCAP_FLAT) return Qt::FlatCap;
    return Qt::RoundCap;
}

Qt::PenJoinStyle painter_join(int join) {
    if (join == PS_JOIN_BEVEL) return Qt::BevelJoin;
    if (join == PS_JOIN_MITER) return Qt::MiterJoin;
    return Qt::RoundJoin;
}

// Angle of the ray from `centre` through `point`, degrees counter-clockwise on the screen.
double ray_angle(QPointF centre, QPointF point) {
    return std::atan2(centre.y() - point.y(), point.x() - centre.x()) * 180 / std::numbers::pi;
}

// The painter's angle for the point of an ellipse (radii a, b) on the ray at `degrees`.
double ellipse_parameter(double degrees, double a, double b) {
    const double t = degrees * std::numbers::pi / 180;
    return std::atan2(a * std::sin(t), b * std::cos(t)) * 180 / std::numbers::pi;
}

enum ArcKind { kArcOnly, kArcPie, kArcChord };

// The curve through the centres of a box's edge pixels when an outline is drawn, so that
// the outline covers the box but its right and bottom edge; without one the fill stops a
// pixel short of them, as rectangles do.
QRectF outline_path(const QRect &box, bool outlined) {
    const QRectF path(box.left(), box.top(), box.width() - 1, box.height() - 1);
    return outlined ? path.translated(0.5, 0.5) : path;
}

// The toolkit draws a thin line from its lower end along the major axis and leaves out the
// upper one, whichever way it runs; a line must keep its start and leave out its end. True
// for a thin line that runs down its major axis (x is major when the runs are equal).
bool runs_down_major_axis(QPoint from, QPoint to) {
    const int dx = to.x() - from.x(), dy = to.y() - from.y();
    return std::abs(dx) >= std::abs(dy) ? dx < 0 : dy < 0;
}

} // namespace

bool DrawContext::preparePen(QPen &qpen, bool &styled) const {
    styled = false;
    if (pen_.style == PS_NULL) return false;
    const QColor color = QColor::fromRgb(color_to_rgb(pen_.color));
    const int width = deviceWidth(pen_.width);
    if (width <= 1) {
        qpen = QPen(color, 0);
        qpen.setCosmetic(true);
        qpen.setCapStyle(Qt::FlatCap);
        const QVector<qreal> dashes = cosmetic_dashes(pen_.style);
        if (!dashes.isEmpty()) {
            qpen.setDashPattern(dashes);
            styled = true;
        }
        return true;
    }
    qpen = QPen(color, width);
    qpen.setCapStyle(pen_.geometric ? painter_cap(pen_.cap) : Qt::RoundCap);
    qpen.setJoinStyle(pen_.geometric ? painter_join(pen_.join) : Qt::RoundJoin);
    // The painter counts dashes in pen widths: a geometric pen shows the one-pixel pattern
    // scaled up by its width.
    const QVector<qreal> dashes = pen_.geometric ? cosmetic_dashes(pen_.style) : QVector<qreal>();
    if (!dashes.isEmpty()) {
        qpen.setDashPattern(dashes);
        styled = true;
    }
    return true;
}

bool DrawContext::applyMix() {
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    if (!rop2_composition(rop2_, mode)) return false;
    // A printer has no destination pixels to mix with.
    painter().setCompositionMode(printer_ ? QPainter::CompositionMode_SourceOver : mode);
    return true;
}

void DrawContext::applyBrush(QPainter &p) {
    if (brush_.kind == Brush::Hollow) {
        p.setBrush(Qt::NoBrush);
    } else if (brush_.kind == Brush::Solid) {
        p.setBrush(QColor::fromRgb(color_to_rgb(brush_.color)));
    } else {
        p.setBrush(QBrush(brush_texture(brush_, text_color_, bk_color_, bk_mode_ == OPAQUE)));
        p.setBrushOrigin(brush_org_);
    }
}

template <class Draw> void DrawContext::drawShape(bool filled, Draw draw) {
    QPen qpen;
    bool styled = false;
    const bool stroked = preparePen(qpen, styled);
    const bool brushed = filled && brush_.kind != Brush::Hollow;
    if (!stroked && !brushed) return;
    QPainter &p = painter();
    if (!applyMix()) return;
    p.setPen(stroked ? qpen : QPen(Qt::NoPen));
    if (brushed)
        applyBrush(p);
    else
        p.setBrush(Qt::NoBrush);
    draw(p);
    if (stroked && styled && bk_mode_ == OPAQUE) {
        qpen.setColor(QColor::fromRgb(color_to_rgb(bk_color_)));
        gap_pattern(qpen);
        p.setPen(qpen);
        p.setBrush(Qt::NoBrush);
        draw(p);
    }
    markDrawn();
}

QPoint DrawContext::moveTo(int x, int y) {
    return std::exchange(current_, QPoint(x, y));
}

void DrawContext::lineTo(int x, int y) {
    const QPoint a = lpToDp(current_), b = lpToDp(QPoint(x, y));
    current_ = QPoint(x, y);
    if (a != b) {
        const bool thin = !pen_.geometric && deviceWidth(pen_.width) <= 1;
        if (!thin) {
            drawShape(false, [&](QPainter &p) { p.drawLine(a, b); });
            return;
        }
        drawShape(false, [&](QPainter &p) { drawThinLine(p, a, b); });
        return;
    }
    // A stroke of no length shows only the caps of a geometric pen.
    if (!pen_.geometric || pen_.cap == PS_ENDCAP_FLAT || pen_.style == PS_NULL) return;
    const int width = std::max(deviceWidth(pen_.width), 1);
    const QRect square(a.x() - width / 2, a.y() - width / 2, width, width);
    fillInPenColor(QRegion(square, pen_.cap == PS_ENDCAP_SQUARE || width < 3 ? QRegion::Rectangle
                                                                             : QRegion::Ellipse));
}

void DrawContext::drawThinLine(QPainter &p, QPoint a, QPoint b) {
    if (!runs_down_major_axis(a, b)) {
        p.drawLine(a, b);
        return;
    }
    // Drawn up from the end through the start to as far again (the same slope, so the same
    // pixels), then kept from the pixel after the end up to the start.
    const QPoint beyond = a + (a - b);
    const bool x_major = std::abs(a.x() - b.x()) >= std::abs(a.y() - b.y());
    const QRect kept = x_major ? QRect(QPoint(b.x() + 1, INT_MIN / 4), QPoint(a.x(), INT_MAX / 4))
                               : QRect(QPoint(INT_MIN / 4, b.y() + 1), QPoint(INT_MAX / 4, a.y()));
    p.save();
    p.setClipRect(kept, Qt::IntersectClip);
    p.drawLine(b, beyond);
    p.restore();
}

void DrawContext::polyline(const QPoint *points, int count) {
    if (count < 2) return;
    // Thin solid segments take the line rule one by one; styled pens are drawn whole so that
    // their pattern runs on around the corners. The current position is not the polyline's.
    const bool thin = !pen_.geometric && deviceWidth(pen_.width) <= 1;
    if (thin && pen_.style == PS_SOLID) {
        // Each segment as lineTo draws it, with the pen and the mix set up once for them all;
        // segments of no length draw nothing.
        QVarLengthArray<QPoint, 16> device(count);
        bool any = false;
        for (int i = 0; i < count; ++i) {
            device[i] = lpToDp(points[i]);
            any = any || (i > 0 && device[i] != device[i - 1]);
        }
        if (!any) return;
        drawShape(false, [&](QPainter &p) {
            for (qsizetype i = 1; i < device.size(); ++i)
                if (device[i - 1] != device[i]) drawThinLine(p, device[i - 1], device[i]);
        });
        return;
    }
    QPolygon device(count);
    for (int i = 0; i < count; ++i)
        device[i] = lpToDp(points[i]);
    drawShape(false, [&](QPainter &p) { p.drawPolyline(device); });
}

void DrawContext::polygon(const QPoint *points, int count) {
    if (count < 2) return;
    QPolygon device(count);
    for (int i = 0; i < count; ++i)
        device[i] = lpToDp(points[i]);
    const Qt::FillRule rule = poly_fill_ == WINDING ? Qt::WindingFill : Qt::OddEvenFill;
    drawShape(true, [&](QPainter &p) { p.drawPolygon(device, rule); });
}

bool DrawContext::drawThinFigure(const QRect &box) {
    if (box.width() > 1 && box.height() > 1) return false;
    // A figure one pixel across is its outline alone; without a pen nothing of it is left.
    if (box.isEmpty() || pen_.style == PS_NULL) return true;
    fillInPenColor(QRegion(box));
    return true;
}

void DrawContext::fillInPenColor(const QRegion &area) {
    const Brush saved_brush = std::exchange(brush_, solid_brush(pen_.color));
    const Pen saved_pen = std::exchange(pen_, null_pen());
    drawShape(true, [&](QPainter &p) {
        for (const QRect &r : area)
            p.drawRect(r);
    });
    pen_ = saved_pen;
    brush_ = saved_brush;
}

void DrawContext::rectangle(int left, int top, int right, int bottom) {
    const QRect box = deviceRect(left, top, right, bottom);
    if (drawThinFigure(box)) return;
    const int width = deviceWidth(pen_.width);
    if (pen_.style == PS_INSIDEFRAME && width > 1) {
        drawRectangleInsideFrame(box, width);
        return;
    }
    // Without a pen the fill stops short of the right and bottom edge, as the outline would.
    const QRect path(box.left(), box.top(), box.width() - 1, box.height() - 1);
    if (drawSolidFrameInCopyMode(box, path)) return;
    drawShape(true, [&](QPainter &p) { p.drawRect(path); });
}

bool DrawContext::drawSolidFrameInCopyMode(const QRect &box, const QRect &path) {
    // A thin solid pen in copy mode on pixels: the toolkit's thin stroke of the outline covers
    // exactly the box's edge rows and columns, each pixel in the pen's colour however often it
    // is met, so the four edges are filled instead, at a fraction of the stroke's cost, for a
    // box wholly on the surface. The fill before them is the figure's own, pen or not.
    if (printer_ || rop2_ != R2_COPYPEN) return false;
    if (pen_.style != PS_SOLID && pen_.style != PS_INSIDEFRAME) return false;
    if (deviceWidth(pen_.width) > 1) return false;
    // Where the surface cuts the outline the stroke may leave out a corner: those go to it.
    const QImage *pixels = surface();
    if (!pixels || !pixels->rect().contains(box)) return false;
    QPainter &p = painter();
    if (!applyMix()) return false;
    if (brush_.kind != Brush::Hollow) {
        p.setPen(Qt::NoPen);
        applyBrush(p);
        p.drawRect(path);
    }
    const QColor color = QColor::fromRgb(color_to_rgb(pen_.color));
    p.fillRect(QRect(box.left(), box.top(), box.width(), 1), color);
    p.fillRect(QRect(box.left(), box.bottom(), box.width(), 1), color);
    if (box.height() > 2) {
        p.fillRect(QRect(box.left(), box.top() + 1, 1, box.height() - 2), color);
        p.fillRect(QRect(box.right(), box.top() + 1, 1, box.height() - 2), color);
    }
    markDrawn();
    return true;
}

void DrawContext::drawRectangleInsideFrame(const QRect &box, int width) {
    const QRect inner = box.adjusted(width, width, -width, -width);
    if (!inner.isEmpty() && brush_.kind != Brush::Hollow) {
        const Pen saved = std::exchange(pen_, null_pen());
        drawShape(true, [&](QPainter &p) { p.drawRect(inner); });
        pen_ = saved;
    }
    fillInPenColor(QRegion(box).subtracted(QRegion(inner)));
}

void DrawContext::ellipse(int left, int top, int right, int bottom) {
    const QRect box = deviceRect(left, top, right, bottom);
    if (drawThinFigure(box)) return;
    const int width = deviceWidth(pen_.width);
    if (pen_.style == PS_INSIDEFRAME && width > 1 && box.width() > width && box.height() > width) {
        const qreal in = (width - 1) / 2.0;
        const QRectF inside = outline_path(box, true).adjusted(in, in, -in, -in);
        drawShape(true, [&](QPainter &p) { p.drawEllipse(inside); });
        return;
    }
    const QRectF path = outline_path(box, pen_.style != PS_NULL);
    drawShape(true, [&](QPainter &p) { p.drawEllipse(path); });
}

void DrawContext::roundRect(int left, int top, int right, int bottom, int corner_width,
                            int corner_height) {
    const QRect box = deviceRect(left, top, right, bottom);
    if (drawThinFigure(box)) return;
    const QRectF path = outline_path(box, pen_.style != PS_NULL);
    const qreal rx = std::min(deviceWidth(corner_width), box.width()) / 2.0;
    const qreal ry =
        std::min(std::abs(lpToDp(QPoint(0, corner_height)).y() - lpToDp(QPoint(0, 0)).y()),
                 box.height()) /
        2.0;
    drawShape(true, [&](QPainter &p) { p.drawRoundedRect(path, rx, ry, Qt::AbsoluteSize); });
}

void DrawContext::arc(const EdgeRect &box, QPoint start, QPoint end) {
    drawArcShape(kArcOnly, box, start, end);
}
void DrawContext::pie(const EdgeRect &box, QPoint start, QPoint end) {
    drawArcShape(kArcPie, box, start, end);
}
void DrawContext::chord(const EdgeRect &box, QPoint start, QPoint end) {
    drawArcShape(kArcChord, box, start, end);
}

void DrawContext::drawArcShape(int kind, const EdgeRect &logical, QPoint start, QPoint end) {
    const QRect box = deviceRect(logical.left, logical.top, logical.right, logical.bottom);
    if (drawThinFigure(box)) return;
    const QRectF path = outline_path(box, pen_.style != PS_NULL);
    // Angles in double precision from device points: no squares, nothing to overflow.
    const QPointF centre = path.center();
    const double a = path.width() / 2.0, b = path.height() / 2.0;
    const double from = ray_angle(centre, lpToDp(start)), to = ray_angle(centre, lpToDp(end));
    const double p_from = ellipse_parameter(from, a, b);
    double span = ellipse_parameter(to, a, b) - p_from;
    while (span <= 0)
        span += 360;
    QPainterPath figure;
    if (kind == kArcPie) {
        figure.moveTo(centre);
        figure.arcTo(path, p_from, span);
        figure.closeSubpath();
    } else {
        figure.arcMoveTo(path, p_from);
        figure.arcTo(path, p_from, span);
        if (kind == kArcChord) figure.closeSubpath();
    }
    drawShape(kind != kArcOnly, [&](QPainter &p) { p.drawPath(figure); });
}
