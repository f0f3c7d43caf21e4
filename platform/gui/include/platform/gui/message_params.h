// Packing of message parameters. wParam and lParam are 64 bits wide; the packed halves
// inside them stay 16 bits, and mouse coordinates are signed halves, so a point left or
// above a window that holds the capture comes back negative.
#pragma once

#include <cstdint>

using WParam = std::uint64_t;
using LParam = std::int64_t;
using LResult = std::int64_t;

constexpr std::uint16_t LOWORD(std::uint64_t v) {
    return std::uint16_t(v & 0xFFFF);
}
constexpr std::uint16_t HIWORD(std::uint64_t v) {
    return std::uint16_t((v >> 16) & 0xFFFF);
}
constexpr std::uint32_t MAKELONG(std::uint16_t low, std::uint16_t high) {
    return std::uint32_t(low) | (std::uint32_t(high) << 16);
}
constexpr WParam MAKEWPARAM(int low, int high) {
    return MAKELONG(std::uint16_t(low), std::uint16_t(high));
}
// A 32-bit value as the classic API keeps it in lParam: sign-extended from bit 31.
constexpr LParam MAKELPARAM(int low, int high) {
    return std::int32_t(MAKELONG(std::uint16_t(low), std::uint16_t(high)));
}
constexpr int GET_X_LPARAM(LParam v) {
    return std::int16_t(LOWORD(std::uint64_t(v)));
}
constexpr int GET_Y_LPARAM(LParam v) {
    return std::int16_t(HIWORD(std::uint64_t(v)));
}
