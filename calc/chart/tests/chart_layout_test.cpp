// The value scale and the plot layout, and charts of hostile sizes and values.
#include "chart_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Every expected range is exactly four steps long: 40 / 10, 120 / 30, or 16 / 4 for -8 to 8. A
// round maximum is not necessarily the top, as 100 leads to 120. In the two cases with a negative
// minimum the range is symmetric about zero: 10 and -3 give -10 to 10.
TEST(ChartScale, NiceScaleRoundsTheStepUp) {
    struct {
        double max, min, top, bottom, step;
    } cases[] = {
        {37, 0, 40, 0, 10},    {10, -3, 10, -10, 5},       {0.3, 0, 0.4, 0, 0.1},
        {0.2, 0, 0.4, 0, 0.1}, {1.2, 0, 4, 0, 1},          {4.8, 0, 8, 0, 2},
        {100, 0, 120, 0, 30},  {18000, 0, 20000, 0, 5000}, {0, -7, 8, -8, 4},
    };
    for (const auto &c : cases) {
        double top = 0, bottom = 0, step = 0;
        int steps = 0;
        CChartField::NiceScale(c.max, c.min, &top, &bottom, &step, &steps);
        // Steps such as 0.1 have no exact binary form, so the results are compared with a small
        // tolerance.
        EXPECT_NEAR(top, c.top, 1e-12) << c.max << " " << c.min;
        EXPECT_NEAR(bottom, c.bottom, 1e-12) << c.max << " " << c.min;
        EXPECT_NEAR(step, c.step, 1e-12) << c.max << " " << c.min;
        EXPECT_EQ(steps, 4);
    }
}

// Covers infinity, NaN, the smallest positive double and values near the largest one. The call has
// to return, and the top must be a number not below zero; an infinite top would pass. Rounding by
// repeated multiplication could otherwise run forever on such input.
TEST(ChartScale, NiceScaleEndsOnExtremeInput) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double max : {1e300, inf, nan, 1e-300, 4.9e-324, 1.7e308}) {
        double top = 0, bottom = 0, step = 0;
        int steps = 0;
        CChartField::NiceScale(max, 0, &top, &bottom, &step, &steps);
        EXPECT_FALSE(std::isnan(top)) << max;
        EXPECT_GE(top, 0) << max;
    }
}

// The first index of values is the category and the second the series, so a stacked chart adds up
// along the second index.
struct ScaleCase {
    const char *type;
    double values[2][2];
    double top, bottom, step;
};

// Bars are scaled by the largest single value, so 37 leads to 40. Stacks and areas are scaled by
// the sum within a category: 10 + 20 and 25 + 25 give a maximum of 50 and a top of 80.
TEST(ChartScale, ScaleFromTheData) {
    const ScaleCase cases[] = {
        {"bar", {{0, 37}, {12, 3}}, 40, 0, 10},    {"bar", {{-3, 10}, {0, 0}}, 10, -10, 5},
        {"bar", {{0, 0}, {0, 0}}, 0, 0, 0},        {"stack", {{10, 20}, {25, 25}}, 80, 0, 20},
        {"area", {{10, 20}, {25, 25}}, 80, 0, 20},
    };
    for (const ScaleCase &c : cases) {
        ChartFixture f(300, 200);
        f.slot("type", make_char(c.type));
        for (int r = 0; r < 2; ++r)
            for (int s = 0; s < 2; ++s)
                f.cell(s + 2, r + 2, make_float(c.values[r][s]));
        f.read();
        EXPECT_DOUBLE_EQ(f.chart->scaleMax, c.top) << c.type;
        EXPECT_DOUBLE_EQ(f.chart->scaleMin, c.bottom) << c.type;
        EXPECT_DOUBLE_EQ(f.chart->tickStep, c.step) << c.type;
        // All zeros give an empty range, and then there are no ticks instead of the usual four.
        EXPECT_EQ(f.chart->tickCount, c.top == c.bottom ? 0 : 4) << c.type;
    }
}

// Both runs hold the same scale slots and differ only in "auto_scale". Switched off, 0 to 100 in
// five parts gives a step of 20. Without that slot the value 5 decides, with a top of 8 and a step
// of 2.
TEST(ChartScale, GivenScaleOnlyWithAutoScaleOff) {
    for (bool given : {true, false}) {
        ChartFixture f(300, 200);
        if (given) f.slot("auto_scale", NOSYM);
        f.slot("scale_num", make_int(5));
        f.slot("scale_max", make_int(100));
        f.slot("scale_min", make_int(0));
        f.cell(2, 2, make_int(5));
        f.read();
        EXPECT_DOUBLE_EQ(f.chart->scaleMax, given ? 100 : 8);
        EXPECT_DOUBLE_EQ(f.chart->tickStep, given ? 20 : 2);
        EXPECT_EQ(f.chart->tickCount, given ? 5 : 4);
    }
}

// For a field of 300 x 200 the pie starts with the middle half of both sides: 150 wide from 75 and
// 100 high from 50. Upright and horizontal bars start with the same rectangle.
TEST(ChartLayout, FirstPlotRectangleByKind) {
    struct {
        int kind;
        PlotRect expected;
    } cases[] = {{CHART_PIE, {75, 50, 150, 100}},
                 {CHART_3D, {50, 20, 208, 90}},
                 {CHART_BAR, {50, 33, 200, 125}},
                 {CHART_STACK_H, {50, 33, 200, 125}}};
    for (const auto &c : cases) {
        ChartFixture f(300, 200);
        // The kind is set directly and nothing is read, so neither labels nor a legend take part
        // in this first rectangle.
        f.chart->kind = c.kind;
        PlotRect r;
        f.chart->PlotRectFromSize(&r);
        EXPECT_EQ(r.x, c.expected.x) << c.kind;
        EXPECT_EQ(r.y, c.expected.y) << c.kind;
        EXPECT_EQ(r.w, c.expected.w) << c.kind;
        EXPECT_EQ(r.h, c.expected.h) << c.kind;
    }
}

TEST(ChartLayout, PlotShrinksToWholeCategoriesAndSteps) {
    ChartFixture f(300, 200);
    for (int r = 0; r < 3; ++r)
        f.cell(2, r + 2, make_int(10 * (r + 1)));
    f.read();
    CChartField &c = *f.chart;
    // The plot is a whole number of slots wide and of steps high, so no pixels are left over. A
    // width of 200 for three categories, for example, would come to 3 * 66 = 198.
    EXPECT_EQ(c.plotWidth, c.categorySlot * 3);
    EXPECT_EQ(c.plotHeight, c.tickSize * c.tickCount);
    EXPECT_GT(c.plotX, 0);
    EXPECT_LE(c.plotX + c.plotWidth, 300);
    EXPECT_LE(c.plotY + c.plotHeight + c.bottomBand, 200);
    // The allowed difference is one pixel per tick, since the step height is a whole number of
    // pixels. With four ticks over a range of 40 that is 0.1 pixels per unit.
    EXPECT_NEAR(c.pixelsPerUnit, double(c.plotHeight) / (c.scaleMax - c.scaleMin),
                double(c.tickCount) / (c.scaleMax - c.scaleMin));
}

// One label too wide for its slot is enough to turn the labels; "b" alone would fit.
TEST(ChartLayout, WideCategoryLabelsRunDown) {
    ChartFixture f(300, 200);
    f.cell(1, 2, make_char("a very long category label"));
    f.cell(1, 3, make_char("b"));
    f.cell(2, 2, make_int(3));
    f.cell(2, 3, make_int(4));
    f.read();
    EXPECT_EQ(f.chart->verticalLabels, 1);
}

// The slot asks for a legend, but a label of 200 wide letters cannot stand beside a plot in 120
// pixels, so reading clears showLegend.
TEST(ChartLayout, LegendThatCannotFitIsSwitchedOff) {
    ChartFixture f(120, 100);
    f.slot("show_legend", YESSYM);
    f.cell(2, 1, make_char(std::string(200, 'W').c_str()));
    f.cell(2, 2, make_int(3));
    f.read();
    EXPECT_EQ(f.chart->showLegend, 0);
}

// Fields of no size and values of any size lay out and draw without undefined behaviour; the
// sanitizer build checks the conversions.
TEST(ChartLayout, HostileSizesAndValuesDraw) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const char *type :
         {"bar", "line", "stack", "pie", "HLCO", "area", "3D", "bar_h", "stack_h"})
        for (int size : {1, 0, 300})
            for (double value : {1e300, -1e300, inf, -inf, nan}) {
                // The image is at least one pixel in size even when the field is given no size
                // below, so that there is something to paint into.
                ChartFixture f(size ? size : 1, size ? size : 1);
                f.field.box->width = size;
                f.field.box->height = size;
                f.slot("type", make_char(type));
                f.slot("shadow", YESSYM);
                f.slot("show_legend", YESSYM);
                for (int s = 0; s < 4; ++s) {
                    f.cell(s + 2, 1, make_char("series"));
                    // Only one series of the first category gets the extreme value. Its neighbours
                    // stay ordinary, so sums and shares mix both sorts.
                    f.cell(s + 2, 2, make_float(s == 1 ? value : 2.0));
                    f.cell(s + 2, 3, make_float(1.0));
                }
                f.read();
                const QImage image = f.paint();
                // A weak check on purpose of the loop: what counts is that reading and painting
                // get this far for every combination.
                EXPECT_FALSE(image.isNull()) << type << " " << size << " " << value;
            }
}

} // namespace
