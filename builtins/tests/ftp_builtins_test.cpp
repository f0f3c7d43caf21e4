// The FTP built-ins: transfers through the FTP library against a pyftpdlib server on
// loopback, its dialogs answered as a user would, and the argument rules against a stand-in
// library that records what reached it.
#include "builtins_test_support.h"

#include "builtins/dialog_owner.h"
#include "builtins/ftp/ftp_library_link.h"
#include "server_process.h"

#include "engine/kelgen.h"
#include "engine/symbol_types.h"
#include "platform/base/program_folder.h"
#include "platform/gui/message_box.h"
#include "platform/gui/message_ids.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <dlfcn.h>
#include <functional>
#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

constexpr const char *FTP_STUB = "libbuiltins_ftp_stub.so";
constexpr const char *FTP_STUB_WITHOUT_CLOSE = "libbuiltins_ftp_stub_without_close.so";

class FtpBuiltins : public BuiltinsTest {
protected:
    void SetUp() override {
        BuiltinsTest::SetUp();
        page = open_page("ftp_page", "");
        ::mkdir(root.c_str(), 0755);
    }
    void TearDown() override {
        if (FtpConnection()) run("ftp_closed = ftp_close");
        // A stand-in without a close entry stays loaded; the next test starts without it.
        if (FtpConnection()) {
            UnloadFtpLibrary(FtpConnection());
            SetFtpConnection(nullptr);
        }
        SetFtpLibraryFile("libzarnFtp.so");
        BuiltinsTest::TearDown();
    }

    // The answer as "int <n>" for a number, else its text ("yes", "no", "unknown").
    std::string answer(const std::string &call) {
        script("ftp_r = " + call);
        Symbol *v = find_variable("ftp_r");
        if (value_type(v) == TYPE_INT) return "int " + std::to_string(value_int(v));
        return text_of("ftp_r");
    }
    // A frame of that name with the slot lines given as `remember` arguments.
    void frame(const std::string &name, const std::vector<std::string> &slots) {
        std::string text = name + " = \"" + name + "\"";
        for (const std::string &slot : slots)
            text += "\nremember " + name + ", " + slot;
        script(text);
    }
    void start_server() {
        ASSERT_TRUE(
            server.start_python("pyftpd_server.py", {"--host", "127.0.0.1", "--root", root,
                                                     "--user", "u:p:elradfmwMT", "--log", log}));
    }
    // "ftp_open" of the test window on the server as u, with the options frame given.
    std::string open_server(const std::string &name) {
        frame(name, {"\"password\", \"p\"", "\"port\", " + std::to_string(server.port()),
                     "\"timeout\", 20"});
        return answer("ftp_open ftp_page, \"127.0.0.1\", \"u\", " + name);
    }
    // The last call the loaded stand-in recorded.
    static std::string stub_call(const char *file = FTP_STUB) {
        void *stub = dlopen((program_folder() + "/" + file).c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (!stub) return "(not loaded)";
        auto last = reinterpret_cast<const char *(*)()>(dlsym(stub, "ftp_stub_last_call"));
        std::string call = last ? last() : "(no record)";
        dlclose(stub);
        return call;
    }
    std::vector<std::string> logged() const {
        std::vector<std::string> lines;
        std::string all = read_file(log), line;
        for (char c : all) {
            if (c != '\n') {
                line += c;
                continue;
            }
            lines.push_back(line);
            line.clear();
        }
        return lines;
    }
    bool logged_command(const std::string &command) const {
        for (const std::string &line : logged())
            if (line.rfind(command, 0) == 0) return true;
        return false;
    }

    CPR_WIN *page = nullptr;
    TempFolder folder{"ftp_builtins"};
    std::string root = folder.file("root");
    std::string log = folder.file("log");
    ServerProcess server;
};

// Answers each modal dialog that shows, once, until the object goes; the answer is queued, as
// a user's click comes from the dialog's own event loop.
class ModalAnswerer {
public:
    explicit ModalAnswerer(std::function<void(QDialog *)> action) {
        QObject::connect(&poll_, &QTimer::timeout, [this, action] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible() || dialog == answered_) return;
            answered_ = dialog;
            ++seen;
            QTimer::singleShot(0, dialog, [dialog, action] { action(dialog); });
        });
        poll_.start(20);
    }
    int seen = 0;

private:
    QTimer poll_;
    QPointer<QDialog> answered_;
};

// The question boxes the library asks (such as whether to leave its client) answered OK.
class QuestionsAnsweredOk {
public:
    QuestionsAnsweredOk() : previous_(set_message_box_hook(&answer_ok)) {}
    ~QuestionsAnsweredOk() { set_message_box_hook(previous_); }
    static inline int asked = 0;

private:
    static int answer_ok(WindowHandle, const char *, const char *, std::uint32_t) {
        ++asked;
        return IDOK;
    }
    MessageBoxHook previous_;
};

TEST_F(FtpBuiltins, AFileGoesUpAndComesBackByteForByte) {
    start_server();
    ASSERT_EQ(open_server("ftp_round"), "yes");
    const std::string up = folder.file("up.bin"), down = folder.file("down.bin");
    const std::string content = random_bytes(300000, 7);
    write_file(up, content);

    EXPECT_EQ(answer("ftp_put \"" + up + "\", \"remote.bin\""), "yes");
    EXPECT_EQ(read_file(root + "/remote.bin"), content);
    EXPECT_EQ(answer("ftp_make_dir \"sub\""), "yes");
    script("ftp_folders = 0\nftp_files = 0");
    EXPECT_EQ(answer("ftp_list \"attr name\", ftp_folders, ftp_files"), "yes");
    EXPECT_EQ(value_type(find_variable("ftp_folders")), TYPE_TEXT);
    EXPECT_EQ(text_of("ftp_folders"), "d sub\r\n");
    EXPECT_EQ(text_of("ftp_files"), "- remote.bin\r\n");
    set_variable("ftp_template", TYPE_TEXT, 0, 0, "<name size>");
    EXPECT_EQ(answer("ftp_list ftp_template, ftp_folders, ftp_files"), "yes");
    EXPECT_EQ(text_of("ftp_files"), "<remote.bin     300,000>\r\n");

    EXPECT_EQ(answer("ftp_get \"remote.bin\", \"" + down + "\""), "yes");
    EXPECT_EQ(read_file(down), content);

    EXPECT_EQ(answer("ftp_rename \"remote.bin\", \"renamed.bin\""), "yes");
    EXPECT_TRUE(file_exists(root + "/renamed.bin"));
    EXPECT_FALSE(file_exists(root + "/remote.bin"));
    EXPECT_EQ(answer("ftp_remove_file \"renamed.bin\""), "yes");
    EXPECT_EQ(answer("ftp_remove_dir \"sub\""), "yes");
    EXPECT_EQ(folder_names(root), std::vector<std::string>{});
    // The library's own codes come back as numbers.
    EXPECT_EQ(answer("ftp_remove_file \"renamed.bin\"").rfind("int -", 0), 0u);
    EXPECT_EQ(
        answer("ftp_get \"missing.bin\", \"" + folder.file("none.bin") + "\"").rfind("int -", 0),
        0u);

    EXPECT_EQ(answer("ftp_close"), "yes");
    EXPECT_EQ(FtpConnection(), nullptr);
    EXPECT_EQ(answer("ftp_close"), "int -3");
}

TEST_F(FtpBuiltins, ListingBuffersHoldWhatTheirSizesAllow) {
    // Files fill more than the folders' 16384 bytes and still fit; folders that do not fit
    // are left out.
    const std::string padding(70, 'f');
    for (int i = 0; i < 300; ++i) {
        write_file(root + "/" + std::to_string(1000 + i) + padding, "x");
        ::mkdir((root + "/" + std::to_string(1000 + i) + padding + "_dir").c_str(), 0755);
    }
    start_server();
    ASSERT_EQ(open_server("ftp_big"), "yes");
    ASSERT_EQ(answer("ftp_list \"name\", ftp_folders, ftp_files"), "yes");
    const std::string files = text_of("ftp_files"), folders = text_of("ftp_folders");
    EXPECT_EQ(files.size(), 300u * (4 + padding.size() + 2));
    EXPECT_GT(files.size(), 16384u);
    EXPECT_LT(folders.size(), 16384u);
    const std::size_t folder_line = 4 + padding.size() + 6;
    EXPECT_GT(folders.size(), 16384u - 2 * folder_line);
    EXPECT_EQ(folders.size() % folder_line, 0u);
}

TEST_F(FtpBuiltins, AnEmptyFolderAndAnEmptyPathStillFillTheVariables) {
    ::mkdir((root + "/empty").c_str(), 0755);
    start_server();
    ASSERT_EQ(open_server("ftp_empty"), "yes");
    script("ftp_where = 42");
    EXPECT_EQ(answer("ftp_change_dir \"\", ftp_where"), "yes");
    EXPECT_EQ(value_type(find_variable("ftp_where")), TYPE_CHAR);
    EXPECT_EQ(text_of("ftp_where"), "/");
    EXPECT_FALSE(logged_command("CWD"));

    EXPECT_EQ(answer("ftp_change_dir \"empty\", ftp_where"), "yes");
    EXPECT_EQ(text_of("ftp_where"), "/empty");
    script("ftp_folders = \"old\"\nftp_files = 7");
    EXPECT_EQ(answer("ftp_list \"name\", ftp_folders, ftp_files"), "yes");
    for (const char *name : {"ftp_folders", "ftp_files"}) {
        Symbol *v = find_variable(name);
        EXPECT_EQ(value_type(v), TYPE_CHAR) << name;
        EXPECT_TRUE(!value_text(v) || !*value_text(v)) << name;
    }
    // A refused change still reads back where the server is.
    EXPECT_EQ(answer("ftp_change_dir \"nowhere\", ftp_where").rfind("int -", 0), 0u);
    EXPECT_EQ(text_of("ftp_where"), "/empty");

    // A listing that fails leaves both variables as they were.
    script("ftp_folders = \"kept\"\nftp_files = 7");
    server.stop();
    EXPECT_EQ(answer("ftp_list \"name\", ftp_folders, ftp_files").rfind("int -", 0), 0u);
    EXPECT_EQ(text_of("ftp_folders"), "kept");
    EXPECT_EQ(int_of("ftp_files"), 7);
}

TEST_F(FtpBuiltins, ASecondOpenKeepsTheFirstConnection) {
    start_server();
    ASSERT_EQ(open_server("ftp_first"), "yes");
    void *first = FtpConnection();
    EXPECT_EQ(open_server("ftp_second"), "int -2");
    EXPECT_EQ(FtpConnection(), first);
    EXPECT_EQ(answer("ftp_dialog ftp_page"), "int -2");
    EXPECT_EQ(answer("ftp_change_dir \"\", ftp_where"), "yes");
    EXPECT_EQ(text_of("ftp_where"), "/");
}

TEST_F(FtpBuiltins, ARefusedLogInUnloadsTheLibraryAndAnswersItsCode) {
    start_server();
    // Should the library ask for another password, the user cancels.
    ModalAnswerer cancel([](QDialog *prompt) { prompt->reject(); });
    frame("ftp_wrong", {"\"password\", \"wrong\"", "\"port\", " + std::to_string(server.port())});
    const std::string refused = answer("ftp_open ftp_page, \"127.0.0.1\", \"u\", ftp_wrong");
    EXPECT_EQ(refused.rfind("int -", 0), 0u) << refused;
    EXPECT_NE(refused, "int -1");
    EXPECT_EQ(FtpConnection(), nullptr);
    EXPECT_EQ(answer("ftp_make_dir \"x\""), "int -3");
}

TEST_F(FtpBuiltins, WithoutConnectionTheFileBuiltInsAnswerMinusThree) {
    for (const std::string call :
         {"ftp_close", "ftp_make_dir \"a\"", "ftp_remove_dir \"a\"", "ftp_remove_file \"a\"",
          "ftp_get \"a\", \"b\"", "ftp_put \"a\", \"b\"", "ftp_rename \"a\", \"b\"",
          "ftp_change_dir \"a\", ftp_where", "ftp_list \"name\", ftp_folders, ftp_files"})
        EXPECT_EQ(answer(call), "int -3") << call;
    // Arguments of the wrong type are unknown before the connection is asked for.
    for (const std::string call :
         {"ftp_make_dir 5", "ftp_get \"a\", 5", "ftp_put 5, \"b\"", "ftp_rename \"a\", yes",
          "ftp_change_dir 5, ftp_where", "ftp_change_dir \"a\", \"constant\"",
          "ftp_list 5, ftp_folders, ftp_files", "ftp_list \"name\", ftp_folders, 3"})
        EXPECT_EQ(answer(call), "unknown") << call;
}

TEST_F(FtpBuiltins, OpenArgumentsAndOptionsReachTheLibraryAsTheRulesSay) {
    SetFtpLibraryFile(FTP_STUB);
    // A plain char fourth argument is the password, every other option at its default.
    ASSERT_EQ(answer("ftp_open ftp_page, \"host.example\", \"ann\", \"secret\""), "yes");
    EXPECT_EQ(stub_call(), "connect parent[host.example][ann][secret] 21 10[none][] 21[][] 0");
    ASSERT_EQ(answer("ftp_close"), "yes");
    EXPECT_EQ(stub_call(), "(not loaded)");

    struct Case {
        std::vector<std::string> slots;
        std::string reached;
    };
    const Case cases[] = {
        {{"\"password\", \"\"", "\"port\", 2121", "\"timeout\", 30", "\"fw passive\", yes"},
         "connect parent[host.example][ann][] 2121 30[none][] 21[][] 1"},
        // A firewall host alone means the user log-on; a type given with it stays.
        {{"\"fw host\", \"gate\"", "\"fw user\", \"g\"", "\"fw password\", \"gp\"",
          "\"fw port\", 1080"},
         "connect parent[host.example][ann][ftp_frame_1] 21 10[user][gate] 1080[g][gp] 0"},
        {{"\"fw type\", \"site\"", "\"fw host\", \"gate\""},
         "connect parent[host.example][ann][ftp_frame_2] 21 10[site][gate] 21[][] 0"},
        {{"\"fw type\", \"open\"", "\"port\", \"2121\"", "\"fw passive\", no"},
         "connect parent[host.example][ann][ftp_frame_3] 21 10[open][] 21[][] 0"},
    };
    int n = 0;
    for (const Case &c : cases) {
        const std::string name = "ftp_frame_" + std::to_string(n++);
        frame(name, c.slots);
        ASSERT_EQ(answer("ftp_open ftp_page, \"host.example\", \"ann\", " + name), "yes") << name;
        EXPECT_EQ(stub_call(), c.reached) << name;
        ASSERT_EQ(answer("ftp_close"), "yes");
    }

    // The library's refusal comes back as its code and unloads it.
    EXPECT_EQ(answer("ftp_open ftp_page, \"refusing.host\", \"ann\", \"secret\""), "int -7");
    EXPECT_EQ(FtpConnection(), nullptr);
    EXPECT_EQ(stub_call(), "(not loaded)");
}

TEST_F(FtpBuiltins, RefusedOpenArgumentsLoadNoLibrary) {
    // No library at all: each of these answers before it would be looked for.
    SetFtpLibraryFile("libno_such_ftp_library.so");
    frame("ftp_zero_timeout", {"\"timeout\", 0"});
    frame("ftp_negative_port", {"\"port\", -1", "\"timeout\", 0"});
    frame("ftp_negative_fw_port", {"\"fw port\", -5"});
    struct Case {
        std::string call, answer;
    } const cases[] = {
        {"ftp_open ftp_page, \"h\", \"u\", ftp_zero_timeout", "unknown"},
        {"ftp_open ftp_page, \"h\", \"u\", ftp_negative_port", "no"},
        {"ftp_open ftp_page, \"h\", \"u\", ftp_negative_fw_port", "no"},
        {"ftp_open ftp_page, \"\", \"u\", \"p\"", "unknown"},
        {"ftp_open ftp_page, \"h\", \"\", \"p\"", "unknown"},
        {"ftp_open ftp_page, 5, \"u\", \"p\"", "unknown"},
        {"ftp_open unknown, \"h\", \"u\", \"p\"", "unknown"},
        {"ftp_open ftp_page, \"h\", \"u\", \"p\"", "int -1"},
        {"ftp_open ftp_page, \"h\", \"u\", unknown", "int -1"},
        {"ftp_dialog ftp_page", "int -1"},
        {"ftp_profile no, ftp_zero_timeout", "int -1"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(answer(c.call), c.answer) << c.call;
    EXPECT_EQ(FtpConnection(), nullptr);
}

TEST_F(FtpBuiltins, MissingEntriesAnswerMinusOne) {
    SetFtpLibraryFile(FTP_STUB_WITHOUT_CLOSE);
    ASSERT_EQ(answer("ftp_open ftp_page, \"host.example\", \"ann\", \"secret\""), "yes");
    for (const std::string call :
         {"ftp_make_dir \"a\"", "ftp_get \"a\", \"b\"", "ftp_change_dir \"\", ftp_where",
          "ftp_list \"name\", ftp_folders, ftp_files", "ftp_close"})
        EXPECT_EQ(answer(call), "int -1") << call;
    // Without its close entry the library stays loaded with the connection.
    EXPECT_NE(FtpConnection(), nullptr);
    EXPECT_EQ(stub_call(FTP_STUB_WITHOUT_CLOSE).rfind("connect", 0), 0u);
}

TEST_F(FtpBuiltins, AConfirmedProfileReplacesTheFrameAndACancelledOneKeepsIt) {
    SetFtpLibraryFile(FTP_STUB);
    ASSERT_EQ(answer("ftp_open ftp_page, \"host.example\", \"ann\", \"secret\""), "yes");

    frame("ftp_cancelled", {"\"profile\", \"cancel\"", "\"host\", \"kept.example\"", "\"port\", 99",
                            "\"note\", \"mine\""});
    Symbol *cancelled = find_variable("ftp_cancelled");
    EXPECT_EQ(answer("ftp_profile no, ftp_cancelled"), "no");
    EXPECT_EQ(stub_call(),
              "profile no-parent[cancel][kept.example][][][][] 99 10[][][][] 21[][] 0");
    EXPECT_EQ(count_slots(cancelled, "*"), 4);
    EXPECT_STREQ(value_text(slot_value(cancelled, "host")), "kept.example");
    EXPECT_EQ(value_int(slot_value(cancelled, "port")), 99);

    frame("ftp_chosen", {"\"profile\", \"plain\"", "\"note\", \"mine\"", "\"fw passive\", yes",
                         "\"timeout\", \"not a number\""});
    Symbol *chosen = find_variable("ftp_chosen");
    EXPECT_EQ(answer("ftp_profile ftp_page, ftp_chosen"), "yes");
    EXPECT_EQ(stub_call(), "profile parent[plain][][][][][] 21 10[][][][] 21[][] 1");
    // The library's answer replaces every slot; without a firewall none of its slots is added.
    EXPECT_EQ(count_slots(chosen, "*"), 10);
    EXPECT_EQ(count_slots(chosen, "note"), 0);
    EXPECT_EQ(count_slots(chosen, "fw*"), 0);
    EXPECT_STREQ(value_text(slot_value(chosen, "host")), "chosen.example");
    EXPECT_STREQ(value_text(slot_value(chosen, "remote folder")), "/www");
    EXPECT_EQ(value_int(slot_value(chosen, "port")), 2121);
    EXPECT_EQ(value_int(slot_value(chosen, "timeout")), 45);
    EXPECT_EQ(slot_certification(chosen, "host"), YESSYM);
    // The password is a value of the frame's own, not a shared constant.
    Symbol *password = slot_value(chosen, "password");
    EXPECT_STREQ(value_text(password), "chosen secret");
    EXPECT_NE(password, make_constant(TYPE_CHAR, 0, 0, "chosen secret"));

    frame("ftp_firewalled", {"\"profile\", \"firewalled\""});
    Symbol *firewalled = find_variable("ftp_firewalled");
    EXPECT_EQ(answer("ftp_profile ftp_page, ftp_firewalled"), "yes");
    EXPECT_EQ(count_slots(firewalled, "*"), 16);
    EXPECT_STREQ(value_text(slot_value(firewalled, "fw type")), "site");
    EXPECT_STREQ(value_text(slot_value(firewalled, "fw host")), "gate.example");
    EXPECT_EQ(value_int(slot_value(firewalled, "fw port")), 1080);
    EXPECT_STREQ(value_text(slot_value(firewalled, "fw password")), "gate secret");
    EXPECT_EQ(slot_value(firewalled, "fw passive"), YESSYM);

    EXPECT_EQ(answer("ftp_profile ftp_page, unknown"), "unknown");
}

TEST_F(FtpBuiltins, TheLibrarysDialogsShowOverTheWindowAndLeaveNoConnection) {
    // The library keeps its profiles in the user's configuration: a fresh one for this test.
    TempFolder config{"ftp_builtins_config"};
    const char *given_config = std::getenv("XDG_CONFIG_HOME");
    const std::string kept_config = given_config ? given_config : "";
    ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    QWidget *window = DialogOwner(page)->window();
    // The client dialog opens with its profile chooser; the user closes both.
    {
        QuestionsAnsweredOk leave;
        ModalAnswerer close([](QDialog *dialog) { dialog->reject(); });
        EXPECT_EQ(answer("ftp_dialog ftp_page"), "no");
        EXPECT_GE(close.seen, 1);
        EXPECT_EQ(QuestionsAnsweredOk::asked, 1);
    }
    EXPECT_EQ(FtpConnection(), nullptr);

    frame("ftp_user_profile", {"\"host\", \"given.example\"", "\"user\", \"ann\"",
                               "\"password\", \"pw\"", "\"note\", \"mine\""});
    Symbol *profile = find_variable("ftp_user_profile");
    {
        ModalAnswerer cancel([](QDialog *dialog) { dialog->reject(); });
        EXPECT_EQ(answer("ftp_profile ftp_page, ftp_user_profile"), "no");
        EXPECT_EQ(cancel.seen, 1);
    }
    EXPECT_EQ(count_slots(profile, "*"), 4);
    EXPECT_STREQ(value_text(slot_value(profile, "note")), "mine");
    {
        QWidget *owner = nullptr;
        ModalAnswerer confirm([&owner](QDialog *dialog) {
            owner = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
            if (auto *name = dialog->findChild<QComboBox *>()) name->setEditText("Mine");
            dialog->accept();
        });
        EXPECT_EQ(answer("ftp_profile ftp_page, ftp_user_profile"), "yes");
        EXPECT_EQ(owner, window);
    }
    EXPECT_EQ(count_slots(profile, "note"), 0);
    EXPECT_STREQ(value_text(slot_value(profile, "host")), "given.example");
    EXPECT_STREQ(value_text(slot_value(profile, "user")), "ann");
    EXPECT_STREQ(value_text(slot_value(profile, "password")), "pw");
    EXPECT_EQ(FtpConnection(), nullptr);
    if (given_config)
        ::setenv("XDG_CONFIG_HOME", kept_config.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}

} // namespace
