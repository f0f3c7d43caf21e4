// The window's change procedure ("post_func_mess"): told of size changes and other changes
// the window itself makes, with the event as text and two numbers.
#pragma once

struct CPR_WIN;

// 1 without a change procedure, or when it answers anything but "no"; 0 for "no", or when
// the name is no loadable script function.
int QueryWindowChangeProc(CPR_WIN *window, const char *event, int value1, int value2);

// A frame's size change: a restored size is stored in the window's layout and "resize" goes
// to the change procedure with the client size; minimised and maximised give "minimized" and
// "maximized" with -1, -1 and leave the stored size alone.
void ReportSizeChange(CPR_WIN *window, int size_kind, int width, int height, int client_width,
                      int client_height);
