// Windows as the program's procedures see them: a handle, a window procedure chosen by the
// window's class and replaceable by subclassing, synchronous sends and queued posts.
// Widgets made by the toolkit become windows through attach_window; their input arrives at
// the procedure as messages, and what the procedure leaves to DefWindowProc the widget does.
#pragma once

#include "platform/gui/message_ids.h"
#include "platform/gui/message_params.h"
#include "platform/gui/window_handles.h"

#include <QPoint>

using WindowProc = LResult (*)(WindowHandle window, MessageId message, WParam wparam,
                               LParam lparam);

struct Msg {
    WindowHandle window = 0;
    MessageId message = 0;
    WParam wparam = 0;
    LParam lparam = 0;
    std::uint32_t time = 0; // tick count when the message was made
    QPoint pt;              // cursor position in screen coordinates
};

// Answers true when it took the message, which then goes no further.
using PreTranslateProc = bool (*)(WindowHandle window, const Msg &message);

// The class names that exist from the start: plain windows and dialogs.
constexpr const char *WINDOW_CLASS = "window";
constexpr const char *DIALOG_CLASS = "dialog";

// False when the name is taken or empty. Windows of a class with dialog keys get the dialog
// keyboard handling (IsDialogMessage) in their pre-translation.
bool RegisterWindowClass(const char *name, WindowProc proc, bool dialog_keys = false);

// Makes the widget a window of the class; 0 for an unknown class.
WindowHandle attach_window(QWidget *widget, const char *class_name);

// Sends WM_DESTROY; the handle and those of the children end at once, the widget is deleted
// once control is back in the event loop.
bool DestroyWindow(WindowHandle window);

// Returns the previous procedure, nullptr for a stale handle.
WindowProc SetWindowProc(WindowHandle window, WindowProc proc);
LResult CallWindowProc(WindowProc proc, WindowHandle window, MessageId message, WParam wparam,
                       LParam lparam);
LResult DefWindowProc(WindowHandle window, MessageId message, WParam wparam, LParam lparam);
// The dialog class's procedure: OK and Cancel commands end the dialog with their id; closing
// the dialog is its Cancel command.
LResult DefDlgProc(WindowHandle window, MessageId message, WParam wparam, LParam lparam);

void SetPreTranslate(WindowHandle window, PreTranslateProc proc);

// Synchronous delivery on the user-interface thread; 0 from any other thread or for a
// stale handle.
LResult SendMessage(WindowHandle window, MessageId message, WParam wparam, LParam lparam);
// Queued delivery from any thread. Parameters carry ids, never object pointers. False when
// the window is gone; a window that dies before delivery drops the message.
bool PostMessage(WindowHandle window, MessageId message, WParam wparam, LParam lparam);

// Child controls by id.
void SetDlgCtrlID(WindowHandle window, int id);
int GetDlgCtrlID(WindowHandle window);
WindowHandle GetDlgItem(WindowHandle parent, int id);
WindowHandle GetParent(WindowHandle window);
// Gives the child control with the id the new procedure; the previous one, or nullptr when
// the parent has no such child.
WindowProc SubclassDlgItem(int id, WindowHandle parent, WindowProc proc);

// A child's WM_COMMAND notification: offered first to the child itself as the reflected
// message (WM_REFLECT_BASE + WM_COMMAND); a non-zero answer there consumes it, otherwise the
// parent receives it.
LResult SendNotification(WindowHandle child, int code);

// Offers the message to the pre-translate procedures from its window up to the top-level
// window, with dialog keyboard handling at a dialog; true when one of them took it.
bool PreTranslateMessage(const Msg &message);
