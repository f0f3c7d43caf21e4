// The size of a thumbnail cache of 2,000 pairs (4,000 files) through the browser document,
// against `du -sb` summing the same folder; both read every file's size from the file system.
#include "browser/document/browser_profile.h"
#include "browser/document/cache_folder.h"
#include "interleaved.h"
#include "ratio_reporter.h"

#include "platform/base/registry.h"
#include "testing/child_process.h"
#include "testing/temp_folder.h"

#include <benchmark/benchmark.h>

#include <fstream>

namespace {

// Compares the time of GetCacheSize with that of a du child process on one shared folder. The
// folder is made on first use, and main fills it before the benchmarks run, so writing the files
// is not timed. RatioReporter receives the two benchmark names as a pair, so they must match the
// registered ones.
testing_support::TempFolder &cache() {
    static testing_support::TempFolder folder("bench-cache");
    return folder;
}

// Data files grow from 4096 to 6095 bytes and each partner has 64, which makes 10,319,000 bytes in
// all.
void fill_cache() {
    for (int i = 0; i < 2000; ++i) {
        std::ofstream(cache().file("pair" + std::to_string(i) + ".ctf"))
            << std::string(4096 + i, 'd');
        std::ofstream(cache().file("pair" + std::to_string(i) + ".cxf")) << std::string(64, 'i');
    }
}

void BM_GetCacheSize(benchmark::State &state) {
    static testing_support::TempFolder registry("bench-registry");
    // The registry folder is switched first, so the setting below lands in a temporary registry.
    platform_set_registry_folder(registry.path().string());
    WriteBrowserText(BROWSER_SECTION, "Temporary Thumbnail Files", cache().path().string());
    CBrowserCacheFolder doc;
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.GetCacheSize());
}

void BM_DuSb(benchmark::State &state) {
    testing_support::ChildRun run;
    run.argv = {"/usr/bin/du", "-sb", cache().path().string()};
    // Process start and reading the output are part of the measured time.
    for (auto _ : state)
        benchmark::DoNotOptimize(testing_support::run_child(run).output.size());
}

} // namespace

BENCHMARK(BM_GetCacheSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DuSb)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    fill_cache();
    InitializeInterleaved(&argc, argv);
    RatioReporter reporter(
        std::vector<std::pair<std::string, std::string>>{{"BM_GetCacheSize", "BM_DuSb"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
