// Boxes, outlined or filled: hit on the outline's strips, eight handles.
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

void write_box(CPR_WIN *window, GpkObject *object) {
    WriteBoxObjectSlots(object, window);
}

void paint_box(CPR_WIN *window, GpkObject *object, const std::int32_t *, int,
               const KindPaintRect &m) {
    if (object->type & G_FILLED)
        DrawBoxFillPrimitive(window, object, m.x, m.y, m.x + m.w - 1, m.y + m.h - 1);
    else
        DrawBoxPrimitive(window, object, m.x, m.y, m.x + m.w - 1, m.y + m.h - 1, 0);
}

// From its corner points, as they were moved.
void paint_box_at_origin(CPR_WIN *window, GpkObject *object, const std::int32_t *p, int n,
                         const KindPaintRect &) {
    if (n < 2) return;
    if (object->type & G_FILLED)
        DrawBoxFillPrimitive(window, object, p[0], p[1], p[2], p[3]);
    else
        DrawBoxPrimitive(window, object, p[0], p[1], p[2], p[3], 0);
}

} // namespace

extern const ObjectKind box_kind{.code = G_BOX,
                                 .pen_widens = true,
                                 .read = CreateBoxFromDefinition,
                                 .write = write_box,
                                 .hit = BoxOutlineHit,
                                 .handles = DrawFrameHandles,
                                 .message = HandleShapeMessage,
                                 .paint = paint_box,
                                 .paint_at_origin = paint_box_at_origin};
