/*
 * Checks the bookkeeping of schedules and events through the exports' return values and the
 * coordinates they write. Handles and event indexes are slot numbers that get reused, so the tests
 * delete from the middle and look at which number comes next. The later tests follow InitSched,
 * which moves objects to their starting places, and ResetSched, which puts them back.
 */
#include "scheduler_fixture.h"

namespace {

using ScheduleTableTest = SchedulerTest;

// Slot 0 is freed while 1 is in use, so the next handle is 0 and the one after it 2. Deleting what
// is already gone answers 0.
TEST_F(ScheduleTableTest, HandlesAreSlotsAndTheFirstEmptySlotIsReused) {
    EXPECT_EQ(CreateSched(kHost), 0);
    EXPECT_EQ(CreateSched(kOtherHost), 1);
    EXPECT_EQ(DeleteSched(0), 1);
    EXPECT_EQ(DeleteSched(0), 0);
    EXPECT_EQ(CreateSched(kHost), 0);
    EXPECT_EQ(CreateSched(kHost), 2);
    EXPECT_EQ(DeleteAllScheds(0), 1);
    EXPECT_EQ(DeleteAllScheds(0), 0);
    EXPECT_EQ(CreateSched(kHost), 0);
}

TEST_F(ScheduleTableTest, EveryExportRefusesAHandleThatNamesNoSchedule) {
    ASSERT_EQ(CreateSched(kHost), 0);
    ASSERT_EQ(CreateSched(kHost), 1);
    ASSERT_EQ(CreateSched(kHost), 2);
    ASSERT_EQ(DeleteSched(1), 1);
    MovedObject &o = objects[0];
    char text[] = "x";
    const SchedPoint points[] = {{1, 2}};
    // Below the range, a deleted slot between two live ones, the first slot not yet used, and far
    // past the end.
    for (std::int32_t bad : {-1, 1, 3, 1000}) {
        const struct {
            const char *name;
            // The refusal value differs by export: those that add or delete events or attach text
            // answer -1, the rest 0. The other arguments are usable, so the handle alone causes
            // the refusal.
            std::int32_t result, refused;
        } results[] = {
            {"InitSched", InitSched(bad, 640, 480), 0},
            {"AddEventRect", AddEventRect(bad, &o.x, &o.y, &o.width, &o.height, 1, 0, 5, 0, 0, 1),
             -1},
            {"AddEventPoints", AddEventPoints(bad, points, 1, 1, 0, 5, 0, 0, 1), -1},
            {"AddTextToObject", AddTextToObject(bad, 0, text, nullptr), -1},
            {"DeleteEvent", DeleteEvent(bad, 0), -1},
            {"DeleteAllEvents", DeleteAllEvents(bad), -1},
            {"ResetSched", ResetSched(bad), 0},
            {"StartSched", StartSched(bad, 0), 0},
            {"ContinueSched", ContinueSched(bad), 0},
            {"StopSched", StopSched(bad), 0},
            {"PauseSched", PauseSched(bad), 0},
            {"DeleteSched", DeleteSched(bad), 0},
            {"AddEventOneShot", AddEventOneShot(bad, kHost, 0x401, 1, 2, 300), -1},
            {"SetPageOffset", SetPageOffset(bad, 1, 1), 0},
        };
        for (const auto &r : results)
            EXPECT_EQ(r.result, r.refused) << r.name << " with handle " << bad;
    }
    // The refused StartSched calls must not have started the shared timer either.
    EXPECT_FALSE(timer->running());
}

TEST_F(ScheduleTableTest, EventsTakeTheFirstEmptySlotAndBadIndexesAreRefused) {
    const std::int32_t h = CreateSched(kHost);
    EXPECT_EQ(add_rect(h, objects[0], 0, 0, 10, 10, 1), 0);
    EXPECT_EQ(AddEventOneShot(h, kHost, 0x401, 0, 0, 500), 1);
    const SchedPoint points[] = {{5, 5}, {1, 9}};
    EXPECT_EQ(AddEventPoints(h, points, 2, 1, 0, 5, 0, 0, 1), 2);
    EXPECT_EQ(DeleteEvent(h, 1), 1);
    EXPECT_EQ(DeleteEvent(h, 1), 0);
    EXPECT_EQ(AddEventOneShot(h, kHost, 0x401, 0, 0, 500), 1);

    char text[] = "t";
    // Slots 0 to 2 are filled here, so 3 is the first empty one. With a valid schedule a bad event
    // index answers 0, not the -1 that a bad schedule handle gives.
    for (std::int32_t bad : {-1, 3, 399, 400, 100000}) {
        EXPECT_EQ(DeleteEvent(h, bad), 0) << bad;
        EXPECT_EQ(AddTextToObject(h, bad, text, nullptr), 0) << bad;
    }
    EXPECT_EQ(AddTextToObject(h, 0, nullptr, nullptr), 0);
}

TEST_F(ScheduleTableTest, AfterDeleteAllEventsTheArrayHasNoSlotsUntilAnEventIsAdded) {
    const std::int32_t h = CreateSched(kHost);
    EXPECT_EQ(InitSched(h, 640, 480), 1); // a new schedule has empty slots
    EXPECT_EQ(DeleteAllEvents(h), 1);
    EXPECT_EQ(InitSched(h, 640, 480), 0);
    EXPECT_EQ(DeleteAllEvents(h), 0);
    EXPECT_EQ(AddEventOneShot(h, kHost, 0x401, 0, 0, 500), 0);
    EXPECT_EQ(InitSched(h, 640, 480), 1);
}

// Direction 6 starts one past the page's right edge and direction 8 one past its bottom, so x
// shows the width in use and y the height. One bad side discards both: 640 x -1 starts at 801,
// from the host's 800, not at 641.
TEST_F(ScheduleTableTest, PageSizeComesFromTheHostWhenEitherGivenSideIsNotPositive) {
    windows.add(kHost, 800, 600);
    const std::int32_t h = CreateSched(kHost);
    add_rect(h, objects[0], 10, 20, 100, 50, 6);
    add_rect(h, objects[1], 10, 20, 100, 50, 8);
    const struct {
        std::int32_t width, height, from_x, from_y;
    } cases[] = {{640, 480, 641, 481}, {0, 480, 801, 601}, {640, -1, 801, 601}};
    for (const auto &c : cases) {
        ASSERT_EQ(InitSched(h, c.width, c.height), 1);
        EXPECT_EQ(objects[0].x, c.from_x) << c.width << "x" << c.height;
        EXPECT_EQ(objects[1].y, c.from_y) << c.width << "x" << c.height;
    }
}

TEST_F(ScheduleTableTest, ResetPutsObjectsBackOnlyWhileNotRunning) {
    const std::int32_t h = CreateSched(kHost);
    add_rect(h, objects[0], 10, 20, 100, 50, 5);
    ASSERT_EQ(InitSched(h, 640, 480), 1);
    // Direction 5 starts just left of the page: -(100 + 1) for a width of 100.
    EXPECT_EQ(objects[0].x, -101);
    ASSERT_EQ(StartSched(h, 0), 1);
    EXPECT_EQ(ResetSched(h), 0);
    EXPECT_EQ(objects[0].x, -101);
    ASSERT_EQ(StopSched(h), 1);
    EXPECT_EQ(ResetSched(h), 1);
    EXPECT_EQ(objects[0].x, 10);
    EXPECT_EQ(objects[0].y, 20);
}

} // namespace
