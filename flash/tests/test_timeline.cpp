// Timelines and display lists: go to frame, place, move and remove, sprites.
#include "engine_support.h"
#include "test_support.h"

#include "swf/actions.h"
#include "swf/sprite.h"

#include <gtest/gtest.h>

using namespace swftest;

namespace {

// Shapes 1 to 4 are defined before the first frame. Frame 0 places depth 1, frame 1 adds depth 2,
// frame 2 moves depth 1 and adds depth 3, and frame 3 adds depth 4, so the depths listed tell
// which frame the display list matches.
Bytes four_frames() {
    SwfWriter w(100, 100);
    for (uint16_t id = 1; id <= 4; ++id)
        w.rect_shape(id, 0, 0, 200, 200, Fill::solid({uint8_t(60 * id), 0, 0}));
    Mat m0 = Mat::translate(0, 0), m2 = Mat::translate(100, 0);
    w.place2(1, 1, &m0);
    w.show_frame();
    w.place2(2, 2, &m0);
    w.show_frame();
    // Character -1 with a matrix is a move: the entry already at depth 1 keeps its character and
    // only its position changes. place2 takes the depth first and the character second, while
    // place takes the character first.
    w.place2(1, -1, &m2);
    w.place2(3, 3, &m0);
    w.show_frame();
    w.place2(4, 4, &m0);
    w.show_frame();
    w.end();
    return w.finish();
}

// The depths come in stored order and are not sorted here, so comparing them with a literal list
// also checks the order of the entries.
std::vector<int> depths(swf::DisplayList &dl) {
    std::vector<int> d;
    for (auto &e : dl.entries)
        d.push_back(e->depth);
    return d;
}

} // namespace

TEST(Timeline, GoToFrameBackwardsRebuildsTheDisplayList) {
    LoadedMovie m(four_frames(), 100, 100);
    m.go_to(3);
    EXPECT_EQ(depths(m.root().display), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(LoadedMovie::at_depth(m.root().display, 1)->matrix.tx, 100);
    // Frames 2 and 3 brought in depths 3 and 4, so going back to frame 1 has to drop both and
    // leave depths 1 and 2.
    m.go_to(1);
    EXPECT_EQ(depths(m.root().display), (std::vector<int>{1, 2}));
    EXPECT_EQ(m.root().current, 1);
    // Kept entries keep their latest state.
    EXPECT_EQ(LoadedMovie::at_depth(m.root().display, 1)->matrix.tx, 100);
    m.go_to(0);
    EXPECT_EQ(depths(m.root().display), (std::vector<int>{1}));
}

TEST(Timeline, MoveAndRemoveByDepth) {
    SwfWriter w(100, 100);
    w.rect_shape(1, 0, 0, 200, 200, Fill::solid({255, 0, 0}));
    w.place(1, 5);
    w.show_frame();
    // Coordinates are in twentieths of a pixel. The square is 200 units or 10 pixels wide, and a
    // move by 1000 puts it at pixels 50 to 59, which is why (55, 55) is tested below.
    Mat moved = Mat::translate(1000, 1000);
    w.place2(5, -1, &moved);
    w.remove2(9); // nothing at depth 9
    w.show_frame();
    w.remove2(5);
    w.show_frame();
    w.end();
    LoadedMovie m(w.finish(), 100, 100);
    m.go_to(0);
    EXPECT_EQ(m.at(5, 5), 0xFF0000u);
    m.go_to(1);
    // A fatal check, because the next line indexes the first entry.
    ASSERT_EQ(m.root().display.entries.size(), 1u);
    EXPECT_EQ(m.root().display.entries[0]->matrix.tx, 1000);
    EXPECT_EQ(m.at(55, 55), 0xFF0000u);
    m.go_to(2);
    EXPECT_TRUE(m.root().display.entries.empty());
}

namespace {

// A sprite of two frames (red square, then a green one added) placed as "clip".
Bytes sprite_movie() {
    SwfWriter w(100, 100);
    w.rect_shape(1, 0, 0, 200, 200, Fill::solid({255, 0, 0}));
    w.rect_shape(2, 400, 0, 600, 200, Fill::solid({0, 255, 0}));
    // The sprite's own tags are gathered in a second writer and only its body goes into the movie.
    // Shapes 1 and 2 are defined in the outer movie, before the sprite that places them.
    SwfWriter inner(1, 1);
    inner.place(1, 1);
    inner.show_frame();
    inner.place(2, 2);
    inner.show_frame();
    inner.end();
    w.sprite(10, 2, inner.body());
    // 1000 units down is 50 pixels, so the red square covers x 0 to 9 and y 50 to 59, and the
    // green one x 20 to 29 in the same rows. The pixels (5, 55) and (25, 55) therefore tell the
    // two sprite frames apart.
    Mat m = Mat::translate(0, 1000);
    w.place2(1, 10, &m, nullptr, "clip");
    w.show_frame();
    w.place2(1, 10, &m, nullptr, "clip"); // same definition, same name: nothing changes
    w.show_frame();
    w.end();
    return w.finish();
}

} // namespace

TEST(Timeline, SpriteHasItsOwnFrames) {
    LoadedMovie m(sprite_movie(), 100, 100);
    m.go_to(0);
    swf::DisplayEntry *e = LoadedMovie::at_depth(m.root().display, 1);
    ASSERT_NE(e, nullptr);
    swf::Program *sp = swf::sprite_program(*e);
    ASSERT_NE(sp, nullptr);
    EXPECT_EQ(sp->name, "clip");
    EXPECT_EQ(sp->parent, &m.root());
    EXPECT_EQ(sp->display.entries.size(), 1u);
    EXPECT_EQ(m.at(5, 55), 0xFF0000u);
    EXPECT_EQ(m.at(25, 55), 0xFFFFFFu);
    // The first tick plays frame 0 again, the second moves the sprite on.
    swf::RunFrameCommand(*m.movie, swf::kCmdRedraw | swf::kCmdTick, 0);
    EXPECT_EQ(sp->current, 0);
    swf::RunFrameCommand(*m.movie, swf::kCmdRedraw | swf::kCmdTick, 0);
    EXPECT_EQ(sp->current, 1);
    EXPECT_EQ(sp->display.entries.size(), 2u);
    EXPECT_EQ(m.at(25, 55), 0x00FF00u);
}

TEST(Timeline, PlacingTheSameSpriteWithTheSameNameChangesNothing) {
    LoadedMovie m(sprite_movie(), 100, 100);
    m.go_to(0);
    // The test compares the address of the instance, so a sprite built anew with the same contents
    // would not pass for the old one.
    swf::Character *instance = m.root().display.entries[0]->character;
    m.go_to(1);
    EXPECT_EQ(m.root().display.entries[0]->character, instance);
}

TEST(Timeline, GoToFrameRunsNoActions) {
    SwfWriter w(10, 10);
    Actions a;
    // The name is pushed first and the value second; the opcode after them takes both and sets the
    // variable.
    a.push_string("ran").push_string("yes").code(0x1D);
    w.action(a.finish());
    w.show_frame();
    w.end();
    LoadedMovie m(w.finish(), 10, 10);
    m.go_to(0);
    EXPECT_EQ(swf::get_variable(m.root(), "ran"), nullptr);
    // Executing the frame with its actions does set it.
    swf::execute_frame(m.root(), 0, swf::kExecActions);
    ASSERT_NE(swf::get_variable(m.root(), "ran"), nullptr);
}

TEST(Timeline, AllActionBlocksOfAFrameRun) {
    SwfWriter w(10, 10);
    Actions a, b;
    a.push_string("first").push_string("1").code(0x1D);
    b.push_string("second").push_string("2").code(0x1D);
    w.action(a.finish());
    w.action(b.finish());
    w.show_frame();
    w.end();
    LoadedMovie m(w.finish(), 10, 10);
    swf::execute_frame(m.root(), 0, swf::kExecActions);
    // Each block sets a variable of its own, so running only the first or only the last block
    // would leave one of the two lookups null.
    EXPECT_NE(swf::get_variable(m.root(), "first"), nullptr);
    EXPECT_NE(swf::get_variable(m.root(), "second"), nullptr);
}

TEST(Timeline, SelfNestingSpritesAreBounded) {
    // Each sprite places the one before it twice: without a cap the instances double per level.
    SwfWriter w(10, 10);
    w.rect_shape(1, 0, 0, 20, 20, Fill::solid({1, 2, 3}));
    uint16_t previous = 1;
    // Sprite 2 holds 2 shapes, sprite 3 holds 4, and sprite 59 would hold 2 to the power of 58 if
    // every level were built in full.
    for (uint16_t id = 2; id < 60; ++id) {
        SwfWriter inner(1, 1);
        inner.place(previous, 1);
        inner.place(previous, 2);
        inner.show_frame();
        inner.end();
        w.sprite(id, 1, inner.body());
        previous = id;
    }
    w.place(previous, 1);
    w.show_frame();
    w.end();
    LoadedMovie m(w.finish(), 10, 10);
    m.go_to(0);
    EXPECT_LE(m.movie->live_entries, swf::kMaxLiveEntries);
    // The cap cuts the nesting further down; the outermost sprite still has its entry on the root.
    EXPECT_EQ(m.root().display.entries.size(), 1u);
}
