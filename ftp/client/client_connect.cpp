// Connecting and disconnecting, the folder histories and the profile key of the client window.
#include "client_dialog.h"

#include "error_report.h"
#include "file_list.h"
#include "ftp_strings.h"
#include "history_combo.h"
#include "image_button.h"
#include "profile_dialog.h"
#include "profile_store.h"
#include "remote_file_list.h"

#include "zarnftp/zarn_ftp.h"

#include "platform/gui/ansi_text.h"
#include "platform/gui/message_box.h"
#include "platform/gui/message_ids.h"

#include <cstdlib>
#include <cstring>

namespace {

enum ConnectStringId : int {
    string_local_folder_title = 1,
    string_remote_folder_title = 2,
    string_connect_caption = 11,
    string_close_connection = 75,
    string_disconnect_caption = 76,
};

// ReadHistory and AddHistory must get the same key. ClosingSteps in client_dialog.cpp writes under
// the same text as a literal, so a change here has to be made there too.
constexpr const char *remote_history = "Remote History";

// A profile's number: decimal after optional blanks and sign, 0 when it starts otherwise.
std::uint32_t profile_number(const std::string &text) {
    // Text after the digits is ignored, so "21x" gives 21. A negative number wraps, "-1" becoming
    // 4294967295, and the cast back to a signed value for fw_passive turns that into -1 again.
    return static_cast<std::uint32_t>(std::strtol(text.c_str(), nullptr, 10));
}

// True only for a live connection that is also dial-up; on other connections AskModemHangUp ends
// without a question.
bool modem_connection() {
    std::int32_t dial_up = 0;
    return IsInternetConnected(&dial_up) && dial_up != 0;
}

} // namespace

// The connection state is kept in the top pane's flag and nowhere else here; SetConnectedMode is
// what changes it.
bool CFtpClientDlg::IsConnected() const {
    return top_pane_->m_bRemote == 1;
}

// The history is a ring of history_limit() + 1 slots, and the integer stored under the section's
// own name says where to start. With 10 slots and a start of 7 the order is 7, 8, 9, 0 and on to
// 6. A start outside the ring counts as 0, and slots that yield no folder are skipped.
void CFtpClientDlg::ReadHistory(const char *section, CFtpHistoryCombo *combo) {
    CFtpProfileFile *file = ftp_library().ProfileFile;
    if (!file) return;
    int slots = file->history_limit() + 1;
    int newest = file->GetDefaultInt(section);
    if (newest < 0 || newest >= slots) newest = 0;
    for (int i = 0; i < slots; ++i) {
        std::string folder;
        if (file->GetPathHistory(section, (newest + i) % slots, folder))
            combo->addItem(ansi_to_qstring(folder));
    }
}

void CFtpClientDlg::AddHistory(const char *section, const QString &folder) {
    if (CFtpProfileFile *file = ftp_library().ProfileFile)
        file->AddPathHistory(section, qstring_to_ansi(folder));
}

// Switches the top pane between the local and the remote side. The flags change before
// ChangeFolder is called, so the new folder is listed in the new mode.
void CFtpClientDlg::SetConnectedMode(bool connected, const QString &folder) {
    top_combo_->clear();
    top_pane_->m_bRemote = connected ? 1 : 0;
    bottom_pane_->m_bTruncateOldTimes = connected ? 1 : 0;
    button(id_top_title)
        ->setText(ftp_qstring(connected ? string_remote_folder_title : string_local_folder_title));
    button(id_connect)
        ->setText(ftp_qstring(connected ? string_disconnect_caption : string_connect_caption));
    if (connected) {
        ReadHistory(remote_history, top_combo_);
    } else {
        // Without a connection both panes are local, so the top combo takes over the bottom one's
        // folders, leaving out blank ones.
        for (int i = 0; i < bottom_combo_->count(); ++i)
            if (!bottom_combo_->itemText(i).isEmpty())
                top_combo_->addItem(bottom_combo_->itemText(i));
    }
    // The old rows belong to the other side. They are removed and the pane is repainted at once,
    // so that they do not stay on the screen while ChangeFolder works.
    top_pane_->ClearItems();
    top_pane_->repaint();
    top_pane_->ChangeFolder(folder);
}

// One button serves both ways: with a connection it leads to Disconnect. Otherwise a profile is
// chosen and saved, a line is dialled if there is none, and the login is made. SetConnectedMode
// comes only after the start folder is known, so each early return leaves the window in local
// mode.
void CFtpClientDlg::OnConnect() {
    if (IsConnected()) {
        Disconnect();
        return;
    }
    CFtpProfileDlg chooser(this, ftp_library().ProfileFile);
    chooser.title = ftp_qstring(string_connect);
    chooser.initial_local_folder = qstring_to_ansi(m_strInitialLocalFolder);
    chooser.www_page_shown = true;
    int answer = chooser.run();
    // Paints over the place where the chooser was before the connection calls below keep the
    // thread busy.
    repaint();
    if (answer != QDialog::Accepted) return;
    FtpProfile profile = chooser.working;
    // The profile is stored before the login is tried, so the user's edits are kept even when the
    // connection fails.
    if (CFtpProfileFile *file = ftp_library().ProfileFile) file->WriteFtpProfile(profile);

    std::int32_t dial_up = 0;
    if (!IsInternetConnected(&dial_up)) {
        // -1 stands for no handle. Only a real one is stored in the library, where AskModemHangUp
        // finds it later.
        std::int32_t handle = -1;
        if (!InternetConnectDialog(handle_for_widget(this), nullptr, &handle)) return;
        if (handle != -1) ftp_library().dial_up_handle = handle;
    }
    int result = FTP_Connect(handle_for_widget(this), profile.host.c_str(), profile.user.c_str(),
                             profile.password.c_str(), profile_number(profile.port),
                             profile_number(profile.timeout), profile.fw_type.c_str(),
                             profile.fw_host.c_str(), profile_number(profile.fw_port),
                             profile.fw_user.c_str(), profile.fw_password.c_str(),
                             static_cast<std::int32_t>(profile_number(profile.fw_passive)));
    if (result != 0) {
        // The result -4 ends the attempt like any other failure, but without a message.
        if (result != -4) ReportFtpError(handle_for_widget(this), result);
        bottom_pane_->setFocus(Qt::OtherFocusReason);
        return;
    }
    QString remote = ansi_to_qstring(profile.remote);
    QString start;
    // A remote folder starting with a slash is used as it stands; another is appended to the
    // server's current folder. With "/pub" current, "docs" gives "/pub/docs"; with "/" current it
    // gives "/docs"; a blank one leaves "/pub".
    if (remote.startsWith(u'/')) {
        start = remote;
    } else {
        char current[current_folder_room];
        int read = GetRemoteCurrentDir(current);
        if (read != 0) {
            ReportFtpError(handle_for_widget(this), read);
            return;
        }
        start = ansi_to_qstring(current);
        QString trimmed = remote.trimmed();
        if (!trimmed.isEmpty()) start += (start.endsWith(u'/') ? "" : "/") + trimmed;
    }
    top_pane_->m_strSiteUrl = ansi_to_qstring(profile.www_address);
    top_pane_->m_strSiteFolder = start;
    SetConnectedMode(true, start);
    bottom_pane_->ChangeFolder(ansi_to_qstring(profile.local));
    top_pane_->setFocus(Qt::OtherFocusReason);
    SetActivePane(top_pane_);
    connected_host_ = ansi_to_qstring(profile.host);
    UpdateTitle(0);
}

void CFtpClientDlg::Disconnect() {
    if (FtpQuestionBox(handle_for_widget(this), string_close_connection, {}, {}, MB_OKCANCEL) !=
        IDOK)
        return;
    // The folder is recorded first, since SetConnectedMode sends the top pane to a local folder
    // and the remote path would be gone.
    AddHistory(remote_history, top_pane_->m_strFolder);
    SetConnectedMode(false, bottom_pane_->m_strFolder);
    // Closed only after the top pane has gone back to local mode, so that its new listing does not
    // depend on the connection.
    FTP_Close();
    // Lists the same folder again, because SetConnectedMode has just changed how this pane treats
    // old times.
    bottom_pane_->ChangeFolder(bottom_pane_->m_strFolder);
    bottom_pane_->setFocus(Qt::OtherFocusReason);
    SetActivePane(bottom_pane_);
    top_pane_->m_strSiteUrl.clear();
    top_pane_->m_strSiteFolder.clear();
    AskModemHangUp();
    connected_host_.clear();
    UpdateTitle(0);
}

void CFtpClientDlg::AskModemHangUp() {
    if (!modem_connection()) return;
    QByteArray text = ftp_qstring(string_close_connection).toUtf8();
    QByteArray caption = ftp_qstring(string_library_title).toUtf8();
    if (MessageBox(handle_for_widget(this), text.constData(), caption.constData(),
                   MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Taken by reference, so setting it to -1 below resets the library's own handle and the same
    // one is not hung up twice. When it is -1 already, the line was not dialled through OnConnect
    // and the general disconnect is used.
    std::int32_t &handle = ftp_library().dial_up_handle;
    if (handle != -1)
        InternetDisconnect(handle);
    else
        InternetAutoDisconnect();
    handle = -1;
}

// Edits and saves a profile through the same chooser as OnConnect, but opens no connection.
void CFtpClientDlg::OnProfileKey() {
    CFtpProfileDlg chooser(this, ftp_library().ProfileFile);
    chooser.title = ftp_qstring(string_connection_profile);
    chooser.initial_local_folder = qstring_to_ansi(m_strInitialLocalFolder);
    chooser.www_page_shown = true;
    if (chooser.run() != QDialog::Accepted) return;
    if (CFtpProfileFile *file = ftp_library().ProfileFile) file->WriteFtpProfile(chooser.working);
}
