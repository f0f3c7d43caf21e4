/*
 * Draws fields and their borders on a canvas window or into a picture of it. PaintFieldObject
 * chooses the route: a grab of the live control when a picture is being rendered, the painter
 * registered for the type when there is no field record or the window is in outside mode, and
 * otherwise just the parts that the control does not draw itself. The remaining functions supply
 * the plain text look, borders, button faces and image frames. Colours, pens and fonts are changed
 * under a saved draw state, or put back by hand.
 */
#include "fields/field_painter.h"

#include "app/windows/cpr_win.h"
#include "app/windows/draw_state.h"
#include "app/windows/shape_outline.h"
#include "canvas/border_frames.h"
#include "canvas/object_imaging_hooks.h"
#include "engine/kelgen.h"
#include "fields/field_types.h"
#include "fields/paint_modes.h"
#include "fields/painter_seams.h"
#include "platform/gui/ansi_text.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/draw_text.h"
#include "platform/gui/fonts.h"
#include "platform/gui/system_tables.h"
#include "records/cpr_field.h"
#include "records/field_type_codes.h"
#include "records/gpk_records.h"
#include "records/layout_box.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <utility>

namespace {

constexpr std::uint32_t BORDER_FRAMED_STYLES = BORDER_RECTANGLE | BORDER_BEVELS | BORDER_DOUBLE;

// The fraction is dropped, so zoom 50 with line width 3 gives 1; a negative result becomes 0
// before it turns unsigned.
unsigned zoomed_border_width(int zoom, int line_width) {
    const int width = int(zoom / 100.0 * line_width);
    return width > 0 ? unsigned(width) : 0;
}

EdgeRect field_rect(const CPR_FIELD &field) {
    return {field.rect[0], field.rect[1], field.rect[2], field.rect[3]};
}

void field_box_outline(DrawContext *dc, const EdgeRect &r, const GpkObject *object) {
    DrawShapeOutline(dc, r.left, r.top, r.right, r.bottom, object);
}

} // namespace

// Works out flags, colour and text without drawing, so the object must not be null but no context
// is needed.
PlainTextLook PlainTextFieldLook(const GpkObject *object, const CPR_FIELD &field) {
    PlainTextLook look;
    look.flags = DT_NOPREFIX | DT_EXTERNALLEADING;
    if (field.type == FIELD_NUMERIC) look.flags |= DT_RIGHT;
    look.color = field.enabled ? object->fgc : GetSysColor(COLOR_GRAYTEXT);
    if (object->display_text) look.text = ansi_to_qstring(KelOUT(object->display_text));
    const int height = field.rect[3] - field.rect[1];
    const int line_height = field.box ? field.box->lineHeight : 0;
    // Text wraps when at least two whole lines fit: with line height 16, a height of 32 wraps and
    // 31 does not. The test for a positive line height also guards the division.
    if (field.multiLine || (line_height > 0 && height / line_height >= 2)) {
        look.flags |= DT_WORDBREAK;
    } else {
        // On a single line each break character becomes its own dot, so a carriage return and line
        // feed pair shows as two dots.
        for (QChar &c : look.text)
            if (c == u'\r' || c == u'\n') c = u'.';
    }
    // Filling comes last and keeps the length, so the dots put in for line breaks are masked too.
    if (field.password) look.text.fill(u'*');
    return look;
}

void DrawTextInContext(DrawContext *dc, const QString &text, const EdgeRect &r, std::uint32_t flags,
                       QString *drawn) {
    // EdgeRect excludes its right and bottom edges while a QRect built from two points includes
    // them, hence the - 1.
    const QRect rect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
    // The lines are drawn at their places: their widths are not read.
    const TextLayout layout = layout_text(dc->font().font, text, rect,
                                          (drawn ? flags | DT_MODIFYSTRING : flags) | DT_NO_WIDTHS);
    if (drawn) *drawn = layout.drawn;
    // The layout gives the top left point of each line, so any other alignment in the context
    // would shift the text; the former one is put back afterwards.
    const int align = dc->setTextAlign(TA_LEFT | TA_TOP);
    for (const TextLine &line : layout.lines)
        dc->extTextOut(line.top_left.x(), line.top_left.y(), ETO_CLIPPED, &r, line.text, nullptr);
    dc->setTextAlign(align);
}

void PaintPlainTextField(CPR_WIN *, GpkObject *object, DrawContext *dc) {
    if (!dc || !object || !object->control) return;
    const CPR_FIELD &field = *object->control;
    if (field.hidden) return;
    const EdgeRect r = field_rect(field);
    // Restores the font, colours and background mode set below when the function returns.
    SavedDrawState saved(dc);
    // The outline goes first so that the text lies over it.
    field_box_outline(dc, r, object);
    if (object->font) dc->selectFont(SelectedFont{object->font->qfont, object->font->escapement});
    dc->setBkMode(TRANSPARENT);
    dc->setBkColor(object->bgc);
    const PlainTextLook look = PlainTextFieldLook(object, field);
    dc->setTextColor(look.color);
    DrawTextInContext(dc, look.text, r, look.flags);
}

void PaintField(CPR_WIN *window, DrawContext *dc, GpkObject *object) {
    if (!object) return;
    // The lookup uses the type stored in the object and works without a field record; a type with
    // no painter draws nothing.
    if (FieldTypePainter painter = FieldTypePainterOf(object->field_type))
        painter(window, dc, object);
}

namespace {

// A page picture shows a live control as the screen shows it: the control's own look, at the
// field's place of the picture's mode.
void paint_control_look(CPR_WIN *window, GpkObject *object) {
    const CPR_FIELD &field = *object->control;
    if (field.hidden || !field.control) return;
    DrawContextLease dc(*window);
    if (!dc) return;
    // The grab has the size of the control, and stretchImage fits it to the rectangle of the
    // current mode.
    const QImage look = field.control->grab().toImage();
    const ModeRect r = ObjectModeRect(window, object);
    dc->stretchImage(r.x, r.y, r.w, r.h, look, look.rect(), SRCCOPY);
}

} // namespace

// Here object->control is the field record, and the control inside that record is the live widget;
// either may be null. The window and the object must not be.
void PaintFieldObject(CPR_WIN *window, GpkObject *object) {
    const int type = object->control ? object->control->type : 0;
    // Charts, labels, containers and images are left out of the grab and go through the routes
    // below even when they have a widget.
    if (window->renderingImage && object->control && object->control->control &&
        type != FIELD_CHART && type != FIELD_LABEL && type != FIELD_CONTAINER &&
        type != FIELD_IMAGE) {
        paint_control_look(window, object);
        return;
    }
    if (!object->control || InOutsideMode(window)) {
        DrawContextLease dc(*window);
        if (!dc) return;
        // Painters start from plain copying whatever raster operation was in force, and the former
        // one returns before the lease ends.
        const int rop = dc->setRop2(R2_COPYPEN);
        PaintField(window, dc.get(), object);
        dc->setRop2(rop);
        return;
    }
    const CPR_FIELD &field = *object->control;
    ObjectPainterHooks &hooks = PainterHooks();
    switch (field.type) {
    case FIELD_CHART:
        // The chart layer keeps the chart of the field; a field without one draws nothing.
        if (!field.hidden) {
            DrawContextLease dc(*window);
            if (!dc) return;
            const EdgeRect r = FieldFormRect(object);
            field_box_outline(dc.get(), r, object);
            hooks.drawChart(window, object->control, dc.get(), r);
        }
        break;
    case FIELD_TEXT:
    case FIELD_NUMERIC: {
        DrawContextLease dc(*window);
        if (!dc) return;
        // Without a widget the text is drawn here; with one only the outline is, since the widget
        // shows the text.
        if (!field.control)
            PaintPlainTextField(window, object, dc.get());
        else
            field_box_outline(dc.get(), field_rect(field), object);
        break;
    }
    case FIELD_LABEL:
        if (window->kind != WINDOW_DIALOG) {
            DrawContextLease dc(*window);
            if (dc) hooks.paintLabelOfField(window, dc.get(), object, object->control);
        }
        break;
    case FIELD_CONTAINER:
        if (DrawContextLease dc(*window); dc) hooks.paintContainer(window, dc.get(), object);
        break;
    case FIELD_IMAGE:
        // Outside a page transition nothing is drawn here for an image field.
        if (hooks.pageTransitionRunning(window)) {
            DrawContextLease dc(*window);
            if (dc) PaintField(window, dc.get(), object);
        }
        break;
    default:
        break; // the control paints itself
    }
}

// The object may be null, which gives the system button colour.
ColorRef FieldFaceColor(const CPR_WIN *window, const GpkObject *object) {
    if (object && object->side == 1 && window->layoutBox) return window->layoutBox->background;
    return GetSysColor(COLOR_BTNFACE);
}

void PaintFieldBorder(CPR_WIN *window, DrawContext *dc, const GpkObject *object,
                      const EdgeRect &rect) {
    const std::uint32_t style = object->border & BORDER_STYLE_MASK;
    if (style == 0) return;
    // Styles outside the framed set get only a design outline, which is left off when printing.
    if (style & BORDER_FRAMED_STYLES) {
        const EdgeRect copy = rect;
        DrawBorderFrame(dc, copy, object->bdc, FieldFaceColor(window, object), object->border,
                        object->line_style, zoomed_border_width(window->zoomX, object->line_width),
                        int(object->border & BORDER_FIELD_EXTRA));
    } else if (!dc->isPrinting()) {
        DrawDesignOutline(dc, rect);
    }
}

void DrawButtonFace(CPR_WIN *window, DrawContext *dc, const EdgeRect &r, bool pressed,
                    const GpkObject *object, bool with_frame) {
    SavedDrawState saved(dc);
    if (pressed) {
        dc->selectBrush(solid_brush(GetSysColor(COLOR_BTNFACE)));
        dc->selectPen(make_pen(PS_SOLID, 1, 0));
        dc->rectangle(r.left, r.top, r.right + 1, r.bottom + 1);
    }
    // A null object counts as having no border style, so it gets the plain bevel at the end.
    const std::uint32_t style = object ? object->border & BORDER_STYLE_MASK : 0;
    if (with_frame && object) {
        if (!object->transparent) PaintFieldFrame(window, dc, object, EdgeRect{});
        // A negative line width is raised to 0 first, because the cast to unsigned would turn it
        // into a huge width.
        if (style)
            DrawBorderFrame(dc, FieldFormRect(object), object->bdc, object->bgc, object->border,
                            object->line_style, unsigned(std::max(object->line_width, 0)),
                            object->transparent);
    }
    // A border style replaces the bevel, even when with_frame is false and no frame was drawn
    // above.
    if (style) return;
    // The light line runs up the left side and along the top; the shade line runs along the bottom
    // and up the right side, one pixel inside those edges.
    const std::array<QPoint, 3> light{QPoint(r.left, r.bottom - 1), QPoint(r.left, r.top),
                                      QPoint(r.right, r.top)};
    const std::array<QPoint, 3> shade{QPoint(r.left + 1, r.bottom - 1),
                                      QPoint(r.right - 1, r.bottom - 1),
                                      QPoint(r.right - 1, r.top)};
    dc->selectPen(make_pen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT)));
    dc->polyline(light.data(), 3);
    dc->selectPen(make_pen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW)));
    dc->polyline(shade.data(), 3);
}

void PaintImageObjectBorder(CPR_WIN *window, DrawContext *dc, const GpkObject *object) {
    const std::uint32_t style = object->border & BORDER_STYLE_MASK;
    if (style == 0 || !object->image) return;
    const int rotation = ImagingHooks().pictureRotation(object->image);
    // Only quarter turns keep the sides upright, so a picture turned by 45 degrees gets no border.
    if (rotation % 90 != 0) return;
    EdgeRect r = FieldFormRect(object);
    if (InOutsideMode(window))
        r = {object->x, object->y, object->x + object->w, object->y + object->h};
    SavedDrawState saved(dc);
    if (style & (BORDER_NONE | BORDER_SHADOW)) {
        if (!(style & BORDER_SHADOW)) return;
        const int d = object->line_width;
        // The six points form an L along the right and bottom edges. For a rectangle 0, 0, 100, 50
        // and d 4 it covers x 100 to 104 from y 4 to 54, and y 50 to 54 from x 4 to 104.
        const std::array<QPoint, 6> shadow{
            QPoint(r.right + d, r.top + d),   QPoint(r.right + d, r.bottom + d),
            QPoint(r.left + d, r.bottom + d), QPoint(r.left + d, r.bottom),
            QPoint(r.right, r.bottom),        QPoint(r.right, r.top + d)};
        dc->selectPen(make_pen(PS_SOLID, 1, object->bdc));
        dc->selectBrush(solid_brush(object->bdc));
        dc->polygon(shadow.data(), int(shadow.size()));
        return;
    }
    if (rotation == 90 || rotation == 270) {
        // A quarter turn swaps width and height about the centre: 0, 0, 100, 40 has its centre at
        // 50, 20 and becomes 30, -30, 70, 70.
        const int cx = r.left + (r.right - r.left) / 2, cy = r.top + (r.bottom - r.top) / 2;
        const int hw = (r.bottom - r.top) / 2, hh = (r.right - r.left) / 2;
        r = {cx - hw, cy - hh, cx + hw, cy + hh};
    }
    // Outside mode takes the rectangle from the object's own x, y, w and h, so its line width
    // stays unzoomed as well.
    const int zoom = InOutsideMode(window) ? 100 : window->zoomX;
    DrawBorderFrame(dc, r, object->bdc, object->bgc, object->border, object->line_style,
                    zoomed_border_width(zoom, object->line_width), object->transparent);
}
