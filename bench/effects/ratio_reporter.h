// The benchmarks' one ratio reporter (our time / peer time for each pair), which here also
// prints the 99th-percentile frame time of the block rotation once all runs are done.
#pragma once

#include "../common/ratio_reporter.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class EffectsReporter : public RatioReporter {
public:
    explicit EffectsReporter(std::vector<std::pair<std::string, std::string>> pairs)
        : RatioReporter(std::move(pairs)) {}
    void ReportRuns(const std::vector<Run> &runs) override;
    void Finalize() override;

private:
    // Each counter of each benchmark, one value per repetition.
    std::map<std::string, std::map<std::string, std::vector<double>>> counters_;
};
