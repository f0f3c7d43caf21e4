// The client window's operation feedback: progress texts, bar and caption, the log window,
// the busy state and Stop, also in the middle of a listing the server drips.
#include "client_fixture.h"

#include "dialog_layout.h"
#include "engine_fixture.h"
#include "file_list.h"
#include "ftp_strings.h"
#include "image_button.h"
#include "remote_file_list.h"

#include "zarnftp/zarn_ftp.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <QMouseEvent>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

class Feedback : public ClientTest {
protected:
    QString byte_text() const { return control_of<QLabel>(dialog.get(), id_byte_text)->text(); }
};

// The position grows by the count's delta divided by 256, cut toward zero: 1000 gives 3, then 1500
// more gives 5 for a total of 8, and 1,232,067 more gives 4812. Turning from receiving to sending
// does not restart the delta. Direction 0 empties the text.
TEST_F(Feedback, CountsGiveGroupedByteTextsAndMoveTheBarByDeltas) {
    open_dialog();
    dialog->SetProgressRange(0, 100, 1);
    dialog->SetProgressPosition(0);
    struct Step {
        std::uint32_t count;
        int direction;
        const char *text;
        int position;
    } steps[] = {
        {0, 2, "0 bytes received", 0},
        {1000, 2, "1,000 bytes received", 3},
        {2500, 2, "2,500 bytes received", 8},
        {1234567, 1, "1,234,567 bytes sent", 8 + (1234567 - 2500) / 256},
        // A smaller count is a new file: the delta starts from 0 again.
        {512, 2, "512 bytes received", 8 + (1234567 - 2500) / 256 + 2},
        {600, 0, "", 8 + (1234567 - 2500) / 256 + 2},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.count);
        EXPECT_EQ(dialog->OnTransferProgress(step.count, step.direction), 0);
        EXPECT_EQ(byte_text(), QString::fromUtf8(step.text));
        EXPECT_EQ(dialog->ProgressPosition(), step.position);
    }
    // The dialog's own position has reached 4822 by now and is not clamped; the widget's value
    // stops at the range's maximum.
    EXPECT_EQ(dialog->progress_bar()->value(), 100); // held at its end
}

// A percentage of 0 leaves the caption as the bare title, with no "(0%)" behind it.
TEST_F(Feedback, CaptionShowsHostAndPercentCappedAtOneHundred) {
    open_dialog();
    QString title = ftp_qstring(string_library_title);
    dialog->SetProgressRange(0, 0, 1);
    dialog->UpdateTitle(0);
    dialog->OnTransferProgress(0, 2);
    dialog->OnTransferProgress(100000, 2);
    EXPECT_EQ(dialog->windowTitle(), title); // an empty range gives 0%

    dialog->SetProgressRange(0, 10, 1);
    dialog->SetProgressPosition(0);
    // A count of 0 restarts the delta after the 100000 above, so the next report is worth 15 whole
    // steps: 150% of a range of 10, shown as 100%.
    dialog->OnTransferProgress(0, 2);
    dialog->OnTransferProgress(15 * 256, 2);
    EXPECT_EQ(dialog->windowTitle(), title + "  (100%)");

    dialog->UpdateTitle(42);
    EXPECT_EQ(dialog->windowTitle(), title + "  (42%)");
}

TEST_F(Feedback, CaptionNamesTheConnectedHost) {
    ::mkdir(server.root.c_str(), 0755);
    ASSERT_TRUE(server.start_pyftpd("127.0.0.1", {"--log", server.log}));
    // The profile has to be stored before the window opens, because accepting the chooser connects
    // with the profile it has loaded.
    store_profile("", server.process.port());
    open_dialog(true);
    EXPECT_EQ(dialog->connected_host(), "127.0.0.1");
    dialog->UpdateTitle(42);
    EXPECT_EQ(dialog->windowTitle(), ftp_qstring(string_library_title) + " - 127.0.0.1  (42%)");
}

// Kind 2 is marked "<", kind 1 ">", and kind 0 as well as the unknown 7 get "~". The line break
// goes in front of each line, so the text ends without one.
TEST_F(Feedback, LogLinesAreMarkedByKindAndOnlyWrittenWhileEnabled) {
    open_dialog();
    dialog->log_check()->click();
    ASSERT_TRUE(dialog->LogShown());
    QString before = dialog->LogText();
    dialog->AddLogLine("220 ready", 2);
    dialog->AddLogLine("USER u", 1);
    dialog->AddLogLine("Connecting...", 0);
    dialog->AddLogLine("odd", 7);
    EXPECT_EQ(dialog->LogText(),
              before + "\r\n< 220 ready\r\n> USER u\r\n~ Connecting...\r\n~ odd");
    // Switching the log off keeps the lines already written and drops the new one.
    dialog->EnableLog(false);
    dialog->AddLogLine("NOOP", 1);
    EXPECT_EQ(dialog->LogText(),
              before + "\r\n< 220 ready\r\n> USER u\r\n~ Connecting...\r\n~ odd");
}

TEST_F(Feedback, ALoginIsLoggedWithoutThePassword) {
    ::mkdir(server.root.c_str(), 0755);
    ASSERT_TRUE(server.start_pyftpd("127.0.0.1", {"--log", server.log}));
    store_profile("", server.process.port());
    open_dialog(true);
    QString log = dialog->LogText();
    EXPECT_TRUE(log.contains("\r\n> USER u\r\n")) << log.toStdString();
    EXPECT_TRUE(log.contains("\r\n> PASS ****\r\n")) << log.toStdString();
    // The server is given the password "p", so this would catch the command being logged as it was
    // sent.
    EXPECT_FALSE(log.contains("PASS p"));
    // No line break is expected after this text, since it can be the last line of the log.
    EXPECT_TRUE(log.contains("\r\n~ Connected."));
}

// isVisibleTo asks whether a control would show inside the dialog, so the result depends on the
// panel swap and not on the state of the window itself.
TEST_F(Feedback, BusyStateSwapsThePanelsAndDisablesTheCommands) {
    open_dialog();
    dialog->SetBusy(true);
    EXPECT_TRUE(dialog->stop_button()->isVisibleTo(dialog.get()));
    EXPECT_TRUE(dialog->progress_bar()->isVisibleTo(dialog.get()));
    EXPECT_FALSE(dialog->hint_text()->isVisibleTo(dialog.get()));
    EXPECT_EQ(dialog->panel_group()->title(), "Progress");
    for (int id : {id_close, id_connect, id_browse, id_top_pane, id_bottom_pane, id_top_combo})
        EXPECT_FALSE(control_of<QWidget>(dialog.get(), id)->isEnabled()) << id;
    // Controls that start no transfer, and the pane titles, stay usable while the dialog is busy.
    for (int id : {id_about, id_client_help, id_show_log, id_top_title, id_bottom_title})
        EXPECT_TRUE(control_of<QWidget>(dialog.get(), id)->isEnabled()) << id;
    dialog->SetBusy(false);
    EXPECT_FALSE(dialog->stop_button()->isVisibleTo(dialog.get()));
    EXPECT_EQ(dialog->panel_group()->title(), "Hint");
    for (int id : {id_close, id_connect, id_top_pane, id_bottom_pane})
        EXPECT_TRUE(control_of<QWidget>(dialog.get(), id)->isEnabled()) << id;
}

// PumpMessages returns 1 once for a request to stop and clears it: the second call after the click
// gives 0 again.
TEST_F(Feedback, ClickOnStopOrEscapeOnStopAsksToStop) {
    open_dialog();
    dialog->SetBusy(true);
    EXPECT_EQ(dialog->PumpMessages(), 0);
    EXPECT_EQ(dialog->cursor().shape(), Qt::WaitCursor);
    EXPECT_EQ(dialog->stop_button()->cursor().shape(), Qt::ArrowCursor);

    // The timer fires when events are next processed, so the click arrives inside PumpMessages, as
    // it would during a transfer.
    QTimer::singleShot(0, dialog.get(),
                       [this] { QTest::mouseClick(dialog->stop_button(), Qt::LeftButton); });
    EXPECT_EQ(dialog->PumpMessages(), 1);
    EXPECT_EQ(dialog->PumpMessages(), 0);

    dialog->stop_button()->setFocus();
    // Here the key is delivered before the pump runs, so the request has to be remembered until
    // the next call.
    QTest::keyClick(dialog->stop_button(), Qt::Key_Escape);
    EXPECT_EQ(dialog->PumpMessages(), 1);
    EXPECT_TRUE(shown_boxes.empty()); // Escape on Stop is no exit question
    dialog->SetBusy(false);
}

// The listing blocks the test's own thread, so a second thread supplies the click. The test then
// checks how soon the listing ends, that ABOR was sent, and that the control connection is still
// in step for another command.
TEST_F(Feedback, StopEndsADrippingListingAndTheNextCommandWorks) {
    ASSERT_TRUE(
        server.start_fault_with("drip-list", {"--drip-seconds", "1", "--plain-lists", "2"}));
    ASSERT_EQ(
        FTP_Connect(0, server.host, "u", "p", server.process.port(), 30, "none", "", 0, "", "", 1),
        0);
    // The server's listings never hold the clock probe; changing folders measures no more.
    ftp_library().TimeOffsetMeasured = true;
    open_dialog();
    CFtpRemoteFileList *pane = dialog->top_pane();
    // The pane has to count as remote before ChangeFolder, or it would not list the server's
    // folder.
    pane->m_bRemote = 1;
    dialog->SetBusy(true);
    // The user clicks at a moment of their own: the click waits in the queue for the pump.
    std::atomic<Clock::rep> clicked{0};
    QPushButton *stop = dialog->stop_button();
    QPointF centre = QRectF(stop->rect()).center();
    // The event is made here because the button's geometry belongs to the GUI thread; postEvent
    // may be called from another thread and takes ownership, so it must be on the heap. No release
    // follows, so the press alone has to stop the listing.
    auto *press = new QMouseEvent(QEvent::MouseButtonPress, centre, stop->mapToGlobal(centre),
                                  Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    std::thread user([&] {
        // With a byte each second, 2.3 seconds falls between two bytes, well into the listing.
        std::this_thread::sleep_for(std::chrono::milliseconds(2300));
        clicked = Clock::now().time_since_epoch().count();
        QCoreApplication::postEvent(stop, press);
    });
    pane->ChangeFolder("/");
    auto stopped = Clock::now();
    // The thread uses this function's locals by reference and has to end before they do; after the
    // join the click time is certain to be set.
    user.join();
    dialog->SetBusy(false);
    // A byte a second reaches the pump once a second; the abort's replies come at once.
    EXPECT_LT(stopped - Clock::time_point(Clock::duration(clicked.load())),
              std::chrono::milliseconds(1500));
    std::vector<std::string> commands = server.logged_commands();
    EXPECT_NE(std::find(commands.begin(), commands.end(), "ABOR"), commands.end());
    char folder[256];
    // A leftover reply from the aborted listing would be taken as the answer to this command and
    // make it fail.
    EXPECT_EQ(FTP_ChangeDir("/", folder, sizeof folder), 0);
    EXPECT_STREQ(folder, "/");
}

} // namespace
