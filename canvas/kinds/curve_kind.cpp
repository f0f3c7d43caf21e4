// Curves through a point list, open or filled.
#include "canvas/kinds/object_kind.h"

#include "canvas/definition_readers.h"
#include "canvas/definition_writers.h"
#include "canvas/draw_primitives.h"
#include "canvas/editing/shape_handles.h"
#include "canvas/editing/shape_hits.h"
#include "canvas/shape_messages.h"
#include "records/gpk_records.h"
#include "records/graphic_type_codes.h"

namespace {

// The table's write slot passes the window first, while the shared point-list writer takes the
// object first, so this function only swaps them.
void write_curve(CPR_WIN *window, GpkObject *object) {
    WritePolyObjectSlots(object, window);
}

void paint_curve(CPR_WIN *window, GpkObject *object, const std::int32_t *p, int n,
                 const KindPaintRect &) {
    // The filled bit is part of the object's own type word, so one kind serves both forms and the
    // choice is made afresh at each paint.
    if (object->type & G_FILLED)
        DrawCurveFillPrimitive(window, object, p, n);
    else
        DrawCurvePrimitive(window, object, p, n);
}

} // namespace

extern const ObjectKind curve_kind{.code = G_CURVE,
                                   .pen_widens = true,
                                   .read = CreatePolyFromDefinition,
                                   .write = write_curve,
                                   .hit = PolylineHit,
                                   .hit_filled = PolygonHit,
                                   .handles = DrawPointListHandles,
                                   .message = HandleShapeMessage,
                                   .paint = paint_curve};
