// Check boxes and radio boxes: the picture of the control's check state (unchecked without a
// live control) and the caption beside it, or the picture alone centred on a canvas.
#include "fields/field_type_painters.h"

#include "app/windows/cpr_win.h"
#include "app/windows/draw_state.h"
#include "canvas/border_frames.h"
#include "fields/field_control_query.h"
#include "fields/field_painter.h"
#include "fields/paint_modes.h"
#include "fields/painter_support.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/draw_text.h"
#include "records/gpk_records.h"

namespace {

struct ChoiceLook {
    std::uint32_t checked_picture, unchecked_picture, placeholder;
};
constexpr ChoiceLook CHECK_BOX_LOOK{PICTURE_CHECK_ON, PICTURE_CHECK_OFF, NAME_CHECK_BOX};
constexpr ChoiceLook RADIO_BOX_LOOK{PICTURE_RADIO_ON, PICTURE_RADIO_OFF, NAME_RADIO_BUTTON};
constexpr int BST_CHECKED_STATE = 1;

bool control_reports_checked(const GpkObject *object) {
    const FieldControlQuery *query = ControlQueryOf(object->control);
    return query && query->CheckState() == BST_CHECKED_STATE;
}

void paint_choice(CPR_WIN *window, DrawContext *dc, GpkObject *object, const ChoiceLook &look) {
    const EdgeRect r = FieldFormRect(object);
    if (!IsPrinting(dc)) DrawDesignOutline(dc, r);
    const QImage &picture = SharedPicture(control_reports_checked(object) ? look.checked_picture
                                                                          : look.unchecked_picture);
    const bool canvas = window->kind == WINDOW_CANVAS;
    const int width = r.right - r.left, height = r.bottom - r.top;
    const int x = canvas ? r.left + width / 2 - picture.width() / 2 : r.left + 2;
    const int y = canvas ? r.top + height / 2 - picture.height() / 2 : (r.top + r.bottom) / 2 - 6;
    DrawPicture(dc, picture, x, y, picture.width(), picture.height(), SRCCOPY);
    {
        SavedDrawState saved(dc);
        SelectObjectFont(dc, object);
        dc->setBkMode(TRANSPARENT);
        dc->setTextColor(object->fgc);
        if (!canvas)
            DrawTextInContext(dc, FieldCaption(dc, object, look.placeholder),
                              {r.left + 20, r.top, r.right, r.bottom}, DT_VCENTER | DT_SINGLELINE);
    }
    if (object->border & BORDER_STYLE_MASK)
        DrawBorderFrame(dc, r, object->bdc, object->bgc, object->border, object->line_style,
                        ZoomedBorderWidth(window->zoomX, object->line_width), object->transparent);
}

} // namespace

void PaintCheckBoxField(CPR_WIN *window, DrawContext *dc, GpkObject *object) {
    paint_choice(window, dc, object, CHECK_BOX_LOOK);
}

void PaintRadioBoxField(CPR_WIN *window, DrawContext *dc, GpkObject *object) {
    paint_choice(window, dc, object, RADIO_BOX_LOOK);
}
