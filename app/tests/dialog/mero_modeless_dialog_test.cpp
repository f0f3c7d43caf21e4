// Dialog bars of dialog-kind script windows: the map and unmap notifications with the frame, a
// fixed bar, the floating frame's close box and the bar's control id.
#include "dialog_bar_fixture.h"

#include "app/canvas_view_services.h"
#include "fields/canvas_view_providers.h"
#include "records/layout_box.h"

#include "platform/gui/accelerators.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/message_ids.h"
#include "platform/gui/message_params.h"
#include "platform/gui/window.h"
#include "platform/gui/window_handles.h"
#include "testing/hook_swap.h"

#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <vector>

namespace {

// The notes pile up in one string until clear_notes empties it, so each expected text lists
// everything since the last clearing. Clearing after the first show drops whatever opening the
// frame wrote.
TEST_F(DialogBar, HidingTheFrameUnmapsOnceAndShowingItMapsOnceAPlainHideSendsNothing) {
    CMeroModelessDialog *b = bar("left");
    ASSERT_NE(b, nullptr);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    EXPECT_EQ(record->shown, 1);
    clear_notes();
    frame->hide();
    EXPECT_EQ(notes(), "unmap;");
    EXPECT_EQ(record->shown, 0);
    // Nothing is cleared in between, so the string still begins with the unmap from the hide. A
    // second map or unmap would show up as an extra entry.
    frame->show();
    QApplication::processEvents();
    EXPECT_EQ(notes(), "unmap;map;");
    clear_notes();
    // Here the bar is hidden by itself while its frame stays visible, and no note may be written.
    b->hide();
    EXPECT_EQ(notes(), "");
}

TEST_F(DialogBar, AFixedBarCannotBeMovedOrFloated) {
    CMeroModelessDialog *loose = bar("left");
    CMeroModelessDialog *fixed = bar("right", true);
    ASSERT_NE(loose, nullptr);
    ASSERT_NE(fixed, nullptr);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    EXPECT_EQ(fixed->m_fixed, 1);
    EXPECT_FALSE(fixed->features() & QDockWidget::DockWidgetFloatable);
    EXPECT_FALSE(fixed->features() & QDockWidget::DockWidgetMovable);
    // A double click on the title floats a bar that may float, and not a fixed one.
    EXPECT_FALSE(loose->isFloating());
    EXPECT_FALSE(fixed->isFloating());
    // The point lies in the bar's title strip, and the clicks go to the dock widget itself rather
    // than to its content, because the title is what reacts to a double click.
    const QPoint title(20, 6);
    QTest::mouseDClick(loose, Qt::LeftButton, {}, title);
    QTest::mouseDClick(fixed, Qt::LeftButton, {}, title);
    EXPECT_TRUE(loose->isFloating());
    EXPECT_FALSE(fixed->isFloating());
    save_picture(frame, "frame_with_fixed_bar");
}

TEST_F(DialogBar, TheFloatingFrameIsWatchedOnceAndItsCloseBoxClosesTheRecord) {
    CMeroModelessDialog *b = bar("left");
    ASSERT_NE(b, nullptr);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    b->float_at(frame->geometry().topLeft() + QPoint(40, 40));
    // Each move is another chance for the floating bar to be entered in FloatingDialogBars again.
    // The count below must still be 1 after three of them.
    for (int step = 1; step <= 3; ++step)
        b->move(b->pos() + QPoint(5, 5));
    QApplication::processEvents();
    EXPECT_EQ(std::count(FloatingDialogBars.begin(), FloatingDialogBars.end(), b), 1);

    // Refused: the record stays open and the bar goes away all the same.
    set_answer(false);
    clear_notes();
    b->close();
    EXPECT_EQ(notes(), "unmap;close;");
    EXPECT_EQ(record->closed, 0);
    EXPECT_FALSE(b->isVisible());

    // The refused close only hid the bar, so the same bar can be shown again and closed a second
    // time. The notes are then identical for both answers; only record->closed and
    // WindowClosePending tell them apart.
    b->show();
    QApplication::processEvents();
    set_answer(true);
    clear_notes();
    b->close();
    EXPECT_EQ(notes(), "unmap;close;");
    EXPECT_EQ(record->closed, 1);
    EXPECT_EQ(WindowClosePending, 1);
}

TEST_F(DialogBar, TheBarsContentShowsTheWindowsPage) {
    CMeroModelessDialog *b = bar("left");
    ASSERT_NE(b, nullptr);
    // RGB keeps red in the lowest byte, so this blue is 0xFF0000 as a number, while QColor below
    // takes its channels in red, green, blue order. A swapped conversion would give red and fail.
    record->layoutBox->background = RGB(0, 0, 255);
    const HookSwap<CanvasViewServices> services_swap(ViewServices());
    InstallCanvasViewServices();
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    // The widget is rendered into a picture of its own, so other windows on the screen don't
    // matter. The middle pixel keeps clear of the edges.
    QImage picture = b->widget()->grab().toImage();
    EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() / 2), QColor(0, 0, 255));
}

TEST_F(DialogBar, TheBarsControlIdIsFreeAgainAfterItGoes) {
    // A QPointer turns null when its object is destroyed, which is how the test sees that the bar
    // is really gone. The id has to be copied out before that.
    QPointer<CMeroModelessDialog> b = bar("top");
    ASSERT_NE(b, nullptr);
    const int id = b->m_controlId;
    EXPECT_GE(id, kFirstControlId);
    EXPECT_EQ(GetDlgCtrlID(b->handle()), id);
    // Setting closed only marks the record; CloseMarkedWindows does the closing. No event loop
    // runs here, so a deletion left to deleteLater takes place only when the DeferredDelete events
    // are sent by hand.
    record->closed = 1;
    CloseMarkedWindows();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(b.isNull());
    // The lowest free id comes first: the bar's is the one handed out again.
    EXPECT_EQ(AllocControlId(), id);
}
TEST_F(DialogBar, TooltipsTheScriptEnablesLaterComeOnWithTheNextMessage) {
    CMeroModelessDialog *b = bar("left");
    ASSERT_NE(b, nullptr);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    const WindowHandle content = handle_of(b->widget());
    record->toolTipsEnabled = 0;
    // The tools are switched off first, so that finding them active at the end can only come from
    // the second mouse move.
    activate_dialog_tools(content, false);
    QTest::mouseMove(b->widget(), QPoint(5, 5));
    EXPECT_FALSE(dialog_tools_active(content)) << "still disabled";
    record->toolTipsEnabled = 1;
    QTest::mouseMove(b->widget(), QPoint(6, 6));
    EXPECT_TRUE(dialog_tools_active(content));
}

// The frame's accelerators translate keys pressed in its bars, docked or floating.
std::vector<int> frame_commands;
// The procedure the frame had before the test; note_frame_command passes every message on to it,
// so the frame goes on working while it is watched.
WindowProc frame_procedure = nullptr;
// The low word of WM_COMMAND's wparam is the command id. The high word tells where the command
// came from and is left out of the record.
LResult note_frame_command(WindowHandle window, MessageId message, WParam wparam, LParam lparam) {
    if (message == WM_COMMAND) frame_commands.push_back(LOWORD(wparam));
    return CallWindowProc(frame_procedure, window, message, wparam, lparam);
}

// A floating QDockWidget is a top-level window of its own, so its keys don't pass through the
// frame by way of the parent chain. The same key is therefore pressed once docked and once
// floating.
TEST_F(DialogBar, TheFramesAcceleratorsReachKeysPressedInTheBar) {
    CMeroModelessDialog *b = bar("left");
    ASSERT_NE(b, nullptr);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    const WindowHandle frame_handle = handle_of(frame);
    ASSERT_NE(frame_handle, 0u);
    constexpr int COMMAND = 4321;
    install_accelerators(frame_handle, {Accel{FVIRTKEY | FCONTROL, 'K', COMMAND}}, nullptr);
    frame_commands.clear();
    frame_procedure = SetWindowProc(frame_handle, note_frame_command);
    QTest::keyClick(b->widget(), Qt::Key_K, Qt::ControlModifier);
    b->float_at(frame->geometry().topLeft() + QPoint(40, 40));
    QApplication::processEvents();
    ASSERT_TRUE(b->isFloating());
    QTest::keyClick(b->widget(), Qt::Key_K, Qt::ControlModifier);
    // K without Control must not match the accelerator, so three key presses give only two
    // commands.
    QTest::keyClick(b->widget(), Qt::Key_K);
    // The old procedure goes back while the frame still exists, so that no later message to it
    // ends up in the recorder.
    SetWindowProc(frame_handle, frame_procedure);
    remove_accelerators(frame_handle);
    EXPECT_EQ(frame_commands, (std::vector<int>{COMMAND, COMMAND}));
}
} // namespace
