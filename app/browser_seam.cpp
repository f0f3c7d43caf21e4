/*
 * Keeps the table of calls through which the program reaches the media browser, filled with
 * defaults that let it run with no browser at all. Most defaults do nothing or report that nothing
 * was handled; the window entry creates an empty frame inside the given bar, and the option entry
 * stores its number in that frame. The resource module name is kept in one string that two entries
 * read and write. BrowserHooks hands out the single table by reference, so replacing an entry
 * changes it for all later callers.
 */
#include "app/browser_seam.h"

#include "platform/gui/resource_packs.h"

#include <QMainWindow>
#include <QWidget>

namespace {

// The frame that stands for the browser: it refuses every action and keeps its option.
class EmptyBrowserFrame : public QMainWindow {
public:
    explicit EmptyBrowserFrame(QWidget *parent) : QMainWindow(parent) {
        // A child of the bar, not a window of its own.
        setWindowFlags(Qt::Widget);
        setCentralWidget(new QWidget);
        setAutoFillBackground(true);
    }
    int option = 0;
};

std::string &kept_resource_module() {
    static std::string module(PROGRAM_MODULE);
    return module;
}

void no_browser_initialize() {}

QWidget *empty_browser_window(QWidget *bar, const QString &title, const QRect &rect) {
    auto *frame = new EmptyBrowserFrame(bar);
    frame->setWindowTitle(title);
    frame->setGeometry(rect);
    frame->show();
    return frame;
}

void no_browser_initial_update(QWidget *) {}

bool no_browser_initial_folder_shown() {
    return true;
}

void no_browser_show_initial_folder() {}

void no_browser_status_bar(QWidget *) {}

int no_browser_action(QWidget *, int) {
    return 0;
}

void empty_browser_set_option(QWidget *window, int value) {
    if (auto *frame = dynamic_cast<EmptyBrowserFrame *>(window)) frame->option = value;
}

bool no_browser_shortcut_key(QWidget *, int, bool) {
    return false;
}

std::string kept_module() {
    return kept_resource_module();
}

void keep_module(const std::string &module) {
    kept_resource_module() = module;
}

} // namespace

BrowserSeam &BrowserHooks() {
    // The entries are matched to the fields of BrowserSeam by position. Two with the same
    // signature, such as those taking just a QWidget *, would still compile if swapped.
    static BrowserSeam hooks{no_browser_initialize,
                             empty_browser_window,
                             no_browser_initial_update,
                             no_browser_initial_folder_shown,
                             no_browser_show_initial_folder,
                             no_browser_status_bar,
                             no_browser_action,
                             empty_browser_set_option,
                             no_browser_shortcut_key,
                             kept_module,
                             keep_module};
    return hooks;
}

// Gives -1 for null and for any window that is not the empty frame; a new empty frame gives 0.
int EmptyBrowserOption(const QWidget *window) {
    auto *frame = dynamic_cast<const EmptyBrowserFrame *>(window);
    return frame ? frame->option : -1;
}
