// Re-committing an unchanged site: 1,000 pages of 200 KB, each written again to a temporary
// file and committed over its page, which stays (same bytes), against `diff -rq` comparing the
// folder of pages with the folder of the new texts. The temporary files are written outside
// the timed part on both sides, so both compare the same 1,000 pairs of files from the page
// cache. Rounds alternate the two sides; one ratio is printed per round.
#include "ratio_reporter.h"

#include "htmlgen/save_state.h"
#include "htmlgen/site_files.h"

#include "testing/child_process.h"
#include "testing/temp_folder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int PAGES = 1000;
constexpr std::size_t PAGE_SIZE = 200 * 1024;
constexpr int ROUNDS = 3;

struct Site {
    testing_support::TempFolder pages{"htmlgen_bench_pages"};
    testing_support::TempFolder fresh{"htmlgen_bench_fresh"};
    std::vector<std::string> texts;
};

Site &site() {
    static Site s;
    return s;
}

std::string page_name(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "site_%04d.htm", n);
    return name;
}

void write_file(const std::string &path, const std::string &text) {
    std::ofstream(path, std::ios::binary) << text;
}

void make_site() {
    Site &s = site();
    std::string row =
        "<TR><TD ALIGN=LEFT BGCOLOR=#FFEEDD>Cell text of a generated page</TD></TR>\n";
    for (int n = 0; n < PAGES; ++n) {
        std::string text = "<HTML><BODY><!-- page " + std::to_string(n) + " -->\n";
        while (text.size() < PAGE_SIZE)
            text += row;
        text.resize(PAGE_SIZE);
        write_file(s.pages.file(page_name(n)), text);
        s.texts.push_back(std::move(text));
    }
    save_state().output_folder = s.pages.path().string() + "/";
}

// The new texts of every page, as a save run writes them before committing: each to a file
// made anew, as the run's temporary file is after every commit.
void write_new_texts() {
    Site &s = site();
    for (int n = 0; n < PAGES; ++n) {
        std::string path = s.fresh.file(page_name(n));
        std::remove(path.c_str());
        write_file(path, s.texts[static_cast<std::size_t>(n)]);
    }
}

void BM_recommit_ours(benchmark::State &state) {
    Site &s = site();
    for (auto _ : state) {
        state.PauseTiming();
        write_new_texts();
        save_state().site_log.clear();
        state.ResumeTiming();
        for (int n = 0; n < PAGES; ++n)
            if (CommitPageFile(s.pages.file(page_name(n)), s.fresh.file(page_name(n)), n == 0) != 0)
                state.SkipWithError("a commit failed");
    }
}

void BM_recommit_diff(benchmark::State &state) {
    Site &s = site();
    testing_support::ChildRun run;
    run.argv = {HTMLGEN_BENCH_DIFF, "-rq", s.pages.path().string(), s.fresh.path().string()};
    for (auto _ : state) {
        state.PauseTiming();
        write_new_texts();
        state.ResumeTiming();
        if (!testing_support::run_child(run).exited_with(0))
            state.SkipWithError("the folders differ");
    }
}

} // namespace

int main(int argc, char **argv) {
    make_site();
    std::vector<std::pair<std::string, std::string>> pairs;
    for (int round = 1; round <= ROUNDS; ++round) {
        benchmark::RegisterBenchmark("BM_recommit_ours", BM_recommit_ours)
            ->Arg(round)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark("BM_recommit_diff", BM_recommit_diff)
            ->Arg(round)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        std::string suffix = "/" + std::to_string(round);
        pairs.emplace_back("BM_recommit_ours" + suffix, "BM_recommit_diff" + suffix);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
