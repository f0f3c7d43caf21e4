// Whole charts as a user sees them: a 300 x 200 bar chart and pie painted into an image and
// checked at the pixels the layout computed.
#include "chart_fixture.h"

#include "calc/chart/chart_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Differs from white, so the corner checks show that the field's own background was painted.
constexpr ColorRef PALE = make_color(230, 240, 250);
constexpr ColorRef GREY = make_color(128, 128, 128);

// Column 1 holds the category labels and row 1 the series labels, whose cells also carry the
// series colours. Values start at column 2, row 2, so values[r][s] goes to cell (s + 2, r + 2).
void sales(ChartFixture &f) {
    f.field.box->background = PALE;
    const char *months[3] = {"Jan", "Feb", "Mar"};
    for (int r = 0; r < 3; ++r)
        f.cell(1, r + 2, make_char(months[r]));
    f.colored_cell(2, 1, make_char("north"), "#ff0000");
    f.colored_cell(3, 1, make_char("south"), "#0000ff");
    const int values[3][2] = {{12, 30}, {25, 18}, {37, 8}};
    for (int r = 0; r < 3; ++r)
        for (int s = 0; s < 2; ++s)
            f.cell(s + 2, r + 2, make_int(values[r][s]));
}

// Works out each bar's place again from the layout fields and probes single pixels, so a change to
// the bar spacing in the drawing has to be repeated here.
TEST(ChartGrab, BarChartAsSeen) {
    ChartFixture f(300, 200);
    sales(f);
    f.slot("show_legend", YESSYM);
    f.slot("shadow", YESSYM);
    f.read();
    const QImage image = f.paint();
    save_image(image, "chart_grab_bar");
    const CChartField &c = *f.chart;
    for (QPoint corner : {QPoint(0, 0), QPoint(299, 0), QPoint(0, 199), QPoint(299, 199)})
        EXPECT_EQ(pixel(image, corner.x(), corner.y()), PALE);
    EXPECT_GT(count_color(image, GREY, image.rect()), 0); // the floor
    // A category is divided into one part per series and one more for spacing. With a slot of 60
    // and two series, w is 20 and gap 6, so the bars start 16 and 36 pixels into the slot, and
    // those of the next category at 76 and 96.
    const int ns = 2, w = c.categorySlot / (ns + 1), gap = w / 3;
    const int base = c.plotY + c.plotHeight;
    const int values[3][2] = {{12, 30}, {25, 18}, {37, 8}};
    const ColorRef colors[2] = {RED, BLUE};
    for (int r = 0; r < 3; ++r)
        for (int s = 0; s < ns; ++s) {
            const int x = c.plotX + w / 2 + gap + c.categorySlot * r + w * s;
            // Measuring from the bottom of the plot is right because the values are all positive
            // and the scale starts at 0.
            const int top = base - ChartRound(values[r][s] * c.pixelsPerUnit);
            const int middle = (top + base) / 2;
            // The outline is black on the left and top edges, the fill begins one pixel inside,
            // and the series colour must not reach above the top edge.
            EXPECT_EQ(pixel(image, x, middle), 0u) << r << " " << s;
            EXPECT_EQ(pixel(image, x + 1, middle), colors[s]) << r << " " << s;
            EXPECT_EQ(pixel(image, x + 1, top), 0u) << r << " " << s;
            EXPECT_NE(pixel(image, x + 1, top - 1), colors[s]) << r << " " << s;
        }
}

// A pie shows one category only, here the first row with 12 and 30; the other two months play no
// part.
TEST(ChartGrab, PieAsSeen) {
    ChartFixture f(300, 200);
    sales(f);
    f.slot("type", make_char("pie"));
    f.read();
    const QImage image = f.paint();
    save_image(image, "chart_grab_pie");
    const CChartField &c = *f.chart;
    EXPECT_EQ(pixel(image, 0, 0), PALE);
    // 12 and 30 of 42: 103 and 257 degrees, clockwise from the top.
    const double mids[2] = {90 - 103 / 2.0, 90 - 103 - 257 / 2.0};
    const ColorRef colors[2] = {RED, BLUE};
    for (int s = 0; s < 2; ++s) {
        // Each slice is probed at its middle angle, halfway out from the centre: 38.5 degrees for
        // the first and -141.5 for the second.
        const double t = mids[s] * std::numbers::pi / 180;
        const int x = c.plotX + c.plotWidth / 2 + int(0.5 * c.plotWidth / 2 * std::cos(t));
        // The sine is subtracted because image rows count downwards while the angles grow
        // anticlockwise.
        const int y = c.plotY + c.plotHeight / 2 - int(0.5 * c.plotHeight / 2 * std::sin(t));
        EXPECT_EQ(pixel(image, x, y), colors[s]) << s;
    }
}

} // namespace

namespace {

TEST(ChartGrab, EveryKindShowsItsSeriesColours) {
    for (const char *type : {"bar", "line", "stack", "area", "bar_h", "stack_h", "pie", "3D"})
        for (bool shadow : {false, true}) {
            // A new fixture for each of the sixteen combinations keeps the slots of one chart out
            // of the next.
            ChartFixture f(300, 200);
            sales(f);
            f.slot("type", make_char(type));
            if (shadow) f.slot("shadow", YESSYM);
            f.read();
            const QImage image = f.paint();
            // Kind and shadow are both part of the name, as in "chart_kind_pie_shadow", so no
            // image overwrites another.
            save_image(image,
                       (std::string("chart_kind_") + type + (shadow ? "_shadow" : "")).c_str());
            EXPECT_GT(count_color(image, RED, image.rect()), 0) << type << shadow;
            EXPECT_GT(count_color(image, BLUE, image.rect()), 0) << type << shadow;
        }
}

} // namespace
