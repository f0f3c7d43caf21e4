/*
 * Takes button, move and key messages for a canvas window in page coordinates and decides whether
 * the script, an editing key or a drawing tool answers them. WindowMouseHandler is the way in: its
 * early returns run in a fixed order, and what is left goes to the handler stored under the
 * window's current tool code. The current tool and the tracking state live in the window record,
 * so steps that lend the window another tool must put the old one back. InstallCanvasEditing fills
 * the handler table and the service hooks, and until it has run no tool code has a handler.
 */
#include "canvas/editing/mouse_handler.h"

#include "app/canvas_view_services.h"
#include "app/windows/cpr_win.h"
#include "app/windows/window_change.h"
#include "app/windows/window_create.h"
#include "canvas/canvas_hits.h"
#include "canvas/editing/alignment.h"
#include "canvas/editing/area_tools.h"
#include "canvas/editing/canvas_cursors.h"
#include "canvas/editing/drawing_tools.h"
#include "canvas/editing/groups.h"
#include "canvas/editing/image_rotation.h"
#include "canvas/editing/object_clipboard.h"
#include "canvas/editing/object_edits.h"
#include "canvas/editing/page_geometry.h"
#include "canvas/editing/refresh_deferral.h"
#include "canvas/editing/script_events.h"
#include "canvas/editing/select_tool.h"
#include "canvas/editing/selection.h"
#include "canvas/editing/status_panes.h"
#include "canvas/editing/style_changes.h"
#include "canvas/editing_hooks.h"
#include "canvas/editing_seams.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "canvas/set_commands.h"
#include "canvas/undo_records.h"
#include "canvas/window_events.h"
#include "records/field_type_codes.h"
#include "records/gpk_records.h"

#include "engine/script_values.h"
#include "engine/symbol_types.h"
#include "platform/gui/input_state.h"
#include "platform/gui/message_ids.h"
#include "platform/gui/scroll_view.h"

#include <QWidget>

#include <array>

namespace {

constexpr int TOOL_CODE_LIMIT = 100;
constexpr int KEY_ARROW_LEFT = 37, KEY_ARROW_UP = 38, KEY_ARROW_RIGHT = 39, KEY_ARROW_DOWN = 40;
constexpr int CONTROL_STEP_FACTOR = 10;

// Built on first use, so a registration made during static start-up finds the table ready. Slots
// start empty, which ToolHandlerOf reports as null.
std::array<CanvasToolHandler, TOOL_CODE_LIMIT> &tool_handlers() {
    static std::array<CanvasToolHandler, TOOL_CODE_LIMIT> handlers{};
    return handlers;
}

// The high bit of GetKeyState says the key is down; the low bit is the toggle state and must not
// count.
bool key_is_held(int virtual_key) {
    return (GetKeyState(virtual_key) & 0x8000) != 0;
}

// For these tools WindowMouseHandler neither borrows the select tool nor runs editing keys.
bool script_only_tool(int tool) {
    return tool == CANVAS_TOOL_INPUT || tool == CANVAS_TOOL_FUNCTION || tool == CANVAS_TOOL_ZOOM;
}

bool is_press(std::uint32_t m) {
    return m == WM_LBUTTONDOWN;
}

// The page view when it is current, else the panel view when that is; null otherwise.
QWidget *current_event_view(const CPR_WIN *w) {
    if (w->view && w->view == w->activeView) return w->activeView;
    if (w->view && w->view == w->panelView) return w->panelView;
    return nullptr;
}

// Sends nothing when the window's view is neither the active nor the panel view. The script's
// answer in `changed` is not used.
void send_tool_name(CPR_WIN *w, const QPoint &p, const char *name) {
    QWidget *view = current_event_view(w);
    if (!view) return;
    const EventPoint point{p.x(), p.y()};
    int changed = 0;
    DispatchWindowEvent(view, w, view, 0, &point, name, MUSYM, &changed);
}

// True when a mouse procedure is set and not empty, or when the first mouse binding draws.
bool editable(const CPR_WIN *w) {
    const bool procedure = w->mouseProc && *w->mouseProc;
    return procedure || w->mouseBindings[0].action == MOUSE_ACTION_DRAW;
}

// The tool's step told to the script with the given tool current for the call; the tool is
// put back unless the script changed it.
void tell_with_tool(CPR_WIN *w, int tool, bool keep_script_change) {
    // With `keep_script_change` false, tool and tracking are both put back whatever the script
    // did. With it true, tracking is left alone and the old tool returns only if the lent one is
    // still current, so a tool the script picked stays.
    const int saved_tool = w->tool, saved_tracking = w->editState[EDIT_TRACKING];
    w->tool = tool;
    if (!keep_script_change) w->editState[EDIT_TRACKING] = TRACKING_IDLE;
    SendToolEvent(w, nullptr);
    if (!keep_script_change || w->tool == tool) w->tool = saved_tool;
    if (!keep_script_change) w->editState[EDIT_TRACKING] = saved_tracking;
}

// Objects and groups share the selection list and are told apart by the 16-bit kind at the start
// of each record, so that field must stay first in both.
bool is_group_record(const void *entry) {
    return *static_cast<const std::uint16_t *>(entry) == RECORD_GROUP;
}

// Null for a group without members, so callers test the result.
GpkObject *first_member(void *entry) {
    if (!is_group_record(entry)) return static_cast<GpkObject *>(entry);
    GpkMember *m = static_cast<GpkGroup *>(entry)->members;
    return m ? m->object : nullptr;
}

bool member_of(const GpkGroup *group, const GpkObject *o) {
    for (const GpkMember *m = group->members; m; m = m->next)
        if (m->object == o) return true;
    return false;
}

bool tab_candidate(const GpkObject *o, int side) {
    return o->kind == RECORD_OBJECT && o->state == OBJECT_LIVE && o->lock == LOCK_NONE &&
           o->side == side;
}

// `from` itself is a candidate, so callers pass the neighbour of the current object. `skip` keeps
// Tab from landing on another member of the group it is leaving.
GpkObject *tab_forward(GpkList *list, GpkObject *from, int side, const GpkGroup *skip) {
    for (GpkObject *o = from; o; o = o->z_next)
        if (tab_candidate(o, side) && !(skip && member_of(skip, o))) return o;
    return nullptr;
}

GpkObject *tab_backward(GpkObject *from, int side) {
    for (GpkObject *o = from; o; o = o->z_prev)
        if (tab_candidate(o, side)) return o;
    return nullptr;
}

void *last_selection_entry(GpkList *list) {
    void *last = list->selection;
    for (void *s = last; s; s = NextSelectionEntry(s))
        last = s;
    return last;
}

// Steps from the last selection entry through the z order on the same side and wraps at the end.
// With A, B and C in order and C selected, Tab finds nothing after C and restarts at A; Shift+Tab
// from A restarts at C. A lone candidate finds itself again.
GpkObject *tab_target(CPR_WIN *w, bool backwards) {
    GpkList *list = w->gpkList;
    if (!list->selection) {
        const int side = w->view == w->activeView ? 1 : 2;
        return tab_forward(list, list->first, side, nullptr);
    }
    void *entry = last_selection_entry(list);
    GpkObject *start = first_member(entry);
    if (!start) return nullptr;
    const int side = start->side;
    if (backwards) {
        GpkObject *found = tab_backward(start->z_prev, side);
        return found ? found : tab_backward(list->last, side);
    }
    const GpkGroup *skip = is_group_record(entry) ? static_cast<GpkGroup *>(entry) : nullptr;
    GpkObject *found = tab_forward(list, start->z_next, side, skip);
    return found ? found : tab_forward(list, list->first, side, skip);
}

// Objects with the fake lock are moved by the first loop of MoveSelectedObjects, so letting them
// through here would move them twice. An object whose owner is selected gets no move of its own.
bool moves_with_selection(CPR_WIN *w, const GpkObject *o) {
    return o->lock != LOCK_FAKE && (!o->owner || !IsObjectSelected(w, o->owner));
}

// In a later group of the selection list than `group`.
bool in_later_group(void *group, const GpkObject *o) {
    // Lets an object shared by several selected groups move once: if groups 1 and 2 both hold it,
    // it is passed over at group 1 and moved at group 2.
    for (void *s = NextSelectionEntry(group); s; s = NextSelectionEntry(s))
        if (is_group_record(s) && member_of(static_cast<GpkGroup *>(s), o)) return true;
    return false;
}

// Takes the undo number back after each move. MoveSelectedObjects raises it once at its end, so
// the objects are numbered as one step; the two must stay paired.
void move_one(CPR_WIN *w, GpkObject *o, int dx, int dy) {
    MoveCanvasObject(w, o, dx, dy);
    if (w->gpkList) --w->gpkList->undo_group;
}

// Step 7: true when the key was an editing key and has been handled.
bool run_editing_key(CPR_WIN *w, int key) {
    // A listed key counts as handled even when no modifier gives it an action, so Insert alone
    // never reaches the tool's handler.
    switch (key) {
    case VK_INSERT:
        if (key_is_held(VK_SHIFT))
            PasteSelection(w);
        else if (key_is_held(VK_CONTROL))
            CopySelection(w);
        return true;
    case VK_DELETE:
        if (key_is_held(VK_SHIFT)) CutSelection(w);
        return true;
    case VK_BACK:
        if (key_is_held(VK_MENU)) ReplayUndo(w);
        return true;
    case KEY_ARROW_LEFT:
    case KEY_ARROW_UP:
    case KEY_ARROW_RIGHT:
    case KEY_ARROW_DOWN:
        MoveSelectionByKey(w, key);
        return true;
    case VK_TAB:
    case VK_ESCAPE:
        HandleTabEscKey(w, key);
        // After Tab the container under the first selected object is made active. An empty
        // selection, or an empty group at its head, leaves the containers as they are.
        if (w->gpkList && w->gpkList->selection) {
            GpkObject *first = first_member(w->gpkList->selection);
            if (first) ActivateContainerAt(w, first->dev_x, first->dev_y);
        }
        return true;
    default:
        return false;
    }
}

// Acts on the release only, so one click gives one event. The event is sent even when no object
// lies under the point.
void function_tool_step(CPR_WIN *w, std::uint32_t message, const QPoint &p) {
    if (message != WM_LBUTTONUP) return;
    GpkObject *o = FindObjectAt(w, w->ScaleX(p.x()), w->ScaleY(p.y()), MASK_TRACKABLE, false);
    SendToolEvent(w, o);
}

// Takes the point by value because WindowMouseHandler may overwrite its argument with the snapped
// position.
void hook_mouse_handler(CPR_WIN *w, std::uint32_t message, QPoint page, std::uint32_t keys) {
    WindowMouseHandler(w, message, page, keys);
}

int hook_tool_event(CPR_WIN *w, GpkObject *o, int, int) {
    return SendToolEvent(w, o);
}

void hook_change_query(CPR_WIN *w, const char *event, int a, int b) {
    QueryWindowChangeProc(w, event, a, b);
}

} // namespace

namespace {
bool (*field_inheritance_source)() = nullptr;
} // namespace

// Inheritance is on when no source is set; setting a null source brings that default back.
bool FieldInheritance() {
    return !field_inheritance_source || field_inheritance_source();
}

void SetFieldInheritanceSource(bool (*source)()) {
    field_inheritance_source = source;
}

// One gesture is shared by all windows, so a container drag begun in one window is seen by
// messages for another.
CanvasGesture &Gesture() {
    static CanvasGesture gesture;
    return gesture;
}

// Codes outside 0 to 99 are ignored, and a second registration for a code replaces the first.
void RegisterToolHandler(int code, CanvasToolHandler handler) {
    if (code >= 0 && code < TOOL_CODE_LIMIT) tool_handlers()[code] = handler;
}

// An out-of-range code gives null just as an empty slot does, so one test covers both.
CanvasToolHandler ToolHandlerOf(int code) {
    return code >= 0 && code < TOOL_CODE_LIMIT ? tool_handlers()[code] : nullptr;
}

// `p` is a page position, except for WM_CHAR, where its x is the key code. It is also an output:
// snapping writes the grid position back to the caller.
void WindowMouseHandler(CPR_WIN *w, std::uint32_t m, QPoint &p, std::uint32_t keys) {
    if (!w || w->closed) return;
    CanvasGesture &g = Gesture();
    const bool button = m == WM_LBUTTONDOWN || m == WM_LBUTTONUP || m == WM_MOUSEMOVE;
    // A drawn field gets the press before the editable test, so it can answer in windows that do
    // not allow editing.
    if (is_press(m) && (w->tool == CANVAS_TOOL_INPUT || w->tool == CANVAS_TOOL_FUNCTION)) {
        const int taken = EditingHooks().pressDrawnField(w, p.x(), p.y(), keys);
        if (taken == DRAWN_FIELD_TAKEN) return;
        if (taken == DRAWN_FIELD_CONTAINER) g.containerDrag = 1;
    }
    // Once a press has started a container drag in input mode, moves and the release go straight
    // to the select tool. The release ends the drag even if no select handler is registered.
    if (w->mode == MODE_INPUT && g.containerDrag && button) {
        if (CanvasToolHandler select = ToolHandlerOf(CANVAS_TOOL_SELECT)) select(w, m, p, keys);
        if (m == WM_LBUTTONUP) g.containerDrag = 0;
        return;
    }
    if (!editable(w)) return;
    const int tool = w->tool;
    if ((tool == CANVAS_TOOL_INPUT || tool == CANVAS_TOOL_ZOOM) &&
        (m == WM_LBUTTONDOWN || m == WM_LBUTTONUP)) {
        send_tool_name(w, p, CanvasToolName(tool));
        return;
    }
    // Moves outside a drag only tell the script the tool name, with the text tool's name while an
    // edit control is open. Tool handlers therefore see moves only while tracking is not idle.
    if (m == WM_MOUSEMOVE && w->editState[EDIT_TRACKING] == TRACKING_IDLE) {
        const bool editing_text = w->gpkList && w->gpkList->edit_control;
        send_tool_name(w, p, CanvasToolName(editing_text ? CANVAS_TOOL_TEXT : tool));
        return;
    }
    if (is_press(m) && !script_only_tool(tool) && w->editState[EDIT_TRACKING] == TRACKING_IDLE) {
        // May change the window's tool to select, which is why the tests after this point read the
        // window again and not the earlier copy.
        BeginTemporarySelect(w, p);
        ActivateContainerAt(w, w->ScaleX(p.x()), w->ScaleY(p.y()));
    }
    // Editing keys are held off while tracking is on, so a key cannot move or cut the selection in
    // the middle of a drag.
    if (m == WM_CHAR && !script_only_tool(w->tool) && w->editState[EDIT_TRACKING] != TRACKING_ON &&
        run_editing_key(w, p.x()))
        return;
    // Key messages are left out because snapping would alter the key code: with a grid of 10, code
    // 38 would not stay 38. A borrowed select tool is excluded too, since the tool is read afresh.
    if (w->gridOn && m != WM_CHAR && w->tool != CANVAS_TOOL_SELECT && w->tool != CANVAS_TOOL_ZOOM) {
        int x = p.x(), y = p.y();
        SnapToGrid(w, x, y, &x, &y);
        p = QPoint(x, y);
    }
    if (w->tool == CANVAS_TOOL_FUNCTION)
        function_tool_step(w, m, p);
    else if (CanvasToolHandler handler = ToolHandlerOf(w->tool))
        handler(w, m, p, keys);
    // Tracking is tested after the handler has run, so a borrowed select tool stays while the
    // handler is still tracking.
    if ((m == WM_LBUTTONUP || m == WM_LBUTTONDBLCLK) && !script_only_tool(w->tool) &&
        w->editState[EDIT_TRACKING] == TRACKING_IDLE)
        EndTemporarySelect(w);
}

void BeginTemporarySelect(CPR_WIN *w, QPoint p) {
    // A non-zero saved tool means one is already borrowed; saving again would store the select
    // tool over the user's own.
    if (w->editState[EDIT_SAVED_TOOL] != 0 || !w->gpkList || !w->gpkList->selection) return;
    GpkObject *hit = FindObjectAt(w, w->ScaleX(p.x()), w->ScaleY(p.y()), MASK_TRACKABLE, false);
    // Until the handles and the container grip can be hit, a container never switches.
    if (!hit || !IsObjectSelected(w, hit) || hit->field_type == FIELD_TYPE_CONTAINER) return;
    w->editState[EDIT_SAVED_TOOL] = w->tool;
    w->editState[EDIT_HIT_KIND] = 1;
    w->tool = CANVAS_TOOL_SELECT;
}

// Does nothing when no tool is borrowed, so it can follow every release. Clearing the saved code
// allows the next borrow.
void EndTemporarySelect(CPR_WIN *w) {
    if (w->editState[EDIT_SAVED_TOOL] == 0) return;
    w->tool = w->editState[EDIT_SAVED_TOOL];
    w->editState[EDIT_SAVED_TOOL] = 0;
    w->editState[EDIT_DRAG_OPERATION] = 0;
    ShowSelectionStatus(w, nullptr);
}

// Steps by the grid when it is on, else by 1, and ten times that with Control. With an 8 by 8
// grid, Control+Left gives dx = -80 and dy = 0.
void MoveSelectionByKey(CPR_WIN *w, int key) {
    GpkList *list = w->gpkList;
    if (!list) return;
    const int sx = w->gridOn ? w->gridStepX : 1, sy = w->gridOn ? w->gridStepY : 1;
    int dx = key == KEY_ARROW_LEFT ? -sx : key == KEY_ARROW_RIGHT ? sx : 0;
    int dy = key == KEY_ARROW_UP ? -sy : key == KEY_ARROW_DOWN ? sy : 0;
    if (key_is_held(VK_CONTROL)) dx *= CONTROL_STEP_FACTOR, dy *= CONTROL_STEP_FACTOR;
    // The scroll target is worked out from the selection's corner before the move, so it must come
    // ahead of MoveSelectedObjects.
    ScrollToKeepVisible(w, list->sel_left + dx, list->sel_top + dy);
    MoveSelectedObjects(w, dx, dy);
    // Paints at once, so the new position is on screen before the script is told.
    if (w->view) w->view->repaint();
    tell_with_tool(w, CANVAS_TOOL_MOVE, false);
    ShowSelectionStatus(w, nullptr);
}

void MoveSelectedObjects(CPR_WIN *w, int dx, int dy) {
    GpkList *list = w->gpkList;
    if (!list) return;
    // Visible live objects with the fake lock move whether or not they are selected.
    for (GpkObject *o = list->first; o; o = o->z_next)
        if (o->state == OBJECT_LIVE && !o->hidden && o->lock == LOCK_FAKE) move_one(w, o, dx, dy);
    for (void *s = list->selection; s; s = NextSelectionEntry(s)) {
        if (!is_group_record(s)) {
            auto *o = static_cast<GpkObject *>(s);
            if (moves_with_selection(w, o)) move_one(w, o, dx, dy);
            continue;
        }
        for (GpkMember *m = static_cast<GpkGroup *>(s)->members; m; m = m->next)
            if (moves_with_selection(w, m->object) && !in_later_group(s, m->object))
                move_one(w, m->object, dx, dy);
    }
    ++list->undo_group;
}

// Does nothing if the window has no scrolling view or the point is already visible. Otherwise it
// scrolls by two grid steps towards the point, on each axis where the page is at least as large as
// the client area.
void ScrollToKeepVisible(CPR_WIN *w, int x, int y) {
    auto *view = dynamic_cast<ScrollView *>(w->view);
    if (!view) return;
    if (x != 0) x += w->pageOriginX;
    if (y != 0) y += w->pageOriginY;
    const QRect client = view->clientRect();
    if (client.contains(x, y)) return;
    std::int32_t page[4];
    w->GetPageRect(page, false);
    // The page rectangle includes its last row and column: 0 to 99 is 100 wide.
    const int page_w = page[2] - page[0] + 1, page_h = page[3] - page[1] + 1;
    int step_x = 0, step_y = 0;
    if (client.right() + 1 <= page_w) {
        if (x >= client.right() + 1) step_x = 2 * w->gridStepX;
        if (x <= client.left()) step_x = -2 * w->gridStepX;
    }
    if (client.bottom() + 1 <= page_h) {
        if (y >= client.bottom() + 1) step_y = 2 * w->gridStepY;
        if (y <= client.top()) step_y = -2 * w->gridStepY;
    }
    if (step_x == 0 && step_y == 0) return;
    // Negative positions become 0 and others go up to a multiple of the step: with step 8, 13
    // gives 20 / 8 * 8 = 16, while 16 stays 16. A step of 0 leaves the value alone and avoids a
    // division by zero.
    auto round_up = [](int v, int step) {
        v = v < 0 ? 0 : v;
        return step > 0 ? (v + step - 1) / step * step : v;
    };
    const QPoint at = view->scrollPosition();
    const int sx = round_up(at.x() + step_x, w->gridStepX);
    const int sy = round_up(at.y() + step_y, w->gridStepY);
    w->ScrollTo(w->UnscaleX(sx - w->marginX), w->UnscaleY(sy - w->marginY));
}

void HandleTabEscKey(CPR_WIN *w, int key) {
    if (!w->gpkList) return;
    // The selection is cleared before the script hears of the key, so its handler finds the new
    // state.
    if (key == VK_ESCAPE) {
        ClearSelection(w);
        QWidget *view = w->view == w->activeView ? w->activeView : w->panelView;
        int changed = 0;
        DispatchWindowEvent(view, w, nullptr, WM_KEYDOWN, nullptr, "ESC", MUSYM, &changed);
        return;
    }
    if (key != VK_TAB) return;
    GpkObject *found = tab_target(w, key_is_held(VK_SHIFT));
    if (!found) return;
    AddToSelection(w, found, key_is_held(VK_CONTROL) ? SELECT_EXTEND_CONTROL : 0);
    // The script may switch tools in answer to the new selection, and that choice is kept.
    tell_with_tool(w, CANVAS_TOOL_AREA, true);
    ShowSelectionStatus(w, nullptr);
}

// Lambdas stand where a hook's signature differs from the function behind it, for example to turn
// an int result into a bool.
void InstallCanvasEditing() {
    CanvasViewServices &services = ViewServices();
    services.windowMouseHandler = hook_mouse_handler;
    services.showPositionStatus = ShowPositionStatus;
    services.editingTimer = RotateHandleTimerProc;
    services.sendContextEvent = [](QWidget *view, CPR_WIN *w, int flags, int x, int y) {
        return SendContextEvent(view, w, nullptr, unsigned(flags), QPoint(x, y));
    };
    services.setCanvasCursor = [](CPR_WIN *w, QPoint page) {
        return SetCanvasCursor(w, page) != 0;
    };
    services.switchMoveCopyCursor = [](CPR_WIN *w, int operation) {
        return SwitchMoveCopyCursor(w, operation) != 0;
    };
    RegisterToolHandler(CANVAS_TOOL_SELECT, SelectToolHandler);
    InstallObjectClipboard();
    RegisterAreaTools();
    RegisterDrawingTools();
    CanvasEditingHooks &hooks = EditingHooks();
    hooks.alignSelection = AlignSelection;
    hooks.applyStyleClass = [](CPR_WIN *w, Symbol *definition, GpkObject *o, Symbol *style_class,
                               int force) {
        ApplyStyleClass(w, definition, o, style_class, force);
    };
    hooks.groupSelection = [](CPR_WIN *w) { GroupSelection(w); };
    hooks.ungroupSelection = [](CPR_WIN *w) { UngroupSelection(w); };
    hooks.sendToolEvent = hook_tool_event;
    hooks.beginObjectTextEdit = EditTextObjectInPlace;
    hooks.queryWindowChangeProc = hook_change_query;
    // The rectangle is scaled in place in a left, top, right, bottom array, so the arranging step
    // gets it in device units.
    hooks.fitPageToObjects = [](CPR_WIN *w, ItemRect r) {
        std::int32_t area[4] = {r.left, r.top, r.right, r.bottom};
        w->ScaleRect(area);
        ArrangeObjectsInArea(w, area);
    };
    SetWindowRecordRelease(CancelWindowRepaint);
}
