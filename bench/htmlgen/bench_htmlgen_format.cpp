// The code formatter putting a 1 MB page into upper case, from its file to a new file, against
// tidy doing the same from the same file (`tidy -q --uppercase-tags yes --uppercase-attributes
// yes`). Rounds alternate the two sides; one ratio is printed per round.
#include "ratio_reporter.h"

#include "htmlgen/code_formatter.h"

#include "testing/child_process.h"
#include "testing/temp_folder.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr std::size_t PAGE_SIZE = 1024 * 1024;
constexpr int ROUNDS = 3;

testing_support::TempFolder &folder() {
    static testing_support::TempFolder f("htmlgen_bench_format");
    return f;
}

std::string page_path() {
    return folder().file("page.htm");
}

void make_page() {
    std::string text = "<html><head><title>A page</title>\n"
                       "<style type=\"text/css\">p { color: red; font-family: Arial }</style>\n"
                       "</head><body bgcolor=\"#ffffff\">\n<table width=\"600\" border=\"1\">\n";
    const std::string row =
        "<tr><td align=\"left\" valign=\"top\" bgcolor=\"#eeeeff\" style=\"color: navy; "
        "padding: 4px\"><a href=\"Page_2.htm\" class=\"Link\">A link</a> and some text</td>"
        "<td align=\"right\"><img src=\"images/pic.gif\" width=\"20\" height=\"20\" alt=\"x\">"
        "</td></tr>\n";
    while (text.size() < PAGE_SIZE)
        text += row;
    text += "</table>\n<script type=\"text/javascript\">var a = '<b>';</script>\n</body></html>\n";
    std::ofstream(page_path(), std::ios::binary) << text;
}

void BM_format_ours(benchmark::State &state) {
    for (auto _ : state) {
        std::ifstream in(page_path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        std::string text = bytes.str();
        site_code_formatter().Format(text.data(), text.data() + text.size(), CODE_CASE_UPPER);
        std::ofstream(folder().file("ours.htm"), std::ios::binary) << text;
    }
}

void BM_format_tidy(benchmark::State &state) {
    testing_support::ChildRun run;
    run.argv = {HTMLGEN_BENCH_TIDY,
                "-q",
                "--uppercase-tags",
                "yes",
                "--uppercase-attributes",
                "yes",
                "--show-warnings",
                "no",
                "-o",
                folder().file("tidy.htm"),
                page_path()};
    run.merge_stderr = false;
    for (auto _ : state) {
        // tidy answers 1 when it has warnings to give; the page is still written.
        if (testing_support::run_child(run).status < 0) state.SkipWithError("tidy did not run");
    }
}

} // namespace

int main(int argc, char **argv) {
    make_page();
    std::vector<std::pair<std::string, std::string>> pairs;
    for (int round = 1; round <= ROUNDS; ++round) {
        benchmark::RegisterBenchmark("BM_format_ours", BM_format_ours)
            ->Arg(round)
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark("BM_format_tidy", BM_format_tidy)
            ->Arg(round)
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        std::string suffix = "/" + std::to_string(round);
        pairs.emplace_back("BM_format_ours" + suffix, "BM_format_tidy" + suffix);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
