/*
 * Paints one cell of a thumbnail view in one of three ways. An item without a picture for the
 * display size gets an empty frame, a system icon is centred with a borrowed draw style, and other
 * pictures draw themselves with the viewport origin moved to the cell. The borrowed style and the
 * moved origin are both put back afterwards.
 */
#include "browser/items/thumbnail_cell.h"

#include "browser/items/system_image.h"
#include "browser/tree/system_icons.h"
#include "platform/base/system_colours.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/draw_types.h"

namespace {

// The window colour with a frame of the shadow colour round the picture's place.
void DrawPlaceholder(DrawContext &context, const QRect &cell, const QSize &display) {
    // QRect::right() is the last column inside, while EdgeRect wants the edge after it: a cell at
    // 10, 100 wide, has right() 109 and needs 110.
    context.fillRect(EdgeRect{cell.left(), cell.top(), cell.right() + 1, cell.bottom() + 1},
                     solid_brush(GetSysColor(COLOR_WINDOW)));
    // The frame never exceeds the cell: a display size of 160 x 120 in a cell of 120 x 130 gives a
    // box of 120 x 120, 5 below the cell's top.
    const QSize box = display.boundedTo(cell.size());
    const QPoint corner = cell.topLeft() + QPoint((cell.width() - box.width()) / 2,
                                                  (cell.height() - box.height()) / 2);
    context.frameRect(
        EdgeRect{corner.x(), corner.y(), corner.x() + box.width(), corner.y() + box.height()},
        solid_brush(GetSysColor(COLOR_BTNSHADOW)));
}

} // namespace

void DrawThumbnailCell(DrawContext &context, CVTImage &item, const QRect &cell,
                       const QSize &display, bool selected) {
    if (!item.HasPictureFor(display.width(), display.height())) {
        DrawPlaceholder(context, cell, display);
        return;
    }
    if (auto *icon = dynamic_cast<CSystemImage *>(&item)) {
        const QRect whole(cell.topLeft(), cell.size());
        context.fillRect(EdgeRect{whole.left(), whole.top(), whole.right() + 1, whole.bottom() + 1},
                         solid_brush(GetSysColor(COLOR_WINDOW)));
        const QSize size = GetLargeSystemImageList() ? GetLargeSystemImageList()->size() : QSize();
        const QPoint corner = cell.topLeft() + QPoint((cell.width() - size.width()) / 2,
                                                      (cell.height() - size.height()) / 2);
        const int saved = icon->GetDrawStyle();
        icon->SetDrawStyle(ICON_DRAW_TRANSPARENT | (selected ? ICON_DRAW_SELECTED : 0));
        icon->Draw(context, nullptr, corner);
        icon->SetDrawStyle(saved);
        return;
    }
    // The picture is centred by the cell's size alone: the origin moves to the cell.
    const QPoint origin = context.setViewportOrg(context.viewportOrg() + cell.topLeft());
    // The origin already carries the cell's corner, so the rectangle starts at 0, 0; passing the
    // cell itself would add the corner twice.
    const QRect local(QPoint(0, 0), cell.size());
    item.Draw(context, &local, QPoint(0, 0));
    context.setViewportOrg(origin);
}
