/*
 * Turns mouse, key and drop messages into calls of a window's script mouse procedure. A caller
 * first notes the raw message; the dispatch then reads the event, drops points outside the page,
 * follows the pointer for plain moves, chooses a target and calls the script with ten arguments.
 * The hover state is shared by all windows, so a change of event window resets it, and an object
 * or group that goes away must be forgotten here.
 */
#include "canvas/window_events.h"

#include "app/windows/cpr_win.h"
#include "app/windows/window_messages.h"
#include "canvas/canvas_hits.h"
#include "canvas/editing/groups.h"
#include "engine/script_values.h"
#include "records/cpr_field.h"
#include "records/gpk_records.h"
#include "records/layout_box.h"

#include "engine/kelgen.h"
#include "engine/runscript.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/input_state.h"
#include "platform/gui/message_ids.h"
#include "platform/gui/window_handles.h"

#include <QWidget>

#include <cstring>
#include <string>

namespace {

// Stand for "tracking was reset, no leave event is owed".
GpkObject reset_object_marker;
// Only the addresses of the markers matter: code that reads a hovered item rules them out first.
GpkGroup reset_group_marker;

// What the pointer was last over. A null object or group means none; a marker means tracking was
// reset.
struct HoverState {
    GpkObject *object = nullptr;
    GpkGroup *group = nullptr;
    WindowHandle window = 0;
    // Set when the group, rather than the object hit inside it, is the target of the move.
    bool group_active = false;
    int last_ctrl = 0;
    int last_shift = 0;
};
HoverState hover;

// The raw message as last noted; it stays valid until the next one replaces it.
struct HandledMessage {
    std::uint32_t message = 0;
    WParam wparam = 0;
    LParam lparam = 0;
};
HandledMessage handled;

// Longer event texts are cut to this many bytes before the call.
constexpr std::size_t EVENT_TEXT_LIMIT = 99;

bool real_object(const GpkObject *o) {
    return o && o != &reset_object_marker;
}
bool real_group(const GpkGroup *g) {
    return g && g != &reset_group_marker;
}

// Markers rather than null: the next move over empty canvas then takes the path that leaves
// *changed at 1, while two nulls would count as nothing new.
void reset_hover() {
    hover.object = &reset_object_marker;
    hover.group = &reset_group_marker;
    hover.group_active = false;
}

// Made once and reused, because event_target compares targets with it by pointer.
Symbol *canvas_constant() {
    static Symbol *constant = make_constant(TYPE_CHAR, 0, 0, "canvas");
    return constant;
}

Symbol *previous_target() {
    if (real_object(hover.object)) return hover.object->definition;
    if (real_group(hover.group)) return hover.group->definition;
    return canvas_constant();
}

// With these tools the pointer may leave the page: their events skip the page test in the
// dispatch.
bool is_drag_tool(int tool) {
    return tool == TOOL_AREA || tool == TOOL_COPY || tool == TOOL_MOVE || tool == TOOL_TEXT ||
           tool == TOOL_RESIZE;
}

bool is_drawing_tool(int tool) {
    return (tool >= 1 && tool <= 7) || tool == TOOL_IMAGE || tool == TOOL_BITMAP;
}

// The high bit means pressed; the low bit of the key state is only the toggle.
bool key_held(int virtual_key) {
    return (GetKeyState(virtual_key) & 0x8000) != 0;
}

// Gives nil_symbol() for a missing name, an unknown variable and a variable that is no function,
// so callers need one test.
Symbol *mouse_procedure(const CPR_WIN *window) {
    if (!window->mouseProc) return nil_symbol();
    Symbol *symbol = find_variable(window->mouseProc);
    return symbol != nil_symbol() && symbol->kind == KIND_FUNCTION ? symbol : nil_symbol();
}

const char *event_name(std::uint32_t message, bool button_down) {
    switch (message) {
    case WM_MOUSEMOVE:
        return button_down ? "lbtnmove" : "mousemove";
    case WM_LBUTTONDOWN:
        return "lbtndown";
    case WM_LBUTTONUP:
        return "lbtnup";
    case WM_LBUTTONDBLCLK:
        return "lbtndblclk";
    case WM_RBUTTONDOWN:
        return "rbtndown";
    case WM_RBUTTONUP:
        return "rbtnup";
    case WM_RBUTTONDBLCLK:
        return "rbtndblclk";
    case WM_MBUTTONDOWN:
        return "mbtndown";
    case WM_MBUTTONUP:
        return "mbtnup";
    case WM_MBUTTONDBLCLK:
        return "mbtndblclk";
    case WM_KEYDOWN:
        return "keydown";
    case WM_SYSKEYDOWN:
        return "syskeydown";
    case WM_COMMAND:
        return "command";
    case WM_DROPFILES:
        return "drop";
    default:
        return "unknown";
    }
}

const char *area_name(const CPR_WIN *window, const QWidget *area) {
    // Without the null test a missing area would match a view that is itself null.
    if (area && (area == window->activeView || area == window->inputView)) return "page";
    if (area && (area == window->panelView || area == window->panel)) return "panel";
    return "unknown";
}

// The order is fixed whatever was pressed first: Alt and Ctrl give "control alt". No key gives
// MUSYM.
Symbol *modifiers_word() {
    std::string word;
    if (key_held(VK_CONTROL)) word = "control";
    if (key_held(VK_SHIFT)) word += word.empty() ? "shift" : " shift";
    if (key_held(VK_MENU)) word += word.empty() ? "alt" : " alt";
    return word.empty() ? MUSYM : make_constant(TYPE_CHAR, 0, 0, word.c_str());
}

struct Event {
    std::uint32_t message;
    int x;
    int y;
    bool button_down;
};

// The message and point of the event, in window units at the window's zoom.
Event read_event(QWidget *area, CPR_WIN *window, QWidget *event_window, std::uint32_t message,
                 const EventPoint *point, const char *text) {
    Event e{message, point ? point->x : 0, point ? point->y : 0, false};
    bool dialog = window->kind == WINDOW_DIALOG;
    // An event from the area itself takes message and point from the noted raw message, even if
    // the caller passed 0. In other cases, such as a drag coming from another window, the caller's
    // values stand.
    if (event_window && event_window == area) {
        e.message = handled.message;
        e.x = GET_X_LPARAM(handled.lparam);
        e.y = GET_Y_LPARAM(handled.lparam);
        if (dialog) {
            // The button state is read only for dialogs, so "lbtnmove" is never reported for
            // another window kind.
            e.button_down = e.message == WM_MOUSEMOVE && (handled.wparam & MK_LBUTTON);
        } else {
            if (DrawContext *dc = window->GetDrawDC()) {
                // The raw point is in device pixels, while the hit tests work in logical units.
                QPoint logical = dc->dpToLp(QPoint(e.x, e.y));
                e.x = logical.x();
                e.y = logical.y();
            }
            window->ReleaseDrawDC();
            if (message == 0 && text && std::strcmp(text, "text") == 0) e.message = WM_CHAR;
        }
    } else if (dialog && e.message == WM_MOUSEMOVE) {
        // The toolkit reports the primary button as the left one, swapped or not.
        e.button_down = (GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0;
    }
    return e;
}

bool canvas_in_view(const CPR_WIN *window) {
    return window->kind == WINDOW_CANVAS && window->view &&
           (window->view == window->activeView || window->view == window->inputView ||
            window->view == window->panelView);
}

// Follows the pointer; false when the move is not to be reported.
bool track_hover(CPR_WIN *window, Symbol *procedure, const Event &e, const char *text,
                 int *changed) {
    GpkObject *preferred = real_object(hover.object) ? hover.object : nullptr;
    GpkObject *hit = FindTrackableObjectAt(window, e.x, e.y, MASK_TRACKABLE, preferred);
    Symbol *leave = MUSYM;
    bool input = window->mode == MODE_INPUT;
    // Must run before hover.object is overwritten, since it reads the old object. A marker or null
    // owes no leave event.
    auto leave_object = [&] {
        if (real_object(hover.object)) leave = hover.object->definition;
    };
    if (hit) {
        GpkGroup *group = FindGroupOfObject(window, hit);
        // The first move into a group can make the group the target; further moves inside that
        // same group are about its single objects.
        if (input || !group || !IsObjectSelected2(window, group) || group == hover.group) {
            // Still over the same object, so there is nothing to report.
            if (hit == hover.object) {
                *changed = 0;
                return false;
            }
            leave_object();
            hover.group_active = false;
        } else {
            leave_object();
            hover.group_active = true;
            hover.group = group;
        }
        hover.object = hit;
    } else if (!hover.group) {
        // No object was hit and no group was hovered: a group found at the point becomes the
        // target, otherwise a hovered object is left.
        GpkGroup *group = input ? nullptr : FindGroupAt(window, e.x, e.y, true);
        if (group) {
            hover.group = group;
            hover.group_active = true;
        } else if (hover.object) {
            leave_object();
            hover.object = nullptr;
        } else {
            *changed = 0;
            // A drag resting on empty canvas counts as changed once Ctrl or Shift changes, so the
            // source window can refresh its cursor.
            if (canvas_in_view(window) && text && std::strcmp(text, "drag") == 0) {
                // The mask keeps the pressed bit and discards the toggle bit, which would differ
                // after every second key press.
                int ctrl = GetKeyState(VK_CONTROL) & 0xF000;
                int shift = GetKeyState(VK_SHIFT) & 0xF000;
                if (ctrl != hover.last_ctrl || shift != hover.last_shift) *changed = 1;
                hover.last_ctrl = ctrl;
                hover.last_shift = shift;
            }
        }
    } else {
        bool group_left = false;
        if (hover.group == &reset_group_marker) {
            // After a reset there is no group to leave, only the marker to clear.
            hover.group = nullptr;
        } else {
            std::int32_t r[4];
            GetGroupRect(window, hover.group, r, GROUP_RECT_ALL);
            window->ScaleRect(r);
            // Edges count as inside. The pointer is in the group's box but on none of its objects:
            // the move is reported, with the group as target, only if it has just come off an
            // object.
            if (e.x >= r[0] && e.x <= r[2] && e.y >= r[1] && e.y <= r[3]) {
                hover.group_active = false;
                if (!hover.object) {
                    *changed = 0;
                    return false;
                }
            } else {
                hover.group = nullptr;
                group_left = true;
            }
        }
        // Neither an object nor a group was left, so the move brings nothing new.
        if (!hover.object) {
            if (!group_left) {
                *changed = 0;
                return false;
            }
        } else {
            leave_object();
            hover.object = nullptr;
        }
    }
    // Sent before returning, so the script hears of the leave ahead of the move that caused it.
    if (leave != MUSYM) SendMouseLeave(procedure, window, leave);
    return true;
}

// Groups and objects both begin with a 16-bit record type, so it can be read before the kind of
// item is known. The item must not be null.
Symbol *item_definition(const void *item) {
    if (*static_cast<const std::uint16_t *>(item) == RECORD_GROUP)
        return static_cast<const GpkGroup *>(item)->definition;
    return static_cast<const GpkObject *>(item)->definition;
}

bool field_holds(const CPR_FIELD *f, int x, int y) {
    std::int32_t r[4] = {f->rect[0], f->rect[1], f->rect[2], f->rect[3]};
    // Fields with a layout box use its place, except types 2 and 12. A box at x 10 with width 20
    // covers 10 to 30, both edges included.
    if (f->type != 2 && f->type != 12 && f->box) {
        r[0] = f->box->x;
        r[1] = f->box->y;
        r[2] = f->box->x + f->box->width;
        r[3] = f->box->y + f->box->height;
    }
    return x >= r[0] && x <= r[2] && y >= r[1] && y <= r[3];
}

Symbol *field_under(const CPR_WIN *window, int x, int y) {
    bool main_view = window->view == window->activeView || window->view == window->inputView;
    int side = main_view ? 1 : 2;
    Symbol *found = nullptr;
    // The search does not stop at the first match: where fields overlap, the last one in the list
    // wins.
    for (const CPR_FIELD *f = window->firstField; f; f = f->next)
        if (!f->hidden && f->canvasSide == side && field_holds(f, x, y)) found = f->object;
    return found;
}

// The target of a button, key, command or drop event, and its text.
Symbol *event_target(CPR_WIN *window, const Event &e, const char *text, std::string &event_text) {
    // Null text leaves the caller's "unknown" in place.
    if (text) event_text = text;
    GpkList *list = window->gpkList;
    if (!list) return MUSYM;
    Symbol *canvas = canvas_constant();
    Symbol *target = nullptr;
    // Releasing the button after drawing, or dropping files, is about the last object in the list,
    // or the canvas when the list is empty.
    if ((e.message == WM_LBUTTONUP && is_drawing_tool(window->tool)) || e.message == WM_DROPFILES) {
        target = list->last ? list->last->definition : canvas;
    } else {
        GpkObject *under = FindObjectAt(window, e.x, e.y, MASK_TRACKABLE, true);
        if (!under) {
            target = canvas;
        } else {
            GpkGroup *group = FindGroupOfObject(window, under);
            bool own = window->mode == MODE_INPUT || !group || IsObjectSelected2(window, group);
            target = own ? under->definition : group->definition;
        }
        // Without a selection the text tool names the edited object, and a held Ctrl key turns the
        // target into the canvas.
        if (!list->selection) {
            if (window->tool == TOOL_TEXT)
                target = list->edit_object ? list->edit_object->definition : MUSYM;
            else if (window->tool == TOOL_AREA && e.message == WM_LBUTTONUP)
                target = canvas;
            else if (key_held(VK_CONTROL))
                target = canvas;
        } else if (!(e.message == WM_LBUTTONDOWN && window->tool == TOOL_SELECT)) {
            // A selection outranks the object under the pointer, except for a left press with the
            // select tool. One selected item is the target itself; several give the canvas and a
            // prefixed text, so "drag" becomes "multidrag" while "drop" stays.
            void *second = NextSelected(list->selection);
            if (!second) {
                target = item_definition(list->selection);
            } else {
                target = canvas;
                if (text && std::strcmp(text, "drop") != 0)
                    event_text = std::string("multi") + text;
            }
        }
    }
    // A field replaces the canvas only, never an object or group.
    if (target == canvas)
        if (Symbol *field = field_under(window, e.x, e.y)) target = field;
    return target;
}

} // namespace

// Call this before dispatching an event of the area itself, since read_event takes the message and
// point from here.
void SetMessageBeingHandled(std::uint32_t message, WParam wparam, LParam lparam) {
    handled = {message, wparam, lparam};
}

void ResetHoverWindow() {
    // The next event with a window then no longer matches and starts tracking afresh.
    hover.window = 0;
}

// To be called before an object is freed; otherwise the next leave event would read its definition
// through a dangling pointer.
void ForgetHoveredObject(const GpkObject *object) {
    if (object && hover.object == object) hover.object = &reset_object_marker;
}

// As for objects, and the group also stops being the active target.
void ForgetHoveredGroup(const GpkGroup *group) {
    if (group && hover.group == group) {
        hover.group = &reset_group_marker;
        hover.group_active = false;
    }
}

// The point is sent as 0, 0 and the answer is ignored. Without a procedure nothing happens.
void SendMouseLeave(Symbol *procedure, CPR_WIN *window, Symbol *target) {
    if (procedure == nil_symbol()) return;
    Symbol *object = window->scriptObject ? window->scriptObject : MUSYM;
    Symbol *name = make_char("mouseleave");
    Symbol *x = make_int(0);
    Symbol *y = make_int(0);
    Symbol *answer = CallScriptProcedure(10, procedure, object, target ? target : MUSYM, name,
                                         MUSYM, MUSYM, x, y, MUSYM, MUSYM, MUSYM);
    if (answer) free_value(answer);
}

// Gives 1 when the script ran and did not refuse, or when only a leave was due, else 0. `changed`
// must not be null; it gets 1 unless hover tracking finds nothing new.
int DispatchWindowEvent(QWidget *area, CPR_WIN *window, QWidget *event_window,
                        std::uint32_t message, const EventPoint *point, const char *text,
                        Symbol *extra, int *changed) {
    *changed = 1;
    if (window->closed) return 0;
    Symbol *procedure = mouse_procedure(window);

    // The hovered window may have been destroyed since the last event.
    if (hover.window && !IsWindow(hover.window)) hover.window = 0;
    WindowHandle event_handle = event_window ? handle_for_widget(event_window) : 0;
    // A new or missing event window makes the old hover state meaningless. The leave therefore
    // names no target, and a bare leave (message 0) ends here unless a drag tool is active.
    if (!event_window || event_handle != hover.window) {
        if (message == 0) SendMouseLeave(procedure, window, MUSYM);
        reset_hover();
        hover.window = event_handle;
        if (message == 0 && !is_drag_tool(window->tool)) return 1;
    }

    Event e = read_event(area, window, event_window, message, point, text);
    // A field dropped on the canvas hears of its drop wherever it lands.
    const bool drop = text && std::strcmp(text, "drop") == 0 && e.message == WM_LBUTTONUP;
    if (!is_drag_tool(window->tool) && !drop && !IsPointInPage(window, e.x, e.y)) {
        // previous_target must be read before the reset wipes it.
        if (e.message == WM_MOUSEMOVE) SendMouseLeave(procedure, window, previous_target());
        reset_hover();
        return 0;
    }
    // Tests the message as read, not the parameter, because read_event may have replaced a 0 with
    // the raw message.
    if (e.message == 0) {
        SendMouseLeave(procedure, window, previous_target());
        reset_hover();
        hover.window = 0;
        return 1;
    }
    if (e.message == WM_MOUSEMOVE && !e.button_down &&
        !track_hover(window, procedure, e, text, changed))
        return 0;
    // Comes after the tracking, so the hover state and *changed are kept up even for a window
    // without a script.
    if (procedure == nil_symbol()) return 0;

    std::string event_text = "unknown";
    Symbol *target = nullptr;
    if (e.message == WM_MOUSEMOVE) {
        if (e.button_down)
            target = canvas_constant();
        else if (real_group(hover.group) && (hover.group_active || !real_object(hover.object)))
            target = hover.group->definition;
        else if (real_object(hover.object))
            target = hover.object->definition;
        else
            target = canvas_constant();
        if (text) event_text = text;
    } else {
        target = event_target(window, e, text, event_text);
    }
    if (!target) target = MUSYM;
    if (event_text.size() > EVENT_TEXT_LIMIT) event_text.resize(EVENT_TEXT_LIMIT);

    Symbol **args = window->eventArgs;
    // Releases the values held from the previous event before the slots are filled again.
    ReleaseEventArgs(window);
    args[0] = window->scriptObject ? window->scriptObject : MUSYM;
    args[1] = target;
    args[2] = make_char(event_name(e.message, e.button_down));
    args[3] = make_char(event_text.c_str());
    args[4] = make_char(area_name(window, area));
    // Tracking worked at the window's zoom; the script gets the point with the zoom taken out.
    args[5] = make_int(window->UnscaleX(e.x));
    args[6] = make_int(window->UnscaleY(e.y));
    // Without an extra value the script gets the held modifier keys. A temporary extra is copied,
    // as the arguments are released separately from the caller's value.
    args[7] = extra == MUSYM ? modifiers_word() : copy_if_temporary(extra);
    args[8] = args[9] = MUSYM;

    // Moves go without the wait cursor, which would otherwise flicker under the pointer.
    bool wait = e.message != WM_MOUSEMOVE;
    if (wait) SetWaitCursor(1);
    Symbol *answer = CallWithBlock(window, procedure);
    if (wait) SetWaitCursor(0);
    if (!answer || answer == nil_symbol()) return 0;
    // Worked out before the answer is freed, since the test reads its text.
    bool refused = answer == NOSYM || ((answer->flags & FLAG_LOGICAL) && value_text(answer) &&
                                       std::strcmp(value_text(answer), "no") == 0);
    free_value(answer);
    return refused ? 0 : 1;
}
