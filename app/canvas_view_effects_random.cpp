// Effects that reveal the new page in pieces taken in a random order: one-pixel columns
// (blinds) and square cells (mosaic). The order is drawn at the first step and kept in the
// view for the steps after it.
#include "app/canvas_view.h"

#include "platform/gui/draw_context.h"

#include <algorithm>
#include <numeric>
#include <random>

namespace {

constexpr int kMosaicCellsPerStep = 20; // a mosaic step reveals this share of the cells
constexpr int kMosaicCellsAcross = 100;
constexpr int kMosaicMinimumCell = 2;

std::minstd_rand &effect_random() {
    static std::minstd_rand generator{std::random_device{}()};
    return generator;
}

void copy_page_part(DrawContext &destination, DrawContext &source, int x, int y, int w, int h) {
    if (w > 0 && h > 0) destination.bitBlt(x, y, w, h, &source, x, y, SRCCOPY);
}

} // namespace

void CMeroCanvasView::PrepareEffectOrder(int count, int step) {
    if (step != 0 && m_effectOrder.size() == std::size_t(count)) return;
    m_effectOrder.resize(std::size_t(count));
    std::iota(m_effectOrder.begin(), m_effectOrder.end(), 0);
    std::shuffle(m_effectOrder.begin(), m_effectOrder.end(), effect_random());
}

void CMeroCanvasView::DrawLinesStep(DrawContext &destination, DrawContext &source,
                                    const EdgeRect &rect, int step) {
    const EdgeRect page = EffectPageArea(destination, rect);
    const int w = page.right - page.left, h = page.bottom - page.top;
    if (w <= 0 || h <= 0 || step < 0) return;
    PrepareEffectOrder(w, step);
    const int per_step = w / m_effectSteps + 1;
    const std::int64_t start = std::int64_t(per_step) * step;
    if (start >= w) {
        copy_page_part(destination, source, page.left, page.top, w, h);
        return;
    }
    const int end = int(std::min<std::int64_t>(start + per_step, w));
    for (int i = int(start); i < end; ++i)
        copy_page_part(destination, source, page.left + m_effectOrder[i], page.top, 1, h);
}

void CMeroCanvasView::DrawBlocksStep(DrawContext &destination, DrawContext &source,
                                     const EdgeRect &rect, int step) {
    const EdgeRect page = EffectPageArea(destination, rect);
    const int w = page.right - page.left, h = page.bottom - page.top;
    if (w <= 0 || h <= 0 || step < 0) return;
    const int cell = std::max(std::max(w, h) / kMosaicCellsAcross, kMosaicMinimumCell);
    const int columns = w / cell, rows = h / cell;
    // The count takes in the partial cells along the right and bottom edges.
    const int count = int((rows + 0.5) * (columns + 0.5));
    PrepareEffectOrder(count, step);
    const int per_step = count / kMosaicCellsPerStep;
    const std::int64_t start = std::int64_t(per_step) * step;
    if (start >= count) {
        copy_page_part(destination, source, page.left, page.top, w, h);
        return;
    }
    // A page narrower than one cell has no column to place cells in.
    if (columns == 0) return;
    const int end = int(std::min<std::int64_t>(start + per_step, count));
    for (int i = int(start); i < end; ++i) {
        const int x = page.left + cell * (m_effectOrder[i] % columns);
        const int y = page.top + cell * (m_effectOrder[i] / columns);
        copy_page_part(destination, source, x, y, std::min(cell, page.right - x),
                       std::min(cell, page.bottom - y));
    }
}
