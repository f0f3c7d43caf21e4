// The value scale and the plot layout, worked out once per reading of the attributes: the
// plot rectangle inside the field, the bands around it for labels, titles and legend, the
// room for the depth box, and the pixels of one category and of one value step. Positions
// are relative to the field's top-left corner; integer divisions truncate.
#include "calc/chart/chart_field.h"

#include "calc/chart/chart_text.h"
#include "calc/chart/chart_values.h"

#include "platform/gui/fonts.h"
#include "records/cpr_field.h"
#include "records/layout_box.h"

#include <algorithm>
#include <cmath>

namespace {

// In these kinds the values run along x, so value labels need room below the plot and category
// labels need it on the left.
bool is_horizontal(int kind) {
    return kind == CHART_BAR_H || kind == CHART_STACK_H;
}

// Moves the rectangle right by -d, taking the room from its width, when d < 0 and there is
// room; true when the element fits (it is switched off otherwise).
bool make_room_left(PlotRect &r, int d, int field_width) {
    // d is the plot's x minus the band wanted on its left, so the move makes x equal to that band
    // while the right edge stays put. With x 40 and a band of 55, d is -15: x becomes 55 and the
    // width loses 15.
    if (d < 0 && r.x - d < field_width) {
        r.x -= d;
        r.w += d;
        return true;
    }
    return !(r.x - d > field_width);
}

// Shrinks the height by the overflow o; false when even a plot of height 0 leaves no room.
bool shrink_height(PlotRect &r, int o) {
    // An overflow of 30 turns a height of 100 into 70. An overflow of 0 or less changes nothing
    // and counts as fitting.
    if (o > 0 && r.h - o > 0) {
        r.h -= o;
        return true;
    }
    return !(r.h - o < 0);
}

int safe_div(int a, int b) {
    return b == 0 ? 0 : a / b;
}

} // namespace

// Picks a step with one significant digit and always four steps: from 0 upwards, or two on each
// side of 0 when min is negative. A positive min does not raise the bottom.
void CChartField::NiceScale(double max, double min, double *top, double *bottom, double *step,
                            int *steps) {
    max = ChartClampValue(max);
    min = ChartClampValue(min);
    double r = max > 0 ? max : -max;
    // With a negative min the scale is symmetric, so the larger magnitude counts twice: max 30 and
    // min -50 give 100, a raw step of 25, and a scale from -60 to 60 in steps of 30.
    if (min < 0) r = -min < max ? 2 * max : 2 * -min;
    double s = r / 4;
    // The searches run in doubles and stop before the multiplier leaves the finite range.
    if (s < 1) {
        for (double m = 1; m < 1e300; m *= 10) {
            // Below 1 the step is scaled up until a digit appears: a max of 0.3 gives 0.075, which
            // reaches 1 at m = 10, so the step is 0.1 and the top 0.4.
            const double k = std::floor(m * s + 0.9);
            if (k > 0) {
                s = k / m;
                break;
            }
        }
    } else {
        for (double m = 1; m < 1e305; m *= 10) {
            // Adding 0.9 before the floor rounds up unless the fraction is under 0.1. A max of 87
            // gives 21.75; at m = 10 that is 2.175, k is 3, the step 30 and the top 120.
            const double k = std::floor(s / m + 0.9);
            if (k < 10) {
                s = k * m;
                break;
            }
        }
    }
    *steps = 4;
    if (min < 0) {
        *top = 2 * s;
        *bottom = -2 * s;
    } else {
        *top = 4 * s;
        *bottom = 0;
    }
    *step = s;
}

// The starting rectangle, before any band is taken from it. A 400 by 300 pie field gives x 100, y
// 75, width 200 and height 150; a field without a box gives all zeros.
void CChartField::PlotRectFromSize(PlotRect *r) const {
    const int w = field && field->box ? field->box->width : 0;
    const int h = field && field->box ? field->box->height : 0;
    if (kind == CHART_PIE) {
        r->x = w / 4;
        r->y = h / 4;
        r->w = (w - r->x) * 2 / 3;
        r->h = (h - r->y) * 2 / 3;
    } else if (kind == CHART_3D) {
        r->x = w / 6;
        r->y = h / 10;
        r->w = (w - r->x) * 5 / 6;
        r->h = (h - r->y) / 2;
    } else {
        r->x = w / 6;
        r->y = h / 6;
        r->w = (w - r->x) * 4 / 5;
        r->h = (h - r->y) * 3 / 4;
    }
}

// The order matters: the scale comes first because the width of the value labels depends on it,
// then each band narrows R in turn, and the pixel sizes are taken from what is left.
void CChartField::ComputeLayout() {
    const QFont font = FieldFont();
    const TextMetric metrics = text_metrics(font);
    const int th = metrics.tmHeight, aw = metrics.tmAveCharWidth;
    const int W = field && field->box ? field->box->width : 0;
    const int H = field && field->box ? field->box->height : 0;
    const bool horizontal = is_horizontal(kind);
    // The offsets keep the position relative to the field; Draw overwrites plotX and plotY with
    // absolute ones computed from them.
    auto place = [&](const PlotRect &r) {
        plotX = plotOffsetX = r.x;
        plotY = plotOffsetY = r.y;
        plotWidth = r.w;
        plotHeight = r.h;
    };

    ChartTable table;
    FillValueTable(table);
    double max = 0, min = 0;
    GetValueRange(table, &max, &min);
    // Stacked kinds reach as high as the sum of a category's series, not its largest single value,
    // so 20, 30 and 10 need a scale up to 60.
    if (kind == CHART_STACK || kind == CHART_STACK_H || kind == CHART_AREA) {
        max = 0;
        for (int r = 0; r < categoryCount; ++r) {
            double sum = 0;
            for (int s = 0; s < seriesCount; ++s)
                sum += table[r][s];
            max = std::max(max, sum);
        }
    }
    // All values zero leaves a range of 0, which makes the layout stop before the divisions by the
    // range.
    if (max == 0 && min == 0) {
        tickStep = scaleMin = scaleMax = 0.0;
        tickCount = 0;
    } else if (autoScale) {
        NiceScale(max, min, &scaleMax, &scaleMin, &tickStep, &tickCount);
    } else if (tickCount > 0) {
        // With a fixed scale only the step is derived: 0 to 50 in 5 ticks gives 10.
        tickStep = (scaleMax - scaleMin) / tickCount;
    } else {
        tickStep = scaleMin = scaleMax = 0.0;
        tickCount = 0;
    }

    PlotRect R;
    PlotRectFromSize(&R);
    // A pie has no axes, so it skips the bands, the legend and the pixel sizes.
    if (kind == CHART_PIE) {
        place(R);
        return;
    }

    leftBand = 3;
    if (showValues) {
        int wv = 3;
        // Both ends of the scale carry a label, hence one more label than ticks; the widest sets
        // the band.
        for (int i = 0; i <= tickCount; ++i)
            wv = std::max(wv, ChartTextSize(font, QString::fromStdString(
                                                      FormatChartNumber(scaleMin + i * tickStep)))
                                  .width());
        if (!horizontal) {
            leftBand = wv;
            if (!make_room_left(R, R.x - wv, W)) showValues = 0;
        } else {
            bottomBand = 3 * th;
            if (!shrink_height(R, R.y + R.h + bottomBand - H)) showValues = 0;
        }
    }

    leftTitleBand = 0;
    if (showTitleX && IsChartText(titleY.get())) {
        leftTitleBand = 4 * aw;
        const bool fits = !horizontal ? make_room_left(R, R.x - leftBand - leftTitleBand, W)
                                      : shrink_height(R, R.y + R.h + bottomBand + 3 * th - H);
        if (!fits) showTitleX = 0;
    }

    legendWidth = legendSwatch = 0;
    if (showLegend) {
        legendSwatch = 8 * aw;
        int widest = 0;
        for (const ChartCell &label : seriesLabels) {
            const std::string text = ChartLabelText(label.get());
            if (!text.empty())
                widest = std::max(widest, ChartTextSize(font, ScreenText(text)).width());
        }
        legendWidth = legendSwatch + widest;
        // The legend stands right of the plot, and only the plot's width gives way. With x 50,
        // width 200, a legend of 80 and a field of 300, o is 30 and the width becomes 170.
        const int o = R.x + R.w + legendWidth - W;
        if (o > 0 && R.w - o > 0)
            R.w -= o;
        else if (R.w - o < 0)
            showLegend = 0;
    }

    // Line and area points sit on the slot edges, so 5 categories make 4 slots.
    const int n = categoryCount - (kind == CHART_LINE || kind == CHART_AREA ? 1 : 0);
    if (n <= 0) return;
    const int series = std::max(1, seriesCount);
    // A provisional width, needed now to tell whether the category labels fit; the final one is
    // computed from the finished rectangle.
    categorySlot = kind == CHART_3D ? R.w * 2 / 3 / series : horizontal ? R.w : R.w / n;

    bottomBand = 3;
    if (showLabel) {
        verticalLabels = 0;
        int wm = 3, hm = 3;
        for (int i = 0; i < n && i < CHART_CELLS; ++i) {
            const std::string text = ChartLabelText(categoryLabels[i].get());
            if (text.empty()) continue;
            const QString shown = ScreenText(text);
            const int wl = ChartTextSize(font, shown).width();
            // Height of the text with its letters stacked one per line: 5 letters at a text height
            // of 16 need 6 * 16 + 3 = 99.
            const int hl = (int(shown.length()) + 1) * th + 3;
            // One label wider than its slot turns all of them vertical.
            if (!horizontal && wl > categorySlot) verticalLabels = 1;
            wm = std::max(wm, wl);
            hm = std::max(hm, hl);
        }
        if (!horizontal) {
            bottomBand = verticalLabels ? hm : 2 * th;
            // The result is not used: unlike the value labels, category labels stay on when there
            // is no room.
            shrink_height(R, R.y + R.h + bottomBand - H);
        } else {
            // The categories are listed on the left here, so their width replaces the earlier left
            // band.
            leftBand = wm + 3;
            make_room_left(R, R.x - leftBand, W);
        }
    }

    bottomTitleBand = 0;
    if (showTitleY && IsChartText(titleX.get())) {
        if (!horizontal) {
            bottomTitleBand = 2 * th;
            if (!shrink_height(R, R.y + R.h + bottomBand + bottomTitleBand - H)) showTitleY = 0;
        } else {
            leftTitleBand = 4 * aw;
            make_room_left(R, R.x - leftBand - leftTitleBand, W);
        }
    }

    const double range = scaleMax - scaleMin;
    if (range == 0) {
        place(R);
        return;
    }

    // The depth box is cut from the plot before the pixels per unit are computed, so the front
    // faces and their depth fit together. For 2 series in 4 slots on 400 by 200, c is 100, dx is
    // 10 and dy is 5, which leaves 390 by 195.
    if (shadow) {
        int w = R.w, h = R.h;
        if (w == 0 || h == 0) {
            w = plotWidth;
            h = plotHeight;
        }
        int dx = 0, dy = 0;
        if (w != 0 && h != 0) {
            const int c = horizontal ? h / n : w / n;
            switch (kind) {
            case CHART_BAR:
                dx = c / series / 5;
                dy = ChartTrunc(double(dx) * h / w);
                break;
            case CHART_BAR_H:
                dy = c / series / 5;
                dx = ChartTrunc(double(dy) * w / h);
                break;
            case CHART_STACK:
                dx = c / 5;
                dy = ChartTrunc(double(dx) * h / w);
                break;
            case CHART_LINE:
            case CHART_AREA:
                dy = c / 3;
                dx = ChartTrunc(double(dy) * w / h);
                break;
            default:
                dx = plotWidth / 10;
                dy = ChartTrunc(double(dx) * h / w);
                break;
            }
        }
        R.w -= dx;
        R.h -= dy;
    }

    if (kind == CHART_3D) {
        pixelsPerUnit = R.h / range;
        categorySlot = R.w * 2 / 3 / series;
        tickSize = safe_div(R.w, categoryCount);
    } else if (horizontal) {
        pixelsPerUnit = R.w / range;
        tickSize = safe_div(R.w, tickCount);
        categorySlot = R.h / n;
        R.w = tickCount * tickSize;
        R.h = categorySlot * n;
    } else {
        // Slots and ticks are whole pixels, and the rectangle is then trimmed to a multiple of
        // them: a height of 203 with 4 ticks gives a tick of 50 and a height of 200.
        pixelsPerUnit = R.h / range;
        categorySlot = R.w / n;
        tickSize = safe_div(R.h, tickCount);
        R.h = tickSize * tickCount;
        R.w = categorySlot * n;
    }
    // A tiny range can push the quotient past the finite doubles; 0 keeps infinity out of the
    // later pixel arithmetic.
    if (!std::isfinite(pixelsPerUnit)) pixelsPerUnit = 0;
    place(R);
}
