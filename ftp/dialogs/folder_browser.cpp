/*
 * Runs the system's folder dialog inside the constructor, which returns only once the user has
 * answered; path() is then final.
 */
#include "folder_browser.h"

#include "dialog_layout.h"
#include "ftp_strings.h"

#include "platform/gui/ansi_text.h"

#include <QFileDialog>

namespace {
constexpr std::size_t longest_initial_folder = 259;
}

CFtpFolderBrowser::CFtpFolderBrowser(std::uint32_t owner, const std::string &initial_folder)
    : path_(initial_folder.substr(0, longest_initial_folder)) {
    QString chosen = QFileDialog::getExistingDirectory(
        parent_widget(owner), ftp_qstring(string_select_local_folder), ansi_to_qstring(path_),
        QFileDialog::ShowDirsOnly);
    // An empty result means the dialog was cancelled, so path_ keeps the initial folder, cut to
    // 259 bytes.
    if (!chosen.isEmpty()) path_ = qstring_to_ansi(chosen);
}
