// Window units to device units by the zoom percentages. Products are formed in 64 bits and
// held to the coordinate limit, so large pages do not overflow at high zoom; the + 0.5 with
// truncation toward zero is kept, since stored geometry was computed that way (-3 at 150 % is -4, 3
// is 5).
#include "app/windows/cpr_win.h"
#include "app/windows/int_range.h"

#include <cstdint>

namespace {
int scale_by(int value, int zoom) {
    if (zoom == 100) return held_to_coordinate(std::int64_t(value));
    return held_to_coordinate(static_cast<double>(static_cast<std::int64_t>(value) * zoom) / 100.0 +
                              0.5);
}

int unscale_by(int value, int zoom) {
    if (zoom == 100 || zoom == 0) return held_to_coordinate(std::int64_t(value));
    return held_to_coordinate(value * 100.0 / zoom + 0.5);
}
} // namespace

int CPR_WIN::ScaleX(int x) const {
    return scale_by(x, zoomX);
}
int CPR_WIN::ScaleY(int y) const {
    return scale_by(y, zoomY);
}
int CPR_WIN::UnscaleX(int x) const {
    return unscale_by(x, zoomX);
}
int CPR_WIN::UnscaleY(int y) const {
    return unscale_by(y, zoomY);
}

void CPR_WIN::ScaleZoomedPairs(const std::int32_t *from, std::int32_t *to, int pairs) const {
    for (int i = 0; i < pairs; ++i) {
        to[2 * i] = ScaleX(from[2 * i]);
        to[2 * i + 1] = ScaleY(from[2 * i + 1]);
    }
}

namespace {
using Convert = int (CPR_WIN::*)(int) const;

void convert_rect(const CPR_WIN &window, std::int32_t *rect, Convert x, Convert y) {
    if (window.zoomX == 100 && window.zoomY == 100) return;
    rect[0] = (window.*x)(rect[0]);
    rect[1] = (window.*y)(rect[1]);
    rect[2] = (window.*x)(rect[2]);
    rect[3] = (window.*y)(rect[3]);
}
} // namespace

void CPR_WIN::ScaleRect(std::int32_t *rect) const {
    convert_rect(*this, rect, &CPR_WIN::ScaleX, &CPR_WIN::ScaleY);
}

void CPR_WIN::UnscaleRect(std::int32_t *rect) const {
    convert_rect(*this, rect, &CPR_WIN::UnscaleX, &CPR_WIN::UnscaleY);
}
