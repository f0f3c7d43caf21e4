/*
 * Gathers counter values by function name as runs are reported, then prints the median of p99_ms
 * after the base class has finished its own output.
 */
#include "ratio_reporter.h"

#include <algorithm>
#include <cstdio>

void EffectsReporter::ReportRuns(const std::vector<Run> &runs) {
    // Only the runs themselves: the aggregates of repetitions carry spreads in the same names.
    for (const Run &r : runs)
        if (r.run_type == Run::RT_Iteration && !r.error_occurred)
            for (const auto &[key, counter] : r.counters)
                counters_[r.run_name.function_name][key].push_back(counter.value);
    RatioReporter::ReportRuns(runs);
}

void EffectsReporter::Finalize() {
    RatioReporter::Finalize();
    // Takes a copy, so sorting leaves the stored order alone. With four values it picks the third,
    // and it needs at least one.
    auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    for (const auto &[name, counters] : counters_) {
        auto p99 = counters.find("p99_ms");
        // Benchmarks without this counter, such as those reporting just Mpx/s, print no line here.
        if (p99 == counters.end() || p99->second.empty()) continue;
        double ms = median(p99->second);
        // A median of 4 ms prints as 25% of a frame.
        std::printf("\n%s: p99 %.2f ms per call, %.0f%% of a 16 ms frame (median of %zu runs)\n",
                    name.c_str(), ms, ms / 16.0 * 100, p99->second.size());
    }
}
