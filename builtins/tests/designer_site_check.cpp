// The example designer's site work under a virtual X server with a window manager, driven by
// synthesised mouse and keys only, on a new page:
// - Save Site before any Save Site As: the site in the documents folder's "site".
// - Print: a box and a text printed to PDF; pdftotext finds the text, and the PDF's picture
//   holds the canvas's ink where the canvas has it, scaled to the paper.
// - HTML Text: a text typed with the HTML text tool is an HTML text, edited in the HTML editor
//   (a bold word added), and kept so.
// - Page Properties: a file name with ".." is refused with a message, the dialog comes back
//   with what was typed, and cancelling leaves the knowledge base as it was; a good title and
//   file name name the page's file and title when Save Site As writes the site; the menus act
//   on the page clicked last.
// - Publish: the written site uploaded to a pyftpdlib server on 127.0.0.1 through the FTP
//   client's first-run profile dialog; the server's files are byte for byte the site's.
// Pictures of each step are kept in WORK_FOLDER.
//
// usage: designer_site_check PROGRAM KNOWLEDGE_BASE PYTHON FTP_SERVER_SCRIPT WORK_FOLDER
#include "designer_driver.h"
#include "testing/child_process.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace designer;

namespace {

std::string file_text(const fs::path &file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The knowledge base's files, one text.
std::string knowledge_base_bytes(const std::string &kb) {
    std::string bytes;
    for (const char *ending : {".dta", ".bt", ".ink"})
        bytes += file_text(kb + ending);
    return bytes;
}

void save_picture(const QImage &picture, const fs::path &file) {
    picture.save(QString::fromStdString(file.string()));
}

// Runs the program to its end; its standard output.
std::string output_of(const std::vector<std::string> &arguments) {
    testing_support::ChildRun run;
    run.argv = arguments;
    run.merge_stderr = false;
    return testing_support::run_child(run).output;
}

// The test's FTP server: it serves the root to the user "web" (password "secret") and stops
// when its standard input closes.
struct FtpServer {
    pid_t pid = -1;
    int input = -1;
    int port = 0;

    // The profile dialog takes ports up to 32000 only, so the server is given one of them.
    bool start(const std::string &python, const std::string &script, const fs::path &root) {
        for (int attempt = 0; attempt < 20 && port == 0; ++attempt)
            start_on(python, script, root, 20000 + (getpid() * 7 + attempt * 97) % 12000);
        return port != 0;
    }
    void start_on(const std::string &python, const std::string &script, const fs::path &root,
                  int wanted) {
        // This process's ends are closed in every program it starts, so that only it holds
        // the server's standard input open.
        int in[2], out[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
        const std::vector<std::string> arguments = {python,   script,
                                                    "--root", root.string(),
                                                    "--port", std::to_string(wanted),
                                                    "--user", "web:secret:elradfmw"};
        pid = fork();
        if (pid == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            for (int fd : {in[0], in[1], out[0], out[1]})
                close(fd);
            std::vector<char *> argv;
            for (const std::string &a : arguments)
                argv.push_back(const_cast<char *>(a.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        input = in[1];
        // "PORT n" once it listens; the end of its output when the port is taken.
        std::string said;
        pollfd waiting{out[0], POLLIN, 0};
        char c = 0;
        while (said.find('\n') == std::string::npos && poll(&waiting, 1, 10000) > 0 &&
               read(out[0], &c, 1) == 1)
            said += c;
        close(out[0]);
        if (said.rfind("PORT ", 0) == 0)
            port = std::atoi(said.c_str() + 5);
        else
            stop();
    }
    void stop() {
        if (input >= 0) close(input);
        input = -1;
        if (pid > 0) waitpid(pid, nullptr, 0);
        pid = -1;
    }
};

// Whether every file of the folder lies in the root with the same bytes, within the patience.
bool uploaded(const fs::path &folder, const fs::path &root) {
    const auto until = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < until) {
        bool all = true;
        for (const fs::directory_entry &entry : fs::directory_iterator(folder))
            if (entry.is_regular_file())
                all = all && fs::exists(root / entry.path().filename()) &&
                      file_text(root / entry.path().filename()) == file_text(entry.path());
        if (all) return true;
        pause(200);
    }
    return false;
}

QRect ink_box(const QImage &picture) {
    QRect box;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) < 160) box |= QRect(x, y, 1, 1);
    return box;
}

// The share of one picture's dark pixels that have ink of the other near the same place,
// the pictures laid over each other by their ink boxes.
double ink_found(const QImage &from, QRect from_box, const QImage &in, QRect in_box) {
    const double sx = double(in_box.width()) / from_box.width();
    const double sy = double(in_box.height()) / from_box.height();
    const int reach = std::max(2, int(2 * std::max(sx, sy)));
    int dark_pixels = 0, found = 0;
    for (int y = from_box.top(); y <= from_box.bottom(); ++y)
        for (int x = from_box.left(); x <= from_box.right(); ++x) {
            if (qGray(from.pixel(x, y)) >= 128) continue;
            ++dark_pixels;
            const int tx = in_box.left() + int((x - from_box.left()) * sx);
            const int ty = in_box.top() + int((y - from_box.top()) * sy);
            const QRect near = QRect(tx - reach, ty - reach, 2 * reach + 1, 2 * reach + 1) &
                               QRect(QPoint(0, 0), in.size());
            if (dark_in(in, near) ||
                has_colour(in, near, [](QColor c) { return qGray(c.rgb()) < 200; }))
                ++found;
        }
    return dark_pixels ? double(found) / dark_pixels : 0;
}

// Save Site (F12) before any Save Site As: the site goes into the documents folder's "site",
// not into the home folder itself, and the message says so.
void first_save_site(Display *display, pid_t pid, const fs::path &work) {
    const fs::path home = work / "home", site = home / "Documents" / "site";
    key("F12");
    const fs::path page = wait_for_page(site / "welcome_002.htm");
    check(!page.empty(), "Save Site writes the new page into " + site.string());
    check(wait_for_window(display, "Save Site", pid, patience) != 0,
          "Save Site ends with a message");
    pause(500);
    save_picture(grab_screen(display), work / "first_save_site.png");
    bool page_in_home = false;
    for (const fs::directory_entry &entry : fs::directory_iterator(home))
        page_in_home = page_in_home || entry.path().extension() == ".htm";
    check(!page_in_home, "nothing of the site lies in the home folder itself (" +
                             (work / "first_save_site.png").string() + ")");
    key("Return");
    pause(500);
    check(!find_named(display, DefaultRootWindow(display), "Save Site", pid),
          "the message is closed");
}

// File, Print..., the PDF printer the print dialog offers first, into the home folder.
void print_to_pdf(Display *display, pid_t pid, const fs::path &work, const QImage &canvas) {
    key("ctrl+p");
    const Window dialog = wait_for_window(display, "Print", pid, patience);
    check(dialog != 0, "Print shows the print dialog");
    if (!dialog) return;
    pause(1000);
    save_picture(grab_screen(display), work / "print_dialog.png");
    key("Return");
    const fs::path pdf = work / "home" / "print.pdf";
    const auto until = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < until &&
           file_text(pdf).find("%%EOF") == std::string::npos)
        pause(200);
    check(file_text(pdf).find("%%EOF") != std::string::npos,
          "the page is printed into " + pdf.string());
    const std::string text = output_of({"/usr/bin/pdftotext", pdf.string(), "-"});
    check(text.find("Printed words") != std::string::npos,
          "pdftotext finds the printed text (it found \"" + text + "\")");
    output_of({"/usr/bin/pdftoppm", "-r", "150", "-png", "-singlefile", pdf.string(),
               (work / "printed").string()});
    const QImage paper(QString::fromStdString((work / "printed.png").string()));
    check(!paper.isNull(), "pdftoppm draws the printed page");
    if (paper.isNull()) return;
    const QRect canvas_box = ink_box(canvas), paper_box = ink_box(paper);
    check(!canvas_box.isEmpty() && !paper_box.isEmpty(), "the canvas and the paper have ink");
    if (canvas_box.isEmpty() || paper_box.isEmpty()) return;
    const double sx = double(paper_box.width()) / canvas_box.width();
    const double sy = double(paper_box.height()) / canvas_box.height();
    check(std::abs(sx - sy) < 0.04 * sx, "the paper keeps the page's proportions (" +
                                             std::to_string(sx) + " x " + std::to_string(sy) + ")");
    const double canvas_on_paper = ink_found(canvas, canvas_box, paper, paper_box);
    const double paper_on_canvas = ink_found(paper, paper_box, canvas, canvas_box);
    check(canvas_on_paper > 0.95 && paper_on_canvas > 0.95,
          "the objects lie on the paper where the canvas has them (" +
              std::to_string(canvas_on_paper) + " of the canvas's ink found on the paper, " +
              std::to_string(paper_on_canvas) + " of the paper's on the canvas; " +
              (work / "printed.png").string() + ")");
}

// Insert, HTML Text: a text typed; then Select, a double click opens it in the HTML editor,
// where a bold word is added. Save keeps it as HTML.
void html_text(Display *display, const fs::path &work, const std::string &kb) {
    menu("i", "h");
    click(300, 200);
    type_text("Hi there");
    menu("e", "s");
    click(560, 380);
    pause(1000);
    save_picture(page_of(grab_screen(display)), work / "html_text.png");
    click(310, 206);
    xdo({"click", "--repeat", "2", "--delay", "80", "1"});
    pause(3000);
    save_picture(page_of(grab_screen(display)), work / "html_editor.png");
    key("ctrl+End");
    key("ctrl+b");
    type_text(" bold");
    pause(1000);
    // The editor grows with the text: the typed word is in sight, right of "Hi there" (which
    // ends at the object's right edge) or on the line below it.
    const QImage typing = page_of(grab_screen(display));
    save_picture(typing, work / "html_typing.png");
    check(dark_in(typing, QRect(348, 198, 40, 16)) || dark_in(typing, QRect(298, 216, 40, 16)),
          "the HTML editor shows the word typed past the object's edge (" +
              (work / "html_typing.png").string() + ")");
    click(560, 380);
    pause(1000);
    save_picture(page_of(grab_screen(display)), work / "html_edited.png");
    key("ctrl+s");
    pause(1500);
    const std::string kept = file_text(kb + ".dta");
    check(kept.find("`subtype`,`html`") != std::string::npos,
          "the text of the HTML text tool is an HTML text");
    check(kept.find("bold</b>") != std::string::npos,
          "the HTML editor made the added word bold (" + (work / "html_edited.png").string() + ")");
}

// Run as root, as in containers, the HTML editor opened without the web engine's sandbox, which
// cannot start there, and the program said so once; any other user keeps the sandbox.
void sandbox_note(const fs::path &said) {
    const std::string errors = file_text(said);
    const std::string note = "the HTML editor runs without its sandbox";
    std::size_t times = 0;
    for (std::size_t at = errors.find(note); at != std::string::npos;
         at = errors.find(note, at + 1))
        ++times;
    const std::size_t wanted = geteuid() == 0 ? 1 : 0;
    check(times == wanted, "the program said \"" + note + "\" " + std::to_string(times) +
                               " times, as user " + std::to_string(geteuid()) + " (" +
                               said.string() + ")");
}

// Page, Properties: the title and the file name typed, then OK.
void page_properties(Display *display, pid_t pid, const std::string &title,
                     const std::string &file_name) {
    menu("p", "p");
    check(wait_for_window(display, "Page Properties", pid, patience) != 0,
          "Page Properties shows its dialog");
    pause(500);
    key("ctrl+a");
    type_text(title);
    key("Tab");
    key("ctrl+a");
    type_text(file_name);
    key("Tab");
    key("space");
    pause(1000);
}

void page_names(Display *display, pid_t pid, const fs::path &work, const std::string &kb) {
    const std::string before = knowledge_base_bytes(kb);
    page_properties(display, pid, "About us", "../about");
    save_picture(grab_screen(display), work / "bad_name.png");
    check(find_named(display, DefaultRootWindow(display), "Page Properties", pid) != 0,
          "a file name with .. is refused with a message (" + (work / "bad_name.png").string() +
              ")");
    key("Return");
    pause(1000);
    save_picture(grab_screen(display), work / "dialog_again.png");
    check(find_named(display, DefaultRootWindow(display), "Page Properties", pid) != 0,
          "the dialog comes back with what was typed (" + (work / "dialog_again.png").string() +
              ")");
    key("Escape");
    pause(1000);
    check(!find_named(display, DefaultRootWindow(display), "Page Properties", pid),
          "Cancel closes the dialog");
    check(knowledge_base_bytes(kb) == before, "the knowledge base is as it was");

    page_properties(display, pid, "About us", "about");
    const fs::path site = work / "site";
    fs::create_directories(site);
    menu("f", "a");
    key("t");
    check(wait_for_window(display, "Save Site As", pid, patience) != 0,
          "Save Site As shows its folder dialog");
    pause(1000);
    type_text(site.string());
    key("Return");
    key("Return");
    const fs::path about = wait_for_page(site / "about.htm");
    check(!about.empty(), "the page is written under the file name it was given");
    check(file_text(about).find("<title> About us </title>") != std::string::npos,
          "the page has the title it was given");
    check(wait_for_window(display, "Save Site As", pid, patience) != 0,
          "Save Site As ends with a message");
    pause(500);
    key("Return");
}

// Both Local Folder boxes of the FTP client as it opens show the folder both panes list: their
// text fields, beside the boxes' titles and clear of the profile dialog, hold dark text.
void local_folder_boxes(Display *display, pid_t pid, const fs::path &work) {
    const Window client = find_named(display, DefaultRootWindow(display), "FTP Client", pid);
    check(client != 0, "the FTP client's window is on the screen");
    if (!client) return;
    int x = 0, y = 0;
    window_origin(display, client, x, y);
    const QImage screen = grab_screen(display);
    save_picture(screen, work / "ftp_opened.png");
    check(dark_in(screen, QRect(x + 135, y + 20, 200, 14)) &&
              dark_in(screen, QRect(x + 135, y + 378, 200, 14)),
          "both Local Folder boxes show the site folder (" + (work / "ftp_opened.png").string() +
              ")");
}

// File, Publish...: on a first run the profile dialog opens at once; the profile is named, its
// host, user and password typed, its port set on the General page, and OK connects. F2 makes
// the local pane active, Alt+T selects the files for transfer and Alt+U uploads them.
void publish(Display *display, pid_t pid, const fs::path &work, const FtpServer &server,
             const fs::path &root) {
    menu("f", "u");
    check(wait_for_window(display, "Connect", pid, patience) != 0,
          "Publish opens the FTP client, which asks for a profile");
    pause(1000);
    local_folder_boxes(display, pid, work);
    type_text("Test site");
    key("alt+n");
    type_text("127.0.0.1");
    key("alt+i");
    key("ctrl+a");
    type_text("web");
    key("alt+p");
    key("ctrl+a");
    type_text("secret");
    key("ctrl+Tab");
    key("alt+i");
    key("ctrl+a");
    type_text(std::to_string(server.port));
    save_picture(grab_screen(display), work / "connect.png");
    key("Return");
    const Window client = wait_for_window(display, "FTP Client - 127.0.0.1", pid, patience);
    check(client != 0,
          "the FTP client connects to the server (" + (work / "connect.png").string() + ")");
    if (!client) return;
    pause(1000);
    key("F2");
    key("alt+t");
    key("alt+u");
    pause(1000);
    save_picture(grab_screen(display), work / "upload.png");
    key("Return");
    check(uploaded(work / "site", root), "the server holds the site's files byte for byte (" +
                                             (work / "upload.png").string() + ")");
    save_picture(grab_screen(display), work / "uploaded.png");
    // Closing while connected asks whether to end; Enter says yes.
    ask_to_close(display, client);
    pause(1000);
    save_picture(grab_screen(display), work / "closing.png");
    key("Return");
    pause(1000);
    check(!find_named(display, DefaultRootWindow(display), "FTP Client - 127.0.0.1", pid),
          "the FTP client closes");
    click(560, 380); // the page takes the keys again
}

// The menus act on the page clicked last: the Welcome page, clicked on its title bar above the
// new page's, is named "home", and Save Site (F12) writes it as home.htm.
void other_page(Display *display, pid_t pid, const fs::path &work) {
    click(280, -42);
    save_picture(grab_screen(display), work / "welcome_clicked.png");
    page_properties(display, pid, "Home", "home");
    key("F12");
    const fs::path home = wait_for_page(work / "site" / "home.htm");
    check(!home.empty() &&
              file_text(home).find("Welcome to the site designer") != std::string::npos,
          "Page Properties named the page clicked last (" +
              (work / "welcome_clicked.png").string() + ")");
    check(wait_for_window(display, "Save Site", pid, patience) != 0,
          "Save Site ends with a message");
    pause(500);
    key("Return");
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 6) {
        std::fprintf(stderr,
                     "usage: %s PROGRAM KNOWLEDGE_BASE PYTHON FTP_SERVER_SCRIPT WORK_FOLDER\n",
                     argv[0]);
        return 2;
    }
    const fs::path work = argv[5];
    fs::remove_all(work);
    const fs::path home = work / "home", config = work / "config", root = work / "server";
    for (const fs::path &folder : {home, config, root})
        fs::create_directories(folder);
    const std::string kb = copy_knowledge_base(argv[2], work);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);

    FtpServer server;
    check(server.start(argv[3], argv[4], root), "the FTP server runs");
    Display *display = open_display();
    if (!display) return 2;
    const pid_t window_manager = start_program({"/usr/bin/openbox"});
    check(window_manager > 0, "the window manager runs");
    pause(1000);

    // The web engine's own sandbox setting is left to the program.
    unsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    const fs::path said = work / "program_stderr.txt";
    pid_t pid = 0;
    if (!start_designer(display, argv[1], kb, pid, said)) return pid ? 1 : 2;
    pause(1500);
    key("ctrl+n");
    pause(1000);
    menu("i", "b");
    drag(40, 40, 200, 140);
    menu("i", "t");
    click(40, 200);
    type_text("Printed words");
    menu("e", "s");
    click(560, 380); // nothing there: nothing stays selected
    const QImage canvas = page_of(grab_screen(display));
    save_picture(canvas, work / "canvas.png");

    first_save_site(display, pid, work);
    print_to_pdf(display, pid, work, canvas);
    html_text(display, work, kb);
    sandbox_note(said);
    page_names(display, pid, work, kb);
    if (server.port) publish(display, pid, work, server, root);
    other_page(display, pid, work);

    key("ctrl+q");
    check_clean_exit(pid, patience, "Quit ends the program");
    std::fprintf(stderr, "The program's standard error:\n%s", file_text(said).c_str());
    server.stop();
    if (window_manager > 0) {
        kill(window_manager, SIGTERM);
        waitpid(window_manager, nullptr, 0);
    }
    XCloseDisplay(display);
    return check_failures() ? 1 : 0;
}
