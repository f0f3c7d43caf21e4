// The start-up check: runs the program with the debug switch on the example knowledge base
// under the X server of $DISPLAY, waits for its console frame, takes a screenshot, checks the
// frame's place and size and the pixels along its top edge, then closes the frame the way a
// desktop does and expects the program to end with status 0.
//
// usage: startup_check PROGRAM SCREENSHOT.png
#include "testing/x11_probe.h"

#include <QColor>

#include <cstdio>
#include <string>

namespace {

constexpr int console_size = 350;
constexpr int task_bar_height = 32;
constexpr auto patience = std::chrono::seconds(15);

} // namespace

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PROGRAM SCREENSHOT.png\n", argv[0]);
        return 2;
    }
    Display *display = open_display();
    if (!display) return 2;
    pid_t pid = 0;
    Window frame = start_and_wait_for(display, {argv[1], "/DEBUG"}, "mero", patience, pid);
    if (!frame) return pid ? 1 : 2;

    XWindowAttributes attributes{};
    XGetWindowAttributes(display, frame, &attributes);
    int x = 0, y = 0;
    window_origin(display, frame, x, y);
    int screen_width = DisplayWidth(display, DefaultScreen(display));
    int screen_height = DisplayHeight(display, DefaultScreen(display));
    check(attributes.width == console_size && attributes.height == console_size,
          "frame is 350 x 350, is " + std::to_string(attributes.width) + " x " +
              std::to_string(attributes.height));
    check(x == screen_width - console_size && y == screen_height - task_bar_height - console_size,
          "frame sits at the bottom right above a 32-pixel strip, at " + std::to_string(x) + "," +
              std::to_string(y));

    // Without a window manager there is no caption bar: the frame's top edge is where it
    // would sit. The rows inside are the console's white window colour, the row above the
    // frame is darker: the empty screen, or the designer's frame, which the console stands
    // beside (its empty grey or its tool bar's lighter face). A loaded machine may take a while
    // to paint: screenshots until they are.
    bool top_lit = false, above_dark = false;
    const QImage screen = wait_for_screen(display, patience, [&](const QImage &shot) {
        top_lit = above_dark = true;
        for (int dx : {10, console_size / 2, console_size - 20}) {
            top_lit = top_lit && qGray(shot.pixel(x + dx, y + 5)) > 240;
            above_dark = above_dark && qGray(shot.pixel(x + dx, y - 2)) < 225;
        }
        return top_lit && above_dark;
    });
    check(screen.save(argv[2]), std::string("screenshot written to ") + argv[2]);
    check(top_lit, "pixels along the frame's top edge are the console's window colour");
    check(above_dark, "pixels just above the frame are darker than the console");

    ask_to_close(display, frame);
    check_clean_exit(pid, patience, "the program ends when its console frame is closed");
    XCloseDisplay(display);
    return check_failures() ? 1 : 0;
}
