// Start-up to the first window: the program on a copy of the example knowledge base until its
// frame is shown, against a bare Qt main window with the same menus. Each iteration starts the
// program, waits for its viewable window and ends it; the process's peak memory is taken as it
// ends. Needs an X display (run it under xvfb-run; the window manager makes no difference to
// either side).
#include "interleaved.h"
#include "ratio_reporter.h"
#include "testing/temp_folder.h"
#include "testing/x11_probe.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <utility>
#include <vector>

namespace {

Display *display = nullptr;
std::string knowledge_base;
// Each side's peak resident memory in KiB, one figure per process started.
std::map<std::string, std::vector<long>> peaks;

// Waits, polling every 2 ms, for the process's viewable window of that name; false after 60 s.
bool shown(pid_t pid, const char *name) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < until) {
        if (find_named(display, DefaultRootWindow(display), name, pid)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

void start_until_shown(benchmark::State &state, const std::vector<std::string> &arguments,
                       const char *name, const char *side) {
    if (!display) {
        state.SkipWithError("no X display: run under xvfb-run");
        return;
    }
    for (auto _ : state) {
        const pid_t pid = start_program(arguments);
        const bool ok = pid > 0 && shown(pid, name);
        state.PauseTiming();
        if (pid > 0) {
            kill(pid, SIGKILL);
            rusage usage{};
            if (wait4(pid, nullptr, 0, &usage) == pid && ok) peaks[side].push_back(usage.ru_maxrss);
        }
        state.ResumeTiming();
        if (!ok) state.SkipWithError("the window did not come");
    }
}

void BM_startup_designer(benchmark::State &state) {
    start_until_shown(state, {STARTUP_BENCH_TESSARY, "--kb", knowledge_base}, "Tessary",
                      "designer");
}

void BM_startup_bare_window(benchmark::State &state) {
    start_until_shown(state, {STARTUP_BENCH_BARE}, "Bare", "bare window");
}

// One process per repetition: the medians are of whole starts.
BENCHMARK(BM_startup_designer)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_startup_bare_window)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

long median_peak(const char *side) {
    std::vector<long> &figures = peaks[side];
    if (figures.empty()) return -1;
    std::sort(figures.begin(), figures.end());
    return figures[figures.size() / 2];
}

} // namespace

int main(int argc, char **argv) {
    // The designer saves into its knowledge base: it runs on a copy.
    testing_support::TempFolder folder("bench-startup");
    for (const char *ending : {".dta", ".bt", ".ink"})
        std::filesystem::copy_file(std::string(STARTUP_BENCH_KB) + ending,
                                   folder.file(std::string("zarnKB") + ending));
    knowledge_base = folder.file("zarnKB");
    display = open_display();
    // The programs started must not share this connection.
    if (display) fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);
    InitializeInterleaved(&argc, argv, 7);
    RatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_startup_designer", "BM_startup_bare_window"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const long ours = median_peak("designer"), peer = median_peak("bare window");
    if (ours > 0 && peer > 0)
        std::printf("peak memory (medians): designer %ld KiB, bare window %ld KiB, ratio %.2f\n",
                    ours, peer, double(ours) / double(peer));
    else
        std::printf("peak memory: a side failed\n");
    if (display) XCloseDisplay(display);
    return 0;
}
