// A 5,000-character paragraph broken for a table cell in the table-layout mode: blanks put
// into the words wider than the cell, each measured in the cell's font through the program's
// text measuring, against the same step in the toolkit: every word measured with QFontMetrics
// and each word wider than the cell broken by QTextLayout at the same width in the same font.
// Rounds alternate the two sides; one ratio is printed per round.
#include "ratio_reporter.h"

#include "app/windows/font_cache.h"
#include "engine/init.h"
#include "htmlgen/host_exports.h"
#include "htmlgen/text_blocks.h"
#include "platform/base/code_page.h"
#include "platform/gui/gui_platform.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFontMetrics>
#include <QStringView>
#include <QTextLayout>
#include <QTextOption>

#include <cstdlib>
#include <string>

namespace {

constexpr int CELL_WIDTH = 120;
constexpr std::size_t PARAGRAPH = 5000;
constexpr int ROUNDS = 3;
const char *const FONT = "Arial#10#Normal#0#0#0";

// Prose with the long addresses and names that overrun a narrow cell.
const std::string &paragraph() {
    static const std::string text = [] {
        static const char *const words[] = {
            "The",
            "site",
            "shows",
            "every",
            "page",
            "of",
            "the",
            "album",
            "with",
            "its",
            "photos",
            "and",
            "notes;",
            "see",
            "http://www.example.org/albums/summer/index.htm",
            "or",
            "write",
            "to",
            "photographer.assistant@example.org",
            "for",
            "prints",
            "of",
            "Kilimanjaro",
            "Mountaineering",
            "expeditions.",
        };
        std::string t;
        for (std::size_t i = 0; t.size() < PARAGRAPH; ++i) {
            if (!t.empty()) t += ' ';
            t += words[i % std::size(words)];
        }
        t.resize(PARAGRAPH);
        return t;
    }();
    return text;
}

// The rule as stated, measuring each word's piece through every character: the positions
// ours must give.
std::string break_by_the_rule(const std::string &line, int width) {
    std::string out;
    std::size_t written = 0, piece = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == ' ') {
            piece = i + 1;
            continue;
        }
        std::string text = line.substr(piece, i + 1 - piece);
        int w = 0, h = 0;
        KelGetTextSize(text.c_str(), FONT, &w, &h);
        if (i > piece && w > width + 1) {
            out += line.substr(written, i - written);
            if (line.substr(i, 6).find(';') == std::string::npos) out += ' ';
            written = piece = i;
        }
    }
    return out + line.substr(written);
}

void BM_breaks_ours(benchmark::State &state) {
    if (BreakLineForCell(paragraph(), FONT, CELL_WIDTH) !=
        break_by_the_rule(paragraph(), CELL_WIDTH))
        state.SkipWithError("the breaks differ from the rule's");
    std::size_t blanks = 0;
    for (auto _ : state) {
        std::string broken = BreakLineForCell(paragraph(), FONT, CELL_WIDTH);
        blanks = broken.size() - paragraph().size();
        benchmark::DoNotOptimize(broken.data());
    }
    state.counters["blanks"] = static_cast<double>(blanks);
}

void BM_breaks_qtextlayout(benchmark::State &state) {
    const QFont font = FindFontEntry(nullptr, FONT, -1)->font.qfont;
    const QFontMetrics metrics(font);
    const QString text = QString::fromLatin1(paragraph().c_str());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAnywhere);
    int breaks = 0;
    for (auto _ : state) {
        breaks = 0;
        for (const QStringView word : QStringView(text).split(u' ', Qt::SkipEmptyParts)) {
            if (metrics.horizontalAdvance(word.toString()) <= CELL_WIDTH) continue;
            QTextLayout layout(word.toString(), font);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(CELL_WIDTH);
                ++breaks;
            }
            layout.endLayout();
            --breaks; // the last piece ends the word, not a break
        }
        benchmark::DoNotOptimize(breaks);
    }
    state.counters["blanks"] = breaks;
}

} // namespace

int main(int argc, char **argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    init_gui_platform(LANG_ENGLISH);
    if (!start_sandboxed_script_engine()) return 1;
    std::vector<std::pair<std::string, std::string>> pairs;
    for (int round = 1; round <= ROUNDS; ++round) {
        benchmark::RegisterBenchmark("BM_breaks_ours", BM_breaks_ours)
            ->Arg(round)
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark("BM_breaks_qtextlayout", BM_breaks_qtextlayout)
            ->Arg(round)
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime();
        std::string suffix = "/" + std::to_string(round);
        pairs.emplace_back("BM_breaks_ours" + suffix, "BM_breaks_qtextlayout" + suffix);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
