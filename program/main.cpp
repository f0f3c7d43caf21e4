// tessary: the program. It starts the application object on the command line and runs the
// message loop until the program is asked to end.
#include "app/command_line.h"
#include "app/merownd_app.h"
#include "builtins/application_builtin_table.h"
#include "builtins/shell/settings_change.h"
#include "calc/chart/chart_refresh_queue.h"
#include "canvas/editing/groups.h"
#include "platform/base/windows_folder.h"
#include "program/startup_logo_binding.h"
#include "program/window_layers.h"

#include <QApplication>
#include <QByteArrayView>
#include <QStandardPaths>
#include <QtGlobal>

#include <clocale>
#include <cstdio>
#include <cstdlib>

#ifndef TESSARY_VERSION
#define TESSARY_VERSION "0.1"
#endif

namespace {

constexpr const char *usage =
    "usage: tessary [/DEBUG] [--kb PATH] [--help] [--version]\n"
    "  /DEBUG     open the engine console, even without the application knowledge base\n"
    "  --kb PATH  open the knowledge base PATH (its .dta, .bt and .ink files) instead of\n"
    "             zarnKB beside the program\n";

// The toolkit ends the process when it finds no display, after lines of its own; a user
// gets one line saying why instead.
void report_missing_display(QtMsgType type, const QMessageLogContext &context,
                            const QString &text) {
    if (type == QtFatalMsg) {
        const char *display = std::getenv("DISPLAY");
        std::fprintf(stderr, "tessary: no display could be opened (DISPLAY=%s)\n",
                     display && *display ? display : "unset");
        std::_Exit(1);
    }
    if (QByteArrayView(context.category ? context.category : "").startsWith("qt.qpa")) return;
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

} // namespace

int main(int argc, char **argv) {
    CommandLine line = parse_command_line(argc, argv);
    if (!line.error.empty()) {
        std::fprintf(stderr, "tessary: %s\n%s", line.error.c_str(), usage);
        return 2;
    }
    if (line.show_help) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (line.show_version) {
        std::printf("tessary %s\n", TESSARY_VERSION);
        return 0;
    }
    QtMessageHandler toolkit_handler = qInstallMessageHandler(report_missing_display);
    // The HTML editing engine, unless told otherwise, draws its scene graph in software, which
    // every X server can show, and then uses no GL context. Only a scene graph on the GPU
    // shares the toolkit's GL contexts: making the shared one at start loads the whole GL
    // stack, which took most of the start.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
    if (qgetenv("QT_QUICK_BACKEND") != "software")
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication qt(argc, argv);
    // The toolkit takes the user's locale; numbers in knowledge bases, pages and style sheets
    // are written and read with a decimal point whatever that locale's is.
    std::setlocale(LC_NUMERIC, "C");
    qInstallMessageHandler(toolkit_handler);
    if (!ShowStartupLogo()) return 1;
    // The monitor settings and the gamma table are each user's own.
    platform_set_windows_folder(
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString() +
        "/tessary");
    InstallWindowLayers();
    WatchSystemSettings();
    int status;
    {
        CMerowndApp app({line, {}, {}, {}, RegisterBuiltins, FlushPendingChartRefresh, [] {
                             PurgeDeletedGroups();
                         }});
        status = app.Run();
    }
    // Windows destroyed at exit are deleted before the toolkit goes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return status;
}
