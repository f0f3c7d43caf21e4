// Arcs, outlined or filled: a centre, a start and an end point, hit by their rectangle.
#include "canvas/kinds/object_kind.h"

#include "canvas/definition_readers.h"
#include "canvas/definition_writers.h"
#include "canvas/draw_primitives.h"
#include "canvas/editing/shape_handles.h"
#include "canvas/shape_messages.h"
#include "records/gpk_records.h"
#include "records/graphic_type_codes.h"

namespace {

// An arc of fewer than three points keeps the definition it has.
void write_arc(CPR_WIN *window, GpkObject *object) {
    if (object->count < 3) return;
    const std::int32_t *p = object->points;
    WriteArcObjectSlots(object, window, p[0], p[1], p[2], p[3], p[4], p[5]);
}

void paint_arc(CPR_WIN *window, GpkObject *object, const std::int32_t *p, int n,
               const KindPaintRect &) {
    if (!p || n < 3) return;
    if (object->type & G_FILLED)
        DrawArcFillPrimitive(window, object, p[0], p[1], p[2], p[3], p[4], p[5]);
    else
        DrawArcPrimitive(window, object, p[0], p[1], p[2], p[3], p[4], p[5], 0);
}

} // namespace

extern const ObjectKind arc_kind{.code = G_ARC,
                                 .pen_widens = true,
                                 .read = CreateArcFromDefinition,
                                 .write = write_arc,
                                 .handles = DrawPointListHandles,
                                 .message = HandleShapeMessage,
                                 .paint = paint_arc};
