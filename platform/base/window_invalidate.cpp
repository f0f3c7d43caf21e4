#include "platform/base/window_invalidate.h"

#include "platform/base/window_post.h"

namespace {

std::uint64_t pack_pair(std::int32_t low, std::int32_t high) {
    return static_cast<std::uint32_t>(low) |
           static_cast<std::uint64_t>(static_cast<std::uint32_t>(high)) << 32;
}

std::int32_t low_half(std::uint64_t v) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}

std::int32_t high_half(std::uint64_t v) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v >> 32));
}

} // namespace

bool platform_post_invalidate_rect(std::uint32_t window, const InvalidRect &rect, bool erase) {
    return platform_post_window_message(
        window, erase ? kInvalidateRectEraseMessage : kInvalidateRectMessage,
        pack_pair(rect.left, rect.top),
        static_cast<std::int64_t>(pack_pair(rect.right, rect.bottom)));
}

bool platform_post_invalidate_window(std::uint32_t window) {
    return platform_post_window_message(window, kInvalidateWindowEraseMessage, 0, 0);
}

InvalidRect platform_invalid_rect_of(std::uint64_t wparam, std::int64_t lparam) {
    const auto l = static_cast<std::uint64_t>(lparam);
    return {low_half(wparam), high_half(wparam), low_half(l), high_half(l)};
}
