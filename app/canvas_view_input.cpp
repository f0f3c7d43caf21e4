// Mouse, keyboard, cursor and timers of the canvas view: positions become page units, clicks
// beside a fixed page in the main view are dropped, the release after a double click is
// swallowed, and animated pictures step through their frames on the scheduler's messages.
#include "app/canvas_view.h"

#include "app/canvas_view_services.h"
#include "app/merownd_doc.h"
#include "app/scheduler_calls.h"
#include "app/windows/cpr_win.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"
#include "platform/gui/input_state.h"
#include "platform/gui/message_ids.h"
#include "platform/gui/window.h"
#include "platform/gui/window_timers.h"

#include <QApplication>

#include <unordered_map>

namespace {

// Canvas tools, and the words of the window's edit state the view resets.
constexpr std::int32_t TOOL_SELECT_WORD = 17, TOOL_ZOOM = 56;
constexpr int TRACKING_STATE = 0, DRAG_OPERATION = 3;
constexpr int SWITCH_TO_MOVE = 31, SWITCH_TO_COPY = 32;
constexpr LParam KEY_REPEATING = LParam(1) << 30;
constexpr int DISPOSE_TO_BACKGROUND = 2, DISPOSE_TO_PREVIOUS = 3;
// Endless loops count down from here.
constexpr std::int32_t ENDLESS_LOOPS = 0x7FFFFFFF;

// GetKeyState keeps the down state in its high bit and the toggle state in bit 0, so the mask
// ignores toggling.
bool held(int virtual_key) {
    return (GetKeyState(virtual_key) & 0x8000) != 0;
}

// Picks the keys that OnKeyDown turns into WM_CHAR. Backspace counts only while Alt is held.
bool edit_key(int key) {
    switch (key) {
    case VK_TAB:
    case VK_ESCAPE:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_INSERT:
    case VK_DELETE:
        return true;
    case VK_BACK:
        return held(VK_MENU); // undo
    default:
        return false;
    }
}

// Animation messages name objects by id; the object is looked up in its window again, so a
// deleted object is never touched.
struct AnimationIds {
    // The two maps mirror each other and must change together: objects serves incoming messages,
    // ids lets AnimationObjectId return the same id for an object it already knows.
    std::unordered_map<std::uint32_t, GpkObject *> objects;
    std::unordered_map<const GpkObject *, std::uint32_t> ids;
    std::uint32_t next = 1;
};
AnimationIds &animation_ids() {
    static AnimationIds table;
    return table;
}

GpkObject *animated_object(const CPR_WIN *w, std::uint32_t id) {
    AnimationIds &table = animation_ids();
    auto found = table.objects.find(id);
    if (found == table.objects.end()) return nullptr;
    GpkObject *object = found->second;
    // The stored pointer is compared by address and not dereferenced; the state is read from the
    // list's own entry. An object that is off the list, or on it but not live, counts as gone.
    if (w && w->gpkList)
        for (GpkObject *o = w->gpkList->first; o; o = o->z_next)
            if (o == object && o->state == OBJECT_LIVE) return o;
    // Dropping both entries means a late message with this id finds nothing, and a later request
    // for the same address gets a fresh id.
    table.ids.erase(object);
    table.objects.erase(found);
    return nullptr;
}

// Both corners belong to the rectangle: {10, 20, 19, 29} gives a QRect 10 wide and 10 high.
QRect device_rect(const std::int32_t *r) {
    return QRect(QPoint(r[0], r[1]), QPoint(r[2], r[3]));
}

} // namespace

std::uint32_t CMeroCanvasView::AnimationObjectId(GpkObject *object) {
    AnimationIds &table = animation_ids();
    auto found = table.ids.find(object);
    if (found != table.ids.end()) return found->second;
    const std::uint32_t id = table.next++;
    table.ids[object] = id;
    table.objects[id] = object;
    return id;
}

// Passes m_window on unchecked, so callers must have tested it first.
void CMeroCanvasView::HandOn(std::uint32_t message, std::uint32_t keys, QPoint page) {
    ViewServices().windowMouseHandler(m_window, message, page, keys);
}

void CMeroCanvasView::HandOnFiltered(std::uint32_t message, std::uint32_t keys, QPoint page) {
    if (!IsMainView() || ViewServices().isPointInPage(m_window, page)) HandOn(message, keys, page);
}

void CMeroCanvasView::OnLButtonDown(std::uint32_t keys, QPoint client) {
    MakeCurrent();
    if (!HasWindowRecord()) return;
    if (QApplication::focusWidget() != this) setFocus();
    // A new press starts clean. If the release after a double click went missing, the flag would
    // otherwise swallow the release of this press.
    m_doubleClick = 0;
    m_currentItem = nullptr;
    HandOnFiltered(WM_LBUTTONDOWN, keys, ClientToPage(client));
}

void CMeroCanvasView::OnLButtonDblClk(std::uint32_t keys, QPoint client) {
    MakeCurrent();
    if (!HasWindowRecord()) return;
    m_doubleClick = 1;
    HandOnFiltered(WM_LBUTTONDBLCLK, keys, ClientToPage(client));
    m_window->editState[DRAG_OPERATION] = 0;
}

// The release goes out unfiltered, even beside the page, so a drag that began on the page still
// gets its end. The swallowed release needs no reset of the drag word, because OnLButtonDblClk has
// already cleared it.
void CMeroCanvasView::OnLButtonUp(std::uint32_t keys, QPoint client) {
    MakeCurrent();
    if (!HasWindowRecord()) return;
    if (m_doubleClick) {
        m_doubleClick = 0; // the release that completes a double click
        return;
    }
    HandOn(WM_LBUTTONUP, keys, ClientToPage(client));
    m_window->editState[DRAG_OPERATION] = 0;
}

void CMeroCanvasView::OnMouseMove(std::uint32_t keys, QPoint client) {
    MakeCurrent();
    if (!HasWindowRecord()) return;
    // The in-place editor keeps the mouse while it edits.
    if (m_window->gpkList && m_window->gpkList->edit_object) return;
    // The context serves as a test and is given back before the handler runs; without one the move
    // is dropped.
    DrawContext *dc = m_window->GetDrawDC();
    if (!dc) return;
    m_window->ReleaseDrawDC();
    HandOn(WM_MOUSEMOVE, keys, ClientToPage(client));
}

bool CMeroCanvasView::OnRButtonDown(std::uint32_t keys, QPoint client) {
    if (!m_window) return false;
    const QPoint page = ClientToPage(client);
    m_doubleClick = 0;
    return ViewServices().sendContextEvent(this, m_window, 0, page.x(), page.y()) != 0;
}

void CMeroCanvasView::OnRButtonUp(std::uint32_t message, QPoint client) {
    if (!m_window) return;
    const QPoint page = ClientToPage(client);
    // The dispatch hook is optional, and the drag word below is cleared with or without it. The
    // hook receives the address of a local point, which is valid only during the call.
    if (auto dispatch = ViewServices().dispatchWindowEvent)
        dispatch(this, m_window, this, message, &page, nullptr, MUSYM);
    m_window->editState[DRAG_OPERATION] = 0;
}

void CMeroCanvasView::SetToolCursor(QPoint client) {
    ViewServices().setCanvasCursor(m_window, client);
}

void CMeroCanvasView::OnKeyDown(int key, LParam flags) {
    MakeCurrent();
    if (!m_window) return;
    const CanvasViewServices &services = ViewServices();
    if (key == VK_SHIFT || key == VK_CONTROL) {
        // Both keys are tested by state, so the order in which Ctrl and Shift go down doesn't
        // matter. When switchMoveCopyCursor answers false, the tool cursor is set instead.
        if (m_window->tool == TOOL_SELECT_WORD && held(VK_CONTROL) && held(VK_SHIFT)) {
            if (!services.switchMoveCopyCursor(m_window, SWITCH_TO_COPY))
                SetToolCursor(mapFromGlobal(cursor_screen_position()));
        } else if (m_window->tool == TOOL_ZOOM && key == VK_SHIFT && !(flags & KEY_REPEATING)) {
            SetToolCursor(QPoint(0, 0)); // the zoom-out cursor
        }
    } else if (edit_key(key)) {
        // The key code travels in the x coordinate and the upper half of the key flags in the keys
        // argument: a repeating Delete arrives as x = 46 with bit 14 set, which was bit 30 of the
        // flags.
        HandOn(WM_CHAR, HIWORD(std::uint64_t(flags)), QPoint(key, 0));
        m_window->editState[DRAG_OPERATION] = 0;
    }
}

void CMeroCanvasView::OnKeyUp(int key) {
    MakeCurrent();
    if (!m_window || (key != VK_SHIFT && key != VK_CONTROL)) return;
    const CanvasViewServices &services = ViewServices();
    if (m_window->tool == TOOL_SELECT_WORD && !m_dragOverPage) {
        // Returning here skips nothing for the zoom tool, since this branch runs only with the
        // other tool active.
        if (services.switchMoveCopyCursor(m_window, SWITCH_TO_MOVE)) return;
        SetToolCursor(mapFromGlobal(cursor_screen_position()));
    }
    if (key == VK_SHIFT && m_window->tool == TOOL_ZOOM) SetToolCursor(QPoint(0, 0));
}

// The first match wins: the media browser, then the window's own cursor, then the cursor the
// canvas service picks for the page position. True means the cursor has been dealt with.
bool CMeroCanvasView::OnSetCursor() {
    if (m_browserShare) return true; // the media browser shows its own
    if (!m_window) return false;
    if (m_window->cursor) return set_window_cursor(handle_of(this), int(m_window->cursor));
    return ViewServices().setCanvasCursor(m_window,
                                          ClientToPage(mapFromGlobal(cursor_screen_position())));
}

void CMeroCanvasView::OnTimer(std::uint32_t id) {
    // The drop timer is served before the window test, so it also runs for a view without a
    // window.
    if (id == DROP_TIMER_ID) {
        OnDropTimer();
        return;
    }
    if (!m_window) return;
    if (id != AUTO_SCROLL_TIMER_ID) {
        ViewServices().editingTimer(m_window, id);
        return;
    }
    // The window's current view can be another widget than this one. The pointer is measured in
    // that view and the move is posted to it, while the timer stopped below belongs to this view.
    QWidget *current = m_window->view ? m_window->view : this;
    const QPoint at = current->mapFromGlobal(cursor_screen_position());
    const auto *scrolled = dynamic_cast<ScrollView *>(current);
    const QRect client = scrolled ? scrolled->clientRect() : current->rect();
    // While tracking goes on with the pointer outside, the timer stays alive and each tick posts
    // another move with the left button down. Once the pointer is back inside or tracking has
    // ended, the timer is stopped.
    if (m_window->editState[TRACKING_STATE] != 0 && !client.contains(at)) {
        // Canvas editing scrolls on this move.
        PostMessage(handle_of(current), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x(), at.y()));
        return;
    }
    m_autoScrollTimer = 0;
    KillTimer(handle_of(this), id);
}

// Shows the next frame and books the message for the one after, which comes back here with the
// same id and schedule. If the object or its image is gone, the answer is -1 and nothing is
// booked, so the chain ends by itself.
LResult CMeroCanvasView::OnAnimationFrame(std::uint32_t object_id, std::int32_t schedule) {
    GpkObject *object = m_window ? animated_object(m_window, object_id) : nullptr;
    if (!object || !object->image) return -1;
    const CanvasViewServices &services = ViewServices();
    const QPoint origin(m_window->pageOriginX, m_window->pageOriginY);
    // Computes the area afresh at each call. The corners are inclusive, so dev_x 10 and dev_w 50
    // give a right edge of 59; rotatedBounds then adjusts them in place before the page origin is
    // added.
    auto frame_area = [&] {
        std::int32_t r[4] = {object->dev_x, object->dev_y, object->dev_x + object->dev_w - 1,
                             object->dev_y + object->dev_h - 1};
        services.rotatedBounds(object->image, r);
        return device_rect(r).translated(origin);
    };
    int delay = 0, disposal = 0;
    services.frameInfo(object->image, &delay, &disposal);
    // The low byte alone holds the method: a disposal of 0x0102 gives 2.
    const int method = disposal & 0xFF;
    // With these methods the old frame's area must be repainted too, so it is taken before the
    // image steps on.
    if (method == DISPOSE_TO_BACKGROUND || method == DISPOSE_TO_PREVIOUS) {
        const QRect area = frame_area();
        invalidate(&area);
    }
    if (!services.isLastFrame(object->image)) {
        services.nextFrame(object->image);
    } else {
        // The count drops at the end of each play: 3 becomes 2, then 1, then 0, and the third play
        // is the last. The endless value is left alone.
        if (object->animation_loops != ENDLESS_LOOPS) --object->animation_loops;
        if (object->animation_loops < 1) {
            // The play ends on the frame the view shows, so a later repaint shows it too.
            const char *name = object->definition ? get_symbol_name(object->definition) : "";
            services.runVideoNotify("stop", name ? name : "");
            return 0;
        }
        services.firstFrame(object->image);
    }
    // Read again because the image has moved on: the delay must be that of the frame now showing.
    // A delay of 8 books the message with 80.
    services.frameInfo(object->image, &delay, &disposal);
    Scheduler().addEventOneShot(schedule, handle_of(this), WM_ANIMATION_FRAME, object_id, schedule,
                                delay * 10);
    const QRect area = frame_area();
    invalidate(&area);
    Scheduler().startSched(schedule, 0);
    return 0;
}
