#include "canvas/editing/page_geometry.h"

#include "app/windows/cpr_win.h"
#include "canvas/graphic_types.h"
#include "canvas/kinds/object_kind.h"
#include "records/gpk_records.h"

#include <QRect>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

int snap_coordinate(int value, int step) {
    if (step == 0) return value;
    const int remainder = value % step;
    return remainder <= step / 2 ? value - remainder : value - remainder + step;
}

bool widened_by_pen(std::uint32_t type) {
    const ObjectKind *kind = FindObjectKind(type);
    return kind && kind->pen_widens && !(type & G_FILLED);
}

} // namespace

void MakeNormalizedRect(const CPR_WIN *, std::int32_t *rect, int x1, int y1, int x2, int y2) {
    rect[0] = std::min(x1, x2);
    rect[1] = std::min(y1, y2);
    rect[2] = std::max(x1, x2);
    rect[3] = std::max(y1, y2);
}

void SetPageRect(CPR_WIN *window, const std::int32_t *rect) {
    if (!window->valid) return;
    const bool outside = window->printing != 0;
    window->pageRect[0] = rect[0] + (outside ? 0 : window->pageOriginX);
    window->pageRect[1] = rect[1] + (outside ? 0 : window->pageOriginY);
    window->pageRect[2] = rect[2] + (outside ? 0 : window->pageOriginX);
    window->pageRect[3] = rect[3] + (outside ? 0 : window->pageOriginY);
}

void UpdatePageRect(CPR_WIN *window) {
    QRect client;
    if (window->view && !window->closed) client = window->view->rect();
    int width = window->pageWidth - 2 * window->marginX - 1;
    width = std::max(width, client.width());
    int height = window->pageHeight - 2 * window->marginY - 1;
    height = std::max(height, client.height());
    window->pageRect[0] = window->pageOriginX;
    window->pageRect[1] = window->pageOriginY;
    window->pageRect[2] = window->pageOriginX + width;
    window->pageRect[3] = window->pageOriginY + height;
}

void SnapToGrid(const CPR_WIN *window, int x, int y, int *out_x, int *out_y) {
    *out_x = x;
    *out_y = y;
    if (!window->gridOn) return;
    *out_x = snap_coordinate(x, window->gridStepX);
    *out_y = snap_coordinate(y, window->gridStepY);
}

int AngleOfVector(int dx, int dy) {
    // In single precision, where 3.1415927 is pi and (1, 1) comes out at 45.
    float a = dy != 0 ? std::atan(float(dx) / float(dy)) : 0.0f;
    a = std::trunc(a / 3.1415927f * 180.0f);
    const int degrees = int(a);
    if (dx != 0 && dy > 0) return 90 - degrees;
    if (dx != 0 && dy < 0) return 270 - degrees;
    if (dx == 0) return dy == 0 ? 0 : dy > 0 ? 90 : 270;
    return dx < 0 ? 180 : 0;
}

int IsObjectInRect(const CPR_WIN *, const GpkObject *o, const std::int32_t *rect, int touching) {
    int left = o->dev_x, top = o->dev_y, right = o->dev_x + o->dev_w, bottom = o->dev_y + o->dev_h;
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    if (widened_by_pen(o->type)) {
        const int half = o->line_width / 2;
        left -= half, top -= half, right += half, bottom += half;
    }
    const int far_x = rect[0] + (rect[2] - rect[0]);
    const int far_y = rect[1] + (rect[3] - rect[1]);
    if (touching) return right < rect[0] || bottom < rect[1] || left > far_x || top > far_y ? 0 : 1;
    return left >= rect[0] && top >= rect[1] && right <= far_x && bottom <= far_y ? 1 : 0;
}

bool IsPointInPage(const CPR_WIN *window, int x, int y) {
    std::int32_t r[4];
    window->GetPageRect(r, true);
    // Page points start at the page's corner; the rectangle counts from the margin's.
    x += window->marginX;
    y += window->marginY;
    return x >= r[0] && x <= r[2] && y >= r[1] && y <= r[3];
}

void ClampPointToPage(const CPR_WIN *window, int *x, int *y) {
    std::int32_t r[4];
    window->GetPageRect(r, false);
    const int w = r[2] - r[0], h = r[3] - r[1];
    *x = std::clamp(*x, 0, std::max(0, w + 1));
    *y = std::clamp(*y, 0, std::max(0, h + 1));
}
