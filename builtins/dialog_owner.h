// Where the built-ins' modal dialogs sit: over a script window, with the wait cursor suspended
// for the user's answer. The dialogs are application-modal, so the script's windows take no
// input while one is up; disabling the owners instead would disable the dialog with them.
#pragma once

#include "platform/gui/input_state.h"

struct CPR_FIELD;
struct CPR_WIN;
struct Symbol;
class QWidget;

// What a colour picker or pop-up menu opens for: an open window (no field), or the window of
// a bound object's first field. False when the target is neither.
bool FindPickerTarget(Symbol *target, CPR_WIN **window, CPR_FIELD **field);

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
