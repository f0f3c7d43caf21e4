// The code formatter putting a 1 MB page into upper case, from its file to a new file, against
// the floor of that step: one pass over the same file putting every tag and attribute name into
// upper case, quoted values and text left alone, written to a new file. (tidy, the peer before,
// parses the whole page into a tree and prints it again from a process of its own: not the same
// work.) Rounds alternate the two sides; one ratio is printed per round.
#include "ratio_reporter.h"

#include "htmlgen/code_formatter.h"

#include "testing/temp_folder.h"

#include <benchmark/benchmark.h>

#include <cctype>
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

// Names in tags into upper case: inside a tag, every letter outside a quoted value.
void upper_case_names(std::string &text) {
    bool in_tag = false;
    char quote = 0;
    for (char &c : text) {
        if (quote) {
            if (c == quote) quote = 0;
        } else if (!in_tag) {
            in_tag = c == '<';
        } else if (c == '>') {
            in_tag = false;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else {
            c = char(std::toupper(static_cast<unsigned char>(c)));
        }
    }
}

void BM_format_floor(benchmark::State &state) {
    for (auto _ : state) {
        std::ifstream in(page_path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        std::string text = bytes.str();
        upper_case_names(text);
        std::ofstream(folder().file("floor.htm"), std::ios::binary) << text;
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
        benchmark::RegisterBenchmark("BM_format_floor", BM_format_floor)
            ->Arg(round)
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        std::string suffix = "/" + std::to_string(round);
        pairs.emplace_back("BM_format_ours" + suffix, "BM_format_floor" + suffix);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
