// The window's change procedure ("post_func_mess"): told of size changes and other changes
// the window itself makes, with the event as text and two numbers.
#pragma once

struct CPR_WIN;

// 1 without a change procedure, or when it answers anything but "no"; 0 for "no", or when
// the name is no loadable script function.
int QueryWindowChangeProc(CPR_WIN *window, const char *event, int value1, int value2);
