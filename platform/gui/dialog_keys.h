// The keyboard of a dialog: Tab and Shift+Tab move the focus between its controls, Escape
// is the Cancel command and Enter the OK command, unless the control with the focus asks for
// those keys through WM_GETDLGCODE.
#pragma once

#include "platform/gui/window.h"

// True when the dialog took the message (it then reaches no procedure).
bool IsDialogMessage(WindowHandle dialog, const Msg &message);
