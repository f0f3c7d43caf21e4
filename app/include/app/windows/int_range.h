// Wide results held to the range of an int32: sizes and positions come from script values,
// and a product or sum of them must not overflow the records' fields.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

inline std::int32_t held_to_int32(std::int64_t v) {
    return std::int32_t(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

inline std::int32_t held_to_int32(double v) {
    if (!(v == v)) return 0; // not a number
    return std::int32_t(std::clamp(v, double(INT32_MIN), double(INT32_MAX)));
}

// Geometry read from a definition or passed to a built-in is held to what a display and a
// backing image can hold, so that sums and differences of a few such values stay far inside
// an int. Positions and page coordinates (in page units and in device pixels) keep within
// ±2^24, Qt's own limit for a widget's size; the sizes of windows, panels, panes and fields,
// and line widths, within 8,192 pixels, so that a window's backing image stays below 256 MB.
constexpr std::int32_t COORDINATE_LIMIT = 1 << 24;
constexpr std::int32_t EXTENT_LIMIT = 8192;

inline std::int32_t held_to_coordinate(std::int64_t v) {
    return std::int32_t(std::clamp<std::int64_t>(v, -COORDINATE_LIMIT, COORDINATE_LIMIT));
}

inline std::int32_t held_to_coordinate(double v) {
    return held_to_coordinate(std::int64_t(held_to_int32(v)));
}

// Sizes may be negative where a caller gives corner points in the wrong order.
inline std::int32_t held_to_extent(std::int64_t v) {
    return std::int32_t(std::clamp<std::int64_t>(v, -EXTENT_LIMIT, EXTENT_LIMIT));
}

inline std::int32_t held_to_extent(double v) {
    return held_to_extent(std::int64_t(held_to_int32(v)));
}

// A window's pixels are also kept twice by the toolkit: its area stays within that of the
// largest displays (8K), the height giving way, so that a window of any size asked for keeps
// its images within a few hundred megabytes.
constexpr std::int64_t WINDOW_AREA_LIMIT = 7680 * 4320;

// The height of a window `width` wide: held to the extent limit, then to the area limit.
inline std::int32_t held_window_height(std::int64_t width, std::int64_t height) {
    const std::int32_t h = held_to_extent(height);
    const std::int64_t w = std::max<std::int64_t>(1, std::abs(held_to_extent(width)));
    if (std::int64_t(h < 0 ? -h : h) * w <= WINDOW_AREA_LIMIT) return h;
    const auto most = std::int32_t(WINDOW_AREA_LIMIT / w);
    return h < 0 ? -most : most;
}
