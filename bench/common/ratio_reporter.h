// The one reporter of the benchmarks: the console report, then, for each pair of benchmarks
// "<ours>" and "<peer>" run in the same process, the ratio of our time to the peer's (lower
// is better). A benchmark is named by its registered name and its arguments
// ("BM_draw/640/480"), without the iteration count or time kind the console shows. With
// repetitions the medians are compared. The pairs given to compare_cpu_times also print the
// ratio of their CPU times: for sides that both measure the whole process's CPU time
// (MeasureProcessCPUTime), as a side that works in threads of its own needs.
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

    // Pairs whose CPU times are compared as well.
    void compare_cpu_times(std::vector<std::pair<std::string, std::string>> pairs) {
        cpu_pairs_ = std::move(pairs);
    }

    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &r : runs) {
            if (r.error_occurred) continue;
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                medians_[name_of(r)] = r.GetAdjustedRealTime();
                cpu_medians_[name_of(r)] = r.GetAdjustedCPUTime();
            } else if (r.run_type == Run::RT_Iteration) {
                times_[name_of(r)] = r.GetAdjustedRealTime();
                cpu_times_[name_of(r)] = r.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto &[name, t] : medians_)
            times_[name] = t;
        for (const auto &[name, t] : cpu_medians_)
            cpu_times_[name] = t;
        print_ratios("ratio", pairs_, times_);
        print_ratios("ratio cpu", cpu_pairs_, cpu_times_);
    }

private:
    static void print_ratios(const char *label,
                             const std::vector<std::pair<std::string, std::string>> &pairs,
                             const std::map<std::string, double> &times) {
        for (const auto &[ours, peer] : pairs) {
            auto a = times.find(ours), b = times.find(peer);
            if (a == times.end() || b == times.end() || b->second <= 0) continue;
            std::printf("%s %s / %s = %.2f\n", label, ours.c_str(), peer.c_str(),
                        a->second / b->second);
        }
    }

    static std::string name_of(const Run &r) {
        const std::string &args = r.run_name.args;
        return r.run_name.function_name + (args.empty() ? "" : "/" + args);
    }

    std::vector<std::pair<std::string, std::string>> pairs_, cpu_pairs_;
    std::map<std::string, double> times_, medians_, cpu_times_, cpu_medians_;
};
