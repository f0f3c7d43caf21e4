// Effects with curved edges: the circle growing from the page centre, and the page turn, whose
// grey folded corner sweeps from the right edge to the left while the new page shows to the
// right of the fold.
#include "app/canvas_view.h"

#include "platform/gui/draw_context.h"
#include "platform/gui/regions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

namespace {

constexpr double kCircleReach = 1.414213562; // the circle's last radius reaches the corners
constexpr ColorRef kFoldColor = 0x9F9F9F;
constexpr int kFoldLead = 30; // the fold runs this far ahead of the grown width

// Where the fold of the page turn lies at one step, in page coordinates from the page's
// corner, or nothing when the step's figures have no such fold.
struct Fold {
    int x0, u, y, x2;
};

std::optional<Fold> page_fold(int w, int h, int previous, int grown) {
    if (w < 2 || h < 1) return std::nullopt; // the fold's height divides by log(w)
    const int u = previous - kFoldLead - int(grown / 1.5);
    const double v = w / 4 < u ? u : w * std::pow(double(w - std::abs(u)) / w, 0.1) / 4;
    if (!(v > 0)) return std::nullopt;
    const int y = int(h * std::log(v) / std::log(double(w)));
    if (w == u) return std::nullopt;
    const int x2 = int((u + w) / 2.0 - double(h - y) * (h - y) / (2.0 * (w - u)));
    if (x2 == u) return std::nullopt;
    const int x0 = std::min(int(double(h - y) * y / (x2 - u) + u), w);
    return Fold{x0, u, y, x2};
}

// Limits the destination to a region of device pixels, within the clip it already had, and
// gives that clip back at the end of the scope.
class ClipScope {
public:
    ClipScope(DrawContext &destination, QRegion region)
        : destination_(destination), saved_(destination.clipRegion()) {
        if (saved_) region = region.intersected(*saved_);
        destination_.selectClipRegion(&region);
    }
    ~ClipScope() { destination_.selectClipRegion(saved_ ? &*saved_ : nullptr); }
    ClipScope(const ClipScope &) = delete;
    ClipScope &operator=(const ClipScope &) = delete;

private:
    DrawContext &destination_;
    std::optional<QRegion> saved_;
};

QRegion device_region(const DrawContext &destination, int left, int top, int right, int bottom,
                      QRegion (*shape)(const EdgeRect &)) {
    const QPoint a = destination.lpToDp(QPoint(left, top));
    const QPoint b = destination.lpToDp(QPoint(right, bottom));
    return shape({a.x(), a.y(), b.x(), b.y()});
}

} // namespace

int CMeroCanvasView::s_foldPosition = 0;

void CMeroCanvasView::DrawPageTurnStep(DrawContext &destination, DrawContext &source,
                                       const EdgeRect &rect, int step) {
    const EdgeRect page = EffectPageArea(destination, rect);
    const int w = page.right - page.left, h = page.bottom - page.top;
    const int grown = GrownDistance(w, step);
    const int previous = std::exchange(s_foldPosition, w - grown);
    if (previous == 0) return;
    const std::optional<Fold> fold = page_fold(w, h, previous, grown);
    if (!fold) return;
    // The fold reaches left of the page in the last steps; the page's margins stay.
    ClipScope clip(destination, device_region(destination, page.left, page.top, page.right,
                                              page.bottom, rect_region));
    const QPoint corner(page.left, page.top);
    const QPoint figure[4] = {corner + QPoint(fold->x0, 0), corner + QPoint(fold->u, fold->y),
                              corner + QPoint(fold->x2, h), corner + QPoint(fold->x2, 0)};
    const Brush brush = destination.selectBrush(solid_brush(kFoldColor));
    destination.polygon(figure, 4);
    destination.selectBrush(brush);
    const int x = page.left + fold->x2;
    destination.bitBlt(x, page.top, w, h, &source, x, page.top, SRCCOPY);
}

void CMeroCanvasView::DrawCircleStep(DrawContext &destination, DrawContext &source,
                                     const EdgeRect &rect, int step) {
    const EdgeRect page = EffectPageArea(destination, rect);
    const int hw = (page.right - page.left) / 2, hh = (page.bottom - page.top) / 2;
    const int cx = page.left + hw, cy = page.top + hh;
    const int reach = int(std::max(hw, hh) * kCircleReach + 1.0);
    const int r = std::max(GrownDistance(reach, step), 1);
    ClipScope clip(destination,
                   device_region(destination, cx - r, cy - r, cx + r, cy + r, ellipse_region));
    const int left = std::max(cx - r, page.left), top = std::max(cy - r, page.top);
    const int right = std::min(cx + r, page.right), bottom = std::min(cy + r, page.bottom);
    if (right > left && bottom > top)
        destination.bitBlt(left, top, right - left, bottom - top, &source, left, top, SRCCOPY);
}
