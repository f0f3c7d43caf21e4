/*
 * Builds DIBs and image handles for the tests and gives locked access to their pixels. make_dib
 * lays out the header, masks, grey ramp and zeroed rows; make_image wraps the result in a handle,
 * which from then on owns the block until free_image. Access holds two locks while it lives, and
 * words32 and set_words32 use one to copy whole 32-bit images.
 */
#include "test_image.h"

#include "release_image.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace zarn_effects;

namespace test_image {

MemHandle make_dib(const Spec &s) {
    BitmapInfoHeader info{};
    info.biSize = 40;
    info.biWidth = s.width;
    info.biHeight = s.height;
    info.biPlanes = 1;
    info.biBitCount = std::uint16_t(s.bits);
    info.biCompression = s.masks ? kBiBitfields : kBiRgb;
    info.biClrUsed = s.colours_used;
    // Needs the depth, compression and colour count set above, as the size of masks and table
    // follows from them.
    std::size_t head = dib_head_size(info);
    int h = s.height < 0 ? -s.height : s.height;
    std::size_t bytes = head + row_bytes(s.width, s.bits) * h;
    MemHandle m = mem_alloc(kMemMoveable | kMemZeroInit, bytes);
    auto *p = static_cast<unsigned char *>(mem_lock(m));
    std::memcpy(p, &info, 40);
    if (s.masks) std::memcpy(p + 40, s.mask, 12);
    // Whatever the head holds beyond header and masks is colour table: 1024 / 4 = 256 entries at 8
    // bits, none at 32.
    std::size_t colours = (head - 40 - (s.masks ? 12 : 0)) / 4;
    for (std::size_t i = 0; i < colours; ++i) {
        // At 16 colours the ramp climbs in steps of 17 up to 255; the test avoids dividing by zero
        // for a table of one entry.
        std::uint8_t g = std::uint8_t(colours > 1 ? i * 255 / (colours - 1) : 0);
        std::uint8_t e[4] = {g, g, g, 0};
        std::memcpy(p + 40 + (s.masks ? 12 : 0) + 4 * i, e, 4);
    }
    mem_unlock(m);
    return m;
}

MemHandle make_image(const Spec &s) {
    return CreateImageHandleFromDib(make_dib(s));
}

MemHandle make_image32(int width, int height, std::uint32_t fill) {
    Spec s;
    s.width = width;
    s.height = height;
    MemHandle h = make_image(s);
    set_words32(h, std::vector<std::uint32_t>(std::size_t(width) * height, fill));
    return h;
}

void free_image(MemHandle h) {
    release_image(h);
}

void set_transparency(MemHandle h, std::int32_t mode, std::uint32_t key) {
    ImageHandle *image = LockImageHandle(h);
    image->transparencyMode = mode;
    image->keyColor = key;
    mem_unlock(h);
}

MemHandle swap_pixels_field(MemHandle h, MemHandle pixels) {
    ImageHandle *image = LockImageHandle(h);
    MemHandle old = image->pixels;
    image->pixels = pixels;
    mem_unlock(h);
    return old;
}

Access::Access(MemHandle h) : handle(h) {
    image = LockImageHandle(h);
    EXPECT_NE(image, nullptr);
    block = static_cast<unsigned char *>(mem_lock(image->pixels));
    EXPECT_TRUE(describe_dib(block, mem_size(image->pixels), layout));
}

Access::~Access() {
    // The pixel block goes first, because its handle is read from the image, which is valid only
    // while locked.
    mem_unlock(image->pixels);
    mem_unlock(handle);
}

std::vector<std::uint32_t> words32(MemHandle h) {
    Access a(h);
    auto *p = reinterpret_cast<std::uint32_t *>(a.row(0));
    // 32-bit rows need no padding, so the rows join into one run of words, bottom row first.
    return {p, p + std::size_t(a.layout.width) * a.layout.height};
}

void set_words32(MemHandle h, const std::vector<std::uint32_t> &words) {
    Access a(h);
    std::memcpy(a.row(0), words.data(), words.size() * 4);
}

} // namespace test_image
