#include "fields/page_painting.h"

#include "app/canvas_view_services.h"
#include "app/windows/cpr_win.h"
#include "canvas/editing_seams.h"
#include "fields/object_painter.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/system_tables.h"
#include "records/gpk_records.h"
#include "records/layout_box.h"

namespace {

bool page_follows_client(const CPR_WIN *window) {
    return window->pageWidth == -1 || window->pageHeight == -1;
}

} // namespace

void PaintPageArea(CPR_WIN *window, DrawContext *dc) {
    if (!dc) return;
    const std::int32_t *area = window->pageRect;
    const EdgeRect painted{area[0], area[1], area[2], area[3]};
    const ColorRef background = window->layoutBox ? window->layoutBox->background : 0xFFFFFF;
    if (page_follows_client(window)) {
        dc->fillRect(painted, solid_brush(background));
        return;
    }
    dc->fillRect(painted, solid_brush(GetSysColor(COLOR_APPWORKSPACE)));
    const std::int32_t *page = window->pageExtent;
    const EdgeRect sheet{page[0], page[1], page[2], page[3]};
    CTextureObject *fill = window->pageGradient ? window->pageGradient : window->pageTile;
    auto paint_texture = ImagingHooks().paintTexture;
    if (fill) {
        const QPoint a = dc->lpToDp(QPoint(sheet.left, sheet.top));
        const QPoint b = dc->lpToDp(QPoint(sheet.right, sheet.bottom));
        paint_texture(fill, dc, EdgeRect{a.x(), a.y(), b.x(), b.y()}, window->zoomX / 100.0,
                      window->zoomY / 100.0);
    } else {
        dc->fillRect(sheet, solid_brush(background));
    }
}

void PaintWindowObjects(int mode, CPR_WIN *window) {
    if (!window->gpkList) return;
    if (mode == PAINT_LAST_OBJECT) {
        if (window->gpkList->last) PaintObjectIfVisible(window, window->gpkList->last);
        return;
    }
    for (GpkObject *o = window->gpkList->first; o; o = o->z_next)
        PaintObjectIfVisible(window, o);
    // The handles of the selection lie above every object.
    DrawSelectionHandles(window);
}
