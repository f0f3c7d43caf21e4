// Fonts, static text, text fields bound to variables, and buttons in their up state.
#include "engine_support.h"
#include "test_support.h"

#include "swf/actions.h"
#include "swf/button.h"

#include <gtest/gtest.h>

using namespace swftest;

namespace {

// A square glyph 1000 units wide standing on the baseline.
Bytes square_glyph() {
    ShapeBuilder g({}, {}, false);
    g.move(0, -1000, 0, 1, 0).line_to(1000, -1000).line_to(1000, 0).line_to(0, 0).line_to(0, -1000);
    return g.records_only();
}

// DefineFont 5 with one glyph, and its info mapping it to 'A'.
void square_font(SwfWriter &w) {
    BitWriter font;
    font.u16(5);
    font.u16(2);
    font.raw(square_glyph());
    w.tag(10, font.bytes());
    BitWriter info;
    info.u16(5);
    info.u8(1);
    info.u8('S');
    info.u8(0);
    info.u8('A');
    w.tag(13, info.bytes());
}

Bytes text_movie(int16_t x_offset) {
    SwfWriter w(100, 100);
    square_font(w);
    BitWriter t;
    t.u16(6);
    t.rect(0, 2000, 0, 2000);
    t.matrix(Mat{});
    t.u8(1);  // glyph index bits
    t.u8(10); // advance bits
    t.u8(0x80 | 0x08 | 0x04 | 0x01 | 0x02);
    t.u16(5);
    t.rgba({255, 0, 0}, false);
    t.u16(uint16_t(x_offset));
    t.u16(1000);
    t.u16(400); // height: scale 0.4, the glyph is 400 twips (20 pixels)
    t.u8(2);
    t.bits(0, 1);
    t.bits(500, 10);
    t.bits(0, 1);
    t.bits(500, 10);
    t.flush();
    t.u8(0);
    w.tag(11, t.bytes());
    w.place(6, 1);
    w.show_frame();
    w.end();
    return w.finish();
}

// DefineFont2 5 with the square glyph for 'A', ascent 800, descent 200, advance 1250.
void square_font2(SwfWriter &w) {
    w.font2(5, square_glyph(), 'A', 800, 200, 1250, 0, 1000, -1000, 0);
}

// A field of 2000 x 1000 twips placed 20 pixels down, blue text 400 twips high.
Bytes field_movie(uint16_t flags, const std::string &initial) {
    SwfWriter w(100, 100);
    square_font2(w);
    BitWriter f;
    f.u16(7);
    f.rect(0, 2000, 0, 1000);
    f.u16(uint16_t(flags | 0x01 | 0x04 | (initial.empty() ? 0 : 0x80)));
    f.u16(5);
    f.u16(400);
    f.rgba({0, 0, 255, 255}, true);
    f.str("v");
    if (!initial.empty()) f.str(initial);
    w.tag(37, f.bytes());
    Mat m = Mat::translate(0, 400);
    w.place2(1, 7, &m);
    w.show_frame();
    w.end();
    return w.finish();
}

} // namespace

TEST(Text, GlyphsLandWhereTheAdvancesPutThem) {
    Picture pic = snapshot(text_movie(0), 0, 100, 100);
    ASSERT_EQ(pic.result, 0);
    EXPECT_EQ(pic.at(1, 31), 0xFF0000u);
    EXPECT_EQ(pic.at(19, 49), 0xFF0000u);
    EXPECT_EQ(pic.at(1, 29), kWhite);
    EXPECT_EQ(pic.at(1, 50), kWhite);
    EXPECT_EQ(pic.at(22, 40), kWhite); // between the glyphs
    EXPECT_EQ(pic.at(26, 40), 0xFF0000u);
    EXPECT_EQ(pic.at(44, 40), 0xFF0000u);
    EXPECT_EQ(pic.at(46, 40), kWhite);
}

TEST(Text, NegativeOffsetStartsOnePixelLeft) {
    Picture pic = snapshot(text_movie(-20), 0, 100, 100);
    EXPECT_EQ(pic.at(18, 40), 0xFF0000u);
    EXPECT_EQ(pic.at(19, 40), kWhite);
    EXPECT_EQ(pic.at(24, 40), 0xFF0000u);
}

TEST(Text, FieldShowsItsVariable) {
    LoadedMovie m(field_movie(0, "A"), 100, 100);
    m.go_to(0);
    // The field sets its variable from its text, then follows the variable.
    swf::Variable *v = swf::get_variable(m.root(), "v");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->value.text, "A");
    // Baseline at the ascent: 800 * 0.4 twips = 16 pixels into the field, 36 in the movie.
    EXPECT_EQ(m.at(5, 30), 0x0000FFu);
    EXPECT_EQ(m.at(5, 37), kWhite);
    EXPECT_EQ(m.at(30, 30), kWhite);
    swf::set_variable(m.root(), "v", swf::SwfValue::of_string("AA"));
    swf::RunFrameCommand(*m.movie, swf::kCmdRedraw, 0);
    EXPECT_EQ(m.at(5, 30), 0x0000FFu);
    EXPECT_EQ(m.at(30, 30), 0x0000FFu); // the second glyph one advance (25 pixels) on
}

TEST(Text, FieldCarriageReturnStartsANewLine) {
    LoadedMovie m(field_movie(0, "A\rA"), 100, 100);
    m.go_to(0);
    EXPECT_EQ(m.at(5, 30), 0x0000FFu);
    EXPECT_EQ(m.at(5, 50), 0x0000FFu); // one line (ascent + descent, 20 pixels) lower
    EXPECT_EQ(m.at(30, 30), kWhite);
    EXPECT_EQ(m.at(30, 50), kWhite);
}

TEST(Text, FieldBorderInTextColour) {
    LoadedMovie m(field_movie(0x800, "A"), 100, 100);
    m.go_to(0);
    EXPECT_EQ(m.at(50, 20), 0x0000FFu);
    EXPECT_EQ(m.at(50, 70), 0x0000FFu);
    EXPECT_EQ(m.at(0, 45), 0x0000FFu);
    EXPECT_EQ(m.at(50, 45), kWhite);
}

TEST(Button, DrawsItsUpState) {
    SwfWriter w(100, 100);
    w.rect_shape(1, 0, 0, 1000, 1000, Fill::solid({255, 0, 0}));
    w.rect_shape(2, 1000, 0, 2000, 1000, Fill::solid({0, 255, 0}));
    BitWriter b;
    b.u16(3);
    b.u8(0x01 | 0x08); // up and hit area: red
    b.u16(1);
    b.u16(1);
    b.matrix(Mat{});
    b.u8(0x02 | 0x04); // over and down: green
    b.u16(2);
    b.u16(2);
    b.matrix(Mat{});
    b.u8(0);
    b.u8(0); // no actions
    w.tag(7, b.bytes());
    w.place(3, 1);
    w.show_frame();
    w.end();
    Picture pic = snapshot(w.finish(), 0, 100, 100);
    EXPECT_EQ(pic.at(25, 25), 0xFF0000u);
    EXPECT_EQ(pic.at(75, 25), kWhite);

    // Moving the pointer over the hit area shows the over state.
    LoadedMovie m(w.finish(), 100, 100);
    m.go_to(0);
    swf::DisplayEntry *e = m.root().display.entries[0].get();
    EXPECT_NE(e->region_id, 0);
    swf::PointerEvent move{1, 20, 20, 0};
    swf::RunFrameCommand(*m.movie, swf::kCmdEvent, reinterpret_cast<intptr_t>(&move));
    EXPECT_EQ(e->button_state, 2);
    swf::RunFrameCommand(*m.movie, swf::kCmdRedraw, 0);
    EXPECT_EQ(m.at(75, 25), 0x00FF00u);
}

TEST(Button, GoesWithTheSpriteThatHeldIt) {
    SwfWriter w(100, 100);
    w.rect_shape(1, 0, 0, 1000, 1000, Fill::solid({255, 0, 0}));
    BitWriter b;
    b.u16(3);
    b.u8(0x01 | 0x08);
    b.u16(1);
    b.u16(1);
    b.matrix(Mat{});
    b.u8(0);
    b.u8(0);
    w.tag(7, b.bytes());
    SwfWriter inner(1, 1);
    inner.place(3, 1);
    inner.show_frame();
    inner.end();
    w.sprite(4, 1, inner.body());
    w.place2(1, 4, nullptr, nullptr, "holder");
    w.show_frame();
    w.remove2(1);
    w.show_frame();
    w.end();
    LoadedMovie m(w.finish(), 100, 100);
    m.go_to(0);
    m.go_to(1);
    EXPECT_TRUE(m.root().display.entries.empty());
    swf::PointerEvent move{1, 20, 20, 0};
    EXPECT_EQ(swf::RunFrameCommand(*m.movie, swf::kCmdEvent, reinterpret_cast<intptr_t>(&move)), 0);
    EXPECT_EQ(m.movie->current_button, nullptr);
}
