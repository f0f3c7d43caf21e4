// "set_cursor" from a script: the cursor it shows and what it answers.
#include "builtins_test_support.h"

#include <QApplication>
#include <QCursor>
#include <QTest>
#include <QWidget>

namespace {

using CursorBuiltins = BuiltinsTest;

TEST_F(CursorBuiltins, SetCursorShowsANamedCursorAndRefusesOthers) {
    QWidget window;
    window.resize(100, 100);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QCursor::setPos(window.mapToGlobal(QPoint(50, 50)));
    script("crb_a = set_cursor \"wait\"");
    EXPECT_EQ(text_of("crb_a"), "yes");
    EXPECT_EQ(window.cursor().shape(), Qt::WaitCursor);
    // Names are exact, and a cursor file that does not exist is none: the cursor stays.
    script("crb_b = set_cursor \"Wait\"\ncrb_c = set_cursor \"/no/such/pointer.cur\"\n"
           "crb_d = set_cursor 3");
    EXPECT_EQ(text_of("crb_b"), "no");
    EXPECT_EQ(text_of("crb_c"), "no");
    EXPECT_EQ(text_of("crb_d"), "no");
    EXPECT_EQ(window.cursor().shape(), Qt::WaitCursor);
    script("crb_a = set_cursor \"ibeam\"");
    EXPECT_EQ(window.cursor().shape(), Qt::IBeamCursor);
}

} // namespace
