// Axes, value labels, category labels and the legend.
#include "chart_fixture.h"

#include <gtest/gtest.h>

namespace {

// Each case multiplies the step by the tick index and expects one unit for the whole axis. With
// step 2500 the fourth tick is 10000 and reads "10". With step 250 it is 1000 and stays "1000".
// With step 2500000 the values are divided by a thousand twice, so 7500000 reads "7.5".
TEST(ChartFrame, ValueLabelsDivideByThousands) {
    struct {
        double step;
        const char *labels[5];
    } cases[] = {{2500, {"0", "2.5", "5", "7.5", "10"}},
                 {250, {"0", "250", "500", "750", "1000"}},
                 {2500000, {"0", "2.5", "5", "7.5", "10"}},
                 {0.5, {"0", "0.5", "1", "1.5", "2"}}};
    for (const auto &c : cases) {
        ChartFixture f(300, 200);
        // The scale is set by hand and nothing is read, so ValueLabel works from scaleMin and
        // tickStep alone, without cells.
        f.chart->scaleMin = 0;
        f.chart->tickStep = c.step;
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(f.chart->ValueLabel(i), c.labels[i]) << c.step << " " << i;
    }
}

// Four steps from 0 to 10000 make 2500 each, so the topmost tick, index 4, stands for 10000 and is
// written "10".
TEST(ChartFrame, GivenScaleShowsItsLabels) {
    ChartFixture f(300, 200);
    // The three scale slots below count only while automatic scaling is off; otherwise the single
    // value 3000 would set the scale.
    f.slot("auto_scale", NOSYM);
    f.slot("scale_num", make_int(4));
    f.slot("scale_max", make_int(10000));
    f.slot("scale_min", make_int(0));
    f.cell(2, 2, make_int(3000));
    f.read();
    EXPECT_DOUBLE_EQ(f.chart->tickStep, 2500);
    EXPECT_EQ(f.chart->ValueLabel(4), "10");
    const QImage image = f.paint();
    save_image(image, "chart_given_scale");
    // The labels stand left of the value axis.
    EXPECT_GT(count_dark(image, QRect(0, f.chart->plotY - 8, f.chart->plotX - 4,
                                      f.chart->plotHeight + 16)),
              0);
}

TEST(ChartFrame, VerticalLabelsWriteOneCharacterPerLine) {
    ChartFixture f(300, 200);
    // Only the first category has a label of two characters, so its column of text must be exactly
    // two lines high.
    f.cell(1, 2, make_char("WM"));
    for (int r = 3; r <= 12; ++r)
        f.cell(1, r, make_char("x"));
    for (int r = 2; r <= 12; ++r)
        f.cell(2, r, make_int(r));
    f.read();
    CChartField &c = *f.chart;
    // Eleven categories in a plot of 200 pixels: slots narrower than "WM".
    ASSERT_EQ(c.verticalLabels, 1);
    const QImage image = f.paint();
    save_image(image, "chart_vertical_labels");
    // One text line is the unit of the checks below: the rectangle is one line high and is moved
    // down a line at a time.
    const int th = text_metrics(c.FieldFont()).tmHeight;
    // Characters are expected in a column as wide as the font's widest one, centred in the first
    // category's slot.
    const int left = c.plotX + (c.categorySlot - text_metrics(c.FieldFont()).tmMaxCharWidth) / 2;
    const int top = c.plotY + c.plotHeight + 8;
    const QRect column(left, top, text_metrics(c.FieldFont()).tmMaxCharWidth + 2, th);
    EXPECT_GT(count_dark(image, column), 0);                       // "W"
    EXPECT_GT(count_dark(image, column.translated(0, th)), 0);     // "M" below it
    EXPECT_EQ(count_dark(image, column.translated(0, 2 * th)), 0); // nothing further
}

// With nothing but zeros the scale is empty and has no ticks. An upright chart then leaves no pure
// black pixel at all, while a horizontal one still draws its axes.
TEST(ChartFrame, AllZerosDrawNoVerticalFrameButHorizontalAxes) {
    for (const char *type : {"bar", "bar_h"}) {
        ChartFixture f(300, 200);
        f.slot("type", make_char(type));
        f.cell(1, 2, make_char("a"));
        f.cell(2, 2, make_int(0));
        f.cell(2, 3, make_int(0));
        f.read();
        EXPECT_EQ(f.chart->tickCount, 0);
        const QImage image = f.paint();
        const bool horizontal = std::string(type) == "bar_h";
        // Colour 0 is black, so this one comparison checks both kinds: some black for "bar_h",
        // none for "bar".
        EXPECT_EQ(count_color(image, 0, image.rect()) > 0, horizontal) << type;
        if (horizontal) {
            // One pixel below the top of the plot's left edge lies on the upright axis.
            EXPECT_EQ(pixel(image, f.chart->plotX, f.chart->plotY + 1), 0u);
        }
    }
}

TEST(ChartFrame, LegendShowsEveryLabelAcrossAGap) {
    ChartFixture f(300, 200);
    f.slot("show_legend", YESSYM);
    f.colored_cell(2, 1, make_char("one"), "#ff0000");
    f.colored_cell(3, 1, make_char("two"), "#00a000");
    f.colored_cell(5, 1, make_char("four"), "#0000ff");
    // Column 4 gets a value but no label in row 1. A legend that stopped at the first missing
    // label would lose the blue square of column 5.
    for (int s = 2; s <= 5; ++s)
        f.cell(s, 2, make_int(s));
    f.read();
    ASSERT_EQ(f.chart->showLegend, 1);
    const QImage image = f.paint();
    save_image(image, "chart_legend_gap");
    // Starts one pixel beyond the plot's right edge, which keeps the bars out of the count.
    const QRect legend(f.chart->plotX + f.chart->plotWidth + 1, 0, 300, 200);
    // Bars of the three colours stand inside the plot; only the squares lie right of it.
    for (ColorRef color : {RED, GREEN, BLUE})
        EXPECT_GT(count_color(image, color, legend), 0) << std::hex << color;
}

// The bar itself is red, so the exact mid grey looked for has to come from the shadow.
TEST(ChartFrame, ShadowDrawsTheGreyFloor) {
    ChartFixture f(300, 200);
    f.slot("shadow", YESSYM);
    f.colored_cell(2, 2, make_int(30), "#ff0000");
    f.read();
    const QImage image = f.paint();
    save_image(image, "chart_shadow");
    EXPECT_GT(count_color(image, make_color(128, 128, 128), image.rect()), 0);
}

} // namespace
