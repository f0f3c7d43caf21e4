// Flattening quadratic curves into straight pieces, in fixed device units (1/32 pixel with
// kFixedBits more fraction bits).
#pragma once

#include "geometry.h"

#include <cstdint>

namespace swf {

struct Point {
    int64_t x, y;
};

constexpr int kMaxCurveDepth = 20;

// Halves the curve a-c-b until its middle point and its control point fall in the same
// 1/32 pixel, at most kMaxCurveDepth levels deep, and hands each piece to `piece(from, to)`.
template <class Piece> void flatten_curve(Point a, Point c, Point b, Piece &&piece, int depth = 0) {
    Point ac{(a.x + c.x) >> 1, (a.y + c.y) >> 1}, cb{(c.x + b.x) >> 1, (c.y + b.y) >> 1};
    Point mid{(ac.x + cb.x) >> 1, (ac.y + cb.y) >> 1};
    bool flat = (mid.x >> kFixedBits) == (c.x >> kFixedBits) &&
                (mid.y >> kFixedBits) == (c.y >> kFixedBits);
    if (flat || depth >= kMaxCurveDepth) {
        piece(a, b);
        return;
    }
    flatten_curve(a, ac, mid, piece, depth + 1);
    flatten_curve(mid, cb, b, piece, depth + 1);
}

} // namespace swf
