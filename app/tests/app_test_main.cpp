// The application tests share one toolkit application object (windows are offscreen). The
// tests hold the engine's memory for the whole run, so that an application object ending
// does not free the memory the next one's engine start still finds.
#include "engine/init.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

int main(int argc, char **argv) {
    testing::InitGoogleTest(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    engine_attach_memory();
    return RUN_ALL_TESTS();
}
