/*
 * Builds the same list of shapes on each call by drawing positions, colours and points in a fixed
 * order from one seeded sequence, so adding or moving a draw changes what follows.
 */
#include "page_shapes.h"

namespace page_bench {

const std::uint8_t kPatternRows[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};

std::vector<Shape> make_page() {
    std::uint32_t seed = 12345;
    auto next = [&seed](int range) {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % std::uint32_t(range));
    };
    std::vector<Shape> page;
    page.reserve(kShapes);
    for (int i = 0; i < kShapes; ++i) {
        Shape s{};
        const Kind cycle[] = {Kind::Box, Kind::Ellipse, Kind::Polyline, Kind::DottedFrame};
        // 40 is a multiple of 4, so the pattern areas take places that would have been boxes,
        // leaving 450 boxes.
        s.kind = i % 40 == 0 ? Kind::PatternFill : cycle[i % 4];
        s.left = next(kWidth - 200);
        s.top = next(kHeight - 200);
        // At most 1399 + 8 + 189 = 1596, inside the page; the 8 keeps the ranges for the points
        // above zero.
        s.right = s.left + 8 + next(190);
        s.bottom = s.top + 8 + next(190);
        s.pen = std::uint32_t(next(1 << 24));
        s.fill = std::uint32_t(next(1 << 24));
        for (Point &p : s.points)
            p = {s.left + next(s.right - s.left), s.top + next(s.bottom - s.top)};
        page.push_back(s);
    }
    return page;
}

} // namespace page_bench
