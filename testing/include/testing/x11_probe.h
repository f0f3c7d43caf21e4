// What the checks of the program under a virtual X server share: a line of report per check,
// starting the program, finding its windows by name, screenshots, closing a window the way a
// desktop does and waiting for the program to end.
#pragma once

#include <QImage>

#include <X11/Xlib.h>

#include <chrono>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

// Prints "ok: what" or "FAILED: what"; the failures are counted.
void check(bool ok, const std::string &what);
int check_failures();

// The program started with the arguments, its environment this process's; 0 when it did not
// start.
pid_t start_program(const std::vector<std::string> &arguments);
// The X display of $DISPLAY; null, after a message on standard error, when there is none.
Display *open_display();
// Starts the program and waits for its viewable window of that name (a check); 0 when the
// program did not start (a message on standard error) or the window did not come (the program
// is then ended). The window may not be painted yet: wait_for_screen waits for that.
Window start_and_wait_for(Display *display, const std::vector<std::string> &arguments,
                          const char *name, std::chrono::seconds patience, pid_t &pid);
// The first viewable window of that name under the window that the process made, or 0.
Window find_named(Display *display, Window under, const char *name, pid_t owner);
// Waits up to the patience for a viewable window of that name that the process made; 0 when
// none. A window of another process, one closing still, is not taken for it.
Window wait_for_window(Display *display, const char *name, pid_t owner,
                       std::chrono::seconds patience);
// The window's top-left corner on the screen.
void window_origin(Display *display, Window window, int &x, int &y);
QImage grab_screen(Display *display);
// Takes screenshots until one shows what the test waits for, or the patience runs out; the
// last screenshot taken.
QImage wait_for_screen(Display *display, std::chrono::seconds patience,
                       const std::function<bool(const QImage &)> &shows);
// Sends a key press and release with the modifier mask (ShiftMask, ControlMask, ...) to the
// window, as typed while it has the focus.
void send_key(Display *display, Window window, unsigned long keysym, unsigned modifiers);
// Sends the window manager's close request.
void ask_to_close(Display *display, Window window);
// Checks that the program ends within the patience (the check `what`) with exit status 0; a
// program that did not end is killed.
void check_clean_exit(pid_t pid, std::chrono::seconds patience, const std::string &what);
