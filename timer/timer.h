// The exports of the timer library: schedules of timed events for host windows, all ticked
// from one periodic timer on the library's own thread. Schedule handles and event indexes are
// slot indexes; windows are 32-bit window ids. Ticks reach windows only by posted messages:
// the one-shot events' own messages, and the invalidations of platform/base/window_invalidate.h.
//
// Every export and every tick take one lock, so an export never meets a schedule or an event
// half changed by a tick, and a schedule or an event deleted by an export is never touched by
// a later tick. While a schedule runs, its tick thread writes the x and y integers given to
// AddEventRect and the text buffers given to AddTextToObject; the caller reads them through
// std::atomic_ref while its schedule runs (a text then reads whole or empty), or plainly once
// the schedule is stopped, paused or deleted. Posters must not call these exports back.
#pragma once

#include "platform/base/ordinal_export.h"

#include <cstdint>

extern "C" {

struct SchedPoint {
    std::int32_t x, y;
};

std::int32_t InitSched(std::int32_t schedule, std::int32_t page_width, std::int32_t page_height);
std::int32_t AddEventRect(std::int32_t schedule, std::int32_t *x, std::int32_t *y,
                          std::int32_t *width, std::int32_t *height, std::int32_t direction,
                          double start_delay, double speed, std::int32_t repeat, std::int32_t blink,
                          double blink_interval);
std::int32_t AddEventPoints(std::int32_t schedule, const SchedPoint *points, std::int32_t count,
                            std::int32_t direction, double start_delay, double speed,
                            std::int32_t repeat, std::int32_t blink, double blink_interval);
std::int32_t AddTextToObject(std::int32_t schedule, std::int32_t event, char *text,
                             const std::int32_t *text_size);
std::int32_t DeleteEvent(std::int32_t schedule, std::int32_t event);
std::int32_t DeleteAllEvents(std::int32_t schedule);
std::int32_t ResetSched(std::int32_t schedule);
std::int32_t StartSched(std::int32_t schedule, std::int32_t duration_ms);
std::int32_t ContinueSched(std::int32_t schedule);
std::int32_t StopSched(std::int32_t schedule);
std::int32_t PauseSched(std::int32_t schedule);
std::int32_t DeleteSched(std::int32_t schedule);
std::int32_t DeleteAllScheds(std::int32_t unused);
// -1 when no schedule could be made.
std::int32_t CreateSched(std::uint32_t host_window);
std::int32_t AddEventOneShot(std::int32_t schedule, std::uint32_t window, std::uint32_t message,
                             std::uint64_t wparam, std::int64_t lparam, std::int32_t delay_ms);
std::int32_t SetPageOffset(std::int32_t schedule, std::int32_t x, std::int32_t y);

// The ordinal table: every export with its ordinal, in ordinal order.
const OrdinalExport *timer_ordinal_table(std::uint32_t *count);
}
