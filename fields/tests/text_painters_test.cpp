/*
 * Tests how text, label, chart and calc fields are painted on screen and in print. Each test makes
 * a field object, paints it into the fixture's bitmap and then looks for ink or colours at places
 * worked out from the field's rectangle. Some also check the computed text and format flags
 * directly, without painting. A bitmap used twice in one test is wiped between the paintings,
 * since ink left over would spoil the second check.
 */
#include "fields/tests/painter_fixture.h"

#include "engine/script_values.h"
#include "platform/gui/draw_text.h"
#include "platform/gui/system_tables.h"
#include "records/field_type_codes.h"

#include <cstring>
#include <vector>

namespace {

using TextPaintersTest = PainterTest;

TEST_F(TextPaintersTest, PrintedOneLineTextShowsLineBreaksAsDotsAndKeepsTheValue) {
    GpkObject *o = field_object(FIELD_TEXT, 20, 20, 200, 20);
    with_record(o, false);
    o->display_text = engine_text_copy("a\r\nb");
    const PlainTextLook one = PrintedTextFieldLook(o, FieldFormRect(o));
    // The carriage return and the line feed each become a dot of their own, so one line break
    // gives two dots. This happens in the computed copy only.
    EXPECT_EQ(one.text, QString("a..b"));
    EXPECT_EQ(one.flags, 0x800u);
    dc->setPrinting(true);
    paint(o);
    save_picture("text_printed_one_line");
    EXPECT_STREQ(o->display_text, "a\r\nb");
    EXPECT_FALSE(dark_in(QRect(22, 22, 100, 16)).isEmpty());

    o->dev_h = 40;
    // Wrapping shows as 0x10 added to the flags of the one-line case.
    EXPECT_EQ(PrintedTextFieldLook(o, FieldFormRect(o)).flags, 0x810u) << "two lines high wraps";
    record.multiLine = 1;
    o->dev_h = 20;
    EXPECT_EQ(PrintedTextFieldLook(o, FieldFormRect(o)).text, QString("a\r\nb"));
    // multiLine is still 1 in the record, but the object no longer points to it, so the setting
    // has no effect.
    o->control = nullptr;
    EXPECT_EQ(PrintedTextFieldLook(o, FieldFormRect(o)).text, QString("a..b"))
        << "without a record always one line";

    o->field_type = FIELD_NUMERIC;
    EXPECT_EQ(PrintedTextFieldLook(o, FieldFormRect(o)).flags, 0x802u);
}

TEST_F(TextPaintersTest, ScreenShowsPlaceholdersNeverTheValue) {
    std::vector<QImage> looks;
    for (const int subtype : {0, 0xFFFF}) {
        GpkObject *o = field_object(FIELD_TEXT, 20, 20, 200, 24);
        o->subtype = subtype;
        o->display_text = engine_text_copy("secret value");
        wipe();
        paint(o);
        // One pixel wider and higher than the field's 200 by 24, so that its last edge is compared
        // too.
        const QImage with_value = bitmap->image().copy(20, 20, 201, 25);
        engine_free(o->display_text);
        o->display_text = nullptr;
        // Paints the same field again without a value. Equal pictures show that the value left no
        // trace in the first one.
        wipe();
        paint(o);
        EXPECT_EQ(bitmap->image().copy(20, 20, 201, 25), with_value) << "the value is not shown";
        EXPECT_FALSE(dark_in(QRect(22, 22, 196, 20)).isEmpty()) << "a placeholder";
        looks.push_back(with_value);
    }
    save_picture("password_placeholder");
    EXPECT_NE(looks[0], looks[1]) << "\"text\" and the password stars differ";
}

TEST_F(TextPaintersTest, LabelFormatAndPlaceholder) {
    EXPECT_EQ(LabelTextFormat("one\ntwo", 0), 0xA10u);
    // The alignments 0, 1 and 2 appear in the lowest bits of the flags, while a line feed in the
    // text chooses another format altogether.
    EXPECT_EQ(LabelTextFormat("one line", 0), 0x824u);
    EXPECT_EQ(LabelTextFormat("one line", 1), 0x825u);
    EXPECT_EQ(LabelTextFormat("one line", 2), 0x826u);

    GpkObject *o = field_object(FIELD_LABEL, 20, 20, 200, 30);
    // Without a border any ink must come from the text, which matters for the printed case, where
    // nothing at all may appear.
    o->border = BORDER_NONE;
    paint(o);
    save_picture("label_placeholder");
    EXPECT_FALSE(dark_in(QRect(22, 22, 196, 26)).isEmpty()) << "\"label\" on screen";
    wipe();
    dc->setPrinting(true);
    paint(o);
    EXPECT_TRUE(inked().isEmpty()) << "nothing printed";
}

TEST_F(TextPaintersTest, LabelWithALineFeedWraps) {
    GpkObject *o = field_object(FIELD_LABEL, 20, 20, 200, 80);
    o->name = engine_text_copy("first\nsecond");
    paint(o);
    save_picture("label_two_lines");
    const QRect ink = dark_in(QRect(21, 21, 198, 78));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_LT(ink.top(), 26) << "from the top";
    // A single line would not reach a height of 20 pixels, so this shows that the second word went
    // below the first.
    EXPECT_GT(ink.height(), 20) << "two lines";
}

TEST_F(TextPaintersTest, ChartMockUpBars) {
    GpkObject *o = field_object(FIELD_CHART, 20, 20, 200, 160);
    o->border = BORDER_NONE;
    paint(o);
    save_picture("chart_mock_up");
    // The field covers 20 to 220 across and 20 to 180 down. With margins of 40 at the sides and 20
    // at top and bottom the plot begins at 60, 40, and each quarter is (220 - 40 - 60) / 4 = 30
    // wide, so the bars start at 60, 90, 120 and 150.
    const int plot_left = 20 + 40, plot_top = 20 + 20, q = (220 - 40 - plot_left) / 4;
    const struct {
        int top;
        ColorRef colour;
    } bars[] = {{20, 0x800000}, {60, 0x80FFFF}, {12, 0xFFFF00}, {40, 0x008080}};
    for (int i = 0; i < 4; ++i) {
        // Each bar has a colour of its own, by which its rectangle is found in the picture.
        const QRect bar = pixels_of(bars[i].colour);
        SCOPED_TRACE(i);
        ASSERT_FALSE(bar.isEmpty());
        EXPECT_EQ(bar.top(), plot_top + bars[i].top);
        EXPECT_EQ(bar.left(), plot_left + i * q);
        EXPECT_EQ(bar.bottom(), 180 - 20 - 1);
    }
}

TEST_F(TextPaintersTest, NarrowCalcMockUpCutsOneHeaderAndScrollsAcross) {
    GpkObject *o = field_object(FIELD_CALC, 20, 20, 100, 200);
    paint(o);
    save_picture("calc_mock_up");
    // The pixels below are read straight from the bitmap, so pending drawing has to be written out
    // first.
    dc->flush();
    const auto pixel = [&](int x, int y) { return rgb_to_color(bitmap->image().pixel(x, y)); };
    EXPECT_EQ(pixel(20, 202), GetSysColor(COLOR_3DLIGHT)) << "the left arrow of a horizontal look";
    EXPECT_FALSE(dark_in(QRect(23, 205, 10, 12)).isEmpty()) << "its glyph";
    EXPECT_EQ(pixel(95, 30), 0xC0C0C0u) << "the one column header";
    EXPECT_EQ(pixel(103, 20), GetSysColor(COLOR_3DLIGHT)) << "the rows run past the bottom too";
}

} // namespace
