// The page every side of the drawing benchmark draws: 2,000 shapes in a 1600 x 1200 page,
// made from a fixed seed. Boxes and ellipses are filled and outlined with one-pixel pens,
// polylines are one pixel wide, dotted frames are hollow, and 50 areas take an 8 x 8 pattern.
#pragma once

#include <cstdint>
#include <vector>

namespace page_bench {

constexpr int kWidth = 1600;
constexpr int kHeight = 1200;
constexpr int kShapes = 2000;

enum class Kind { Box, Ellipse, Polyline, DottedFrame, PatternFill };

struct Point {
    int x, y;
};

struct Shape {
    Kind kind;
    int left, top, right, bottom; // right and bottom lie outside
    std::uint32_t pen;            // 0xRRGGBB
    std::uint32_t fill;
    Point points[5];
};

std::vector<Shape> make_page();
// Rows of the 8 x 8 pattern, leftmost pixel in the top bit; a set bit is white, a clear bit
// takes the pattern colour below.
extern const std::uint8_t kPatternRows[8];
constexpr std::uint32_t kPatternInk = 0x204080;

} // namespace page_bench
