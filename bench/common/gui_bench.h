// Start-up and run shared by the benchmarks that need windows: an offscreen application unless
// a platform is named, the platform layer in English and a sandboxed script engine; then the
// set-up of the benchmark itself, the benchmarks interleaved and the ratios of their pairs.
#pragma once

#include "interleaved.h"
#include "ratio_reporter.h"

#include "engine/init.h"
#include "platform/base/code_page.h"
#include "platform/gui/gui_platform.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// Answers the process's exit status; a set-up that answers false stops it with 1.
inline int RunGuiBenchmarks(int argc, char **argv,
                            std::vector<std::pair<std::string, std::string>> pairs,
                            const std::function<bool()> &setUp = {}) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    init_gui_platform(LANG_ENGLISH);
    if (!start_sandboxed_script_engine()) {
        std::fprintf(stderr, "the script engine did not start\n");
        return 1;
    }
    if (setUp && !setUp()) return 1;
    InitializeInterleaved(&argc, argv);
    RatioReporter reporter(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
