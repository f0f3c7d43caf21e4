// Lines: two points, hit by their closeness, handles on both ends.
#include "canvas/kinds/object_kind.h"

#include "canvas/definition_readers.h"
#include "canvas/definition_writers.h"
#include "canvas/draw_primitives.h"
#include "canvas/editing/shape_handles.h"
#include "canvas/editing/shape_hits.h"
#include "records/graphic_type_codes.h"

namespace {

// The leading type code is ignored: unlike the point-list kinds, a line has no filled form that
// the reader would need to know of.
void read_line(std::uint32_t, CPR_WIN *window, Symbol *definition, SlotPacket *slot) {
    CreateLineFromDefinition(window, definition, slot);
}

void write_line(CPR_WIN *window, GpkObject *object) {
    WriteLineObjectSlots(object, window);
}

void paint_line(CPR_WIN *window, GpkObject *object, const std::int32_t *p, int n,
                const KindPaintRect &) {
    // The points lie as x, y pairs, so two points fill p[0] to p[3]. An object whose point arrays
    // could not be made has a count of 0 and is skipped here instead of being read through a null
    // pointer.
    if (p && n >= 2) DrawLinePrimitive(window, object, p[0], p[1], p[2], p[3], 0);
}

} // namespace

// With no hit_filled and no message entry, those fields keep the defaults that ObjectKind gives
// them.
extern const ObjectKind line_kind{.code = G_LINE,
                                  .pen_widens = true,
                                  .pen_margin_in_picture = true,
                                  .read = read_line,
                                  .write = write_line,
                                  .hit = LineHit,
                                  .handles = DrawLineHandles,
                                  .paint = paint_line};
