/*
 * Tests the blinking of an event's text, and the return of text or object when an event is
 * stopped, deleted or finished. The layout case builds an event directly; the others go through
 * the exported calls and fire the ticks by hand, so toggles can be tied to exact tick numbers.
 */
#include "scheduler_fixture.h"

#include "timer/schedule_event.h"

#include <string>

namespace {

class BlinkTest : public SchedulerTest {
protected:
    // A started schedule blinking "Hello" on objects[0] while moving it 100 to the right.
    std::int32_t start_blinking(double speed = 5.0, std::int32_t repeat = 0xffff) {
        // The endless default repeat keeps the move from finishing while a test watches the
        // blinking.
        const std::int32_t h = CreateSched(kHost);
        add_rect(h, objects[0], 0, 0, 100, 20, 1, speed, repeat, "Hello", true);
        InitSched(h, 640, 480);
        StartSched(h, 0);
        return h;
    }
};

// A hidden text has its terminator first, so it reads as an empty string.
std::string text_of(MovedObject &o) {
    std::string s;
    for (char *p = o.text; std::atomic_ref<char>(*p).load() != '\0'; ++p)
        s.push_back(*p);
    return s;
}

TEST(BlinkLayout, BlinkTicksAreTheIntervalInTicks) {
    // An interval of 0 counts as 1 s, and part ticks are dropped: 0.3 s at 500 ms is 0.6, so 0,
    // and 2.5 s at 200 ms is 12.5, so 12.
    const struct {
        std::int32_t period;
        double interval;
        std::int32_t blink_ticks;
    } cases[] = {{250, 1.0, 4}, {250, 0.0, 4}, {150, 1.0, 6}, {500, 0.3, 0}, {200, 2.5, 12}};
    for (const auto &c : cases) {
        MovedObject o;
        auto e = timer_lib::ScheduleEvent::InitRectEvent(&o.x, &o.y, &o.width, &o.height, 1, 0, 5,
                                                         0, true, c.interval);
        e->Layout(c.period, 640, 480);
        EXPECT_EQ(e->blink_ticks(), c.blink_ticks) << c.period << " ms, " << c.interval << " s";
    }
}

TEST_F(BlinkTest, TextTogglesEverySixTicksAtFourTicksASecond) {
    start_blinking();
    MovedObject &o = objects[0];
    std::string seen;
    for (int tick = 1; tick <= 24; ++tick) {
        timer->fire();
        seen += text_of(o).empty() ? '-' : 'T';
    }
    // Toggles fall on ticks 6, 12, 18 and 24, so the first run holds five ticks and the next three
    // hold six.
    EXPECT_EQ(seen, "TTTTT------TTTTTT------T");
}

TEST_F(BlinkTest, StoppingOrDeletingShowsAHiddenTextAgain) {
    for (int how = 0; how < 3; ++how) {
        const std::int32_t h = start_blinking();
        MovedObject &o = objects[0];
        timer->fire(6);
        ASSERT_EQ(text_of(o), "") << how;
        // Drops the posts of the six ticks, so that the count below covers the restoring call
        // alone.
        windows.take();
        const std::int32_t result = how == 0   ? StopSched(h)
                                    : how == 1 ? DeleteEvent(h, 0)
                                               : DeleteSched(h);
        EXPECT_EQ(result, 1) << how;
        EXPECT_EQ(text_of(o), "Hello") << how;
        const std::vector<Post> posts = windows.take();
        ASSERT_EQ(posts.size(), 1u) << how;
        EXPECT_EQ(posts[0].message, kInvalidateRectMessage) << "the shown text is repainted";
        StopSched(h);
        DeleteAllScheds(0);
    }
}

TEST_F(BlinkTest, FinishedBlinkingTextIsLeftShown) {
    // Passes of 2 ticks: the fourth and last ends on tick 8, while the text is hidden.
    start_blinking(0.5, 3);
    MovedObject &o = objects[0];
    timer->fire(7);
    ASSERT_EQ(text_of(o), "");
    timer->fire(20);
    EXPECT_EQ(text_of(o), "Hello");
}

TEST_F(BlinkTest, DeletingAMovingEventPutsTheObjectBackAtItsStart) {
    const std::int32_t h = CreateSched(kHost);
    MovedObject &flying = objects[0];
    MovedObject &running = objects[1];
    const std::int32_t fly = add_rect(h, flying, 30, 40, 100, 20, 6);
    add_rect(h, running, 10, 20, 100, 20, 3, 5.0, 0xffff);
    InitSched(h, 640, 480);
    // InitSched already places the object one past the 640 page, before any tick.
    EXPECT_EQ(flying.x, 641);
    StartSched(h, 0);
    timer->fire(7);
    EXPECT_NE(running.y, 20);
    EXPECT_EQ(DeleteEvent(h, fly), 1);
    EXPECT_EQ(flying.x, 30);
    EXPECT_EQ(flying.y, 40);
    EXPECT_EQ(DeleteAllEvents(h), 1);
    EXPECT_EQ(running.x, 10);
    EXPECT_EQ(running.y, 20);
    timer->fire(3);
    EXPECT_EQ(running.y, 20) << "deleted events move nothing";
}

} // namespace
