// The real engine's tests share one application made as the program makes it, and the
// script engine; as root the engine's sandbox cannot start and is turned off.
#include "engine/init.h"
#include "platform/gui/tests/application_environment.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

int main(int argc, char **argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The engine draws through the scene graph: without a GPU, in software.
    setenv("QT_QUICK_BACKEND", "software", 0);
    if (geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    // As the program does: a scene graph in software shares no GL context.
    if (qgetenv("QT_QUICK_BACKEND") != "software")
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return run_tests_in_application(argc, argv, "html_host_web_tests",
                                    [] { ASSERT_TRUE(start_sandboxed_script_engine()); });
}
