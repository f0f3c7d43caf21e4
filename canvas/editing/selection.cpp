/*
 * Keeps a window's selection as a doubly linked list in which objects and whole groups stand side
 * by side, newest at the head, along with the rectangle around it. AddToSelection is the main way
 * in: unless forced, it offers an entry to SelectGroup first, so that a member brings its group,
 * and falls back to the entry itself. The rectangle and the painted handles do not follow the list
 * by themselves, so a change to the list needs a repaint and a new or widened rectangle. The rest
 * raises containers with their contents and sets the rubber band's area.
 */
#include "canvas/editing/selection.h"

#include "app/windows/cpr_win.h"
#include "canvas/canvas_hits.h"
#include "canvas/editing/image_handle_seams.h"
#include "canvas/editing/refresh_deferral.h"
#include "canvas/editing/status_panes.h"
#include "canvas/editing/window_invalidation.h"
#include "canvas/editing_seams.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "canvas/object_imaging_hooks.h"
#include "canvas/object_index.h"
#include "platform/gui/scroll_view.h"
#include "records/gpk_records.h"

#include <QRect>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int AREA_FINISHED = 2;
// A container is found by a click this far outside its rectangle.
constexpr int CONTAINER_SLACK = 5;
// A forced selection closer than this to the visible left or top edge is scrolled to.
constexpr int VISIBLE_INSET = 4, VISIBLE_EXTENT = 8;

bool selection_is_group(const void *entry) {
    return *static_cast<const std::uint16_t *>(entry) == RECORD_GROUP;
}

// Groups and objects keep their links in fields of their own, so each write has to pick the record
// by its kind.
void selection_set_links(void *entry, void *prev, void *next) {
    if (selection_is_group(entry)) {
        static_cast<GpkGroup *>(entry)->sel_prev = prev;
        static_cast<GpkGroup *>(entry)->sel_next = next;
    } else {
        static_cast<GpkObject *>(entry)->sel_prev = static_cast<GpkObject *>(prev);
        static_cast<GpkObject *>(entry)->sel_next = static_cast<GpkObject *>(next);
    }
}

void selection_set_next(void *entry, void *next) {
    if (selection_is_group(entry))
        static_cast<GpkGroup *>(entry)->sel_next = next;
    else
        static_cast<GpkObject *>(entry)->sel_next = static_cast<GpkObject *>(next);
}

void selection_set_prev(void *entry, void *prev) {
    if (selection_is_group(entry))
        static_cast<GpkGroup *>(entry)->sel_prev = prev;
    else
        static_cast<GpkObject *>(entry)->sel_prev = static_cast<GpkObject *>(prev);
}

// A group counts as being on the side of its first member, and an empty group gives 1.
int selection_entry_side(const void *entry) {
    if (!selection_is_group(entry)) return static_cast<const GpkObject *>(entry)->side;
    const GpkMember *m = static_cast<const GpkGroup *>(entry)->members;
    return m ? m->object->side : 1;
}

// Entries that drop out keep their old links. Links mean something only for an entry that can be
// reached from list->selection.
void selection_make_alone(GpkList *list, void *entry) {
    selection_set_links(entry, nullptr, nullptr);
    list->selection = static_cast<GpkObject *>(entry);
}

void selection_push(GpkList *list, void *entry) {
    selection_set_links(entry, nullptr, list->selection);
    if (list->selection) selection_set_prev(list->selection, entry);
    list->selection = static_cast<GpkObject *>(entry);
}

// Walks from the head and changes nothing when the entry is not listed, so UnselectGroup can call
// it without asking first and repaint only on true.
bool selection_unlink(GpkList *list, void *entry) {
    void *prev = nullptr;
    for (void *s = list->selection; s; prev = s, s = NextSelectionEntry(s)) {
        if (s != entry) continue;
        void *next = NextSelectionEntry(s);
        if (prev)
            selection_set_next(prev, next);
        else
            list->selection = static_cast<GpkObject *>(next);
        if (next) selection_set_prev(next, prev);
        selection_set_links(entry, nullptr, nullptr);
        return true;
    }
    return false;
}

void repaint_entry(CPR_WIN *window, void *entry) {
    if (!selection_is_group(entry)) {
        InvalidateObject(window, static_cast<GpkObject *>(entry));
        return;
    }
    auto *group = static_cast<GpkGroup *>(entry);
    if (group->members) InvalidateObjectGroup(window, group->members->object);
}

// A group's rectangle comes in page units and is scaled, while objects already carry device
// pixels. Right and bottom lie one past the last pixel: dev_x 10 with dev_w 100 gives 110.
void entry_device_rect(const CPR_WIN *window, const void *entry, std::int32_t *r) {
    if (selection_is_group(entry)) {
        GetGroupRect(const_cast<CPR_WIN *>(window), static_cast<const GpkGroup *>(entry), r,
                     GROUP_RECT_ALL);
        window->ScaleRect(r);
        return;
    }
    const auto *o = static_cast<const GpkObject *>(entry);
    r[0] = o->dev_x, r[1] = o->dev_y, r[2] = o->dev_x + o->dev_w, r[3] = o->dev_y + o->dev_h;
}

// Right only while the rectangle already encloses another entry. After ClearSelection it is all
// zeros, and widening it by an entry at 50 would leave the left edge at 0, so a first entry goes
// through UpdateSelectionRect instead.
void widen_selection_rect(CPR_WIN *window, const void *entry) {
    GpkList *list = window->gpkList;
    std::int32_t r[4];
    entry_device_rect(window, entry, r);
    list->sel_left = std::min(list->sel_left, r[0]), list->sel_top = std::min(list->sel_top, r[1]);
    list->sel_right = std::max(list->sel_right, r[2]);
    list->sel_bottom = std::max(list->sel_bottom, r[3]);
}

// The view scrolls so that a forced selection does not stand at or beyond its edges.
void scroll_into_view(CPR_WIN *window, GpkObject *o) {
    auto *view = dynamic_cast<ScrollView *>(window->view);
    if (!view) return;
    int left, top, right, bottom;
    GetObjectBounds(window, o, &left, &top, &right, &bottom);
    QRect v = view->clientRect().translated(view->scrollPosition());
    v.translate(-window->marginX, -window->marginY);
    const int v_right = v.x() + v.width(), v_bottom = v.y() + v.height();
    const QPoint current = view->scrollPosition();
    int x = current.x(), y = current.y();
    // Only the left and top edges are tested, each axis by itself, so an object that merely runs
    // off to the right stays put. If x has to change, an object from 400 to 500 scrolls to 400,
    // while one from 50 to 150 starts less than its own width from the border and scrolls to 0.
    if (!(left >= v.x() + VISIBLE_INSET && left + VISIBLE_EXTENT <= v_right))
        x = left < right - left ? 0 : left;
    if (!(top >= v.y() + VISIBLE_INSET && top + VISIBLE_EXTENT <= v_bottom))
        y = top < bottom - top ? 0 : top;
    if (x != current.x() || y != current.y())
        window->ScrollTo(window->UnscaleX(x), window->UnscaleY(y));
}

bool owned_by(const GpkObject *o, const GpkObject *container) {
    return o->owner == container;
}

bool is_container(const GpkObject *o) {
    return shape_of(o->type) == G_FIELD && o->field_type == FIELD_TYPE_CONTAINER;
}

void move_to_top(CPR_WIN *window, GpkObject *o) {
    if (window->gpkList->last != o) RelinkObjectAbove(window, o, window->gpkList->last);
}

} // namespace

void *NextSelectionEntry(const void *entry) {
    return NextSelected(entry);
}

int IsObjectSelected(const CPR_WIN *window, const void *entry) {
    return IsObjectSelected2(window, entry) ? 1 : 0;
}

// Returns 0 if the entry was refused or taken out, and 1 otherwise. Forced modes skip the hidden
// and lock tests, go in without their group and do not toggle: an entry already selected stays so.
int AddToSelection(CPR_WIN *window, GpkObject *entry, int mode) {
    GpkList *list = window->gpkList;
    if (!entry || !list || entry->state != OBJECT_LIVE) return 0;
    bool forced = false;
    if (mode == SELECT_FORCED_ALONE) {
        ClearSelection(window);
        mode = 0, forced = true;
    } else if (mode < 0) {
        mode = SELECT_EXTEND_SHIFT, forced = true;
    }
    const bool object = !selection_is_group(entry);
    if (!forced && object && (entry->hidden || entry->lock == LOCK_LOCKED)) return 0;
    int result = 1;
    const bool single = (mode & (SELECT_EXTEND_SHIFT | SELECT_EXTEND_CONTROL)) == 0;
    if (single) {
        // A plain click on a member selects its whole group. If that group is already selected,
        // SelectGroup takes it out and returns 0, and the member is then selected alone, so a
        // second click reaches into the group.
        if (!forced && SelectGroup(window, entry, true, true)) return 1;
        selection_make_alone(list, entry);
        UpdateSelectionRect(window);
        if (object) ChooseRotationHandleSide(window, entry);
        if (forced && object && window->kind == WINDOW_CANVAS && window->frame && window->view)
            scroll_into_view(window, entry);
    } else if (list->selection) {
        bool pushed = false;
        const int reference_side = selection_entry_side(list->selection);
        // An entry that was alone loses its full handle set (a picture its rotation handle).
        void *was_alone = NextSelectionEntry(list->selection) ? nullptr : list->selection;
        if (IsObjectSelected2(window, entry)) {
            if (forced) return 1;
            if (!SelectGroup(window, entry, false, false)) selection_unlink(list, entry);
            result = 0;
        } else if (forced && object) {
            pushed = true;
        } else if (selection_entry_side(entry) != reference_side) {
            // On another side than the head's, an entry that SelectGroup did not take replaces the
            // selection instead of joining it.
            if (!SelectGroup(window, entry, false, true)) selection_make_alone(list, entry);
        } else if (!SelectGroup(window, entry, false, true)) {
            pushed = true;
        }
        if (pushed) {
            // One more entry widens the rectangle by its own alone.
            selection_push(list, entry);
            widen_selection_rect(window, entry);
        } else {
            UpdateSelectionRect(window);
        }
        if (was_alone && was_alone != entry) repaint_entry(window, was_alone);
    } else if (!SelectGroup(window, entry, false, true)) {
        selection_make_alone(list, entry);
        UpdateSelectionRect(window);
    }
    repaint_entry(window, entry);
    ShowSelectionStatus(window, nullptr);
    return result;
}

// Tries the sides in the order right, below, left, above, and takes the first whose handle point
// lies within the page or panel. An unturned picture at 500 and 100 wide has its right point at
// 550 + 50 + 30 = 630, so on a page that ends at 600 the next side is tried. Returns 1 only when
// the side changed, which tells resize_one to repaint; if none fits, the old side stays.
int ChooseRotationHandleSide(CPR_WIN *window, GpkObject *o) {
    if (!o || shape_of(o->type) != G_IMAGE || !o->image) return 0;
    const int old_side = ImageHandles().rotationSide(o);
    if (old_side < 0) return 0;
    std::int32_t bounds[4] = {0, 0, 0, 0};
    if (o->side == SIDE_PANEL)
        window->GetPanelRect(bounds);
    else
        window->GetPageRect(bounds, true);
    const float cx = float(o->dev_x) + float(o->dev_w / 2);
    const float cy = float(o->dev_y) + float(o->dev_h / 2);
    const float reach_x = float(o->dev_w / 2 + 30), reach_y = float(o->dev_h / 2 + 30);
    const float offsets[4][2] = {{reach_x, 0}, {0, reach_y}, {-reach_x, 0}, {0, -reach_y}};
    const float a = float(ImagingHooks().pictureRotation(o->image)) * 0.017453292f;
    for (int side = 0; side < 4; ++side) {
        const float dx = offsets[side][0], dy = offsets[side][1];
        // The offset turns with the picture. As y grows downwards, a turn of 90 degrees brings the
        // right-hand point above the centre.
        const int x = int(cx + dx * std::cos(a) + dy * std::sin(a));
        const int y = int(cy + dy * std::cos(a) - dx * std::sin(a));
        if (x < bounds[0] || x >= bounds[2] || y < bounds[1] || y >= bounds[3]) continue;
        if (side == old_side) return 0;
        ImageHandles().setRotationSide(o, side);
        return 1;
    }
    return 0;
}

void RemoveFromSelection(CPR_WIN *window, GpkObject *entry) {
    GpkList *list = window->gpkList;
    if (!list || !entry || !IsObjectSelected2(window, entry)) return;
    repaint_entry(window, entry);
    selection_unlink(list, entry);
    UpdateSelectionRect(window);
}

void ClearSelection(CPR_WIN *window) {
    GpkList *list = window->gpkList;
    if (!list || !list->selection) return;
    // Has to run before the head is dropped, since it walks the list to find what to paint.
    RepaintSelection(window);
    list->selection = nullptr;
    list->sel_left = list->sel_top = list->sel_right = list->sel_bottom = 0;
    ShowSelectionStatus(window, nullptr);
}

void RepaintSelection(CPR_WIN *window) {
    if (!window->gpkList) return;
    for (void *s = window->gpkList->selection; s; s = NextSelectionEntry(s))
        repaint_entry(window, s);
}

void UpdateSelectionRect(CPR_WIN *window) {
    GpkList *list = window->gpkList;
    if (!list) return;
    std::int32_t u[4] = {};
    // Starts from the head's own rectangle, because a start at zero would pull left and top to 0.
    // With nothing selected the zeros stay.
    if (list->selection) entry_device_rect(window, list->selection, u);
    for (void *s = list->selection; s; s = NextSelectionEntry(s)) {
        std::int32_t r[4];
        entry_device_rect(window, s, r);
        u[0] = std::min(u[0], r[0]), u[1] = std::min(u[1], r[1]);
        u[2] = std::max(u[2], r[2]), u[3] = std::max(u[3], r[3]);
    }
    list->sel_left = u[0], list->sel_top = u[1], list->sel_right = u[2], list->sel_bottom = u[3];
}

void RaiseOwnedObjects(CPR_WIN *window, GpkObject *container, GpkObject *owner) {
    GpkList *list = window->gpkList;
    if (!list) return;
    GpkObject *raised_of = owner ? owner : container;
    bool moved = true;
    while (moved) {
        moved = false;
        // The scan covers what lies below the container, and each match is moved to the top, out
        // of that range, so the loop comes to an end. Relinking changes z_next, so the scan starts
        // afresh after each move; taking the lowest first keeps the objects' order among
        // themselves.
        for (GpkObject *o = list->first; o && o != container; o = o->z_next) {
            if (!owned_by(o, raised_of) || o == list->last) continue;
            if (owner && o->state != OBJECT_LIVE) continue;
            move_to_top(window, o);
            InvalidateObject(window, o);
            // The container still ends the scan while o becomes the owner to match, so the
            // contents of a nested container are raised after it and land above it.
            if (is_container(o)) RaiseOwnedObjects(window, container, o);
            moved = true;
            break;
        }
    }
}

void ActivateContainerAt(CPR_WIN *window, int x, int y) {
    GpkList *list = window->gpkList;
    if (!list || !list->first) return;
    GpkObject *hit = FindObjectAt(window, x, y, MASK_TRACKABLE, false);
    GpkObject *candidate = hit ? hit->owner : nullptr;
    // An object with an owner activates that owner. For a container without one, the topmost
    // container within the slack is taken, which may lie above the hit: one with dev_x 100 is
    // still found by a click at x 95.
    if (hit && !hit->owner) {
        bool examine = is_container(hit);
        for (GpkObject *o = list->last; o; o = o->z_prev) {
            if (o == list->first) examine = true;
            if (examine && o->state == OBJECT_LIVE && !o->hidden && is_container(o) &&
                x >= o->dev_x - CONTAINER_SLACK && x <= o->dev_x + o->dev_w + CONTAINER_SLACK &&
                y >= o->dev_y - CONTAINER_SLACK && y <= o->dev_y + o->dev_h + CONTAINER_SLACK) {
                candidate = o;
                break;
            }
            if (o == hit && !is_container(hit)) break;
        }
    }
    bool changed = false;
    if (candidate && !candidate->raised && candidate->text_kind == TEXT_KIND_PLAIN) {
        candidate->raised = 1;
        // The container goes up before its contents, so that they end above it.
        move_to_top(window, candidate);
        InvalidateObject(window, candidate);
        RaiseOwnedObjects(window, candidate, nullptr);
        changed = true;
    }
    GpkObject *next_owner = candidate ? candidate->owner : nullptr;
    // Goes from the top down and follows the chain of owners as it meets them, so an enclosing
    // container keeps its flag only if it lies below the one it holds. The other live, visible
    // containers lose theirs. Enclosing containers get the flag but are not moved in the z-order.
    for (GpkObject *o = list->last; o; o = o->z_prev) {
        if (o == candidate || o->state != OBJECT_LIVE || o->hidden || !is_container(o)) continue;
        if (candidate && o == next_owner) {
            if (!o->raised) changed = true, o->raised = 1, InvalidateObject(window, o);
            next_owner = o->owner;
        } else if (o->raised) {
            o->raised = 0;
            InvalidateObject(window, o);
            changed = true;
        }
    }
    if (changed && window->view) window->view->repaint();
}

// One slot for the whole program; SetRubberBandRect stores the window here for which it has set a
// band.
CPR_WIN *&AreaWindow() {
    static CPR_WIN *window = nullptr;
    return window;
}

void SetRubberBandRect(CPR_WIN *window, int x1, int y1, int x2, int y2) {
    if (!window->gpkList) InitGpkList(window);
    GpkObject *band = window->gpkList->area;
    if (!band) return;
    // The corners may come in any order, and both end pixels count: x from 10 to 4 gives dev_x 4,
    // dev_w 7 and points at 4 and 10.
    const int x = std::min(x1, x2), y = std::min(y1, y2);
    const int w = std::abs(x2 - x1), h = std::abs(y2 - y1);
    band->dev_x = x, band->dev_y = y, band->dev_w = w + 1, band->dev_h = h + 1;
    if (band->dev_points && band->count >= 2) {
        band->dev_points[0] = x, band->dev_points[1] = y;
        band->dev_points[2] = x + w, band->dev_points[3] = y + h;
    }
    band->state = OBJECT_LIVE;
    band->lock = LOCK_NONE;
    AreaWindow() = window;
}

void SetSelectionArea(CPR_WIN *window, int x1, int y1, int x2, int y2) {
    ClearSelection(window);
    SetRubberBandRect(window, x1, y1, x2, y2);
    GpkObject *band = window->gpkList->area;
    if (!band) return;
    const std::int32_t r[4] = {band->dev_x, band->dev_y, band->dev_x + band->dev_w,
                               band->dev_y + band->dev_h};
    InvalidateWindowRect(window, r);
    // Set last, because SetRubberBandRect marks the band OBJECT_LIVE.
    band->state = AREA_FINISHED;
}

// Returns 1 when the request was settled through the group and 0 when the caller must deal with
// the entry itself. With select false a selected group is taken out; with single the group
// replaces the selection, otherwise it is added.
int SelectGroup(CPR_WIN *window, void *entry, bool single, bool select) {
    GpkList *list = window->gpkList;
    if (!list || !entry) return 0;
    GpkGroup *group = selection_is_group(entry)
                          ? static_cast<GpkGroup *>(entry)
                          : FindGroupOfObject(window, static_cast<GpkObject *>(entry));
    if (!group) {
        if (select && single) ClearSelection(window);
        return 0;
    }
    const bool group_selected = IsObjectSelected2(window, group);
    if (!select) {
        if (!group_selected) return 0;
        selection_unlink(list, group);
        return 1;
    }
    if (group_selected) {
        selection_unlink(list, group);
        return 0;
    }
    if (single) {
        ClearSelection(window);
        selection_make_alone(list, group);
    } else {
        // A group is not added while one of its members is selected by itself; that object would
        // otherwise be reached twice, and copy_selection, for one, would copy it twice.
        for (GpkMember *m = group->members; m; m = m->next)
            if (IsObjectSelected2(window, m->object)) return 0;
        selection_push(list, group);
    }
    UpdateSelectionRect(window);
    repaint_entry(window, group);
    ShowSelectionStatus(window, nullptr);
    return 1;
}

void UnselectGroup(CPR_WIN *window, GpkGroup *group) {
    GpkList *list = window->gpkList;
    if (!list || !group) return;
    if (selection_unlink(list, group)) repaint_entry(window, group);
    // Members can also be selected without their group, so each is taken out as well; for the
    // others RemoveFromSelection does nothing.
    for (GpkMember *m = group->members; m; m = m->next)
        RemoveFromSelection(window, m->object);
    UpdateSelectionRect(window);
}
