/*
 * Turns rectangles given by their edges, and point lists, into QRegions.
 */
#include "platform/gui/regions.h"

#include <QPolygon>

namespace {
// Edges may come in either order, and right and bottom are exclusive while QRect's corner is
// inclusive, hence the -1. Edges 10 and 2 cover columns 2 to 9.
QRect edge_rect_box(const EdgeRect &r) {
    return QRect(QPoint(std::min(r.left, r.right), std::min(r.top, r.bottom)),
                 QPoint(std::max(r.left, r.right) - 1, std::max(r.top, r.bottom) - 1));
}
} // namespace

QRegion rect_region(const EdgeRect &rect) {
    return QRegion(edge_rect_box(rect));
}

QRegion ellipse_region(const EdgeRect &rect) {
    return QRegion(edge_rect_box(rect), QRegion::Ellipse);
}

QRegion polygon_region(const QPoint *points, int count, int fill_mode) {
    // Fewer than three points enclose no area.
    if (count < 3) return QRegion();
    QPolygon polygon(count);
    for (int i = 0; i < count; ++i)
        polygon[i] = points[i];
    return QRegion(polygon, fill_mode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
}
