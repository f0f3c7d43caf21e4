// Frees an image handle with its head copy and pixel block, as the imaging library does; for
// tests, fuzzing and benchmarks, which stand in for it.
#pragma once

#include "effects/image_handle.h"

inline void release_image(MemHandle h) {
    auto *image = static_cast<zarn_effects::ImageHandle *>(mem_lock(h));
    if (!image) return;
    mem_free(image->header);
    mem_free(image->pixels);
    mem_free(h);
}
