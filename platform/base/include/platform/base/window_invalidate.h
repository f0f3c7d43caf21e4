// Posted messages through which a thread that may not touch widgets (the scheduler's tick) has
// a window repainted; the window layer serves them on the user-interface thread. Win32 has no
// message for this: WM_PAINT is made from the update region, never posted, and carries neither
// a rectangle nor the erase flag. So the ids lie above 0xFFFF, past every window message,
// private range and registered message of the system, and cannot clash with any of them.
#pragma once

#include <cstdint>

// Right and bottom exclusive, client coordinates.
struct InvalidRect {
    std::int32_t left, top, right, bottom;
};

// wParam: left in the low, top in the high 32 bits; lParam: right and bottom likewise.
constexpr std::uint32_t kInvalidateRectMessage = 0x10000;      // keep the background
constexpr std::uint32_t kInvalidateRectEraseMessage = 0x10001; // erase the background first
// The whole client area, background erased; wParam and lParam 0.
constexpr std::uint32_t kInvalidateWindowEraseMessage = 0x10002;

// False when the post failed (no poster, or a window that is gone).
bool platform_post_invalidate_rect(std::uint32_t window, const InvalidRect &rect, bool erase);
bool platform_post_invalidate_window(std::uint32_t window);

// For the window layer: the rectangle an invalidate-rectangle message carries.
InvalidRect platform_invalid_rect_of(std::uint64_t wparam, std::int64_t lparam);
