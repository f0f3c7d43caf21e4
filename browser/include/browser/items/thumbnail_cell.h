// How the thumbnail view draws one item in its cell: an item without a picture for the display
// size gets a placeholder, an icon item is drawn at its icon's top-left point with draw style 1
// (plus 4 when selected) and its own style put back, any other item centred in the cell.
#pragma once

#include <QRect>
#include <QSize>

class CVTImage;
class DrawContext;

void DrawThumbnailCell(DrawContext &context, CVTImage &item, const QRect &cell,
                       const QSize &display, bool selected);
