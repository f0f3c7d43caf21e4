// The shared timer's tick period, worked out from the smallest period the timer supports.
#pragma once

#include <cstdint>
#include <optional>

namespace timer_lib {

// In ms; nullopt (capabilities unreadable) gives the slowest period.
std::int32_t tick_period_for(std::optional<std::uint32_t> smallest_period_ms);

} // namespace timer_lib
