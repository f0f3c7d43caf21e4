// The pie: the values of the first category as slices of the ellipse in the plot rectangle,
// clockwise from the top, each labelled at the end of a leader line; with the shadow switch a
// wall below the lower half. Angles are ints in 1/64 degree, counter-clockwise from the
// positive x axis.
#include "calc/chart/chart_pie.h"

#include "calc/chart/chart_field.h"
#include "calc/chart/chart_resources.h"
#include "calc/chart/chart_text.h"
#include "calc/chart/chart_values.h"

#include "platform/gui/draw_context.h"
#include "platform/gui/fonts.h"
#include "platform/gui/regions.h"

#include "engine/kelgen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// 90 degrees times 64 units; the full turn is 360 * 64, and the 11520 below is the half turn that
// equals pi.
constexpr int QUARTER_TURN = 5760;
constexpr int FULL_TURN = 23040;
constexpr double UNITS_TO_RADIANS = std::numbers::pi / 11520;

struct PieGeometry {
    EdgeRect box;
    QPoint centre;
    int rx, ry;
    // Maps a slice angle to the outline in two steps: first the angle is adjusted to the
    // flattening, then the point is taken at that angle.
    QPoint boundary(int angle) const {
        QPoint p;
        PiePointAtAngle(PieEllipseAngle(angle, rx * 2, ry * 2), centre, rx, ry, &p);
        return p;
    }
};

// The radius of the ellipse at the angle; 0 for a flat ellipse.
double radius_at(double t, int rx, int ry) {
    if (rx <= 0 || ry <= 0) return 0;
    const double c = std::cos(t), s = std::sin(t);
    // The polar form of the ellipse equation: with rx 100 and ry 50 it gives 100 at 0 degrees and
    // 50 at 90.
    return 1 / std::sqrt(c * c / (double(rx) * rx) + s * s / (double(ry) * ry));
}

} // namespace

// Flattens the angle by scaling its tangent with height / width. At 135 degrees on a 200 by 100
// ellipse the tangent goes from -1 to -0.5, and the result is about 153.4 degrees.
int PieEllipseAngle(int angle, int width, int height) {
    const double t = angle * UNITS_TO_RADIANS;
    const double pi = std::numbers::pi;
    // The arctangent covers only -90 to 90 degrees, so k puts the result back into the half turn
    // the angle came from; without it, slices on the left would land on the right.
    double k = 0;
    if (t > pi / 2 && t <= 3 * pi / 2)
        k = pi;
    else if (t > 3 * pi / 2 && t <= 2 * pi)
        k = 2 * pi;
    const double ratio = width != 0 ? double(height) / width : 0;
    return ChartTrunc((std::atan(std::tan(t) * ratio) + k) * 180 * 64 / pi);
}

void PiePointAtAngle(int angle, QPoint centre, int rx, int ry, QPoint *point) {
    const double t = angle * UNITS_TO_RADIANS;
    const double rho = radius_at(t, rx, ry);
    *point = QPoint(centre.x() + ChartTrunc(rho * std::cos(t)),
                    centre.y() - ChartTrunc(rho * std::sin(t)));
}

void PieLabelPoints(int angle, QPoint centre, int rx, int ry, QPoint points[3]) {
    const int a = PieEllipseAngle(angle, rx * 2, ry * 2);
    const double t = a * UNITS_TO_RADIANS;
    const double rho = radius_at(t, rx, ry);
    const int ex = ChartTrunc(rho * std::cos(t)), ey = ChartTrunc(rho * std::sin(t));
    // The division comes before the multiplication, so each part is truncated first: an ex of 100
    // gives 66 here and 125 for the next point.
    points[0] = QPoint(centre.x() + 2 * (ex / 3), centre.y() - 2 * (ey / 3));
    points[1] = QPoint(centre.x() + 5 * (ex / 4), centre.y() - 5 * (ey / 4));
    // From 90 up to, but not including, 270 degrees the tail points left, away from the pie.
    const bool left = a >= QUARTER_TURN && a < 3 * QUARTER_TURN;
    points[2] = QPoint(points[1].x() + (left ? -rx / 5 : rx / 5), points[1].y());
}

// Paints an empty outlined disc in the background colour, which is all that shows when the values
// add up to 0.
void CChartField::DrawPieDisc() {
    const Brush old_brush = drawDC->selectBrush(solid_brush(BackgroundColor()));
    const Pen old_pen = drawDC->selectPen(make_pen(PS_SOLID, 1, 0));
    drawDC->ellipse(plotX, plotY, plotX + plotWidth, plotY + plotHeight);
    drawDC->selectPen(old_pen);
    drawDC->selectBrush(old_brush);
}

void CChartField::DrawPie() {
    if (categoryCount < 1 || seriesCount < 1) return;
    DrawContext *dc = drawDC;
    const PieGeometry pie{{plotX, plotY, plotX + plotWidth, plotY + plotHeight},
                          {plotX + plotWidth / 2, plotY + plotHeight / 2},
                          plotWidth / 2,
                          plotHeight / 2};
    DrawPieDisc();
    ChartTable v;
    FillValueTable(v);
    double total = 0;
    for (int s = 0; s < seriesCount && s < CHART_CELLS; ++s)
        total += v[0][s];
    // The total is the divisor for every slice angle, so a zero or non-finite sum ends the drawing
    // here.
    if (total == 0 || !std::isfinite(total)) return;
    const Pen old_pen = dc->selectPen(make_pen(PS_SOLID, 1, 0));
    const int depth = plotHeight / 5;
    QRegion wall;
    // The wall is the band below the centre line joined with the lowered disc, without the part
    // the upper disc covers. The exclusive-or also leaves a piece of the upper disc above the
    // centre line; pieWall cuts it off by starting its area at the centre.
    if (shadow) {
        const EdgeRect &r = pie.box;
        const int cy = (r.top + r.bottom) / 2;
        const QRegion top = ellipse_region(r);
        const QRegion bottom =
            ellipse_region({r.left, r.top + depth, r.right + 1, r.bottom + depth + 1});
        const QRegion band = rect_region({r.left, cy, r.right, cy + depth});
        wall = band.united(bottom).xored(top);
    }
    // Each slice ends at the rounded cumulative angle, so rounding never opens a gap.
    int a = QUARTER_TURN;
    double cumulative = 0;
    int done_degrees = 0;
    QPoint p0 = pie.boundary(a);
    for (int s = 0; s < seriesCount && s < CHART_CELLS; ++s) {
        cumulative += v[0][s];
        // Rounds the running sum rather than the single share: seven equal values end at 51, 103,
        // 154, 206, 257, 309 and 360 degrees, so the last slice closes the circle.
        const int degrees = ChartRound(360 * cumulative / total);
        const int span = (degrees - done_degrees) * 64;
        done_degrees = degrees;
        // Subtracting runs clockwise. A first slice of 120 degrees gives 5760 - 7680 = -1920,
        // which wraps to 21120, or 330 degrees.
        a -= span;
        while (a < 0)
            a += FULL_TURN;
        const QPoint p1 = pie.boundary(a);
        // The wall goes first, so the slice and its outline are painted over its upper edge.
        if (shadow) pieWall(s, p0, p1, wall, depth);
        // To a GDI-style pie call, equal end points mean the whole ellipse. That is right for a
        // first slice of 100 percent, but a later slice without width would cover all the others.
        if (s == 0 || p1 != p0) {
            const Brush old_brush = dc->selectBrush(solid_brush(seriesColors[s]));
            dc->pie(pie.box, p1, p0);
            dc->selectBrush(old_brush);
        }
        QPoint leader[3];
        // The middle of the slice can pass a full turn: a first slice of 40 percent ends at 306
        // degrees and has its middle at 378, which PieEllipseAngle treats like 18.
        PieLabelPoints(a + span / 2, pie.centre, pie.rx, pie.ry, leader);
        // The leader is drawn only when a label was written at its end.
        if (DrawPieLabel(leader, s, v[0][s])) dc->polyline(leader, 3);
        p0 = p1;
    }
    dc->selectPen(old_pen);
}

// Draws the part of the wall under one slice, which runs clockwise from p0 to p1. Only the lower
// half has a visible wall, so ends above the centre line are moved to the right or left extreme,
// and slices lying wholly above it are skipped.
void CChartField::pieWall(int series, QPoint p0, QPoint p1, const QRegion &wall, int depth) {
    DrawContext *dc = drawDC;
    const int left = plotX, right = plotX + plotWidth, top = plotY, bottom = plotY + plotHeight;
    const int cx = (left + right) / 2, cy = (top + bottom) / 2;
    QPoint a, b;
    if (p0.y() < cy) {
        // A start in the upper half leads down into the wall only from the right side. The first
        // slice starts at the top centre, where x is not beyond cx, so it is let through by its
        // index.
        if (!(series == 0 || p0.x() > cx)) return;
        a = QPoint(right, cy + depth);
    } else {
        a = QPoint(p0.x(), p0.y() + depth);
    }
    if (p1.y() < cy) {
        // An end in the upper right means the slice stopped before reaching the lower half.
        if (p1.x() > cx) return;
        b = QPoint(left, cy + depth);
    } else {
        b = QPoint(p1.x(), p1.y() + depth);
    }
    if (p1 != p0) {
        // The checker's dark pixels take the text colour and its light ones the background colour,
        // so the wall mixes the slice colour with black. Without the pattern the fill is left out,
        // but the edges are still drawn.
        dc->setTextColor(seriesColors[series]);
        dc->setBkColor(0);
        dc->setRop2(R2_COPYPEN);
        dc->setBkMode(OPAQUE);
        if (const std::optional<Brush> checker = CheckerBrush()) {
            const EdgeRect area{std::min(a.x(), b.x()), cy, std::max(a.x(), b.x()), bottom + depth};
            // Regions are in device pixels; the wall was built in logical ones.
            const QPoint offset = dc->lpToDp(QPoint(0, 0));
            QRegion clip = rect_region(area).intersected(wall).translated(offset);
            const std::optional<QRegion> saved = dc->clipRegion();
            // Keeps the fill inside any clip the caller had set; that clip is put back afterwards,
            // or clipping is removed if there was none.
            if (saved) clip = clip.intersected(*saved);
            dc->selectClipRegion(&clip);
            const Brush old_brush = dc->selectBrush(*checker);
            dc->patBlt(area.left, area.top, area.right - area.left, area.bottom - area.top,
                       PATCOPY);
            dc->selectBrush(old_brush);
            dc->selectClipRegion(saved ? &*saved : nullptr);
        }
    }
    dc->moveTo(a.x(), a.y() - depth);
    dc->lineTo(a.x(), a.y());
    dc->moveTo(b.x(), b.y() - depth);
    dc->lineTo(b.x(), b.y());
    // Runs counter-clockwise from b to a, which is along the bottom edge.
    dc->arc({left, top + depth, right, bottom + depth}, b, a);
}

// Returns 1 when a label was written and 0 when the series has no text name; in that case its
// value is not shown either.
int CChartField::DrawPieLabel(const QPoint points[3], int series, double value) {
    if (series < 0 || series >= CHART_CELLS) return 0;
    Symbol *label = seriesLabels[series].get();
    const char *label_string = IsChartText(label) ? value_text(label) : nullptr;
    if (!label_string || !*label_string) return 0;
    DrawContext *dc = drawDC;
    dc->setBkMode(TRANSPARENT);
    dc->setTextAlign(TA_LEFT | TA_TOP);
    dc->setTextColor(TextColor());
    // Selected before measuring, because the widths and the ascent below come from the context's
    // current font.
    const SelectedFont old_font = dc->selectFont(SelectedFont{FieldFont(), 0});
    const QFont &font = dc->font().font;
    const QString label_text = ScreenText(label_string);
    QString text = showLabel ? label_text : QString();
    if (showValues) {
        Symbol *unit_value = unit.get();
        const bool has_unit = IsChartText(unit_value);
        const QString unit_text = has_unit ? ScreenText(ChartValueText(unit_value)) : QString();
        const QString number = QString::fromStdString(FormatChartNumber(value));
        QString shown;
        // "tail" writes the unit after the number, "head" before it.
        if (unitPosition == 1)
            shown = has_unit ? number + unit_text : QString();
        else if (unitPosition == 2)
            shown = unit_text + number;
        else
            shown = number;
        if (!shown.isEmpty()) {
            text += QLatin1Char('\n');
            text += shown;
        }
    }
    const int width = std::max(ChartTextSize(font, label_text).width(),
                               ChartTextSize(font, text.section(QLatin1Char('\n'), 1)).width());
    const int ascent = text_metrics(font).tmAscent;
    const QPoint p0 = points[0], p2 = points[2];
    int left, top, right = fieldRect_.right;
    if (p2.x() > p0.x()) {
        left = p2.x() + 8;
        top = p2.y() - ascent / 2;
    } else if (p2.x() == p0.x()) {
        left = p2.x() - width / 2;
        top = p2.y() > p0.y() ? p2.y() - ascent : p2.y();
    } else {
        // Text on the left ends 8 pixels before the leader, so its start is found by subtracting
        // its width.
        left = p2.x() - width - 8;
        top = p2.y() - ascent / 2;
        right = p2.x() - 8;
    }
    // On the left, right - left equals the width exactly, so only labels running into the field's
    // right edge are raised.
    if (right - left < width) top -= ascent / 2 + 2;
    right = std::min(right, fieldRect_.right);
    DrawChartText(dc, text, {std::max(0, left), std::max(0, top), right + 2, fieldRect_.bottom + 1},
                  fieldRect_);
    dc->selectFont(old_font);
    return 1;
}
