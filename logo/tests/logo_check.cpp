// The logo as a user sees it: the program under the X server of $DISPLAY, with the debug
// switch on a knowledge base whose start-up leaves the logo up, shows "Tessary Startup" centred
// on the screen with the pixels of the bitmap beside the library; closing the console then ends
// the program.
//
// usage: logo_check TESSARY KELRUN BITMAP SCREENSHOT.png
#include "testing/child_process.h"
#include "testing/temp_folder.h"
#include "testing/x11_probe.h"

#include <QImage>
#include <QRect>

#include <cstdio>
#include <string>

namespace {
constexpr auto patience = std::chrono::seconds(15);
}

int main(int argc, char **argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s TESSARY KELRUN BITMAP SCREENSHOT.png\n", argv[0]);
        return 2;
    }
    const QImage bitmap =
        QImage(QString::fromLocal8Bit(argv[3]), "BMP").convertToFormat(QImage::Format_RGB32);
    check(!bitmap.isNull(), std::string("the logo bitmap reads: ") + argv[3]);
    testing_support::TempFolder folder("logo_check");
    const std::string kb = folder.file("quiet");
    testing_support::ChildRun writer;
    writer.argv = {argv[2]};
    writer.input = "set_knowledge_base '" + kb + "'\n";
    check(testing_support::run_child(writer).exited_with(0), "a knowledge base without startup");

    Display *display = open_display();
    if (!display || bitmap.isNull()) return 2;
    pid_t pid = 0;
    Window logo = start_and_wait_for(display, {argv[1], "/DEBUG", "--kb", kb}, "Tessary Startup",
                                     patience, pid);
    if (!logo) return pid ? 1 : 2;
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, logo, &attributes);
    int x = 0, y = 0;
    window_origin(display, logo, x, y);
    const int screen_width = DisplayWidth(display, DefaultScreen(display));
    const int screen_height = DisplayHeight(display, DefaultScreen(display));
    const int want_x = (screen_width - bitmap.width()) / 2;
    const int want_y = (screen_height - bitmap.height()) / 2;
    check(attributes.width == bitmap.width() && attributes.height == bitmap.height(),
          "the logo is the bitmap's size, is " + std::to_string(attributes.width) + " x " +
              std::to_string(attributes.height));
    check(x == want_x && y == want_y, "the logo is centred at " + std::to_string(want_x) + "," +
                                          std::to_string(want_y) + ", is at " + std::to_string(x) +
                                          "," + std::to_string(y));
    // Without a window manager the console, made later, lies over a corner of the logo: the
    // logo's pixels are compared where the console is not.
    Window console = wait_for_window(display, "mero", pid, patience);
    check(console != 0, "the console frame opens beside the logo");
    QRect covered;
    if (console) {
        XWindowAttributes frame{};
        XGetWindowAttributes(display, console, &frame);
        int cx = 0, cy = 0;
        window_origin(display, console, cx, cy);
        covered = QRect(cx - x, cy - y, frame.width, frame.height);
    }
    auto shows_logo = [&](const QImage &shot) {
        const QImage part =
            shot.copy(x, y, bitmap.width(), bitmap.height()).convertToFormat(QImage::Format_RGB32);
        int seen = 0;
        for (int py = 0; py < bitmap.height(); ++py)
            for (int px = 0; px < bitmap.width(); ++px) {
                if (covered.contains(px, py)) continue;
                if (part.pixel(px, py) != bitmap.pixel(px, py)) return false;
                ++seen;
            }
        return seen > bitmap.width() * bitmap.height() / 2;
    };
    const QImage screen = wait_for_screen(display, patience, shows_logo);
    check(screen.save(QString::fromLocal8Bit(argv[4])), std::string("screenshot ") + argv[4]);
    check(shows_logo(screen), "the screen shows the bitmap's pixels where the logo is");
    if (console) ask_to_close(display, console);
    check_clean_exit(pid, patience, "the program ends when its console is closed");
    XCloseDisplay(display);
    return check_failures() ? 1 : 0;
}
