// What a host that drives the movie uses beyond snapshots: feeding in pieces, zoom, pan and
// stretch, go to frame and play, and keyboard focus between buttons.
#include "engine_support.h"
#include "test_support.h"

#include "swf/actions.h"
#include "swf/button.h"

#include <gtest/gtest.h>

using namespace swftest;

namespace {

Bytes red_square_movie(int width, int height) {
    SwfWriter w(width, height);
    w.rect_shape(1, 0, 0, 200, 200, Fill::solid({255, 0, 0}));
    w.place(1, 1);
    w.show_frame();
    w.end();
    return w.finish();
}

// A button whose up state and hit area is a 10-pixel red square, with a plain action list.
void square_button(SwfWriter &w, uint16_t id, const Bytes &actions) {
    BitWriter b;
    b.u16(id);
    b.u8(0x01 | 0x08);
    b.u16(1);
    b.u16(1);
    b.matrix(Mat{});
    b.u8(0);
    b.raw(actions);
    w.tag(7, b.bytes());
}

} // namespace

TEST(Host, FeedingInPiecesReadsTheSameMovie) {
    SwfWriter w(40, 40);
    w.background(1, 2, 3);
    for (uint16_t id = 1; id <= 5; ++id) {
        w.rect_shape(id, id * 100, 0, id * 100 + 50, 300, Fill::solid({uint8_t(id * 40), 0, 0}));
        w.place(id, id);
        w.show_frame();
    }
    w.end();
    for (bool compressed : {false, true}) {
        Bytes file = compressed ? to_compressed(w.finish()) : w.finish();
        auto movie = swf::CreateMovie();
        int status = 0;
        for (size_t at = 0; at < file.size(); at += 7)
            status |= swf::FeedMovieData(*movie, 0, file.data() + at,
                                         std::min<size_t>(7, file.size() - at));
        EXPECT_TRUE(status & swf::kFeedHeader) << compressed;
        EXPECT_TRUE(status & swf::kFeedEnd) << compressed;
        EXPECT_EQ(swf::root_timeline(*movie)->frames_loaded, 5) << compressed;
    }
}

TEST(Host, ZoomPanAndStretch) {
    LoadedMovie m(red_square_movie(100, 100), 100, 100);
    m.go_to(0);
    EXPECT_EQ(m.at(9, 9), 0xFF0000u);
    EXPECT_EQ(m.at(11, 11), kWhite);
    ASSERT_TRUE(m.movie->device->set_zoom(2));
    EXPECT_FALSE(m.movie->device->set_zoom(32));
    swf::RunFrameCommand(*m.movie, swf::kCmdRedraw, 0);
    EXPECT_EQ(m.at(19, 19), 0xFF0000u);
    EXPECT_EQ(m.at(21, 21), kWhite);
    std::fill(m.pixels.begin(), m.pixels.end(), 0xFF);
    m.movie->device->set_pan(-10, 0); // ten pixels to the right, at the zoomed factor
    swf::RunFrameCommand(*m.movie, swf::kCmdRedraw, 0);
    EXPECT_EQ(m.at(5, 5), 0xFFFFFFu);
    EXPECT_EQ(m.at(25, 5), 0xFF0000u);

    LoadedMovie wide(red_square_movie(100, 50), 200, 200);
    ASSERT_TRUE(wide.movie->device->set_stretch(true));
    wide.go_to(0);
    // 10 by 10 pixels of the movie become 20 wide and 40 high.
    EXPECT_EQ(wide.at(19, 39), 0xFF0000u);
    EXPECT_EQ(wide.at(21, 10), kWhite);
    EXPECT_EQ(wide.at(10, 41), kWhite);
}

TEST(Host, GoToFrameAndPlayRunsFrameAndButtonActions) {
    SwfWriter w(100, 100);
    w.rect_shape(1, 0, 0, 200, 200, Fill::solid({255, 0, 0}));
    Actions button;
    button.push_string("pressed").push_number(1).code(0x1D).go_to(0);
    square_button(w, 2, button.finish());
    w.show_frame();
    w.place(2, 1);
    Actions frame;
    frame.push_string("frame").push_number(1).code(0x1D);
    w.action(frame.finish());
    w.show_frame();
    w.end();
    LoadedMovie m(w.finish(), 100, 100);
    swf::GoToFrameAndPlay(*m.movie, 1);
    EXPECT_NE(swf::get_variable(m.root(), "frame"), nullptr);
    EXPECT_NE(swf::get_variable(m.root(), "pressed"), nullptr);
    EXPECT_EQ(m.root().current, 1); // the button's jump is ignored while every button runs
    EXPECT_EQ(swf::GoToFrameAndPlay(*m.movie, 2), 0);
}

TEST(Host, FocusMovesToTheNearestButtonAhead) {
    SwfWriter w(100, 100);
    w.rect_shape(1, 0, 0, 200, 200, Fill::solid({255, 0, 0}));
    square_button(w, 2, {0});
    Mat centre = Mat::translate(800, 800), right = Mat::translate(1400, 900),
        far_right = Mat::translate(1800, 800), below = Mat::translate(800, 1600);
    w.place2(1, 2, &centre);
    w.place2(2, 2, &right);
    w.place2(3, 2, &far_right);
    w.place2(4, 2, &below);
    w.show_frame();
    w.end();
    LoadedMovie m(w.finish(), 100, 100);
    m.go_to(0);
    auto &entries = m.root().display.entries;
    EXPECT_EQ(swf::nearest_button(*m.movie, swf::kFocusRight), nullptr); // no current button
    m.movie->current_button = entries[0].get();
    EXPECT_EQ(swf::nearest_button(*m.movie, swf::kFocusRight), entries[1].get());
    EXPECT_EQ(swf::nearest_button(*m.movie, swf::kFocusDown), entries[3].get());
    EXPECT_EQ(swf::nearest_button(*m.movie, swf::kFocusLeft), nullptr);
    EXPECT_EQ(swf::nearest_button(*m.movie, swf::kFocusUp), nullptr);
}

TEST(Host, LaterBackgroundChangesNothingOnAnExistingDevice) {
    SwfWriter w(10, 10);
    w.background(255, 0, 0);
    w.show_frame();
    w.background(0, 0, 255);
    w.show_frame();
    w.end();
    LoadedMovie m(w.finish(), 10, 10);
    m.go_to(0);
    m.go_to(1);
    EXPECT_EQ(m.at(5, 5), 0xFF0000u);
    // A fresh device (a snapshot) takes the colour the list holds by then.
    EXPECT_EQ(snapshot(w.finish(), 1, 10, 10).at(5, 5), 0x0000FFu);
}

namespace {

// A DefineButton2 over a 10-pixel square with a press action and a key-13 action.
Bytes conditional_button_movie() {
    SwfWriter w(100, 100);
    w.rect_shape(1, 0, 0, 200, 200, Fill::solid({255, 0, 0}));
    Actions press, key;
    press.push_string("pressed").push_number(1).code(0x1D);
    key.push_string("enter").push_number(1).code(0x1D);
    Bytes press_list = press.finish(), key_list = key.finish();
    BitWriter b;
    b.u16(2);
    b.u8(0);
    BitWriter records;
    records.u8(0x0F);
    records.u16(1);
    records.u16(1);
    records.matrix(Mat{});
    records.cxform(Cx{}, true);
    records.u8(0);
    Bytes recs = records.bytes();
    b.u16(uint16_t(2 + recs.size()));
    b.raw(recs);
    b.u16(uint16_t(4 + press_list.size()));
    b.u16(0x04); // over to down
    b.raw(press_list);
    b.u16(0);
    b.u16(13 << 9);
    b.raw(key_list);
    w.tag(34, b.bytes());
    w.place(2, 1);
    w.show_frame();
    w.end();
    return w.finish();
}

int send(LoadedMovie &m, swf::PointerEvent ev) {
    return swf::RunFrameCommand(*m.movie, swf::kCmdEvent, reinterpret_cast<intptr_t>(&ev));
}

} // namespace

TEST(Host, ConditionalButtonActions) {
    LoadedMovie m(conditional_button_movie(), 100, 100);
    m.go_to(0);
    send(m, {1, 5, 5, 0}); // over
    EXPECT_EQ(swf::get_variable(m.root(), "pressed"), nullptr);
    send(m, {2, 5, 5, 0}); // press: over to down
    EXPECT_NE(swf::get_variable(m.root(), "pressed"), nullptr);
    // A key event runs the key list while the state stays as it is.
    send(m, {5, 0, 0, 12});
    EXPECT_EQ(swf::get_variable(m.root(), "enter"), nullptr);
    send(m, {5, 0, 0, 13});
    EXPECT_NE(swf::get_variable(m.root(), "enter"), nullptr);
    send(m, {3, 50, 50, 0}); // released away from the button: back up
    EXPECT_EQ(m.root().display.entries[0]->button_state, 1);
}
