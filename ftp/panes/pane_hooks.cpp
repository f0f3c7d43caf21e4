/*
 * Routes the panes' requests to the desktop and to the name dialog through two replaceable
 * function pointers, and supplies the folder for viewed files. The setters return the previous
 * hook so that a caller can put it back. The pointers are plain globals without a lock.
 */
#include "pane_hooks.h"

#include "input_dialog.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>

#include <cstdlib>
#include <string>

namespace {

bool open_with_desktop(const QUrl &url, bool) {
    // The desktop has no program that shows any file as text, so the association decides.
    return QDesktopServices::openUrl(url);
}

bool run_name_dialog(QWidget *owner, const QString &title, const QString &prompt, QString &text) {
    CFtpInputDlg dialog(owner, title, prompt, text);
    // Cancel leaves the caller's text unchanged.
    if (dialog.exec() != QDialog::Accepted) return false;
    text = dialog.text();
    return true;
}

ShellOpenHook shell_open_hook = open_with_desktop;
NameInputHook name_input_hook = run_name_dialog;

} // namespace

ShellOpenHook set_shell_open_hook(ShellOpenHook hook) {
    ShellOpenHook previous = shell_open_hook;
    // Null brings back the default, so the pointer can be called without a test.
    shell_open_hook = hook ? hook : open_with_desktop;
    return previous;
}

bool shell_open(const QUrl &url, bool as_text) {
    return shell_open_hook(url, as_text);
}

NameInputHook set_name_input_hook(NameInputHook hook) {
    NameInputHook previous = name_input_hook;
    name_input_hook = hook ? hook : run_name_dialog;
    return previous;
}

bool ask_for_name(QWidget *owner, const QString &title, const QString &prompt, QString &text) {
    return name_input_hook(owner, title, prompt, text);
}

QString viewing_folder() {
    // The static runs this once, so a failure is remembered too and later calls also get the empty
    // text.
    static const QString folder = [] {
        std::string pattern = QDir::tempPath().toStdString() + "/tessary-view-XXXXXX";
        // mkdtemp writes the real name over the X characters, so pattern must be writable and
        // holds the folder's path afterwards.
        if (!::mkdtemp(pattern.data())) return QString();
        return QFile::decodeName(pattern.c_str());
    }();
    return folder;
}
