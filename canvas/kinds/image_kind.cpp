// Image objects: a picture hit by its visible shape; the field layer paints it.
#include "canvas/kinds/object_kind.h"

#include "canvas/definition_writers.h"
#include "canvas/editing/shape_handles.h"
#include "canvas/editing/shape_hits.h"
#include "canvas/image_messages.h"
#include "records/graphic_type_codes.h"

namespace {

// Drops the type code, which the image reader has no use for, so that the function fits the
// table's read slot.
void read_image(std::uint32_t, CPR_WIN *window, Symbol *definition, SlotPacket *slot) {
    CreateImageFromDefinition(window, definition, slot);
}

void write_image(CPR_WIN *window, GpkObject *object) {
    WriteImageObjectSlots(object, window);
}

} // namespace

// No paint function is set, since the field layer does the painting. Designated initialisers must
// keep the order in which ObjectKind declares its fields, so a new entry has to go in at its
// proper place.
extern const ObjectKind image_kind{.code = G_IMAGE,
                                   .read = read_image,
                                   .write = write_image,
                                   .hit = ImageObjectHit,
                                   .handles = DrawImageObjectHandles,
                                   .message = HandleImageMessage};
