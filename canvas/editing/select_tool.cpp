/*
 * Handles press, drag and release on the canvas to select, move, copy, resize or turn objects.
 * SelectToolHandler scales each point to view pixels and passes it on: the press hit-tests and
 * picks an operation, the drag shows it, and the release carries it out on the selection. Between
 * messages the state lives in the window's editState slots, in Gesture() and in the static behind
 * resized_group(), so a drag or release depends on what the press stored there. Drag and release
 * both send the pointer through drag_point, so they clamp, constrain and snap it alike.
 */
#include "canvas/editing/select_tool.h"

#include "app/windows/cpr_win.h"
#include "canvas/canvas_hits.h"
#include "canvas/definition_attributes.h"
#include "canvas/editing/area_tools.h"
#include "canvas/editing/auto_scroll.h"
#include "canvas/editing/canvas_cursors.h"
#include "canvas/editing/drag_outlines.h"
#include "canvas/editing/drawing_tools.h"
#include "canvas/editing/groups.h"
#include "canvas/editing/image_handle_seams.h"
#include "canvas/editing/image_rotation.h"
#include "canvas/editing/mouse_handler.h"
#include "canvas/editing/object_edits.h"
#include "canvas/editing/object_handles.h"
#include "canvas/editing/page_geometry.h"
#include "canvas/editing/script_events.h"
#include "canvas/editing/selection.h"
#include "canvas/editing/status_panes.h"
#include "canvas/editing_seams.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "canvas/object_geometry.h"
#include "canvas/object_imaging_hooks.h"
#include "canvas/object_messages.h"
#include "canvas/text_element.h"
#include "records/gpk_records.h"

#include "platform/gui/input_state.h"
#include "platform/gui/message_ids.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr int GRIP_INSET = 3, GRIP_WIDTH = 12;
// While one of these tools is active, ConstrainDragPoint holds the point to a horizontal or
// vertical line, whatever is selected.
constexpr int LINE_TOOLS[] = {1, 6, 7, 8, 9, 10, 11, 39};

// TRACKING_PRESSED means the button went down but no move has followed, and TRACKING_ON that
// outlines stand on the canvas or a turn is under way. The erase in select_drag and the click
// branch in select_release depend on this difference.
int &tracking(CPR_WIN *w) {
    return w->editState[EDIT_TRACKING];
}
int &hit_kind(CPR_WIN *w) {
    return w->editState[EDIT_HIT_KIND];
}
int &drag_operation(CPR_WIN *w) {
    return w->editState[EDIT_DRAG_OPERATION];
}

// Mouse messages carry bits for Shift and Control but none for Alt, so the keyboard state is read;
// its high bit is set while the key is down.
bool alt_held() {
    return (GetKeyState(VK_MENU) & 0x8000) != 0;
}

// The selected group whose handle the press took, for the length of the drag.
GpkGroup *&resized_group() {
    // One slot for the whole program, not one per window. select_press empties it before each hit
    // test, so that a group from an earlier drag is not resized by the next one.
    static GpkGroup *group = nullptr;
    return group;
}

// Objects and groups share the selection list, and both records begin with a 16-bit kind. Test it
// before using an entry: the list head is typed as an object pointer even when it points to a
// group.
bool is_group(const void *entry) {
    return *static_cast<const std::uint16_t *>(entry) == RECORD_GROUP;
}

// Gesture() points and the dev_ fields are in these scaled pixels, while MoveSelectedObjects and
// ResizeCanvasObject are given page units. ResizeGroup, in contrast, is handed view points as they
// are.
QPoint to_view(const CPR_WIN *w, QPoint page) {
    return {w->ScaleX(page.x()), w->ScaleY(page.y())};
}

QPoint to_page(const CPR_WIN *w, QPoint view) {
    return {w->UnscaleX(view.x()), w->UnscaleY(view.y())};
}

// The objects of the selection, a group's members in its place.
std::vector<GpkObject *> selected_objects(CPR_WIN *w) {
    std::vector<GpkObject *> all;
    if (!w->gpkList) return all;
    for (void *s = w->gpkList->selection; s; s = NextSelectionEntry(s)) {
        if (!is_group(s)) {
            all.push_back(static_cast<GpkObject *>(s));
            continue;
        }
        for (GpkMember *m = static_cast<GpkGroup *>(s)->members; m; m = m->next)
            all.push_back(m->object);
    }
    return all;
}

// Null for an empty selection, for a group and for two or more entries.
GpkObject *single_selected(CPR_WIN *w) {
    void *s = w->gpkList ? w->gpkList->selection : nullptr;
    if (!s || is_group(s) || NextSelectionEntry(s)) return nullptr;
    return static_cast<GpkObject *>(s);
}

bool selected_directly_or_in_group(CPR_WIN *w, GpkObject *o, bool *as_member) {
    *as_member = false;
    for (void *s = w->gpkList->selection; s; s = NextSelectionEntry(s)) {
        if (s == o) return true;
        if (!is_group(s)) continue;
        for (GpkMember *m = static_cast<GpkGroup *>(s)->members; m; m = m->next)
            if (m->object == o) return *as_member = true;
    }
    return false;
}

// The key bits themselves are the mode AddToSelection tests: 0 replaces the selection, Shift or
// Control extends it or takes the object out.
int selection_mode(std::uint32_t keys) {
    return int(keys & (MK_SHIFT | MK_CONTROL));
}

void draw_move_outlines(CPR_WIN *w, QPoint delta) {
    for (GpkObject *o : selected_objects(w))
        DrawMoveOutline(w, o, delta.x(), delta.y());
}

bool is_path(const GpkObject *o) {
    const std::uint32_t s = shape_of(o->type);
    return s == G_POLYLINE || s == G_CURVE;
}

// The entries of the selection, taken before a step whose script events may change it.
std::vector<void *> selection_entries(CPR_WIN *w) {
    std::vector<void *> entries;
    for (void *s = w->gpkList->selection; s; s = NextSelectionEntry(s))
        entries.push_back(s);
    return entries;
}

// A turned picture is resized in its own frame: a device point turned back by its rotation.
QPoint turned_back(GpkObject *o, QPoint p) {
    if (o->type == G_IMAGE && o->image) ImageHandles().rotatePoint(o, &p, 1);
    return p;
}

void draw_group_outline(CPR_WIN *w, GpkGroup *group, QPoint to) {
    const QPoint from = Gesture().press;
    DrawGroupResizeFeedback(w, group, Gesture().pressedHandle, to.x(), to.y(), from.x(), from.y());
}

// The resize outlines for the handle dragged from the press point to the point.
void draw_resize_outlines(CPR_WIN *w, QPoint to) {
    const int handle = Gesture().pressedHandle;
    const QPoint from = Gesture().press;
    // A group handle taken by the press comes first, even with other entries selected: then that
    // group alone is resized.
    if (GpkGroup *group = resized_group()) return draw_group_outline(w, group, to);
    if (GpkObject *one = single_selected(w)) {
        // Both ends of the drag are turned back before the difference is taken. For a picture
        // turned a quarter, a sideways drag thus changes its height, not its width.
        const QPoint delta = turned_back(one, to) - turned_back(one, from);
        DrawResizeOutline(w, one, handle, delta.x(), delta.y(), false, 1.0, 1.0);
        return;
    }
    const QPoint delta = to - from;
    for (void *s : selection_entries(w)) {
        auto *o = static_cast<GpkObject *>(s);
        if (is_group(s))
            draw_group_outline(w, static_cast<GpkGroup *>(s), to);
        else if (!is_path(o))
            DrawResizeOutline(w, o, handle, delta.x(), delta.y(), false, 1.0, 1.0);
    }
}

// The same outlines are drawn a second time, which takes them off. For this g.last, the operation
// and the selection must still be those they were drawn with. A rotation draws no outlines, so
// nothing happens for it.
void erase_outlines(CPR_WIN *w) {
    const CanvasGesture &g = Gesture();
    if (drag_operation(w) == DRAG_MOVE || drag_operation(w) == DRAG_COPY)
        draw_move_outlines(w, g.last - g.press);
    else if (drag_operation(w) == DRAG_RESIZE)
        draw_resize_outlines(w, g.last);
}

// The tool event with the drag operation as the tool for its duration.
void tell_as_operation(CPR_WIN *w, int operation, GpkObject *o) {
    // The saved tool is put back whatever the event did to w->tool. The result of SendToolEvent is
    // dropped, so the edit at release goes ahead regardless, unlike a press, which the event can
    // refuse.
    const int saved = w->tool;
    w->tool = operation;
    SendToolEvent(w, o);
    w->tool = saved;
}

// Selects the object and lets the same press go on as a drag, but only for a plain press on a body
// that AddToSelection accepted. With Shift or Control, or when a locked object was refused, the
// capture is given back.
void press_on_unselected(CPR_WIN *w, GpkObject *o, QPoint p, std::uint32_t keys) {
    if (!SendToolEvent(w, o)) {
        tracking(w) = TRACKING_IDLE;
        ReleaseWindowCapture(w);
        return;
    }
    const int added = AddToSelection(w, o, selection_mode(keys));
    if (added && hit_kind(w) == HIT_BODY && !(keys & (MK_SHIFT | MK_CONTROL))) {
        SetCanvasCursor(w, to_page(w, p));
        Gesture().press = Gesture().last = p;
        CaptureWindowMouse(w);
    } else {
        ReleaseWindowCapture(w);
    }
}

// Returns the object that a release without a drag passes to AddToSelection. After a press on an
// unselected object it returns null, because that object has just been added and a second call
// with Shift would take it out again.
GpkObject *select_press(CPR_WIN *w, QPoint p, std::uint32_t keys) {
    CanvasGesture &g = Gesture();
    if (w->gpkList->edit_control) EndTextEditing(w);
    tracking(w) = TRACKING_PRESSED;
    resized_group() = nullptr;
    int kind = 0, group_handle = 0;
    GpkGroup *group = HitTestGroupHandle(w, p.x(), p.y(), true, &kind, &group_handle);
    if (group && kind == HANDLE_HIT) {
        hit_kind(w) = HANDLE_HIT;
        drag_operation(w) = DRAG_RESIZE;
        g.pressedHandle = group_handle;
        g.press = g.last = p;
        resized_group() = group;
        CaptureWindowMouse(w);
        return nullptr;
    }
    GpkObject *o = HitTestSelectionHandle(w, p, &kind);
    hit_kind(w) = kind;
    void *head = w->gpkList->selection;
    // A hit on a LOCK_FAKE object is dropped while an ordinary object heads the selection.
    // hit_kind keeps its value, so a body hit then drags the current selection instead of changing
    // it.
    if (o && o->lock == LOCK_FAKE && head && !is_group(head) &&
        static_cast<GpkObject *>(head)->lock != LOCK_FAKE)
        o = nullptr;
    if (o) {
        bool as_member = false;
        if (!selected_directly_or_in_group(w, o, &as_member)) {
            press_on_unselected(w, o, p, keys);
            return nullptr;
        }
        // A member cannot be resized by itself while its group is selected, so a hit on its handle
        // counts as a hit on its body.
        if (as_member && hit_kind(w) == HANDLE_HIT) hit_kind(w) = HIT_BODY;
        if (!SendToolEvent(w, o)) {
            tracking(w) = TRACKING_IDLE;
            ReleaseWindowCapture(w);
            return nullptr;
        }
        // A container's body counts as background outside its grip, so a press inside it starts an
        // area there, and the container is moved by the grip.
        if (o->field_type == FIELD_TYPE_CONTAINER && shape_of(o->type) == G_FIELD &&
            hit_kind(w) == HIT_BODY && !IsInContainerGrip(o, p.x(), p.y()))
            hit_kind(w) = HIT_BACKGROUND;
    }
    if (hit_kind(w) == HANDLE_HIT && o) drag_operation(w) = DRAG_RESIZE;
    if (hit_kind(w) == HIT_BODY) {
        // Both keys are needed for a copy; either one alone still gives a move.
        const bool copy = (keys & MK_CONTROL) && (keys & MK_SHIFT);
        drag_operation(w) = copy ? DRAG_COPY : DRAG_MOVE;
        SetCanvasCursor(w, to_page(w, p));
        g.press = g.last = p;
        CaptureWindowMouse(w);
    } else if (hit_kind(w) == HANDLE_HIT && o) {
        g.pressedHandle = FindObjectHandle(w, o, &p);
        if (g.pressedHandle < 0) return nullptr;
        // Handle 8 is the rotation handle of a picture. DRAG_ROTATE replaces the DRAG_RESIZE set
        // above, and the turn has to begin here because select_drag only feeds it new points.
        if (o->type == G_IMAGE && g.pressedHandle == 8 && o->image) {
            drag_operation(w) = DRAG_ROTATE;
            BeginImageRotation(w, o);
        }
        g.press = g.last = p;
        CaptureWindowMouse(w);
    } else if (hit_kind(w) == HIT_BACKGROUND) {
        ShowSelectionStatus(w, nullptr);
        AreaToolPress(w, p, true);
    }
    return o;
}

// Clamped to the page, the ratio kept, snapped: the steps a drag and a release share.
QPoint drag_point(CPR_WIN *w, QPoint p, std::uint32_t keys) {
    int x = p.x(), y = p.y();
    const bool page_view = w->view && (w->view == w->activeView || w->view == w->inputView);
    if (page_view && !IsPointInPage(w, x, y)) ClampPointToPage(w, &x, &y);
    QPoint at(x, y);
    // The ratio is applied to the clamped point and the grid to the result, so on a coarse grid
    // the final point may miss the exact ratio.
    if (drag_operation(w) == DRAG_RESIZE && KeepsAspect(w, keys))
        ConstrainResizeAspect(w, Gesture().pressedHandle, Gesture().press, &at);
    SnapToGrid(w, at.x(), at.y(), &x, &y);
    QPoint kept(x, y);
    AutoScrollDuringDrag(w, Gesture().press, &kept);
    return kept;
}

// The first selected object while a drag transforms it: its drop shadow is not drawn, and it
// is built again for where the object ends.
GpkObject *first_selected_object(CPR_WIN *w) {
    void *head = w->gpkList ? w->gpkList->selection : nullptr;
    auto *o = static_cast<GpkObject *>(head);
    return o && o->kind == RECORD_OBJECT ? o : nullptr;
}

void hold_shadow_of(GpkObject *o, bool held) {
    if (o && o->shadow) ImagingHooks().holdShadow(o->shadow, held);
}

void select_drag(CPR_WIN *w, QPoint p, std::uint32_t keys) {
    if (hit_kind(w) == HIT_BACKGROUND) return AreaToolDrag(w, p);
    if (tracking(w) == TRACKING_IDLE) return;
    const int operation = drag_operation(w);
    if (operation != DRAG_MOVE && operation != DRAG_COPY && operation != DRAG_RESIZE &&
        operation != DRAG_ROTATE)
        return;
    CanvasGesture &g = Gesture();
    hold_shadow_of(first_selected_object(w), true);
    p = drag_point(w, p, keys);
    if (operation == DRAG_ROTATE) {
        GpkObject *one = single_selected(w);
        if (!one || shape_of(one->type) != G_IMAGE || !one->image) return;
        // A turn changes the picture during the drag instead of drawing an outline, so the release
        // has only to end it.
        RotateImageToPoint(w, one, p);
        g.last = p;
        tracking(w) = TRACKING_ON;
        return;
    }
    // The old outlines go while g.last still names their point; then g.last moves on and the new
    // ones are drawn. The first move after a press finds TRACKING_PRESSED and has nothing to
    // erase.
    if (tracking(w) == TRACKING_ON) erase_outlines(w);
    g.last = p;
    if (operation == DRAG_RESIZE)
        draw_resize_outlines(w, p);
    else
        draw_move_outlines(w, p - g.press);
    tracking(w) = TRACKING_ON;
}

// The corner or edge of the two points that a handle drags.
QPoint handle_position(const GpkObject *o, int handle, bool *known) {
    // dev_points holds two corners as x1, y1, x2, y2. With 10, 20, 110, 70 handle 0 is at (10,
    // 20), 1 at (110, 70), 2 at (10, 70) and 3 at (110, 20). Handles 4 to 7 give one of the two
    // stored corners, not the middle of an edge.
    const int *p = o->dev_points;
    *known = true;
    switch (handle) {
    case 0:
    case 4:
    case 6:
        return {p[0], p[1]};
    case 1:
    case 5:
    case 7:
        return {p[2], p[3]};
    case 2:
        return {p[0], p[3]};
    case 3:
        return {p[2], p[1]};
    default:
        *known = false;
        return {};
    }
}

// A corner dragged with the ratio kept (and Alt, where asked) scales the fonts of texts too.
bool scales_fonts(const CPR_WIN *w, std::uint32_t keys, bool needs_alt) {
    const int handle = Gesture().pressedHandle;
    return KeepsAspect(w, keys) && (!needs_alt || alt_held()) && handle >= 0 && handle <= 3;
}

// width_before must be read before the resize, as o->w holds the new width here: 80 grown to 120
// scales the font by 1.5. A width of 0 is skipped because it would divide by zero.
void scale_text_font(CPR_WIN *w, GpkObject *o, int width_before) {
    if (shape_of(o->type) == G_TEXT && width_before != 0)
        ApplyObjectFont(w, o, double(o->w) / width_before);
}

void resize_group(CPR_WIN *w, GpkGroup *group, QPoint to, bool fonts) {
    std::int32_t before[4];
    GetGroupRect(w, group, before, GROUP_RECT_ALL);
    const QPoint from = Gesture().press;
    ResizeGroup(w, group, Gesture().pressedHandle, to.x(), to.y(), from.x(), from.y());
    if (fonts) ScaleGroupFonts(w, group, before);
}

void resize_one(CPR_WIN *w, GpkObject *o, QPoint target, std::uint32_t keys) {
    const int handle = Gesture().pressedHandle;
    const std::uint32_t s = shape_of(o->type);
    const bool by_points = s == G_LINE || s == G_POLYLINE || s == G_ARC || s == G_CURVE;
    target = turned_back(o, target);
    // For an object held as two corners, a target on the handle's own place means nothing was
    // dragged. The object is then only selected again, without a tool event or a resize.
    if (!by_points && o->count == 2) {
        bool known = false;
        const QPoint from = handle_position(o, handle, &known);
        if (!known || from == target) {
            AddToSelection(w, o, selection_mode(keys));
            return;
        }
    }
    tell_as_operation(w, DRAG_RESIZE, o);
    const int width_before = o->w;
    ResizeCanvasObject(w, o, handle, w->UnscaleX(target.x()), w->UnscaleY(target.y()));
    if (scales_fonts(w, keys, true)) scale_text_font(w, o, width_before);
    RedrawObjectText(w, o);
    // A picture that grew towards the page's edge may have its rotation handle moved.
    if (ChooseRotationHandleSide(w, o)) InvalidateObject(w, o);
}

void resize_several(CPR_WIN *w, QPoint to, std::uint32_t keys) {
    const QPoint delta = to - Gesture().press;
    // Worked out before the tool event, so the selection head that KeepsAspect looks at is the one
    // at the release, even if the event changes the selection.
    const bool fonts = scales_fonts(w, keys, true);
    tell_as_operation(w, DRAG_RESIZE, nullptr);
    for (void *s : selection_entries(w)) {
        if (is_group(s)) {
            resize_group(w, static_cast<GpkGroup *>(s), to, fonts);
            continue;
        }
        auto *o = static_cast<GpkObject *>(s);
        const int width_before = o->w;
        // Invalidated before and after the change, so that both the old and the new place are
        // painted.
        InvalidateObject(w, o);
        EditObjectGeometry(w, o, Gesture().pressedHandle, w->UnscaleX(delta.x()),
                           w->UnscaleY(delta.y()), 1.0, 1.0, GEOMETRY_MOVE);
        if (fonts) scale_text_font(w, o, width_before);
        if (shape_of(o->type) == G_TEXT && o->text) o->text->changed = 1;
        InvalidateObject(w, o);
        RedrawObjectText(w, o);
        if (void *head = w->gpkList->selection; head && !is_group(head))
            ResolveObjectOwner(w, static_cast<GpkObject *>(head));
    }
}

// Each selected object, and each member of a selected group, copied by the delta as one undo
// step; the copies of single objects, the last made first, become the selection.
void copy_selection(CPR_WIN *w, QPoint delta) {
    GpkList *list = w->gpkList;
    const int keep = FieldInheritance() ? 1 : 0;
    std::vector<GpkObject *> copies;
    auto copy_one = [&](GpkObject *o, bool selected) {
        GpkObject *copy = DuplicateObject(w, o, delta.x(), delta.y(), keep);
        if (copy && selected) copies.push_back(copy);
        if (list->undo_group > 0) --list->undo_group;
    };
    if (!list->selection) return;
    for (void *s = list->selection; s; s = NextSelectionEntry(s)) {
        if (!is_group(s)) {
            copy_one(static_cast<GpkObject *>(s), true);
            continue;
        }
        for (GpkMember *m = static_cast<GpkGroup *>(s)->members; m; m = m->next)
            copy_one(m->object, false);
    }
    ++list->undo_group;
    // Cleared only after the loop, which walks the very list this empties. Each copy then goes in
    // at the head, hence the reversed order.
    ClearSelection(w);
    for (GpkObject *copy : copies)
        AddToSelection(w, copy, SELECT_FORCED_EXTEND);
    RepaintSelection(w);
    drag_operation(w) = DRAG_MOVE;
}

void finish_drag(CPR_WIN *w, QPoint p, std::uint32_t keys) {
    // Kept in a local because copy_selection sets the slot to DRAG_MOVE before it returns.
    const int operation = drag_operation(w);
    // Taken before the edit: a copy replaces the selection, and the shadow to let go is that of
    // the object dragged, not that of its copy.
    GpkObject *held = first_selected_object(w);
    // Comes before any change to the selection or the operation, and works from g.last, since p
    // may already be a different point.
    erase_outlines(w);
    tracking(w) = TRACKING_IDLE;
    ReleaseWindowCapture(w);
    const QPoint delta = p - Gesture().press;
    // Where the selection and its handles stood is painted again, as where they go.
    RepaintSelection(w);
    if (operation == DRAG_MOVE) {
        tell_as_operation(w, DRAG_MOVE, nullptr);
        MoveSelectedObjects(w, w->UnscaleX(delta.x()), w->UnscaleY(delta.y()));
    } else if (operation == DRAG_ROTATE) {
        tell_as_operation(w, DRAG_ROTATE, single_selected(w));
        EndImageRotation(w, single_selected(w));
    } else if (operation == DRAG_COPY) {
        tell_as_operation(w, DRAG_COPY, nullptr);
        copy_selection(w, delta);
    } else if (operation == DRAG_RESIZE) {
        if (GpkGroup *group = resized_group()) {
            resize_group(w, group, p, scales_fonts(w, keys, false));
            UpdateSelectionRect(w);
        } else if (GpkObject *one = single_selected(w))
            resize_one(w, one, p, keys);
        else
            resize_several(w, p, keys);
    }
    hold_shadow_of(held, false);
    RepaintSelection(w);
    ShowSelectionStatus(w, nullptr);
    resized_group() = nullptr;
}

void select_release(CPR_WIN *w, QPoint p, std::uint32_t keys) {
    if (hit_kind(w) == HIT_BACKGROUND) return AreaToolRelease(w, p);
    if (hit_kind(w) == 0) {
        tracking(w) = TRACKING_IDLE;
        return;
    }
    // Idle at this point follows a press that its tool event refused, or Esc during the drag. The
    // release then sends its event and edits nothing.
    if (tracking(w) == TRACKING_IDLE) {
        SendToolEvent(w, nullptr);
        return;
    }
    // No move came between press and release, so this is a click. A plain click on one of several
    // selected objects leaves it selected alone; with Shift or Control it takes that object out.
    if (tracking(w) == TRACKING_PRESSED) {
        if (GpkObject *q = Gesture().pressedObject) AddToSelection(w, q, selection_mode(keys));
        SendToolEvent(w, nullptr);
        tracking(w) = TRACKING_IDLE;
        ReleaseWindowCapture(w);
        return;
    }
    finish_drag(w, drag_point(w, p, keys), keys);
}

void select_cancel(CPR_WIN *w) {
    if (hit_kind(w) == HIT_BACKGROUND) return AreaToolCancel(w);
    if (tracking(w) == TRACKING_IDLE) return;
    if (tracking(w) == TRACKING_ON && hit_kind(w) != HIT_BACKGROUND) erase_outlines(w);
    // A turn stays as far as it went.
    if (drag_operation(w) == DRAG_ROTATE) EndImageRotation(w, single_selected(w));
    hold_shadow_of(first_selected_object(w), false);
    resized_group() = nullptr;
    // Idle is what keeps the button release that still follows from carrying out the edit.
    tracking(w) = TRACKING_IDLE;
    ReleaseWindowCapture(w);
}

// A corner handle of the selected group under the press point keeps the group's ratio; false
// when the press took no group handle.
bool keep_group_aspect(CPR_WIN *w, int handle, QPoint press, QPoint *p) {
    int kind = 0, ignored = 0;
    GpkGroup *group = HitTestGroupHandle(w, press.x(), press.y(), true, &kind, &ignored);
    if (!group || kind != HANDLE_HIT) return false;
    std::int32_t r[4];
    GetGroupRect(w, group, r, GROUP_RECT_ALL);
    w->ScaleRect(r);
    const int width = r[2] - r[0], height = r[3] - r[1];
    // True for an edge handle too, though p is unchanged: a group took the press, so
    // ConstrainResizeAspect must not go on to single objects. A width of 0 also leaves here, ahead
    // of the division.
    if (handle < 0 || handle > 3 || width == 0) return true;
    // Each anchor is the corner opposite the dragged handle. For a group 200 wide and 100 high
    // with its anchor at (0, 0), a pointer at x 300 gives a rise of 150, so y becomes 150 or -150
    // by the side of the anchor the pointer is on.
    const QPoint anchors[] = {{r[2], r[3]}, {r[0], r[1]}, {r[2], r[1]}, {r[0], r[3]}};
    const QPoint anchor = anchors[handle];
    const int rise = int(std::abs(anchor.x() - p->x()) * double(height) / width);
    p->setY(p->y() > anchor.y() ? anchor.y() + rise : anchor.y() - rise);
    return true;
}

} // namespace

void SelectToolHandler(CPR_WIN *w, std::uint32_t message, QPoint &point, std::uint32_t keys) {
    if (!w->gpkList) return;
    CanvasGesture &g = Gesture();
    const QPoint p = to_view(w, point);
    switch (message) {
    case WM_LBUTTONDOWN:
        g.press = g.last = QPoint(0, 0);
        g.pressedObject = select_press(w, p, keys);
        // The tool may no longer be the select tool after the press, for instance when a tool
        // event switched it; the capture is then not kept.
        if (w->tool != CANVAS_TOOL_SELECT) ReleaseWindowCapture(w);
        break;
    case WM_MOUSEMOVE:
        select_drag(w, p, keys);
        break;
    case WM_LBUTTONUP:
        select_release(w, p, keys);
        break;
    case WM_LBUTTONDBLCLK:
        DoubleClickObject(w, p, keys);
        break;
    case WM_CHAR:
        // For WM_CHAR the x value carries the character code, so the unscaled point is compared,
        // not p.
        if (point.x() == VK_ESCAPE) select_cancel(w);
        break;
    default:
        break;
    }
}

// Text is opened for editing in place. Otherwise, even with nothing hit, a tool event is sent
// while the tool reads CANVAS_TOOL_FUNCTION. Tool and tracking are put back afterwards; a hit kind
// changed to HIT_BODY stays.
void DoubleClickObject(CPR_WIN *w, QPoint p, std::uint32_t) {
    if (!w->gpkList) return;
    int kind = 0;
    GpkObject *o = HitTestSelectionHandle(w, p, &kind);
    if (o && (kind == HIT_BODY || kind == HANDLE_HIT)) w->editState[EDIT_HIT_KIND] = HIT_BODY;
    if (o && shape_of(o->type) == G_TEXT) {
        EditTextObjectInPlace(w, o);
        return;
    }
    const int tool = w->tool, tracking = w->editState[EDIT_TRACKING];
    w->tool = CANVAS_TOOL_FUNCTION;
    if (o) w->editState[EDIT_TRACKING] = TRACKING_ON;
    SendToolEvent(w, o);
    w->tool = tool;
    w->editState[EDIT_TRACKING] = tracking;
}

// Shift or Alt asks for the ratio, and each of the two conditions after it turns the answer round.
// With a text at the head and no inversion, a drag without keys gives 1 and one with Shift gives
// 0. Control comes last and forces 0.
int KeepsAspect(const CPR_WIN *w, std::uint32_t keys) {
    int a = (keys & MK_SHIFT) || alt_held() ? 1 : 0;
    if (Gesture().shiftInversion) a = !a;
    void *head = w->gpkList ? w->gpkList->selection : nullptr;
    if (head && !is_group(head)) {
        const std::uint32_t s = shape_of(static_cast<GpkObject *>(head)->type);
        if (s == G_TEXT || s == G_FIELD) a = !a;
    }
    if (keys & MK_CONTROL) a = 0;
    return a;
}

// Here a is the fixed point and *p the one moved. Shift alone counts, so a drag with only Alt
// held, which can be enough for KeepsAspect, leaves the point as it is.
void ConstrainDragPoint(CPR_WIN *w, QPoint a, QPoint *p) {
    if (!(GetKeyState(VK_SHIFT) & 0x8000)) return;
    bool straight = false;
    void *head = w->gpkList ? w->gpkList->selection : nullptr;
    if (head && !is_group(head)) {
        const std::uint32_t s = shape_of(static_cast<GpkObject *>(head)->type);
        straight = s == G_LINE || s == G_POLYLINE || s == G_CURVE || s == G_ARC;
    }
    for (int tool : LINE_TOOLS)
        straight = straight || w->tool == tool;
    const int ax = std::abs(p->x() - a.x()), ay = std::abs(p->y() - a.y());
    if (straight) {
        // The longer axis wins and a tie gives a vertical line: from (10, 10), the point (14, 30)
        // becomes (10, 30).
        if (ax <= ay)
            p->setX(a.x());
        else
            p->setY(a.y());
    } else if (ax <= ay) {
        // Other shapes get equal width and height by stretching the shorter side: from (10, 10),
        // the point (14, 30) becomes (30, 30). With no horizontal distance the point goes to the
        // left, since 0 is below 1.
        p->setX(p->x() - a.x() < 1 ? a.x() - ay : a.x() + ay);
    } else {
        p->setY(p->y() - a.y() < 1 ? a.y() - ax : a.y() + ax);
    }
}

void ConstrainResizeAspect(CPR_WIN *w, int handle, QPoint press, QPoint *p) {
    if (keep_group_aspect(w, handle, press, p)) return;
    int kind = 0;
    // Looked up at the press point, not at *p: the object stays in place until the release, while
    // the pointer may have left it.
    GpkObject *o = HitTestSelectionHandle(w, press, &kind);
    if (!o || !o->dev_points || o->count <= 0) return;
    const std::uint32_t s = shape_of(o->type);
    const int n = o->count;
    auto vertex = [o](int i) { return QPoint(o->dev_points[2 * i], o->dev_points[2 * i + 1]); };
    if (s == G_POLYLINE || s == G_CURVE) {
        if (handle < 0 || handle >= n || n < 2) return;
        if (handle == 0) return ConstrainDragPoint(w, vertex(1), p);
        // An inner vertex is lined up with the one before it and then with the one after, so the
        // second step works on the result of the first.
        ConstrainDragPoint(w, vertex(handle - 1), p);
        if (handle < n - 1) ConstrainDragPoint(w, vertex(handle + 1), p);
        return;
    }
    if (s == G_LINE) {
        if (n >= 2) ConstrainDragPoint(w, vertex(handle == 0 ? 1 : 0), p);
        return;
    }
    if (s == G_TEXT && o->text) {
        const std::int32_t drawn[4] = {o->dev_x, o->dev_y, o->dev_x + o->dev_w - 1,
                                       o->dev_y + o->dev_h - 1};
        ElementPoint at{p->x(), p->y()};
        o->text->KeepAspectRatio(handle, drawn, &at);
        *p = QPoint(at.x, at.y);
        return;
    }
    if (s == G_IMAGE && o->image) {
        if (handle != 8) ImageHandles().keepAspectRatio(o, handle, p);
        return;
    }
    if (s == G_ARC || s == G_IMAGE || n < 2 || handle < 0 || handle > 3) return;
    const bool painted = PaintedElsewhere(o);
    const int x1 = painted ? o->extent_left : o->dev_points[0];
    const int y1 = painted ? o->extent_top : o->dev_points[1];
    const int x2 = painted ? o->extent_right : o->dev_points[2];
    const int y2 = painted ? o->extent_bottom : o->dev_points[3];
    if (x2 == x1) return;
    const double ratio = double(std::abs(y2 - y1)) / std::abs(x2 - x1);
    const QPoint anchors[] = {{x2, y2}, {x1, y1}, {x2, y1}, {x1, y2}};
    const QPoint anchor = anchors[handle];
    // Adding 0.5 rounds to the nearest pixel. With a box of 100 by 50 and the opposite corner at
    // (0, 0), a pointer at x 201 gives 100.5 + 0.5, a rise of 101.
    const int rise = int(std::abs(anchor.x() - p->x()) * ratio + 0.5);
    p->setY(p->y() > anchor.y() ? anchor.y() + rise : anchor.y() - rise);
}

// The strip runs down the left edge, with its upper bounds left out: corners at x 100 and y 50 to
// 90 give x from 103 to 114 and y from 53 to 86. min and max allow for corners stored in reverse.
int IsInContainerGrip(const GpkObject *o, int x, int y) {
    if (!o || !o->dev_points || o->count < 2) return 0;
    const int *p = o->dev_points;
    const int left = std::min(p[0], p[2]), top = std::min(p[1], p[3]);
    const int bottom = std::max(p[1], p[3]);
    const int right = left + GRIP_INSET + GRIP_WIDTH;
    return x >= left + GRIP_INSET && x < right && y >= top + GRIP_INSET && y < bottom - GRIP_INSET;
}
