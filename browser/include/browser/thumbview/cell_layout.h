// Where the parts of one thumbnail cell go: the picture inside the cell, the film strip of a
// picture with pages, the badges and the shortcut overlay. Rectangles are end-exclusive.
#pragma once

#include "browser/thumbview/cell_grid.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

// The size a picture is drawn at and its offset from the cell's corner: a picture smaller
// than the cell keeps its size, centred across and set in the thumbnail's place down.
struct CellPicturePlace {
    QSize drawn;
    QPoint offset;
};
CellPicturePlace PlaceCellPicture(const CellMetrics &metrics, int captionHeight, QSize bitmap);

// The strip on the frame's right edge of a picture with pages, and its small squares.
QRect FilmStripRect(const QRect &frame);
std::vector<QRect> FilmStripSquares(const QRect &frame);

// The properties badge at the lower right corner of the picture's box.
QRect PropertiesBadgeRect(QPoint boxBottomRight);

// The zoom of a thumbnail against its full picture, rounded to tens.
int ZoomPercent(int bitmapWidth, int fullWidth);

// Text badges on the frame's top edge, each ending where the one to its right begins.
QRect TypeBadgeRect(const QRect &frame, QSize text, bool selected);
QRect ZoomBadgeRect(int right, int top, QSize text);

// The top-left corner of the shortcut overlay of a picture drawn at `corner`.
QPoint ShortcutOverlayCorner(QPoint corner, QSize drawn, QSize bitmap);
