// The loader of the main program binds these ordinals; they are fixed.
#include "timer/timer.h"

#include <iterator>

namespace {

#define TIMER_EXPORT(ordinal, fn)                                                                  \
    { ordinal, #fn, reinterpret_cast<void *>(&fn) }

const OrdinalExport timer_exports[] = {
    TIMER_EXPORT(2, InitSched),        TIMER_EXPORT(3, AddEventRect),
    TIMER_EXPORT(4, AddEventPoints),   TIMER_EXPORT(5, AddTextToObject),
    TIMER_EXPORT(6, DeleteEvent),      TIMER_EXPORT(7, DeleteAllEvents),
    TIMER_EXPORT(8, ResetSched),       TIMER_EXPORT(9, StartSched),
    TIMER_EXPORT(10, ContinueSched),   TIMER_EXPORT(11, StopSched),
    TIMER_EXPORT(12, PauseSched),      TIMER_EXPORT(13, DeleteSched),
    TIMER_EXPORT(14, DeleteAllScheds), TIMER_EXPORT(15, CreateSched),
    TIMER_EXPORT(16, AddEventOneShot), TIMER_EXPORT(17, SetPageOffset),
};

#undef TIMER_EXPORT

} // namespace

const OrdinalExport *timer_ordinal_table(std::uint32_t *count) {
    if (count) *count = static_cast<std::uint32_t>(std::size(timer_exports));
    return timer_exports;
}
