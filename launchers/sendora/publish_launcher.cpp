/*
 * Runs the publishing wizard from a hidden window and a message loop. PublishLauncherMain stores
 * the site folder, makes sure no other instance runs, creates the window and posts it a start
 * message. The window procedure handles that message inside the loop, runs the wizard, and then
 * posts the message that ends the loop. The folder, window and instance handle are shared through
 * module variables, so they must be set before the start message is handled.
 */
#include "launchers/sendora/publish_launcher.h"

#include "platform/gui/message_box.h"
#include "platform/gui/message_loop.h"
#include "platform/gui/single_instance.h"
#include "platform/gui/window.h"
#include "pubwiz/pubgate.h"

#include <QWidget>

#include <algorithm>
#include <dlfcn.h>
#include <memory>

namespace {

// Module state: the program's instance, its launcher window and the site folder text.
void *instance_handle = nullptr;
WindowHandle launcher_window = 0;
std::string site_folder;
const char empty_text[] = "";

} // namespace

// Joins the arguments with single spaces, so a folder name with single spaces in it survives even
// when it was passed without quotes.
std::string launcher_command_line(int argc, char **argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        line += argv[i];
    }
    return line;
}

void StripQuotes(std::string &text) {
    text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
}

bool CreateLauncherWindow() {
    // The class must be registered before a window can be attached to it.
    if (!RegisterWindowClass(LAUNCHER_CLASS, PublishLauncherWndProc)) return false;
    // Never shown: it only owns the wizard.
    auto *window = new QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window->setWindowTitle(QString::fromLatin1(LAUNCHER_TITLE));
    window->setGeometry(0, 0, 0, 0);
    launcher_window = attach_window(window, LAUNCHER_CLASS);
    if (!launcher_window) {
        // Without a handle nothing else refers to the widget, so it is deleted here.
        delete window;
        return false;
    }
    return true;
}

LResult PublishLauncherWndProc(WindowHandle window, MessageId message, WParam wparam,
                               LParam lparam) {
    switch (message) {
    case WM_CREATE:
        return 0;
    case WM_START_PUBLISHING:
        StripQuotes(site_folder);
        // The wizard runs modally; its result changes nothing here.
        PubWizPublishSite1(window, site_folder.c_str(), instance_handle, empty_text, 0);
        // Reached only after the wizard has closed; WM_DESTROY then makes the loop quit.
        PostMessage(window, WM_DESTROY, 0, 0);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProc(window, message, wparam, lparam);
    }
}

int PublishLauncherMain(const std::string &command_line) {
    site_folder = command_line;
    instance_handle = dlopen(nullptr, RTLD_NOW);
    auto single_instance = std::make_unique<CSingleInstance>();
    // An instance already running ends this one quietly, before any window is made.
    if (!single_instance->Create(QString::fromLatin1(LAUNCHER_CLASS))) return 0;
    if (!CreateLauncherWindow()) {
        MessageBox(0, "Unable to load Tembrook wizard!", "Error", MB_ICONSTOP);
        return 0;
    }
    single_instance->SetMainWindow(widget_of(launcher_window));
    // The message is posted, not handled here, so the wizard starts only once the loop below is
    // running.
    PostMessage(launcher_window, WM_START_PUBLISHING, 0, 0);
    run_application_loop();
    // 1 means that the loop ran to its end; the early exits above return 0.
    return 1;
}
