// The client window as FTP_ApplDlg and FTP_ApplDlg2 make it.
#include "client_factory.h"

#include "client_dialog.h"

#include "dialog_layout.h"

#include "platform/gui/ansi_text.h"

FtpClientDialog *make_client_dialog(std::uint32_t parent, const char *local_folder) {
    auto *dialog = new CFtpClientDlg(parent_widget(parent));
    if (local_folder) dialog->m_strInitialLocalFolder = ansi_to_qstring(local_folder);
    return dialog;
}
