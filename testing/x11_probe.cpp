#include "testing/x11_probe.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char **environ;

namespace {
int failures = 0;
}

void check(bool ok, const std::string &what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what.c_str());
    if (!ok) ++failures;
}

int check_failures() {
    return failures;
}

pid_t start_program(const std::vector<std::string> &arguments) {
    std::vector<char *> argv;
    for (const std::string &a : arguments)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return 0;
    return pid;
}

namespace {
XErrorHandler default_error_handler = nullptr;

// A window can go between finding it and asking about it (a closing program's, a menu's):
// the request then fails and tells so, instead of Xlib ending this process.
int ignore_vanished_windows(Display *display, XErrorEvent *error) {
    if (error->error_code == BadWindow) return 0;
    return default_error_handler(display, error);
}
} // namespace

Display *open_display() {
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return nullptr;
    }
    XErrorHandler previous = XSetErrorHandler(ignore_vanished_windows);
    if (previous != ignore_vanished_windows) default_error_handler = previous;
    return display;
}

Window start_and_wait_for(Display *display, const std::vector<std::string> &arguments,
                          const char *name, std::chrono::seconds patience, pid_t &pid) {
    pid = start_program(arguments);
    if (!pid) {
        std::fprintf(stderr, "cannot start %s\n", arguments[0].c_str());
        return 0;
    }
    Window window = wait_for_window(display, name, pid, patience);
    check(window != 0, std::string("the window \"") + name + "\" is shown");
    if (!window) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return 0;
    }
    return window;
}

namespace {
// The process id the window's maker put on it, or 0.
pid_t window_pid(Display *display, Window window) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char *data = nullptr;
    pid_t pid = 0;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), 0, 1, False,
                           XA_CARDINAL, &type, &format, &count, &left, &data) == Success &&
        type == XA_CARDINAL && format == 32 && count == 1)
        pid = pid_t(*reinterpret_cast<unsigned long *>(data));
    if (data) XFree(data);
    return pid;
}
} // namespace

Window find_named(Display *display, Window under, const char *name, pid_t owner) {
    char *window_name = nullptr;
    if (XFetchName(display, under, &window_name) && window_name) {
        bool match = std::strcmp(window_name, name) == 0;
        XFree(window_name);
        XWindowAttributes attributes;
        if (match && window_pid(display, under) == owner &&
            XGetWindowAttributes(display, under, &attributes) && attributes.map_state == IsViewable)
            return under;
    }
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, under, &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && !found; ++i)
            found = find_named(display, children[i], name, owner);
        if (children) XFree(children);
    }
    return found;
}

Window wait_for_window(Display *display, const char *name, pid_t owner,
                       std::chrono::seconds patience) {
    Window found = 0;
    auto until = std::chrono::steady_clock::now() + patience;
    while (!found && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        found = find_named(display, DefaultRootWindow(display), name, owner);
    }
    return found;
}

void window_origin(Display *display, Window window, int &x, int &y) {
    Window child;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
}

QImage grab_screen(Display *display) {
    Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, root, &attributes);
    XImage *shot =
        XGetImage(display, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    QImage image(attributes.width, attributes.height, QImage::Format_RGB32);
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x) {
            unsigned long p = XGetPixel(shot, x, y);
            image.setPixel(x, y, qRgb(int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)));
        }
    XDestroyImage(shot);
    return image;
}

QImage wait_for_screen(Display *display, std::chrono::seconds patience,
                       const std::function<bool(const QImage &)> &shows) {
    auto until = std::chrono::steady_clock::now() + patience;
    QImage shot;
    do {
        shot = grab_screen(display);
    } while (!shows(shot) && std::chrono::steady_clock::now() < until);
    return shot;
}

void send_key(Display *display, Window window, unsigned long keysym, unsigned modifiers) {
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XEvent event{};
    event.xkey.display = display;
    event.xkey.window = window;
    event.xkey.root = DefaultRootWindow(display);
    event.xkey.subwindow = None;
    event.xkey.time = CurrentTime;
    event.xkey.same_screen = True;
    event.xkey.state = modifiers;
    event.xkey.keycode = XKeysymToKeycode(display, KeySym(keysym));
    for (int type : {KeyPress, KeyRelease}) {
        event.xkey.type = type;
        XSendEvent(display, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
    }
    XFlush(display);
}

void ask_to_close(Display *display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

namespace {
// True when the program ended within the patience; its status in `status`.
bool wait_for_exit(pid_t pid, int &status, std::chrono::seconds patience) {
    auto until = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < until) {
        if (waitpid(pid, &status, WNOHANG) == pid) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return false;
}
} // namespace

void check_clean_exit(pid_t pid, std::chrono::seconds patience, const std::string &what) {
    int status = 0;
    const bool ended = wait_for_exit(pid, status, patience);
    check(ended, what);
    if (ended) check(WIFEXITED(status) && WEXITSTATUS(status) == 0, "exit status 0");
}
