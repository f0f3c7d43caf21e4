// Pictures for the imaging tests, written with the reference libraries, and small helpers.
#pragma once

#include "imaging/zarn_img.h"
#include "platform/base/movable_memory.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace imaging_test {

// RGBA pixels, top-down.
struct Rgba {
    int width, height;
    std::vector<std::uint8_t> pixels; // 4 bytes a pixel
};

void write_png(const std::string &path, const Rgba &picture, bool alpha);
struct GifFrame {
    int left, top, width, height, delay, disposal;
    std::uint8_t index; // every pixel's palette index
};
void write_gif(const std::string &path, int width, int height, const std::vector<GifFrame> &frames,
               int loops);
void write_jpeg(const std::string &path, int width, int height);
std::vector<std::uint8_t> file_bytes(const std::string &path);
void write_bytes(const std::string &path, const std::vector<std::uint8_t> &bytes);

// A new 24-bit DIB, bottom-up, every pixel from colour(x, y) as 0x00RRGGBB (y from the top).
template <class F> MemHandle make_dib24(int width, int height, F colour) {
    const std::size_t stride = (std::size_t(width) * 3 + 3) & ~std::size_t(3);
    MemHandle h = mem_alloc(kMemMoveable | kMemZeroInit, 40 + stride * height);
    auto *p = static_cast<std::uint8_t *>(mem_lock(h));
    const std::int32_t head[] = {40, width, height};
    std::memcpy(p, head, 12);
    p[12] = 1, p[14] = 24;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = colour(x, y);
            std::uint8_t *px = p + 40 + (height - 1 - y) * stride + 3 * x;
            px[0] = std::uint8_t(c), px[1] = std::uint8_t(c >> 8), px[2] = std::uint8_t(c >> 16);
        }
    mem_unlock(h);
    return h;
}
std::vector<std::uint8_t> block_bytes(MemHandle h);
// Pixel (x, y from the top) of a handle as 0x00RRGGBB through its own DIB.
std::uint32_t rgb_at(std::uint32_t image, int x, int y);

} // namespace imaging_test
