// Bitmaps: a stretched picture with no definition of its own; the field layer paints it.
#include "canvas/kinds/object_kind.h"

#include "canvas/editing/shape_handles.h"
#include "records/graphic_type_codes.h"

extern const ObjectKind bitmap_kind{.code = G_BITMAP, .handles = DrawFrameHandles};
