#include "ratio_reporter.h"

#include <cstdio>

void RatioReporter::ReportRuns(const std::vector<Run> &runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run &r : runs) {
        const std::string name = r.run_name.function_name;
        for (const auto &[key, counter] : r.counters)
            counters_[name][key] = counter.value;
        auto it = r.counters.find("Mpx/s");
        if (it != r.counters.end()) rate_[name] = it->second.value;
    }
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::printf("\n%-28s %12s  %-24s %12s %8s\n", "export", "Mpx/s", "peer", "Mpx/s", "ratio");
    for (const Pair &p : pairs_) {
        const double ours = rate_.count("effects/" + p.ours) ? rate_["effects/" + p.ours] : 0;
        if (p.peer.empty() || !rate_.count("peer/" + p.peer)) {
            std::printf("%-28s %12.1f  %-24s %12s %8s\n", p.ours.c_str(), ours, "-", "-", "-");
            continue;
        }
        const double peer = rate_["peer/" + p.peer];
        std::printf("%-28s %12.1f  %-24s %12.1f %8.2f\n", p.ours.c_str(), ours, p.peer.c_str(),
                    peer, peer > 0 ? ours / peer : 0);
    }
    for (const auto &[name, counters] : counters_) {
        auto p99 = counters.find("p99_ms");
        if (p99 != counters.end())
            std::printf("\n%s: p99 %.2f ms per call, %.0f%% of a 16 ms frame\n", name.c_str(),
                        p99->second, counters.at("frame_share") * 100);
    }
}
