// frontdoor: shows the HTML start page its INI file names and offers the page a small script
// interface. The exit code is always 0.
#include "launchers/frontdoor/frontdoor_app.h"

#include <QApplication>
#include <QDir>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

int main(int argc, char **argv) {
    // The web engine refuses to start as root with its sandbox; the launcher shows local pages
    // only, so it starts without it and says so.
    if (::geteuid() == 0 && !std::getenv("QTWEBENGINE_DISABLE_SANDBOX")) {
        ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
        std::fputs("frontdoor: running as root: the web engine's sandbox is off\n", stderr);
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    auto view = InitInstance(QCoreApplication::applicationFilePath().toStdString(),
                             QDir::currentPath().toStdString());
    if (view) {
        view->Run();
        app.exec();
    }
    return 0;
}
