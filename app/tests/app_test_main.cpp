// The application tests share one toolkit application object (windows are offscreen) and the
// program's layers, installed once as the program's entry does. The tests hold the engine's
// memory for the whole run, so that an application object ending does not free the memory the
// next one's engine start still finds.
#include "engine/init.h"
#include "platform/base/code_page.h"
#include "platform/gui/gui_platform.h"
#include "program/window_layers.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

int main(int argc, char **argv) {
    testing::InitGoogleTest(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    engine_attach_memory();
    init_gui_platform(LANG_ENGLISH); // for the tests that run loops without a start-up
    InstallWindowLayers();
    return RUN_ALL_TESTS();
}
