// Questions that plain libraries (the scheduler) ask about windows without linking the window
// layer. The window layer installs the answers, which any thread may ask; until it does, no
// window exists. The asker may hold locks of its own (the scheduler's tick does), so an answer
// takes no lock that the window layer holds while it calls into other libraries.
#pragma once

#include <cstdint>

struct WindowQueries {
    bool (*exists)(std::uint32_t window);
    // The client area's size; false for a window that does not exist.
    bool (*client_size)(std::uint32_t window, std::int32_t *width, std::int32_t *height);
};

// The table must outlive its installation; null uninstalls.
void platform_set_window_queries(const WindowQueries *queries);

bool platform_window_exists(std::uint32_t window);
// False, with 0 x 0, when the window does not exist or nothing answers.
bool platform_window_client_size(std::uint32_t window, std::int32_t *width, std::int32_t *height);
