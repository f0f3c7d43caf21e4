#include "platform/base/window_query.h"

#include <atomic>

namespace {
std::atomic<const WindowQueries *> installed_queries{nullptr};
} // namespace

void platform_set_window_queries(const WindowQueries *queries) {
    installed_queries = queries;
}

bool platform_window_exists(std::uint32_t window) {
    const WindowQueries *q = installed_queries;
    return q && q->exists && q->exists(window);
}

bool platform_window_client_size(std::uint32_t window, std::int32_t *width, std::int32_t *height) {
    *width = 0;
    *height = 0;
    const WindowQueries *q = installed_queries;
    if (q && q->client_size && q->client_size(window, width, height)) return true;
    *width = 0;
    *height = 0;
    return false;
}
