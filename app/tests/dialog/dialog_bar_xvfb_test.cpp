// The dialog bars on a real X server: the close button of a floating bar's frame, pressed with
// the mouse, sends the unmap and close notifications in order. Run under xvfb-run.
#include "dialog_bar_fixture.h"

#include "engine/init.h"
#include "platform/gui/tests/application_environment.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QTest>

#include <cstdlib>

namespace {

TEST_F(DialogBar, TheCloseButtonOfAFloatingBarSendsUnmapThenClose) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    CMeroModelessDialog *b = bar("left");
    ASSERT_NE(b, nullptr);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    b->float_at(frame->geometry().topLeft() + QPoint(60, 60));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(b));
    b->move(b->pos() + QPoint(10, 0));
    QApplication::processEvents();
    auto *close = b->findChild<QAbstractButton *>(QStringLiteral("qt_dockwidget_closebutton"));
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(close->isVisible());
    save_picture(b, "floating_dialog_bar");
    clear_notes();
    QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
    QApplication::processEvents();
    EXPECT_EQ(notes(), "unmap;close;");
    EXPECT_EQ(record->closed, 1);
    EXPECT_FALSE(b->isVisible());
}

} // namespace

int main(int argc, char **argv) {
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    return run_tests_in_application(argc, argv, "dialog_bar_xvfb",
                                    [] { ASSERT_TRUE(start_sandboxed_script_engine()); });
}
