// The style sheet of a page of 2,000 elements with 40 style classes: the class rules and every
// element's rule written through the declaration writers (each declaration checked against its
// class rule), the shared classes found, every rule added by selector and the sheet put in its
// order; against the same work for 4,000 elements, so that the ratio shows whether the rule
// search grows faster than the page. No outside program does this step: a style sheet compiler
// such as sassc parses finished rules from text instead, so it is no peer. Rounds alternate the
// sides; one ratio is printed per round.
#include "ratio_reporter.h"

#include "htmlgen/css_declarations.h"
#include "htmlgen/css_rule_sorter.h"
#include "htmlgen/page_context.h"
#include "htmlgen/save_state.h"
#include "htmlgen/style_rules.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int CLASSES = 40;
constexpr int ELEMENTS = 2000;
constexpr int ROUNDS = 3;

std::string colour_of(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", n * 37 % 256, n * 71 % 256, n * 13 % 256);
    return text;
}

// The sheet of a page of that many elements, as the document style holds it.
std::string write_sheet(int elements) {
    reset_save_state();
    save_state().unit = UNIT_PX;
    CssPageContext context(nullptr, {0, 0, 800, 20000});
    const CssTarget plain{};
    for (int c = 0; c < CLASSES; ++c)
        GetOrAddStyleRule("Class", "class" + std::to_string(c),
                          WriteCssColor(colour_of(c), plain) +
                              WriteCssBorder(1 + c % 3, 4, c % 3, colour_of(c + 1), plain) +
                              WriteCssPadding(c % 5, 800, plain));
    for (int e = 0; e < elements; ++e) {
        std::string class_name = "class" + std::to_string(e % CLASSES);
        const CssTarget target{class_name, "div", true};
        std::string part = WriteCssColor(colour_of(e % 50), target) +
                           WriteCssBorder(1 + e % 3, 4, e % 3, colour_of(e % 7), target) +
                           WriteCssTextAlign(e % 3, target) + WriteCssPadding(e % 5, 800, target);
        std::string shared = GetSharedCssClass(context, part);
        HtmlRect place{e % 40 * 20, e / 40 * 20, e % 40 * 20 + 18, e / 40 * 20 + 18};
        GetOrAddStyleRule(shared, "e" + std::to_string(e),
                          WriteCssBackground(false, colour_of(e % 11), "", 0, target) +
                              WriteCssPosition(place, 0, 800, 20000, true));
    }
    std::string text;
    CssRuleSorter sorted(save_state().document_styles);
    for (std::size_t i = 0; i < sorted.size(); ++i)
        text += "\n" + sorted.rule(i);
    return text;
}

void BM_sheets_ours(benchmark::State &state) {
    int elements = static_cast<int>(state.range(1));
    for (auto _ : state) {
        std::string text = write_sheet(elements);
        benchmark::DoNotOptimize(text.data());
    }
}

} // namespace

int main(int argc, char **argv) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (int round = 1; round <= ROUNDS; ++round) {
        for (int elements : {ELEMENTS, 2 * ELEMENTS})
            benchmark::RegisterBenchmark("BM_sheets_ours", BM_sheets_ours)
                ->Args({round, elements})
                ->Iterations(5)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        std::string suffix = "/" + std::to_string(round) + "/";
        pairs.emplace_back("BM_sheets_ours" + suffix + std::to_string(2 * ELEMENTS),
                           "BM_sheets_ours" + suffix + std::to_string(ELEMENTS));
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
