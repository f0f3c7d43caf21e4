// The example under a virtual X server: runs the program on the example knowledge base,
// waits for its main frame, takes a screenshot and finds the page window the start procedure
// opened inside the frame, then chooses Quit from the File menu by its accelerator and
// expects the program to end with status 0.
//
// usage: example_page_check PROGRAM KNOWLEDGE_BASE SCREENSHOT.png
#include "testing/x11_probe.h"

#include <X11/keysym.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <thread>

namespace {

constexpr int FRAME_W = 640, FRAME_H = 480;
constexpr int PAGE_W = 480, PAGE_H = 320;
constexpr auto patience = std::chrono::seconds(15);

// The first column, going left from the right edge of the frame, whose pixel differs from the
// frame's empty client colour; -1 when none does.
int right_edge(const QImage &screen, int left, int row, QRgb empty) {
    for (int x = left + FRAME_W - 1; x >= left; --x)
        if (screen.pixel(x, row) != empty) return x;
    return -1;
}

int bottom_edge(const QImage &screen, int top, int column, QRgb empty) {
    for (int y = top + FRAME_H - 1; y >= top; --y)
        if (screen.pixel(column, y) != empty) return y;
    return -1;
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s PROGRAM KNOWLEDGE_BASE SCREENSHOT.png\n", argv[0]);
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    pid_t pid = start_program({argv[1], "--kb", argv[2]});
    if (!pid) {
        std::fprintf(stderr, "cannot start %s\n", argv[1]);
        return 2;
    }
    Window frame = wait_for_window(display, "Tessary", patience);
    check(frame != 0, "the main frame \"Tessary\" is shown");
    if (!frame) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500)); // let it paint
    XWindowAttributes attributes;
    XGetWindowAttributes(display, frame, &attributes);
    check(attributes.width == FRAME_W && attributes.height == FRAME_H,
          "frame is 640 x 480, is " + std::to_string(attributes.width) + " x " +
              std::to_string(attributes.height));
    int x = 0, y = 0;
    window_origin(display, frame, x, y);
    QImage screen = grab_screen(display);
    check(screen.save(argv[3]), std::string("screenshot written to ") + argv[3]);

    // The page window stands at the top left of the frame's client area, as wide and as
    // high as its definition asks; the rest of the area is the frame's empty colour.
    const QRgb empty = screen.pixel(x + FRAME_W - 4, y + FRAME_H - 4);
    int right = right_edge(screen, x, y + FRAME_H / 2, empty);
    int bottom = bottom_edge(screen, y, x + PAGE_W / 2, empty);
    check(right - x + 1 == PAGE_W,
          "the page window is 480 wide, is " + std::to_string(right - x + 1));
    check(bottom >= y + PAGE_H - 1 && bottom < y + FRAME_H - 1,
          "the page window is at least 320 high and ends inside the frame, at row " +
              std::to_string(bottom - y));

    // File, Quit has the accelerator Ctrl+Q.
    send_key(display, frame, XK_q, ControlMask);
    int status = 0;
    bool ended = wait_for_exit(pid, status, patience);
    check(ended, "the program ends when Quit is chosen with Ctrl+Q");
    if (ended) check(WIFEXITED(status) && WEXITSTATUS(status) == 0, "exit status 0");
    XCloseDisplay(display);
    return check_failures() ? 1 : 0;
}
