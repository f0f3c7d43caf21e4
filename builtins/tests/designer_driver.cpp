/*
 * Drives the designer from outside: input goes out through short-lived xdotool processes, and
 * results come back as screen grabs to be cut and tested for colour. start_designer stores the
 * page's place on the screen in two file-wide numbers, which the mouse calls and the grab cutters
 * add to page coordinates, so it must succeed before any of them is used. The input calls sleep a
 * fixed time after sending and drop xdo's result, so a failed one shows only in a later check.
 */
#include "designer_driver.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <thread>

namespace fs = std::filesystem;

namespace designer {

namespace {
// Screen pixels of the page's top left corner, read once per start; a frame moved afterwards is
// not followed.
int page_left = 0, page_top = 0;

std::string at_x(int x) {
    return std::to_string(page_left + x);
}
std::string at_y(int y) {
    return std::to_string(page_top + y);
}
} // namespace

void pause(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

bool xdo(const std::vector<std::string> &arguments) {
    std::vector<std::string> line{"/usr/bin/xdotool"};
    line.insert(line.end(), arguments.begin(), arguments.end());
    const pid_t pid = start_program(line);
    int status = 0;
    // A pid of 0 or below must not reach waitpid, which would then wait for other children and
    // could reap the designer itself.
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

void key(const std::string &keys) {
    xdo({"key", keys});
    pause(500);
}

void type_text(const std::string &text) {
    xdo({"type", "--delay", "30", text});
    pause(300);
}

void menu(const char *menu_letter, const char *item_letter) {
    key(std::string("alt+") + menu_letter);
    key(item_letter);
}

void click(int x, int y) {
    xdo({"mousemove", at_x(x), at_y(y), "click", "1"});
    pause(400);
}

void click_tool(int place) {
    // click adds the page's offset again, so it is taken off here: place 3 gives (838, 64), which
    // is (864, 136) in the client area.
    click(TOOL_X - PAGE_X, TOOL_Y + place * TOOL_STEP - PAGE_Y);
}

// In three steps, as a hand does.
void drag(int x1, int y1, int x2, int y2) {
    xdo({"mousemove", at_x(x1), at_y(y1), "mousedown", "1"});
    pause(150);
    xdo({"mousemove", at_x((x1 + x2) / 2), at_y((y1 + y2) / 2)});
    pause(150);
    xdo({"mousemove", at_x(x2), at_y(y2)});
    pause(150);
    xdo({"mouseup", "1"});
    pause(400);
}

QImage tool_button_of(const QImage &screen, int place) {
    // Squares of 18 pixels on centres 26 apart leave out the neighbouring buttons.
    constexpr int HALF = 9;
    return screen.copy(page_left - PAGE_X + TOOL_X - HALF,
                       page_top - PAGE_Y + TOOL_Y + place * TOOL_STEP - HALF, 2 * HALF, 2 * HALF);
}

QImage page_of(const QImage &screen) {
    return screen.copy(page_left, page_top, SHOWN_W, SHOWN_H);
}

bool dark(const QImage &page, int x, int y) {
    return qGray(page.pixel(x, y)) < 128;
}

bool has_colour(const QImage &page, QRect area, bool (*wanted)(QColor)) {
    // QRect's bottom and right are inclusive, hence <=; an empty area runs no round and gives
    // false.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (wanted(QColor(page.pixel(x, y)))) return true;
    return false;
}

bool dark_in(const QImage &page, QRect area) {
    return has_colour(page, area, [](QColor c) { return qGray(c.rgb()) < 128; });
}

bool painted(Display *display, Window window, const fs::path &picture) {
    int x = 0, y = 0;
    window_origin(display, window, x, y);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    const QImage shown = grab_screen(display).copy(x, y, attributes.width, attributes.height);
    shown.save(QString::fromStdString(picture.string()));
    std::vector<QRgb> colours;
    // Every third pixel is sampled, and the search ends at the eighth distinct colour, so the list
    // stays short.
    for (int py = 0; py < shown.height() && colours.size() < 8; py += 3)
        for (int px = 0; px < shown.width() && colours.size() < 8; px += 3)
            if (std::find(colours.begin(), colours.end(), shown.pixel(px, py)) == colours.end())
                colours.push_back(shown.pixel(px, py));
    return colours.size() >= 8;
}

fs::path wait_for_page(const fs::path &file) {
    const auto until = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < until) {
        // Opened afresh each round; a file not there yet reads as empty text and the wait goes on.
        std::ifstream in(file);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        if (text.find("</html>") != std::string::npos || text.find("</HTML>") != std::string::npos)
            return file;
        pause(100);
    }
    return {};
}

std::string copy_knowledge_base(const std::string &knowledge_base, const fs::path &folder) {
    const fs::path copy = folder / "zarnKB";
    for (const char *ending : {".dta", ".bt", ".ink"})
        fs::copy_file(knowledge_base + ending, copy.string() + ending,
                      fs::copy_options::overwrite_existing);
    return copy.string();
}

Window start_designer(Display *display, const char *program, const std::string &knowledge_base,
                      pid_t &pid, const fs::path &error_file) {
    // With an error file, "sh" becomes $0 and the file $1; after the shift, $@ is the program and
    // its arguments.
    std::vector<std::string> arguments = {program, "--kb", knowledge_base};
    // The shell gives the program its process, so the frame still carries the started one's.
    if (!error_file.empty())
        arguments.insert(arguments.begin(), {"/bin/sh", "-c", "f=$1; shift; exec \"$@\" 2>\"$f\"",
                                             "sh", error_file.string()});
    Window frame = start_and_wait_for(display, arguments, "Tessary", patience, pid);
    // The page offset keeps its former values here.
    if (!frame) return 0;
    int x = 0, y = 0;
    window_origin(display, frame, x, y);
    page_left = x + PAGE_X;
    page_top = y + PAGE_Y;
    return frame;
}

} // namespace designer
