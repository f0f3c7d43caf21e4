/*
 * Draws a field's caption and tells the caller, through the box, where the field itself goes; the
 * object's stored extent lets the next call see whether the box has moved right.
 */
#include "fields/caption_step.h"

#include "fields/field_painter.h"
#include "fields/painter_support.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/draw_text.h"
#include "records/cpr_field.h"
#include "records/gpk_records.h"

namespace {

constexpr std::uint32_t CAPTION_FORMAT = DT_NOPREFIX | DT_WORDBREAK;

// Compares before it overwrites. A left edge going from -1 to 20 gives true, and the same box on
// the next paint gives false, which ends the repainting.
bool record_extent(GpkObject *object, const EdgeRect &box) {
    const bool wider = box.left > object->extent_left;
    object->extent_left = box.left;
    object->extent_top = box.top;
    object->extent_right = box.right;
    object->extent_bottom = box.bottom;
    return wider;
}

} // namespace

bool DrawFieldCaptionStep(DrawContext *dc, GpkObject *object, EdgeRect &box) {
    const CPR_FIELD *field = object->control;
    if (!field) {
        if (!object->name) {
            object->extent_left = object->extent_top = -1;
            object->extent_right = object->extent_bottom = -1;
            return false;
        }
        const QString caption = OutputText(object->name);
        // With a caption 40 wide and an average character of 7, a box from 10 to 110 becomes 57 to
        // 157: it moves but keeps its width.
        const int shift = dc->textExtent(caption).width() + FontAverageWidth(dc);
        DrawTextInContext(dc, caption, {box.left, box.top + 4, box.left + shift, box.bottom},
                          CAPTION_FORMAT);
        box.left += shift;
        box.right += shift;
        return record_extent(object, box);
    }
    // Leaves both the box and the stored extent untouched.
    if (!field->caption || !*field->caption) return false;
    DrawTextInContext(dc, OutputText(field->caption.get()), box, CAPTION_FORMAT);
    box = {field->rect[0], field->rect[1], field->rect[2], field->rect[3]};
    return record_extent(object, box);
}
