// Buttons, image buttons (bitmap and box fields), image fields, movie fields and hot areas.
#include "fields/field_type_painters.h"

#include "app/windows/cpr_win.h"
#include "app/windows/draw_state.h"
#include "canvas/border_frames.h"
#include "canvas/object_imaging_hooks.h"
#include "engine/kelgen.h"
#include "fields/field_commands.h"
#include "fields/field_painter.h"
#include "fields/paint_modes.h"
#include "fields/painter_seams.h"
#include "fields/painter_support.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/draw_text.h"
#include "records/gpk_records.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// These two subtypes keep the picture at its own size. draw_fitted_image stretches the picture
// over the target for every other value.
constexpr std::int32_t FIT_VIEW = 2, FIT_FIX = 3;

// Without stretching, an image larger than the target is cropped (centred for "fix", from
// the start for "view") and a smaller one centred at its own size.
void fit_one_axis(int image_size, std::int32_t subtype, int &target_start, int &target_size,
                  std::int32_t &source_start, std::int32_t &source_end, bool &cropped) {
    // With an image 160 wide and a target of 100, "fix" shows source columns 30 to 130 and "view"
    // 0 to 100; the target itself stays as it is.
    if (target_size < image_size) {
        source_start = subtype == FIT_FIX ? (image_size - target_size) / 2 : 0;
        source_end = source_start + target_size;
        cropped = true;
    } else {
        // An image 60 wide in a target that starts at 10 and is 100 wide moves to 30 and keeps its
        // 60. An image of exactly the target's size also comes here and moves by 0.
        target_start += (target_size - image_size) / 2;
        target_size = image_size;
    }
}

// Fits each axis on its own, so a wide, low picture can be cropped in width and centred in height
// at the same time.
void draw_fitted_image(CPR_WIN *window, const GpkObject *object, const EdgeRect &target) {
    int x = target.left, y = target.top;
    int w = target.right - target.left, h = target.bottom - target.top;
    if (object->subtype != FIT_VIEW && object->subtype != FIT_FIX) {
        PainterHooks().drawImage(window, object->image, x, y, w, h, nullptr, false);
        return;
    }
    int image_w = 0, image_h = 0;
    ImagingHooks().pictureSize(object->image, &image_w, &image_h);
    // Ordered left, top, right, bottom. It starts as the whole picture, so that when one axis is
    // cropped the other still names its full range.
    std::int32_t source[4] = {0, 0, image_w, image_h};
    bool cropped = false;
    fit_one_axis(image_w, object->subtype, x, w, source[0], source[2], cropped);
    fit_one_axis(image_h, object->subtype, y, h, source[1], source[3], cropped);
    // The source rectangle is passed when at least one axis was cropped; null stands for the whole
    // picture.
    PainterHooks().drawImage(window, object->image, x, y, w, h, cropped ? source : nullptr, false);
}

void draw_centred_line(DrawContext *dc, const GpkObject *object, const QString &text,
                       const EdgeRect &r) {
    SavedDrawState saved(dc);
    SelectObjectFont(dc, object);
    dc->setBkMode(TRANSPARENT);
    dc->setTextColor(object->fgc);
    DrawTextInContext(dc, text, {r.left + 1, r.top, r.right, r.bottom},
                      DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER | DT_CENTER);
}

// Lets a unique_ptr hand engine text back through engine_free, on the early return as well as at
// the end.
struct EngineFree {
    void operator()(char *text) const { engine_free(text); }
};

// The name of an image button without an image, its line breaks expanded, centred as a block.
void draw_image_button_name(DrawContext *dc, const GpkObject *object, const EdgeRect &r, int h) {
    std::unique_ptr<char, EngineFree> expanded(ExpandLineBreakEscapes(object->name));
    if (!expanded) return;
    // A name without a line break counts as one line, "a\nb" as two.
    const int lines =
        1 + int(std::count(expanded.get(), expanded.get() + std::strlen(expanded.get()), '\n'));
    // In a field from 10 to 110 with three lines of height 16 the middle is 60 and the block runs
    // from 36 to 84. A block taller than the field is cut to the field's edges, so its text then
    // starts at the top.
    const double middle = (r.top + r.bottom) / 2.0;
    const int top = std::max(r.top, int(middle - h * lines / 2.0));
    const int bottom = std::min(r.bottom, int(middle + h * lines / 2.0));
    // DT_VCENTER works for single lines only, which is why the block's top and bottom are worked
    // out by hand above.
    DrawTextInContext(dc, OutputText(expanded.get()), {r.left + 1, top, r.right, bottom},
                      DT_NOPREFIX | DT_CENTER);
}

} // namespace

// The face goes first because the caption is drawn over it with a transparent background. The two
// scope objects end in reverse order: the saved drawing state first, then the zoomed font.
void PaintButtonField(CPR_WIN *window, DrawContext *dc, GpkObject *object) {
    const EdgeRect r = FieldFormRect(object);
    DrawButtonFace(window, dc, r, false, object, true);
    ZoomedFontScope zoomed(window, object);
    SavedDrawState saved(dc);
    SelectObjectFont(dc, object);
    dc->setBkMode(TRANSPARENT);
    dc->setTextColor(object->fgc);
    DrawTextInContext(dc, FieldCaption(dc, object, NAME_BUTTON), r,
                      DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// Shows the first of three things that applies: the image, the name, or the type's display name as
// a placeholder. The image and the name are printed too, the placeholder is not.
void PaintImageButtonField(CPR_WIN *window, DrawContext *dc, GpkObject *object) {
    const EdgeRect r = FieldFormRect(object);
    DrawButtonFace(window, dc, r, true, object, true);
    if (object->image) {
        // The inset of 3 on each side keeps the image off the edge of the button face.
        draw_fitted_image(window, object, {r.left + 3, r.top + 3, r.right - 3, r.bottom - 3});
        return;
    }
    if (!object->name && IsPrinting(dc)) return;
    SavedDrawState saved(dc);
    SelectObjectFont(dc, object);
    dc->setBkMode(TRANSPARENT);
    dc->setTextColor(object->fgc);
    const int h = FontTextHeight(dc);
    if (object->name) {
        draw_image_button_name(dc, object, r, h);
        return;
    }
    // The placeholder gets a band of one text height above and below the centre: a field from 0 to
    // 100 with height 16 gives 34 to 66, cut to the field when that is lower than the band.
    const int c = (r.top + r.bottom) / 2;
    DrawTextInContext(dc, FieldTypeDisplayName(NAME_IMAGE_BUTTON),
                      {r.left + 1, std::max(r.top, c - h), r.right, std::min(r.bottom, c + h)},
                      DT_NOPREFIX | DT_CENTER);
}

// Without an image the type name fills in on screen, while a printout shows nothing but the frame
// and border.
void PaintImageField(CPR_WIN *window, DrawContext *dc, GpkObject *object) {
    const EdgeRect r = FieldFormRect(object);
    PaintFieldFrame(window, dc, object, EdgeRect{});
    PaintFieldBorder(window, dc, object, r);
    if (object->image)
        draw_fitted_image(window, object, r);
    else if (!IsPrinting(dc))
        draw_centred_line(dc, object, FieldTypeDisplayName(NAME_IMAGE), r);
}

void PaintMovieField(CPR_WIN *window, DrawContext *dc, GpkObject *object) {
    const EdgeRect r = FieldFormRect(object);
    if (!IsPrinting(dc)) {
        // The fill comes before the outline, which would otherwise be painted over.
        dc->fillRect({r.left - 1, r.top - 1, r.right, r.bottom},
                     solid_brush(FieldFaceColor(window, object)));
        DrawDesignOutline(dc, r);
    }
    // Unlike the placeholder of an image field, this caption is drawn when printing too.
    draw_centred_line(dc, object, FieldCaption(dc, object, NAME_MOVIE), r);
}

// A hot area has no look of its own on paper, so printing leaves before anything is drawn.
void PaintHotAreaField(CPR_WIN *, DrawContext *dc, GpkObject *object) {
    if (IsPrinting(dc)) return;
    const EdgeRect r = FieldFormRect(object);
    DrawDesignOutline(dc, r);
    draw_centred_line(dc, object, FieldTypeDisplayName(NAME_HOT_BOX), r);
}
