// A hook through which plain libraries (the scheduler, the FTP client) post a message to a
// window without linking the window layer. Any thread may post; the window layer installs
// the poster and delivers on the user-interface thread. Until it does, posts fail.
#pragma once

#include <cstdint>

using WindowPoster = bool (*)(std::uint32_t window, std::uint32_t message, std::uint64_t wparam,
                              std::int64_t lparam);

void platform_set_window_poster(WindowPoster poster);

// False when no poster is installed or the poster refused (a window that is gone).
bool platform_post_window_message(std::uint32_t window, std::uint32_t message, std::uint64_t wparam,
                                  std::int64_t lparam);
