// Circles and ellipses, outlined or filled, drawn in their rectangle.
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

void write_circle(CPR_WIN *window, GpkObject *object) {
    WriteBoxObjectSlots(object, window);
}

void paint_circle(CPR_WIN *window, GpkObject *object, const std::int32_t *, int,
                  const KindPaintRect &m) {
    if (object->type & G_FILLED)
        DrawCircleFillPrimitive(window, object, m.x, m.y, m.w, m.h);
    else
        DrawCirclePrimitive(window, object, m.x, m.y, m.w, m.h, 0);
}

// The outline's pen lies inside the picture.
void paint_circle_at_origin(CPR_WIN *window, GpkObject *object, const std::int32_t *, int,
                            const KindPaintRect &r) {
    const int lw = object->line_width;
    if (object->type & G_FILLED)
        DrawCircleFillPrimitive(window, object, r.x, r.y, r.w, r.h);
    else
        DrawCirclePrimitive(window, object, r.x + lw / 2, r.y + lw / 2, r.w + lw, r.h + lw, 0);
}

} // namespace

extern const ObjectKind circle_kind{.code = G_CIRCLE,
                                    .pen_widens = true,
                                    .pen_margin_in_picture = true,
                                    .read = CreateBoxFromDefinition,
                                    .write = write_circle,
                                    .hit = CircleOutlineHit,
                                    .hit_filled = FilledCircleHit,
                                    .handles = DrawFrameHandles,
                                    .message = HandleShapeMessage,
                                    .paint = paint_circle,
                                    .paint_at_origin = paint_circle_at_origin};
