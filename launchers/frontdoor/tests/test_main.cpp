// The launcher's tests share one application, made the way the web engine needs it; as
// root the engine's sandbox cannot start and is turned off.
#include "platform/gui/tests/application_environment.h"

#include <QCoreApplication>

#include <cstdlib>
#include <unistd.h>

int main(int argc, char **argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_QUICK_BACKEND", "software", 0);
    if (geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return run_tests_in_application(argc, argv, "frontdoor_tests");
}
