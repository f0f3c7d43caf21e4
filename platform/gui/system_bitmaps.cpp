/*
 * Paints the scroll-bar arrow buttons and the combo-box arrow from code and hands them out as
 * shared images. The first call of system_arrow_bitmap paints the whole set, taking the button
 * colours from the system colour table. Later calls return references to the same images, so a
 * colour changed with SetSysColor after that does not reach them.
 */
#include "platform/gui/system_bitmaps.h"

#include "platform/gui/draw_types.h"
#include "platform/gui/system_tables.h"

#include <QPainter>
#include <QPolygon>

#include <array>

namespace {

constexpr int ARROW_SIZE = 16;

QColor arrow_system_colour(int index) {
    return QColor::fromRgb(color_to_rgb(GetSysColor(index)));
}

// A triangle pointing in the direction, centred in a square of the size.
QPolygon arrow_glyph(SystemArrow arrow, int size) {
    // For size 16, c is 8 and r is 3: the up arrow has its base at y 9 from x 5 to x 11 and its
    // tip at (8, 6).
    const int c = size / 2, r = 3;
    switch (arrow) {
    case SystemArrow::up:
        return QPolygon({QPoint(c - r, c + 1), QPoint(c + r, c + 1), QPoint(c, c + 1 - r)});
    case SystemArrow::left:
        return QPolygon({QPoint(c + 1, c - r), QPoint(c + 1, c + r), QPoint(c + 1 - r, c)});
    case SystemArrow::right:
        return QPolygon({QPoint(c - 2, c - r), QPoint(c - 2, c + r), QPoint(c - 2 + r, c)});
    default:
        return QPolygon({QPoint(c - r, c - 2), QPoint(c + r, c - 2), QPoint(c, c - 2 + r)});
    }
}

QImage scroll_arrow_button(SystemArrow arrow) {
    QImage image(ARROW_SIZE, ARROW_SIZE, QImage::Format_RGB32);
    image.fill(arrow_system_colour(COLOR_BTNFACE));
    QPainter p(&image);
    // last is 15. The light lines stop one pixel short of the dark ones, so the shared corners
    // (15, 0) and (0, 15) come out dark.
    const int last = ARROW_SIZE - 1;
    p.setPen(arrow_system_colour(COLOR_3DLIGHT));
    p.drawLine(0, 0, last - 1, 0);
    p.drawLine(0, 0, 0, last - 1);
    p.setPen(arrow_system_colour(COLOR_BTNHIGHLIGHT));
    p.drawLine(1, 1, last - 2, 1);
    p.drawLine(1, 1, 1, last - 2);
    p.setPen(arrow_system_colour(COLOR_BTNSHADOW));
    p.drawLine(1, last - 1, last - 1, last - 1);
    p.drawLine(last - 1, 1, last - 1, last - 1);
    p.setPen(arrow_system_colour(COLOR_3DDKSHADOW));
    p.drawLine(0, last, last, last);
    p.drawLine(last, 0, last, last);
    p.setPen(Qt::black);
    p.setBrush(Qt::black);
    p.drawPolygon(arrow_glyph(arrow, ARROW_SIZE));
    return image;
}

QImage combo_arrow() {
    QImage image(ARROW_SIZE, ARROW_SIZE, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(Qt::black);
    p.setBrush(Qt::black);
    p.drawPolygon(arrow_glyph(SystemArrow::down, ARROW_SIZE));
    return image;
}

} // namespace

const QImage &system_arrow_bitmap(SystemArrow arrow) {
    // The enumerator's value is the index below, so the entries must stay in the order of
    // SystemArrow.
    static const std::array<QImage, 5> arrows{
        scroll_arrow_button(SystemArrow::up), scroll_arrow_button(SystemArrow::down),
        scroll_arrow_button(SystemArrow::left), scroll_arrow_button(SystemArrow::right),
        combo_arrow()};
    return arrows[std::size_t(arrow)];
}
