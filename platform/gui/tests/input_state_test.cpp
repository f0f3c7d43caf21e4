/*
 * Sends key and mouse events to widgets and reads the resulting state through the Win32-style
 * calls, then does the same for the tick count, the wait cursor, point mapping and message boxes.
 * The key states, the wait cursor depth and the message box hook outlive a single test. The tests
 * therefore release what they press, bring the depth back to 0 and put the earlier hook back.
 */
#include "platform/gui/input_state.h"

#include "platform/gui/message_box.h"
#include "platform/gui/window.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

TEST(InputState, KeyStateFollowsTheEventsSeen) {
    QWidget w;
    w.show();
    QTest::keyPress(&w, Qt::Key_Shift);
    EXPECT_TRUE(GetKeyState(VK_SHIFT) & 0x8000);
    // The result has to be a signed 16-bit value: the down bit 0x8000 is then also its sign, and
    // callers may test either way.
    EXPECT_TRUE(GetKeyState(VK_SHIFT) < 0);
    EXPECT_TRUE(GetAsyncKeyState(VK_SHIFT) & 0x8000);
    // Compared with its own earlier value, as keys pressed before this test may have left the
    // toggle bit at 0 or 1.
    int toggled = GetKeyState(VK_SHIFT) & 1;
    QTest::keyRelease(&w, Qt::Key_Shift);
    EXPECT_FALSE(GetKeyState(VK_SHIFT) & 0xF000);
    EXPECT_EQ(GetKeyState(VK_SHIFT) & 1, toggled); // the toggle changes on presses only
    QTest::keyClick(&w, Qt::Key_Shift);
    EXPECT_NE(GetKeyState(VK_SHIFT) & 1, toggled);
    QTest::mousePress(&w, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_TRUE(GetKeyState(VK_LBUTTON) & 0x8000);
    QTest::mouseRelease(&w, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_FALSE(GetKeyState(VK_LBUTTON) & 0x8000);
    // Codes outside 0 to 255 read as a key that is up and not toggled.
    EXPECT_EQ(GetKeyState(-1), 0);
    EXPECT_EQ(GetKeyState(256), 0);
}

TEST(InputState, TickCountAdvancesWithTheSteadyClock) {
    std::uint32_t start = GetTickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::uint32_t elapsed = GetTickCount() - start; // unsigned, so wrap-around is harmless
    EXPECT_GE(elapsed, 20u);
    // The upper bound is wide so that a busy machine does not fail the test, yet a wrong unit such
    // as microseconds would.
    EXPECT_LT(elapsed, 10000u);
}

TEST(InputState, WaitCursorHasADepth) {
    EXPECT_EQ(wait_cursor_depth(), 0);
    BeginWaitCursor();
    BeginWaitCursor();
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EndWaitCursor();
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    // Setting the depth returns the one it replaces and takes the override cursor away at 0;
    // handing the saved 1 back brings the cursor on again.
    int saved = set_wait_cursor_depth(0); // around a common dialog
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    set_wait_cursor_depth(saved);
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    EndWaitCursor();
    EndWaitCursor(); // one end too many changes nothing
    EXPECT_EQ(wait_cursor_depth(), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(InputState, WindowsFromPointsAndCoordinateMapping) {
    QWidget top;
    top.setGeometry(100, 100, 300, 200);
    auto *child = new QWidget(&top);
    child->setGeometry(40, 30, 100, 100);
    auto *plain = new QWidget(child); // no window of ours: its point belongs to the child
    plain->setGeometry(10, 10, 20, 20);
    WindowHandle t = attach_window(&top, WINDOW_CLASS);
    WindowHandle c = attach_window(child, WINDOW_CLASS);
    top.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
    QPoint p(5, 6);
    // The point is changed in place: from here on p holds screen coordinates, which the later
    // calls rely on.
    ASSERT_TRUE(ClientToScreen(c, p));
    EXPECT_EQ(p, child->mapToGlobal(QPoint(5, 6)));
    EXPECT_EQ(WindowFromPoint(p), c);
    EXPECT_EQ(WindowFromPoint(child->mapToGlobal(QPoint(15, 15))), c);
    // The child covers x 40 to 139 and y 30 to 129 of the top window, so (250, 150) is outside it.
    EXPECT_EQ(WindowFromPoint(top.mapToGlobal(QPoint(250, 150))), t);
    ASSERT_TRUE(ScreenToClient(t, p));
    // The child's (5, 6) plus its place at (40, 30) in the top window.
    EXPECT_EQ(p, QPoint(45, 36));
    EXPECT_TRUE(set_window_cursor(c, IDC_CROSS));
    EXPECT_EQ(child->cursor().shape(), Qt::CrossCursor);
    EXPECT_FALSE(set_window_cursor(c, 12345));
}

std::string boxed_text;
// Stands in for the user: it records what the box would have shown and answers No.
int answer_no(WindowHandle, const char *text, const char *caption, std::uint32_t type) {
    boxed_text = std::string(caption) + ": " + text + " " + std::to_string(type);
    return IDNO;
}

TEST(InputState, MessageBoxesGoToTheTestHook) {
    MessageBoxHook previous = set_message_box_hook(answer_no);
    EXPECT_EQ(MessageBox(0, "Continue ?", "zarn", MB_YESNO | MB_ICONQUESTION), IDNO);
    // 36 is MB_YESNO (4) plus MB_ICONQUESTION (32), so the flags arrive unchanged.
    EXPECT_EQ(boxed_text, "zarn: Continue ? 36");
    set_message_box_hook(previous);
}

} // namespace
