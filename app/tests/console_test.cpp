/*
 * Drives the console of a fully started application with simulated keys and reads the view's text
 * back. Engine output reaches the view by a posted message, so a test has to pump messages before
 * it looks. Where the engine waits for a line, the wait blocks the test, and the keys that end it
 * are queued on a timer beforehand. The last tests take the program down and check what happens to
 * its windows and its loop.
 */
#include "app_fixture.h"

#include "app/console_view.h"
#include "app/root_window.h"
#include "app/sdi_frame.h"
#include "engine/uint.h"
#include "engine/xtmain.h"
#include "platform/gui/message_loop.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

namespace {

// Starts the program on a copy of the example and hands each test an empty console view.
class Console : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        copy_example_kb(folder());
        ASSERT_TRUE(make_app(true).InitInstance());
        ASSERT_NE(app_->sdi_frame, nullptr);
        view = app_->sdi_frame->ConsoleView();
        // The opening prompt is still on its way as a message here. It is delivered first and then
        // cleared; in the other order the ">" would turn up in a test's text later.
        pump_pending_messages();
        view->clear();
    }
    CMeroCmdView *view = nullptr;
};

// Built on AppTest because the Console fixture clears away the very prompt this test looks for.
TEST_F(AppTest, TheConsoleShowsItsPromptWhenItOpens) {
    copy_example_kb(folder());
    ASSERT_TRUE(make_app(true).InitInstance());
    pump_pending_messages();
    EXPECT_EQ(app_->sdi_frame->ConsoleView()->toPlainText().toStdString(), ">");
}

TEST_F(Console, AnAnswerWithoutALineEndIsNotGluedToTheNextPrompt) {
    // Puts back by hand the prompt that SetUp cleared. The answer "42" brings no line end, so one
    // is added before the next ">"; "\t1\n" brings its own and gets none.
    view->AppendEngineText(">");
    QTest::keyClicks(view, "message 6 * 7");
    QTest::keyClick(view, Qt::Key_Return);
    pump_pending_messages();
    EXPECT_EQ(view->toPlainText().toStdString(), ">message 6 * 7\n42\n>");
    // An answer that ends its line gets no blank line before the prompt.
    QTest::keyClicks(view, "x = 1");
    QTest::keyClick(view, Qt::Key_Return);
    pump_pending_messages();
    EXPECT_EQ(view->toPlainText().toStdString(), ">message 6 * 7\n42\n>x = 1\n\t1\n>");
}

TEST_F(Console, From1000LinesOnTheFirst200Go) {
    for (int i = 1; i <= 999; ++i)
        view->AppendEngineText("line " + std::to_string(i) + "\r\n");
    EXPECT_EQ(view->document()->blockCount(), 1000); // the last line is the empty one
    EXPECT_EQ(view->document()->firstBlock().text(), "line 1");
    view->AppendEngineText("line 1000\r\n");
    EXPECT_EQ(view->document()->blockCount(), 801);
    EXPECT_EQ(view->document()->firstBlock().text(), "line 201");
    EXPECT_EQ(view->document()->lastBlock().previous().text(), "line 1000");
}

TEST_F(Console, EngineOutputArrivesThroughAPostedMessage) {
    EXPECT_EQ(write_console_text("posted\r\n"), 1);
    EXPECT_TRUE(view->toPlainText().isEmpty()); // not before the message is delivered
    pump_pending_messages();
    EXPECT_EQ(view->toPlainText(), "posted\n");
}

TEST_F(Console, OutputBeforeTheConsoleExistsIsDropped) {
    // After this call the engine has no console to write to: the write returns 0 and pumping
    // brings nothing. The view itself must survive the call, as it is read below.
    CreateSDIFrame(0);
    EXPECT_EQ(write_console_text("lost\r\n"), 0);
    pump_pending_messages();
    EXPECT_TRUE(view->toPlainText().isEmpty());
}

TEST_F(Console, EnterOnAnEmptyLineEndsTheEnginesWaitWithCrLf) {
    view->setFocus();
    // Queued first because read_console_line does not return until a line is entered; the key
    // press is delivered from inside that wait.
    QTimer::singleShot(0, view, [this] { QTest::keyClick(view, Qt::Key_Return); });
    char line[64] = "unchanged";
    EXPECT_EQ(read_console_line(line, sizeof line), 0);
    EXPECT_STREQ(line, "\r\n");
}

TEST_F(Console, ALineTypedWhileTheEngineWaitsGoesToItWithoutThePrompt) {
    // The typed line reads ">hello" in the view, but the engine must get "hello" and the line end
    // without the prompt.
    view->AppendEngineText(">");
    QTimer::singleShot(0, view, [this] {
        QTest::keyClicks(view, "hello");
        QTest::keyClick(view, Qt::Key_Return);
    });
    char line[64] = "";
    read_console_line(line, sizeof line);
    EXPECT_STREQ(line, "hello\r\n");
}

TEST_F(Console, AStatementTypedInTheConsoleRunsAndItsOutputAppears) {
    QTest::keyClicks(view, "message 6 * 7");
    QTest::keyClick(view, Qt::Key_Return);
    pump_pending_messages();
    EXPECT_TRUE(view->toPlainText().contains("42")) << view->toPlainText().toStdString();
    QTest::keyClicks(view, "startup"); // the example's greeting
    QTest::keyClick(view, Qt::Key_Return);
    pump_pending_messages();
    EXPECT_TRUE(view->toPlainText().contains("Welcome to the site designer."));
    // A statement over several lines waits for the rest of it in the console.
    QTimer::singleShot(0, view, [this] {
        QTest::keyClicks(view, "message \"done\"");
        QTest::keyClick(view, Qt::Key_Return);
        QTest::keyClicks(view, "end");
        QTest::keyClick(view, Qt::Key_Return);
    });
    // The timer above has to be set before this block is opened: the wait for the rest of the
    // statement takes over, and the queued keys are what ends it.
    QTest::keyClicks(view, "begin");
    QTest::keyClick(view, Qt::Key_Return);
    pump_pending_messages();
    EXPECT_TRUE(view->toPlainText().contains("done")) << view->toPlainText().toStdString();
}

TEST_F(Console, TheConsoleFrameHasTheHiddenRootWindowUntilExit) {
    CMeroRoot *root = RootWindow();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->parentWidget(), app_->main_window);
    EXPECT_FALSE(root->isVisible());
    // The handle is taken while the window lives; after ExitInstance the root pointer may no
    // longer be used.
    WindowHandle window = root->Handle();
    app_->ExitInstance();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(RootWindow(), nullptr);
    app_.reset();
}

TEST_F(Console, ClosingTheConsoleEndsTheProgram) {
    WindowHandle frame = app_->sdi_frame->Handle();
    SendMessage(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(QuitFlag, 1);
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_EQ(app_->main_window, nullptr);
    bool timed_out = false;
    QObject guard;
    // If closing posted no quit message, the loop below would run for ever. After three seconds
    // this ends it with 1 instead of the expected 0. The guard is destroyed before timed_out,
    // which cancels the timer before its reference goes stale.
    QTimer::singleShot(3000, &guard, [&] {
        timed_out = true;
        PostQuitMessage(1);
    });
    EXPECT_EQ(run_application_loop(), 0);
    EXPECT_FALSE(timed_out);
}

} // namespace
