// Start-up to the first window: the program on a copy of the example knowledge base until its
// frame is shown, against a bare Qt main window with the same menus. Each iteration starts the
// program, waits for its viewable window and ends it. Needs an X display (run it under
// xvfb-run; the window manager makes no difference to either side).
#include "interleaved.h"
#include "testing/temp_folder.h"
#include "testing/x11_probe.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace {

Display *display = nullptr;
std::string knowledge_base;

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
                       const char *name) {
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
            waitpid(pid, nullptr, 0);
        }
        state.ResumeTiming();
        if (!ok) state.SkipWithError("the window did not come");
    }
}

void BM_startup_designer(benchmark::State &state) {
    start_until_shown(state, {STARTUP_BENCH_TESSARY, "--kb", knowledge_base}, "Tessary");
}

void BM_startup_bare_window(benchmark::State &state) {
    start_until_shown(state, {STARTUP_BENCH_BARE}, "Bare");
}

BENCHMARK(BM_startup_designer)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_startup_bare_window)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv) {
    // The designer saves into its knowledge base: it runs on a copy.
    testing_support::TempFolder folder("bench-startup");
    for (const char *ending : {".dta", ".bt", ".ink"})
        std::filesystem::copy_file(std::string(STARTUP_BENCH_KB) + ending,
                                   folder.file(std::string("zarnKB") + ending));
    knowledge_base = folder.file("zarnKB");
    display = XOpenDisplay(nullptr);
    // The programs started must not share this connection.
    if (display) fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);
    InitializeInterleaved(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (display) XCloseDisplay(display);
    return 0;
}
