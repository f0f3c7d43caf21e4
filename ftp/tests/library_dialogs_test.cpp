/*
 * Drives the library's dialogs as a user would and checks the result in their controls, the
 * profile data and the return values. Dialogs that block their caller are answered by a handler
 * queued beforehand, and message boxes go to a hook that records the text and answers at once. The
 * chooser tests share a fixture with a profile folder of its own; profiles a test needs are
 * written before the window opens, and moving the focus or changing the page is what makes typed
 * values take effect.
 */
#include "library_fixture.h"

#include "about_dialog.h"
#include "dialog_layout.h"
#include "folder_browser.h"
#include "ftp_dialog_ids.h"
#include "ftp_strings.h"
#include "image_button.h"
#include "profile_dialog.h"
#include "profile_pages.h"
#include "proxy_entry.h"
#include "zarnftp/zarn_ftp.h"

#include "platform/gui/message_box.h"
#include "platform/gui/message_ids.h"
#include "platform/gui/window_handles.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <functional>

namespace {

// The texts of the message boxes shown, oldest first; cleared for each chooser test.
std::vector<std::string> boxes;

// The low four bits of the type hold the set of buttons. A yes/no question gets yes and the rest
// get OK, so no box waits for a user.
int answer_dialog_box(WindowHandle, const char *text, const char *, std::uint32_t type) {
    boxes.push_back(text);
    return (type & 0x0F) == MB_YESNO ? IDYES : IDOK;
}

// Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value. The
// id in the message tells which control is missing.
template <class Control> Control *control(QWidget *dialog, int id) {
    Control *found = control_of<Control>(dialog, id);
    EXPECT_NE(found, nullptr) << id;
    return found;
}

// Saved next to the test binary, for a person to look at.
void save_picture(QWidget *widget, const char *name) {
    widget->grab().save(QString("ftp_dialog_%1.png").arg(name));
}

// Grabs the widget anew at each call, so the colour shows its present state.
QRgb pixel(QWidget *widget, int x, int y) {
    return widget->grab().toImage().pixel(x, y);
}

} // namespace

// An empty password makes connect ask for one in a modal prompt. The three rounds cancel it, type
// a wrong password and type the right one.
TEST_F(LibraryTest, EmptyPasswordPromptsAndCancelClosesTheConnection) {
    start_server();
    QString shown_message;
    bool focus_in_password = false;
    // Queued before connect, which does not return until the prompt has closed.
    when_modal([&](QWidget *prompt) {
        shown_message = control<QPlainTextEdit>(prompt, id_password_message)->toPlainText();
        focus_in_password = prompt->focusWidget() == control<QLineEdit>(prompt, id_password_edit);
        save_picture(prompt, "password");
        QTest::mouseClick(control<QPushButton>(prompt, id_cancel), Qt::LeftButton);
    });
    EXPECT_EQ(connect(""), ftp_result::cancelled);
    EXPECT_TRUE(shown_message.startsWith("331")) << shown_message.toStdString();
    EXPECT_TRUE(focus_in_password);
    // Cancelling also leaves no server message behind, and the query below shows that the
    // connection is gone.
    EXPECT_STREQ(ftp_library().LastServerMessage, "");
    char folder[256];
    EXPECT_EQ(GetRemoteCurrentDir(folder), ftp_result::cannot_connect);

    when_modal([](QWidget *prompt) {
        QTest::keyClicks(control<QLineEdit>(prompt, id_password_edit), "wrong");
        QTest::mouseClick(control<QPushButton>(prompt, id_ok), Qt::LeftButton);
    });
    EXPECT_EQ(connect(""), ftp_result::password_refused);
    when_modal([](QWidget *prompt) {
        QTest::keyClicks(control<QLineEdit>(prompt, id_password_edit), "p");
        // Return in the password box has to do the same as the OK button.
        QTest::keyClick(control<QLineEdit>(prompt, id_password_edit), Qt::Key_Return);
    });
    EXPECT_EQ(connect(""), ftp_result::ok);
}

// The welcome box opens during the connect. Closing it with Cancel does not turn the login into a
// failure.
TEST_F(LibraryTest, MultiLineWelcomeIsShown) {
    FtpServer welcome;
    ASSERT_TRUE(welcome.start_fault("multiline-login"));
    QString shown;
    when_modal([&](QWidget *box) {
        shown = control<QPlainTextEdit>(box, id_message_text)->toPlainText();
        QTest::mouseClick(control<QPushButton>(box, id_cancel), Qt::LeftButton);
    });
    EXPECT_EQ(
        FTP_Connect(0, "127.0.0.1", "u", "p", welcome.process.port(), 30, "none", "", 0, "", "", 1),
        ftp_result::ok);
    EXPECT_TRUE(shown.startsWith("230-Welcome to the fault server.\n")) << shown.toStdString();
    // The long continuation line has to arrive whole, with its leading space and all 900 letters,
    // neither cut nor split.
    EXPECT_TRUE(shown.contains("\n " + QString(900, u'a') + "\n"));
}

// Checks the painted pixels against the palette, in the normal, hot and disabled states and with
// the marker.
TEST(ImageButton, CaptionOnlyButtonDrawsItsStates) {
    QWidget window;
    auto *button = new CFtpImageButton(&window);
    auto *other = new CFtpImageButton(&window);
    button->setGeometry(0, 0, 120, 24);
    other->setGeometry(0, 30, 120, 24);
    button->setText("Local Folder:");
    button->SetBitmaps(0, 0, CFtpImageButton::caption_only);
    window.resize(130, 60);
    window.show();
    QImage flat = button->grab().toImage();
    const QPalette &colours = button->palette();
    QRgb face = colours.color(QPalette::Button).rgb();
    // The caption starts 14 pixels in; nothing is drawn to the left of it.
    int first_ink = -1;
    // Looks column by column from the left for the first pixel that is not the face colour,
    // leaving out two rows at the top and bottom. With no caption drawn, -1 remains and the check
    // below fails.
    for (int x = 0; x < flat.width() && first_ink < 0; ++x)
        for (int y = 2; y < flat.height() - 2; ++y)
            if (flat.pixel(x, y) != face) {
                first_ink = x;
                break;
            }
    EXPECT_GE(first_ink, 14);
    // A little room is left because a letter's ink may start a pixel or two after its origin.
    EXPECT_LE(first_ink, 16);
    EXPECT_EQ(flat.pixel(0, 0), face);

    QTest::mouseMove(button, QPoint(20, 10));
    // Sent straight to the button, so the hot state does not hang on where the window system has
    // the pointer.
    QEnterEvent enter(QPointF(20, 10), QPointF(20, 10), QPointF(20, 10));
    QApplication::sendEvent(button, &enter);
    EXPECT_EQ(button->state(), CFtpImageButton::state_hot);
    save_picture(button, "button_hot");
    // The hot button has a raised edge: light at the top left corner and dark at the bottom right,
    // which is (119, 23) in a button of 120 by 24.
    EXPECT_EQ(pixel(button, 0, 0), colours.color(QPalette::Light).rgb());
    EXPECT_EQ(pixel(button, 119, 23), colours.color(QPalette::Dark).rgb());

    // Another button made hot turns the first one off.
    QApplication::sendEvent(other, &enter);
    EXPECT_EQ(button->state(), CFtpImageButton::state_normal);
    EXPECT_EQ(other->state(), CFtpImageButton::state_hot);

    // Disabling the hot button has to end its hot state and remove the edge, without a leave
    // event.
    other->setEnabled(false);
    save_picture(other, "button_disabled");
    EXPECT_EQ(pixel(other, 0, 0), face);
    EXPECT_EQ(pixel(other, 119, 23), face);
    EXPECT_EQ(other->state(), CFtpImageButton::state_normal);

    button->set_marker(true);
    QImage marked = button->grab().toImage();
    // The point is (7, 12), as half of 21 is cut to 10. It lies left of the caption, where the
    // face colour was before.
    EXPECT_NE(marked.pixel(2 + 2 + 3, 2 + (24 - 3) / 2), face); // the diamond's centre
}

TEST(ProxyEntry, HostsAreAddressesOnly) {
    struct Case {
        const char *list;
        bool found;
        const char *host, *port;
    } cases[] = {
        {"ftp=10.1.2.3:2121", true, "10.1.2.3", "2121"},
        {"ftp=proxy.lan:21", false, "", ""},
        {"10.0.0.9:80", true, "10.0.0.9", "80"},
        {"http=1.1.1.1:8080;ftp=ftp://2.2.2.2:21", true, "2.2.2.2", "21"},
        {"ftp://10.0.0.1", true, "10.0.0.1", ""},
        {"", false, "", ""},
    };
    for (const Case &c : cases) {
        // Filled beforehand, so an empty port in the result shows that the call has written it.
        std::string host = "x", port = "x";
        EXPECT_EQ(ParseProxyEntry("ftp", c.list, host, port), c.found) << c.list;
        if (c.found) {
            EXPECT_EQ(host, c.host) << c.list;
            EXPECT_EQ(port, c.port) << c.list;
        }
    }
    // Each placeholder in the text is replaced, not just the first.
    EXPECT_EQ(ExpandUserPlaceholder("{User}.site/{User}", "ann"), "ann.site/ann");
    // The user's own text may hold the placeholder; it is put in once and not expanded again,
    // which would never end.
    EXPECT_EQ(ExpandUserPlaceholder("a{User}b", "{User}"), "a{User}b");
    // A text that equals the user name except for case takes the user's spelling.
    EXPECT_EQ(ExpandUserPlaceholder("ANN", "ann"), "ann");
}

namespace {

// Points the profile folders at a temporary one and takes over the message boxes. Tests write
// their profiles through file(), then call open().
class Chooser : public testing::Test {
protected:
    void SetUp() override {
        ::setenv("XDG_CONFIG_HOME", config.path().string().c_str(), 1);
        ::setenv("XDG_CONFIG_DIRS", config.path().string().c_str(), 1);
        ::unsetenv("ftp_proxy");
        previous = set_message_box_hook(answer_dialog_box);
        boxes.clear();
    }
    void TearDown() override {
        // The hook is global, so the former one has to be put back for the tests that follow.
        set_message_box_hook(previous);
        ::unsetenv("XDG_CONFIG_HOME");
        ::unsetenv("XDG_CONFIG_DIRS");
    }
    void open(bool www = true) {
        dialog = std::make_unique<CFtpProfileDlg>(nullptr, &file());
        // Set before SetUp, so the dialog knows whether to include that page.
        dialog->www_page_shown = www;
        dialog->title = "Connection Profile";
        dialog->SetUp();
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        // ASSERT leaves only this function. An active window is needed because the tests rely on
        // focus changes.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }
    // Made once the environment points at the test's folder.
    CFtpProfileFile &file() {
        if (!profiles) profiles = std::make_unique<CFtpProfileFile>();
        return *profiles;
    }
    // The index counts the tabs shown, which differs from the number given to page() when the www
    // page is left out.
    void go_to(int page) { dialog->sheet()->setCurrentIndex(page); }
    // Types a profile name, leaves the name box (which loads the profile) and types the host.
    void name_profile(const char *name, const char *host) {
        dialog->profile_combo()->setFocus();
        dialog->profile_combo()->setEditText(name);
        auto *hosts = control<QComboBox>(dialog->page(0), id_host_combo);
        // Taking the focus from the name box loads the profile. The host is typed after that, or
        // loading could replace it.
        hosts->setFocus();
        hosts->setEditText(host);
    }
    std::string last_box() const { return boxes.empty() ? "" : boxes.back(); }

    TempFolder config;
    std::unique_ptr<CFtpProfileFile> profiles;
    std::unique_ptr<CFtpProfileDlg> dialog;
    MessageBoxHook previous = nullptr;
};

} // namespace

TEST_F(Chooser, EmptyFileShowsANewProfile) {
    open();
    save_picture(dialog.get(), "chooser");
    EXPECT_EQ(dialog->profile_combo()->count(), 0);
    EXPECT_EQ(dialog->profile_combo()->currentText(), "None");
    EXPECT_FALSE(dialog->delete_button()->isEnabled());
    EXPECT_EQ(dialog->working.user, "anonymous");
    EXPECT_EQ(dialog->working.port, "21");
    EXPECT_EQ(dialog->working.timeout, "60");
    EXPECT_EQ(dialog->working.fw_type, "none");
    EXPECT_EQ(control<QComboBox>(dialog->page(0), id_user_combo)->currentText(), "anonymous");

    // OK without a host is refused with its message and the first page.
    name_profile("site", "");
    // Accept runs the page's checks and may leave the dialog open, so the tests look at its state
    // afterwards.
    dialog->accept();
    EXPECT_EQ(last_box(), ftp_string(string_no_host));
    EXPECT_TRUE(dialog->isVisible());
}

// The host, user and password typed before the new profile is named stay when it is named.
TEST_F(Chooser, WhatWasTypedBeforeTheNewProfileIsNamedIsKept) {
    open();
    ASSERT_EQ(dialog->profile_combo()->currentText(), "None");
    auto *hosts = control<QComboBox>(dialog->page(0), id_host_combo);
    auto *users = control<QComboBox>(dialog->page(0), id_user_combo);
    auto *password = control<QLineEdit>(dialog->page(0), id_password_edit);
    hosts->setFocus();
    hosts->setEditText("ftp.example");
    users->setFocus();
    users->setEditText("ann");
    password->setFocus();
    password->setText("secret");
    // Naming the profile loads settings for the new name. The user and password have to survive
    // that, in the boxes as well as in the working profile.
    name_profile("my site", "ftp.example");
    EXPECT_EQ(dialog->working.name, "my site");
    EXPECT_EQ(dialog->working.host, "ftp.example");
    EXPECT_EQ(dialog->working.user, "ann");
    EXPECT_EQ(users->currentText(), "ann");
    EXPECT_EQ(password->text(), "secret");
    dialog->accept();
    EXPECT_EQ(dialog->result(), QDialog::Accepted) << last_box();
    EXPECT_EQ(dialog->working.name, "my site");
    EXPECT_EQ(dialog->working.host, "ftp.example");
    EXPECT_EQ(dialog->working.user, "ann");
    EXPECT_EQ(dialog->working.password, "secret");
}

// The timeout may be 5 to 900, and 4 and 901 are refused. "default" is taken in lower case too and
// stored as 21, while the port "0" is accepted but "00" is not.
TEST_F(Chooser, GeneralPageChecksTimeoutAndPort) {
    open();
    // Leaving the first page checks the name and the host, so both are needed to reach the second.
    name_profile("site", "h.example");
    go_to(1);
    ASSERT_EQ(dialog->sheet()->currentIndex(), 1) << last_box();
    auto *timeout = control<QLineEdit>(dialog->page(1), id_timeout);
    auto *port = control<QComboBox>(dialog->page(1), id_port_combo);
    EXPECT_EQ(port->currentText(), "Default");
    struct Case {
        const char *timeout, *port;
        int message; // 0 when accepted
        const char *stored_timeout, *stored_port;
    } cases[] = {
        {"4", "21", string_bad_timeout, "", ""},  {"901", "21", string_bad_timeout, "", ""},
        {"5", "default", 0, "5", "21"},           {"900", "00", string_bad_port, "900", ""},
        {"900", "x", string_bad_port, "900", ""}, {"900", "0", 0, "900", "0"},
        {"60", "8080", 0, "60", "8080"},
    };
    for (const Case &c : cases) {
        boxes.clear();
        // A value no case expects, so an accepted port is known to come from this round.
        dialog->working.port = "unset";
        timeout->setText(c.timeout);
        port->setEditText(c.port);
        // Changing the page is what checks and stores the fields; a refusal keeps the page at 1.
        go_to(2);
        if (c.message) {
            EXPECT_EQ(dialog->sheet()->currentIndex(), 1) << c.timeout << " " << c.port;
            EXPECT_EQ(last_box(), ftp_string(c.message)) << c.timeout << " " << c.port;
        } else {
            EXPECT_EQ(dialog->sheet()->currentIndex(), 2) << c.timeout << " " << c.port;
            EXPECT_TRUE(boxes.empty());
            EXPECT_EQ(dialog->working.port, c.stored_port);
            go_to(1);
        }
        // The timeout is stored before the port is checked: "900" with "x" keeps 900 although the
        // page is refused. An empty entry skips the check.
        if (*c.stored_timeout) {
            EXPECT_EQ(dialog->working.timeout, c.stored_timeout);
        }
    }
}

TEST_F(Chooser, FirewallTypeEnablesItsFields) {
    // Without the www page, the firewall page page(3) stands at tab 2.
    open(false);
    name_profile("site", "h.example");
    dialog->working.fw_type = "Site"; // not a type: shows as none
    go_to(2);
    CFtpProfilePage *page = dialog->page(3);
    ASSERT_EQ(dialog->active_page(), page);
    QWidget *fields[4] = {control<QWidget>(page, id_fw_host), control<QWidget>(page, id_fw_port),
                          control<QWidget>(page, id_fw_username),
                          control<QWidget>(page, id_fw_password)};
    EXPECT_TRUE(control<QRadioButton>(page, id_fw_none)->isChecked());
    for (QWidget *field : fields)
        EXPECT_FALSE(field->isEnabled());
    QTest::mouseClick(control<QRadioButton>(page, id_fw_logon), Qt::LeftButton);
    save_picture(dialog.get(), "firewall_logon");
    for (QWidget *field : fields)
        EXPECT_TRUE(field->isEnabled());
    EXPECT_FALSE(control<QRadioButton>(page, id_fw_none)->isChecked());
    // This type needs the firewall's host but no user name, so only some of the fields stay
    // enabled.
    QTest::mouseClick(control<QRadioButton>(page, id_fw_user), Qt::LeftButton);
    EXPECT_TRUE(fields[0]->isEnabled());
    EXPECT_FALSE(fields[2]->isEnabled());
    // A disabled field can still be set by code. Its text has to outlast the switch to no firewall
    // and back, and is stored without the blanks when the page is left.
    control<QLineEdit>(page, id_fw_username)->setText(" kept ");
    QTest::mouseClick(control<QRadioButton>(page, id_fw_none), Qt::LeftButton);
    for (QWidget *field : fields)
        EXPECT_FALSE(field->isEnabled());
    QTest::mouseClick(control<QRadioButton>(page, id_fw_user), Qt::LeftButton);
    go_to(0);
    EXPECT_EQ(dialog->working.fw_type, "user");
    EXPECT_EQ(dialog->working.fw_user, "kept");
}

TEST(AboutBox, AKeyClosesIt) {
    CFtpAboutDlg about(nullptr);
    // Queued before run, whose event loop delivers the key. A close by key gives -1.
    QTimer::singleShot(50, [&] { QTest::keyClick(&about, Qt::Key_Space); });
    EXPECT_EQ(about.run(), -1);
}

// Writing the same name twice keeps one profile that remembers both hosts, with the latest shown.
// The stored user is empty, so the user list has no entry.
TEST_F(Chooser, RemoteAccessListsComeFromTheNamedProfile) {
    FtpProfile stored = CFtpProfileFile::defaults();
    stored.name = "known";
    stored.host = "one.example";
    stored.user = "";
    file().WriteFtpProfile(stored);
    stored.host = "two.example";
    file().WriteFtpProfile(stored);
    open();
    auto *users = control<QComboBox>(dialog->page(0), id_user_combo);
    auto *hosts = control<QComboBox>(dialog->page(0), id_host_combo);
    EXPECT_EQ(dialog->profile_combo()->currentText(), "known");
    EXPECT_EQ(users->count(), 0);
    EXPECT_EQ(hosts->count(), 2);
    EXPECT_EQ(hosts->currentText(), "two.example");
    EXPECT_TRUE(dialog->delete_button()->isEnabled());

    // A typed name that is not stored starts from the last profile's settings, without its host.
    name_profile("fresh", "");
    // The stored user was empty, so the new profile falls back to "anonymous".
    EXPECT_EQ(users->count(), 1);
    EXPECT_EQ(users->itemText(0), "anonymous");
    EXPECT_EQ(dialog->working.host, "");
    EXPECT_EQ(dialog->working.user, "anonymous");
    EXPECT_EQ(dialog->working.port, "21");

    // Leaving the page checks the name, then the host.
    dialog->profile_combo()->setEditText("None");
    // "None" stands for no profile and is refused as a name. The host is empty as well, so the
    // message shows that the name is checked first.
    dialog->accept();
    EXPECT_EQ(last_box(), ftp_string(string_no_profile_name));
    // Blanks alone count as no host.
    name_profile("fresh", "  ");
    dialog->accept();
    EXPECT_EQ(last_box(), ftp_string(string_no_host));
}

// With "{User}" in the stored user, the chooser opens with an empty user box that has the focus,
// waiting for the name.
TEST_F(Chooser, PlaceholderProfileExpandsTheTypedUser) {
    FtpProfile stored = CFtpProfileFile::defaults();
    stored.name = "isp";
    stored.host = "{User}.isp.example";
    stored.user = "{User}@isp";
    stored.password = "";
    stored.remote = "/home/{User}";
    file().WriteFtpProfile(stored);
    open();
    EXPECT_TRUE(dialog->HasUserPlaceholder());
    auto *users = control<QComboBox>(dialog->page(0), id_user_combo);
    QWidget *focused = QApplication::focusWidget();
    // An editable combo box may pass the focus to its inner line edit, so either one is right.
    EXPECT_TRUE(focused == users || focused == users->lineEdit());
    EXPECT_EQ(users->currentText(), "");
    // Host and remote folder follow each key typed, so both are expanded before the box is left.
    QTest::keyClicks(users->lineEdit(), "ann");
    EXPECT_EQ(control<QComboBox>(dialog->page(0), id_host_combo)->currentText(), "ann.isp.example");
    EXPECT_EQ(dialog->working.remote, "/home/ann");
    // Leaving the box expands the user itself: "ann" in "{User}@isp" becomes "ann@isp". After that
    // no placeholder remains to fill.
    dialog->profile_combo()->setFocus();
    EXPECT_EQ(users->currentText(), "ann@isp");
    EXPECT_FALSE(dialog->HasUserPlaceholder());
}

TEST_F(Chooser, DeleteAsksThenRemovesTheProfile) {
    FtpProfile stored = CFtpProfileFile::defaults();
    stored.name = "gone";
    stored.host = "h";
    file().WriteFtpProfile(stored);
    open();
    ASSERT_EQ(dialog->profile_combo()->count(), 1);
    // The hook answers the question with yes, so the profile is removed within this click.
    QTest::mouseClick(dialog->delete_button(), Qt::LeftButton);
    EXPECT_EQ(last_box(), ftp_string(string_delete_profile));
    FtpProfile read;
    // Reading the deleted name gives 0, and the list falls back to the state of an empty file.
    EXPECT_EQ(file().ReadFtpProfile("gone", read), 0);
    EXPECT_EQ(dialog->profile_combo()->count(), 0);
    EXPECT_EQ(dialog->profile_combo()->currentText(), "None");
}

TEST(FolderBrowser, CancelGivesBackTheInitialFolder) {
    TempFolder folder;
    // Queued before the browser is made, so the answer is ready as soon as its dialog opens.
    when_modal([](QWidget *browser) { static_cast<QDialog *>(browser)->reject(); });
    CFtpFolderBrowser browser(0, folder.path().string());
    EXPECT_EQ(browser.path(), folder.path().string());
}
