// A capture of a memory context's bitmap as a device-independent bitmap laid out as a BMP file
// in one locked movable block (file header, info header, colour table, colour masks, rows
// bottom first), so that it can be stretched onto a printer or another context.
#pragma once

#include "platform/base/movable_memory.h"

#include <cstddef>
#include <cstdint>

class DrawContext;

class CDib {
public:
    // Captures the bitmap selected into the memory context at the bit count (1, 4, 8, 16, 24
    // or 32; another count takes the bitmap's own); `compress` asks for run-length rows at 4
    // and 8 bits, which this capture stores uncompressed. Empty when the context has no
    // bitmap or memory runs out.
    CDib(DrawContext *memory, int bit_count, bool compress);
    ~CDib();
    CDib(const CDib &) = delete;
    CDib &operator=(const CDib &) = delete;

    // The whole bitmap into the rectangle; false without a block or when nothing was drawn.
    bool Stretch(DrawContext *dc, int x, int y, int width, int height, std::uint32_t rop) const;

    MemHandle block() const { return block_; }
    std::uint32_t length() const { return length_; }
    int bitCount() const { return bitCount_; }
    // Parts of the locked block; null when empty.
    const std::uint8_t *fileHeader() const { return address_; }
    const std::uint8_t *infoHeader() const { return address_ ? address_ + 14 : nullptr; }
    const std::uint8_t *colourTable() const { return address_ ? address_ + 54 : nullptr; }
    const std::uint8_t *bits() const { return bits_; }

private:
    MemHandle block_ = 0;
    std::uint32_t length_ = 0;
    int bitCount_ = 0;
    std::uint8_t *address_ = nullptr;
    std::uint8_t *bits_ = nullptr;
};
