// Containers: a light-grey frame (hatched inside when raised) and, above 74 percent zoom, a
// title strip on the left with the container's icon and its band name or caption running up.
#include "fields/field_type_painters.h"

#include "app/windows/cpr_win.h"
#include "app/windows/draw_state.h"
#include "app/windows/font_cache.h"
#include "canvas/border_frames.h"
#include "canvas/object_imaging_hooks.h"
#include "fields/field_painter.h"
#include "fields/painter_seams.h"
#include "fields/painter_support.h"
#include "platform/gui/ansi_text.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/draw_text.h"
#include "platform/gui/fonts.h"
#include "platform/gui/system_tables.h"
#include "records/cpr_field.h"
#include "records/gpk_records.h"

namespace {

constexpr ColorRef CONTAINER_GREY = 0xC0C0C0, STRIP_TEXT_GREY = 0x606060;
constexpr int STRIP_MIN_ZOOM = 74, ICON_SPARE_WIDTH = 12;
constexpr const char *STRIP_FONT = "Arial#8#Normal#0#0#0";
constexpr int UPWARD = 90;

void hatch_inside(DrawContext *dc, const EdgeRect &r) {
    const QPoint origin = dc->viewportOrg();
    // Aligned to the view's origin, so the hatch keeps its phase when the view scrolls.
    dc->setBrushOrg(QPoint(origin.x() % 8, origin.y() % 8));
    dc->setTextColor(CONTAINER_GREY);
    dc->selectBrush(pattern_brush(DesignOutlinePattern()));
    dc->patBlt(r.left + 2, r.top + 2, r.right - r.left - 4, r.bottom - r.top - 4,
               ROP_PATTERN_AND_DEST);
}

void title_strip(CPR_WIN *window, DrawContext *dc, GpkObject *object, const EdgeRect &r,
                 const char *caption, const char *display) {
    const bool raised = object->raised != 0;
    const Brush brush = solid_brush(raised ? GetSysColor(COLOR_ACTIVECAPTION) : CONTAINER_GREY);
    dc->setTextColor(raised ? GetSysColor(COLOR_CAPTIONTEXT) : STRIP_TEXT_GREY);
    if (caption && !object->image) object->image = ImagingHooks().loadPicture(caption);
    if (!object->image && !display) display = caption;
    EdgeRect strip{r.left + 2, r.top + 2, r.left + 17, r.bottom - 1};
    if (!object->image) {
        dc->fillRect(strip, brush);
    } else {
        int width = 0, height = 0;
        ImagingHooks().pictureSize(object->image, &width, &height);
        const int widening = width - ICON_SPARE_WIDTH > 0 ? width - ICON_SPARE_WIDTH : 0;
        strip.right += widening;
        dc->fillRect(strip, brush);
        PainterHooks().drawImage(window, object->image, r.left + 3, r.top + 3, width, height,
                                 nullptr, false);
        strip.left += widening / 2;
        strip.top += height;
    }
    if (!display) return;
    strip.top += 8;
    dc->setBkMode(TRANSPARENT);
    if (const Font *font = GetCachedFont(window, STRIP_FONT, UPWARD))
        dc->selectFont(SelectedFont{font->qfont, font->escapement});
    DrawTextInContext(dc, ansi_to_qstring(display), strip, DT_NOPREFIX | DT_SINGLELINE | DT_BOTTOM);
}

} // namespace

void PaintContainerField(CPR_WIN *window, DrawContext *dc, GpkObject *object) {
    const EdgeRect r{object->dev_x - 1, object->dev_y - 1, object->dev_x + object->dev_w,
                     object->dev_y + object->dev_h};
    const char *caption =
        object->control && object->control->caption ? object->control->caption.get() : object->name;
    const char *display = ReportBandDisplayName(caption);
    SavedDrawState saved(dc);
    if (object->raised) hatch_inside(dc, r);
    dc->selectPen(make_pen(PS_SOLID, object->raised ? 0 : 2, CONTAINER_GREY));
    dc->selectBrush(hollow_brush());
    dc->rectangle(r.left, r.top, r.right, r.bottom);
    if (window->zoomX <= STRIP_MIN_ZOOM) return;
    dc->selectPen(null_pen());
    title_strip(window, dc, object, r, caption, display);
}
