/*
 * Forwards display requests to two installable hooks and reports false while a hook is null. Each
 * call loads its pointer once, so the pointer tested is the one called.
 */
#include "platform/base/display_surface.h"

#include <atomic>

namespace {
std::atomic<DisplayObjectDeleter> deleter_hook{nullptr};
std::atomic<DibCopier> copier_hook{nullptr};
} // namespace

void platform_set_display_object_deleter(DisplayObjectDeleter deleter) {
    deleter_hook = deleter;
}
void platform_set_dib_copier(DibCopier copier) {
    copier_hook = copier;
}

bool platform_delete_display_object(std::uint32_t object) {
    DisplayObjectDeleter d = deleter_hook;
    return d && d(object);
}

bool platform_copy_dib(const DibCopyRequest &request) {
    DibCopier c = copier_hook;
    return c && c(request);
}
