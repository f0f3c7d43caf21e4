// What the client window's tests share: a profile file of their own, the message box recorder
// of the pane tests, and the window made and set up as FTP_ApplDlg makes it.
#pragma once

#include "engine_fixture.h"
#include "panes_fixture.h"

#include "client_dialog.h"
#include "profile_store.h"

#include <functional>
#include <memory>

class ClientTest : public PaneTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes and sets up the window; the profile chooser it opens at once gets the answer.
    void open_dialog(bool chooser_ok = false, const QString &initial_folder = {});
    // Runs start, then events until the next modal dialog has had the action and closed.
    void answer_modal(std::function<void(QWidget *)> action, std::function<void()> start = {});
    // A profile the chooser loads as the last one used, for the server on the port.
    void store_profile(const std::string &remote, std::uint16_t port);

    TempFolder config, common;
    std::unique_ptr<CFtpProfileFile> profile_file;
    std::unique_ptr<CFtpClientDlg> dialog;
    int choosers_seen = 0;
    FtpServer server;
};
