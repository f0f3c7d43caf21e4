#include "app/single_instance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <utility>

namespace {

TEST(SingleInstance, ASecondStartRestoresTheFirstsMinimisedWindowAndIsRefused) {
    QTemporaryDir dir;
    QWidget window;
    window.showMinimized();
    CSingleInstance first;
    ASSERT_TRUE(first.Create("tessary", dir.path()));
    first.SetMainWindow(&window);
    {
        CSingleInstance second;
        EXPECT_FALSE(second.Create("tessary", dir.path()));
    }
    QElapsedTimer waited;
    waited.start();
    while (window.isMinimized() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isVisible());
}

TEST(SingleInstance, TheLockIsFreeAgainOnceTheFirstInstanceEnds) {
    QTemporaryDir dir;
    {
        CSingleInstance first;
        ASSERT_TRUE(first.Create("tessary", dir.path()));
    }
    CSingleInstance next;
    EXPECT_TRUE(next.Create("tessary", dir.path()));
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
    qputenv("DISPLAY", ":7");
    {
        CSingleInstance same_display;
        EXPECT_FALSE(same_display.Create("tessary", dir.path()));
    }
    for (auto [name, value] :
         {std::pair{"DISPLAY", display}, std::pair{"WAYLAND_DISPLAY", wayland}})
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
}

} // namespace
