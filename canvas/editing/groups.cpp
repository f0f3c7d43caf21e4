// The group records of a window: making, dissolving and freeing them, their members, their
// rectangle and handles, and the group rule's hit tests and resizing.
#include "canvas/editing/groups.h"

#include "app/windows/cpr_win.h"
#include "canvas/definition_attributes.h"
#include "canvas/definition_slots.h"
#include "canvas/definition_writers.h"
#include "canvas/editing/drag_outlines.h"
#include "canvas/editing/mouse_handler.h"
#include "canvas/editing/object_handles.h"
#include "canvas/editing/script_events.h"
#include "canvas/editing/selection.h"
#include "canvas/editing/window_invalidation.h"
#include "canvas/editing_seams.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "canvas/object_geometry.h"
#include "canvas/object_imaging_hooks.h"
#include "canvas/object_messages.h"
#include "canvas/undo_records.h"
#include "canvas/window_events.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"

#include "platform/gui/draw_lease.h"

#include <QPoint>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// In device units, as it is added to the scaled rectangle.
constexpr int GROUP_FIND_SLACK = 5;
constexpr int GROUP_INVALIDATE_BEFORE = 7, GROUP_INVALIDATE_AFTER = 9;

// Works for both kinds of selection entry, because the record kind is their first field.
bool entry_is_group(const void *entry) {
    return *static_cast<const std::uint16_t *>(entry) == RECORD_GROUP;
}

bool holds(const GpkGroup *group, const GpkObject *o) {
    for (const GpkMember *m = group->members; m; m = m->next)
        if (m->object == o) return true;
    return false;
}

// Keeps the record and the definition in step: the object joins the member list and its definition
// becomes an "object" value. Duplicates are not checked for here, so callers ask holds() first.
void add_cell(GpkGroup *group, GpkObject *o) {
    group->members = new GpkMember{o, group->members};
    if (is_definition(group->definition) && is_definition(o->definition))
        def_slot(group->definition, "object", o->definition, YESSYM, MUSYM);
}

// Takes out the member record only; the definition's "object" values are not touched. Walking by
// the address of the link means the first member needs no case of its own.
void remove_cell(GpkGroup *group, GpkObject *o) {
    for (GpkMember **link = &group->members; *link; link = &(*link)->next) {
        if ((*link)->object != o) continue;
        GpkMember *gone = *link;
        *link = gone->next;
        delete gone;
        return;
    }
}

void remove_all_values(Symbol *definition, const char *slot) {
    if (!is_definition(definition)) return;
    while (!is_no_value(slot_value(definition, slot)))
        remove_first_value(definition, slot);
}

// The first object from the bottom whose definition has the name.
GpkObject *object_named(CPR_WIN *window, const char *name) {
    for (GpkObject *o = window->gpkList->first; o; o = o->z_next) {
        const char *own = is_definition(o->definition) ? get_symbol_name(o->definition) : nullptr;
        if (own && name && std::strcmp(own, name) == 0) return o;
    }
    return nullptr;
}

// The scaled rectangle of the group in device units.
void device_rect(CPR_WIN *window, const GpkGroup *group, std::int32_t *r) {
    GetGroupRect(window, group, r, GROUP_RECT_ALL);
    window->ScaleRect(r);
}

// The view of the group's side as the current view while the scope lasts.
class GroupViewScope {
public:
    GroupViewScope(CPR_WIN *window, const GpkGroup *group) : window_(window), saved_(window->view) {
        // The first member's side stands for the whole group, and an empty group counts as being
        // on the page.
        const bool page = !group->members || group->members->object->side == 1;
        QWidget *page_view = window->mode == MODE_INPUT && window->inputView ? window->inputView
                                                                             : window->activeView;
        QWidget *view = page ? page_view : window->panelView;
        // With no view for that side, the current view stays in place.
        if (view) window->view = view;
    }
    ~GroupViewScope() { window_->view = saved_; }
    GroupViewScope(const GroupViewScope &) = delete;
    GroupViewScope &operator=(const GroupViewScope &) = delete;

private:
    CPR_WIN *window_;
    QWidget *saved_;
};

// The point that stays put and the factor on each axis; the defaults change nothing.
struct Scaling {
    int fixed_x = 0, fixed_y = 0;
    double fx = 1.0, fy = 1.0;
};

// How far the dragged edge now is from the fixed one, against how far it was: fixed 100, was 200,
// now 250 gives 1.5. Dragging past the fixed edge gives a negative factor, and an edge that
// started on it gives 1 instead of a division by zero.
double ratio(int now, int was, int fixed) {
    return was == fixed ? 1.0 : double(now - fixed) / double(was - fixed);
}

// Handles are numbered as in GroupHandleAt: 0 top left, 1 bottom right, 2 bottom left, 3 top
// right, then the middles of the top, bottom, left and right edges. The corner or edge opposite
// the handle stays fixed.
Scaling scaling_of(const std::int32_t *r, int handle, int nx, int ny, int ox, int oy) {
    const int left = r[0], top = r[1], right = r[2], bottom = r[3];
    Scaling s;
    switch (handle) {
    case 0:
        s = {right, bottom, ratio(nx, ox, right), ratio(ny, oy, bottom)};
        break;
    case 1:
        s = {left, top, ratio(nx, ox, left), ratio(ny, oy, top)};
        break;
    case 2:
        s = {right, top, ratio(nx, ox, right), ratio(ny, oy, top)};
        break;
    case 3:
        s = {left, bottom, ratio(nx, ox, left), ratio(ny, oy, bottom)};
        break;
    case 4:
        // A handle in the middle of an edge scales one axis; the other has factor 1, so its fixed
        // coordinate of 0 has no effect.
        s = {0, bottom, 1.0, ratio(ny, oy, bottom)};
        break;
    case 5:
        s = {0, top, 1.0, ratio(ny, oy, top)};
        break;
    case 6:
        s = {right, 0, ratio(nx, ox, right), 1.0};
        break;
    case 7:
        s = {left, 0, ratio(nx, ox, left), 1.0};
        break;
    default:
        break;
    }
    return s;
}

// A picture's member rectangle takes in its drop shadow and then its turned picture.
void widen_to_picture(const GpkObject *o, int mode, int *left, int *top, int *right, int *bottom) {
    std::int32_t rect[4] = {*left, *top, *right, *bottom};
    const ObjectImagingHooks &imaging = ImagingHooks();
    if (o->shadow) imaging.shadowBounds(o->shadow, rect);
    imaging.rotatedPictureBounds(o->image, rect, mode);
    *left = rect[0], *top = rect[1], *right = rect[2], *bottom = rect[3];
}

} // namespace

// New groups go to the front of the list, and searches such as FindGroupOfObject therefore meet
// the newest first.
GpkGroup *NewGroup(CPR_WIN *window) {
    if (!window->gpkList) InitGpkList(window);
    auto *group = new GpkGroup;
    group->definition = NewObjectDefinition(G_GROUP);
    group->next = window->gpkList->groups;
    window->gpkList->groups = group;
    return group;
}

// Builds the group first and dissolves it if it does not qualify. What counts is selected entries,
// not members: one selected group of five objects counts as 1 and is not grouped again, while two
// groups, or a group and an object, are.
int GroupSelection(CPR_WIN *window) {
    if (!window->gpkList) return 0;
    GpkGroup *group = NewGroup(window);
    int counted = 0;
    for (void *s = window->gpkList->selection; s; s = NextSelectionEntry(s)) {
        if (entry_is_group(s)) {
            ++counted;
            // The members join directly and their old group stays in the list, so ungrouping later
            // can fall back on it.
            for (GpkMember *m = static_cast<GpkGroup *>(s)->members; m; m = m->next)
                if (!holds(group, m->object)) add_cell(group, m->object);
            continue;
        }
        auto *o = static_cast<GpkObject *>(s);
        const bool container = IsFieldType(o->type) && o->field_type == FIELD_TYPE_CONTAINER;
        // Container fields and objects with the fake lock neither join nor count.
        if (container || o->lock == LOCK_FAKE) continue;
        ++counted;
        if (!holds(group, o)) add_cell(group, o);
    }
    if (group->members && counted > 1) {
        MarkCanvasChanged(window);
        // The single entries give way to the new group as the whole selection.
        ClearSelection(window);
        AddToSelection(window, reinterpret_cast<GpkObject *>(group), 0);
        InvalidateGroup(window, group);
        return 1;
    }
    DissolveGroup(window, group);
    return 0;
}

// Works in two passes. Selected groups are first only marked, because the walk still reads the
// next entry from them; once the selection is empty, each group that is not live is freed and its
// members are selected in its place.
int UngroupSelection(CPR_WIN *window) {
    GpkList *list = window->gpkList;
    if (!list) return 1;
    for (void *s = list->selection; s; s = NextSelectionEntry(s)) {
        if (!entry_is_group(s)) continue;
        auto *group = static_cast<GpkGroup *>(s);
        InvalidateGroup(window, group);
        group->state = OBJECT_REMOVED;
        MarkCanvasChanged(window);
    }
    ClearSelection(window);
    for (GpkGroup *g = list->groups; g;) {
        if (g->state == OBJECT_LIVE) {
            g = g->next;
            continue;
        }
        remove_all_values(g->definition, "type");
        remove_all_values(g->definition, "object");
        for (GpkMember *m = g->members; m; m = m->next) {
            // The group being removed is no longer live and is not found here. A member that also
            // belongs to an older group selects that whole group instead of itself.
            GpkGroup *other = FindGroupOfObject(window, m->object);
            void *entry = other ? static_cast<void *>(other) : m->object;
            // Several members can lead to the same older group, which must be selected only once.
            if (!IsObjectSelected(window, entry))
                AddToSelection(window, static_cast<GpkObject *>(entry), SELECT_EXTEND_SHIFT);
        }
        DeleteGroup(window, g);
        RepaintSelection(window);
        // DeleteGroup freed g, so the search starts again at the head.
        g = list->groups;
    }
    return 1;
}

// Frees the group and its member records but not the objects, and leaves the definition's slots as
// they are. A group that is not in this window's list returns 0 before anything in it is read.
int DeleteGroup(CPR_WIN *window, GpkGroup *group) {
    if (!window->gpkList || !group) return 0;
    GpkGroup **link = &window->gpkList->groups;
    while (*link && *link != group)
        link = &(*link)->next;
    if (!*link) return 0;
    *link = group->next;
    // No selection keeps a freed record, and the script hears the pointer leave it.
    if (IsObjectSelected(window, group)) UnselectGroup(window, group);
    ForgetHoveredGroup(group);
    while (GpkMember *m = group->members) {
        group->members = m->next;
        delete m;
    }
    delete group;
    return 1;
}

// DeleteGroup takes the head off each time, which ends the loop. The definitions keep their
// "object" values, unlike after DissolveGroup.
int FreeAllGroups(CPR_WIN *window) {
    while (window->gpkList && window->gpkList->groups)
        DeleteGroup(window, window->gpkList->groups);
    return 1;
}

// Empties the definition before freeing the record, since the record is the way to it. The group
// pointer is invalid afterwards.
void DissolveGroup(CPR_WIN *window, GpkGroup *group) {
    remove_all_values(group->definition, "type");
    remove_all_values(group->definition, "object");
    DeleteGroup(window, group);
}

// Takes an object or a whole group, told apart by the record kind; a group hands over its members
// and keeps them as well.
void AddEntryToGroup(CPR_WIN *, GpkGroup *group, void *entry) {
    if (!group || !entry) return;
    if (entry_is_group(entry)) {
        for (GpkMember *m = static_cast<GpkGroup *>(entry)->members; m; m = m->next)
            if (!holds(group, m->object)) add_cell(group, m->object);
        return;
    }
    auto *o = static_cast<GpkObject *>(entry);
    if (o->lock != LOCK_FAKE && !holds(group, o)) add_cell(group, o);
}

// Returns 1 when the object is a member afterwards, including when it already was. An object on
// another side than the first member is refused with 0.
int AddMemberToGroup(CPR_WIN *, GpkGroup *group, GpkObject *o) {
    if (!group || !o) return 0;
    if (holds(group, o)) return 1;
    if (group->members && group->members->object->side != o->side) return 0;
    add_cell(group, o);
    return 1;
}

// An object that already belongs to another group brings all of that group's members with it,
// apart from those AddMemberToGroup refuses. The other group stays as it is.
int AddNamedToGroup(CPR_WIN *window, GpkGroup *group, const char *name) {
    if (!window->gpkList || !group) return 0;
    GpkObject *o = object_named(window, name);
    if (!o) return 0;
    GpkGroup *other = FindGroupOfObject(window, o);
    if (other && other != group) {
        for (GpkMember *m = other->members; m; m = m->next)
            AddMemberToGroup(window, group, m->object);
        return 1;
    }
    return AddMemberToGroup(window, group, o);
}

// Mirrors AddNamedToGroup: when the named object is found in another group, the members of that
// group leave this one together. The last member to leave dissolves the group, so callers must
// check that it still exists.
int RemoveNamedFromGroup(CPR_WIN *window, GpkGroup *group, const char *name) {
    if (!window->gpkList || !group) return 0;
    GpkObject *o = object_named(window, name);
    if (!o) return 0;
    GpkGroup *other = FindGroupOfObject(window, o);
    // Takes a member out of both the record and the definition, and passes over objects that are
    // not members.
    auto leave = [&](GpkObject *member) {
        if (!holds(group, member)) return;
        remove_cell(group, member);
        if (is_definition(group->definition) && is_definition(member->definition))
            delete_slot_value(group->definition, "object", member->definition);
    };
    if (other && other != group) {
        for (GpkMember *m = other->members; m; m = m->next)
            leave(m->object);
    } else {
        leave(o);
    }
    if (!group->members) DissolveGroup(window, group);
    return 1;
}

// Changes live groups only and may leave one empty; TakeOutOfGroup deletes it in that case.
int RemoveFromGroup(CPR_WIN *, GpkGroup *group, GpkObject *o) {
    if (!group || group->state != OBJECT_LIVE) return 0;
    remove_cell(group, o);
    return 1;
}

void TakeOutOfGroup(CPR_WIN *window, GpkObject *o) {
    GpkGroup *group = FindGroupOfObject(window, o);
    if (!group) return;
    RemoveFromGroup(window, group, o);
    if (!group->members) DeleteGroup(window, group);
}

// An object can be in several groups when groups were grouped again. The newest stands first in
// the list and is the one returned.
GpkGroup *FindGroupOfObject(CPR_WIN *window, GpkObject *o) {
    if (!window || !window->gpkList || !o) return nullptr;
    for (GpkGroup *g = window->gpkList->groups; g; g = g->next)
        if (g->state == OBJECT_LIVE && holds(g, o)) return g;
    return nullptr;
}

// The result is in unscaled units with inclusive right and bottom edges; callers scale it when
// they need device units. No group leaves r untouched, and an empty one gives zeros.
void GetGroupRect(CPR_WIN *, const GpkGroup *group, std::int32_t *r, int mode) {
    if (!group || !r) return;
    if (!group->members) {
        r[0] = r[1] = r[2] = r[3] = 0;
        return;
    }
    // From the extremes, so that members left of 0 or far out give the true rectangle.
    r[0] = r[1] = INT_MAX;
    r[2] = r[3] = INT_MIN;
    bool any = false;
    for (const GpkMember *m = group->members; m; m = m->next) {
        const GpkObject *o = m->object;
        if (mode == GROUP_RECT_UNLOCKED && o->lock != LOCK_NONE) continue;
        // The last covered unit is one less than position plus size: x 10 with w 20 ends at 29.
        int left = o->x, top = o->y, right = o->x + o->w - 1, bottom = o->y + o->h - 1;
        // A line is measured by its end points in either direction: from 50, 10 to 20, 40 gives
        // 20, 10, 50, 40.
        if (o->type == G_LINE && o->points && o->count >= 2) {
            left = std::min(o->points[0], o->points[2]);
            right = std::max(o->points[0], o->points[2]);
            top = std::min(o->points[1], o->points[3]);
            bottom = std::max(o->points[1], o->points[3]);
        } else if (shape_of(o->type) == G_IMAGE && o->image) {
            widen_to_picture(o, mode, &left, &top, &right, &bottom);
        }
        r[0] = std::min(r[0], left), r[1] = std::min(r[1], top);
        r[2] = std::max(r[2], right), r[3] = std::max(r[3], bottom);
        any = true;
    }
    // When the mode has skipped all the members, zeros replace the extremes set above.
    if (!any) r[0] = r[1] = r[2] = r[3] = 0;
}

int InvalidateGroup(CPR_WIN *window, GpkGroup *group) {
    if (!group || !group->members || group->state != OBJECT_LIVE) return 0;
    // Switches to the view of the group's side, so the rectangle is invalidated there; the old
    // view returns on leaving.
    GroupViewScope scope(window, group);
    std::int32_t r[4];
    GetGroupRect(window, group, r, GROUP_RECT_PAINTED);
    window->ScaleRect(r);
    // Widened after scaling, so the margins are the same number of device units at any zoom.
    r[0] -= GROUP_INVALIDATE_BEFORE, r[1] -= GROUP_INVALIDATE_BEFORE;
    r[2] += GROUP_INVALIDATE_AFTER, r[3] += GROUP_INVALIDATE_AFTER;
    InvalidateWindowRect(window, r);
    return 1;
}

void DrawGroupHandles(CPR_WIN *window, GpkGroup *group) {
    // Handles are left out while the window has a printer context.
    if (!group || window->printDC) return;
    std::int32_t r[4];
    device_rect(window, group, r);
    DrawContextLease dc(*window);
    if (dc) DrawGroupRectHandles(dc.get(), QPoint(r[0], r[1]), QPoint(r[2], r[3]));
}

// Searches by scaled rectangle with a little slack: a right edge at 200 still answers at 205. The
// selected-only search goes in selection order, the other in list order with the newest group
// first.
GpkGroup *FindGroupAt(CPR_WIN *window, int x, int y, bool selected_only) {
    if (!window->gpkList) return nullptr;
    auto contains = [&](GpkGroup *g) {
        std::int32_t r[4];
        device_rect(window, g, r);
        return x >= r[0] - GROUP_FIND_SLACK && x <= r[2] + GROUP_FIND_SLACK &&
               y >= r[1] - GROUP_FIND_SLACK && y <= r[3] + GROUP_FIND_SLACK;
    };
    if (selected_only) {
        for (void *s = window->gpkList->selection; s; s = NextSelectionEntry(s))
            if (entry_is_group(s) && contains(static_cast<GpkGroup *>(s)))
                return static_cast<GpkGroup *>(s);
        return nullptr;
    }
    for (GpkGroup *g = window->gpkList->groups; g; g = g->next)
        if (contains(g)) return g;
    return nullptr;
}

// Tests the eight spots in order and takes the first within reach, so corners win over edge
// middles when a small group brings them together. The handle is written on a hit only.
int GroupHandleAt(CPR_WIN *window, GpkGroup *group, int x, int y, int *handle) {
    if (!group) return HIT_BODY;
    std::int32_t r[4];
    device_rect(window, group, r);
    const int w = r[2] - r[0], h = r[3] - r[1];
    // Middle of the edges: left 100 and right 160 give 130.
    const int mx = r[0] + std::abs(w / 2), my = r[1] + std::abs(h / 2);
    const QPoint spots[8] = {{r[0], r[1]}, {r[2], r[3]}, {r[0], r[3]}, {r[2], r[1]},
                             {mx, r[1]},   {mx, r[3]},   {r[0], my},   {r[2], my}};
    for (int i = 0; i < 8; ++i) {
        if (std::abs(x - spots[i].x()) < GROUP_HANDLE_REACH &&
            std::abs(y - spots[i].y()) < GROUP_HANDLE_REACH) {
            if (handle) *handle = i;
            return HANDLE_HIT;
        }
    }
    return HIT_BODY;
}

// The kind is 0 without an object list and HIT_BACKGROUND where no group is found; otherwise
// GroupHandleAt decides. A handle is tested only after the point has passed FindGroupAt.
GpkGroup *HitTestGroupHandle(CPR_WIN *window, int x, int y, bool selected_only, int *kind,
                             int *handle) {
    *kind = 0;
    if (!window->gpkList) return nullptr;
    if (GpkGroup *g = FindGroupAt(window, x, y, selected_only)) {
        *kind = GroupHandleAt(window, g, x, y, handle);
        return g;
    }
    *kind = HIT_BACKGROUND;
    return nullptr;
}

// Takes the new and old pointer positions in device units. The scaling is worked out once before
// the loop, since the group's rectangle changes as soon as the first member does.
void ResizeGroup(CPR_WIN *window, GpkGroup *group, int handle, int nx, int ny, int ox, int oy) {
    if (!group) return;
    std::int32_t r[4];
    device_rect(window, group, r);
    const Scaling s = scaling_of(r, handle, nx, ny, ox, oy);
    const int saved_tool = window->tool;
    // The event is sent with the drag operation as the current tool, and the real tool is put back
    // right after.
    window->tool = window->editState[EDIT_DRAG_OPERATION];
    SendToolEvent(window, nullptr);
    window->tool = saved_tool;
    // Object geometry is in unscaled units, so the fixed point is converted; the factors have no
    // unit and stay.
    const int fixed_x = window->UnscaleX(s.fixed_x), fixed_y = window->UnscaleY(s.fixed_y);
    GpkList *list = window->gpkList;
    // One undo step brings every member back.
    for (GpkMember *m = group->members; m; m = m->next) {
        AddUndoRecord(window, m->object, UNDO_MOVED);
        // Belongs with the increment after the loop: the counter steps back after each member's
        // record and goes up once at the end.
        if (list->undo_group > 0) --list->undo_group;
        // Invalidated before and after the change, to cover the old place as well as the new.
        InvalidateObject(window, m->object);
        EditObjectGeometry(window, m->object, handle, fixed_x, fixed_y, s.fx, s.fy, GEOMETRY_SCALE);
        InvalidateObject(window, m->object);
        RedrawObjectText(window, m->object);
    }
    if (list->undo_group >= 0) ++list->undo_group;
}

// Uses the same scaling as ResizeGroup, so the outlines show what the drop will do. The fixed
// point stays in device units here, and no object is changed.
void DrawGroupResizeFeedback(CPR_WIN *window, GpkGroup *group, int handle, int nx, int ny, int ox,
                             int oy) {
    if (!group) return;
    std::int32_t r[4];
    device_rect(window, group, r);
    const Scaling s = scaling_of(r, handle, nx, ny, ox, oy);
    for (GpkMember *m = group->members; m; m = m->next)
        DrawResizeOutline(window, m->object, handle, s.fixed_x, s.fixed_y, true, s.fx, s.fy);
}

// To be called after the resize, with the unscaled rectangle from before it. Text fonts follow the
// change in width: 100 before and 150 after give a factor of 1.5. A zero old width changes
// nothing.
void ScaleGroupFonts(CPR_WIN *window, GpkGroup *group, const std::int32_t *before) {
    const int old_width = before[2] - before[0];
    if (!group || old_width == 0) return;
    std::int32_t after[4];
    GetGroupRect(window, group, after, GROUP_RECT_ALL);
    const double factor = double(after[2] - after[0]) / old_width;
    for (GpkMember *m = group->members; m; m = m->next)
        if (m->object->type == G_TEXT) ApplyObjectFont(window, m->object, factor);
}
