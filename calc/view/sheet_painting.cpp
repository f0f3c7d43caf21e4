// Painting the visible sheet: grid lines, the data rows right to left, the titles and the
// area beyond the sheet; through a temporary picture, straight into a context, and into the
// off-screen picture that line scrolls copy from.
#include "calc/view/table_view.h"

#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/message_box.h"
#include "platform/gui/system_tables.h"

namespace {
constexpr ColorRef GRID_GREY = make_color(128, 128, 128);

// The hollow brush leaves what is already painted inside the frame visible.
void draw_black_frame(DrawContext *dc, const EdgeRect &r) {
    const Pen pen = dc->selectPen(make_pen(PS_SOLID, 1, 0));
    const Brush brush = dc->selectBrush(hollow_brush());
    dc->rectangle(r.left, r.top, r.right, r.bottom);
    dc->selectPen(pen);
    dc->selectBrush(brush);
}
} // namespace

void CTableView::DrawGridLines(DrawContext *dc, int dx, int dy) {
    // With the grid off the lines are still drawn, in the sheet's default background colour.
    const ColorRef color = document_->grid ? GRID_GREY : document_->DefaultBackground();
    const Pen before = dc->selectPen(make_pen(PS_SOLID, 0, color));
    const int right = client.right + dx, bottom = client.bottom + dy;
    int y = height_of(0) + dy;
    // Each line lies on the upper edge of its row, below the title row; the column loop does the
    // same with left edges.
    for (int r = firstRow; r < document_->rowCount; ++r) {
        dc->moveTo(dx, y);
        dc->lineTo(right, y);
        y += height_of(r);
        if (y > bottom) break;
    }
    int x = width_of(0) + dx;
    for (int c = firstColumn; c < document_->columnCount; ++c) {
        dc->moveTo(x, dy);
        dc->lineTo(x, bottom);
        x += width_of(c);
        if (x > right) break;
    }
    dc->selectPen(before);
}

// Paints in layers whose order matters: grid lines, data cells over them, titles over the cells,
// then the area beyond the sheet.
void CTableView::PaintSheet(DrawContext *dc, const EdgeRect &target) {
    if (scrollBarsNeedUpdate) UpdateScrollBars();
    // Only a printing context moves the drawing to the target's corner; otherwise the target just
    // tells where painting may stop.
    const int dx = dc->isPrinting() ? target.left : 0;
    const int dy = dc->isPrinting() ? target.top : 0;
    CTableDoc &doc = *document_;
    DrawGridLines(dc, dx, dy);

    int last = doc.columnCount - 1;
    // Finds the last column to paint, the first whose right edge passes the target. With a title
    // of 30, columns of 50 and a target right of 100, x is 80 and then 130, so the second visible
    // column is the last.
    for (int c = firstColumn, x = width_of(0); c < doc.columnCount; ++c) {
        x += width_of(c);
        if (x > target.right) {
            last = c;
            break;
        }
    }
    for (int r = firstRow, y = height_of(0); r < doc.rowCount; ++r) {
        // Right to left, because a long text spills to the right: its neighbours' backgrounds must
        // already be there, or they would be painted over it.
        for (int c = last; c >= firstColumn; --c) {
            const CTableCell *cell = doc.GetCell(c, r);
            if (!cell) return;
            DrawCell(dc, {c, r}, cell->selected, dx, dy);
        }
        // Comes after the row's cells for the same reason, and only for the first visible column,
        // where a text from a scrolled-out column enters.
        DrawOverflowText(dc, {firstColumn, r}, dx, dy);
        y += height_of(r);
        if (y + dy > target.bottom) break;
    }

    const bool row_titles = doc.flags & SHEET_ROW_TITLES,
               column_titles = doc.flags & SHEET_COLUMN_TITLES;
    // Titles follow the data rows, so their faces cover the start of a spilled text that lies
    // under them.
    if (row_titles && column_titles)
        if (const CTableCell *corner = doc.GetCell(0, 0))
            DrawTitleCell(dc, {0, 0}, corner->selected, dx, dy);
    int x = width_of(0);
    for (int c = firstColumn; c < doc.columnCount; ++c) {
        x += width_of(c);
        if (const CTableCell *cell = doc.GetCell(c, 0))
            DrawTitleCell(dc, {c, 0}, cell->selected, dx, dy);
        if (x + dx > target.right) break;
    }
    int y = height_of(0);
    for (int r = firstRow; r < doc.rowCount; ++r) {
        y += height_of(r);
        const CTableCell *cell = doc.GetCell(0, r);
        if (!cell) return;
        DrawTitleCell(dc, {0, r}, cell->selected, dx, dy);
        if (y + dy > target.bottom) break;
    }

    // x and y now hold the far edges of the last column and row painted. With x at 230 and a
    // client right of 300, the strip from 230 to 300 is filled; the lower strip spans the full
    // width and so includes the corner.
    if (x < client.right) FillShadow(dc, x + dx, dy, client.right + dx, client.bottom + dy);
    if (y < client.bottom) FillShadow(dc, dx, y + dy, client.right + dx, client.bottom + dy);
}

void CTableView::FillShadow(DrawContext *dc, int left, int top, int right, int bottom) {
    const ColorRef shadow = GetSysColor(COLOR_BTNSHADOW);
    const Pen pen = dc->selectPen(make_pen(PS_SOLID, 0, shadow));
    const Brush brush = dc->selectBrush(solid_brush(shadow));
    dc->rectangle(left, top, right, bottom);
    dc->selectPen(pen);
    dc->selectBrush(brush);
}

// Paints into a temporary picture of the client area's size, then passes on the finished result:
// unscaled to a screen, stretched to the target when printing.
void CTableView::DrawGrid(DrawContext *dc, const EdgeRect &target) {
    std::unique_ptr<DrawContext> memory = create_memory_context();
    std::shared_ptr<Bitmap> bitmap =
        memory ? create_compatible_bitmap(*dc, client.right, client.bottom) : nullptr;
    if (!memory || !bitmap) return;
    memory->selectBitmap(bitmap);
    memory->intersectClipRect(client);
    // A new bitmap has no defined content, so it starts out white.
    memory->patBlt(0, 0, client.right, client.bottom, WHITENESS);
    PaintSheet(memory.get(), target);
    if (!dc->isPrinting()) {
        dc->bitBlt(0, 0, target.right, target.bottom, memory.get(), 0, 0, SRCCOPY);
    } else {
        draw_black_frame(memory.get(), client);
        // Drawing still pending must reach the bitmap before its image is read directly below.
        memory->flush();
        // The picture goes to the printer as it is, as a device-independent copy would.
        dc->stretchImage(target.left, target.top, target.right - target.left,
                         target.bottom - target.top, bitmap->image(),
                         QRect(0, 0, client.right, client.bottom), SRCCOPY);
    }
    // A placement request serves one painting; the next leaves the embedded controls where they
    // are until the mode is set again.
    placementMode = 0;
}

void CTableView::DrawToDC(DrawContext *dc, const EdgeRect &target) {
    const std::optional<QRegion> saved_clip = dc->clipRegion();
    // The clip region is in device units while the target is in logical ones, so its corners are
    // converted first.
    const QPoint a = dc->lpToDp({target.left, target.top});
    const QPoint b = dc->lpToDp({target.right, target.bottom});
    // A QRect made from two points includes both, so one is taken off the far corner: 0 to 100
    // becomes 0 to 99, which is 100 pixels.
    const QRegion clip(QRect(a, b - QPoint(1, 1)).normalized());
    dc->selectClipRegion(&clip);
    PaintSheet(dc, target);
    draw_black_frame(dc, target);
    // Without an earlier clip region, null removes the one set here.
    dc->selectClipRegion(saved_clip ? &*saved_clip : nullptr);
    placementMode = 0;
}

bool CTableView::CreateMemoryDC(DrawContext *dc) {
    offscreen_ = create_memory_context();
    if (!offscreen_) {
        MessageBox(0, "can't allocate memory DC !", nullptr, MB_OK);
        return false;
    }
    offscreenBitmap_ = create_compatible_bitmap(*dc, client.right, client.bottom);
    if (!offscreenBitmap_) {
        // DrawCell draws into offscreen_ whenever it is set, so it must not remain without a
        // bitmap.
        offscreen_.reset();
        MessageBox(0, "can't allocate memory!", nullptr, MB_OK);
        return false;
    }
    offscreen_->selectBitmap(offscreenBitmap_);
    // offscreen_ is already set, so the cells painted here and all later DrawCell calls go into
    // this picture until DestroyMemoryDC.
    PaintSheet(offscreen_.get(), client);
    return true;
}

void CTableView::DestroyMemoryDC() {
    // The context goes first, as the bitmap is selected in it.
    offscreen_.reset();
    offscreenBitmap_.reset();
}
