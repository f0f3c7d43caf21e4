// The painting benchmarks, with our time against each peer's printed at the end.
#include "interleaved.h"
#include "ratio_reporter.h"

#include "engine/init.h"
#include "platform/base/code_page.h"
#include "platform/gui/gui_platform.h"

#include <QApplication>

#include <benchmark/benchmark.h>

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    init_gui_platform(LANG_ENGLISH);
    if (!start_sandboxed_script_engine()) return 1;
    InitializeInterleaved(&argc, argv);
    RatioReporter reporter({{"BM_PaintPage/100", "BM_QPainterPage/100"},
                            {"BM_PaintPage/100", "BM_CairoPage/100"},
                            {"BM_PaintPage/150", "BM_QPainterPage/150"},
                            {"BM_PaintPage/150", "BM_CairoPage/150"},
                            {"BM_FlattenCurves", "BM_FixedStepCurves"},
                            {"BM_FlattenCurves", "BM_QPainterPathCurves"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
