// Polylines, open or filled as polygons: hit by their segments or their inside.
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

// Polylines and curves share this writer; only the order of the arguments changes between the
// table's slot and the call.
void write_polyline(CPR_WIN *window, GpkObject *object) {
    WritePolyObjectSlots(object, window);
}

void paint_polyline(CPR_WIN *window, GpkObject *object, const std::int32_t *p, int n,
                    const KindPaintRect &) {
    // NewPolylineObject puts G_FILLED into the type word beside G_POLYLINE, so the test must mask
    // that bit; comparing the whole word with G_POLYLINE would miss filled objects.
    if (object->type & G_FILLED)
        DrawPolygonFillPrimitive(window, object, p, n);
    else
        DrawPolylinePrimitive(window, object, p, n, 0);
}

} // namespace

// The reader is entered directly, without a wrapper, because it takes the type code as its first
// parameter and can tell a polyline from a curve by it. That is why curve_kind can name the same
// function.
extern const ObjectKind polyline_kind{.code = G_POLYLINE,
                                      .pen_widens = true,
                                      .read = CreatePolyFromDefinition,
                                      .write = write_polyline,
                                      .hit = PolylineHit,
                                      .hit_filled = PolygonHit,
                                      .handles = DrawPolylineObjectHandles,
                                      .message = HandleShapeMessage,
                                      .paint = paint_polyline};
