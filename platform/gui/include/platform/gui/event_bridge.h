// Turns the toolkit's input, focus, size and close events of attached widgets into window
// messages: each goes through PreTranslateMessage, then to the window's procedure, and the
// widget gets the event only when the procedure left the message to DefWindowProc.
#pragma once

#include "platform/gui/message_ids.h"
#include "platform/gui/window_handles.h"

void bridge_widget_events(QWidget *widget);

// True when the message is the one being translated for that window: DefWindowProc then
// hands the event back to the widget instead of doing anything itself.
bool leave_to_widget(WindowHandle window, MessageId message);

// Key and button state for GetKeyState, from every input event of the application.
void install_event_bridge();

int virtual_key_of(int qt_key); // 0 for keys without a code

// The WM_SIZE kind of the widget's state: SIZE_MINIMIZED, SIZE_MAXIMIZED or SIZE_RESTORED.
int window_size_kind(const QWidget *widget);
