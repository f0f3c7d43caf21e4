#include "platform/base/window_post.h"

#include <atomic>

namespace {
std::atomic<WindowPoster> poster_hook{nullptr};
} // namespace

void platform_set_window_poster(WindowPoster poster) {
    poster_hook = poster;
}

bool platform_post_window_message(std::uint32_t window, std::uint32_t message, std::uint64_t wparam,
                                  std::int64_t lparam) {
    WindowPoster p = poster_hook;
    return p && p(window, message, wparam, lparam);
}
