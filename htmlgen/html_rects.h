// Rectangle arithmetic of the element writers. Rectangles run from left and top up to, not
// including, right and bottom; areas are 64-bit so large pages cannot overflow them.
#pragma once

#include "htmlgen/zarn_htmls.h"

#include <algorithm>
#include <cstdint>

inline bool rect_is_empty(const HtmlRect &r) {
    return r.right <= r.left || r.bottom <= r.top;
}
inline std::int64_t rect_area(const HtmlRect &r) {
    return static_cast<std::int64_t>(r.right - r.left) * (r.bottom - r.top);
}
inline HtmlRect rect_intersection(const HtmlRect &a, const HtmlRect &b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}
// The area of the common part; 0 when they do not meet.
inline std::int64_t rect_common_area(const HtmlRect &a, const HtmlRect &b) {
    HtmlRect common = rect_intersection(a, b);
    return rect_is_empty(common) ? 0 : rect_area(common);
}
// Grows the union by the rectangle; an empty union becomes the rectangle.
inline void rect_add_to_union(HtmlRect &u, const HtmlRect &r) {
    if (rect_is_empty(u)) {
        u = r;
        return;
    }
    u = {std::min(u.left, r.left), std::min(u.top, r.top), std::max(u.right, r.right),
         std::max(u.bottom, r.bottom)};
}
inline bool rect_equal(const HtmlRect &a, const HtmlRect &b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
