/*
 * Decides whether a canvas object is to be painted and paints it in the window's current mode.
 * PaintObjectIfVisible tests the object's state and its side, then PaintObject tests the page
 * rectangle, draws the shadow and hands the object to the painter for its shape. On screen the
 * device coordinates are used, in the other modes the logical ones. Handles are drawn apart from
 * this, by walking the window's chain of selected objects and groups.
 */
#include "fields/object_painter.h"

#include "app/windows/cpr_win.h"
#include "canvas/border_frames.h"
#include "canvas/editing/groups.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "canvas/kinds/object_kind.h"
#include "canvas/object_imaging_hooks.h"
#include "fields/field_painter.h"
#include "fields/field_types.h"
#include "fields/paint_modes.h"
#include "fields/painter_seams.h"
#include "platform/gui/draw_context.h"
#include "records/cpr_field.h"
#include "records/gpk_records.h"

#include <QPointF>
#include <QRectF>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// Having a shadow record is not enough; the hook must also say that it applies.
bool shadow_in_force(const GpkObject *object) {
    return object->shadow && PainterHooks().shadowInForce(object->shadow);
}

int picture_rotation(const GpkObject *object) {
    return object->image ? ImagingHooks().pictureRotation(object->image) : 0;
}

// Dialogs paint everything, and an object on neither the main nor the panel side belongs to every
// view. Outside mode leaves out panel objects, and otherwise the window's current view must be the
// one that belongs to the object's side, with a separate pair of views for input mode.
bool painted_on_current_side(const CPR_WIN *window, const GpkObject *object) {
    if (window->kind == WINDOW_DIALOG) return true;
    if (object->side != SIDE_MAIN && object->side != SIDE_PANEL) return true;
    if (InOutsideMode(window)) return object->side != SIDE_PANEL;
    if (window->mode == MODE_INPUT)
        return window->view == (object->side == SIDE_MAIN ? window->inputView : window->panel);
    return window->view == (object->side == SIDE_MAIN ? window->activeView : window->panelView);
}

// The painted area of a shape or image, before the page test.
void shape_area(CPR_WIN *window, const GpkObject *object, std::int32_t *area) {
    const ModeRect m = ObjectModeRect(window, object);
    // Outside screen mode the right and bottom edges are the last unit inside: x 10 and width 20
    // end at 29, while on screen they end at 30.
    const int inclusive = InScreenMode(window) ? 0 : 1;
    area[0] = m.x;
    area[1] = m.y;
    area[2] = m.x + m.w - inclusive;
    area[3] = m.y + m.h - inclusive;
    // The turned bounds have to be known before shadow and line width are added, because those
    // widen the final box.
    if (shape_of(object->type) == G_IMAGE && object->image && picture_rotation(object) != 0)
        PainterHooks().rotatedBounds(object->image, area);
    int dx = 0, dy = 0;
    if (shadow_in_force(object)) PainterHooks().shadowOffsets(object->shadow, &dx, &dy);
    const std::uint32_t style = object->border & BORDER_STYLE_MASK;
    const int lw = object->line_width;
    // The line width is left out only when the style has both BORDER_NONE and BORDER_SHADOW. On
    // the right and bottom the larger margin counts: with a line width of 2 and a shadow offset of
    // 5, the left grows by 2 and the right by 5.
    if (!(style & BORDER_NONE) || !(style & BORDER_SHADOW)) {
        area[0] -= lw;
        area[1] -= lw;
        area[2] += std::max(lw, dx);
        area[3] += std::max(lw, dy);
    } else {
        area[2] += dx;
        area[3] += dy;
    }
}

void paint_drop_shadow(CPR_WIN *window, GpkObject *object) {
    ObjectPainterHooks &hooks = PainterHooks();
    const ModeRect m = ObjectModeRect(window, object);
    std::int32_t rect[4] = {m.x, m.y, m.x + m.w - 1, m.y + m.h - 1};
    hooks.extendByShadow(object->shadow, window, rect);
    const bool image = shape_of(object->type) == G_IMAGE && object->image;
    if (image && picture_rotation(object) != 0) {
        const QRectF box(QPointF(rect[0], rect[1]), QPointF(rect[2], rect[3]));
        const QRectF turned = QTransform()
                                  .translate(box.center().x(), box.center().y())
                                  .rotate(picture_rotation(object))
                                  .translate(-box.center().x(), -box.center().y())
                                  .mapRect(box);
        // Only the top left corner comes from the turned box; the extent is that of the shadow's
        // own image.
        rect[0] = int(turned.left());
        rect[1] = int(turned.top());
        int width = 0, height = 0;
        hooks.shadowImageSize(object->shadow, &width, &height);
        rect[2] = rect[0] + width - 1;
        rect[3] = rect[1] + height - 1;
    }
    DrawContextLease dc(*window);
    if (!dc) return;
    // The frame has to lie under the shadow, so it is painted here, and paint_image_object leaves
    // it out whenever a shadow is in force.
    if (image) PaintFieldFrame(window, dc.get(), object, EdgeRect{});
    hooks.drawShadow(object->shadow, dc.get(), rect);
}

void paint_image_object(CPR_WIN *window, GpkObject *object) {
    ObjectImagingHooks &imaging = ImagingHooks();
    ObjectPainterHooks &hooks = PainterHooks();
    if (!object->image && object->name) object->image = imaging.loadPicture(object->name);
    std::int32_t crop[4] = {};
    // Without a crop hook or a picture, drawImage is given no crop rectangle at all.
    const bool cropped = object->image && hooks.cropRect;
    if (cropped) hooks.cropRect(object->image, crop);
    {
        // The block returns the leased context before drawImage works on the window.
        DrawContextLease dc(*window);
        if (!dc) return;
        if (!shadow_in_force(object)) PaintFieldFrame(window, dc.get(), object, EdgeRect{});
        PaintImageObjectBorder(window, dc.get(), object);
    }
    // Frame and border are already painted here, so an object without points still shows those.
    if (!object->points || !object->dev_points) return;
    const bool screen = InScreenMode(window);
    // The picture is placed at the object's first point, not at its x and y fields.
    const std::int32_t *first = screen ? object->dev_points : object->points;
    const int width = screen ? object->dev_w : object->w;
    const int height = screen ? object->dev_h : object->h;
    hooks.drawImage(window, object->image, first[0], first[1], width, height,
                    cropped ? crop : nullptr, object->subtype == 4);
}

void paint_bitmap_object(CPR_WIN *window, GpkObject *object) {
    auto stretch = PainterHooks().stretchBitmap;
    if (!object->bitmap) return;
    const bool screen = InScreenMode(window);
    if (screen)
        stretch(window, object->bitmap, object->dev_x, object->dev_y, object->dev_w, object->dev_h);
    else
        stretch(window, object->bitmap, object->x, object->y, object->w, object->h);
}

void paint_by_kind(CPR_WIN *window, GpkObject *object) {
    const ObjectKind *kind = FindObjectKind(object->type);
    if (!kind || !kind->paint) return;
    // Declared out here so that points placed in it stay valid until the kind has painted.
    std::vector<std::int32_t> copy;
    const std::int32_t *p = ObjectModePoints(window, object, copy);
    const ModeRect m = ObjectModeRect(window, object);
    kind->paint(window, object, p, object->count, {m.x, m.y, m.w, m.h});
}

// The selection list chains objects and groups alike; each tells its kind by its first word.
std::uint16_t record_kind(const void *item) {
    return static_cast<const GpkObject *>(item)->kind;
}
// The link must be read through the record's real type, as objects and groups each have their own
// sel_next.
void *next_selected(void *item) {
    if (record_kind(item) == RECORD_GROUP) return static_cast<GpkGroup *>(item)->sel_next;
    return static_cast<GpkObject *>(item)->sel_next;
}

// Compares addresses, so it serves objects and groups alike. The caller must have made sure that
// the window has a gpkList.
bool is_selected(const CPR_WIN *window, const void *item) {
    for (void *s = window->gpkList->selection; s; s = next_selected(s))
        if (s == item) return true;
    return false;
}

} // namespace

// Returns 1 when any part of the object's painted area meets the page rectangle; objects with a
// drawing attribute bit pass without a test.
int ObjectTouchesPageRect(CPR_WIN *window, const GpkObject *object) {
    if (object->type & MASK_DRAWING_ATTRIBUTES) return 1;
    std::int32_t area[4];
    const CPR_FIELD *field = object->control;
    // A text or numeric field with a live control is measured by the control's rectangle, with 3
    // units to spare on each side.
    if (field && (field->type == FIELD_TEXT || field->type == FIELD_NUMERIC)) {
        area[0] = field->rect[0] - 3;
        area[1] = field->rect[1] - 3;
        area[2] = field->rect[2] + 3;
        area[3] = field->rect[3] + 3;
    } else if (object->type & G_FIELD) {
        area[0] = object->dev_x - 3;
        area[1] = object->dev_y - 3;
        area[2] = object->dev_x + object->dev_w;
        area[3] = object->dev_y + object->dev_h;
        const int ft = object->field_type;
        // The width grows by the distance between the two left values: dev_x 100 and extent_left
        // 120 add 20 on the right. An extent_left of -1 adds nothing.
        if ((ft == FIELD_TEXT || ft == FIELD_NUMERIC || ft == FIELD_MENU) &&
            object->extent_left != -1 && object->extent_left != object->dev_x)
            area[2] += object->extent_left - object->dev_x;
    } else {
        shape_area(window, object, area);
    }
    // A negative width or height would turn the edges round and spoil the comparisons below.
    if (area[0] > area[2]) std::swap(area[0], area[2]);
    if (area[1] > area[3]) std::swap(area[1], area[3]);
    const std::int32_t *page = window->pageRect;
    // Edges that just touch count as meeting: an area ending at 100 is painted on a page starting
    // at 100.
    if (area[2] < page[0] || area[0] > page[2] || area[3] < page[1] || area[1] > page[3]) return 0;
    return 1;
}

void PaintObjectIfVisible(CPR_WIN *window, GpkObject *object) {
    if (!object || object->state != OBJECT_LIVE || object->hidden || !object->shown) return;
    // A hidden control hides its object as well, even if the object itself is marked as shown.
    if (object->control && object->control->hidden) return;
    if (!window->view) return;
    if (!painted_on_current_side(window, object)) return;
    PaintObject(window, object);
}

void PaintObject(CPR_WIN *window, GpkObject *object) {
    if (!ObjectTouchesPageRect(window, object)) return;
    // Objects with this lock appear on screen only.
    if (object->lock == LOCK_FAKE && !InScreenMode(window)) return;
    // The shadow goes first so that the object covers it.
    if (shadow_in_force(object)) paint_drop_shadow(window, object);
    // Pictures and fields are this layer's to paint; every other kind paints itself.
    switch (shape_of(object->type)) {
    case G_IMAGE:
        paint_image_object(window, object);
        break;
    case G_BITMAP:
        paint_bitmap_object(window, object);
        break;
    case G_FIELD:
        PaintFieldObject(window, object);
        break;
    default:
        paint_by_kind(window, object);
        break;
    }
    // In this mode an object is painted once: the new state makes PaintObjectIfVisible pass it
    // over from then on. Objects turned away by the tests above keep their state.
    if (window->paintMode) object->state = OBJECT_REMOVED;
}

void DrawSelectionHandles(CPR_WIN *window) {
    if (!window->gpkList) return;
    ObjectPainterHooks &hooks = PainterHooks();
    // The next link is read after the hook has run, so the hook must leave the current record in
    // place.
    for (void *s = window->gpkList->selection; s; s = next_selected(s)) {
        if (record_kind(s) == RECORD_GROUP) {
            hooks.drawGroupHandles(window, static_cast<GpkGroup *>(s));
        } else {
            hooks.drawObjectHandles(window, static_cast<GpkObject *>(s));
        }
    }
}

void DrawHandlesIfSelected(CPR_WIN *window, GpkObject *object) {
    if (!window->gpkList || !object) return;
    ObjectPainterHooks &hooks = PainterHooks();
    if (is_selected(window, object)) {
        hooks.drawObjectHandles(window, object);
        return;
    }
    // An object that is not selected itself may still belong to a selected group, and then the
    // group's handles are drawn instead.
    GpkGroup *group = FindGroupOfObject(window, object);
    if (group && is_selected(window, group)) hooks.drawGroupHandles(window, group);
}
