#include "canvas/canvas_hits.h"

#include "app/windows/cpr_win.h"
#include "records/gpk_records.h"

void *NextSelected(const void *item) {
    auto kind = *static_cast<const std::uint16_t *>(item);
    if (kind == RECORD_GROUP) return static_cast<const GpkGroup *>(item)->sel_next;
    return static_cast<const GpkObject *>(item)->sel_next;
}

bool IsObjectSelected2(const CPR_WIN *window, const void *item) {
    if (!window->gpkList || !item) return false;
    // An entry without selection links is in the selection only as its one entry, so that
    // selecting many new objects does not walk the selection for each.
    const bool group = *static_cast<const std::uint16_t *>(item) == RECORD_GROUP;
    const bool linked = group ? static_cast<const GpkGroup *>(item)->sel_prev ||
                                    static_cast<const GpkGroup *>(item)->sel_next
                              : static_cast<const GpkObject *>(item)->sel_prev ||
                                    static_cast<const GpkObject *>(item)->sel_next;
    if (!linked) return window->gpkList->selection == item;
    for (void *s = window->gpkList->selection; s; s = NextSelected(s))
        if (s == item) return true;
    return false;
}
