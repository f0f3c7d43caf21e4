// Input state the program asks for between messages: keys and buttons as the events seen so
// far left them, the mouse capture, cursors with a wait-cursor depth, the tick count, and the
// mapping between window and screen coordinates.
#pragma once

#include "platform/gui/window_handles.h"

#include <QPoint>

#include <cstdint>

// High bit (0x8000 and up) while down, low bit toggled by each press.
std::int16_t GetKeyState(int virtual_key);
std::int16_t GetAsyncKeyState(int virtual_key);
// Recorded by the event bridge for every key and button event of the application.
void record_key(int virtual_key, bool down);

// Milliseconds from a steady clock; wraps like the classic 32-bit count.
std::uint32_t GetTickCount();

// While a window holds the capture, every mouse event of the application reaches it in its
// own client coordinates, which may then be negative.
WindowHandle SetCapture(WindowHandle window); // the previous holder
bool ReleaseCapture();
WindowHandle GetCapture();

WindowHandle WindowFromPoint(QPoint screen);
bool ClientToScreen(WindowHandle window, QPoint &point);
bool ScreenToClient(WindowHandle window, QPoint &point);
QPoint cursor_screen_position();

// Standard cursor ids.
constexpr int IDC_ARROW = 32512;
constexpr int IDC_IBEAM = 32513;
constexpr int IDC_WAIT = 32514;
constexpr int IDC_CROSS = 32515;
constexpr int IDC_UPARROW = 32516;
constexpr int IDC_SIZE = 32640;
constexpr int IDC_ICON = 32641;
constexpr int IDC_SIZENWSE = 32642;
constexpr int IDC_SIZENESW = 32643;
constexpr int IDC_SIZEWE = 32644;
constexpr int IDC_SIZENS = 32645;
constexpr int IDC_SIZEALL = 32646;
constexpr int IDC_NO = 32648;
constexpr int IDC_HAND = 32649;
constexpr int IDC_APPSTARTING = 32650;
constexpr int IDC_HELP = 32651;

// The cursor shown over the window; false for an unknown id or a stale handle.
bool set_window_cursor(WindowHandle window, int cursor_id);
// The cursor shown now over the window under the pointer, else the active window, until the
// next window asks for its own; false for an unknown id.
bool show_cursor_now(int cursor_id);

// The wait cursor is shown while the depth is above 0.
void BeginWaitCursor();
void EndWaitCursor();
// The wait cursor while the object lives, whichever way its scope ends.
class WaitCursor {
public:
    WaitCursor() { BeginWaitCursor(); }
    ~WaitCursor() { EndWaitCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};
int wait_cursor_depth();
// Replaces the depth (0 hides the wait cursor), as around a common dialog; the old depth.
int set_wait_cursor_depth(int depth);
