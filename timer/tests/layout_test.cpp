/*
 * Tests how an event's direction, speed, object size and text size turn into a start point, a step
 * and a number of steps, and how the object then moves tick by tick. The EventLayout cases call
 * ScheduleEvent directly, with no timer. The MovingTest cases use the exported calls in the order
 * create, add, init, start, then fire ticks by hand and examine the coordinates and the posted
 * invalidations. With 250 ms ticks, a 5 s pass has 20 steps.
 */
#include "scheduler_fixture.h"

#include "timer/schedule_event.h"

#include <cmath>

namespace {

using timer_lib::ScheduleEvent;

// An object at (10, 20) of 100 x 50 on a 640 x 480 page, 4 ticks a second, 5 s a pass.
TEST(EventLayout, EveryDirectionStartsAtItsFromPointWithTwentyStepsAPass) {
    // Directions 1 to 4 sweep within the object's own box, 5 to 8 fly in from beyond the page and
    // 9 to 12 fly out again. Direction 5 starts at -101, the width of 100 plus one, and covers 111
    // units to x 10; direction 9 covers the same 111 in reverse.
    const struct {
        std::int32_t direction, from_x, from_y;
        double distance;
    } cases[] = {
        {1, 10, 20, 100},   {2, 110, 20, 100}, {3, 10, 20, 50},  {4, 10, 70, 50},
        {5, -101, 20, 111}, {6, 641, 20, 631}, {7, 10, -51, 71}, {8, 10, 481, 461},
        {9, 33, 44, 111},   {10, 33, 44, 631}, {11, 33, 44, 71}, {12, 33, 44, 461},
    };
    for (const auto &c : cases) {
        MovedObject o;
        // Set before InitRectEvent, which takes this as the start position; the later change to
        // (33, 44) shows that the destructor restores the stored start and not what it finds.
        o.x = 10, o.y = 20, o.width = 100, o.height = 50;
        auto e = ScheduleEvent::InitRectEvent(&o.x, &o.y, &o.width, &o.height, c.direction, 0, 5.0,
                                              0, false, 1.0);
        o.x = 33, o.y = 44; // fly-outs leave the caller's position as it is
        e->Layout(250, 640, 480);
        EXPECT_EQ(o.x, c.from_x) << c.direction;
        EXPECT_EQ(o.y, c.from_y) << c.direction;
        EXPECT_DOUBLE_EQ(e->step(), c.distance / 20) << c.direction;
        EXPECT_DOUBLE_EQ(e->steps_per_pass(), 20.0) << c.direction;
        e.reset();
        EXPECT_EQ(o.x, 10) << "destroying puts the object back";
        EXPECT_EQ(o.y, 20);
    }
}

TEST(EventLayout, SpeedAndTextSizeShapeThePass) {
    MovedObject o;
    o.x = 0, o.y = 0, o.width = 100, o.height = 40;
    // Speed not above 0 means 5 s; at 250 ms over 100 units that is step 5, 20 steps.
    for (double speed : {0.0, -2.0, 5.0}) {
        auto e =
            ScheduleEvent::InitRectEvent(&o.x, &o.y, &o.width, &o.height, 2, 0, speed, 0, false, 0);
        e->Layout(250, 640, 480);
        EXPECT_DOUBLE_EQ(e->step(), 5.0) << speed;
        EXPECT_DOUBLE_EQ(e->steps_per_pass(), 20.0) << speed;
    }
    // A text 60 wide moving right stops 60 short of the right edge: 40 units in 2 s at 150 ms.
    char text[] = "Hello";
    const std::int32_t size[2] = {60, 10};
    // A pass need not be a whole number of steps: 2000 / 150 is 13.33 steps of 3 units, which
    // still make 40, hence the tolerance.
    auto e = ScheduleEvent::InitRectEvent(&o.x, &o.y, &o.width, &o.height, 1, 0, 2.0, 0, false, 0);
    e->AttachText(text, size);
    e->Layout(150, 640, 480);
    EXPECT_EQ(e->kind(), ScheduleEvent::kMoving);
    EXPECT_NEAR(e->step() * e->steps_per_pass(), 40.0, 1e-9);
    EXPECT_NEAR(e->steps_per_pass(), 2.0 * 1000 / 150, 1e-9);
}

TEST(EventLayout, FromAtToGivesNoStepAndNoDivisionByIt) {
    MovedObject o;
    o.x = 5, o.y = 5, o.width = 30, o.height = 30;
    char text[] = "same";
    const std::int32_t size[2] = {30, 30};
    // The text is as large as the object, leaving 30 - 30 = 0 units to travel; direction 1 tests
    // the width and 3 the height. Both results must be plain zeros, not an infinity or NaN.
    for (std::int32_t direction : {1, 3}) {
        auto e = ScheduleEvent::InitRectEvent(&o.x, &o.y, &o.width, &o.height, direction, 0, 5.0, 0,
                                              false, 0);
        e->AttachText(text, size);
        e->Layout(250, 640, 480);
        EXPECT_EQ(e->step(), 0.0) << direction;
        EXPECT_EQ(e->steps_per_pass(), 0.0) << direction;
    }
}

using MovingTest = SchedulerTest;

// Erasing invalidations: one at the end of every pass.
std::size_t pass_ends(const std::vector<Post> &posts) {
    return count_messages(posts, kInvalidateRectEraseMessage);
}

TEST_F(MovingTest, RightToLeftPassMovesByTheStepAndEndsWithinOneStepOfTheEnd) {
    const std::int32_t h = CreateSched(kHost);
    MovedObject &o = objects[0];
    add_rect(h, o, 0, 20, 100, 50, 2);
    ASSERT_EQ(InitSched(h, 640, 480), 1);
    EXPECT_EQ(o.x, 100);
    ASSERT_EQ(StartSched(h, 0), 1);
    for (int tick = 1; tick <= 19; ++tick) {
        timer->fire();
        // Offsets of trunc(f x 21 x 5), f the fraction of the pass done.
        EXPECT_EQ(o.x, 100 - static_cast<int>(tick * 5.25)) << tick;
        EXPECT_EQ(pass_ends(windows.take()), 0u) << tick;
    }
    // Tick 19 left x at 100 - 99 = 1, from 99.75 cut to 99. Tick 20 ends the pass without a
    // further move.
    timer->fire();
    const std::vector<Post> last = windows.take();
    ASSERT_EQ(pass_ends(last), 1u);
    EXPECT_EQ(o.x, 1) << "a finished pass of the last repeat stays where it ended";
    timer->fire(40);
    EXPECT_TRUE(windows.take().empty()) << "repeat 0 gives one pass";
}

TEST_F(MovingTest, RepeatCountGivesThatManyPassesMoreAndEndlessNeverFinishes) {
    const struct {
        std::int32_t repeat;
        std::size_t passes_in_200_ticks;
    } cases[] = {{0, 1}, {1, 2}, {3, 4}, {0xffff, 10}};
    // 200 ticks hold ten passes of 20 ticks, which bounds the endless case.
    for (const auto &c : cases) {
        const std::int32_t h = CreateSched(kHost);
        add_rect(h, objects[0], 0, 20, 100, 50, 2, 5.0, c.repeat);
        InitSched(h, 640, 480);
        StartSched(h, 0);
        timer->fire(200);
        EXPECT_EQ(pass_ends(windows.take()), c.passes_in_200_ticks) << c.repeat;
        StopSched(h);
        DeleteAllScheds(0);
        // Posts made while stopping and deleting must not count towards the next case.
        windows.take();
    }
}

TEST_F(MovingTest, FromAtToEndsAPassOnEveryTickWithoutMoving) {
    const std::int32_t h = CreateSched(kHost);
    MovedObject &o = objects[0];
    add_rect(h, o, 5, 5, 30, 30, 1, 5.0, 3, nullptr);
    const std::int32_t size[2] = {30, 30};
    std::strcpy(o.text, "same");
    // The text's size equals the object's, so there is no distance to cover and each tick
    // completes a pass; repeat 3 allows four. The text has to be attached before InitSched lays
    // the event out.
    AddTextToObject(h, 0, o.text, size);
    InitSched(h, 640, 480);
    StartSched(h, 0);
    for (int tick = 1; tick <= 4; ++tick) {
        timer->fire();
        EXPECT_EQ(pass_ends(windows.take()), 1u) << tick;
        EXPECT_EQ(o.x, 5) << tick;
    }
    timer->fire(10);
    EXPECT_TRUE(windows.take().empty()) << "four passes, then finished";
}

TEST_F(MovingTest, StartDelayHoldsTheObjectAtItsFromPoint) {
    const std::int32_t h = CreateSched(kHost);
    MovedObject &o = objects[0];
    add_rect(h, o, 0, 0, 100, 20, 1, 5.0, 0, "Go", false, 1.0); // 1 s: 4 ticks
    InitSched(h, 640, 480);
    StartSched(h, 0);
    timer->fire(4);
    EXPECT_EQ(o.x, 0);
    EXPECT_TRUE(windows.take().empty());
    timer->fire();
    EXPECT_EQ(o.x, 5) << "tick 5: a twentieth of the pass, times 21 steps of 5";
}

TEST_F(MovingTest, InvalidatedRectanglesCoverTheTrailAndFollowThePageOffset) {
    const std::int32_t h = CreateSched(kHost);
    add_rect(h, objects[0], 0, 20, 100, 50, 2); // horizontal, step 5
    add_rect(h, objects[1], 10, 0, 40, 100, 3); // vertical: 100 - 0 over 20 steps, step 5
    InitSched(h, 640, 480);
    ASSERT_EQ(SetPageOffset(h, 7, -3), 1);
    StartSched(h, 0);
    timer->fire();
    const std::vector<Post> posts = windows.take();
    // Posts come in the order the events were added. Worked out, the first rectangle is (92, 17,
    // 207, 67) and the second (17, -8, 57, 117).
    ASSERT_EQ(posts.size(), 2u);
    // x 95: left back by 2 steps, right on by one step, then offset.
    const InvalidRect horizontal = posts[0].rect();
    EXPECT_FALSE(posts[0].erases());
    EXPECT_EQ(horizontal.left, 95 - 10 + 7);
    EXPECT_EQ(horizontal.top, 20 - 3);
    EXPECT_EQ(horizontal.right, 95 + 100 + 5 + 7);
    EXPECT_EQ(horizontal.bottom, 70 - 3);
    // y 5: top up by 2 steps, bottom down by one step and 2 steps.
    const InvalidRect vertical = posts[1].rect();
    EXPECT_EQ(vertical.left, 10 + 7);
    EXPECT_EQ(vertical.top, 5 - 10 - 3);
    EXPECT_EQ(vertical.right, 50 + 7);
    EXPECT_EQ(vertical.bottom, 5 + 100 + 5 + 10 - 3);
}

TEST_F(MovingTest, ExtremeCallerValuesNeitherOverflowNorMove) {
    const std::int32_t h = CreateSched(kHost);
    MovedObject &o = objects[0];
    // The page is 2147483647 wide, so the fly-out's end, one past it, no longer fits 32 bits, and
    // neither does x plus width. A speed of 1e-300 is above 0, so the 5 s default does not step in
    // and the pass is far shorter than a tick.
    add_rect(h, o, 2147483000, -2147483000, 2147483647, 2147483647, 10, 1e-300, 0xffff);
    add_rect(h, objects[1], 0, 0, 10, 10, 99); // not a direction: never moves
    InitSched(h, 2147483647, 2147483647);
    StartSched(h, 0);
    timer->fire(5);
    EXPECT_EQ(objects[1].x, 0);
    EXPECT_EQ(objects[1].y, 0);
    const std::vector<Post> posts = windows.take();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(posts.empty());
    for (const Post &p : posts) {
        const InvalidRect r = p.rect();
        EXPECT_LE(r.left, r.right);
    }
}

} // namespace
