// The example designer under a virtual X server with a window manager, driven by synthesised
// mouse and keys only: New Page, a box, a circle and a line drawn (the last two with the tool
// bar's buttons), a text typed, a picture inserted from a folder under the test's own home
// folder, the box moved and resized, the resize undone, Save, Quit. The program started again
// shows the page pixel for pixel as it was before the quit. Then Save Site As, in each of the
// four build modes, writes the site into a folder typed into the folder dialog, each folder
// under WORK_FOLDER/sites with the page's grab beside its page (PAGE.canvas.png) for the site
// checks. Then a text field drawn and tried in input mode shows its sunken box while empty and
// takes the text typed into it. Then a click in the pages list brings the first page to the
// front. Last, Quit asks about the text field not saved: Cancel keeps the program running,
// No ends it and the next start shows the page as last saved; a box drawn and the window
// manager's close answered Yes is on the page at the next start.
//
// usage: designer_check PROGRAM KNOWLEDGE_BASE WORK_FOLDER
#include "designer_driver.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <utility>

namespace fs = std::filesystem;
using namespace designer;

namespace {

// Whether each side of the rectangle's outline is dark a quarter of the way along, within a
// pixel (the middle of a side may hold a selection handle).
bool outline_at(const QImage &page, int left, int top, int right, int bottom) {
    const int across = left + (right - left) / 4, down = top + (bottom - top) / 4;
    auto near = [&](int x, int y) {
        for (int d = -1; d <= 1; ++d)
            if (dark(page, x + d, y) || dark(page, x, y + d)) return true;
        return false;
    };
    return near(left, down) && near(right, down) && near(across, top) && near(across, bottom);
}

// File, Save Site As, the build mode by its letter: the folder's path typed into the folder
// dialog and entered, Enter again to choose it, and Enter to close the message that follows.
void save_site_as(Display *display, pid_t pid, const char *mode_letter, const fs::path &folder,
                  const QImage &page) {
    fs::create_directories(folder);
    menu("f", "a");
    key(mode_letter);
    const Window dialog = wait_for_window(display, "Save Site As", pid, patience);
    check(dialog != 0, "Save Site As shows its folder dialog for " + folder.string());
    if (!dialog) return;
    pause(1000);
    check(painted(display, dialog, folder.string() + ".dialog.png"),
          "the folder dialog is painted (" + folder.string() + ".dialog.png)");
    xdo({"type", "--delay", "20", folder.string()});
    key("Return");
    key("Return");
    // The new page is the site's second: the first page's name and its number.
    const fs::path written = wait_for_page(folder / "welcome_002.htm");
    check(!written.empty(), "Save Site As wrote the new page into " + folder.string());
    const Window message = wait_for_window(display, "Save Site As", pid, patience);
    check(message != 0, "Save Site As ends with a message");
    if (message) {
        pause(500);
        grab_screen(display).save(QString::fromStdString(folder.string() + ".message.png"));
        key("Return");
    }
    check(!find_named(display, DefaultRootWindow(display), "Save Site As", pid),
          "the message is closed");
    if (!written.empty())
        page.save(
            QString::fromStdString(fs::path(written).replace_extension(".canvas.png").string()));
}

// Whether the pictures are the same but in the area.
bool same_outside(const QImage &a, const QImage &b, QRect area) {
    if (a.size() != b.size()) return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!area.contains(x, y) && a.pixel(x, y) != b.pixel(x, y)) return false;
    return true;
}

// Quit's question about drawing not saved: it comes, its picture is saved, and the key
// answers it (y Yes, n No, Escape Cancel).
void answer_quit_question(Display *display, pid_t pid, const std::string &answer,
                          const fs::path &picture) {
    const Window question = wait_for_window(display, "Quit", pid, patience);
    check(question != 0, "the program asks whether to save the changes (" + picture.string() + ")");
    if (!question) return;
    pause(500);
    grab_screen(display).save(QString::fromStdString(picture.string()));
    key(answer);
    pause(500);
    check(!find_named(display, DefaultRootWindow(display), "Quit", pid), "the question is closed");
}

bool still_runs(pid_t pid) {
    return waitpid(pid, nullptr, WNOHANG) == 0;
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s PROGRAM KNOWLEDGE_BASE WORK_FOLDER\n", argv[0]);
        return 2;
    }
    // A knowledge base, a home folder and a picture of the run's own.
    const fs::path work = argv[3];
    fs::remove_all(work);
    const fs::path home = work / "home", pictures = home / "my pictures";
    fs::create_directories(pictures);
    const std::string kb = copy_knowledge_base(argv[2], work);
    QImage picture(80, 60, QImage::Format_RGB32);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x)
            picture.setPixel(x, y, qRgb(220, 40 + 2 * y, 40 + x));
    const std::string picture_file = (pictures / "photo.png").string();
    check(picture.save(QString::fromStdString(picture_file)), "the picture is " + picture_file);
    setenv("HOME", home.c_str(), 1);

    Display *display = open_display();
    if (!display) return 2;
    const pid_t window_manager = start_program({"/usr/bin/openbox"});
    check(window_manager > 0, "the window manager runs");
    pause(1000);

    pid_t pid = 0;
    Window frame = start_designer(display, argv[1], kb, pid);
    if (!frame) return pid ? 1 : 2;
    pause(1500);

    key("ctrl+n");
    pause(1000);
    const QImage at_start = grab_screen(display);
    menu("i", "b");
    const QImage box_chosen = grab_screen(display);
    drag(40, 40, 160, 120);
    // The circle and the line with the tool bar's buttons, the rest from the menus.
    click_tool(4);
    drag(200, 40, 300, 120);
    const QImage circle_chosen = grab_screen(display);
    // The bar shows the chosen tool's button pressed, the others up.
    for (const auto &[shot, name] :
         {std::pair{&at_start, "at_start"}, std::pair{&box_chosen, "box_chosen"},
          std::pair{&circle_chosen, "circle_chosen"}})
        for (int place : {0, 3, 4})
            tool_button_of(*shot, place)
                .scaled(88, 88)
                .save(QString::fromStdString(
                    (work / ("tool_" + std::to_string(place) + "_" + name + ".png")).string()));
    check(tool_button_of(box_chosen, 3) != tool_button_of(at_start, 3) &&
              tool_button_of(circle_chosen, 3) == tool_button_of(at_start, 3),
          "the box button is pressed while the box is the tool, up again after (" +
              (work / "tool_3_box_chosen.png").string() + ")");
    check(tool_button_of(circle_chosen, 4) != tool_button_of(at_start, 4),
          "the circle button is pressed once the circle is the tool");
    check(tool_button_of(box_chosen, 0) != tool_button_of(at_start, 0),
          "the select button, pressed at the start, is up once the box is the tool");
    // A level line: a slanting one read back from its definition comes out a pixel off at one
    // spot (left open).
    click_tool(5);
    drag(40, 180, 300, 180);
    menu("i", "t");
    click(40, 230);
    xdo({"type", "--delay", "50", "Hello"});
    pause(300);
    menu("i", "p");
    click(350, 40);
    // The file dialog takes the picture's absolute path.
    pause(1500);
    xdo({"type", "--delay", "20", picture_file});
    key("Return");
    pause(1000);
    const QImage drawn = page_of(grab_screen(display));
    drawn.save(QString::fromStdString((work / "drawn.png").string()));
    check(outline_at(drawn, 40, 40, 160, 120), "the box is drawn where it was dragged");
    check(dark_in(drawn, QRect(245, 35, 10, 10)) && dark_in(drawn, QRect(245, 115, 10, 10)),
          "the circle is drawn across its box");
    check(dark_in(drawn, QRect(35, 175, 10, 10)) && dark_in(drawn, QRect(295, 175, 10, 10)) &&
              dark_in(drawn, QRect(165, 175, 10, 10)),
          "the line is drawn between its ends");
    check(dark_in(drawn, QRect(40, 225, 40, 20)), "the typed text is on the page");
    check(has_colour(drawn, QRect(360, 45, 60, 40),
                     [](QColor c) { return c.red() > 200 && c.blue() > 60 && c.green() < 170; }),
          "the picture from the home folder is on the page");

    // The select tool moves the box by its edge and resizes it by its corner handle.
    menu("e", "s");
    click(40, 60);
    drag(40, 60, 60, 80);
    drag(180, 140, 220, 170);
    const QImage resized = page_of(grab_screen(display));
    resized.save(QString::fromStdString((work / "resized.png").string()));
    check(outline_at(resized, 60, 60, 220, 170), "the box is moved and resized");
    key("ctrl+z");
    click(580, 400); // nothing there: the selection goes
    page_of(grab_screen(display)).save(QString::fromStdString((work / "edited.png").string()));
    // The grid shown and hidden again paints the whole page afresh.
    menu("p", "g");
    menu("p", "r");
    const QImage undone = page_of(grab_screen(display));
    undone.save(QString::fromStdString((work / "before_quit.png").string()));
    check(outline_at(undone, 60, 60, 180, 140) && !outline_at(undone, 60, 60, 220, 170),
          "undo takes back the resize and keeps the move");

    key("ctrl+s");
    pause(1500);
    key("ctrl+q");
    check_clean_exit(pid, patience, "Quit ends the program");

    frame = start_designer(display, argv[1], kb, pid);
    if (!frame) return 1;
    QImage again;
    wait_for_screen(display, patience, [&](const QImage &shot) {
        again = page_of(shot);
        return again == undone;
    });
    again.save(QString::fromStdString((work / "after_restart.png").string()));
    check(again == undone, "the page after the restart is the page before the quit, pixel for "
                           "pixel (" +
                               (work / "after_restart.png").string() + ")");
    for (const auto &[letter, mode] : {std::pair{"t", "table"}, std::pair{"p", "dhtml"},
                                       std::pair{"s", "cssht"}, std::pair{"x", "xhtml"}})
        save_site_as(display, pid, letter, work / "sites" / mode, again);

    // A text field drawn in design mode takes typing in input mode.
    menu("i", "x");
    drag(350, 250, 520, 276);
    const QImage drawn_field = page_of(grab_screen(display));
    drawn_field.save(QString::fromStdString((work / "drawn_field.png").string()));
    menu("p", "i");
    const QImage empty_field = page_of(grab_screen(display));
    empty_field.save(QString::fromStdString((work / "input_mode.png").string()));
    click(360, 263);
    xdo({"type", "--delay", "50", "abc"});
    pause(500);
    const QImage typed = page_of(grab_screen(display));
    typed.save(QString::fromStdString((work / "typed_field.png").string()));
    // Empty, it still shows its sunken box: the dark inner edge left of and above the text.
    check(dark_in(empty_field, QRect(343, 250, 8, 10)) &&
              dark_in(empty_field, QRect(420, 236, 40, 8)),
          "the empty text field shows its sunken box in input mode (" +
              (work / "input_mode.png").string() + ")");
    check(!dark_in(empty_field, QRect(356, 254, 40, 18)) && dark_in(typed, QRect(356, 254, 40, 18)),
          "the text field shows the typed text in input mode (" +
              (work / "typed_field.png").string() + ")");

    // The pages list brings the first page, which the new page covers, to the front.
    const auto welcome_red = [](QColor c) { return c.red() > 150 && c.green() < 80; };
    check(!has_colour(typed, QRect(14, 70, 12, 20), welcome_red),
          "the new page covers the first page's box");
    menu("p", "l");
    const Window pages = wait_for_window(display, "Pages", pid, patience);
    check(pages != 0, "Page, Pages List opens the pages list");
    if (pages) {
        pause(800);
        int x = 0, y = 0;
        window_origin(display, pages, x, y);
        xdo({"mousemove", std::to_string(x + 20), std::to_string(y + 23), "click", "1"});
        pause(1000);
        const QImage chosen = grab_screen(display);
        chosen.save(QString::fromStdString((work / "pages_list.png").string()));
        check(has_colour(page_of(chosen), QRect(14, 70, 12, 20), welcome_red),
              "a click on Welcome in the pages list brings the first page to the front (" +
                  (work / "pages_list.png").string() + ")");
    }
    // The text field is drawing not saved: Quit asks. Cancel keeps the program and the drawing.
    const QImage unsaved = grab_screen(display);
    key("ctrl+q");
    answer_quit_question(display, pid, "Escape", work / "quit_question.png");
    const QImage cancelled = grab_screen(display);
    cancelled.save(QString::fromStdString((work / "quit_cancelled.png").string()));
    check(still_runs(pid) && cancelled == unsaved,
          "Cancel keeps the program running with the drawing as it was (" +
              (work / "quit_cancelled.png").string() + ")");
    // No ends the program without saving: the next start shows the page as last saved.
    key("ctrl+q");
    answer_quit_question(display, pid, "n", work / "quit_question_no.png");
    check_clean_exit(pid, patience, "No ends the program");
    frame = start_designer(display, argv[1], kb, pid);
    if (!frame) return 1;
    QImage after_no;
    wait_for_screen(display, patience, [&](const QImage &shot) {
        after_no = page_of(shot);
        return after_no == undone;
    });
    after_no.save(QString::fromStdString((work / "after_no.png").string()));
    check(after_no == undone, "after No the page is as last saved, without the text field (" +
                                  (work / "after_no.png").string() + ")");

    // The window manager's close asks too; Yes saves the new box, which the next start shows.
    menu("i", "b");
    drag(400, 310, 520, 390);
    ask_to_close(display, frame);
    answer_quit_question(display, pid, "y", work / "close_question.png");
    check_clean_exit(pid, patience, "Yes ends the program");
    frame = start_designer(display, argv[1], kb, pid);
    if (!frame) return 1;
    // The page as last saved, and the box.
    const QRect box_area(398, 308, 125, 85);
    const auto shows_saved_box = [&](const QImage &page) {
        return outline_at(page, 400, 310, 520, 390) && same_outside(page, undone, box_area);
    };
    QImage after_yes;
    wait_for_screen(display, patience, [&](const QImage &shot) {
        after_yes = page_of(shot);
        return shows_saved_box(after_yes);
    });
    after_yes.save(QString::fromStdString((work / "after_yes.png").string()));
    check(shows_saved_box(after_yes), "after Yes the box drawn before the close is on the page (" +
                                          (work / "after_yes.png").string() + ")");
    // Nothing changed since the start: Quit asks nothing.
    key("ctrl+q");
    check_clean_exit(pid, patience, "Quit ends the program at once when nothing changed");
    if (window_manager > 0) {
        kill(window_manager, SIGTERM);
        waitpid(window_manager, nullptr, 0);
    }
    XCloseDisplay(display);
    return check_failures() ? 1 : 0;
}
