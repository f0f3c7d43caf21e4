/*
 * Builds a packed bitmap with a computed picture, wraps it in an image handle, and later puts its
 * pixels back or hashes them. The constructor fills original first and copies it into the block,
 * so that copy is what restore writes back after an effect has changed the handle's pixels.
 * restore and hash find the rows through describe_dib, not through the layout the constructor
 * used.
 */
#include "bench_image.h"

#include "effects/image_handle.h"
#include "effects/pixel_block.h"
#include "effects/tests/release_image.h"

#include <cstring>

using namespace zarn_effects;

std::uint64_t fnv1a(const unsigned char *p, std::size_t n, std::uint64_t h) {
    for (std::size_t i = 0; i < n; ++i)
        h = (h ^ p[i]) * 1099511628211u;
    return h;
}

BenchImage::BenchImage(int w, int h, int b) : width(w), height(h), bits(b) {
    BitmapInfoHeader info{40, w, h, 1, std::uint16_t(b), kBiRgb, 0, 0, 0, 0, 0};
    const std::size_t head = dib_head_size(info), stride = row_bytes(w, b);
    MemHandle dib = mem_alloc(kMemMoveable | kMemZeroInit, head + stride * h);
    auto *p = static_cast<unsigned char *>(mem_lock(dib));
    std::memcpy(p, &info, 40);
    // Entry 5 has v = 265 mod 256 = 9 and becomes 9, 4, 246, 0. The loop does nothing when head is
    // 40.
    for (std::size_t i = 0; i < (head - 40) / 4; ++i) { // colour table: a dark and light mix
        const std::uint8_t v = std::uint8_t(i * 53);
        const std::uint8_t e[4] = {v, std::uint8_t(v / 2), std::uint8_t(255 - v), 0};
        std::memcpy(p + 40 + 4 * i, e, 4);
    }
    original.resize(stride * h);
    for (int y = 0; y < h; ++y)
        for (std::size_t x = 0; x < stride; ++x) // smooth gradients with some texture
            original[y * stride + x] =
                std::uint8_t((x * 3 + y * 2 + ((x * 7919 + y * 104729) % 23)) & 0xFF);
    if (b == 32)
        for (std::size_t i = 3; i < original.size(); i += 4)
            original[i] = 255;
    std::memcpy(p + head, original.data(), original.size());
    mem_unlock(dib);
    handle = CreateImageHandleFromDib(dib);
}

BenchImage::~BenchImage() {
    release_image(handle);
}

void BenchImage::restore() {
    ImageHandle *image = LockImageHandle(handle);
    auto *p = static_cast<unsigned char *>(mem_lock(image->pixels));
    DibLayout l;
    describe_dib(p, mem_size(image->pixels), l);
    // Copies the full original size, so the block must keep the dimensions and depth it was built
    // with.
    std::memcpy(p + l.head_size, original.data(), original.size());
    mem_unlock(image->pixels);
    image->transparencyMode = -1;
    image->keyColor = 0;
    mem_unlock(handle);
}

// Covers the header and colour table too, but not transparencyMode or keyColor, which live in the
// ImageHandle.
std::uint64_t BenchImage::hash() const {
    ImageHandle *image = LockImageHandle(handle);
    auto *p = static_cast<unsigned char *>(mem_lock(image->pixels));
    DibLayout l;
    describe_dib(p, mem_size(image->pixels), l);
    std::uint64_t h = fnv1a(p, l.head_size + l.pixel_bytes);
    mem_unlock(image->pixels);
    mem_unlock(handle);
    return h;
}
