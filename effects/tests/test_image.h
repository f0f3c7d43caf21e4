// Builders for image handles in tests: a handle of any depth and size with a given colour
// table, and readers of single pixels by picture position.
#pragma once

#include "effects/image_handle.h"
#include "effects/pixel_block.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace test_image {

struct Spec {
    int width = 1;
    int height = 1; // negative: top-down
    int bits = 32;
    bool masks = false;
    std::uint32_t mask[3] = {0, 0, 0};
    std::uint32_t colours_used = 0;
};

// An opaque colour as the 32-bit pixels hold it.
inline std::uint32_t rgb(unsigned r, unsigned g, unsigned b) {
    return 0xFF000000 | r << 16 | g << 8 | b;
}

inline Spec spec(int width, int height, int bits = 32) {
    Spec s;
    s.width = width;
    s.height = height;
    s.bits = bits;
    return s;
}

// A pixel block, zero-filled, with a grey ramp colour table for palette depths.
MemHandle make_dib(const Spec &spec);
// An image handle around a new pixel block.
MemHandle make_image(const Spec &spec);
MemHandle make_image32(int width, int height, std::uint32_t fill = 0);
void free_image(MemHandle h);
void set_transparency(MemHandle h, std::int32_t mode, std::uint32_t key);
// Replaces the handle's pixel block field and gives the old one.
MemHandle swap_pixels_field(MemHandle h, MemHandle pixels);

// Access through the handle; rows are stored bottom-up, y counts stored rows.
struct Access {
    explicit Access(MemHandle h);
    ~Access();
    zarn_effects::ImageHandle *image;
    unsigned char *block;
    zarn_effects::DibLayout layout;
    unsigned char *row(int y) const { return block + layout.head_size + y * layout.stride; }
    std::uint32_t *px32(int x, int y) const {
        return reinterpret_cast<std::uint32_t *>(row(y)) + x;
    }
    std::uint32_t *table() const {
        return reinterpret_cast<std::uint32_t *>(block + 40 + (layout.has_masks ? 12 : 0));
    }
    std::vector<unsigned char> pixels() const { return {row(0), row(0) + layout.pixel_bytes}; }
    MemHandle handle;
};

std::vector<std::uint32_t> words32(MemHandle h);
void set_words32(MemHandle h, const std::vector<std::uint32_t> &words);

} // namespace test_image
