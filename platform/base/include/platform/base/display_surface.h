// Hooks through which plain libraries reach the drawing layer without linking it: deleting
// a cached display bitmap and copying a packed bitmap onto a device context. Both are named
// by 32-bit ids that the drawing layer hands out; until it installs its hooks the calls fail.
#pragma once

#include <cstdint>

struct DibCopyRequest {
    std::uint32_t device_context;
    std::int32_t dest_x, dest_y, dest_width, dest_height;
    std::int32_t src_x, src_y, src_width, src_height;
    const void *bits;        // pixel rows, bottom row first
    const void *bitmap_info; // 40-byte header, then masks and colour table
    std::uint32_t colour_use;
    std::uint32_t raster_op;
};

using DisplayObjectDeleter = bool (*)(std::uint32_t object);
using DibCopier = bool (*)(const DibCopyRequest &request);

void platform_set_display_object_deleter(DisplayObjectDeleter deleter);
void platform_set_dib_copier(DibCopier copier);

// False when no hook is installed or the hook refused.
bool platform_delete_display_object(std::uint32_t object);
bool platform_copy_dib(const DibCopyRequest &request);
