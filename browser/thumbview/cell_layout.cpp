/*
 * Works out where the parts of a thumbnail cell go, as integer geometry with no drawing and no
 * state kept between calls. The picture is placed in the cell first; film strip, badges and
 * shortcut overlay are then set against its frame or its drawn size. Right and bottom edges are
 * taken as left + width and top + height, because QRect::right() and bottom() lie one pixel short
 * of them.
 */
#include "browser/thumbview/cell_layout.h"

namespace {

constexpr int PROPERTIES_BADGE = 13;
// The text badges are wider than their text by this much; the zoom badge holds an icon too.
constexpr int TYPE_BADGE_PADDING = 6;
constexpr int ZOOM_BADGE_PADDING = 13;
// The overlay is pulled out below and left of a picture smaller than this both ways.
constexpr int TINY_PICTURE = 12;
constexpr int OVERLAY_SHIFT = 11;

} // namespace

CellPicturePlace PlaceCellPicture(const CellMetrics &metrics, int captionHeight, QSize bitmap) {
    CellPicturePlace place;
    if (bitmap.width() < metrics.nCellWidth) {
        place.drawn.setWidth(bitmap.width());
        place.offset.setX((metrics.nCellWidth - bitmap.width()) / 2);
    } else {
        place.drawn.setWidth(metrics.nCellWidth);
    }
    if (bitmap.height() < metrics.nCellHeight) {
        place.drawn.setHeight(bitmap.height());
        // Three quarters of the height that thumbnail and caption leave free goes above, then the
        // bitmap is centred in the thumbnail's height: cell 140, thumbnail 96, caption 20, bitmap
        // 60 give 18 + 18 = 36.
        place.offset.setY((metrics.nCellHeight - metrics.nThumbHeight - captionHeight) * 3 / 4 +
                          (metrics.nThumbHeight - bitmap.height()) / 2);
    } else {
        place.drawn.setHeight(metrics.nCellHeight);
    }
    return place;
}

QRect FilmStripRect(const QRect &frame) {
    const int right = frame.left() + frame.width();
    return QRect(QPoint(right - 1, frame.top()), QSize(8, frame.height()));
}

std::vector<QRect> FilmStripSquares(const QRect &frame) {
    const int right = frame.left() + frame.width();
    const int bottom = frame.top() + frame.height();
    std::vector<QRect> squares;
    // The test keeps a whole square above the bottom edge: a frame from 0 to 20 gets squares at 4
    // and 12.
    for (int top = frame.top() + 4; top + 4 < bottom; top += 8)
        squares.emplace_back(QPoint(right + 1, top), QSize(4, 4));
    return squares;
}

QRect PropertiesBadgeRect(QPoint boxBottomRight) {
    return QRect(boxBottomRight - QPoint(PROPERTIES_BADGE, PROPERTIES_BADGE),
                 QSize(PROPERTIES_BADGE, PROPERTIES_BADGE));
}

// Rounds to the nearest ten after dropping the fraction: 50 of 200 is 25, plus 5 is 30; 24 becomes
// 29 and then 20. An unknown full width gives 0.
int ZoomPercent(int bitmapWidth, int fullWidth) {
    if (fullWidth <= 0) return 0;
    const int percent = int(double(bitmapWidth) * 100.0 / double(fullWidth)) + 5;
    return percent - percent % 10;
}

QRect TypeBadgeRect(const QRect &frame, QSize text, bool selected) {
    const int shift = selected ? 1 : 0;
    const int right = frame.left() + frame.width() - shift;
    const int width = text.width() + TYPE_BADGE_PADDING;
    return QRect(QPoint(right - width, frame.top() + shift), QSize(width, text.height()));
}

QRect ZoomBadgeRect(int right, int top, QSize text) {
    const int width = text.width() + ZOOM_BADGE_PADDING;
    return QRect(QPoint(right - width, top), QSize(width, text.height()));
}

// For a picture at (50, 50), a 40 x 40 one gets the overlay at (50, 79), inside its lower left
// corner; a 10 x 10 one gets it at (39, 60), clear of the picture.
QPoint ShortcutOverlayCorner(QPoint corner, QSize drawn, QSize bitmap) {
    const int shift =
        bitmap.width() < TINY_PICTURE && bitmap.height() < TINY_PICTURE ? OVERLAY_SHIFT : 0;
    return QPoint(corner.x() - shift, corner.y() + drawn.height() - OVERLAY_SHIFT + shift);
}
