// The e-mail built-ins: through the desktop's composer with a recording stand-in on the path,
// and through a recording mail system.
#include "builtins_test_support.h"

#include "builtins/mail/mail_builtins.h"

#include "app/merownd_app.h"
#include "app/windows/cpr_win.h"
#include "platform/gui/system_tables.h"
#include "platform/mail/recording_mail_system.h"
#include "platform/mail/xdg_mail_system.h"
#include "testing/temp_folder.h"

#include <QTest>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Sends mail from scripts and checks what comes out at the far end: either the command line given
// to a shell script that stands in for xdg-email, or the messages kept by a RecordingMailSystem. A
// test that installs no mail system goes through the composer on the path. SetUp points PATH at
// the temporary folder alone, so a composer of the machine itself is not found there. PATH, the
// system class and the installed mail system are process-wide, and TearDown puts all three back.
class MailBuiltins : public BuiltinsTest {
protected:
    void SetUp() override {
        BuiltinsTest::SetUp();
        // Copied into a string because the next line replaces the variable; an unset PATH is kept
        // as empty text, since a string cannot be built from null.
        saved_path_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", folder_.path().c_str(), 1);
        saved_os_ = OsVersionClass;
        // Set by hand because the built-ins refuse mail on the basic system class, whatever mail
        // system is installed.
        OsVersionClass = OS_CLASS_THEMED;
        dialog_ = script_window("mail_dialog", WINDOW_DIALOG);
    }
    void TearDown() override {
        // The recorders are locals of the test bodies and are gone by now, so the pointer to them
        // is cleared before the rest is taken down.
        InstallMailSystem(nullptr);
        OsVersionClass = saved_os_;
        setenv("PATH", saved_path_.c_str(), 1);
        BuiltinsTest::TearDown();
    }
    std::string answer(const std::string &call) {
        script("mail_r = " + call);
        return text_of("mail_r");
    }
    // The composer stand-in writes its arguments, one a line.
    void composer() {
        const std::string path = folder_.file("xdg-email");
        const std::string record = folder_.file("record");
        // The script writes to a .part file and then renames it, so the record appears under its
        // final name only when it is complete. mv is named with its full path because PATH holds
        // nothing but the temporary folder.
        std::ofstream(path) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" << record
                            << ".part\" && /bin/mv \"" << record << ".part\" \"" << record
                            << "\"\n";
        ::chmod(path.c_str(), 0755);
    }
    // The composer runs as a process of its own, so this waits up to ten seconds for its record
    // and gives an empty list if none comes. The record is removed after reading; otherwise the
    // next call would return the old message at once.
    std::vector<std::string> composed() {
        const std::string record = folder_.file("record");
        if (!QTest::qWaitFor([&] { return std::filesystem::exists(record); }, 10000)) return {};
        std::ifstream in(record);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        std::filesystem::remove(record);
        return lines;
    }

    testing_support::TempFolder folder_{"mail_builtins"};
    std::string saved_path_;
    std::int32_t saved_os_ = 0;
    CPR_WIN *dialog_ = nullptr;
};

TEST_F(MailBuiltins, TheComposerGetsTheMessageToShow) {
    composer();
    EXPECT_EQ(answer("can_send_mail"), "yes");
    script("mail_m = \"mail_m\"\nremember mail_m, \"To\", \"t@example.org\"\n"
           "remember mail_m, \"Subject\", \"S\"");
    EXPECT_EQ(answer("send_mail mail_dialog, mail_m"), "yes");
    EXPECT_EQ(composed(), (std::vector<std::string>{"--subject", "S", "t@example.org"}));
    // The same object is extended, so To and Subject are still there. The CC text is split at the
    // semicolon and "-x" is dropped because it would read as an option, which leaves one --cc. The
    // file name with a blank must arrive as a single argument.
    script("remember mail_m, \"Attachment\", \"/tmp/a file.png\"\n"
           "remember mail_m, \"CC\", \"c@example.org; -x\"\nremember mail_m, \"Note\", \"Hi\"");
    EXPECT_EQ(answer("send_mail mail_dialog, mail_m"), "yes");
    EXPECT_EQ(composed(),
              (std::vector<std::string>{"--cc", "c@example.org", "--subject", "S", "--body", "Hi",
                                        "--attach", "/tmp/a file.png", "t@example.org"}));
}

// composer() is not called, so the folder on the path holds no xdg-email.
TEST_F(MailBuiltins, WithoutTheComposerNothingIsSent) {
    EXPECT_EQ(answer("can_send_mail"), "no");
    script("mail_m2 = \"mail_m2\"\nremember mail_m2, \"To\", \"t@example.org\"");
    EXPECT_EQ(answer("send_mail mail_dialog, mail_m2"), "no");
}

TEST_F(MailBuiltins, TheMessageRecordReachesTheMailSystem) {
    RecordingMailSystem fake;
    InstallMailSystem(&fake);
    script("mail_m3 = \"mail_m3\"\nremember mail_m3, \"To\", \"t\"\n"
           "remember mail_m3, \"Subject\", \"S\"");
    EXPECT_EQ(answer("send_mail mail_dialog, mail_m3"), "yes");
    ASSERT_EQ(fake.sent.size(), 1u);
    EXPECT_EQ(fake.sent[0].to, "t");
    EXPECT_EQ(fake.sent[0].subject, "S");
    EXPECT_EQ(fake.sent[0].cc, "");
    EXPECT_EQ(fake.sent[0].flags, 0);
    EXPECT_FALSE(fake.sent[0].show);
    script("remember mail_m3, \"Unread\", yes\nremember mail_m3, \"Receipt\", yes\n"
           "remember mail_m3, \"Show\", yes");
    EXPECT_EQ(answer("send_mail mail_dialog, mail_m3"), "yes");
    ASSERT_EQ(fake.sent.size(), 2u);
    // Unread and Receipt together make 3, where the message without them had 0; Show travels in a
    // field of its own.
    EXPECT_EQ(fake.sent[1].flags, 3);
    EXPECT_TRUE(fake.sent[1].show);
    // Any answer but 0 would do to stand for a failed send; the script then hears "no".
    fake.send_answer = 1;
    EXPECT_EQ(answer("send_mail mail_dialog, mail_m3"), "no");
    Symbol *stray = fresh_object("mail_stray");
    EXPECT_EQ(answer(std::string("send_mail ") + get_symbol_name(stray) + ", mail_m3"), "no");
}

TEST_F(MailBuiltins, LogOnAndOff) {
    RecordingMailSystem fake;
    InstallMailSystem(&fake);
    // No session is open yet, so there is nothing to log off from.
    EXPECT_EQ(answer("mail_logoff"), "no");
    CPR_WIN *canvas = script_window("mail_canvas", WINDOW_CANVAS);
    QWidget frame;
    // The canvas borrows a widget on the stack; the last line of the test takes it away again
    // before the widget is destroyed.
    canvas->frame = &frame;
    // A framed window of another kind does not log on but keeps the session open.
    EXPECT_EQ(answer("mail_logon mail_canvas"), "no");
    EXPECT_TRUE(fake.calls.empty());
    EXPECT_EQ(answer("mail_logoff"), "yes");
    fake.log_on_answer = -1;
    EXPECT_EQ(answer("mail_logon mail_dialog"), "no");
    fake.log_on_answer = 0;
    EXPECT_EQ(answer("mail_logon mail_dialog"), "yes");
    // A log-off that the mail system refuses leaves the session open: the next attempt still
    // answers "yes", and only the one after that finds no session and answers "no".
    fake.log_off_answer = false;
    EXPECT_EQ(answer("mail_logoff"), "no");
    fake.log_off_answer = true;
    EXPECT_EQ(answer("mail_logoff"), "yes");
    EXPECT_EQ(answer("mail_logoff"), "no");
    canvas->frame = nullptr;
}

TEST_F(MailBuiltins, TheAddressBookWritesBackTheChosenRecipients) {
    RecordingMailSystem fake;
    InstallMailSystem(&fake);
    script("mail_m4 = \"mail_m4\"\nremember mail_m4, \"To\", \"old\"\n"
           "remember mail_m4, \"CC\", \"\"");
    // The recorder has not been told to confirm, so the script hears "no", yet the recipients and
    // the caption were already handed to the address book.
    EXPECT_EQ(answer("mail_addressbook mail_dialog, \"Pick\", mail_m4"), "no");
    ASSERT_EQ(fake.address_book_input.size(), 1u);
    EXPECT_EQ(fake.address_book_input[0].to, "old");
    EXPECT_EQ(fake.last_caption, "Pick");
    fake.confirm_address_book = true;
    fake.chosen = {"new", "copy", "hidden", "net"};
    EXPECT_EQ(answer("mail_addressbook mail_dialog, \"Pick\", mail_m4"), "yes");
    Symbol *m = find_variable("mail_m4");
    // The chosen recipient replaces the old value in its slot; a second To slot would make this 2.
    EXPECT_EQ(count_slots(m, "To"), 1);
    EXPECT_EQ(std::string(value_text(slot_value(m, "To"))), "new");
    EXPECT_EQ(std::string(value_text(slot_value(m, "CC"))), "copy");
    // Slots the object does not have stay absent.
    EXPECT_EQ(count_slots(m, "BCC"), 0);
    // The caption has to be text; a number gives "unknown".
    EXPECT_EQ(answer("mail_addressbook mail_dialog, 3, mail_m4"), "unknown");
    // The desktop's composer has no address book: cancelled.
    InstallMailSystem(nullptr);
    EXPECT_EQ(answer("mail_addressbook mail_dialog, \"Pick\", mail_m4"), "no");
}

// The system class is checked before the mail system: a working recorder is installed and still
// sees no call.
TEST_F(MailBuiltins, TheOldestSystemClassHasNoMail) {
    RecordingMailSystem fake;
    InstallMailSystem(&fake);
    OsVersionClass = OS_CLASS_BASIC;
    EXPECT_EQ(answer("can_send_mail"), "no");
    EXPECT_EQ(answer("mail_logon mail_dialog"), "no");
    EXPECT_TRUE(fake.calls.empty());
}

// The recipients are split at both the comma and the semicolon, and "-b@x" is dropped for its
// leading dash. The bcc "--help" goes the same way and takes its option with it. The subject
// "--subject" may stay, because it stands right after the option whose value it is.
TEST(XdgEmail, ArgumentsNeverReadAsOptions) {
    MailMessage m;
    m.to = "a@x, -b@x;c@x";
    m.bcc = "--help";
    m.subject = "--subject";
    EXPECT_EQ(XdgEmailArguments(m),
              (std::vector<std::string>{"--subject", "--subject", "a@x", "c@x"}));
}

} // namespace
