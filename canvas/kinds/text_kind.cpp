// Text objects: their text element draws, hits and marks them.
#include "canvas/kinds/object_kind.h"

#include "canvas/definition_readers.h"
#include "canvas/definition_writers.h"
#include "canvas/editing/shape_handles.h"
#include "canvas/editing/shape_hits.h"
#include "canvas/text_element.h"
#include "canvas/text_messages.h"
#include "records/gpk_records.h"
#include "records/graphic_type_codes.h"

namespace {

// The type code is dropped because the text reader takes only the window, the definition and the
// slot.
void read_text(std::uint32_t, CPR_WIN *window, Symbol *definition, SlotPacket *slot) {
    CreateTextFromDefinition(window, definition, slot);
}

void write_text(CPR_WIN *window, GpkObject *object) {
    WriteTextObjectSlots(object, window);
}

// The point list and the paint rectangle go unused: the text element is given only the window and
// draws from what it holds itself.
void paint_text(CPR_WIN *window, GpkObject *object, const std::int32_t *, int,
                const KindPaintRect &) {
    // An object may have no text element, and then nothing is painted.
    if (object->text) object->text->Draw(window);
}

} // namespace

// There is no pen_widens here, unlike in the kinds drawn with a pen such as lines and curves.
extern const ObjectKind text_kind{.code = G_TEXT,
                                  .read = read_text,
                                  .write = write_text,
                                  .hit = TextObjectHit,
                                  .handles = DrawTextObjectHandles,
                                  .message = HandleTextMessage,
                                  .paint = paint_text};
