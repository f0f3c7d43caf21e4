// The example designer's "File Browser" docking bar under a virtual X server with a window
// manager: the engine console (/DEBUG) shows the bar with "MeroExplorer", and the screen shows
// the browser's frame, its bars above (the main toolbar's pictures, the address row ending with
// Go; the bar made taller by its top edge so that the tree keeps its rows), over the folder tree
// of the test's own home: the Desktop's folders the test made, in their order, the one holding
// a folder with its expand button, and the splitter's 6-pixel bar with its grip, the triangles
// pointing left; right of it the thumbnail view shows the start folder, Documents, with the
// pictures the test put there. A click on the grip takes column 0 away and turns the triangles
// right; Quit then ends the program cleanly. The grabs are WORK_FOLDER/open.png and
// WORK_FOLDER/collapsed.png.
//
// usage: browser_bar_check PROGRAM KNOWLEDGE_BASE WORK_FOLDER
#include "designer_driver.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace fs = std::filesystem;
using namespace designer;

namespace {

// The tree's column as the frame first opens it, and the grip's height.
constexpr int PANE_WIDTH = 160, GRIP_HEIGHT = 80;

// The Desktop's folders of the test's home, in the tree's order: a short name, a long one that
// holds a folder, a short one.
const char *const FOLDERS[] = {"Aa", "Bbbbbbbbbb", "Cc"};

// The pictures in Documents, each of one colour.
const QRgb PICTURES[] = {qRgb(220, 30, 30), qRgb(30, 170, 40), qRgb(40, 60, 210)};

QRgb at(const QImage &screen, int x, int y) {
    return screen.pixel(x, y);
}

// The grip's top-left corner: its top line, and the triangles' strokes in the grip's shadow
// colour, a point at offset 1 and a stroke of five at offset 3 for a left-pointing triangle, the
// other way round for a right-pointing one.
std::optional<QPoint> find_grip(const QImage &screen, bool pointing_left) {
    const int narrow = pointing_left ? 1 : 3, wide = pointing_left ? 3 : 1;
    for (int y = 0; y + GRIP_HEIGHT < screen.height(); ++y)
        for (int x = 0; x + 6 < screen.width(); ++x) {
            const QRgb pen = at(screen, x + narrow, y + 6);
            if (qGray(pen) > 200 || at(screen, x, y) != pen) continue;
            if (at(screen, x + wide, y + 4) == pen && at(screen, x + wide, y + 8) == pen &&
                at(screen, x + narrow, y + 4) != pen && at(screen, x + wide, y + 6) == pen &&
                at(screen, x + wide, y + GRIP_HEIGHT - 9) == pen &&
                at(screen, x + narrow, y + GRIP_HEIGHT - 9) != pen)
                return QPoint(x, y);
        }
    return std::nullopt;
}

// A column of the workspace between the page's window and the console, and the rows the bar is
// made taller.
constexpr int WORKSPACE_X = 656, TALLER = 120;

int bar_top(const QImage &screen) {
    const QRgb workspace = at(screen, WORKSPACE_X, 100);
    for (int y = 100; y < screen.height(); ++y)
        if (at(screen, WORKSPACE_X, y) != workspace) return y;
    return -1;
}

// Colours of the bars' pictures: the folder of the Folders button, Go's arrow.
constexpr QRgb FOLDER_YELLOW = qRgb(240, 200, 70), GO_GREEN = qRgb(40, 140, 40);

bool colour_in(const QImage &screen, const QRect &area, QRgb colour) {
    const QRect inside = area.intersected(screen.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if ((at(screen, x, y) | 0xFF000000u) == colour) return true;
    return false;
}

// A 24 x 24 block of the colour (as JPEG keeps it) right of the column.
bool shows_colour(const QImage &screen, int left, QRgb colour) {
    const auto near = [colour](QRgb pixel) {
        return std::abs(qRed(pixel) - qRed(colour)) < 40 &&
               std::abs(qGreen(pixel) - qGreen(colour)) < 40 &&
               std::abs(qBlue(pixel) - qBlue(colour)) < 40;
    };
    for (int y = 0; y + 24 < screen.height(); y += 4)
        for (int x = left; x + 24 < screen.width(); x += 4) {
            bool block = true;
            for (int dy = 0; dy < 24 && block; dy += 6)
                for (int dx = 0; dx < 24 && block; dx += 6)
                    block = near(at(screen, x + dx, y + dy));
            if (block) return true;
        }
    return false;
}

bool dark(QRgb colour) {
    return qGray(colour) < 100;
}

// A row of the tree as the grab shows it: its lines and the right end of its ink.
struct Row {
    int top, bottom, right;
};

// The selection's highlight: a blue.
bool highlight(QRgb colour) {
    return qBlue(colour) > qRed(colour) + 60;
}

// The rows of ink in the tree's column, from the column's background around the grip down and
// up, over the selected row's highlight too (its ink is the light text); ink less than three
// lines apart is one row.
std::vector<Row> tree_rows(const QImage &screen, int left, int right, int middle) {
    const QRgb background = at(screen, right - 2, middle);
    const auto inside_tree = [&](int y) {
        const QRgb edge = at(screen, right - 2, y);
        return edge == background || highlight(edge);
    };
    int top = middle, bottom = middle;
    while (top > 0 && inside_tree(top - 1))
        --top;
    while (bottom + 1 < screen.height() && inside_tree(bottom + 1))
        ++bottom;
    std::vector<Row> rows;
    bool inside = false;
    for (int y = top; y <= bottom; ++y) {
        const bool selected = highlight(at(screen, right - 2, y));
        int ink_right = -1;
        for (int x = left; x < right - 2; ++x) {
            const QRgb pixel = at(screen, x, y);
            if (dark(pixel) || (selected && qGray(pixel) > 200)) ink_right = x;
        }
        if (ink_right < 0) {
            inside = false;
            continue;
        }
        // An icon's light middle leaves a line or two without ink: still its row.
        if (!inside && (rows.empty() || y - rows.back().bottom > 3))
            rows.push_back({y, y, ink_right});
        inside = true;
        rows.back().bottom = y;
        rows.back().right = std::max(rows.back().right, ink_right);
    }
    return rows;
}

bool ink_in(const QImage &screen, int left, int right, const Row &row) {
    for (int y = row.top; y <= row.bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (dark(at(screen, x, y))) return true;
    return false;
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s PROGRAM KNOWLEDGE_BASE WORK_FOLDER\n", argv[0]);
        return 2;
    }
    const fs::path work = argv[3];
    fs::remove_all(work);
    const fs::path home = work / "home";
    for (const char *folder : FOLDERS)
        fs::create_directories(home / "Desktop" / folder);
    fs::create_directories(home / "Desktop" / FOLDERS[1] / "inside");
    fs::create_directories(home / "Documents");
    for (std::size_t i = 0; i < std::size(PICTURES); ++i) {
        QImage picture(160, 120, QImage::Format_RGB32);
        picture.fill(PICTURES[i]);
        const std::string name = "picture" + std::to_string(i) + ".jpg";
        if (!picture.save(QString::fromStdString((home / "Documents" / name).string()), "JPEG"))
            return 2;
    }
    const std::string kb = copy_knowledge_base(argv[2], work);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);

    Display *display = open_display();
    if (!display) return 2;
    const pid_t window_manager = start_program({"/usr/bin/openbox"});
    check(window_manager > 0, "the window manager runs");
    pause(1000);

    pid_t pid = 0;
    const Window frame =
        start_and_wait_for(display, {argv[1], "/DEBUG", "--kb", kb}, "Tessary", patience, pid);
    if (!frame) return pid ? 1 : 2;
    const Window console = wait_for_window(display, "mero", pid, patience);
    check(console != 0, "the engine console opens");
    if (console) {
        xdo({"windowactivate", "--sync", std::to_string(console)});
        pause(500);
        type_text("MeroExplorer main_frame, \"show\"");
        key("Return");
    }

    // The bars take rows from the tree: the bar is made taller by its top edge, found where the
    // workspace's grey ends right of the page's window.
    int top = -1;
    wait_for_screen(display, patience, [&top](const QImage &screen) {
        top = find_grip(screen, true) ? bar_top(screen) : -1;
        return top > 0;
    });
    check(top > 0, "the docking bar's top edge is found");
    xdo({"mousemove", std::to_string(WORKSPACE_X), std::to_string(top + 2), "mousedown", "1"});
    pause(150);
    xdo({"mousemove", std::to_string(WORKSPACE_X), std::to_string(top - 60)});
    pause(150);
    xdo({"mousemove", std::to_string(WORKSPACE_X), std::to_string(top - TALLER)});
    pause(150);
    xdo({"mouseup", "1"});
    pause(400);
    // The grip, and right of it the pictures once their thumbnails are built.
    std::optional<QPoint> grip;
    const QImage open = wait_for_screen(display, patience, [&grip](const QImage &screen) {
        grip = find_grip(screen, true);
        if (!grip) return false;
        for (QRgb colour : PICTURES)
            if (!shows_colour(screen, grip->x() + 6, colour)) return false;
        return true;
    });
    open.save(QString::fromStdString((work / "open.png").string()));
    check(grip.has_value(), "the splitter's bar carries its grip, the triangles pointing left");
    if (grip) {
        bool pictures = true;
        for (QRgb colour : PICTURES)
            pictures = pictures && shows_colour(open, grip->x() + 6, colour);
        check(pictures, "the thumbnail view shows the pictures of Documents, the start folder");
        const int tree_left = grip->x() - PANE_WIDTH;
        const std::vector<Row> rows =
            tree_rows(open, tree_left, grip->x(), grip->y() + GRIP_HEIGHT / 2);
        // Desktop, Documents, Computer, Network and Trash, then the test's folders.
        std::string shown;
        for (const Row &row : rows)
            shown += " " + std::to_string(row.top) + "-" + std::to_string(row.bottom) + ":" +
                     std::to_string(row.right);
        check(rows.size() == 5 + std::size(FOLDERS),
              "the folder tree shows the Desktop, its four places and the three folders (rows" +
                  shown + ")");
        if (!rows.empty()) {
            // Above the tree: the main toolbar with its pictures (the Folders button's folder),
            // then the address row, which ends with Go's green arrow at the frame's right.
            const int bars_top = std::max(0, rows.front().top - 70);
            check(colour_in(open, QRect(tree_left, bars_top, 400, 70), FOLDER_YELLOW),
                  "the main toolbar shows its buttons' pictures");
            check(colour_in(open, QRect(tree_left + 600, bars_top, 300, 70), GO_GREEN),
                  "the address row ends with Go");
        }
        if (rows.size() == 5 + std::size(FOLDERS)) {
            const Row &a = rows[5], &b = rows[6], &c = rows[7];
            check(b.right > a.right + 30 && b.right > c.right + 30,
                  "the long folder's name lies between the two short ones");
            // The expand button stands left of the icon, under the Desktop's own.
            const int button_left = tree_left + 20, button_right = tree_left + 36;
            check(ink_in(open, button_left, button_right, b) &&
                      !ink_in(open, button_left, button_right, a) &&
                      !ink_in(open, button_left, button_right, c),
                  "only the folder holding a folder has an expand button");
        }
        xdo({"mousemove", std::to_string(grip->x() + 3), std::to_string(grip->y() + 40), "click",
             "1"});
        std::optional<QPoint> collapsed;
        const QImage after = wait_for_screen(display, patience, [&collapsed](const QImage &s) {
            collapsed = find_grip(s, false);
            return collapsed.has_value();
        });
        after.save(QString::fromStdString((work / "collapsed.png").string()));
        check(collapsed.has_value(), "after a click on the grip its triangles point right");
        if (collapsed)
            check(collapsed->x() == tree_left && collapsed->y() == grip->y(),
                  "the bar moved to the frame's left edge: column 0 is gone");
    }

    // The program ends cleanly with the browser in its bar.
    xdo({"windowactivate", "--sync", std::to_string(frame)});
    pause(500);
    key("ctrl+q");
    check_clean_exit(pid, patience, "Quit ends the program with the browser shown");
    if (window_manager > 0) {
        kill(window_manager, SIGTERM);
        waitpid(window_manager, nullptr, 0);
    }
    XCloseDisplay(display);
    return check_failures() ? 1 : 0;
}
