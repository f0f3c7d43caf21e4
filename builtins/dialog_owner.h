// Where the built-ins' modal dialogs sit: over a script window, its owners disabled meanwhile,
// and the wait cursor suspended for the user's answer.
#pragma once

#include "platform/gui/input_state.h"

struct CPR_WIN;
class QWidget;

// A dialog-kind window's bar, a child window's parent frame, else the window's own frame;
// the program's main window without a record.
QWidget *DialogOwner(const CPR_WIN *window);

// Disables the window's owner chain while a dialog runs and enables it again afterwards.
class OwnerChainDisabled {
public:
    explicit OwnerChainDisabled(QWidget *owner);
    ~OwnerChainDisabled();
    OwnerChainDisabled(const OwnerChainDisabled &) = delete;
    OwnerChainDisabled &operator=(const OwnerChainDisabled &) = delete;

private:
    QWidget *owner_;
};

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
