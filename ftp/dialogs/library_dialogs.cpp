/*
 * Bridges window handles and byte strings to the Qt dialogs: each call converts its input, runs or
 * queries a widget, and converts the result back.
 */
#include "library_dialogs.h"

#include "dialog_layout.h"
#include "message_dialog.h"
#include "password_dialog.h"

#include "platform/gui/ansi_text.h"
#include "platform/gui/controls.h"

#include <QApplication>
#include <QWidget>

std::optional<std::string> ask_password(std::uint32_t parent, const char *server_message) {
    CFtpPasswordDlg dialog(parent_widget(parent),
                           ansi_to_qstring(server_message ? server_message : ""));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // An empty field confirmed with OK gives an empty string, which callers must keep apart from
    // the nullopt of a cancelled prompt.
    return qstring_to_ansi(dialog.password());
}

void ShowServerMessage(std::uint32_t parent, const char *text) {
    CFtpMessageDlg dialog(parent_widget(parent), ansi_to_qstring(text ? text : ""));
    dialog.exec();
}

std::string window_caption(std::uint32_t parent) {
    return parent ? qstring_to_ansi(GetWindowText(parent)) : std::string();
}

void redraw_window(std::uint32_t parent) {
    if (QWidget *widget = parent_widget(parent)) widget->repaint();
}
