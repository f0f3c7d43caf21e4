// tessary: the program. It starts the application object on the command line and runs the
// message loop until the program is asked to end.
#include "app/command_line.h"
#include "app/merownd_app.h"
#include "builtins/builtin_table.h"
#include "builtins/chart_refresh_queue.h"
#include "calc/chart/chart_hooks.h"
#include "fields/painter_seams.h"

#include <QApplication>

#include <cstdio>

#ifndef TESSARY_VERSION
#define TESSARY_VERSION "0.1"
#endif

namespace {

constexpr const char *usage =
    "usage: tessary [/DEBUG] [--kb PATH] [--help] [--version]\n"
    "  /DEBUG     open the engine console, even without the application knowledge base\n"
    "  --kb PATH  open the knowledge base PATH (its .dta, .bt and .ink files) instead of\n"
    "             zarnKB beside the program\n";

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
    QApplication qt(argc, argv);
    PainterHooks().drawChart = DrawChartOfField;
    SetChartRedrawer(RedrawChartOfField);
    int status;
    {
        CMerowndApp app({line, {}, {}, {}, RegisterBuiltins, FlushPendingChartRefresh});
        status = app.Run();
    }
    // Windows destroyed at exit are deleted before the toolkit goes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return status;
}
