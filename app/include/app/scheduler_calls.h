// The scheduler library's exports that the canvas views and the window commands call: its own
// binding, filled by ordinal when the application loads the library and emptied when it lets
// the library go. An entry left unbound holds a default that reports and answers no.
#pragma once

#include <cstdint>

struct OrdinalExport;

struct SchedulerCalls {
    std::int32_t (*addEventOneShot)(std::int32_t schedule, std::uint32_t window,
                                    std::uint32_t message, std::uint64_t wparam,
                                    std::int64_t lparam, std::int32_t delay_ms) = nullptr;
    std::int32_t (*startSched)(std::int32_t schedule, std::int32_t duration_ms) = nullptr;
    // The window commands' schedules; -1 when none could be made.
    std::int32_t (*createSched)(std::uint32_t host_window) = nullptr;
    std::int32_t (*stopSched)(std::int32_t schedule) = nullptr;
    std::int32_t (*pauseSched)(std::int32_t schedule) = nullptr;
    std::int32_t (*continueSched)(std::int32_t schedule) = nullptr;
    std::int32_t (*deleteSched)(std::int32_t schedule) = nullptr;
};

SchedulerCalls &Scheduler();
// Set once the scheduler library is loaded and its exports are in the table.
bool &SchedulerLoaded();
// Fills the empty entries with their reporting defaults.
void CompleteSchedulerCalls(SchedulerCalls &calls);
// Binds the table from the library's ordinal table; false (the table left as it was) without one.
bool BindSchedulerCalls(const OrdinalExport *exports, std::uint32_t count);
// Every entry back to its default, before the library is unloaded.
void UnbindSchedulerCalls();
