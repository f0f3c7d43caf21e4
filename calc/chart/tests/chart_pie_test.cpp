// The pie: slice angles, leaders and labels.
#include "chart_fixture.h"

#include "calc/chart/chart_pie.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// A pie of the values in category 0, series labels given where not null.
void pie_data(ChartFixture &f, const std::vector<double> &values,
              const std::vector<const char *> &labels, const std::vector<const char *> &colors) {
    // Series s stands in column s + 2, with its label in row 1 and its value in row 2. The label
    // and colour lists may be shorter than the values; what is missing stays unset. Reading comes
    // last, so other slots have to be set before this call.
    f.slot("type", make_char("pie"));
    for (std::size_t s = 0; s < values.size(); ++s) {
        const int column = int(s) + 2;
        if (s < labels.size() && labels[s]) f.cell(column, 1, make_char(labels[s]));
        if (s < colors.size())
            f.colored_cell(column, 2, make_float(values[s]), colors[s]);
        else
            f.cell(column, 2, make_float(values[s]));
    }
    f.read();
}

// The pixel at a fraction of the radius in the direction of the angle (degrees).
ColorRef at_angle(const QImage &image, const CChartField &c, double degrees, double fraction) {
    // Angles run anticlockwise from the right, so 90 is the top and 270 the bottom.
    const double t = degrees * std::numbers::pi / 180;
    // The centre uses whole-number halves as the other checks do: a width of 151 puts it 75 pixels
    // in.
    const double cx = c.plotX + c.plotWidth / 2, cy = c.plotY + c.plotHeight / 2;
    return pixel(image, int(cx + fraction * c.plotWidth / 2 * std::cos(t)),
                 int(cy - fraction * c.plotHeight / 2 * std::sin(t)));
}

// From 90 degrees each slice takes 120 clockwise. Red covers 90 to -30 with its middle at 30,
// green has its middle at 270 and blue at 150. The probes at 85 and 95 lie on either side of the
// common start at the top.
TEST(ChartPie, EqualThirdsRunClockwiseFromTheTop) {
    ChartFixture f(300, 200);
    pie_data(f, {1, 1, 1}, {"a", "b", "c"}, {"#ff0000", "#00a000", "#0000ff"});
    const QImage image = f.paint();
    save_image(image, "chart_pie_thirds");
    EXPECT_EQ(at_angle(image, *f.chart, 30, 0.5), RED);
    EXPECT_EQ(at_angle(image, *f.chart, 270, 0.5), GREEN);
    EXPECT_EQ(at_angle(image, *f.chart, 150, 0.5), BLUE);
    EXPECT_EQ(at_angle(image, *f.chart, 85, 0.5), RED);
    EXPECT_EQ(at_angle(image, *f.chart, 95, 0.5), BLUE);
}

// A seventh of the circle is about 51.43 degrees, so rounding each slice by itself could leave a
// slit. All slices are red, and any white pixel on the ring is a gap; black outlines are allowed.
TEST(ChartPie, SevenEqualSlicesLeaveNoGap) {
    ChartFixture f(300, 200);
    pie_data(f, std::vector<double>(7, 1.0), {}, std::vector<const char *>(7, "#ff0000"));
    const QImage image = f.paint();
    for (int degrees = 0; degrees < 360; degrees += 3)
        EXPECT_NE(at_angle(image, *f.chart, degrees + 0.5, 0.7), WHITE) << degrees;
}

TEST(ChartPie, SingleValueIsAFullEllipseWithItsLeaderBelow) {
    ChartFixture f(300, 200);
    pie_data(f, {5}, {"only"}, {"#0000ff"});
    const QImage image = f.paint();
    save_image(image, "chart_pie_single");
    // All round but along the radius to the top, where the slice starts and ends.
    for (int degrees = 5; degrees < 360; degrees += 10)
        EXPECT_EQ(at_angle(image, *f.chart, degrees, 0.4), BLUE) << degrees;
    const CChartField &c = *f.chart;
    const QPoint centre(c.plotX + c.plotWidth / 2, c.plotY + c.plotHeight / 2);
    QPoint leader[3];
    // The angle is counted in 64ths of a degree: 5760 is 90 degrees, the top, and 11520 is 180,
    // half of the full slice. Together they make 270, straight down, so the first two points share
    // the centre's x and the second lies beyond the ellipse.
    PieLabelPoints(5760 + 11520, centre, c.plotWidth / 2, c.plotHeight / 2, leader);
    EXPECT_EQ(leader[0].x(), centre.x());
    EXPECT_EQ(leader[1].x(), centre.x());
    EXPECT_GT(leader[0].y(), centre.y());
    EXPECT_GT(leader[1].y(), centre.y() + c.plotHeight / 2);
}

TEST(ChartPie, SeriesWithoutLabelHasNeitherTextNorLeader) {
    ChartFixture f(300, 200);
    pie_data(f, {1, 2}, {}, {"#ff0000", "#0000ff"});
    const QImage image = f.paint();
    const CChartField &c = *f.chart;
    // One pixel wider on each side than the plot, to leave room for the outline.
    const QRect pie(c.plotX - 1, c.plotY - 1, c.plotWidth + 2, c.plotHeight + 2);
    int outside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!pie.contains(x, y) && pixel(image, x, y) != WHITE) ++outside;
    EXPECT_EQ(outside, 0);
}

// The two pies differ only in the label of the middle series, so any difference between the images
// comes from that label.
TEST(ChartPie, ZeroSliceAfterTheFirstIsLabelledButNotDrawn) {
    ChartFixture with(300, 200), without(300, 200);
    pie_data(with, {1, 0, 1}, {"a", "zero", "c"}, {"#ff0000", "#00a000", "#0000ff"});
    pie_data(without, {1, 0, 1}, {"a", nullptr, "c"}, {"#ff0000", "#00a000", "#0000ff"});
    const QImage a = with.paint(), b = without.paint();
    EXPECT_EQ(count_color(a, GREEN, a.rect()), 0);
    EXPECT_NE(a, b); // the label of the empty slice and its leader
}

TEST(ChartPie, LongUnitsAndLabelsAreSafe) {
    ChartFixture f(300, 200);
    // The unit slots go in first because pie_data ends by reading the chart.
    f.slot("unit", make_char(std::string(2000, 'u').c_str()));
    f.slot("show_unit", make_char("tail"));
    f.slot("shadow", YESSYM);
    // The temporary string lives until the whole call has ended, so its text is still valid while
    // pie_data copies it into a cell.
    pie_data(f, {1, 2, 3}, {std::string(3000, 'L').c_str(), "b", "c"}, {});
    const QImage image = f.paint();
    save_image(image, "chart_pie_long_unit");
    EXPECT_EQ(f.chart->unitPosition, 1);
}

TEST(ChartPie, ShadowWallUnderTheLowerHalf) {
    ChartFixture f(300, 200);
    f.slot("shadow", YESSYM);
    pie_data(f, {1, 1, 1}, {"a", "b", "c"}, {"#ff0000", "#00a000", "#0000ff"});
    const QImage image = f.paint();
    save_image(image, "chart_pie_shadow");
    const CChartField &c = *f.chart;
    // Below the disc, inside the wall: the checker mix of the slice colour and black.
    // Away from the leader and label of the bottom slice, just below the disc.
    const int x = c.plotX + c.plotWidth / 2 + 30, y = c.plotY + c.plotHeight + 5;
    // The checker pattern alternates from pixel to pixel, and which colour comes first depends on
    // the position. Two neighbours must therefore be one green and one black, in either order.
    const ColorRef p = pixel(image, x, y), q = pixel(image, x + 1, y);
    EXPECT_TRUE((p == GREEN && q == 0) || (p == 0 && q == GREEN)) << std::hex << p << " " << q;
}

} // namespace
