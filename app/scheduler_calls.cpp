/*
 * Keeps one process-wide table of scheduler functions that starts out with default entries and can
 * be switched to those of an export list. BindSchedulerCalls picks functions by ordinal,
 * UnbindSchedulerCalls puts the defaults back, and SchedulerLoaded tells which state holds.
 * Callers reach the functions through Scheduler().
 */
#include "app/scheduler_calls.h"

#include "platform/base/hook_defaults.h"
#include "platform/base/ordinal_export.h"

namespace {

constexpr std::uint32_t TIMER_START_SCHED = 9, TIMER_CONTINUE_SCHED = 10, TIMER_STOP_SCHED = 11,
                        TIMER_PAUSE_SCHED = 12, TIMER_DELETE_SCHED = 13, TIMER_CREATE_SCHED = 15,
                        TIMER_ADD_EVENT_ONE_SHOT = 16;

template <class F> void bind_export(F &entry, const OrdinalExport &export_entry) {
    // The cast drops all type checking, so the ordinal alone must guarantee that the function has
    // the signature of the entry it is stored in.
    entry = reinterpret_cast<F>(export_entry.function);
}

} // namespace

SchedulerCalls &Scheduler() {
    static SchedulerCalls calls = Completed(SchedulerCalls{}, CompleteSchedulerCalls);
    return calls;
}

bool &SchedulerLoaded() {
    static bool loaded = false;
    return loaded;
}

void CompleteSchedulerCalls(SchedulerCalls &c) {
    FillMissingHook<"SchedulerCalls.addEventOneShot">(c.addEventOneShot);
    FillMissingHook<"SchedulerCalls.startSched">(c.startSched);
    FillMissingHook<"SchedulerCalls.createSched">(c.createSched);
    FillMissingHook<"SchedulerCalls.stopSched">(c.stopSched);
    FillMissingHook<"SchedulerCalls.pauseSched">(c.pauseSched);
    FillMissingHook<"SchedulerCalls.continueSched">(c.continueSched);
    FillMissingHook<"SchedulerCalls.deleteSched">(c.deleteSched);
}

// A null list returns false and changes nothing. Ordinals not listed here are skipped, entries
// whose ordinal is absent keep their current function, and if an ordinal occurs twice the later
// export wins.
bool BindSchedulerCalls(const OrdinalExport *exports, std::uint32_t count) {
    if (!exports) return false;
    SchedulerCalls &calls = Scheduler();
    for (std::uint32_t i = 0; i < count; ++i) {
        switch (exports[i].ordinal) {
        case TIMER_ADD_EVENT_ONE_SHOT:
            bind_export(calls.addEventOneShot, exports[i]);
            break;
        case TIMER_START_SCHED:
            bind_export(calls.startSched, exports[i]);
            break;
        case TIMER_CONTINUE_SCHED:
            bind_export(calls.continueSched, exports[i]);
            break;
        case TIMER_STOP_SCHED:
            bind_export(calls.stopSched, exports[i]);
            break;
        case TIMER_PAUSE_SCHED:
            bind_export(calls.pauseSched, exports[i]);
            break;
        case TIMER_DELETE_SCHED:
            bind_export(calls.deleteSched, exports[i]);
            break;
        case TIMER_CREATE_SCHED:
            bind_export(calls.createSched, exports[i]);
            break;
        default:
            break;
        }
    }
    SchedulerLoaded() = true;
    return true;
}

void UnbindSchedulerCalls() {
    // Replaces the whole table, so no pointer from the export list stays behind in it. The table
    // object itself stays the same, and references from Scheduler() remain valid.
    Scheduler() = Completed(SchedulerCalls{}, CompleteSchedulerCalls);
    SchedulerLoaded() = false;
}
