// The page that every side of the painting benchmark draws: 2,000 objects on a page in a
// 1600 x 1200 image at a zoom, from a fixed seed: filled and outlined boxes, circles,
// polylines, 200 text fields and 50 textured boxes, geometry already zoomed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace paint_bench {

constexpr int kWidth = 1600;
constexpr int kHeight = 1200;

enum class Kind { Box, Circle, Polyline, TextField, TexturedBox };

struct Item {
    Kind kind;
    int x, y, w, h;                // zoomed; boxes and fields cover x .. x + w - 1
    int line_width;                // zoomed, at least 1
    std::uint32_t pen, fill, text; // 0xRRGGBB
    std::vector<int> points;       // zoomed pairs of polylines
    std::string label;
};

std::vector<Item> make_page(int zoom);
// Rows of the texture's 8 x 8 tile, leftmost pixel in the top bit; set bits are ink.
extern const std::uint8_t kTileRows[8];
constexpr std::uint32_t kTileInk = 0x306090;
constexpr int kTextPixels = 12;

} // namespace paint_bench
