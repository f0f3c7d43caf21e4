// The drawers' geometry on a plot set by hand: a plot of 40 x 100 pixels at the field's
// corner, 1 pixel per unit, no frame (no scale steps).
#include "chart_fixture.h"

#include <gtest/gtest.h>

namespace {

void fixed_plot(CChartField &c, int slot) {
    c.plotOffsetX = c.plotOffsetY = 0;
    c.plotWidth = slot * c.categoryCount;
    c.plotHeight = 100;
    c.categorySlot = slot;
    c.pixelsPerUnit = 1;
    c.scaleMin = 0;
    c.tickCount = 0;
    c.showLegend = 0;
}

TEST(ChartDrawers, BarsOfThreeSeriesInASlotOfForty) {
    ChartFixture f(60, 120);
    f.colored_cell(2, 2, make_int(50), "#ff0000");
    f.colored_cell(3, 2, make_int(50), "#00a000");
    f.colored_cell(4, 2, make_int(50), "#0000ff");
    f.read();
    fixed_plot(*f.chart, 40);
    const QImage image = f.paint();
    save_image(image, "chart_bars_slot_40");
    const ColorRef colors[3] = {RED, GREEN, BLUE};
    for (int s = 0; s < 3; ++s) {
        const int left = 8 + 10 * s; // 7 pixels wide each
        EXPECT_EQ(pixel(image, left, 75), 0u) << s;
        for (int x = left + 1; x <= left + 5; ++x)
            EXPECT_EQ(pixel(image, x, 75), colors[s]) << s << " " << x;
        EXPECT_EQ(pixel(image, left + 6, 75), 0u) << s;
        EXPECT_EQ(pixel(image, left + 7, 75), WHITE) << s; // the gap to the next bar
        EXPECT_EQ(pixel(image, left + 3, 50), 0u) << s;    // top edge at base - 50
        EXPECT_EQ(pixel(image, left + 3, 49), WHITE) << s;
    }
}

TEST(ChartDrawers, StackSegmentsTruncateWhereBarsRound) {
    for (const char *type : {"stack", "bar"}) {
        ChartFixture f(60, 120);
        f.slot("type", make_char(type));
        f.cell(2, 2, make_float(0.9));
        f.read();
        fixed_plot(*f.chart, 40);
        const QImage image = f.paint();
        // The bar's rectangle is one pixel high; the stack segment is empty.
        const bool bar = std::string(type) == "bar";
        EXPECT_EQ(count_color(image, 0, QRect(0, 99, 60, 1)) > 0, bar) << type;
    }
}

TEST(ChartDrawers, LineAndAreaWithOneCategoryDrawOnlyTheBackground) {
    for (const char *type : {"line", "area"}) {
        ChartFixture f(100, 80);
        f.slot("type", make_char(type));
        f.cell(2, 2, make_int(5));
        f.cell(3, 2, make_int(7));
        f.read();
        const QImage image = f.paint();
        EXPECT_EQ(count_color(image, WHITE, image.rect()), 100 * 80) << type;
    }
}

TEST(ChartDrawers, LinePointsAndAreaBands) {
    ChartFixture f(100, 120);
    f.slot("type", make_char("line"));
    f.colored_cell(2, 2, make_int(20), "#ff0000");
    f.cell(2, 3, make_int(60));
    f.read();
    fixed_plot(*f.chart, 40);
    const QImage line = f.paint();
    // Markers 6 x 4 around (0, 80) and (40, 40) in the series colour.
    EXPECT_EQ(pixel(line, 1, 80), RED);
    EXPECT_EQ(pixel(line, 41, 40), RED);
    EXPECT_EQ(pixel(line, 20, 60), 0u); // on the line between them

    ChartFixture g(100, 120);
    g.slot("type", make_char("area"));
    g.colored_cell(2, 2, make_int(20), "#ff0000");
    g.cell(2, 3, make_int(60));
    g.read();
    fixed_plot(*g.chart, 40);
    const QImage area = g.paint();
    EXPECT_EQ(pixel(area, 20, 90), RED);
    EXPECT_EQ(pixel(area, 20, 50), WHITE);
}

TEST(ChartDrawers, HorizontalBarsStartRightOfTheAxis) {
    ChartFixture f(120, 60);
    f.slot("type", make_char("bar_h"));
    f.colored_cell(2, 2, make_int(50), "#0000ff");
    f.read();
    CChartField &c = *f.chart;
    c.plotOffsetX = c.plotOffsetY = 0;
    c.plotWidth = 100;
    c.plotHeight = 40;
    c.categorySlot = 40;
    c.pixelsPerUnit = 1;
    c.scaleMin = 0;
    c.tickCount = 0;
    const QImage image = f.paint();
    // h = 20, gap = 6: the bar runs from y 24 up to 10 and from x 1 to 51.
    EXPECT_EQ(pixel(image, 20, 20), BLUE);
    EXPECT_EQ(pixel(image, 60, 20), WHITE);
}

} // namespace
