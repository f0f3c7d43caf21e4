/*
 * Chooses the coordinates an object is painted in: the stored device values on screen, the logical
 * ones scaled for printing, and the logical ones as they are when unzoomedLines is set without
 * printing.
 */
#include "fields/paint_modes.h"

#include "app/windows/cpr_win.h"
#include "records/gpk_records.h"

bool InScreenMode(const CPR_WIN *window) {
    return !window->printing && !window->unzoomedLines;
}

bool InOutsideMode(const CPR_WIN *window) {
    return window->printing != 0;
}

ModeRect ObjectModeRect(const CPR_WIN *window, const GpkObject *o) {
    if (InScreenMode(window)) return {o->dev_x, o->dev_y, o->dev_w, o->dev_h};
    if (!InOutsideMode(window)) return {o->x, o->y, o->w, o->h};
    const int sx = window->printScaleX, sy = window->printScaleY;
    return {o->x * sx, o->y * sy, o->w * sx, o->h * sy};
}

const std::int32_t *ObjectModePoints(const CPR_WIN *window, const GpkObject *o,
                                     std::vector<std::int32_t> &copy) {
    if (InScreenMode(window)) return o->dev_points;
    if (!InOutsideMode(window) || !o->points) return o->points;
    // Scaling works on the caller's vector, so the object's points stay unchanged and the result
    // lives only as long as that vector. A negative count gives no points.
    copy.assign(o->points, o->points + 2 * std::size_t(o->count > 0 ? o->count : 0));
    for (std::size_t i = 0; i < copy.size(); i += 2) {
        copy[i] *= window->printScaleX;
        copy[i + 1] *= window->printScaleY;
    }
    return copy.data();
}

EdgeRect FieldFormRect(const GpkObject *o) {
    return {o->dev_x, o->dev_y, o->dev_x + o->dev_w, o->dev_y + o->dev_h};
}
