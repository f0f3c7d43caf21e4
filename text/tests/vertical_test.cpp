/*
 * Checks the conversion of bytes to vertical forms, the placing of characters in columns, and the
 * switch between the two digit forms. Conversions are compared as hexadecimal text, the layout
 * through its cells and some drawn pixels. DigitKanjiMode and the system language outlive a test,
 * so the tests that change them put back 1 and English at the end.
 */
#include "text/tests/text_fixture.h"

#include "text/vertical_text.h"

#include "engine/strtst.h"

#include <string>

namespace {

using VerticalText = TextCanvasTest;

std::string codes(const std::string &bytes) {
    std::string out;
    char buffer[8];
    // Reading the bytes as unsigned keeps each at two digits; a negative char would widen, 0x93 to
    // FFFFFF93, and be cut off by the buffer.
    for (unsigned char b : bytes) {
        std::snprintf(buffer, sizeof buffer, "%02X", b);
        out += buffer;
    }
    return out;
}

TEST_F(VerticalText, DigitsBecomeKanjiOrFullWidthForms) {
    int columns = 0;
    DigitKanjiMode = 1;
    EXPECT_EQ(codes(ToVerticalForms("2024", &columns)), "93F1815A93F18E6C");
    EXPECT_EQ(columns, 1);
    DigitKanjiMode = 0;
    EXPECT_EQ(codes(ToVerticalForms("2024", &columns)), "8251824F82518253");
    EXPECT_EQ(codes(ToVerticalForms("a-\tb", &columns)), "61836D62") << "a tab takes no cell";
    EXPECT_EQ(ToVerticalForms("", &columns), "");
    EXPECT_EQ(columns, 0);
    DigitKanjiMode = 1;
}

TEST_F(VerticalText, HalfWidthKanaBecomeFullWidthWithTheirMarks) {
    set_system_language(LANG_JAPANESE);
    int columns = 0;
    const std::string ga = ToVerticalForms("\xB6\xDE", &columns);
    EXPECT_EQ(codes(ga), "834B") << "KA with the voiced mark is GA";
    EXPECT_EQ(LongestColumn(ga), 1);
    EXPECT_EQ(codes(ToVerticalForms("\xCA\xDF", &columns)), "8370") << "PA";
    EXPECT_EQ(codes(ToVerticalForms("\x82\x51\x93", &columns)), "93F193") << "a trailing lead";
    // Characters are counted, not bytes: a pair and a lone lead byte make two. Of several lines
    // the longest counts, here three pairs against two letters.
    EXPECT_EQ(LongestColumn("\x82\x51\x93"), 2);
    EXPECT_EQ(LongestColumn("ab\r\n\x82\x51\x82\x51\x82\x51"), 3);
    set_system_language(LANG_ENGLISH);
}

TEST_F(VerticalText, ColumnsScaleSoTheLongestFillsTheHeight) {
    GpkObject *o = text_object("abc\r\nabcde", 10, 10, 300, 200);
    o->border |= 0x10000;
    const VerticalLayout layout = LayOutVertical(&window, o, element(o), "abc\r\nabcde", 1.0);
    ASSERT_EQ(layout.cells.size(), 8u);
    const Font *font = GetCachedFont(&window, layout.font_spec.c_str(), 0);
    ASSERT_NE(font, nullptr);
    const TextMetric tm = text_metrics(font->qfont);
    // The two bounds together hold the step above 33 and at most 40 for a height of 200.
    EXPECT_LE(5 * layout.step, 200);
    EXPECT_GT(6 * layout.step, 200) << "five characters fill the height";
    EXPECT_EQ(layout.cells[0].y, layout.frame.top);
    EXPECT_EQ(layout.cells[1].y, layout.frame.top + layout.step);
    EXPECT_EQ(layout.cells[3].y, layout.frame.bottom - 6 * (tm.tmHeight + tm.tmExternalLeading));
    EXPECT_EQ(layout.cells[3].x, layout.cells[0].x - tm.tmMaxCharWidth);
    EXPECT_EQ(layout.cells[0].x, layout.frame.right - tm.tmMaxCharWidth);
    o->text->Draw(&window);
    save("vertical_columns");
    // The box at 10 with width 300 must show its frame at 11 and 311, so 312 already lies outside.
    for (QPoint p : {QPoint(11, 100), QPoint(311, 100), QPoint(150, 211), QPoint(150, 11)})
        EXPECT_EQ(at(p.x(), p.y()), BLACK) << "the frame at " << p.x() << "," << p.y();
    EXPECT_EQ(at(312, 100), WHITE);
}

TEST_F(VerticalText, DigitKanjiTakesOnlyALogicalValue) {
    DigitKanjiMode = 1;
    Symbol *number = make_int(3);
    EXPECT_EQ(bi_digit_kanji(number), MUSYM);
    EXPECT_EQ(DigitKanjiMode, 1);
    free_value(number);
    // The answer is YESSYM for either logical value, so success is reported and not the old or new
    // mode.
    EXPECT_EQ(bi_digit_kanji(NOSYM), YESSYM);
    EXPECT_EQ(DigitKanjiMode, 0);
    EXPECT_EQ(bi_digit_kanji(YESSYM), YESSYM);
    EXPECT_EQ(DigitKanjiMode, 1);
}

} // namespace
