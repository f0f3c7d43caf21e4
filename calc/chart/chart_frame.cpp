// The frames of the two-dimensional kinds: axes, depth box, grid, ticks, category and value
// labels, the two titles and the legend. Every line is drawn with a black pen of width 1;
// texts are clamped to the field's rectangle.
#include "calc/chart/chart_field.h"

#include "calc/chart/chart_text.h"
#include "calc/chart/chart_values.h"

#include "platform/gui/draw_context.h"
#include "platform/gui/fonts.h"

#include "engine/kelgen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr ColorRef FLOOR_GREY = make_color(128, 128, 128);

void line(DrawContext *dc, int x1, int y1, int x2, int y2) {
    dc->moveTo(x1, y1);
    dc->lineTo(x2, y2);
}

void polyline(DrawContext *dc, std::initializer_list<QPoint> points) {
    dc->polyline(points.begin(), int(points.size()));
}

// The outline comes from the pen the caller has selected; the brush is put back.
void grey_polygon(DrawContext *dc, std::initializer_list<QPoint> points) {
    const Brush old = dc->selectBrush(solid_brush(FLOOR_GREY));
    dc->polygon(points.begin(), int(points.size()));
    dc->selectBrush(old);
}

// Value labels show the values divided by 1000 for each three digits the step has past three.
double thousands_divisor(double step) {
    // A double printed without decimals needs at most 309 digits and a sign, so the buffer holds
    // any finite step.
    char digits[400];
    std::snprintf(digits, sizeof digits, "%.0f", std::trunc(ChartClampValue(step)));
    double divisor = 1;
    // The step 250 has three digits and keeps the divisor 1, 2500 gives 1000, and 2000000 with
    // seven digits goes round twice and gives 1000000. A step below 1 prints as 0 and also keeps
    // 1.
    for (int length = int(std::strlen(digits)); length > 3; length -= 3)
        divisor *= 1000;
    return divisor;
}

// The font, background mode, alignment and colour every chart text is drawn with.
SelectedFont select_text_style(DrawContext *dc, const CChartField &chart) {
    dc->setBkMode(TRANSPARENT);
    dc->setTextAlign(TA_LEFT | TA_TOP);
    dc->setTextColor(chart.TextColor());
    // Returns the font that was selected before; the caller must select it again when done.
    // Background mode, alignment and colour are not restored.
    return dc->selectFont(SelectedFont{chart.FieldFont(), 0});
}

} // namespace

// Gives the offset from the front plane to the back wall, 0 for both without the shadow. The
// formulas must stay equal to those in the drawers. For bars with slot 80, three series and a plot
// of 400 by 200, dx is 80 / 3 / 5 = 5 and dy is 2.5 cut to 2.
void CChartField::shadowDepth(int *dx, int *dy) const {
    *dx = *dy = 0;
    if (!shadow) return;
    const int series = std::max(1, seriesCount);
    const int W = plotWidth, H = plotHeight;
    switch (kind) {
    case CHART_BAR:
        *dx = categorySlot / series / 5;
        break;
    case CHART_STACK:
        *dx = categorySlot / 5;
        break;
    case CHART_LINE:
    case CHART_AREA:
        *dx = categorySlot / 3;
        break;
    case CHART_BAR_H:
        *dy = tickSize / series / 5;
        *dx = H ? ChartTrunc(double(*dy) * W / H) : 0;
        return;
    case CHART_STACK_H:
        *dy = tickSize / 5;
        *dx = H ? ChartTrunc(double(*dy) * W / H) : 0;
        return;
    default:
        // Other kinds keep a depth of 0, so drawDepthBox collapses to the outline of the plot.
        return;
    }
    *dy = W ? ChartTrunc(double(*dx) * H / W) : 0;
}

// Draws the back wall, moved right by dx and up by dy, and joins it to the front. The grey face is
// the one the elements grow from: the floor for vertical values, the left wall for horizontal
// ones, where the floor is only outlined.
void CChartField::drawDepthBox(int dx, int dy, bool vertical) {
    DrawContext *dc = drawDC;
    const int X = plotX, Y = plotY, W = plotWidth, H = plotHeight, Yb = Y + H;
    polyline(dc, {{X, Y},
                  {X + dx, Y - dy},
                  {X + dx + W, Y - dy},
                  {X + dx + W, Y - dy + H},
                  {X + dx, Y - dy + H},
                  {X + dx, Y - dy}});
    if (vertical) {
        grey_polygon(dc, {{X, Yb}, {X + dx, Yb - dy}, {X + dx + W, Yb - dy}, {X + W, Yb}});
    } else {
        polyline(dc, {{X, Yb}, {X + dx, Yb - dy}, {X + dx + W, Yb - dy}, {X + W, Yb}});
        grey_polygon(dc, {{X, Y}, {X + dx, Y - dy}, {X + dx, Yb - dy}, {X, Yb}});
    }
}

// The divisor depends on the step and not on the value, so the labels of one axis share a scale.
// With scaleMin 0 and tickStep 2500, label 2 is 5000 / 1000 = 5.
std::string CChartField::ValueLabel(int i) const {
    return FormatChartNumber((scaleMin + i * tickStep) / thousands_divisor(tickStep));
}

// Measures with the font selected in the context, so the caller must select the field's font
// first. On a vertical axis the text ends 8 pixels left of x and is centred on the tick, and
// ascent is not used; on a horizontal one it is centred below the tick.
void CChartField::drawValueLabel(int i, int x, int y, bool vertical, int ascent) {
    const QString text = ScreenText(ValueLabel(i));
    const QSize size = ChartTextSize(drawDC->font().font, text);
    EdgeRect r;
    if (vertical) {
        r.left = x - size.width() - 8;
        r.top = y - size.height() / 2;
    } else {
        r.left = x - size.width() / 2;
        r.top = y + ascent + 8;
    }
    r.right = r.left + size.width();
    r.bottom = r.top + size.height();
    DrawChartText(drawDC, text, r, fieldRect_);
}

void CChartField::DrawVerticalFrame() {
    DrawContext *dc = drawDC;
    const Pen old_pen = dc->selectPen(make_pen(PS_SOLID, 1, 0));
    const int X = plotX, Y = plotY, W = plotWidth, H = plotHeight, Yb = Y + H;
    // Without ticks there is no scale to draw, so axes, titles and legend are left out too.
    if (tickCount == 0) {
        dc->selectPen(old_pen);
        return;
    }
    polyline(dc, {{X, Y}, {X, Yb}, {X + W, Yb}});
    int dx = 0, dy = 0;
    shadowDepth(&dx, &dy);
    if (shadow) drawDepthBox(dx, dy, true);
    // Lines and areas have their points on the ticks, so five categories need four slots and five
    // ticks; the other kinds fill the slots, so five categories need five slots and six ticks.
    const int n = categoryCount - (kind == CHART_LINE || kind == CHART_AREA ? 1 : 0);
    if (n > 0) {
        for (int i = 0; i <= n; ++i) {
            const int xi = X + i * categorySlot;
            if (!showScaleX) continue;
            // With depth a grid line runs down the back wall and then along the floor to its tick
            // on the front axis.
            if (shadow)
                polyline(dc, {{xi + dx, Yb - H - dy}, {xi + dx, Yb - dy}, {xi, Yb}});
            else
                line(dc, xi, Yb, xi, Yb - H);
        }
        for (int i = 0; i <= n; ++i) {
            const int xi = X + i * categorySlot;
            line(dc, xi, Yb, xi, Yb + 3);
            // For kinds that fill their slots i also takes the value after the last category;
            // DrawCategoryLabel draws nothing for an empty cell.
            if (showLabel && i < CHART_CELLS) DrawCategoryLabel(X, Yb, i);
        }
        for (int i = 0; showScaleY && i <= tickCount; ++i) {
            const int yi = Yb - i * tickSize;
            if (shadow)
                polyline(dc, {{X, yi}, {X + dx, yi - dy}, {X + dx + W, yi - dy}});
            else
                line(dc, X, yi, X + W, yi);
        }
        const SelectedFont old_font = dc->selectFont(SelectedFont{FieldFont(), 0});
        for (int i = 0; i <= tickCount; ++i) {
            const int yi = Yb - i * tickSize;
            line(dc, X - 3, yi, X, yi);
            if (showValues) drawValueLabel(i, X, yi, true, 0);
        }
        dc->selectFont(old_font);
    }
    dc->selectPen(old_pen);
    if (n <= 0) return;
    // get() is null for an unset cell and for a named symbol whose number no longer leads back to
    // it; the title is then left out. The bottom title is titleY here, but titleX in
    // DrawHorizontalFrame, where the axes change places.
    if (Symbol *title = titleY.get()) DrawBottomTitle(ChartValueText(title));
    if (Symbol *title = titleX.get()) DrawLeftTitle(ChartValueText(title));
    DrawLegend();
}

// The vertical frame turned on its side: categorySlot now spaces the ticks going up the left axis
// and tickSize those along the bottom. The text style is set first, because the labels below are
// measured and drawn with it.
void CChartField::DrawHorizontalFrame() {
    DrawContext *dc = drawDC;
    const SelectedFont old_font = select_text_style(dc, *this);
    const Pen old_pen = dc->selectPen(make_pen(PS_SOLID, 1, 0));
    const int X = plotX, Y = plotY, W = plotWidth, H = plotHeight, Yb = Y + H;
    const QFont font = FieldFont();
    const TextMetric metrics = text_metrics(font);
    polyline(dc, {{X, Y}, {X, Yb}, {X + W, Yb}});
    int dx = 0, dy = 0;
    shadowDepth(&dx, &dy);
    if (shadow) drawDepthBox(dx, dy, false);
    const int n = categoryCount;
    if (n > 0) {
        for (int i = 0; showScaleX && i <= n; ++i) {
            const int yi = Yb - i * categorySlot;
            if (shadow)
                polyline(dc, {{X, yi}, {X + dx, yi - dy}, {X + W + dx, yi - dy}});
            else
                line(dc, X, yi, X + W, yi);
        }
        for (int i = 0; i <= n; ++i) {
            const int yi = Yb - i * categorySlot;
            line(dc, X - 3, yi, X, yi);
            if (!showLabel || i >= CHART_CELLS) continue;
            const std::string text = ChartLabelText(categoryLabels[i].get());
            if (text.empty()) continue;
            const QString shown = ScreenText(text);
            const int w = ChartTextSize(font, shown).width();
            EdgeRect r;
            // A label too wide for the margin starts at 0 instead of left of the field; its right
            // end stays 6 pixels from the axis.
            r.left = std::max(0, X - w - 6);
            // Centres the text in the slot above its tick: with slot 40 and text height 16 the top
            // is 28 pixels above the tick and the text ends 12 above it, leaving 12 pixels on both
            // sides.
            r.top = yi - (categorySlot + metrics.tmHeight) / 2;
            r.right = X - 6;
            r.bottom = r.top + metrics.tmHeight + 1;
            DrawChartText(dc, shown, r, fieldRect_);
        }
        for (int i = 0; showScaleY && i <= tickCount; ++i) {
            const int xi = X + i * tickSize;
            if (shadow)
                polyline(dc, {{xi + dx, Y - dy}, {xi + dx, Yb - dy}, {xi, Yb}});
            else
                line(dc, xi, Y, xi, Yb);
        }
        for (int i = 0; i <= tickCount; ++i) {
            const int xi = X + i * tickSize;
            line(dc, xi, Yb, xi, Yb + 3);
            if (showValues) drawValueLabel(i, xi, Yb, false, metrics.tmAscent);
        }
    }
    // Font and pen go back before the titles and the legend, which select and restore their own.
    dc->selectFont(old_font);
    dc->selectPen(old_pen);
    if (n <= 0) return;
    if (Symbol *title = titleX.get()) DrawBottomTitle(ChartValueText(title));
    if (Symbol *title = titleY.get()) DrawLeftTitle(ChartValueText(title));
    DrawLegend();
}

void CChartField::DrawCategoryLabel(int x, int yb, int index) {
    if (index < 0 || index >= CHART_CELLS) return;
    Symbol *label = categoryLabels[index].get();
    if (!label) return;
    std::string text = ChartValueText(label);
    // Trailing blanks would count in the width and push the text off centre; a label of blanks
    // alone ends up empty and is not drawn.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
    if (text.empty()) return;
    DrawContext *dc = drawDC;
    const SelectedFont old_font = select_text_style(dc, *this);
    const QFont &font = dc->font().font;
    const QString shown = ScreenText(text);
    const TextMetric metrics = text_metrics(font);
    int width = 0, height = 0, line_height = 0;
    if (!verticalLabels) {
        const QSize size = ChartTextSize(font, shown);
        width = size.width();
        height = size.height();
        line_height = height + 1;
    } else {
        // A vertical label is a column of single characters, so its width is that of the widest
        // character and its height grows with the length of the text.
        width = metrics.tmMaxCharWidth;
        height = metrics.tmHeight;
        line_height = height * (int(shown.length()) + 1) + 3;
    }
    // s is how far the text starts left of the tick. For lines and areas it is half the width,
    // which centres the text on the tick. For the others it centres in the slot: width 30 and slot
    // 80 give -25, so the text starts 25 pixels right of the tick.
    const int s = kind == CHART_LINE || kind == CHART_AREA ? width / 2 : (width - categorySlot) / 2;
    EdgeRect r;
    r.left = x + index * categorySlot - s;
    r.top = yb + 8;
    r.right = r.left + width + 2;
    r.bottom = r.top + line_height + 1;
    if (!verticalLabels)
        DrawChartText(dc, shown, r, fieldRect_);
    else
        DrawTextColumn(dc, text, std::max(0, r.left), std::max(0, r.top), height);
    dc->selectFont(old_font);
}

void CChartField::DrawBottomTitle(const std::string &text) {
    if (text.empty() || !showTitleY) return;
    DrawContext *dc = drawDC;
    const SelectedFont old_font = select_text_style(dc, *this);
    const QString shown = ScreenText(text);
    const QSize size = ChartTextSize(dc->font().font, shown);
    const int x = plotX + (plotWidth - size.width()) / 2;
    int y = plotY + plotHeight + bottomBand;
    // The space left between the band of labels and the lower edge of the field.
    const int room = fieldRect_.bottom - y;
    if (room >= 0) {
        y += (room - size.height()) / 2;
        // A title too high for the space is left out, not cut: with room 10 and height 16, y moves
        // up by 3 and the text would end 3 pixels below the field.
        if (y + size.height() <= fieldRect_.bottom)
            DrawChartText(dc, shown, {x, y, x + size.width() + 4, y + size.height() + 1},
                          fieldRect_);
    }
    dc->selectFont(old_font);
}

void CChartField::DrawLeftTitle(const std::string &text) {
    if (text.empty() || !showTitleX) return;
    DrawContext *dc = drawDC;
    const SelectedFont old_font = select_text_style(dc, *this);
    const QString shown = ScreenText(text);
    const QSize size = ChartTextSize(dc->font().font, shown);
    const int mw = text_metrics(dc->font().font).tmMaxCharWidth;
    const int column_height = size.height() * int(shown.length()) + 2;
    // Half of what remains between the field's edge and the label band once the widest character
    // is taken off. With plotX 100, leftBand 50, the field at 0 and mw 20, gap is 15 and the
    // column starts at x = 15.
    const int gap = (plotX - leftBand - fieldRect_.left - mw) / 2;
    const int x = plotX - leftBand - gap - mw;
    // Without a free pixel on both sides the title is left out, so it cannot run into the value or
    // category labels.
    if (gap > 0 && x >= 0) {
        const int y = std::max(0, plotY + (plotHeight - column_height) / 2);
        DrawTextColumn(dc, text, x, y, size.height());
    }
    dc->selectFont(old_font);
}

void CChartField::DrawLegend() {
    if (!showLegend) return;
    DrawContext *dc = drawDC;
    const SelectedFont old_font = select_text_style(dc, *this);
    const Pen old_pen = dc->selectPen(make_pen(PS_SOLID, 1, 0));
    const QFont &font = dc->font().font;
    const int th = text_metrics(font).tmHeight;
    int k = 0;
    for (const ChartCell &label : seriesLabels)
        if (label) ++k;
    // The distance between rows is one and a half text heights, 24 for a height of 16. It also
    // serves as the space between plot and legend and from the left of a colour box to its text.
    const int ls = th * 3 / 2;
    const int x = plotX + plotWidth + ls;
    // Centres the rows on the plot: with height 200 and three labels the first starts (200 - 72) /
    // 2 = 64 pixels down.
    int y = plotY + (plotHeight - ls * k) / 2;
    // Every position is looked at, so a gap among the labels hides none after it.
    for (int i = 0; i < CHART_CELLS; ++i) {
        Symbol *label = seriesLabels[i].get();
        if (!IsChartText(label)) continue;
        // The colour goes by the position of the label and not by its row, so it stays that of the
        // series when earlier positions are skipped.
        const Brush old_brush = dc->selectBrush(solid_brush(seriesColors[i]));
        dc->rectangle(x, y, x + th, y + th);
        dc->selectBrush(old_brush);
        const char *string = value_text(label);
        if (!string || !*string) continue;
        const QString shown = ScreenText(string);
        const int width = ChartTextSize(font, shown).width();
        DrawChartText(dc, shown, {x + ls, y, x + ls + width + 2, y + th + 1}, fieldRect_);
        y += ls;
    }
    dc->selectPen(old_pen);
    dc->selectFont(old_font);
}
