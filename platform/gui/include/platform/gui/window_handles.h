// Window handles: 32-bit ids for live widgets. A handle holds a slot number and the slot's
// generation, so a handle kept after its window died never names a newer window; IsWindow
// tells such a handle apart from any thread.
#pragma once

#include <cstdint>

class QWidget;

using WindowHandle = std::uint32_t;

// Gives the widget a handle (the one it has when it already has one).
WindowHandle handle_for_widget(QWidget *widget);
// The handle of the widget, 0 when it has none.
WindowHandle handle_of(const QWidget *widget);
// The live widget of a handle, nullptr for a stale or unknown one. User-interface thread only.
QWidget *widget_of(WindowHandle window);
// The handle of the nearest ancestor of the widget, itself included, that has one.
WindowHandle nearest_handle(const QWidget *widget);

bool IsWindow(WindowHandle window); // any thread

// Ends the handles of the widget and of its descendants at once, before the widget itself is
// deleted (later, outside the handler that may still be using it).
void forget_handles(QWidget *widget);
