// The pointer's shape over a canvas: what a press would do there. The toolkit's shapes stand
// for the system cursors and for most of the program's own; the pointing hand and the two
// magnifiers are the program pack's cursor images.
#include "canvas/editing/canvas_cursors.h"

#include "app/windows/cpr_win.h"
#include "canvas/editing/image_handle_seams.h"
#include "canvas/editing/mouse_handler.h"
#include "canvas/editing/object_handles.h"
#include "canvas/editing/page_geometry.h"
#include "canvas/editing/select_tool.h"
#include "canvas/editing/selection.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "canvas/object_imaging_hooks.h"
#include "platform/gui/cursors.h"
#include "platform/gui/input_state.h"
#include "platform/gui/message_ids.h"
#include "platform/gui/resource_packs.h"
#include "platform/gui/window_handles.h"
#include "records/field_type_codes.h"
#include "records/gpk_records.h"

#include <QWidget>

namespace {

// The program's cursors by resource number.
enum : int {
    COPY_CURSOR = 101,
    HAND_CURSOR = 119,
    MOVE_CURSOR = 120,
    CROP_CURSOR = 267,
    TEXT_TOOL_CURSOR = 269,
    ZOOM_IN_CURSOR = 270,
    ZOOM_OUT_CURSOR = 271,
    ROTATE_CURSOR = 272,
};

// The cursor id of a program cursor, made on first use and kept.
int program_cursor(int resource) {
    switch (resource) {
    case HAND_CURSOR:
    case ZOOM_IN_CURSOR:
    case ZOOM_OUT_CURSOR:
        // These three are images from the program's resource pack, so they are loaded by number
        // and not mapped to a toolkit shape.
        return load_pack_cursor(PROGRAM_MODULE, std::uint32_t(resource));
    case COPY_CURSOR:
        return shape_cursor(Qt::DragCopyCursor);
    case MOVE_CURSOR:
        return shape_cursor(Qt::DragMoveCursor);
    case CROP_CURSOR:
        return shape_cursor(Qt::CrossCursor);
    case TEXT_TOOL_CURSOR:
        return shape_cursor(Qt::IBeamCursor);
    default:
        // Of the numbers above, ROTATE_CURSOR is the one that ends here.
        return shape_cursor(Qt::ClosedHandCursor);
    }
}

// Chosen over a handle and kept while the resize it starts is dragged.
int &sizing_cursor() {
    static int cursor = IDC_ARROW;
    return cursor;
}

// The id last set by show_cursor. SetCanvasCursor compares with it during a resize, so that an
// unchanged cursor is not set again on each move.
int &shown_cursor() {
    static int cursor = 0;
    return cursor;
}

bool show_cursor(CPR_WIN *w, int id) {
    QWidget *view = w->view ? w->view : w->activeView;
    // Without a view nothing is recorded either, so shown_cursor keeps naming the cursor that was
    // really set.
    if (!view) return false;
    shown_cursor() = id;
    set_window_cursor(handle_for_widget(view), id);
    return true;
}

bool held(int key) {
    // The top bit of the 16-bit key state means the key is down; the other bits are ignored.
    return (GetKeyState(key) & 0x8000) != 0;
}

// Handles come in pairs that share a direction: 0 to 3 are diagonal, 4 and 5 vertical, 6 and 7
// horizontal. Any other number gets the rotate cursor, so callers must rule out invalid handles
// first.
int sizing_cursor_of_handle(int handle) {
    switch (handle) {
    case 0:
    case 1:
        return IDC_SIZENWSE;
    case 2:
    case 3:
        return IDC_SIZENESW;
    case 4:
    case 5:
        return IDC_SIZENS;
    case 6:
    case 7:
        return IDC_SIZEWE;
    default:
        return program_cursor(ROTATE_CURSOR);
    }
}

bool is_image_with_picture(const GpkObject *o) {
    return shape_of(o->type) == G_IMAGE && o->image;
}

// A picture turned by about a quarter has its edge handles across.
bool turned_across(const GpkObject *o) {
    if (!is_image_with_picture(o)) return false;
    // Brings any angle into 0 to 359, since % keeps the sign in C++. An angle of -90 becomes 270
    // and counts as across; 400 becomes 40 and does not.
    const int angle = ((ImagingHooks().pictureRotation(o->image) % 360) + 360) % 360;
    return (angle >= 45 && angle <= 134) || (angle >= 225 && angle <= 314);
}

int drawing_cursor(const CPR_WIN *w) {
    return w->tool == CANVAS_TOOL_TEXT ? program_cursor(TEXT_TOOL_CURSOR) : IDC_CROSS;
}

// A null object is accepted and gives false, so single_selected_object's result can be passed
// straight in.
bool croppable_with_ctrl(GpkObject *o) {
    return o && is_image_with_picture(o) && held(VK_CONTROL) && ImageHandles().isPlainBitmap(o);
}

GpkObject *single_selected_object(const CPR_WIN *w) {
    void *s = w->gpkList ? w->gpkList->selection : nullptr;
    // A group at the head or a second entry gives null, as does an empty selection.
    if (!s || *static_cast<std::uint16_t *>(s) != RECORD_OBJECT || NextSelectionEntry(s))
        return nullptr;
    return static_cast<GpkObject *>(s);
}

QPoint to_device(const CPR_WIN *w, QPoint page) {
    return {w->ScaleX(page.x()), w->ScaleY(page.y())};
}

// The sizing cursor of the handle of o at the device point (sizing set), the rotate cursor
// over a picture's rotation handle, -1 when no handle lies there.
int handle_hit_cursor(CPR_WIN *w, GpkObject *o, QPoint device, bool *sizing) {
    *sizing = false;
    const std::uint32_t shape = shape_of(o->type);
    // These shapes get one cursor for all their points, so no handle number is looked up.
    if (shape == G_POLYLINE || shape == G_CURVE) {
        *sizing = true;
        return IDC_SIZEALL;
    }
    const int handle = FindObjectHandle(w, o, &device);
    // Handle 8 is the rotation handle and counts for pictures alone; on other shapes it is treated
    // as no hit.
    if (handle < 0 || handle > 8 || (handle == 8 && !is_image_with_picture(o))) return -1;
    int cursor = sizing_cursor_of_handle(handle);
    // On a picture turned by 90 degrees, handles 4 and 5 lie at the sides, so up-down and
    // left-right are exchanged. The corner handles keep their shape.
    if (handle >= 4 && handle <= 7 && turned_across(o))
        cursor = cursor == IDC_SIZENS ? IDC_SIZEWE : IDC_SIZENS;
    *sizing = handle != 8;
    return cursor;
}

// Input mode: the drawn field under the point decides.
int input_mode_cursor(CPR_WIN *w, QPoint page) {
    const int side = w->view == w->panelView ? SIDE_PANEL : SIDE_MAIN;
    for (GpkObject *o = w->gpkList ? w->gpkList->first : nullptr; o; o = o->z_next) {
        if (shape_of(o->type) != G_FIELD || o->hidden || o->state != OBJECT_LIVE || o->side != side)
            continue;
        // The far edges are outside: a field at x 10 with width 20 covers 10 to 29. The first
        // matching field in z_next order decides, and later ones are not looked at.
        if (page.x() < o->x || page.x() >= o->x + o->w || page.y() < o->y ||
            page.y() >= o->y + o->h)
            continue;
        if (o->field_type == FIELD_TEXT || o->field_type == FIELD_NUMERIC)
            return show_cursor(w, IDC_IBEAM);
        if (o->field_type == FIELD_HOT_AREA) return show_cursor(w, program_cursor(HAND_CURSOR));
        if (o->field_type != FIELD_TYPE_CONTAINER) return 0;
        // Fields are compared in page units above, but the handle test works in device pixels.
        const QPoint device = to_device(w, page);
        int kind = 0;
        GpkObject *hit = HitTestSelectionHandle(w, device, &kind);
        // Over a container with no handle or body hit, the cursor stays as it is and the answer is
        // still 1.
        if (!hit) return 1;
        // During a resize with Ctrl held, a picture counts as hit at its handle even if the hit
        // test reports another kind.
        const bool cropping = w->editState[EDIT_DRAG_OPERATION] == DRAG_RESIZE &&
                              held(VK_CONTROL) && is_image_with_picture(hit);
        if (kind == HANDLE_HIT || cropping) {
            if (croppable_with_ctrl(hit)) return show_cursor(w, program_cursor(CROP_CURSOR));
            bool sizing = false;
            const int cursor = handle_hit_cursor(w, hit, device, &sizing);
            return cursor < 0 ? 0 : show_cursor(w, cursor);
        }
        return kind == HIT_BODY ? show_cursor(w, IDC_ARROW) : 0;
    }
    return 0;
}

int resting_cursor(CPR_WIN *w, QPoint page) {
    // Forgets the shape of the last handle, so that a resize does not show a cursor left over from
    // another one.
    sizing_cursor() = IDC_ARROW;
    const QPoint device = to_device(w, page);
    int kind = 0;
    GpkObject *o = HitTestSelectionHandle(w, device, &kind);
    // A hit on an object that is not selected is treated as empty canvas.
    if (o && !IsObjectSelected(w, o)) o = nullptr;
    const int tool = w->tool;
    if (!o) {
        // Every tool but none, input, select and area draws something, so it shows its drawing
        // cursor here.
        const bool drawing = tool != 0 && tool != CANVAS_TOOL_INPUT && tool != CANVAS_TOOL_SELECT &&
                             tool != CANVAS_TOOL_AREA;
        return show_cursor(w, drawing ? drawing_cursor(w) : IDC_ARROW);
    }
    const int operation = w->editState[EDIT_DRAG_OPERATION];
    if (kind == HANDLE_HIT) {
        bool sizing = false;
        const int cursor = handle_hit_cursor(w, o, device, &sizing);
        if (cursor < 0) return 0;
        // Saved for SetCanvasCursor, which shows it through the whole resize. The rotation handle
        // is not saved, as it does not start a resize.
        if (sizing) sizing_cursor() = cursor;
        return show_cursor(w, cursor);
    }
    if (kind == HIT_BODY) {
        const bool container =
            shape_of(o->type) == G_FIELD && o->field_type == FIELD_TYPE_CONTAINER;
        // Inside a container but off its grip, another tool is about to draw in the field and not
        // to move it, so its drawing cursor is shown.
        if (container && tool != CANVAS_TOOL_SELECT &&
            !IsInContainerGrip(o, device.x(), device.y()))
            return show_cursor(w, drawing_cursor(w));
        return show_cursor(w, operation == DRAG_COPY ? program_cursor(COPY_CURSOR) : IDC_ARROW);
    }
    return 0;
}

} // namespace

int SetCanvasCursor(CPR_WIN *w, QPoint page) {
    // The zoom tool is settled first, so its magnifier shows outside the page and in input mode as
    // well. Shift turns it into the zoom-out one.
    if (w->tool == CANVAS_TOOL_ZOOM)
        return show_cursor(w, program_cursor(held(VK_SHIFT) ? ZOOM_OUT_CURSOR : ZOOM_IN_CURSOR));
    const bool page_view = w->view && (w->view == w->activeView || w->view == w->inputView);
    // Off the page the arrow is shown even while a drag is running, because this test comes before
    // the drag operation is looked at.
    if (page_view && !IsPointInPage(w, page.x(), page.y())) return show_cursor(w, IDC_ARROW);
    if (w->mode == MODE_INPUT) return input_mode_cursor(w, page);
    switch (w->editState[EDIT_DRAG_OPERATION]) {
    case DRAG_RESIZE: {
        GpkObject *one = single_selected_object(w);
        // The cursor comes from the saved shape and not from a new hit test, since the pointer may
        // leave the handle while dragging. Ctrl is read on each call, so the crop cursor comes and
        // goes with the key.
        const int cursor = croppable_with_ctrl(one) ? program_cursor(CROP_CURSOR) : sizing_cursor();
        if (cursor != shown_cursor()) show_cursor(w, cursor);
        return 1;
    }
    case DRAG_ROTATE:
        // Leaves whatever cursor was showing when the rotation began.
        return 1;
    case DRAG_MOVE:
        return show_cursor(w, program_cursor(MOVE_CURSOR));
    default:
        return resting_cursor(w, page);
    }
}

// Changes a running drag between moving and copying, and returns 1 only when it did. The operation
// is a reference into the edit state, so the change also reaches the other code that reads it
// there.
int SwitchMoveCopyCursor(CPR_WIN *w, int target) {
    int &operation = w->editState[EDIT_DRAG_OPERATION];
    // Copying can start only while the select tool is dragging an object by its body, not by a
    // handle or from the background.
    if (target == DRAG_COPY && w->tool == CANVAS_TOOL_SELECT &&
        w->editState[EDIT_TRACKING] == TRACKING_ON && w->editState[EDIT_HIT_KIND] == HIT_BODY) {
        show_cursor(w, program_cursor(COPY_CURSOR));
        operation = DRAG_COPY;
        return 1;
    }
    // Going back to a move needs a copy in progress, so a resize or rotation is never turned into
    // a move here.
    if (target == DRAG_MOVE && operation == DRAG_COPY) {
        show_cursor(w, program_cursor(MOVE_CURSOR));
        operation = DRAG_MOVE;
        return 1;
    }
    return 0;
}
