// The page layer works in the context's logical units over the area the view is repainting
// (the window's page rectangle, narrowed to the changed part), so a small repaint touches only
// the grid points and margin tiles inside it.
#include "fields/page_painting.h"

#include "app/canvas_view_services.h"
#include "app/windows/cpr_win.h"
#include "app/windows/image_object.h"
#include "canvas/drawing_style.h"
#include "canvas/object_imaging_hooks.h"
#include "canvas/object_index.h"
#include "canvas/texture_fills.h"
#include "fields/object_painter.h"
#include "fields/paint_modes.h"
#include "fields/painter_seams.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/resource_packs.h"
#include "platform/gui/system_tables.h"
#include "records/gpk_records.h"
#include "records/layout_box.h"

#include <QImage>
#include <QRegion>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view MARGIN_PICTURE = "MARGINMAPH.PNG";

EdgeRect rect_of(const std::int32_t *r) {
    return EdgeRect{r[0], r[1], r[2], r[3]};
}

bool in_page_view(const CPR_WIN *w) {
    return w->view && (w->view == w->activeView || w->view == w->inputView);
}

// A view that is both the panel and the page view paints as the page.
bool in_panel_view(const CPR_WIN *w) {
    return w->view && w->view == w->panelView && !in_page_view(w);
}

bool outside_screen(const CPR_WIN *w) {
    return w->printing || w->renderingImage;
}

ColorRef page_background(const CPR_WIN *w) {
    return w->layoutBox ? w->layoutBox->background : 0xFFFFFF;
}

// The page rectangle P and the area A being painted.
void choose_page_and_area(CPR_WIN *w, EdgeRect *page, EdgeRect *area) {
    std::int32_t r[4];
    // Printing is tested first, so a window with both flags set gets the scaled rectangle. Both
    // kinds of output paint the whole page, which makes page and area equal.
    if (w->printing) {
        w->GetPageRect(r, false);
        *page = EdgeRect{r[0] * w->printScaleX, r[1] * w->printScaleY, r[2] * w->printScaleX,
                         r[3] * w->printScaleY};
        *area = *page;
    } else if (w->renderingImage) {
        w->GetPageRect(r, false);
        *page = *area = rect_of(r);
    } else {
        w->GetPageRect(r, true);
        *page = rect_of(r);
        *area = rect_of(w->pageRect);
    }
}

// The first multiple of the step at or after the value; the remainder keeps the value's sign.
int first_grid_line(int value, int step) {
    // With a step of 5, 13 leaves 3 and gives 13 - 3 + 5 = 15, while -7 leaves -2 and gives -7 + 2
    // = -5. Adding the step for a negative remainder as well would skip a line.
    const int rest = value % step;
    return rest == 0 ? value : value - rest + (rest > 0 ? step : 0);
}

// The raised steps are stored in the window. A step of 0 would divide by zero in first_grid_line
// and keep the drawing loops from advancing, so this must run before either grid is drawn; at 1
// the dots would merge into a solid fill.
void raise_grid_steps(CPR_WIN *w) {
    if (w->gridStepX < 2) w->gridStepX = 2;
    if (w->gridStepY < 2) w->gridStepY = 2;
}

ColorRef grid_pen_colour(const CPR_WIN *w) {
    return in_panel_view(w) ? GetSysColor(COLOR_BTNSHADOW) : w->gridColor;
}

// Grid positions count from 0 and not from the area, so separate repaints meet on the same grid:
// with a step of 8 and an area from 21, the first dot is at 24.
void draw_grid_dots(CPR_WIN *w, DrawContext *dc, const EdgeRect &area) {
    const Brush dot = solid_brush(grid_pen_colour(w));
    const int top = first_grid_line(area.top, w->gridStepY);
    const int left = first_grid_line(area.left, w->gridStepX);
    for (int y = top; y < area.bottom; y += w->gridStepY)
        for (int x = left; x < area.right; x += w->gridStepX)
            dc->fillRect(EdgeRect{x, y, x + 1, y + 1}, dot);
}

void draw_grid_lines(CPR_WIN *w, DrawContext *dc, const EdgeRect &area) {
    const Pen saved = dc->selectPen(make_pen(PS_SOLID, 1, grid_pen_colour(w)));
    if (w->gridOptions & GRID_HORIZONTAL_LINES) {
        for (int y = first_grid_line(area.top, w->gridStepY); y < area.bottom; y += w->gridStepY) {
            dc->moveTo(area.left, y);
            dc->lineTo(area.right, y);
        }
    }
    if (w->gridOptions & GRID_VERTICAL_LINES) {
        for (int x = first_grid_line(area.left, w->gridStepX); x < area.right; x += w->gridStepX) {
            dc->moveTo(x, area.top);
            dc->lineTo(x, area.bottom);
        }
    }
    dc->selectPen(saved);
}

void paint_grid(CPR_WIN *w, DrawContext *dc, const EdgeRect &area, bool dots_only) {
    if (!w->gridVisible || outside_screen(w)) return;
    raise_grid_steps(w);
    const unsigned both = GRID_VERTICAL_LINES | GRID_HORIZONTAL_LINES;
    // Both line options together mean dots, not crossed lines; a single one gives lines that way
    // only. Pages with a tile, gradient or picture ask for dots whatever the options say.
    if (dots_only || (w->gridOptions & both) == both)
        draw_grid_dots(w, dc, area);
    else
        draw_grid_lines(w, dc, area);
}

void paint_plain_page(CPR_WIN *w, DrawContext *dc, const EdgeRect &area) {
    const Brush page = solid_brush(page_background(w));
    const int width = area.right - area.left, height = area.bottom - area.top;
    // The output cases fill from 0, 0 and use only the area's size: an area of 10, 10, 110, 210
    // fills 100 by 200 when printing and one unit more each way for an image.
    if (w->printing) {
        dc->fillRect(EdgeRect{0, 0, width, height}, page);
    } else if (w->renderingImage) {
        dc->fillRect(EdgeRect{0, 0, width + 1, height + 1}, page);
    } else if (!in_panel_view(w)) {
        // A dialog's one view is its page: it shows the background its script gave it.
        dc->fillRect(EdgeRect{area.left, area.top, area.right + 1, area.bottom + 1}, page);
    } else {
        dc->fillRect(EdgeRect{area.left, area.top, area.right + 1, area.bottom + 1},
                     solid_brush(GetSysColor(COLOR_BTNFACE)));
    }
}

// The margins of the command "exterior", kept last first.
void margins_of(const CPR_WIN *w, int *left, int *top, int *right, int *bottom) {
    *left = w->exterior[3], *top = w->exterior[2], *right = w->exterior[1],
    *bottom = w->exterior[0];
}

QImage margin_picture() {
    std::optional<QByteArray> bytes =
        load_resource_data(PROGRAM_MODULE_ALIAS, ResourceData::rawdata, MARGIN_PICTURE);
    return bytes ? QImage::fromData(*bytes) : QImage();
}

QRegion margin_region(const EdgeRect &p, int left, int top, int right, int bottom) {
    QRegion region;
    // A QRect built from two points includes both corners, so the exclusive right and bottom edges
    // are reduced by 1. Strips that overlap at the page corners count once in the region.
    auto strip = [&region](int l, int t, int r, int b) {
        region += QRect(QPoint(l, t), QPoint(r - 1, b - 1));
    };
    if (left) strip(p.left, p.top, p.left + left - 1, p.bottom);
    if (top) strip(p.left, p.top, p.right, p.top + top);
    if (right) strip(p.right - right, p.top, p.right, p.bottom);
    if (bottom) strip(p.left, p.bottom - bottom, p.right, p.bottom);
    return region;
}

// The region in the context's device pixels.
QRegion device_region(const DrawContext *dc, const QRegion &logical) {
    QRegion device;
    for (const QRect &r : logical) {
        // The corner just past the rectangle is mapped and then one device pixel is taken off. At
        // a scale of 2, units 0 to 9 map to pixels 0 to 19; mapping 9 itself would end at 18 and
        // leave a gap.
        const QPoint a = dc->lpToDp(r.topLeft()), b = dc->lpToDp(r.bottomRight() + QPoint(1, 1));
        device += QRect(a, b - QPoint(1, 1));
    }
    return device;
}

// The fill over `rect`, with only the area drawn.
void paint_fill_within(CTextureObject *fill, DrawContext *dc, const EdgeRect &rect,
                       const EdgeRect &area) {
    // The rectangle includes the right and bottom edges of the area, the same extra unit that the
    // plain fills on screen add. The clip is set in device pixels, hence the conversion.
    const QRegion inside =
        device_region(dc, QRect(QPoint(area.left, area.top), QPoint(area.right, area.bottom)));
    // A clip already in force is only narrowed, never widened, and is put back afterwards; if
    // there was none, a null pointer is passed.
    const std::optional<QRegion> before = dc->clipRegion();
    const QRegion clip = before ? inside.intersected(*before) : inside;
    dc->selectClipRegion(&clip);
    ImagingHooks().paintTexture(fill, dc, rect, 1.0, 1.0);
    dc->selectClipRegion(before ? &*before : nullptr);
}

// Groups and objects share one selection chain but keep the link in their own record types, so the
// kind decides which one is read.
void *next_in_selection(void *item) {
    if (static_cast<GpkObject *>(item)->kind == RECORD_GROUP)
        return static_cast<GpkGroup *>(item)->sel_next;
    return static_cast<GpkObject *>(item)->sel_next;
}

// The selected object itself, and the members of every selected group that it heads.
void paint_if_selected(CPR_WIN *w, GpkObject *object) {
    // The whole selection is searched for one object, so that the caller's walk paints in z-order
    // and not in selection order. A group is painted when its first member comes up; a group
    // without members is passed over.
    for (void *s = w->gpkList->selection; s; s = next_in_selection(s)) {
        if (s == object) {
            PaintObjectIfVisible(w, object);
            continue;
        }
        auto *group = static_cast<GpkGroup *>(s);
        if (group->kind == RECORD_GROUP && group->members && group->members->object == object)
            PainterHooks().paintGroupMembers(w, group);
    }
}

// The list's last object is the top of its z-order.
void settle_last(GpkList *list) {
    // The walk starts from the recorded last object, or from the first when none is recorded, and
    // follows the chain to its end. An empty list leaves null.
    GpkObject *o = list->last ? list->last : list->first;
    while (o && o->z_next)
        o = o->z_next;
    list->last = o;
}

// What a walk of the whole z-order paints, in its order; on screen only the objects the index
// finds about the painted area are tried, as a large page holds many more than a view shows.
void paint_list(CPR_WIN *w, GpkList *list) {
    // Outside screen mode objects are placed by other coordinates than the device ones the index
    // is asked about, so every object is tried.
    if (!InScreenMode(w)) {
        for (GpkObject *o = list->first; o; o = o->z_next)
            PaintObjectIfVisible(w, o);
        return;
    }
    const std::int32_t *area = w->pageRect;
    std::vector<GpkObject *> candidates;
    ObjectsPaintingDeviceRect(list, area[0], area[1], area[2], area[3], candidates);
    for (GpkObject *o : candidates)
        PaintObjectIfVisible(w, o);
}

void paint_objects_of(int mode, CPR_WIN *w) {
    if (!w->gpkList || !w->valid) return;
    GpkList *list = w->gpkList;
    switch (mode) {
    case PAINT_ALL_OBJECTS:
        settle_last(list);
        paint_list(w, list);
        DrawSelectionHandles(w);
        break;
    case PAINT_OBJECTS_NO_HANDLES:
        ResetCurrentStyle(w);
        paint_list(w, list);
        break;
    case PAINT_SELECTED_OBJECTS:
        for (GpkObject *o = list->first; o; o = o->z_next)
            paint_if_selected(w, o);
        break;
    default:
        if (list->last) PaintObjectIfVisible(w, list->last);
        break;
    }
}

} // namespace

// One background is chosen, in the order tile, gradient, picture, plain colour. A picture also
// needs a page view or a frame window; elsewhere the plain page is painted. The margins come last,
// so they lie over the background and the grid.
void PaintPageArea(CPR_WIN *window, DrawContext *dc) {
    if (!window || !dc) return;
    EdgeRect page, area;
    choose_page_and_area(window, &page, &area);
    const bool page_like = in_page_view(window) || window->kind == WINDOW_FRAME;
    if (window->pageTile) {
        PaintPageTile(window, dc, page, area);
    } else if (window->pageGradient) {
        PaintPageGradient(window, dc, page, area);
    } else if (page_like && window->pageBackgroundImage) {
        PaintPageBackgroundImage(window, dc, page, area);
    } else {
        paint_plain_page(window, dc, area);
        paint_grid(window, dc, area, false);
    }
    PaintPageMargins(window, dc, page, area);
}

void PaintPageTile(CPR_WIN *window, DrawContext *dc, const EdgeRect &, const EdgeRect &area) {
    // Tiles laid from the page origin stay put while the page scrolls.
    EdgeRect from = area;
    if (auto *tile = dynamic_cast<const CTextureTile *>(window->pageTile)) {
        const QSize size = tile->tileSize(1.0, 1.0);
        if (size.width() > 0 && size.height() > 0) {
            // The added size makes the remainder non-negative before the origin too: with tiles
            // 100 wide, an area from 250 starts at 200, and one from -30 has remainder 70 and
            // starts at -100. The clip hides what lies outside the area.
            from.left -= (area.left % size.width() + size.width()) % size.width();
            from.top -= (area.top % size.height() + size.height()) % size.height();
        }
    }
    paint_fill_within(window->pageTile, dc, from, area);
    paint_grid(window, dc, area, true);
}

void PaintPageGradient(CPR_WIN *window, DrawContext *dc, const EdgeRect &page,
                       const EdgeRect &area) {
    // The gradient spans the page, so that a repainted part joins the rest.
    paint_fill_within(window->pageGradient, dc, page, area);
    paint_grid(window, dc, area, true);
}

void PaintPageBackgroundImage(CPR_WIN *window, DrawContext *dc, const EdgeRect &,
                              const EdgeRect &area) {
    const ImageObject &image = *window->pageBackgroundImage;
    const double sx = window->printing ? window->printScaleX : window->zoomX / 100.0;
    const double sy = window->printing ? window->printScaleY : window->zoomY / 100.0;
    // At least 1, because the sizes are divisors and loop steps below. A crop 200 wide at zoom 150
    // gives 300.
    const int width = std::max(1, int(image.GetCropWidth() * sx));
    const int height = std::max(1, int(image.GetCropHeight() * sy));
    // Filled first, so the page colour shows where no picture lands, such as left of or above 0,
    // where the tiling never starts.
    dc->fillRect(EdgeRect{area.left, area.top, area.right + 1, area.bottom + 1},
                 solid_brush(page_background(window)));
    const int left = std::max(0, area.left - area.left % width);
    const int top = std::max(0, area.top - area.top % height);
    for (int y = top; y < area.bottom; y += height)
        for (int x = left; x < area.right; x += width)
            image.Draw(*dc, EdgeRect{x, y, x + width - 1, y + height - 1});
    paint_grid(window, dc, area, true);
}

void PaintPageMargins(CPR_WIN *window, DrawContext *dc, const EdgeRect &page,
                      const EdgeRect &area) {
    int left, top, right, bottom;
    margins_of(window, &left, &top, &right, &bottom);
    if (outside_screen(window) || (!left && !top && !right && !bottom)) return;
    const EdgeRect p{page.left - window->marginX, page.top - window->marginY,
                     page.right - window->marginX, page.bottom - window->marginY};
    const QImage tile = margin_picture();
    // A null picture must end here, since its width and height of 0 would keep the loops below
    // from advancing.
    if (tile.isNull()) return;
    left = left * window->zoomX / 100, right = right * window->zoomX / 100;
    top = top * window->zoomY / 100, bottom = bottom * window->zoomY / 100;
    const QRegion marked =
        margin_region(p, left, top, right, bottom)
            .intersected(QRect(QPoint(area.left, area.top), QPoint(area.right, area.bottom)));
    if (marked.isEmpty()) return;
    const std::optional<QRegion> before = dc->clipRegion();
    const QRegion device = device_region(dc, marked);
    // Whole picture tiles are laid from 0, 0 and the clip cuts them to the margin strips, so the
    // pattern does not depend on which part is repainted.
    dc->selectClipRegion(&device);
    const int width = p.right - p.left, height = p.bottom - p.top;
    const QRect bounds = marked.boundingRect();
    for (int y = 0; y < height; y += tile.height()) {
        for (int x = 0; x < width; x += tile.width()) {
            const QRect place(x, y, tile.width(), tile.height());
            if (!marked.intersects(place) || !bounds.intersects(place)) continue;
            dc->stretchImage(x, y, tile.width(), tile.height(), tile, tile.rect(), SRCCOPY);
        }
    }
    dc->selectClipRegion(before ? &*before : nullptr);
}

// The child canvas is painted second, so its objects lie over the window's own. Only that one
// level is followed.
void PaintWindowObjects(int mode, CPR_WIN *window) {
    if (!window) return;
    paint_objects_of(mode, window);
    if (window->childCanvas) paint_objects_of(mode, window->childCanvas);
}

void PaintPageSurroundings(CPR_WIN *window, DrawContext *dc) {
    if (!window || !dc || window->pageWidth == -1 || window->pageHeight == -1) return;
    if (!in_page_view(window)) return;
    ColorRef colour = GetSysColor(COLOR_APPWORKSPACE);
    // A white workspace would hide the edge of a white page, so grey replaces it.
    if (colour == 0xFFFFFF) colour = PAGE_SURROUNDINGS_GREY;
    std::int32_t r[4];
    window->GetPageRect(r, true);
    const std::int32_t *a = window->pageRect;
    const EdgeRect page{
        std::max(r[0] - window->marginX, a[0]), std::max(r[1] - window->marginY, a[1]),
        std::min(r[2] - window->marginX, a[2]), std::min(r[3] - window->marginY, a[3])};
    // The view's rectangle is counted from the page origin: with an origin of 20 and a view 800
    // wide, it runs from -20 to 780. QRect::right() is the last column inside, so 1 is added
    // below.
    const QRect client =
        window->view->rect().translated(-window->pageOriginX, -window->pageOriginY);
    const int client_right = client.right() + 1, client_bottom = client.bottom() + 1;
    const Brush workspace = solid_brush(colour);
    dc->fillRect(EdgeRect{page.right + 1, 0, client_right, page.bottom + 1}, workspace);
    dc->fillRect(EdgeRect{0, page.bottom + 1, client_right, client_bottom}, workspace);
    // Space before 0 exists only when the origin lies inside the view.
    if (window->pageOriginX > 0)
        dc->fillRect(EdgeRect{client.left(), client.top(), 0, client_bottom}, workspace);
    if (window->pageOriginY > 0)
        dc->fillRect(EdgeRect{client.left(), client.top(), client_right, 0}, workspace);
    std::int32_t whole[4];
    window->GetPageRect(whole, true);
    // The frame surrounds the whole page, not just its painted part: a page of 600 by 800 gets the
    // rectangle -1, -1, 602, 802.
    dc->frameRect(EdgeRect{-1, -1, whole[2] - whole[0] + 2, whole[3] - whole[1] + 2},
                  solid_brush(0));
}
