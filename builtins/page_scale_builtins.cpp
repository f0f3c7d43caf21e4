/*
 * Sets the zoom of a window's page and scales the objects on it by script-given factors. Zooming
 * changes the window's settings, recomputes the page and redraws the text of live objects, while
 * scaling edits the geometry and fonts of the objects themselves. Both start by refusing a window
 * that is missing or closed.
 */
#include "builtins/page_scale_builtins.h"

#include "app/windows/cpr_win.h"
#include "app/windows/window_list.h"
#include "app/windows/window_verbs.h"
#include "builtins/selection_builtins.h"
#include "canvas/definition_attributes.h"
#include "canvas/editing/selection.h"
#include "canvas/editing_seams.h"
#include "canvas/graphic_types.h"
#include "canvas/object_geometry.h"
#include "canvas/object_messages.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"

#include <QWidget>

#include <cmath>
#include <optional>
#include <vector>

namespace {

// The engine's error for an argument of the wrong type.
constexpr int SCALE_ARGUMENT_TYPE_ERROR = -15;
constexpr int ZOOM_TO_FIT = -1;

// A closed window's record can still be found by the lookup, so the closed mark is tested as well.
CPR_WIN *open_canvas(Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    return w && !w->closed ? w : nullptr;
}

bool is_number(Symbol *v) {
    const int type = value_type(v);
    return type == TYPE_INT || type == TYPE_FLOAT;
}

// Expects an int or float. A float is cut toward zero: 99.9 gives 99, -1.5 gives -1 and so means
// fit, and 0.5 gives 0, which the caller refuses. The 1e9 limit keeps the cast within int, as
// converting a larger double is undefined.
std::optional<int> zoom_number(Symbol *v) {
    if (value_type(v) == TYPE_INT) return value_int(v);
    const double x = value_double(v);
    if (!std::isfinite(x) || std::fabs(x) > 1e9) return std::nullopt;
    return static_cast<int>(x);
}

bool is_text_object(const GpkObject *o) {
    return (shape_of(o->type) & G_TEXT) != 0;
}

// The objects "w_scale" changes: the selected ones (groups passed over), else all of them.
std::vector<GpkObject *> objects_to_scale(CPR_WIN *w) {
    // The pointers are gathered before any object is edited, so the edits don't happen in the
    // middle of a list walk.
    std::vector<GpkObject *> objects;
    // Each entry starts with a 16-bit record type, which must be read before the entry is cast to
    // an object.
    for (void *entry = w->gpkList->selection; entry; entry = NextSelectionEntry(entry))
        if (*static_cast<const std::uint16_t *>(entry) == RECORD_OBJECT)
            objects.push_back(static_cast<GpkObject *>(entry));
    // Tests the selection, not the gathered list: if only groups are selected the list stays empty
    // and nothing is scaled.
    if (!w->gpkList->selection)
        for (GpkObject *o = w->gpkList->first; o; o = o->z_next)
            objects.push_back(o);
    return objects;
}

void scale_object(CPR_WIN *w, GpkObject *o, double fx, double fy) {
    const std::int32_t lock = o->lock;
    o->lock = LOCK_NONE; // scaling by script passes the user's lock
    // Invalidated once before the edit for the area the object leaves, and again afterwards for
    // the area it then covers.
    InvalidateObject(w, o);
    EditObjectGeometry(w, o, 0, 0, 0, fx, fy, GEOMETRY_SCALE);
    if (is_text_object(o)) {
        // The font follows the horizontal factor alone: with factors 2.0 and 1.0 it is scaled by
        // 2.0.
        ApplyObjectFont(w, o, fx);
        MarkObjectTextChanged(o);
    }
    InvalidateObject(w, o);
    o->lock = lock;
}

} // namespace

Symbol *bi_w_scale_page(Symbol *y, Symbol *x, Symbol *window) {
    CPR_WIN *w = open_canvas(window);
    if (!w) return NOSYM;
    // Runs before the zoom values are checked, so even a refused zoom ends text editing.
    EndTextEditing(w);
    if (w->pageWidth == -1 || w->pageHeight == -1) return NOSYM;
    if (!is_number(x) || !is_number(y)) {
        report_value_error(x, SCALE_ARGUMENT_TYPE_ERROR);
        return NOSYM;
    }
    const std::optional<int> zoom_x = zoom_number(x), zoom_y = zoom_number(y);
    // Leaves -1 and the positive numbers: 0 and anything from -2 down are refused before a setting
    // changes.
    if (!zoom_x || !zoom_y || *zoom_x <= -2 || *zoom_y <= -2 || *zoom_x == 0 || *zoom_y == 0)
        return NOSYM;
    // One -1 is enough to fit both axes: -1 with 150 turns fitting on, and the stored zoom numbers
    // keep their old values.
    if (*zoom_x == ZOOM_TO_FIT || *zoom_y == ZOOM_TO_FIT) {
        w->zoomToFit = 1;
    } else {
        w->zoomToFit = 0;
        w->zoomX = *zoom_x;
        w->zoomY = *zoom_y;
    }
    if (w->activeView) {
        // The page is recomputed before the repaint is requested, so the view paints with the new
        // measures.
        RecomputePage(w);
        w->activeView->update();
    }
    if (w->gpkList)
        for (GpkObject *o = w->gpkList->first; o; o = o->z_next) {
            if (o->state != OBJECT_LIVE) continue;
            if (is_text_object(o) && o->text_kind == TEXT_KIND_HTML) MarkObjectTextChanged(o);
            RedrawObjectText(w, o);
        }
    return YESSYM;
}

Symbol *bi_w_scale(Symbol *y_factor, Symbol *x_factor, Symbol *window) {
    CPR_WIN *w = open_canvas(window);
    if (!w) return NOSYM;
    // Only floats pass: 2.0 is accepted, while the int 2 is reported as an error. Both factors are
    // checked before any object is touched.
    for (Symbol *factor : {x_factor, y_factor})
        if (value_type(factor) != TYPE_FLOAT) {
            report_value_error(factor, SCALE_ARGUMENT_TYPE_ERROR);
            return NOSYM;
        }
    // A window without an object list has nothing to scale and answers yes; objects_to_scale reads
    // through this pointer.
    if (!w->gpkList) return YESSYM;
    const double fx = value_double(x_factor), fy = value_double(y_factor);
    for (GpkObject *o : objects_to_scale(w))
        scale_object(w, o, fx, fy);
    return YESSYM;
}
