/*
 * Runs several instance guards inside one process and checks which of them may start. Create
 * succeeds for the first guard of a program name, folder and display session; a later one is
 * refused and makes the first bring its window forward. The first reacts through its event loop,
 * so the tests pump events with a time limit. Each test uses its own temporary folder, which keeps
 * the locks apart, and tests that alter the display variables put them back.
 */
#include "platform/gui/single_instance.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

TEST(SingleInstance, ASecondStartRestoresTheFirstsMinimisedWindowAndIsRefused) {
    QTemporaryDir dir;
    QWidget window;
    window.showMinimized();
    CSingleInstance first;
    ASSERT_TRUE(first.Create("tessary", dir.path()));
    first.SetMainWindow(&window);
    {
        // The second guard is gone before the wait begins, so its request must have been handed
        // over by the time Create returns.
        CSingleInstance second;
        EXPECT_FALSE(second.Create("tessary", dir.path()));
    }
    QElapsedTimer waited;
    waited.start();
    // Both guards share this thread, so the window can only be restored while events are handled
    // here. The loop gives up after five seconds and leaves the verdict to the checks below.
    while (window.isMinimized() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isVisible());
}

TEST(SingleInstance, ASecondStartBringsTheFirstsModalDialogToTheFront) {
    QTemporaryDir dir;
    QWidget window, other;
    window.show();
    CSingleInstance first;
    ASSERT_TRUE(first.Create("tessary", dir.path()));
    first.SetMainWindow(&window);
    QDialog dialog(&window);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    other.show();
    other.activateWindow();
    QElapsedTimer waited;
    waited.start();
    // Activation arrives asynchronously. Waiting until the other window is active makes sure that
    // the later change comes from the second start.
    while (QApplication::activeWindow() != &other && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_EQ(QApplication::activeWindow(), &other);
    {
        CSingleInstance second;
        EXPECT_FALSE(second.Create("tessary", dir.path()));
    }
    waited.restart();
    // The dialog is expected in front, not the window given to SetMainWindow, because an
    // application modal dialog blocks input to that window.
    while (QApplication::activeWindow() != &dialog && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(QApplication::activeWindow(), &dialog);
}

TEST(SingleInstance, ASecondStartBeforeTheFirstListensEndsQuietly) {
    // A variable that was not set comes back as a null array, which differs from an empty one.
    // Both are removed so that the lock carries the plain name used below.
    const QByteArray display = qgetenv("DISPLAY"), wayland = qgetenv("WAYLAND_DISPLAY");
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    QTemporaryDir dir;
    // A first instance that holds its lock and has no socket yet.
    const QByteArray lock = QFile::encodeName(dir.path() + "/tessary.lock");
    const int fd = ::open(lock.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    // An flock lock belongs to the open file description, so it also shuts out a second open of
    // the same file within this process.
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    CSingleInstance second;
    EXPECT_FALSE(second.Create("tessary", dir.path()));
    ::close(fd);
    // Closing the only descriptor releases the lock. The test does not delete the file, so what
    // counts is the lock and not whether the file exists.
    CSingleInstance after;
    EXPECT_TRUE(after.Create("tessary", dir.path()));
    for (auto [name, value] :
         {std::pair{"DISPLAY", display}, std::pair{"WAYLAND_DISPLAY", wayland}})
        if (!value.isNull()) qputenv(name, value);
}

TEST(SingleInstance, TheLockIsFreeAgainOnceTheFirstInstanceEnds) {
    QTemporaryDir dir;
    {
        CSingleInstance first;
        ASSERT_TRUE(first.Create("tessary", dir.path()));
    }
    CSingleInstance next;
    EXPECT_TRUE(next.Create("tessary", dir.path()));
    // Another program name in the same folder gets its own lock, even while the guard above still
    // holds its one.
    CSingleInstance other_program;
    EXPECT_TRUE(other_program.Create("frontdoor", dir.path()));
}

// One instance per display session: a start on another display is a first instance there.
TEST(SingleInstance, EachDisplaySessionHasItsOwnInstance) {
    const QByteArray display = qgetenv("DISPLAY"), wayland = qgetenv("WAYLAND_DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    QTemporaryDir dir;
    qputenv("DISPLAY", ":7");
    CSingleInstance first;
    EXPECT_TRUE(first.Create("tessary", dir.path()));
    qputenv("DISPLAY", ":8");
    CSingleInstance other_display;
    EXPECT_TRUE(other_display.Create("tessary", dir.path()));
    // Back on the first display, whose guard is still alive, so the same name is refused there
    // while the one on :8 keeps running.
    qputenv("DISPLAY", ":7");
    {
        CSingleInstance same_display;
        EXPECT_FALSE(same_display.Create("tessary", dir.path()));
    }
    // This test set DISPLAY itself, so a variable that was absent before has to be removed again
    // and not just left alone.
    for (auto [name, value] :
         {std::pair{"DISPLAY", display}, std::pair{"WAYLAND_DISPLAY", wayland}})
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
}

} // namespace
