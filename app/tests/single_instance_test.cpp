#include "app/single_instance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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

} // namespace
