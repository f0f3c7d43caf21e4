// The web page thumbnails' tests share one application on the real HTML engine, made as the
// program makes it; as root the engine's sandbox cannot start and is turned off.
#include "platform/gui/tests/application_environment.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QtGlobal>

#include <cstdlib>
#include <unistd.h>

int main(int argc, char **argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The engine draws through the scene graph: without a GPU, in software.
    setenv("QT_QUICK_BACKEND", "software", 0);
    if (geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    if (qgetenv("QT_QUICK_BACKEND") != "software")
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return run_tests_in_application(argc, argv, "browser_web_tests");
}
