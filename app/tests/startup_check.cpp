// The start-up check: runs the program with the debug switch on the example knowledge base
// under the X server of $DISPLAY, waits for its console frame, takes a screenshot, checks the
// frame's place and size and the pixels along its top edge, then closes the frame the way a
// desktop does and expects the program to end with status 0.
//
// usage: startup_check PROGRAM SCREENSHOT.png
#include <QColor>
#include <QImage>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace {

constexpr int console_size = 350;
constexpr int task_bar_height = 32;
constexpr auto patience = std::chrono::seconds(15);

int failures = 0;
void check(bool ok, const std::string &what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what.c_str());
    if (!ok) ++failures;
}

Window find_named(Display *display, Window under, const char *name) {
    char *window_name = nullptr;
    if (XFetchName(display, under, &window_name) && window_name) {
        bool match = std::strcmp(window_name, name) == 0;
        XFree(window_name);
        XWindowAttributes attributes;
        if (match && XGetWindowAttributes(display, under, &attributes) &&
            attributes.map_state == IsViewable)
            return under;
    }
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, under, &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && !found; ++i)
            found = find_named(display, children[i], name);
        if (children) XFree(children);
    }
    return found;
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

bool wait_for_exit(pid_t pid, int &status) {
    auto until = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < until) {
        if (waitpid(pid, &status, WNOHANG) == pid) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PROGRAM SCREENSHOT.png\n", argv[0]);
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    char debug_switch[] = "/DEBUG";
    char *child_argv[] = {argv[1], debug_switch, nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[1], nullptr, nullptr, child_argv, environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[1]);
        return 2;
    }
    Window frame = 0;
    auto until = std::chrono::steady_clock::now() + patience;
    while (!frame && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        frame = find_named(display, DefaultRootWindow(display), "mero");
    }
    check(frame != 0, "the console frame \"mero\" is shown");
    if (!frame) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500)); // let it paint

    XWindowAttributes attributes;
    XGetWindowAttributes(display, frame, &attributes);
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(display, frame, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    int screen_width = DisplayWidth(display, DefaultScreen(display));
    int screen_height = DisplayHeight(display, DefaultScreen(display));
    check(attributes.width == console_size && attributes.height == console_size,
          "frame is 350 x 350, is " + std::to_string(attributes.width) + " x " +
              std::to_string(attributes.height));
    check(x == screen_width - console_size && y == screen_height - task_bar_height - console_size,
          "frame sits at the bottom right above a 32-pixel strip, at " + std::to_string(x) + "," +
              std::to_string(y));

    QImage screen = grab_screen(display);
    check(screen.save(argv[2]), std::string("screenshot written to ") + argv[2]);
    // Without a window manager there is no caption bar: the frame's top edge is where it
    // would sit. The rows inside are the console's light window colour, the row above the
    // frame is the empty screen.
    bool top_lit = true, above_dark = true;
    for (int dx : {10, console_size / 2, console_size - 20}) {
        top_lit = top_lit && qGray(screen.pixel(x + dx, y + 5)) > 200;
        above_dark = above_dark && qGray(screen.pixel(x + dx, y - 2)) < 60;
    }
    check(top_lit, "pixels along the frame's top edge are the console's window colour");
    check(above_dark, "pixels just above the frame are the empty screen");

    ask_to_close(display, frame);
    int status = 0;
    bool ended = wait_for_exit(pid, status);
    check(ended, "the program ends when its console frame is closed");
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    } else {
        check(WIFEXITED(status) && WEXITSTATUS(status) == 0, "exit status 0");
    }
    XCloseDisplay(display);
    return failures ? 1 : 0;
}
