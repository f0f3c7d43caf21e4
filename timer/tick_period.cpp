/*
 * Maps the timer's smallest supported period to one of five fixed tick periods, by range.
 */
#include "timer/tick_period.h"

namespace timer_lib {

std::int32_t tick_period_for(std::optional<std::uint32_t> smallest_period_ms) {
    if (!smallest_period_ms) return 500;
    const std::uint32_t p = *smallest_period_ms;
    // Tested before the range below 10, which would otherwise turn 0 into 150.
    if (p == 0) return 250;
    if (p < 10) return 150;
    if (p < 20) return 200;
    if (p < 50) return 300;
    return 500;
}

} // namespace timer_lib
