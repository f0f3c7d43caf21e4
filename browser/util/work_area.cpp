#include "browser/util/work_area.h"

QRect MoveIntoWorkArea(QRect rect, const QRect &area) {
    // Edges as the right and bottom just past the last pixel, as saved places keep them.
    const int area_right = area.x() + area.width(), area_bottom = area.y() + area.height();
    if (rect.y() + rect.height() > area_bottom) rect.moveTop(area_bottom - rect.height());
    if (rect.x() + rect.width() > area_right) rect.moveLeft(area_right - rect.width());
    if (rect.y() < area.y()) rect.moveTop(area.y());
    if (rect.x() + rect.width() < area.x()) rect.moveLeft(area.x());
    return rect;
}
