// Where the built-ins' modal dialogs sit: over a script window, with the wait cursor suspended
// for the user's answer. The dialogs are application-modal, so the script's windows take no
// input while one is up; disabling the owners instead would disable the dialog with them.
#pragma once

#include "platform/gui/input_state.h"

struct CPR_WIN;
class QWidget;

// A dialog-kind window's bar, a child window's parent frame, else the window's own frame;
// the program's main window without a record.
QWidget *DialogOwner(const CPR_WIN *window);

// A modal dialog shows the normal pointer while the script waits on it.
class WaitCursorSuspended {
public:
    WaitCursorSuspended() : depth_(set_wait_cursor_depth(0)) {}
    ~WaitCursorSuspended() { set_wait_cursor_depth(depth_); }
    WaitCursorSuspended(const WaitCursorSuspended &) = delete;
    WaitCursorSuspended &operator=(const WaitCursorSuspended &) = delete;

private:
    int depth_;
};
