// Hot areas: an invisible rectangle that takes clicks.
#include "canvas/kinds/object_kind.h"

#include "canvas/editing/shape_handles.h"
#include "records/graphic_type_codes.h"

extern const ObjectKind hotarea_kind{.code = G_HOTAREA, .handles = DrawFrameHandles};
