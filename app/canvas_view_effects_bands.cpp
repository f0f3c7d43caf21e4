// Effects that show the new page through a growing rectangle: scrolls slide it in from an
// edge, wipes reveal it in place from an edge, iris and zoom grow a box from the centre.
#include "app/canvas_view.h"

#include "platform/gui/draw_context.h"

#include <algorithm>

namespace {

// Copies the band `to` of the destination from the source's rectangle of the same size at
// `from`.
void copy_band(DrawContext &destination, DrawContext &source, const EdgeRect &to, QPoint from) {
    const int w = to.right - to.left, h = to.bottom - to.top;
    if (w <= 0 || h <= 0) return;
    destination.bitBlt(to.left, to.top, w, h, &source, from.x(), from.y(), SRCCOPY);
}

void copy_in_place(DrawContext &destination, DrawContext &source, const EdgeRect &area) {
    copy_band(destination, source, area, QPoint(area.left, area.top));
}

} // namespace

void CMeroCanvasView::DrawScrollStep(DrawContext &destination, DrawContext &source,
                                     const EdgeRect &rect, int step) {
    const EdgeRect page = EffectPageArea(destination, rect);
    const int w = page.right - page.left, h = page.bottom - page.top;
    const bool across = m_effectKind == 2 || m_effectKind == 3;
    const int d = GrownDistance(across ? w : h, step);
    if (d >= (across ? w : h)) {
        copy_in_place(destination, source, page);
        return;
    }
    EdgeRect to = page;
    QPoint from(page.left, page.top);
    switch (m_effectKind) {
    case 2: // in from the left: the page's right part leads
        to.right = page.left + d;
        from.setX(page.right - d);
        break;
    case 3: // in from the right: the page's left part leads
        to.left = page.right - d;
        break;
    case 4: // in from the top
        to.bottom = page.top + d;
        from.setY(page.bottom - d);
        break;
    default: // 5, in from the bottom
        to.top = page.bottom - d;
        break;
    }
    copy_band(destination, source, to, from);
}

void CMeroCanvasView::DrawWipeStep(DrawContext &destination, DrawContext &source,
                                   const EdgeRect &rect, int step) {
    const EdgeRect page = EffectPageArea(destination, rect);
    const bool across = m_effectKind == 6 || m_effectKind == 7;
    const int d =
        std::max(0, GrownDistance(across ? page.right - page.left : page.bottom - page.top, step));
    EdgeRect band = page;
    switch (m_effectKind) {
    case 6:
        band.right = std::min(page.left + d, page.right);
        break;
    case 7:
        band.left = std::max(page.right - d, page.left);
        break;
    case 8:
        band.bottom = std::min(page.top + d, page.bottom);
        break;
    default: // 9
        band.top = std::max(page.bottom - d, page.top);
        break;
    }
    copy_in_place(destination, source, band);
}

void CMeroCanvasView::DrawZoomStep(DrawContext &destination, DrawContext &source,
                                   const EdgeRect &rect, int step) {
    const EdgeRect page = EffectPageArea(destination, rect);
    const int w = page.right - page.left, h = page.bottom - page.top;
    if (w <= 0 || h <= 0) return;
    EdgeRect box = page;
    if (!IsLastEffectStep(step)) {
        const int hw = w / 2, hh = h / 2;
        const int dx = GrownDistance(hw, step), dy = GrownDistance(hh, step);
        const int cx = page.left + hw, cy = page.top + hh;
        box = {std::max(cx - dx, page.left), std::max(cy - dy, page.top),
               std::min(cx + dx, page.right), std::min(cy + dy, page.bottom)};
    }
    if (m_effectKind == 11) {
        copy_in_place(destination, source, box);
        return;
    }
    const int bw = box.right - box.left, bh = box.bottom - box.top;
    if (bw > 0 && bh > 0)
        destination.stretchBlt(box.left, box.top, bw, bh, &source, page.left, page.top, w, h,
                               SRCCOPY);
}
