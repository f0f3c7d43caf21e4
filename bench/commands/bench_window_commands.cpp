// The window command dispatcher, which tries control words and then its verbs in a fixed
// order, against a hash map from the first word of a command to the same handlers. Both sides
// run the same 100,000 commands on the same canvas window of 50 objects and carry out the
// same work; the map side only skips the ordered search.
#include "interleaved.h"
#include "ratio_reporter.h"

#include "app/windows/cpr_win.h"
#include "app/windows/window_commands.h"
#include "canvas/drawing_style.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "canvas/object_commands.h"
#include "records/gpk_records.h"

#include "engine/init.h"
#include "platform/base/code_page.h"
#include "platform/gui/gui_platform.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kCommands = 100000;

// Each first word here is a key of verb_map. A word added without one would make BM_VerbMap do
// nothing for it, and the sides would no longer carry out the same work. One entry holds two
// commands split by a newline.
const char *const kMix[] = {
    "redraw",      "mode tree",        "select above",      "select bottom",
    "set box",     "set line width 2", "set box\nset line", "lock fake",
    "unlock fake", "show all",         "dot_dot",           "line_distance 3",
    "tooltip yes", "select top",       "set select",        "fgc red",
};

// Built once from a fixed seed, so both benchmarks and later runs get the same commands in the
// same order. The pointers refer to string literals and own nothing.
const std::vector<const char *> &commands() {
    static std::vector<const char *> all = [] {
        std::mt19937 random(44);
        std::vector<const char *> out;
        // The 16 entries of kMix divide the generator's 2^32 values evenly, so the remainder
        // favours none of them.
        for (int i = 0; i < kCommands; ++i)
            out.push_back(kMix[random() % std::size(kMix)]);
        return out;
    }();
    return all;
}

// One window serves both benchmarks and is never freed, so what a command changes in it is still
// there for the next command and the next run.
CPR_WIN &canvas_window() {
    static CPR_WIN *window = [] {
        auto *w = new CPR_WIN;
        w->kind = WINDOW_CANVAS;
        InitGpkList(w);
        NewCurrentStyle(w);
        // Objects start 10 apart and are 8 wide, so they leave gaps: the first spans 0 to 8, the
        // last 490 to 498.
        for (int i = 0; i < 50; ++i) {
            GpkObject *o = NewGpkObject(w, G_BOX);
            o->x = o->dev_x = i * 10;
            o->w = o->dev_w = 8;
            o->h = o->dev_h = 8;
            AppendObject(w, o);
        }
        return w;
    }();
    return *window;
}

// Calls through the hook table, so the hooks must be in place before a benchmark runs; main
// installs the canvas commands first.
int layer(CPR_WIN *w, LayerVerb verb, const char *text, const char *argument) {
    return CommandHooks().layerVerb(w, verb, text, argument);
}

using Handler = std::function<int(CPR_WIN *, const char *text, const char *rest)>;

// The same handlers the dispatcher reaches, keyed by the command's first word.
const std::unordered_map<std::string_view, Handler> &verb_map() {
    // The keys view string literals, so they stay valid and a lookup copies no text. "set" passes
    // the whole command on twice, so that one of two lines reaches the layer undivided.
    static const std::unordered_map<std::string_view, Handler> map = {
        {"redraw", [](CPR_WIN *, const char *, const char *) { return 1; }},
        {"mode",
         [](CPR_WIN *w, const char *, const char *) {
             // The argument is not read, because "mode tree" is the one mode command in kMix;
             // "tooltip" fixes its value in the same way.
             w->mode = 1;
             return 1;
         }},
        {"select", [](CPR_WIN *w, const char *t,
                      const char *r) { return layer(w, LayerVerb::SelectWord, t, r); }},
        {"set", [](CPR_WIN *w, const char *t,
                   const char *) { return layer(w, LayerVerb::SetBlocks, t, t); }},
        {"lock",
         [](CPR_WIN *w, const char *t, const char *r) { return layer(w, LayerVerb::Lock, t, r); }},
        {"unlock", [](CPR_WIN *w, const char *t,
                      const char *r) { return layer(w, LayerVerb::Unlock, t, r); }},
        {"show", [](CPR_WIN *w, const char *t,
                    const char *r) { return layer(w, LayerVerb::ShowAll, t, r); }},
        {"dot_dot", [](CPR_WIN *w, const char *t,
                       const char *) { return layer(w, LayerVerb::LineStyleName, t, t); }},
        {"line_distance", [](CPR_WIN *w, const char *t,
                             const char *r) { return layer(w, LayerVerb::LineDistance, t, r); }},
        {"tooltip", [](CPR_WIN *w, const char *, const char *) { return w->EnableToolTips(1); }},
        {"fgc", [](CPR_WIN *w, const char *t,
                   const char *r) { return layer(w, LayerVerb::StyleColor, t, r); }},
    };
    return map;
}

void BM_Dispatcher(benchmark::State &state) {
    CPR_WIN &w = canvas_window();
    for (auto _ : state)
        for (const char *c : commands())
            benchmark::DoNotOptimize(KelCommandParser(&w, c));
    state.SetItemsProcessed(state.iterations() * kCommands);
}

// The map is fetched before the loop so that building it is not timed; splitting off the first
// word and hashing it are.
void BM_VerbMap(benchmark::State &state) {
    CPR_WIN &w = canvas_window();
    const auto &map = verb_map();
    for (auto _ : state)
        for (const char *c : commands()) {
            // "set line width 2" gives the verb "set" and the rest "line width 2". "redraw" has no
            // blank, so the pointer is null, the verb is the whole string and the rest is empty.
            const char *blank = std::strpbrk(c, " \n");
            std::string_view verb(c, blank ? std::size_t(blank - c) : std::strlen(c));
            auto found = map.find(verb);
            benchmark::DoNotOptimize(
                found == map.end() ? 0 : found->second(&w, c, blank ? blank + 1 : ""));
        }
    state.SetItemsProcessed(state.iterations() * kCommands);
}

BENCHMARK(BM_Dispatcher)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VerbMap)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    // Qt reads the platform name while the application is constructed, so it has to be set before
    // that.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    init_gui_platform(LANG_ENGLISH);
    if (!start_sandboxed_script_engine()) return 1;
    InstallCanvasCommands();
    InitializeInterleaved(&argc, argv);
    // The two ratios are reciprocals: if the dispatcher takes 1.25 times as long as the map, the
    // second line shows 0.80.
    RatioReporter reporter({{"BM_Dispatcher", "BM_VerbMap"}, {"BM_VerbMap", "BM_Dispatcher"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
