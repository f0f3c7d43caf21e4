// Every test starts with an empty schedule table, a manual timer whose capabilities give a
// 250 ms tick (4 ticks a second), and two host windows of 640 x 480. The objects a test moves
// live in the fixture, so that they outlive the schedules that write into them.
#pragma once

#include "manual_timer.h"
#include "test_windows.h"
#include "timer/scheduler_app.h"
#include "timer/timer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>

struct MovedObject {
    std::int32_t x = 0, y = 0, width = 0, height = 0;
    char text[32] = {};

    std::int32_t read_x() { return std::atomic_ref<std::int32_t>(x).load(); }
    std::int32_t read_y() { return std::atomic_ref<std::int32_t>(y).load(); }
};

class SchedulerTest : public ::testing::Test {
protected:
    static constexpr std::uint32_t kHost = 1, kOtherHost = 2;

    void SetUp() override {
        use_timer(0);
        windows.add(kHost);
        windows.add(kOtherHost);
    }
    void TearDown() override { DeleteAllScheds(0); }

    ManualTimer &use_timer(std::optional<std::uint32_t> smallest_period) {
        auto device = std::make_unique<ManualTimer>(smallest_period);
        timer = device.get();
        timer_lib::scheduler_app().install_device(std::move(device));
        return *timer;
    }

    // A rectangle event on `o` placed at (x, y, width x height), with `text` attached when given.
    std::int32_t add_rect(std::int32_t schedule, MovedObject &o, std::int32_t x, std::int32_t y,
                          std::int32_t width, std::int32_t height, std::int32_t direction,
                          double speed = 5.0, std::int32_t repeat = 0, const char *text = "Go",
                          bool blink = false, double start_delay = 0.0) {
        o.x = x;
        o.y = y;
        o.width = width;
        o.height = height;
        std::int32_t e = AddEventRect(schedule, &o.x, &o.y, &o.width, &o.height, direction,
                                      start_delay, speed, repeat, blink ? 1 : 0, 1.0);
        if (text) {
            std::strncpy(o.text, text, sizeof o.text - 1);
            AddTextToObject(schedule, e, o.text, nullptr);
        }
        return e;
    }

    TestWindows windows;
    ManualTimer *timer = nullptr;
    MovedObject objects[4];
};
