// "w_from_container": the objects a script placed in a container field of a window.
#include "image_export/image_containers.h"

#include "app/windows/cpr_win.h"
#include "app/windows/window_list.h"
#include "canvas/editing/script_events.h"
#include "engine/kelgen.h"
#include "engine/symbol_types.h"
#include "records/gpk_records.h"

#include <string>

namespace {

constexpr int CONTAINER_FIELD = 21;
// Slot names run 10001, 10002 and so on, keeping five digits up to 89,999 objects, so that text
// order matches list order.
constexpr int RUNNING_COUNT_BASE = 10000;

} // namespace

Symbol *bi_w_from_container(Symbol *container, Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    if (!w || w->closed) return NOSYM;
    // Made early so that a window without an object list answers 0, while an unknown or closed
    // window answers NOSYM.
    Symbol *result = make_int(0);
    if (!w->gpkList) return result;
    const GpkObject *holder = nullptr;
    int count = 0;
    for (GpkObject *o = w->gpkList->first; o; o = o->z_next) {
        // Until the field is found, objects are only tested for being it; its contents are
        // therefore taken from those after it in the z chain.
        if (!holder) {
            if (o->definition == container && o->kind == RECORD_OBJECT &&
                o->field_type == CONTAINER_FIELD)
                holder = o;
            continue;
        }
        if (o->owner != holder || o->kind != RECORD_OBJECT || o->lock == LOCK_FAKE) continue;
        ++count;
        const std::string name = std::to_string(RUNNING_COUNT_BASE + count);
        AddSlot(result, name.c_str(), o->definition, MUSYM, YESSYM);
    }
    set_int_value(result, count);
    return result;
}
