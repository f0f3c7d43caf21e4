/*
 * Gives Qt widgets window procedures, handles and messages. A class is registered under a name
 * first; attach_window then copies its procedure into the state kept for the widget's handle.
 * SendMessage calls that procedure at once, PostMessage queues, and what a procedure does not
 * handle it can pass to DefWindowProc or DefDlgProc. PreTranslateMessage gives a window and its
 * ancestors the chance to consume a message before it is delivered. A stale handle finds no state,
 * so calls on it return 0, false or null.
 */
#include "platform/gui/window.h"

#include "platform/gui/dialog_keys.h"
#include "platform/gui/event_bridge.h"
#include "platform/gui/message_loop.h"
#include "platform/gui/window_table.h"

#include <QApplication>
#include <QThread>
#include <QWidget>

#include <map>
#include <string>

namespace {

struct WindowClass {
    WindowProc proc;
    bool dialog_keys;
};

// A static inside the function is built on first use, so registering works even while other
// globals are still being initialised.
std::map<std::string, WindowClass> &window_classes() {
    static std::map<std::string, WindowClass> classes{{WINDOW_CLASS, {DefWindowProc, false}},
                                                      {DIALOG_CLASS, {DefDlgProc, true}}};
    return classes;
}

bool on_ui_thread() {
    return qApp && QThread::currentThread() == qApp->thread();
}

} // namespace

// emplace never overwrites: a second registration of a name returns false and the first procedure
// stays, which also protects the two built-in classes.
bool RegisterWindowClass(const char *name, WindowProc proc, bool dialog_keys) {
    if (!name || !*name || !proc) return false;
    return window_classes().emplace(name, WindowClass{proc, dialog_keys}).second;
}

// A widget that is already attached keeps its handle, and the procedure of the new class replaces
// the old one. Windows attached earlier are not affected by later changes to the class table.
WindowHandle attach_window(QWidget *widget, const char *class_name) {
    auto found = window_classes().find(class_name ? class_name : "");
    if (!widget || found == window_classes().end()) return 0;
    WindowHandle window = handle_for_widget(widget);
    WindowState *state = window_state(window);
    if (!state) return 0;
    state->proc = found->second.proc;
    state->dialog = found->second.dialog_keys;
    bridge_widget_events(widget);
    return window;
}

bool DestroyWindow(WindowHandle window) {
    QWidget *widget = widget_of(window);
    if (!widget) return false;
    // Sent while the handle still resolves, so the procedure can use its window and children a
    // last time. After forget_handles the handles of the whole subtree are stale.
    SendMessage(window, WM_DESTROY, 0, 0);
    forget_handles(widget);
    widget->hide();
    // Deferred, because this may run inside an event handler of the very widget being destroyed.
    widget->deleteLater();
    return true;
}

// The returned procedure is what a subclass passes to CallWindowProc for messages it does not
// handle itself. A null result means nothing was changed.
WindowProc SetWindowProc(WindowHandle window, WindowProc proc) {
    WindowState *state = window_state(window);
    if (!state || !proc) return nullptr;
    WindowProc previous = state->proc;
    state->proc = proc;
    return previous;
}

LResult CallWindowProc(WindowProc proc, WindowHandle window, MessageId message, WParam wparam,
                       LParam lparam) {
    return proc ? proc(window, message, wparam, lparam) : 0;
}

LResult DefWindowProc(WindowHandle window, MessageId message, WParam wparam, LParam lparam) {
    if (leave_to_widget(window, message)) return 0;
    switch (message) {
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    default:
        return 0;
    }
}

LResult DefDlgProc(WindowHandle window, MessageId message, WParam wparam, LParam lparam) {
    if (message == WM_COMMAND && HIWORD(wparam) == BN_CLICKED &&
        (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL)) {
        EndDialog(window, LOWORD(wparam));
        return 0;
    }
    if (message == WM_CLOSE) { // a dialog closed from its frame is cancelled
        // Takes the same WM_COMMAND path as the Cancel button, so a dialog's own procedure can
        // handle both in one place.
        PostMessage(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return 0;
    }
    return DefWindowProc(window, message, wparam, lparam);
}

void SetPreTranslate(WindowHandle window, PreTranslateProc proc) {
    if (WindowState *state = window_state(window)) state->pre_translate = proc;
}

// State is read without the table lock, so other threads get 0 here and must use PostMessage. A 0
// can therefore mean a wrong thread, a stale handle or the procedure's own answer.
LResult SendMessage(WindowHandle window, MessageId message, WParam wparam, LParam lparam) {
    if (!on_ui_thread()) return 0;
    WindowState *state = window_state(window);
    return state ? CallWindowProc(state->proc, window, message, wparam, lparam) : 0;
}

bool PostMessage(WindowHandle window, MessageId message, WParam wparam, LParam lparam) {
    return post_to_queue(window, message, wparam, lparam);
}

void SetDlgCtrlID(WindowHandle window, int id) {
    if (WindowState *state = window_state(window)) state->control_id = id;
}

int GetDlgCtrlID(WindowHandle window) {
    WindowState *state = window_state(window);
    return state ? state->control_id : 0;
}

namespace {
// The child windows of a window are its child widgets that are windows, and those of plain
// widgets between; a child window's own children belong to it, so the search stops there.
WindowHandle find_dialog_item(const QWidget *widget, int id) {
    for (QObject *object : widget->children()) {
        auto *child = qobject_cast<QWidget *>(object);
        if (!child) continue;
        if (WindowHandle window = handle_of(child)) {
            if (GetDlgCtrlID(window) == id) return window;
        } else if (WindowHandle window = find_dialog_item(child, id)) {
            return window;
        }
    }
    return 0;
}
} // namespace

// The search is depth first in child order, so with duplicate ids the first one found wins.
WindowHandle GetDlgItem(WindowHandle parent, int id) {
    QWidget *widget = widget_of(parent);
    return widget ? find_dialog_item(widget, id) : 0;
}

// Plain widgets in between are skipped; a window with no attached ancestor gives 0.
WindowHandle GetParent(WindowHandle window) {
    QWidget *widget = widget_of(window);
    return widget ? nearest_handle(widget->parentWidget()) : 0;
}

WindowProc SubclassDlgItem(int id, WindowHandle parent, WindowProc proc) {
    WindowHandle child = GetDlgItem(parent, id);
    return child ? SetWindowProc(child, proc) : nullptr;
}

// The control itself is asked first, through the reflected message; only if it answers 0 does the
// parent get WM_COMMAND. The low word carries the control's id, the high word the code, and lparam
// the child's handle.
LResult SendNotification(WindowHandle child, int code) {
    WParam wparam = MAKEWPARAM(GetDlgCtrlID(child), code);
    if (LResult taken = SendMessage(child, WM_REFLECT_BASE + WM_COMMAND, wparam, child))
        return taken;
    return SendMessage(GetParent(child), WM_COMMAND, wparam, child);
}

// Walks outward from the target. At each window its own hook comes before the dialog keys, and the
// first to return true consumes the message.
bool PreTranslateMessage(const Msg &message) {
    for (WindowHandle window = message.window; window; window = GetParent(window)) {
        WindowState *state = window_state(window);
        if (!state) return false;
        if (state->pre_translate && state->pre_translate(window, message)) return true;
        if (state->dialog && IsDialogMessage(window, message)) return true;
    }
    return false;
}
