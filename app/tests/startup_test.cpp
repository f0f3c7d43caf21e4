/*
 * Starts the application object inside the test process and checks how far InitInstance gets,
 * which windows and messages appear and what Run returns. Tests build the app through make_app, or
 * from hand-filled Options when they need a language module or a second app beside the first. A
 * start that simply has nothing to run ends without a message and with status 0, while a missing
 * message file is reported and gives status 1. The tests that start a knowledge base then read the
 * engine's variables to see what its script defined.
 */
#include "app_fixture.h"

#include "app/scheduler_calls.h"
#include "app/sdi_frame.h"
#include "app/startup_logo.h"
#include "engine/kelgen.h"
#include "platform/base/program_folder.h"
#include "platform/gui/system_tables.h"

#include <QDir>
#include <QFile>

#include <cstdlib>

namespace {

// Goes by the kind of the value, so a name that exists but holds plain data does not count as a
// function.
bool is_function(const char *name) {
    return value_type(find_variable(name)) == KIND_FUNCTION;
}

TEST_F(AppTest, WithoutTheSwitchAMissingKnowledgeBaseEndsQuietly) {
    CMerowndApp &app = make_app(false);
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(app.main_window, nullptr);
    EXPECT_TRUE(shown_messages().empty());
    EXPECT_EQ(app.Run(), 0);
}

TEST_F(AppTest, WithoutTheSwitchAKnowledgeBaseWithoutStartupEndsQuietly) {
    write_knowledge_base(folder() + "/zarnKB", false);
    CMerowndApp &app = make_app(false);
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(app.main_window, nullptr);
    EXPECT_EQ(app.sdi_frame, nullptr);
    EXPECT_TRUE(shown_messages().empty());
}

TEST_F(AppTest, WithTheSwitchTheConsoleOpensWithoutStartupOrKnowledgeBase) {
    for (bool kb : {true, false}) {
        if (kb) write_knowledge_base(folder() + "/zarnKB", false);
        CMerowndApp &app = make_app(true, kb ? folder() : folder() + "/empty");
        ASSERT_TRUE(app.InitInstance()) << kb;
        ASSERT_NE(app.sdi_frame, nullptr);
        EXPECT_EQ(app.main_window, static_cast<QWidget *>(app.sdi_frame));
        EXPECT_EQ(app.sdi_frame->windowTitle(), "mero");
        int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
        // On a 1024 x 768 screen this is x = 1024 - 350 = 674 and y = 768 - 32 - 350 = 386.
        EXPECT_EQ(app.sdi_frame->geometry(), QRect(w - 350, h - 32 - 350, 350, 350));
        EXPECT_TRUE(app.sdi_frame->isVisible());
        // The first app has to be shut down and destroyed before the next pass, since a running
        // instance can make another's InitInstance return false.
        app.ExitInstance();
        app_.reset();
    }
}

TEST_F(AppTest, TheCanvasViewsGetTheSchedulerWhileTheProgramRuns) {
    ASSERT_TRUE(QFile::copy(QString::fromStdString(program_folder() + "/libtimer.so"),
                            QString::fromStdString(folder() + "/libtimer.so")));
    CMerowndApp &app = make_app(true);
    ASSERT_TRUE(app.InitInstance());
    // A reference to the shared table, so after ExitInstance the same name shows the entries put
    // back there. The library's own pointers are copied below to have something to compare with.
    const SchedulerCalls &services = Scheduler();
    ASSERT_NE(services.addEventOneShot, nullptr);
    ASSERT_NE(services.startSched, nullptr);
    // The library answers -1 for a schedule it does not know and the default entry answers 0, so
    // the result also tells which of the two was called.
    EXPECT_EQ(services.addEventOneShot(-1, 0, 0x401, 0, 0, 200), -1) << "no such schedule";
    EXPECT_EQ(services.startSched(-1, 0), 0);
    const auto library_add_event = services.addEventOneShot;
    const auto library_start = services.startSched;
    app.ExitInstance();
    EXPECT_NE(services.addEventOneShot, library_add_event) << "not kept past the library";
    EXPECT_NE(services.startSched, library_start);
    EXPECT_EQ(services.addEventOneShot(-1, 0, 0x401, 0, 0, 200), 0)
        << "the default answers as a scheduler that made no event";
}

TEST_F(AppTest, TheExampleKnowledgeBaseRunsItsStartup) {
    copy_example_kb(folder());
    CMerowndApp &app = make_app(false);
    ASSERT_TRUE(app.InitInstance());
    EXPECT_TRUE(is_function("startup"));
    EXPECT_TRUE(is_function("greeting"));
    EXPECT_EQ(app.sdi_frame, nullptr); // scripts open the windows without the switch
    // Registered clipboard formats have numbers from 0xC000 up, so a smaller one would mean that
    // the registration failed.
    EXPECT_EQ(app.GetClipboardFormat() >= 0xC000, true);
    EXPECT_EQ(app.clipboard_mime_type, "application/x-tessary-MEROCLIP");
    EXPECT_EQ(app.HelpPath(), "vazid32.hlp"); // no help file beside the fixture
    EXPECT_EQ(app.LocalizedText(41567), "Times New Roman#10#Normal#0#0#");
    EXPECT_EQ(app.LocalizedText(41509), "image\r\nbutton");
    EXPECT_STREQ(value_text(find_variable("DEFSYSTEMFONT")), "Times New Roman#10#Normal#0#0#");
}

TEST_F(AppTest, AFolderWithQuotesAndEscapesOpensTheRightKnowledgeBaseAndRunsNothingElse) {
    // Put unescaped into script text, the quote after the o would end the string and the second
    // line of the name would run as an assignment to injected.
    std::string odd = folder() + "/o'neil 100%n\ninjected = 5\n'";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(odd)));
    copy_example_kb(odd);
    CMerowndApp &app = make_app(false, odd);
    ASSERT_TRUE(app.InitInstance());
    EXPECT_TRUE(is_function("greeting"));
    // Looking a name up can give an entry without a value, so the test asks for the kind and not
    // whether the entry exists.
    EXPECT_NE(find_variable("injected")->kind, KIND_VALUE);
}

TEST_F(AppTest, AMissingMessageFileStopsStartUpWithAClearMessage) {
    copy_example_kb(folder());
    setenv("ZARN_RES.", (folder() + "/no-such-file").c_str(), 1);
    CMerowndApp &app = make_app(true);
    EXPECT_FALSE(app.InitInstance());
    // Unset before the first ASSERT, which may leave the test early and would let the setting
    // reach later tests in this process.
    unsetenv("ZARN_RES.");
    ASSERT_EQ(shown_messages().size(), 1u);
    EXPECT_NE(shown_messages()[0].find("message file ZARN_RES. could not be opened"),
              std::string::npos);
    EXPECT_EQ(app.sdi_frame, nullptr);
    EXPECT_EQ(app.Run(), 1);
}

TEST_F(AppTest, NoInterfaceTextsShowTheProgramsOwnMessageAndEnd) {
    copy_example_kb(folder());
    CMerowndApp::Options options;
    options.command_line.debug = true;
    options.program_folder = folder();
    options.instance_folder = QString::fromStdString(folder());
    options.language_module = "nosuchpack";
    // The logo goes before the message shows.
    SetStartupLogoHooks({[] { shown_messages().emplace_back("(logo closed)"); }, [](int) {}});
    app_ = std::make_unique<CMerowndApp>(options);
    EXPECT_FALSE(app_->InitInstance());
    SetStartupLogoHooks({});
    // The logo hook writes to the same list as the messages, so one comparison proves both the
    // texts and their order.
    EXPECT_EQ(shown_messages(), (std::vector<std::string>{"(logo closed)", "zarnRes dll missing"}));
    EXPECT_EQ(app_->sdi_frame, nullptr);
}

TEST_F(AppTest, ASecondInstanceEndsAtOnce) {
    copy_example_kb(folder());
    CMerowndApp &first = make_app(true);
    ASSERT_TRUE(first.InitInstance());
    CMerowndApp::Options options;
    options.command_line.debug = true;
    options.program_folder = folder();
    options.instance_folder = QString::fromStdString(folder());
    // A local object, so that the first app stays alive and running beside it.
    CMerowndApp second(options);
    EXPECT_FALSE(second.InitInstance());
    EXPECT_EQ(second.sdi_frame, nullptr);
}

} // namespace
