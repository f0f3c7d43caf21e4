// The example under a virtual X server: runs the program on the example knowledge base,
// waits for its main frame, takes a screenshot and finds the page window the start procedure
// opened inside the frame, opens the File menu by its mnemonic and closes it, then chooses
// Save Site by its accelerator, which writes the page as a site into the documents folder's
// "site" (below a home folder of the test's own) and says so in a message, then Quit by its
// accelerator and expects the program to end with status 0. The program runs on a copy of the
// knowledge base, which it changes when it saves. The page must stand in the screenshot pixel for
// pixel as the object painter paints it, from the same definition opened by the same start
// procedure in this process before the program starts.
//
// usage: example_page_check PROGRAM KNOWLEDGE_BASE SCREENSHOT.png
#include "builtins/application_builtin_table.h"
#include "fields/page_painting.h"
#include "program/window_layers.h"

#include "app/canvas_view_services.h"
#include "app/windows/cpr_win.h"
#include "app/windows/window_list.h"
#include "engine/init.h"
#include "engine/kelgen.h"
#include "engine/runscript.h"
#include "platform/base/code_page.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/gui_platform.h"

#include <QApplication>

// The X headers define names that the toolkit's headers use, so they come last.
#include "testing/x11_probe.h"

#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace {

constexpr int FRAME_W = 900, FRAME_H = 640;
constexpr int PAGE_W = 640, PAGE_H = 480;
constexpr auto patience = std::chrono::seconds(15);

// The first column, going left from the column `from`, whose pixel differs from the frame's
// empty client colour; -1 when none does down to `left`.
int right_edge(const QImage &screen, int left, int from, int row, QRgb empty) {
    for (int x = from; x >= left; --x)
        if (screen.pixel(x, row) != empty) return x;
    return -1;
}

// The last row, going down the column from the row, before the frame's empty client colour;
// -1 when the colour is not met inside the frame.
int bottom_edge(const QImage &screen, int top, int from, int column, QRgb empty) {
    for (int y = from; y < top + FRAME_H; ++y)
        if (screen.pixel(column, y) == empty) return y - 1;
    return -1;
}

// The page of the example as the object painter paints it, from the same definition opened
// by the same start procedure in this process; a null image when that fails.
QImage painter_rendering(const char *knowledge_base) {
    init_gui_platform(LANG_ENGLISH);
    InstallWindowLayers();
    if (!start_sandboxed_script_engine()) return {};
    RegisterBuiltins();
    if (!open_knowledge_base(knowledge_base) || !RunScriptText("startup", 0)) return {};
    CPR_WIN *page = FindWindowRecord(find_variable("welcome_page"));
    if (!page || !page->view) return {};
    QApplication::processEvents();
    const std::int32_t *area = page->pageRect;
    const int w = area[2] - area[0], h = area[3] - area[1];
    if (w <= 0 || h <= 0) return {};
    auto dc = create_memory_context();
    auto bitmap = create_compatible_bitmap(*dc, w, h);
    dc->selectBitmap(bitmap);
    QWidget *view = page->view;
    page->UseOutsideDC(dc.get(), view);
    PaintPageArea(page, dc.get());
    PaintWindowObjects(PAINT_ALL_OBJECTS, page);
    page->ReturnOutsideDC(view);
    dc->flush();
    QImage picture = bitmap->image().convertToFormat(QImage::Format_RGB32);
    dc.reset();
    for (WindowListNode *node = WindowListHead; node; node = node->next)
        node->record->closed = 1;
    SetMainWindowRecord(nullptr);
    CloseMarkedWindows();
    return picture;
}

// Where the picture stands in the screen, pixel for pixel; (-1, -1) when nowhere.
QPoint find_in(const QImage &screen, const QImage &picture) {
    for (int y = 0; y + picture.height() <= screen.height(); ++y)
        for (int x = 0; x + picture.width() <= screen.width(); ++x) {
            bool same = true;
            for (int py = 0; same && py < picture.height(); ++py)
                for (int px = 0; same && px < picture.width(); ++px)
                    same = screen.pixel(x + px, y + py) == picture.pixel(px, py);
            if (same) return {x, y};
        }
    return {-1, -1};
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s PROGRAM KNOWLEDGE_BASE SCREENSHOT.png\n", argv[0]);
        return 2;
    }
    // A knowledge base of the run's own.
    const std::string kb_folder = std::string(argv[3]) + ".kb";
    std::filesystem::remove_all(kb_folder);
    std::filesystem::create_directories(kb_folder);
    const std::string kb = kb_folder + "/zarnKB";
    for (const char *ending : {".dta", ".bt", ".ink"})
        std::filesystem::copy_file(std::string(argv[2]) + ending, kb + ending);
    // The painter's picture first, by a toolkit session that ends before the program starts.
    QImage expected;
    {
        QApplication qt(argc, argv);
        expected = painter_rendering(kb.c_str());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    check(!expected.isNull(), "the painter painted the page of the same definition");
    const std::string picture = std::string(argv[3]) + ".painter.png";
    check(expected.save(QString::fromStdString(picture)), "painter's page written to " + picture);

    // The program saves its site into the folder "site" of the documents folder of the home
    // folder, one of this run's own.
    const std::string home = std::string(argv[3]) + ".home";
    const std::string site = home + "/Documents/site";
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(site);
    // The site checker compares the saved page with it.
    check(expected.save(QString::fromStdString(site + "/welcome.canvas.png")),
          "painter's page written beside the site's page");
    setenv("HOME", home.c_str(), 1);

    Display *display = open_display();
    if (!display) return 2;
    pid_t pid = 0;
    Window frame = start_and_wait_for(display, {argv[1], "--kb", kb}, "Tessary", patience, pid);
    if (!frame) return pid ? 1 : 2;
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, frame, &attributes);
    check(attributes.width == FRAME_W && attributes.height == FRAME_H,
          "frame is 900 x 640, is " + std::to_string(attributes.width) + " x " +
              std::to_string(attributes.height));
    int x = 0, y = 0;
    window_origin(display, frame, x, y);
    // A loaded machine may take a while to paint: screenshots until the page shows.
    QPoint at(-1, -1);
    const QImage screen = wait_for_screen(display, patience, [&](const QImage &shot) {
        if (!expected.isNull()) at = find_in(shot.copy(x, y, FRAME_W, FRAME_H), expected);
        return at.x() >= 0;
    });
    check(screen.save(argv[3]), std::string("screenshot written to ") + argv[3]);
    check(at.x() >= 0, "the shown page is the painter's page pixel for pixel, at " +
                           std::to_string(at.x()) + "," + std::to_string(at.y()));

    // The page window stands at the top left of the frame's client area, as wide and as
    // high as its definition asks; the rest of the area, up to the tool bar at the frame's
    // right, is the frame's empty colour.
    const int empty_column = x + PAGE_W + 60;
    const QRgb empty = screen.pixel(empty_column, y + FRAME_H / 2);
    int right = right_edge(screen, x, empty_column, y + FRAME_H / 2, empty);
    int bottom = bottom_edge(screen, y, y + at.y(), x + PAGE_W / 2, empty);
    check(right - x + 1 == PAGE_W,
          "the page window is 640 wide, is " + std::to_string(right - x + 1));
    check(bottom >= y + PAGE_H - 1 && bottom < y + FRAME_H - 1,
          "the page window is at least 480 high and ends inside the frame, at row " +
              std::to_string(bottom - y));

    // Alt+F opens the File menu under the menu bar, over the page window's title bar, and
    // Escape closes it again: the band between the menu bar and the page changes and comes back.
    if (at.x() >= 0) {
        const QRect band(x, y + at.y() / 2, 120, at.y() - at.y() / 2);
        const QImage closed = screen.copy(band);
        auto band_becomes = [&](bool open, const char *saved_as) {
            const QImage shot = wait_for_screen(display, patience, [&](const QImage &taken) {
                return (taken.copy(band) != closed) == open;
            });
            shot.save(QString::fromStdString(std::string(argv[3]) + saved_as));
            return (shot.copy(band) != closed) == open;
        };
        send_key(display, frame, XK_f, Mod1Mask);
        check(band_becomes(true, ".file_menu.png"), "Alt+F opens the File menu");
        send_key(display, frame, XK_Escape, 0);
        check(band_becomes(false, ".menu_closed.png"), "Escape closes the File menu");
    }

    // File, Save Site has the accelerator F12: the page becomes a page of a site.
    send_key(display, frame, XK_F12, 0);
    const std::string page = site + "/welcome.htm";
    const auto saved_by = std::chrono::steady_clock::now() + patience;
    std::string written;
    while (std::chrono::steady_clock::now() < saved_by) {
        std::ifstream in(page);
        written.assign(std::istreambuf_iterator<char>(in), {});
        if (written.find("</html>") != std::string::npos ||
            written.find("</HTML>") != std::string::npos)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    check(written.find("Welcome to the site designer") != std::string::npos,
          "Save Site wrote " + page + " with the page's text");
    // It ends with a message that says so; Enter closes it.
    const Window said = wait_for_window(display, "Save Site", pid, patience);
    check(said != 0, "Save Site ends with a message");
    if (said) {
        grab_screen(display).save(QString::fromStdString(std::string(argv[3]) + ".saved.png"));
        send_key(display, said, XK_Return, 0);
        const auto closed_by = std::chrono::steady_clock::now() + patience;
        while (find_named(display, DefaultRootWindow(display), "Save Site", pid) &&
               std::chrono::steady_clock::now() < closed_by)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }

    // File, Quit has the accelerator Ctrl+Q.
    send_key(display, frame, XK_q, ControlMask);
    check_clean_exit(pid, patience, "the program ends when Quit is chosen with Ctrl+Q");
    XCloseDisplay(display);
    return check_failures() ? 1 : 0;
}
