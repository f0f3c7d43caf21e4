// The step painters. Below L, T, R, B are the effect rectangle's edges, W = R - L, H = B - T,
// N the step count and s the current step; every copy comes from the target picture, which
// is the size of the client area and starts at 0, 0.
#include "imaging/controls/transitions.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

struct TransitionName {
    const char *name;
    int code;
};

constexpr TransitionName transition_names[] = {
    {"dissolve", TRANSITION_DISSOLVE},
    {"scroll right", TRANSITION_SCROLL_RIGHT},
    {"scroll left", TRANSITION_SCROLL_LEFT},
    {"scroll down", TRANSITION_SCROLL_DOWN},
    {"scroll up", TRANSITION_SCROLL_UP},
    {"wipe right", TRANSITION_WIPE_RIGHT},
    {"wipe left", TRANSITION_WIPE_LEFT},
    {"wipe down", TRANSITION_WIPE_DOWN},
    {"wipe up", TRANSITION_WIPE_UP},
    {"iris", TRANSITION_IRIS},
    {"zoom", TRANSITION_ZOOM},
    {"mosaic", TRANSITION_MOSAIC},
    {"iris circle", TRANSITION_IRIS_CIRCLE},
};

constexpr double SQUARE_ROOT_OF_TWO = 1.414213562;
constexpr int MOSAIC_BLOCKS_ACROSS = 100;
constexpr int MOSAIC_SLICES = 20;

int width_of(const EdgeRect &r) {
    return r.right - r.left;
}
int height_of(const EdgeRect &r) {
    return r.bottom - r.top;
}
bool is_last_step(const CEffectInfo &e) {
    return e.currentStep >= e.stepCount;
}
int extent_at(const CEffectInfo &e, int extent) {
    return TransitionExtent(extent, e.stepCount, e.currentStep);
}

void copy_from_target(CEffectInfo &e, DrawContext &window, int x, int y, int width, int height,
                      int source_x, int source_y) {
    if (width > 0 && height > 0)
        window.bitBlt(x, y, width, height, e.target, source_x, source_y, SRCCOPY);
}

void paint_scroll_step(CEffectInfo &e, DrawContext &window) {
    const EdgeRect &r = e.rect;
    const int w = width_of(r), h = height_of(r);
    switch (e.code) {
    case TRANSITION_SCROLL_LEFT: {
        const int x = is_last_step(e) ? r.left : std::max(r.left, r.right - extent_at(e, w));
        copy_from_target(e, window, x, r.top, r.right - x, h, r.left, r.top);
        break;
    }
    case TRANSITION_SCROLL_RIGHT: {
        const int d = is_last_step(e) ? w : std::min(w, extent_at(e, w));
        copy_from_target(e, window, r.left, r.top, d, h, r.right - d, r.top);
        break;
    }
    case TRANSITION_SCROLL_UP: {
        const int y = is_last_step(e) ? r.top : std::max(r.top, r.bottom - extent_at(e, h));
        copy_from_target(e, window, r.left, y, w, r.bottom - y, r.left, r.top);
        break;
    }
    default: {
        const int d = is_last_step(e) ? h : std::min(h, extent_at(e, h));
        copy_from_target(e, window, r.left, r.top, w, d, r.left, r.bottom - d);
        break;
    }
    }
}

void paint_wipe_step(CEffectInfo &e, DrawContext &window) {
    const EdgeRect &r = e.rect;
    const int w = width_of(r), h = height_of(r);
    EdgeRect area = r;
    const bool last = is_last_step(e);
    switch (e.code) {
    case TRANSITION_WIPE_LEFT:
        area.left = last ? r.left : std::max(r.left, r.right - extent_at(e, w));
        break;
    case TRANSITION_WIPE_RIGHT:
        area.right = last ? r.right : std::min(r.right, r.left + extent_at(e, w));
        break;
    case TRANSITION_WIPE_UP:
        area.top = last ? r.top : std::max(r.top, r.bottom - extent_at(e, h));
        break;
    default:
        area.bottom = last ? r.bottom : std::min(r.bottom, r.top + extent_at(e, h));
        break;
    }
    copy_from_target(e, window, area.left, area.top, width_of(area), height_of(area), area.left,
                     area.top);
}

void paint_iris_zoom_step(CEffectInfo &e, DrawContext &window) {
    const EdgeRect &r = e.rect;
    EdgeRect area = r;
    if (!is_last_step(e)) {
        const int hw = width_of(r) / 2, hh = height_of(r) / 2;
        const int cx = r.left + hw, cy = r.top + hh;
        const int dx = extent_at(e, hw), dy = extent_at(e, hh);
        area = {std::max(r.left, cx - dx), std::max(r.top, cy - dy), std::min(r.right, cx + dx),
                std::min(r.bottom, cy + dy)};
    }
    if (width_of(area) <= 0 || height_of(area) <= 0) return;
    if (e.code == TRANSITION_ZOOM)
        window.stretchBlt(area.left, area.top, width_of(area), height_of(area), e.target, r.left,
                          r.top, width_of(r), height_of(r), SRCCOPY);
    else
        copy_from_target(e, window, area.left, area.top, width_of(area), height_of(area), area.left,
                         area.top);
}

void paint_iris_circle_step(CEffectInfo &e, DrawContext &window) {
    const IrisCircleGeometry g = IrisCircleOf(e.rect);
    const int radius = extent_at(e, g.maxRadius);
    const QImage *target = e.target ? e.target->surface() : nullptr;
    QImage *pixels = radius > 0 ? window.surfaceForWriting() : nullptr;
    if (!target || !pixels || target->depth() != 32 || pixels->depth() != 32) return;
    // Row by row, the span of the circle about (hw, hh) inside the rectangle and both pictures.
    const int left = std::max({0, e.rect.left}),
              right = std::min({e.rect.right, pixels->width(), target->width()});
    const int top = std::max({0, e.rect.top, g.halfHeight - radius});
    const int bottom =
        std::min({e.rect.bottom, pixels->height(), target->height(), g.halfHeight + radius});
    const double r = radius;
    for (int y = top; y < bottom; ++y) {
        const double dy = y + 0.5 - g.halfHeight;
        const double half = std::sqrt(std::max(0.0, r * r - dy * dy));
        const int from = std::max(left, int(std::ceil(g.halfWidth - half - 0.5)));
        const int to = std::min(right, int(std::floor(g.halfWidth + half - 0.5)) + 1);
        if (from >= to) continue;
        std::memcpy(pixels->scanLine(y) + std::size_t(from) * 4,
                    target->constScanLine(y) + std::size_t(from) * 4, std::size_t(to - from) * 4);
    }
}

void paint_dissolve_step(CEffectInfo &e, DrawContext &window) {
    DissolveState &d = e.dissolve;
    const std::uint32_t t = std::min(e.currentStep, DISSOLVE_STEPS);
    const QImage *target = e.target ? e.target->surface() : nullptr;
    QImage *pixels = d.shownCount < t ? window.surfaceForWriting() : nullptr;
    if (!target || !pixels || target->depth() != 32 || pixels->depth() != 32) return;
    // The pattern repeats every 8 pixels from the window's origin; both pictures are 32-bit.
    const EdgeRect r{std::max(0, e.rect.left), std::max(0, e.rect.top),
                     std::min({e.rect.right, pixels->width(), target->width()}),
                     std::min({e.rect.bottom, pixels->height(), target->height()})};
    for (std::uint32_t i = d.shownCount; i < t; ++i) {
        const int row = DISSOLVE_ORDER[i] / 8, column = DISSOLVE_ORDER[i] % 8;
        const int first_x = r.left + ((column - r.left) % 8 + 8) % 8;
        for (int y = r.top + ((row - r.top) % 8 + 8) % 8; y < r.bottom; y += 8) {
            const auto *from = reinterpret_cast<const QRgb *>(target->constScanLine(y));
            auto *to = reinterpret_cast<QRgb *>(pixels->scanLine(y));
            for (int x = first_x; x < r.right; x += 8)
                to[x] = from[x];
        }
    }
    d.shownCount = t;
}

void paint_mosaic_step(CEffectInfo &e, DrawContext &window) {
    const MosaicGeometry g = MosaicOf(e.rect);
    if (e.mosaicOrder.size() != std::size_t(g.cells))
        e.mosaicOrder = BuildMosaicOrder(g.cells, e.startTick ^ std::uint32_t(g.cells));
    const std::int64_t first = std::int64_t(g.perStep) * e.currentStep;
    const EdgeRect &r = e.rect;
    if (first >= g.cells || is_last_step(e)) {
        copy_from_target(e, window, r.left, r.top, width_of(r), height_of(r), 0, 0);
        e.mosaicOrder.clear();
        return;
    }
    const std::int64_t end = std::min<std::int64_t>(first + g.perStep, g.cells);
    for (std::int64_t k = first; k < end; ++k) {
        const int cell = e.mosaicOrder[std::size_t(k)];
        const int x = g.block * (cell % g.columns), y = g.block * (cell / g.columns);
        window.stretchBlt(r.left + x, r.top + y, g.block, g.block, e.target, x, y, g.block, g.block,
                          SRCCOPY);
    }
}
} // namespace

const std::uint8_t DISSOLVE_ORDER[64] = {
    9,  45, 13, 41, 27, 31, 59, 63, 11, 57, 47, 15, 25, 61, 29, 43, 0,  36, 4,  32, 18, 22,
    50, 54, 2,  48, 38, 6,  16, 52, 20, 34, 1,  37, 5,  33, 19, 23, 51, 55, 3,  49, 39, 7,
    17, 53, 21, 35, 8,  44, 12, 40, 26, 30, 58, 62, 10, 56, 46, 14, 24, 60, 28, 42};

int ParseTransitionName(const char *name) {
    if (!name) return TRANSITION_NONE;
    for (const TransitionName &entry : transition_names)
        if (std::strcmp(entry.name, name) == 0) return entry.code;
    return TRANSITION_NONE;
}

int TransitionExtent(int extent, std::uint32_t steps, std::uint32_t step) {
    if (steps <= 1) return extent;
    return int(double(extent) / double(steps - 1) * double(step) + 0.5);
}

IrisCircleGeometry IrisCircleOf(const EdgeRect &rect) {
    IrisCircleGeometry g;
    g.halfWidth = width_of(rect) / 2;
    g.halfHeight = height_of(rect) / 2;
    g.maxRadius = int(double(std::max(g.halfWidth, g.halfHeight)) * SQUARE_ROOT_OF_TWO + 1.0);
    return g;
}

MosaicGeometry MosaicOf(const EdgeRect &rect) {
    MosaicGeometry g;
    const int w = std::max(0, width_of(rect)), h = std::max(0, height_of(rect));
    g.block = std::max(2, std::max(w, h) / MOSAIC_BLOCKS_ACROSS);
    g.columns = w / g.block;
    g.rows = h / g.block;
    // A field narrower or lower than one block has no cells: its last step copies it whole.
    g.cells = g.columns > 0 && g.rows > 0 ? int((g.rows + 0.5) * (g.columns + 0.5)) : 0;
    g.perStep = std::max(1, g.cells / MOSAIC_SLICES);
    return g;
}

std::vector<std::int32_t> BuildMosaicOrder(int cells, std::uint32_t seed) {
    std::vector<std::int32_t> order(std::size_t(std::max(0, cells)));
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = std::int32_t(i);
    // Each pick is taken among the cells not yet placed, so no pick is ever wasted.
    std::uint32_t state = seed | 1u;
    for (std::size_t i = order.size(); i > 1; --i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        std::swap(order[i - 1], order[state % i]);
    }
    return order;
}

StepPainter PainterOf(int code) {
    switch (code) {
    case TRANSITION_DISSOLVE:
        return paint_dissolve_step;
    case TRANSITION_SCROLL_RIGHT:
    case TRANSITION_SCROLL_LEFT:
    case TRANSITION_SCROLL_DOWN:
    case TRANSITION_SCROLL_UP:
        return paint_scroll_step;
    case TRANSITION_WIPE_RIGHT:
    case TRANSITION_WIPE_LEFT:
    case TRANSITION_WIPE_DOWN:
    case TRANSITION_WIPE_UP:
        return paint_wipe_step;
    case TRANSITION_IRIS:
    case TRANSITION_ZOOM:
        return paint_iris_zoom_step;
    case TRANSITION_MOSAIC:
        return paint_mosaic_step;
    case TRANSITION_IRIS_CIRCLE:
        return paint_iris_circle_step;
    default:
        return nullptr;
    }
}

void ShowWithoutTransition(CEffectInfo &e, DrawContext &window) {
    copy_from_target(e, window, e.rect.left, e.rect.top, width_of(e.rect), height_of(e.rect),
                     e.rect.left, e.rect.top);
}
