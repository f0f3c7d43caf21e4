// Field objects: a control on the canvas, read from its definition; the field layer paints it.
#include "canvas/kinds/object_kind.h"

#include "canvas/editing/shape_handles.h"
#include "canvas/object_messages.h"
#include "records/graphic_type_codes.h"

extern const ObjectKind field_kind{
    .code = G_FIELD, .read = CreateFieldFromDefinition, .handles = DrawFieldObjectHandles};
