// The one reporter of the benchmarks: the console report, then, for each pair of benchmarks
// "<ours>" and "<peer>" run in the same process, the ratio of our time to the peer's (lower
// is better). A benchmark is named by its registered name and its arguments
// ("BM_draw/640/480"), without the iteration count or time kind the console shows. With
// repetitions the medians are compared.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Pairs of (ours, peer) benchmark names.
    explicit RatioReporter(std::vector<std::pair<std::string, std::string>> pairs)
        : pairs_(std::move(pairs)) {}

    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &r : runs) {
            if (r.error_occurred) continue;
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                medians_[name_of(r)] = r.GetAdjustedRealTime();
            else if (r.run_type == Run::RT_Iteration)
                times_[name_of(r)] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto &[name, t] : medians_)
            times_[name] = t;
        for (const auto &[ours, peer] : pairs_) {
            auto a = times_.find(ours), b = times_.find(peer);
            if (a == times_.end() || b == times_.end() || b->second <= 0) continue;
            std::printf("ratio %s / %s = %.2f\n", ours.c_str(), peer.c_str(),
                        a->second / b->second);
        }
    }

private:
    static std::string name_of(const Run &r) {
        const std::string &args = r.run_name.args;
        return r.run_name.function_name + (args.empty() ? "" : "/" + args);
    }

    std::vector<std::pair<std::string, std::string>> pairs_;
    std::map<std::string, double> times_, medians_;
};
