// The window classes of the program's own windows: the widget behind a window handles its
// messages in its WindowProc member, and each widget type has one class, registered before
// the first window attaches to it.
#pragma once

#include "platform/gui/window.h"

// The class procedure; a window that is no such widget gets the default.
template <class Widget>
LResult widget_window_proc(WindowHandle window, MessageId message, WParam wparam, LParam lparam) {
    if (auto *widget = dynamic_cast<Widget *>(widget_of(window)))
        return widget->WindowProc(message, wparam, lparam);
    return DefWindowProc(window, message, wparam, lparam);
}

// The widget type's class `name`, registered with its procedure on first use.
template <class Widget> const char *widget_window_class(const char *name) {
    static const bool registered = RegisterWindowClass(name, widget_window_proc<Widget>);
    (void)registered;
    return name;
}
