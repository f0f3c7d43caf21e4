// The class procedure of the program's own windows: the widget behind the window handles its
// messages in its WindowProc member; a window that is no such widget gets the default.
#pragma once

#include "platform/gui/window.h"

template <class Widget>
LResult widget_window_proc(WindowHandle window, MessageId message, WParam wparam, LParam lparam) {
    if (auto *widget = dynamic_cast<Widget *>(widget_of(window)))
        return widget->WindowProc(message, wparam, lparam);
    return DefWindowProc(window, message, wparam, lparam);
}
