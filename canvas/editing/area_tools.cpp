/*
 * Runs three mouse tools that share one gesture record and one tracking state: area selection,
 * drawing a link and removing a link. A press stores the start point and captures the mouse, moves
 * redraw the feedback, and the release ends the capture and does the work. Tracking goes from idle
 * to pressed to on, and it becomes on with the first move, so a release can tell a click from a
 * drag. The script is told through tool events, and its answer can stop a link or change which
 * tool is current afterwards.
 */
#include "canvas/editing/area_tools.h"

#include "app/windows/cpr_win.h"
#include "canvas/editing/auto_scroll.h"
#include "canvas/editing/drag_outlines.h"
#include "canvas/editing/groups.h"
#include "canvas/editing/hit_tests.h"
#include "canvas/editing/mouse_handler.h"
#include "canvas/editing/page_geometry.h"
#include "canvas/editing/script_events.h"
#include "canvas/editing/select_tool.h"
#include "canvas/editing/selection.h"
#include "canvas/editing/status_panes.h"
#include "canvas/editing_seams.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "canvas/object_creators.h"
#include "canvas/text_element.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "engine/value_assignment.h"
#include "platform/gui/message_ids.h"

#include <algorithm>
#include <cstdint>
#include <vector>

const char *const LINK_SLOT_NAME = "linkto";

namespace {

constexpr int AREA_LINK_TOOL = 39, AREA_UNLINK_TOOL = 40;
// The link line ends this far left of its end label.
constexpr int AREA_LINK_END_INSET = 2, AREA_LINK_SPACING_DIVISOR = 22;

// A reference into the window's edit state, so assigning to the result changes the tracking state
// that AutoScrollDuringDrag also reads.
int &area_tracking(CPR_WIN *w) {
    return w->editState[EDIT_TRACKING];
}

QPoint area_to_view_point(const CPR_WIN *w, QPoint page) {
    return {w->ScaleX(page.x()), w->ScaleY(page.y())};
}

QPoint area_snapped(const CPR_WIN *w, QPoint p) {
    int x = p.x(), y = p.y();
    SnapToGrid(w, x, y, &x, &y);
    return {x, y};
}

// Within the page on the page views, and the view scrolled when the pointer left it.
QPoint area_clamped(CPR_WIN *w, QPoint p) {
    int x = p.x(), y = p.y();
    // Panel views skip the page clamp; AutoScrollDuringDrag keeps the point inside those.
    const bool page_view = w->view && (w->view == w->activeView || w->view == w->inputView);
    if (page_view && !IsPointInPage(w, x, y)) ClampPointToPage(w, &x, &y);
    QPoint kept(x, y);
    // This may move the point again, to the edge of the newly visible part of the page, so callers
    // must use the returned point and not their own.
    AutoScrollDuringDrag(w, Gesture().press, &kept);
    return kept;
}

void area_feedback(CPR_WIN *w, QPoint a, QPoint b) {
    DrawToolFeedback(w, a.x(), a.y(), b.x(), b.y());
}

int area_tell_as_tool(CPR_WIN *w, int tool, GpkObject *o) {
    const int saved = w->tool;
    w->tool = tool;
    const int answer = SendToolEvent(w, o);
    // The old tool comes back only if the event left the tool as set here. A tool chosen while the
    // event was handled stays current.
    if (w->tool == tool) w->tool = saved;
    return answer;
}

// Both rectangles must be normalised. Shared edges count as inside: a left side of 10 fits a band
// that starts at 10.
bool area_wholly_inside(const std::int32_t *r, const std::int32_t *band) {
    return r[0] >= band[0] && r[1] >= band[1] && r[2] <= band[2] && r[3] <= band[3];
}

GpkObject *area_text_object_at(CPR_WIN *w, QPoint p) {
    return FindObjectAt(w, p.x(), p.y(), G_TEXT, false);
}

const char *area_text_of(const GpkObject *o) {
    return o && o->text && o->text->text ? o->text->text : nullptr;
}

// Null stands for a missing, nil or undefined symbol alike, so callers can test the pointer alone.
Symbol *area_existing_symbol(const char *name) {
    Symbol *s = find_variable(name);
    return s && s != nil_symbol() && s->kind != KIND_UNDEFINED ? s : nullptr;
}

// One slot of any name is enough to make a symbol a frame.
bool area_is_frame(Symbol *s) {
    return count_slots(s, "*") > 0;
}

// The value a link to the object records: its text's symbol when that is a plain one, else
// the text itself (defined as a symbol when it can name one).
Symbol *area_link_value(const char *text) {
    // For the text "pump", an existing plain symbol pump is returned itself. If pump is a frame or
    // a function, the result is a text constant. If it is unknown but a valid name, it is first
    // defined with its own name as value, and the constant is still what is returned.
    Symbol *s = area_existing_symbol(text);
    if (s && !area_is_frame(s) && s->kind != KIND_FUNCTION) return s;
    if (!s && is_valid_symbol_name(text)) set_variable(text, TYPE_CHAR, 0, 0, text);
    return make_constant(TYPE_CHAR, 0, 0, text);
}

// The value just added under the slot: the last of its chain.
SlotPacket *area_added_link(Symbol *frame) {
    std::vector<SlotPacket *> all = matching_slot_packets(frame, LINK_SLOT_NAME);
    return all.empty() ? nullptr : all.back();
}

void area_link_release(CPR_WIN *w, QPoint p) {
    CanvasGesture &g = Gesture();
    // Without a move since the press there is no second end, so a plain click just resets the
    // state and gives the capture back.
    if (area_tracking(w) != TRACKING_ON) {
        area_tracking(w) = TRACKING_IDLE;
        ReleaseWindowCapture(w);
        return;
    }
    area_tracking(w) = TRACKING_IDLE;
    // The feedback is drawn again with the same points that the last move used, which takes it off
    // the canvas. This has to happen before anything changes g.last.
    area_feedback(w, g.press, g.last);
    ReleaseWindowCapture(w);
    // Tracking is already idle here, so this call no longer scrolls the view; the release point is
    // looked up in the view as it stands.
    p = area_clamped(w, p);
    GpkObject *a = area_text_object_at(w, g.press), *b = area_text_object_at(w, p);
    if (!a || !b || !SendToolEvent(w, a)) return;
    const char *from = area_text_of(a), *to = area_text_of(b);
    // The start text has to be a valid symbol name because it becomes the frame. The end text is
    // just a value and may be any text.
    if (!from || !to || !is_valid_symbol_name(from)) return;
    Symbol *frame = area_existing_symbol(from);
    if (!frame) frame = set_variable(from, TYPE_CHAR, 0, 0, from);
    if (!frame ||
        !AddSlot(frame, LINK_SLOT_NAME, auto_type_value(area_link_value(to)), nullptr, YESSYM))
        return;
    // The slot value is added before the line is made, because the line keeps this packet and
    // area_unlink_press later finds the value through it.
    SlotPacket *node = area_added_link(frame);
    if (!node) return;
    // The end is worked out in view pixels from the end label's corner. A graphStepX of 110 puts
    // it 5 pixels below the label's top and 2 left of it. The line itself is created in page
    // units.
    const int end_x = b->dev_x - AREA_LINK_END_INSET;
    const int end_y = b->dev_y + w->graphStepX / AREA_LINK_SPACING_DIVISOR;
    NewLineObject(w, w->UnscaleX(g.press.x()), w->UnscaleY(g.press.y()), w->UnscaleX(end_x),
                  w->UnscaleY(end_y), node);
    if (GpkObject *line = w->gpkList->last; line && shape_of(line->type) == G_LINE)
        InvalidateObject(w, line);
}

void area_unlink_press(CPR_WIN *w, QPoint p) {
    GpkObject *line = FindObjectAt(w, p.x(), p.y(), G_LINE, false);
    if (!line) return;
    SlotPacket *node = line->source_slot;
    // Lines that carry no slot packet, such as ordinary drawn ones, are left alone.
    if (!node || node == nil_slot_packet() || !node->owner || !node->name) return;
    if (!SendToolEvent(w, line)) return;
    // The value goes first, and the line is deleted only when that succeeded, so a line does not
    // vanish while its link remains in the frame.
    if (!delete_slot_value(node->owner, node->name, node->value)) return;
    DeleteCanvasObject(w, line);
}

} // namespace

void AreaToolPress(CPR_WIN *w, QPoint p, bool from_select) {
    CanvasGesture &g = Gesture();
    g.last = area_snapped(w, p);
    ClearSelection(w);
    const int answer = area_tell_as_tool(w, CANVAS_TOOL_AREA, nullptr);
    g.press = g.last;
    area_tracking(w) = TRACKING_PRESSED;
    CaptureWindowMouse(w);
    // The release runs with the state still pressed: it tells the script once more, returns to
    // idle and frees the capture. When the press did not come from the select tool, the answer is
    // ignored and the drag can go on.
    if (!answer && from_select) AreaToolRelease(w, p);
}

void AreaToolDrag(CPR_WIN *w, QPoint p) {
    CanvasGesture &g = Gesture();
    if (area_tracking(w) == TRACKING_IDLE) return;
    // The old rectangle is taken off before the point is clamped, since clamping may scroll the
    // view under it. g.last must stay equal to the corner last drawn.
    if (area_tracking(w) == TRACKING_ON) area_feedback(w, g.press, g.last);
    p = area_clamped(w, p);
    area_feedback(w, g.press, p);
    area_tracking(w) = TRACKING_ON;
    g.last = p;
}

void AreaToolRelease(CPR_WIN *w, QPoint p) {
    CanvasGesture &g = Gesture();
    const int state = area_tracking(w);
    if (state == TRACKING_ON) area_feedback(w, g.press, g.last);
    // Clamped while tracking is still set, because AutoScrollDuringDrag neither scrolls nor keeps
    // the point in the panel once the state is idle.
    p = area_clamped(w, p);
    area_tracking(w) = TRACKING_IDLE;
    if (state == TRACKING_ON) {
        g.last = area_snapped(w, p);
        ReleaseWindowCapture(w);
        SelectObjectsInArea(w, g.press, g.last);
    } else if (state == TRACKING_PRESSED) {
        area_tell_as_tool(w, CANVAS_TOOL_AREA, nullptr);
        ReleaseWindowCapture(w);
    }
}

// Does nothing when idle, so a repeated cancel is harmless. The link tool uses it too, as both
// tools keep their state in the same place.
void AreaToolCancel(CPR_WIN *w) {
    CanvasGesture &g = Gesture();
    if (area_tracking(w) == TRACKING_IDLE) return;
    if (area_tracking(w) == TRACKING_ON && g.press != g.last) area_feedback(w, g.press, g.last);
    area_tracking(w) = TRACKING_IDLE;
    ReleaseWindowCapture(w);
}

void SelectObjectsInArea(CPR_WIN *w, QPoint a, QPoint b) {
    GpkList *list = w->gpkList;
    if (!list) return;
    const std::int32_t band[4] = {std::min(a.x(), b.x()), std::min(a.y(), b.y()),
                                  std::max(a.x(), b.x()), std::max(a.y(), b.y())};
    const int side = w->view != w->activeView ? SIDE_PANEL : SIDE_MAIN;
    // Entries are added with the select tool current; the area tool is set again below, before the
    // script is told.
    w->tool = CANVAS_TOOL_SELECT;
    for (GpkGroup *group = list->groups; group; group = group->next) {
        if (group->state != OBJECT_LIVE) continue;
        std::int32_t r[4];
        GetGroupRect(w, group, r, GROUP_RECT_UNLOCKED);
        w->ScaleRect(r);
        // A group whose unlocked rectangle has no width is passed over.
        if (r[0] < r[2] && area_wholly_inside(r, band))
            AddToSelection(w, reinterpret_cast<GpkObject *>(group), SELECT_EXTEND_SHIFT);
    }
    for (GpkObject *o = list->first; o; o = o->z_next) {
        if (o->side != side || o->state != OBJECT_LIVE || o->lock != LOCK_NONE ||
            !IsObjectInRect(w, o, band, 0))
            continue;
        // A grouped object stands for its whole group. The group is added unless the first loop or
        // an earlier member already selected it, so it cannot enter the selection twice from here.
        GpkGroup *group = FindGroupOfObject(w, o);
        if (!group)
            AddToSelection(w, o, SELECT_EXTEND_SHIFT);
        else if (!IsObjectSelected(w, group))
            AddToSelection(w, reinterpret_cast<GpkObject *>(group), SELECT_EXTEND_SHIFT);
    }
    w->tool = CANVAS_TOOL_AREA;
    const int answer = SendToolEvent(w, nullptr);
    // A non-zero answer keeps the new selection in hand with the select tool; zero goes back to
    // the tool the user had chosen.
    if (answer) {
        ShowSelectionStatus(w, nullptr);
        w->tool = CANVAS_TOOL_SELECT;
    } else {
        ReleaseWindowCapture(w);
        w->tool = w->chosenTool;
    }
}

void AreaToolHandler(CPR_WIN *w, std::uint32_t message, QPoint &point, std::uint32_t keys) {
    const QPoint p = area_to_view_point(w, point);
    switch (message) {
    case WM_LBUTTONDOWN:
        AreaToolPress(w, p, false);
        break;
    case WM_MOUSEMOVE:
        AreaToolDrag(w, p);
        break;
    case WM_LBUTTONUP:
        AreaToolRelease(w, p);
        break;
    case WM_LBUTTONDBLCLK:
        DoubleClickObject(w, p, keys);
        break;
    case WM_CHAR:
        // For WM_CHAR the point's x holds the key code, not a position, so the unscaled point is
        // tested and p is not used.
        if (point.x() == VK_ESCAPE || point.x() == VK_DELETE) AreaToolCancel(w);
        break;
    default:
        break;
    }
}

void LinkToolHandler(CPR_WIN *w, std::uint32_t message, QPoint &point, std::uint32_t keys) {
    CanvasGesture &g = Gesture();
    const QPoint p = area_to_view_point(w, point);
    switch (message) {
    case WM_LBUTTONDOWN:
        // The press must lie on a text object and be accepted by the script. Otherwise no capture
        // is taken and tracking is not started.
        if (!area_text_object_at(w, p) || !SendToolEventAt(w, nullptr)) return;
        area_tracking(w) = TRACKING_PRESSED;
        g.press = g.last = area_snapped(w, p);
        CaptureWindowMouse(w);
        break;
    case WM_MOUSEMOVE:
        if (area_tracking(w) == TRACKING_IDLE) return;
        if (area_tracking(w) == TRACKING_ON) area_feedback(w, g.press, g.last);
        g.last = area_clamped(w, p);
        area_feedback(w, g.press, g.last);
        area_tracking(w) = TRACKING_ON;
        break;
    case WM_LBUTTONUP:
        area_link_release(w, p);
        break;
    case WM_LBUTTONDBLCLK:
        DoubleClickObject(w, p, keys);
        break;
    case WM_CHAR:
        if (point.x() == VK_ESCAPE || point.x() == VK_DELETE) AreaToolCancel(w);
        break;
    default:
        break;
    }
}

// Works on the press alone, with no drag, capture or tracking state.
void UnlinkToolHandler(CPR_WIN *w, std::uint32_t message, QPoint &point, std::uint32_t keys) {
    if (message == WM_LBUTTONDOWN) area_unlink_press(w, area_to_view_point(w, point));
    if (message == WM_LBUTTONDBLCLK) DoubleClickObject(w, area_to_view_point(w, point), keys);
}

void RegisterAreaTools() {
    RegisterToolHandler(CANVAS_TOOL_AREA, AreaToolHandler);
    RegisterToolHandler(AREA_LINK_TOOL, LinkToolHandler);
    RegisterToolHandler(AREA_UNLINK_TOOL, UnlinkToolHandler);
}
