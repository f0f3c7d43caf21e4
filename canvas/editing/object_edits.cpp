// The elementary edits of one canvas object: delete (recoverably), z-order moves, move by an
// offset, resize by a handle, copy, and the reading-order arrangement of an area. Each keeps
// the z-order's ends and both link directions exact, the owner of the object (the container
// it lies on) current, and repeats itself on the window's child canvas.
#include "canvas/editing/object_edits.h"

#include "app/windows/cpr_win.h"
#include "canvas/definition_attributes.h"
#include "canvas/definition_slots.h"
#include "canvas/definition_writers.h"
#include "canvas/editing/field_definitions.h"
#include "canvas/editing/field_design_editing.h"
#include "canvas/editing/hit_tests.h"
#include "canvas/editing/mouse_handler.h"
#include "canvas/editing/page_geometry.h"
#include "canvas/editing/refresh_deferral.h"
#include "canvas/editing/selection.h"
#include "canvas/editing/status_panes.h"
#include "canvas/editing/window_invalidation.h"
#include "canvas/editing_seams.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "canvas/object_geometry.h"
#include "canvas/object_imaging_hooks.h"
#include "canvas/object_index.h"
#include "canvas/text_element.h"
#include "canvas/undo_records.h"
#include "canvas/window_events.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"
#include "engine/symbol_types.h"

#include <QWidget>

#include <algorithm>
#include <cstring>

namespace {

// The field layer's handler of deleted link lines; none until it installs one.
LinkLineDeletedHandler link_line_deleted = nullptr;

// Attribute objects that a resize drops when the next one above is of the same kind.
constexpr std::uint32_t DROPPABLE_ATTRIBUTES[] = {G_COLOR, G_TEXTCOLOR, G_LINE_WIDTH, G_FONT,
                                                  G_KFONT};

// A window without an object list yields null, so the loops that start here simply do nothing.
GpkObject *first_of(CPR_WIN *window) {
    return window->gpkList ? window->gpkList->first : nullptr;
}

bool is_container_object(const GpkObject *o) {
    return shape_of(o->type) == G_FIELD && o->field_type == FIELD_TYPE_CONTAINER;
}

// Sets the current view to the one that shows the object's side for the edit's duration.
class EditViewScope {
public:
    // In input mode the page is inputView if there is one, otherwise activeView; objects on the
    // panel side use panelView. When the chosen view is null the current one stays in place.
    EditViewScope(CPR_WIN *window, int side) : window_(window), saved_(window->view) {
        QWidget *page = window->mode == MODE_INPUT && window->inputView ? window->inputView
                                                                        : window->activeView;
        QWidget *view = side == SIDE_PANEL ? window->panelView : page;
        if (view) window->view = view;
    }
    // Runs on every return path, so callers need no cleanup. Nested scopes restore in reverse
    // order, each giving back the view it found.
    ~EditViewScope() { window_->view = saved_; }
    EditViewScope(const EditViewScope &) = delete;
    EditViewScope &operator=(const EditViewScope &) = delete;

private:
    CPR_WIN *window_;
    QWidget *saved_;
};

// The live objects whose definition names the deleted one as their superclass lose that value.
void forget_superclass(CPR_WIN *window, const GpkObject *deleted) {
    // Without a definition there is nothing another object could name, and a null here must not be
    // compared with slot values.
    if (!deleted->definition) return;
    for (GpkObject *o = first_of(window); o; o = o->z_next) {
        if (o == deleted || o->state != OBJECT_LIVE || !o->definition) continue;
        if (slot_value(o->definition, "superclass") == deleted->definition)
            delete_slot_value(o->definition, "superclass", deleted->definition);
    }
}

// Takes the object out of its group, both in the member list and in the group definition's
// "object" slot, and marks the group removed when fewer than two members remain.
void leave_group(CPR_WIN *window, GpkObject *o) {
    GpkGroup *group = FindGroupOfObject(window, o);
    if (!group) return;
    // Done while the member list is still whole, since the area is reached through the first
    // member.
    if (group->members) InvalidateObjectGroup(window, group->members->object);
    RemoveFromGroup(window, group, o);
    if (group->definition && o->definition)
        delete_slot_value(group->definition, "object", o->definition);
    // Counted after the removal: a group of three keeps two members and lives on, a group of two
    // keeps one and is marked removed.
    int members = 0;
    for (GpkMember *m = group->members; m; m = m->next)
        ++members;
    // A group of one is dissolved by the next idle pass.
    if (members < 2) group->state = OBJECT_REMOVED;
    if (IsObjectSelected(window, group)) UnselectGroup(window, group);
}

// Selection entries are either objects or groups, told apart by the 16-bit record kind at their
// start. Both branches return at once, so the walk never steps on from an entry that has just been
// taken out.
void unlink_from_selection(CPR_WIN *window, GpkObject *o) {
    GpkList *list = window->gpkList;
    for (void *s = list->selection; s; s = NextSelectionEntry(s)) {
        if (s == o) return RemoveFromSelection(window, o);
        if (*static_cast<std::uint16_t *>(s) == RECORD_GROUP && FindGroupOfObject(window, o) == s)
            return UnselectGroup(window, static_cast<GpkGroup *>(s));
    }
}

// Walks from the first object to the end: the list's last.
void find_last_again(GpkList *list) {
    // An empty list gives a null last.
    GpkObject *o = list->first;
    while (o && o->z_next)
        o = o->z_next;
    list->last = o;
}

// The selection rectangle from the entries' device rectangles.
void recompute_selection_rect(CPR_WIN *window) {
    if (window->gpkList && window->gpkList->selection) UpdateSelectionRect(window);
}

// Moves a point pair by (dx, dy) with the grid.
void shift_snapped(CPR_WIN *window, std::int32_t *x, std::int32_t *y, int dx, int dy) {
    // The grid is applied to the moved point, not to the offset.
    int sx = 0, sy = 0;
    SnapToGrid(window, *x + dx, *y + dy, &sx, &sy);
    *x = sx, *y = sy;
}

} // namespace

// The two canvases share no identifier, so a twin is recognised by equal type and equal device
// rectangle; the lowest match in the z-order wins. An edit that changes the rectangle must
// therefore look up the twin before it touches its own object.
GpkObject *FindTwinObject(CPR_WIN *child, const GpkObject *o) {
    if (!child || !o) return nullptr;
    for (GpkObject *t = first_of(child); t; t = t->z_next)
        if (t->type == o->type && t->dev_x == o->dev_x && t->dev_y == o->dev_y &&
            t->dev_w == o->dev_w && t->dev_h == o->dev_h)
            return t;
    return nullptr;
}

// Deletes by setting the state and adding an undo record; this function does not unlink the object
// from the z-order. A locked or non-live object is refused with 0. With a child canvas the result
// is that of the twin's deletion.
int DeleteCanvasObject(CPR_WIN *window, GpkObject *o) {
    // An object already deleted is not deleted again: it would take a second undo record.
    if (!o || o->lock != LOCK_NONE || o->state != OBJECT_LIVE || !window->gpkList) return 0;
    GpkList *list = window->gpkList;
    // Ends any tracking and mouse capture before the object changes state.
    window->editState[EDIT_TRACKING] = TRACKING_IDLE;
    ReleaseWindowCapture(window);
    if (is_container_object(o)) {
        // Owned objects go first, while the container is still live. Ones already deleted just
        // lose their owner link. The test for a positive undo_group below keeps the counter from
        // reaching -1, the value under which moves and resizes record nothing.
        for (GpkObject *owned = list->first; owned; owned = owned->z_next) {
            if (owned == o || owned->owner != o) continue;
            if (owned->state != OBJECT_LIVE) {
                owned->owner = nullptr;
                continue;
            }
            // The owned objects' records share the container's group number.
            if (DeleteCanvasObject(window, owned) && list->undo_group > 0) --list->undo_group;
        }
    }
    forget_superclass(window, o);
    // From here to the return, calls that use the current view work on the side the object lies
    // on. The owned objects above have each set and restored their own.
    const EditViewScope view(window, o->side);
    o->state = OBJECT_REMOVED;
    if (o->type == G_IMAGE && o->image) {
        ImagingHooks().releasePicture(o->image);
        InvalidateObject(window, o);
    }
    leave_group(window, o);
    unlink_from_selection(window, o);
    ForgetHoveredObject(o);
    // The record is taken after the state change and after the object has left its group and the
    // selection.
    AddUndoRecord(window, o, UNDO_DELETED);
    InvalidateObject(window, o);
    if (o->subtype == SUBTYPE_LINK_LINE && link_line_deleted) link_line_deleted(window, o);
    // The deletion has not altered the device rectangle, so the twin can still be found this late.
    if (!window->childCanvas) return 1;
    GpkObject *twin = FindTwinObject(window->childCanvas, o);
    return twin && DeleteCanvasObject(window->childCanvas, twin) ? 1 : 0;
}

// Holds a single handler: a new one replaces the old, and null switches the notification off.
void SetLinkLineDeletedHandler(LinkLineDeletedHandler handler) {
    link_line_deleted = handler;
}

// Puts the object directly above below, or at the bottom when below is null. It also links an
// object that is not in the list yet. For A B C, placing A above B first leaves B C, then gives B
// A C.
void RelinkObjectAbove(CPR_WIN *window, GpkObject *object, GpkObject *below) {
    GpkList *list = window->gpkList;
    if (!list || below == object) return;
    // Already there (a reloaded object put back in its place): the index stays as it is.
    if (object->z_prev == below && (below ? below->z_next : list->first) == object) {
        InvalidateObject(window, object);
        return;
    }
    // An object with no neighbours that is not the first is not linked, so there is nothing to
    // take out. The test against first catches the sole object of a list, which has no neighbours
    // either.
    if (object->z_prev || object->z_next || list->first == object) TakeOutOfZOrder(list, object);
    object->z_prev = below;
    // Read after the take-out, because below may have pointed at this very object until then.
    object->z_next = below ? below->z_next : list->first;
    if (object->z_next)
        object->z_next->z_prev = object;
    else
        list->last = object;
    if (below)
        below->z_next = object;
    else
        list->first = object;
    // The order has changed, so the index is rebuilt from the finished links.
    ReindexList(list);
    InvalidateObject(window, object);
}

// Like the other z-order moves here, this leaves containers where they are. An object already on
// top is only repainted.
void RaiseObjectToTop(CPR_WIN *window, GpkObject *o) {
    if (!o || is_container_object(o) || !window->gpkList) return;
    if (window->gpkList->last != o)
        RelinkObjectAbove(window, o, window->gpkList->last);
    else
        InvalidateObject(window, o);
}

void LowerObjectToBottom(CPR_WIN *window, GpkObject *o) {
    if (!o || is_container_object(o) || !window->gpkList || window->gpkList->first == o) return;
    RelinkObjectAbove(window, o, nullptr);
    // The owner is worked out again because the object now has other objects beneath it.
    ResolveObjectOwner(window, o);
}

void LowerObjectOneLevel(CPR_WIN *window, GpkObject *o) {
    if (!o || is_container_object(o) || !o->z_prev) return;
    // The new lower neighbour is two places down: in A B C, lowering C puts it above A and gives A
    // C B. For the second object that neighbour is null, which means the bottom.
    RelinkObjectAbove(window, o, o->z_prev->z_prev);
    find_last_again(window->gpkList);
    ResolveObjectOwner(window, o);
}

void RaiseObjectOneLevel(CPR_WIN *window, GpkObject *o) {
    if (!o || is_container_object(o) || !o->z_next) return;
    RelinkObjectAbove(window, o, o->z_next);
    find_last_again(window->gpkList);
    ResolveObjectOwner(window, o);
}

// Moves the object directly above or directly below the first object, counted from the bottom,
// whose definition has exactly this name. An empty or unknown name, or the object's own, changes
// nothing.
void PlaceObjectRelative(CPR_WIN *window, GpkObject *o, const char *name, int above) {
    if (!o || is_container_object(o) || !name || !*name) return;
    GpkObject *target = first_of(window);
    for (; target; target = target->z_next)
        if (is_definition(target->definition) && target->definition->name &&
            std::strcmp(target->definition->name, name) == 0)
            break;
    if (!target || target == o) return;
    GpkObject *below = above ? target : target->z_prev;
    // The object already lies right under the target. It cannot be its own lower neighbour, so its
    // present one is used, and RelinkObjectAbove then finds it in place and only repaints it.
    if (below == o) below = o->z_prev;
    RelinkObjectAbove(window, o, below);
    find_last_again(window->gpkList);
    ResolveObjectOwner(window, o);
}

// Moves the twin first, while both rectangles still agree; a missing twin arrives as null and ends
// that call. The object is invalidated before and after, so that both the old and the new place
// are repainted.
void MoveCanvasObject(CPR_WIN *window, GpkObject *o, int dx, int dy) {
    if (!o || (dx == 0 && dy == 0)) return;
    InvalidateObject(window, o);
    if (window->childCanvas)
        MoveCanvasObject(window->childCanvas, FindTwinObject(window->childCanvas, o), dx, dy);
    const int old_x = o->x, old_y = o->y;
    MoveObjectBy(window, o, dx, dy);
    // Only a picture has a rotation handle to put on another side.
    if (o->image) ChooseRotationHandleSide(window, o);
    InvalidateObject(window, o);
    ResolveObjectOwner(window, o);
    // Owned objects follow the change in the container's stored position rather than the requested
    // offset, and stay put if it did not change.
    const int moved_x = o->x - old_x, moved_y = o->y - old_y;
    if (is_container_object(o) && window->gpkList && (moved_x || moved_y)) {
        // The owned objects follow without records of their own: undoing the container's
        // move moves them back.
        GpkList *list = window->gpkList;
        const int saved_group = list->undo_group;
        // Switches undo recording off for the owned objects. A nested container saves and restores
        // -1 in turn, so recording resumes when the outermost one is done.
        list->undo_group = -1;
        for (GpkObject *owned = list->first; owned; owned = owned->z_next)
            if (owned != o && owned->owner == o && owned->state == OBJECT_LIVE)
                MoveCanvasObject(window, owned, moved_x, moved_y);
        list->undo_group = saved_group;
    }
    recompute_selection_rect(window);
}

// As in a move, the twin is resized first because it is found by the unchanged rectangle. The undo
// record also has to come before the geometry edit, since it keeps the old shape.
void ResizeCanvasObject(CPR_WIN *window, GpkObject *o, int handle, int x, int y) {
    if (!o) return;
    if (window->childCanvas)
        ResizeCanvasObject(window->childCanvas, FindTwinObject(window->childCanvas, o), handle, x,
                           y);
    InvalidateObject(window, o);
    // The whole object is kept, so that undo takes a resize back as it does a move.
    if (window->gpkList && window->gpkList->undo_group != -1) AddUndoRecord(window, o, UNDO_MOVED);
    EditObjectGeometry(window, o, handle, x, y, 0.0, 0.0, GEOMETRY_SET);
    InvalidateObject(window, o);
    ResolveObjectOwner(window, o);
    DropRedundantAttributeObjects(window);
}

// Each object is compared with its direct successor, so of three G_COLOR objects in a row the
// first two are marked removed and the last stays. Anything of another type between them keeps
// both.
void DropRedundantAttributeObjects(CPR_WIN *window) {
    for (GpkObject *o = first_of(window); o && o->z_next; o = o->z_next)
        for (std::uint32_t kind : DROPPABLE_ATTRIBUTES)
            if (o->type == kind && o->z_next->type == kind) o->state = OBJECT_REMOVED;
}

// Copies the record, shifts it and gives it its own definition. The offset is in device units.
// Callers must use the returned pointer, which may be null, because rebuilding the definition can
// replace the copy.
GpkObject *DuplicateObject(CPR_WIN *window, GpkObject *source, int dx, int dy, int keep) {
    if (!source) return nullptr;
    GpkObject *copy = NewGpkObject(window, source->type);
    if (!copy) return nullptr;
    CopyObjectRecord(window, source, copy);
    shift_snapped(window, &copy->dev_x, &copy->dev_y, dx, dy);
    // The stored coordinates need the offset unscaled, while the device ones take it as given.
    const int ldx = window->UnscaleX(dx), ldy = window->UnscaleY(dy);
    shift_snapped(window, &copy->x, &copy->y, ldx, ldy);
    // An arc has at most its first three points shifted, even with a larger count; other shapes
    // have all of them shifted. Points lie as x, y pairs, so point 2 is at indexes 4 and 5.
    const int n = shape_of(copy->type) == G_ARC ? std::min(copy->count, 3) : copy->count;
    for (int i = 0; i < n && copy->points && copy->dev_points; ++i) {
        shift_snapped(window, &copy->dev_points[2 * i], &copy->dev_points[2 * i + 1], dx, dy);
        shift_snapped(window, &copy->points[2 * i], &copy->points[2 * i + 1], ldx, ldy);
    }
    // The copied record may carry another state, so the copy is made live explicitly.
    copy->state = OBJECT_LIVE;
    const bool field = IsFieldType(copy->type);
    if (!field) copy->definition = NewObjectDefinition(copy->type);
    // The copy goes to the side whose view has the focus. With no focused view it keeps the side
    // it has.
    if (window->view && window->view->hasFocus() && window->view == window->panelView)
        copy->side = SIDE_PANEL;
    else if (window->view && window->view->hasFocus())
        copy->side = SIDE_MAIN;
    AppendObject(window, copy);
    // Opened only now, as the side has just been decided.
    const EditViewScope view(window, copy->side);
    if (field) {
        // The definition is written first, since the attributes applied after the controls are
        // created are read from it.
        WriteFieldObjectDefinition(window, copy, source, keep);
        CreateFieldControls(window, copy);
        ApplyDefinitionAttributes(window, copy->definition, copy);
    } else if (is_definition(source->definition)) {
        copy = RebuildObjectDefinition(window, copy, source, keep);
    }
    if (copy && shape_of(copy->type) == G_TEXT && copy->text) copy->text->changed = 1;
    if (copy) InvalidateObject(window, copy);
    return copy;
}

// Inserts by device y, then x. Objects at (50, 10), (5, 20) and (10, 10) end up as (10, 10), (50,
// 10), (5, 20). Equal positions keep their order of insertion. The object must be out of any other
// list, as both its links are overwritten.
void InsertByReadingOrder(GpkObject **head, GpkObject *o) {
    GpkObject **link = head;
    GpkObject *before = nullptr;
    while (*link && ((*link)->dev_y < o->dev_y ||
                     ((*link)->dev_y == o->dev_y && (*link)->dev_x <= o->dev_x))) {
        before = *link;
        // Following the address of the link lets an insertion at the head work like one in the
        // middle.
        link = &(*link)->z_next;
    }
    o->z_prev = before;
    o->z_next = *link;
    if (*link) (*link)->z_prev = o;
    *link = o;
}

// Collects the matching objects in a separate sorted chain and appends it, so they end up above
// everything else. Removed and locked objects and drawing attributes keep their places.
void ArrangeObjectsInArea(CPR_WIN *window, const std::int32_t *area) {
    if (!window->gpkList) InitGpkList(window);
    GpkList *list = window->gpkList;
    GpkObject *sorted = nullptr;
    for (GpkObject *o = list->first; o;) {
        // Saved beforehand, because the insertion gives z_next a new value.
        GpkObject *next = o->z_next;
        if (o->state != OBJECT_REMOVED && o->lock == LOCK_NONE &&
            !(o->type & MASK_DRAWING_ATTRIBUTES) && IsObjectInRect(window, o, area, 0)) {
            TakeOutOfZOrder(list, o);
            InsertByReadingOrder(&sorted, o);
        }
        o = next;
    }
    if (sorted) {
        // The chain is joined to whatever is still linked. If every object was taken out, the
        // chain becomes the whole list.
        sorted->z_prev = list->last;
        if (list->last)
            list->last->z_next = sorted;
        else
            list->first = sorted;
        // The chain's end was not tracked while sorting, so the last object is found by walking.
        find_last_again(list);
    }
    ReindexList(list);
    InvalidateWindowRect(window, area);
    RepaintArea(window, area[0], area[1], area[2], area[3]);
}
