// The drawers of the two-dimensional kinds. Each builds the value table, draws its frame and
// then its elements with the black outline pen; with the shadow switch each element gets its
// depth faces in a checker mix of its colour and black.
#include "calc/chart/chart_field.h"

#include "calc/chart/chart_resources.h"
#include "calc/chart/chart_values.h"

#include "platform/gui/draw_context.h"

#include <algorithm>

namespace {

// Draws with the pen the context already holds and puts the old brush back. Corners may come in
// either order: a negative value puts a bar's top below its bottom, and the horizontal drawers
// pass the lower edge first, so min and max sort them here.
void filled_rectangle(DrawContext *dc, ColorRef color, int left, int top, int right, int bottom) {
    const Brush old = dc->selectBrush(solid_brush(color));
    dc->rectangle(std::min(left, right), std::min(top, bottom), std::max(left, right),
                  std::max(top, bottom));
    dc->selectBrush(old);
}

// The y of the value 0 and the height of a value on a vertical value axis.
struct ValueAxis {
    int base;
    double pixelsPerUnit;
    // Negative for a negative v, so base minus height then lies below the zero line.
    int height(double v) const { return ChartRound(v * pixelsPerUnit); }
};

} // namespace

// Fills quadrilaterals with the checker brush and outlines them with the pen the caller has
// selected. Only the brush is put back; text colour, background colour, raster mode and background
// mode stay changed on the context, so later text must set its own style.
void CChartField::drawFaces(ColorRef text, ColorRef back,
                            std::initializer_list<std::array<QPoint, 4>> faces) {
    DrawContext *dc = drawDC;
    dc->setTextColor(text);
    dc->setBkColor(back);
    const std::optional<Brush> checker = CheckerBrush();
    // Without a brush the depth faces are left out and the caller goes on with its flat elements.
    if (!checker) return;
    const Brush old = dc->selectBrush(*checker);
    dc->setRop2(R2_COPYPEN);
    dc->setBkMode(OPAQUE);
    for (const std::array<QPoint, 4> &face : faces)
        dc->polygon(face.data(), 4);
    dc->selectBrush(old);
}

// Table first, then frame, then bars, because the bars must paint over the axes and grid. Bars go
// left to right, so a later bar covers the part of its neighbour's side face that it overlaps.
void CChartField::DrawBar() {
    const int nc = categoryCount, ns = std::max(1, seriesCount), slot = categorySlot;
    // The slot is shared by one bar width more than there are series, which leaves a margin. With
    // slot 80 and three series w is 20 and gap 6, so the bars cover 16 to 30, 36 to 50 and 56 to
    // 70 within the slot.
    const int w = slot / (ns + 1), gap = w / 3;
    // The same depth formula as in shadowDepth for this kind; change both together, or the bars no
    // longer fit the box drawn by the frame.
    const int dx = shadow ? slot / ns / 5 : 0;
    const int dy = shadow && plotWidth ? ChartTrunc(double(dx) * plotHeight / plotWidth) : 0;
    ChartTable v;
    FillValueTable(v);
    DrawVerticalFrame();
    const Pen old = drawDC->selectPen(make_pen(PS_SOLID, 1, 0));
    const int bottom_edge = plotY + plotHeight;
    // The zero line may lie outside the plot. With scaleMin 100 and 0.5 pixels per unit it is 50
    // pixels below the bottom edge, so the value 140, 70 pixels high, ends 20 pixels above that
    // edge.
    const ValueAxis axis{bottom_edge + ChartRound(scaleMin * pixelsPerUnit), pixelsPerUnit};
    for (int r = 0; r < nc && r < CHART_CELLS; ++r) {
        int x = plotX + w / 2 + gap + slot * r;
        for (int s = 0; s < seriesCount && s < CHART_CELLS; ++s) {
            const int x1 = x + w - gap;
            // Clamped to the bottom edge: with the numbers above, the value 80 would end 10 pixels
            // below the plot and becomes a bar of no height instead.
            const int top = std::min(axis.base - axis.height(v[r][s]), bottom_edge);
            const int bottom = std::min(axis.base, bottom_edge);
            filled_rectangle(drawDC, seriesColors[s], x, top, x1, bottom);
            if (shadow)
                drawFaces(seriesColors[s], 0,
                          {{{{x, top}, {x + dx, top - dy}, {x1 + dx, top - dy}, {x1, top}}},
                           {{{x1 - 1, top},
                             {x1 + dx, top - dy},
                             {x1 + dx, bottom - dy},
                             {x1 - 1, bottom - 1}}}});
            x += w;
        }
    }
    drawDC->selectPen(old);
}

// Draws the series as lines on the back wall of the depth box: the points are moved right by dx
// and up by dy, the depth shadowDepth gives for this kind. Without the shadow both are 0 and the
// lines lie in the front plane.
void CChartField::DrawLine() {
    const int nc = categoryCount, slot = categorySlot;
    if (nc < 2) return; // no category interval: nothing beyond the background
    const int dx = shadow ? slot / 3 : 0;
    const int dy = shadow && plotWidth ? ChartTrunc(double(dx) * plotHeight / plotWidth) : 0;
    ChartTable v;
    FillValueTable(v);
    DrawVerticalFrame();
    DrawContext *dc = drawDC;
    const Pen old = dc->selectPen(make_pen(PS_SOLID, 1, 0));
    const int base = plotY + plotHeight - dy + ChartRound(scaleMin * pixelsPerUnit);
    auto point = [&](int r, int s) {
        // Points sit on the category ticks, not in the middle of a slot, so nc categories span nc
        // - 1 slots.
        return QPoint(plotX + slot * r + dx, base - ChartRound(v[r][s] * pixelsPerUnit));
    };
    auto marker = [&](int r, int s) {
        const QPoint p = point(r, s);
        filled_rectangle(dc, seriesColors[s], p.x() - 3, p.y() - 2, p.x() + 3, p.y() + 2);
    };
    const int last = std::min(nc, CHART_CELLS) - 1;
    for (int r = 1; r <= last; ++r)
        for (int s = 0; s < seriesCount && s < CHART_CELLS; ++s) {
            const QPoint from = point(r - 1, s), to = point(r, s);
            dc->moveTo(from.x(), from.y());
            dc->lineTo(to.x(), to.y());
            // The marker at r - 1 comes after the segment that leaves it, and the one that arrives
            // was drawn a round earlier, so neither line of its series crosses it.
            marker(r - 1, s);
        }
    // The loop above marks only the start of each segment, so the last category gets its markers
    // here.
    for (int s = 0; s < seriesCount && s < CHART_CELLS; ++s)
        marker(last, s);
    dc->selectPen(old);
}

void CChartField::DrawStack() {
    // The stack takes the middle half of its slot: with slot 80 q is 20 and the stack runs from 20
    // to 60.
    const int nc = categoryCount, slot = categorySlot, q = slot / 4;
    const int dx = shadow ? slot / 5 : 0;
    const int dy = shadow && plotWidth ? ChartTrunc(double(dx) * plotHeight / plotWidth) : 0;
    ChartTable v;
    FillValueTable(v);
    DrawVerticalFrame();
    const Pen old = drawDC->selectPen(make_pen(PS_SOLID, 1, 0));
    const int bottom_edge = plotY + plotHeight;
    const int base = bottom_edge + ChartRound(scaleMin * pixelsPerUnit);
    for (int r = 0; r < nc && r < CHART_CELLS; ++r) {
        const int x = plotX + q + slot * r, x1 = x + 2 * q;
        int bottom = std::min(base, bottom_edge);
        for (int s = 0; s < seriesCount && s < CHART_CELLS; ++s) {
            // Segments are truncated, not rounded, so a stack never grows past its sum.
            const int top = bottom - ChartTrunc(v[r][s] * pixelsPerUnit);
            filled_rectangle(drawDC, seriesColors[s], x, top, x1, bottom);
            if (shadow) {
                const std::array<QPoint, 4> side = {{{x1 - 1, top},
                                                     {x1 + dx, top - dy},
                                                     {x1 + dx, bottom - dy},
                                                     {x1 - 1, bottom - 1}}};
                // Only the last series gets a top face, since the other segments have the next one
                // standing on them. The checker colours are passed the other way round than in
                // DrawBar: black as text, the series colour as background.
                if (s == seriesCount - 1)
                    drawFaces(
                        0, seriesColors[s],
                        {side, {{{x, top}, {x + dx, top - dy}, {x1 + dx, top - dy}, {x1, top}}}});
                else
                    drawFaces(0, seriesColors[s], {side});
            }
            // The next segment starts exactly where this one ended, so no gap opens between them.
            bottom = top;
        }
    }
    drawDC->selectPen(old);
}

// Draws one strip between each pair of neighbouring categories, with the series stacked as bands
// inside it. Fewer than two categories give no strip, and the method leaves before the frame is
// drawn.
void CChartField::DrawArea() {
    const int nc = categoryCount, slot = categorySlot;
    if (nc < 2) return;
    int dx = 0, dy = 0, shift = 0;
    if (shadow) {
        // The bands stand 2 pixels inside the depth box, so the depth is shortened by as much.
        // With slot 60 and a plot of 300 by 200, dx is 18 and dy 10; with the shift the back edge
        // lies 20 right and 12 up, inside the box depth of 20 and 13.
        dx = slot / 3 - 2;
        dy = (plotWidth ? ChartTrunc(double(dx) * plotHeight / plotWidth) : 0) - 2;
        shift = 2;
    }
    ChartTable v;
    FillValueTable(v);
    DrawVerticalFrame();
    DrawContext *dc = drawDC;
    const Pen old = dc->selectPen(make_pen(PS_SOLID, 1, 0));
    const int bottom_edge = plotY + plotHeight;
    const int base = bottom_edge + ChartRound(scaleMin * pixelsPerUnit) - shift;
    const int last = std::min(nc, CHART_CELLS) - 1;
    for (int r = 1; r <= last; ++r) {
        const int x0 = plotX + slot * (r - 1) + shift, x1 = plotX + slot * r + shift;
        // low0 and low1 carry the height of the stack at the left and right category. Both start
        // from the same line and round the same values as the neighbouring strip, so the edges of
        // adjoining strips meet exactly.
        int low0 = std::min(base, bottom_edge), low1 = low0;
        for (int s = 0; s < seriesCount && s < CHART_CELLS; ++s) {
            const int high0 = low0 - ChartRound(v[r - 1][s] * pixelsPerUnit);
            const int high1 = low1 - ChartRound(v[r][s] * pixelsPerUnit);
            const QPoint band[4] = {{x0, high0}, {x0, low0}, {x1, low1}, {x1, high1}};
            const Brush old_brush = dc->selectBrush(solid_brush(seriesColors[s]));
            dc->polygon(band, 4);
            dc->selectBrush(old_brush);
            if (shadow) {
                const std::array<QPoint, 4> top = {
                    {{x0, high0}, {x0 + dx, high0 - dy}, {x1 + dx, high1 - dy}, {x1, high1}}};
                // Only the last strip shows its right end; the others have the next strip against
                // it.
                if (r == last)
                    drawFaces(
                        seriesColors[s], 0,
                        {top,
                         {{{x1, high1}, {x1 + dx, high1 - dy}, {x1 + dx, low1 - dy}, {x1, low1}}}});
                else
                    drawFaces(seriesColors[s], 0, {top});
            }
            low0 = high0;
            low1 = high1;
        }
    }
    dc->selectPen(old);
}

// Reads four series per category: values 0 and 1 are the ends of a vertical line, values 2 and 3
// two opposite edges of a box centred on it. Further series are ignored.
void CChartField::DrawHLCO() {
    const int nc = categoryCount, slot = categorySlot;
    if (nc < 1) return;
    const int w = slot / 3;
    ChartTable v;
    FillValueTable(v);
    DrawVerticalFrame();
    // Tested after the frame, so a chart with fewer than four series still shows its axes, labels
    // and legend.
    if (seriesCount < 4) return;
    DrawContext *dc = drawDC;
    const Pen old = dc->selectPen(make_pen(PS_SOLID, 1, 0));
    const int base = plotY + plotHeight + ChartRound(scaleMin * pixelsPerUnit);
    for (int r = 0; r < nc && r < CHART_CELLS; ++r) {
        const int xc = plotX + slot / 2 + slot * r;
        auto y = [&](int k) { return base - ChartRound(v[r][k] * pixelsPerUnit); };
        dc->moveTo(xc, y(0));
        dc->lineTo(xc, y(1));
        // Rising and falling categories alike, with whatever brush the context holds.
        dc->rectangle(xc - w / 2, std::min(y(2), y(3)), xc - w / 2 + w, std::max(y(2), y(3)));
    }
    dc->selectPen(old);
}

// DrawBar turned on its side: categories run upwards from the bottom edge and values to the right.
// The depth starts from dy, taken from tickSize, and dx follows from the plot's proportions, as in
// shadowDepth.
void CChartField::DrawBarH() {
    const int nc = categoryCount, ns = std::max(1, seriesCount), slot = categorySlot;
    const int h = slot / (ns + 1), gap = h / 3;
    const int dy = shadow ? tickSize / ns / 5 : 0;
    const int dx = shadow && plotHeight ? ChartTrunc(double(dy) * plotWidth / plotHeight) : 0;
    ChartTable v;
    FillValueTable(v);
    DrawHorizontalFrame();
    const Pen old = drawDC->selectPen(make_pen(PS_SOLID, 1, 0));
    const int bottom_edge = plotY + plotHeight, left_edge = plotX + 1;
    const int base = plotX + 1 - ChartRound(scaleMin * pixelsPerUnit);
    for (int r = 0; r < nc && r < CHART_CELLS; ++r) {
        // y is the lower edge of a bar and yt its upper one. With slot 80 and three series h is 20
        // and gap 6, so the first bar runs from 16 to 30 pixels above the bottom edge.
        int y = bottom_edge - h / 2 - gap - slot * r;
        for (int s = 0; s < seriesCount && s < CHART_CELLS; ++s) {
            const int xa = std::max(base, left_edge);
            // Both ends are held at left_edge, so a value below scaleMin gives a bar of no width
            // rather than one across the labels.
            const int xb = std::max(base + ChartRound(v[r][s] * pixelsPerUnit), left_edge);
            const int yt = y - h + gap;
            filled_rectangle(drawDC, seriesColors[s], xa, y, xb, yt);
            if (shadow)
                drawFaces(
                    seriesColors[s], 0,
                    {{{{xa, yt}, {xa + dx, yt - dy}, {xb + dx, yt - dy}, {xb, yt}}},
                     {{{xb - 1, y}, {xb + dx, y - dy}, {xb + dx, yt - dy}, {xb - 1, yt - 1}}}});
            y -= h;
        }
    }
    drawDC->selectPen(old);
}

void CChartField::DrawStackH() {
    const int nc = categoryCount, slot = categorySlot, q = slot / 4;
    const int dy = shadow ? tickSize / 5 : 0;
    const int dx = shadow && plotHeight ? ChartTrunc(double(dy) * plotWidth / plotHeight) : 0;
    ChartTable v;
    FillValueTable(v);
    DrawHorizontalFrame();
    const Pen old = drawDC->selectPen(make_pen(PS_SOLID, 1, 0));
    const int bottom_edge = plotY + plotHeight;
    const int base = plotX + 1 - ChartRound(scaleMin * pixelsPerUnit);
    for (int r = 0; r < nc && r < CHART_CELLS; ++r) {
        int xs = std::max(base, plotX + 1);
        const int yb = bottom_edge - q - slot * r, yt = yb - 2 * q;
        for (int s = 0; s < seriesCount && s < CHART_CELLS; ++s) {
            const int xe = xs + ChartRound(v[r][s] * pixelsPerUnit);
            filled_rectangle(drawDC, seriesColors[s], xs, yt, xe, yb);
            if (shadow) {
                // The top face is needed for each segment, since the segments lie side by side;
                // the end face only for the last, as the others are closed by their neighbour.
                const std::array<QPoint, 4> top = {
                    {{xs, yt}, {xs + dx, yt - dy}, {xe + dx, yt - dy}, {xe, yt}}};
                if (s == seriesCount - 1)
                    drawFaces(seriesColors[s], 0,
                              {top,
                               {{{xe - 1, yb},
                                 {xe + dx, yb - dy},
                                 {xe + dx, yt - dy},
                                 {xe - 1, yt - 1}}}});
                else
                    drawFaces(seriesColors[s], 0, {top});
            }
            // The end of this segment is the start of the next one.
            xs = xe;
        }
    }
    drawDC->selectPen(old);
}
