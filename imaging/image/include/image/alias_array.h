// AliasArray: the edge anti-alias corrections of an image, computed once from the one-bit
// mask of its shape. At every convex corner of the shape the step that ends there is measured
// and the pixels along it are faded linearly: each entry names a pixel (relative to the top-left
// of the drawing rectangle), a coverage percentage p and the neighbours it blends with. After
// the image is drawn, the entries repaint those pixels as blends of their neighbours.
#pragma once

#include "platform/base/movable_memory.h"

#include <cstdint>
#include <vector>

class DrawContext;

// Flags of the pixels an entry blends, and the coverage in the low 16 bits.
constexpr std::uint32_t ALIAS_UPPER_LEFT = 0x80000000, ALIAS_UP = 0x40000000,
                        ALIAS_UPPER_RIGHT = 0x20000000, ALIAS_LEFT = 0x10000000,
                        ALIAS_SELF = 0x08000000, ALIAS_RIGHT = 0x04000000,
                        ALIAS_LOWER_LEFT = 0x02000000, ALIAS_DOWN = 0x01000000,
                        ALIAS_LOWER_RIGHT = 0x00800000;
constexpr std::uint32_t ALIAS_ALL_PIXELS = 0xFF800000;
constexpr std::uint32_t ALIAS_COVERAGE_MASK = 0xFFFF;

struct AliasEntry {
    std::int32_t x = 0, y = 0;
    std::uint32_t value = 0;
};

class AliasArray {
public:
    // Builds the entries from a packed one-bit DIB (bit 1 is the shape); the caller keeps and
    // frees it. No block, or one that is not a whole one-bit DIB, gives no entries.
    explicit AliasArray(MemHandle packed_dib);
    virtual ~AliasArray() = default;

    // Repaints the listed pixels of the drawn rectangle (left, top, right, bottom inclusive)
    // on the context's pixels; nothing on a context without pixels.
    void Draw(DrawContext *dc, int left, int top, int right, int bottom) const;

    // Sorted by row, then column; entries of one pixel newest first, so the oldest decides.
    const std::vector<AliasEntry> &Entries() const { return entries_; }
    int Count() const { return int(entries_.size()); }

private:
    std::vector<AliasEntry> entries_;
};
