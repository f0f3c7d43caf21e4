#include "ratio_reporter.h"

#include <cstdio>

void EffectsReporter::ReportRuns(const std::vector<Run> &runs) {
    for (const Run &r : runs)
        for (const auto &[key, counter] : r.counters)
            counters_[r.run_name.function_name][key] = counter.value;
    RatioReporter::ReportRuns(runs);
}

void EffectsReporter::Finalize() {
    RatioReporter::Finalize();
    for (const auto &[name, counters] : counters_) {
        auto p99 = counters.find("p99_ms");
        if (p99 != counters.end())
            std::printf("\n%s: p99 %.2f ms per call, %.0f%% of a 16 ms frame\n", name.c_str(),
                        p99->second, counters.at("frame_share") * 100);
    }
}
