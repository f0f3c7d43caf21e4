/*
 * Sets up and takes down the client window for tests, around state that the library keeps in one
 * shared object: the profile file, the engine, the clock offset and the dialog pointer. A test
 * stores a profile if it needs one, then opens the window; the chooser that appears on showing is
 * accepted or rejected through answer_modal. Teardown clears the shared pointers, so the next test
 * starts without them.
 */
#include "client_fixture.h"

#include "library_fixture.h"

#include "profile_dialog.h"

#include <QApplication>
#include <QDialog>
#include <QTest>

#include <cstdlib>

void ClientTest::SetUp() {
    PaneTest::SetUp();
    ::setenv("XDG_CONFIG_HOME", config.path().string().c_str(), 1);
    ::setenv("XDG_CONFIG_DIRS", common.path().string().c_str(), 1);
    // Made after the environment is set, so that the profile file is looked up in the test's
    // folders.
    profile_file = std::make_unique<CFtpProfileFile>();
    ftp_library().ProfileFile = profile_file.get();
    ftp_library().engine.Close();
    ftp_library().time_offset = 0;
    ftp_library().TimeOffsetMeasured = false;
}

void ClientTest::TearDown() {
    // The window goes first, while the engine and the profile file it may use still exist.
    dialog.reset();
    ftp_library().engine.Close();
    ftp_library().ClientDialog = nullptr;
    ftp_library().ProfileFile = nullptr;
    ftp_library().TimeOffsetMeasured = false;
    profile_file.reset();
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("XDG_CONFIG_DIRS");
    PaneTest::TearDown();
}

// The handler refers to locals of this call, so the function returns only after it has run. The
// start function has to lead to a modal dialog, as nothing else ends the loop.
void ClientTest::answer_modal(std::function<void(QWidget *)> action, std::function<void()> start) {
    bool done = false;
    when_modal([&](QWidget *modal) {
        if (dynamic_cast<CFtpProfileDlg *>(modal)) ++choosers_seen;
        action(modal);
        done = true;
    });
    if (start) start();
    while (!done)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QApplication::processEvents();
}

void ClientTest::open_dialog(bool chooser_ok, const QString &initial_folder) {
    dialog = std::make_unique<CFtpClientDlg>(nullptr);
    dialog->m_strInitialLocalFolder = initial_folder;
    ftp_library().ClientDialog = dialog.get();
    // The callbacks and the dialog pointer are in place before the window is shown, because an
    // accepted chooser connects at once and its log lines must reach the window.
    RegisterProgressCallback();
    RegisterTraceCallback();
    dialog->SetUp();
    answer_modal(
        [chooser_ok](QWidget *modal) {
            auto *chooser = static_cast<QDialog *>(modal);
            if (chooser_ok)
                chooser->accept();
            else
                chooser->reject();
        },
        [this] {
            dialog->show();
            dialog->activateWindow();
        });
    dialog->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
}

void ClientTest::store_profile(const std::string &remote, std::uint16_t port) {
    FtpProfile profile = CFtpProfileFile::defaults();
    profile.name = "test site";
    profile.host = "127.0.0.1";
    profile.user = "u";
    profile.password = "p";
    profile.port = std::to_string(port);
    profile.timeout = "30";
    profile.fw_type = "none";
    profile.fw_passive = "1";
    profile.remote = remote;
    profile.local = home.toStdString();
    profile_file->WriteFtpProfile(profile);
}
