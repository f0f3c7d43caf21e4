// Messages to a chart and the background its drawing paints.
#include "chart_fixture.h"

#include <gtest/gtest.h>

namespace {

constexpr ColorRef CREAM = make_color(250, 240, 200);

// Only the value for Jan has a colour, so red pixels in the image stand for its bar.
void bar_data(ChartFixture &f) {
    f.cell(1, 2, make_char("Jan"));
    f.cell(1, 3, make_char("Feb"));
    f.cell(2, 1, make_char("sales"));
    f.colored_cell(2, 2, make_int(10), "#ff0000");
    f.cell(2, 3, make_int(30));
}

// The message belongs to the caller and is freed right after the call. The result is 1 for a
// message taken and 0 for one refused.
int send(ChartFixture &f, const char *text) {
    Symbol *message = make_char(text);
    const int result = f.chart->OnMessage(message);
    free_value(message);
    return result;
}

// The data sets no "type" slot, so the message has to create exactly one. Sending the chart its
// own object makes it read its slots again, and the stored name keeps it a pie.
TEST(ChartMessages, KindNameIsStoredAndSurvivesRereading) {
    ChartFixture f(300, 200);
    bar_data(f);
    f.read();
    EXPECT_EQ(send(f, "pie"), 1);
    EXPECT_EQ(f.chart->kind, CHART_PIE);
    EXPECT_STREQ(value_text(slot_value(f.chartObject, "type")), "pie");
    EXPECT_EQ(count_slots(f.chartObject, "type"), 1);
    EXPECT_EQ(f.chart->OnMessage(f.chartObject), 1);
    EXPECT_EQ(f.chart->kind, CHART_PIE);
}

// Kind names must match exactly, in case as well as length. The turning words "right" and "modify"
// are refused here because the chart is not a 3D one.
TEST(ChartMessages, UnknownWordsAreRefused) {
    ChartFixture f(300, 200);
    bar_data(f);
    f.read();
    for (const char *word : {"Pie", "bars", "right", "modify 10,10"}) {
        EXPECT_EQ(send(f, word), 0) << word;
        EXPECT_EQ(f.chart->kind, CHART_BAR) << word;
    }
    Symbol *number = make_int(3);
    // A number is not refused like an unknown word: the result is 1.
    EXPECT_EQ(f.chart->OnMessage(number), 1);
    free_value(number);
}

TEST(ChartMessages, EraseKeepsFrameAndScaleWithoutLabelsOrBars) {
    ChartFixture f(300, 200);
    bar_data(f);
    f.read();
    const QImage before = f.paint();
    const int X = f.chart->plotX, Yb = f.chart->plotY + f.chart->plotHeight;
    const QRect labels(X, Yb + 4, f.chart->plotWidth, 200 - Yb - 4);
    // Labels and bars must be there first, or the zero counts after the erase would prove nothing.
    ASSERT_GT(count_dark(before, labels), 0);
    ASSERT_GT(count_color(before, RED, QRect(0, 0, 300, 200)), 0);
    EXPECT_EQ(send(f, "erase"), 1);
    EXPECT_EQ(f.chart->tickCount, 4);
    const QImage after = f.paint();
    save_image(after, "chart_erased");
    EXPECT_EQ(pixel(after, X, Yb - 1), 0u); // the value axis
    // The strip is narrowed by four pixels on the left to keep clear of the value axis.
    EXPECT_EQ(count_dark(after, labels.adjusted(4, 0, 0, 0)), 0);
    EXPECT_EQ(count_color(after, RED, QRect(0, 0, 300, 200)), 0);
}

// Both kinds are read with data but draw none of it: all 9600 pixels are background. A transparent
// field leaves out the background too, and every pixel reads 0.
TEST(ChartMessages, ScatterAndMixPaintOnlyTheBackground) {
    for (const char *type : {"scatter", "mix"}) {
        ChartFixture f(120, 80);
        f.field.box->background = CREAM;
        f.slot("type", make_char(type));
        bar_data(f);
        f.read();
        const QImage image = f.paint();
        EXPECT_EQ(count_color(image, CREAM, image.rect()), 120 * 80) << type;
        f.field.transparent = 1;
        const QImage none = f.paint();
        EXPECT_EQ(count_color(none, 0, none.rect()), 120 * 80) << type;
    }
}

// Both angles start at 30 and a word turns by 10. In "modify" the first number goes to the
// vertical angle and the second to the horizontal one, giving 45 and 33. Rereading must not set
// them back.
TEST(ChartMessages, ThreeDViewTurnsAndKeepsItsTurnAcrossRereading) {
    ChartFixture f(300, 200);
    f.slot("type", make_char("3D"));
    bar_data(f);
    f.read();
    EXPECT_EQ(send(f, "right"), 1);
    EXPECT_EQ(send(f, "up"), 1);
    EXPECT_EQ(send(f, "modify 5,-7"), 1);
    EXPECT_EQ(f.chart->angleH, 30 + 10 - 7);
    EXPECT_EQ(f.chart->angleV, 30 + 10 + 5);
    EXPECT_EQ(f.chart->OnMessage(f.chartObject), 1);
    EXPECT_EQ(f.chart->kind, CHART_3D);
    EXPECT_EQ(f.chart->angleH, 33);
    ASSERT_TRUE(f.chart->context3D);
    EXPECT_EQ(send(f, "bar"), 1);
    // The 3D context lives only as long as the kind; changing to bars gives it up.
    EXPECT_FALSE(f.chart->context3D);
}

} // namespace
