// A modeless child dialog holding one edit, for tests of which keys a window's accelerator
// table takes and which it leaves to a dialog's control.
#pragma once

#include "platform/gui/window_handles.h"

class QLineEdit;

namespace testing_support {

struct DialogEdit {
    WindowHandle dialog = 0; // 0 when the dialog was not made
    QLineEdit *field = nullptr;
};

// The dialog under parent with its edit (id 9) holding "abc", the caret before the first
// character and the focus.
DialogEdit make_focused_dialog_edit(WindowHandle parent);

} // namespace testing_support
