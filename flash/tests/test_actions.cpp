// The action interpreter: stack, strings, variables, target paths, properties, jumps, limits.
#include "engine_support.h"

#include "swf/actions.h"
#include "swf/sprite.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace swftest;

namespace {

// A root timeline of three frames holding sprite instances "a" at x = 150 twips and "b".
Bytes stage() {
    SwfWriter w(100, 100);
    w.rect_shape(1, 0, 0, 400, 200, Fill::solid({255, 0, 0}));
    // This second writer only collects tags: body() hands over the raw tag bytes. The sprite needs
    // its own end tag.
    SwfWriter inner(1, 1);
    inner.place(1, 1);
    inner.show_frame();
    inner.end();
    w.sprite(10, 1, inner.body());
    Mat ma = Mat::translate(150, 0), mb = Mat::translate(0, 0);
    w.place2(1, 10, &ma, nullptr, "a");
    w.place2(2, 10, &mb, nullptr, "b");
    w.show_frame();
    // The label follows the first show_frame, so it names frame index 1, which FrameActions relies
    // on.
    w.tag(43, {'t', 'w', 'o', 0});
    w.show_frame();
    w.show_frame();
    w.end();
    return w.finish();
}

// Goes to frame 0 on construction so that "a" and "b" are on the display list before a script
// runs. sprite() dereferences the lookup at once, so the name must exist.
struct Stage {
    LoadedMovie m{stage(), 100, 100};
    Stage() { m.go_to(0); }
    swf::Program &root() { return m.root(); }
    swf::Program &sprite(const char *name) { return *swf::find_timeline(root(), name); }
    // Runs one block on p, or on the root when p is null, and returns the step flags. finish()
    // copies the list and adds the end byte, so the same Actions can run again.
    int run(Actions &a, swf::Program *p = nullptr) {
        swf::ActionBlock block = a.finish();
        return swf::run_actions(p ? *p : root(), {&block});
    }
    // Reads the root's stack, which keeps its values after a run; it must not be empty.
    const swf::SwfValue &top() { return root().stack.back(); }
};

} // namespace

TEST(Actions, ArithmeticAndComparison) {
    Stage s;
    Actions a;
    // The first value pushed is the left operand: 2 - 3 = -1 here, and 2 < 3 gives 1 below.
    a.push_number(2).push_number(3).code(0x0B);
    s.run(a);
    ASSERT_EQ(s.top().kind, swf::SwfValue::Number);
    EXPECT_FLOAT_EQ(s.top().number, -1.0f);
    Actions b;
    b.push_number(2).push_number(3).code(0x0F);
    s.run(b);
    EXPECT_FLOAT_EQ(s.top().number, 1.0f);
    Actions c;
    c.push_number(7).push_number(0).code(0x0D);
    s.run(c);
    ASSERT_TRUE(s.top().is_string());
    EXPECT_EQ(s.top().text, "#ERROR#");
    Actions d;
    // A string operand counts by its leading number: "12.5abc" reads as 12.5, and 12.5 + 0.5 = 13.
    d.push_string("12.5abc").push_number(0.5f).code(0x0A);
    s.run(d);
    EXPECT_FLOAT_EQ(s.top().number, 13.0f);
}

TEST(Actions, Strings) {
    struct Case {
        std::function<void(Actions &)> build;
        std::string expected;
    };
    // 0x15 takes string, start and count, pushed in that order: start 0 and count 2 cut "ab" out
    // of "abc", and start -4 with count 9 is clamped to the whole string. 0x21 joins numbers as
    // text with six decimals.
    const Case cases[] = {
        {[](Actions &a) { a.push_string("abc").push_number(0).push_number(2).code(0x15); }, "ab"},
        {[](Actions &a) { a.push_string("abc").push_number(3).push_number(2).code(0x15); }, ""},
        {[](Actions &a) { a.push_string("abc").push_number(-4).push_number(9).code(0x15); }, "abc"},
        {[](Actions &a) { a.push_number(1).push_number(2).code(0x21); }, "1.0000002.000000"},
    };
    for (const Case &c : cases) {
        Stage s;
        Actions a;
        c.build(a);
        s.run(a);
        ASSERT_FALSE(s.root().stack.empty());
        EXPECT_EQ(s.top().text, c.expected);
    }
    Stage s;
    Actions eq;
    eq.push_number(1).push_number(2).code(0x13);
    s.run(eq);
    EXPECT_EQ(s.top().kind, swf::SwfValue::Integer);
    EXPECT_EQ(s.top().integer, 0);
    Actions len;
    len.push_string("hello").code(0x14);
    s.run(len);
    EXPECT_EQ(s.top().integer, 5);
}

TEST(Actions, VariablesAndTargetPaths) {
    Stage s;
    Actions set;
    // The path stands before the colon, the variable after it. The leading slash starts at the
    // root, so a script on "b" still reaches its sibling "a".
    set.push_string("/a:v").push_string("7").code(0x1D);
    s.run(set, &s.sprite("b"));
    swf::Variable *v = swf::get_variable(s.sprite("a"), "v");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->value.text, "7");
    EXPECT_EQ(swf::get_variable(s.sprite("b"), "v"), nullptr);
    // Names of instances compare without case; a missing one reads as the integer 0.
    Actions get;
    // Each 0x1C replaces the name on the stack with its value, so "7" lies one below the result
    // for "nothing".
    get.push_string("A:v").code(0x1C).push_string("nothing").code(0x1C);
    s.run(get);
    ASSERT_GE(s.root().stack.size(), 2u);
    EXPECT_EQ(s.top().kind, swf::SwfValue::Integer);
    EXPECT_EQ(s.root().stack[s.root().stack.size() - 2].text, "7");
    EXPECT_EQ(swf::find_timeline(s.root(), "../x"), nullptr);
}

TEST(Actions, SetTargetRunsOnTheOtherTimeline) {
    Stage s;
    Actions a;
    // set_target redirects the actions after it in the same block; the second call returns to the
    // root, where the run began.
    a.set_target("a").push_string("here").push_number(1).code(0x1D).set_target("");
    a.push_string("back").push_number(2).code(0x1D);
    s.run(a);
    EXPECT_NE(swf::get_variable(s.sprite("a"), "here"), nullptr);
    EXPECT_EQ(swf::get_variable(s.root(), "here"), nullptr);
    EXPECT_NE(swf::get_variable(s.root(), "back"), nullptr);
}

TEST(Actions, Properties) {
    Stage s;
    Actions get;
    // Property 0 is x in whole pixels: 150 twips / 20 = 7.5, cut to 7.
    get.push_string("a").push_number(0).code(0x22);
    s.run(get);
    EXPECT_EQ(s.top().kind, swf::SwfValue::Integer);
    EXPECT_EQ(s.top().integer, 7);
    Actions width;
    // Property 8 is the width: 400 twips / 20 = 20 pixels.
    width.push_string("a").push_number(8).code(0x22);
    s.run(width);
    EXPECT_EQ(s.top().integer, 20);
    Actions set;
    set.push_string("a").push_number(1).push_number(30).code(0x23);
    EXPECT_TRUE(s.run(set) & swf::kStepRedraw);
    swf::DisplayEntry *a = LoadedMovie::at_depth(s.root().display, 1);
    EXPECT_EQ(a->matrix.ty, 600);
    // Rotation is set in degrees and keeps the scale.
    a->matrix.a = a->matrix.d = 2;
    Actions turn;
    // Property 10 is the rotation. At 90 degrees the cosine is 0 and the sine 1, so the scale 2
    // moves from a and d into c = 2 and b = -2.
    turn.push_string("a").push_number(10).push_number(90).code(0x23);
    s.run(turn);
    EXPECT_NEAR(a->matrix.a, 0, 1e-5);
    EXPECT_NEAR(a->matrix.c, 2, 1e-5);
    EXPECT_NEAR(a->matrix.b, -2, 1e-5);
    EXPECT_NEAR(a->matrix.d, 0, 1e-5);
    // Adding to the old angle would reach 180 degrees here and bring c to 0.
    s.run(turn);
    EXPECT_NEAR(a->matrix.c, 2, 1e-5); // set again, not composed
}

TEST(Actions, JumpsAndBranches) {
    Stage s;
    Actions a;
    a.jump(0).push_number(1).push_number(0).branch(8).push_number(9).push_number(4);
    s.run(a);
    // The branch on 0 is not taken: 1, 9, 4 are on the stack.
    ASSERT_EQ(s.root().stack.size(), 3u);
    EXPECT_FLOAT_EQ(s.top().number, 4);
    Actions b;
    // The offset counts from the end of the branch record. The branch also pops its condition, so
    // 4 ends up alone on the stack.
    b.push_number(1).branch(8).push_number(9).push_number(4);
    Stage t;
    t.run(b);
    ASSERT_EQ(t.root().stack.size(), 1u); // taken: skips the 8-byte push of 9
    EXPECT_FLOAT_EQ(t.top().number, 4);
    Actions out;
    out.jump(1000).push_number(5);
    Stage u;
    u.run(out);
    EXPECT_TRUE(u.root().stack.empty()); // a jump out of the block ends the run
}

TEST(Actions, FrameActions) {
    Stage s;
    Actions go;
    // The jump reports kStepPlay and still leaves the timeline stopped on the new frame.
    go.go_to(2);
    EXPECT_EQ(s.run(go) & swf::kStepPlay, swf::kStepPlay);
    EXPECT_EQ(s.root().current, 2);
    EXPECT_FALSE(s.root().playing);
    Actions label;
    label.record(0x8C, {'t', 'w', 'o', 0});
    s.run(label);
    EXPECT_EQ(s.root().current, 1);
    Actions missing;
    missing.record(0x8C, {'n', 'o', 0});
    EXPECT_EQ(s.run(missing), swf::kStepRedraw);
    swf::go_to_frame(s.root(), 0);
    Actions back;
    back.code(0x05);
    s.run(back);
    EXPECT_EQ(s.root().current, 0); // previous frame on frame 0 stays there
}

TEST(Actions, DamagedRecordsEndTheRun) {
    Stage s;
    // In the first three cases a push follows the bad record as a probe: its value would be on the
    // stack had the run gone on.
    Actions underflow;
    underflow.code(0x0A).push_number(1);
    s.run(underflow);
    EXPECT_TRUE(s.root().stack.empty());
    Actions no_nul;
    // Type 0 is a string, and no zero byte ends it within the record, so nothing is pushed.
    no_nul.record(0x96, {0, 'a', 'b'}).push_number(1);
    s.run(no_nul);
    EXPECT_TRUE(s.root().stack.empty());
    Actions unknown;
    unknown.code(0x02).push_number(1);
    EXPECT_EQ(s.run(unknown), 0);
    EXPECT_TRUE(s.root().stack.empty());
    // The length field says 0x20 = 32 bytes, but only one byte follows.
    swf::ActionBlock cut = {0x96, 0x20, 0x00, 0x00};
    swf::run_actions(s.root(), {&cut});
    EXPECT_TRUE(s.root().stack.empty());
}

TEST(Actions, EndlessLoopStopsAtTheTimeLimit) {
    Stage s;
    Actions loop;
    // A jump record is five bytes long, so -5 leads back to its own start.
    loop.jump(-5);
    Actions after;
    after.push_string("after").push_number(1).code(0x1D);
    swf::ActionBlock a = loop.finish(), b = after.finish();
    s.root().movie->action_limit_ms = 50; // the mechanism, without waiting the real limit
    swf::run_actions(s.root(), {&a, &b});
    // The run returned; the block after the loop was abandoned with it.
    EXPECT_EQ(swf::get_variable(s.root(), "after"), nullptr);
}

TEST(Actions, SpriteReplacedByItsOwnAction) {
    // The sprite's frame action clones its own definition over itself from the parent.
    SwfWriter w(10, 10);
    w.rect_shape(1, 0, 0, 100, 100, Fill::solid({1, 2, 3}));
    SwfWriter inner(1, 1);
    inner.place(1, 1);
    Actions a;
    // The clone "t" takes depth 1, where "s" sits, so "s" leaves the display list while its own
    // action is still running.
    a.set_target("/").push_string("s").push_string("t").push_number(1).code(0x24);
    // The block goes on after that, so the interpreter must cope with a starting timeline that has
    // been replaced.
    a.set_target("").push_string("after").push_number(1).code(0x1D);
    inner.action(a.finish());
    inner.show_frame();
    inner.end();
    w.sprite(5, 1, inner.body());
    w.place2(1, 5, nullptr, nullptr, "s");
    w.show_frame();
    w.end();
    LoadedMovie m(w.finish(), 10, 10);
    m.go_to(0);
    swf::RunFrameCommand(*m.movie, swf::kCmdTick, 0);
    swf::Program *t = swf::find_timeline(m.root(), "t");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(swf::find_timeline(m.root(), "s"), nullptr);
}
