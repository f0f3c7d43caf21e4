// Wide results held to the range of an int32: sizes and positions come from script values,
// and a product or sum of them must not overflow the records' fields.
#pragma once

#include <algorithm>
#include <cstdint>

inline std::int32_t held_to_int32(std::int64_t v) {
    return std::int32_t(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

inline std::int32_t held_to_int32(double v) {
    return std::int32_t(std::clamp(v, double(INT32_MIN), double(INT32_MAX)));
}
