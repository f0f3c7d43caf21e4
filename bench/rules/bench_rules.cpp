// Rule inference: 1,000 rules compiled into the rule index, 100 of whose conditions name a
// variable matching "hit_*"; each iteration expands all rules over that pattern (100
// conditions evaluated, 100 actions fired). The peer is CLIPS with 1,000 rules of which 100
// are activated by the facts of a reset and fired by a run.
#include "clips_peer.h"
#include "interleaved.h"
#include "quiet_engine.h"
#include "ratio_reporter.h"

#include "init.h"
#include "ktree.h"
#include "lexer.h"
#include "runscript.h"
#include "symbol.h"
#include "uint.h"
#include "value.h"
#include "wellknown.h"

#include <string>

namespace {

constexpr int rule_count = 1000;
constexpr int matching_count = 100;

void start_engine() {
    static bool started = [] {
        start_quiet_engine();
        std::string script = "bench_object = 0\nbench_fired = 0\n";
        for (int i = 0; i < rule_count; ++i) {
            std::string var = (i < matching_count ? "hit_" : "miss_") + std::to_string(i);
            script += var + " = 1\nrule bench_r" + std::to_string(i) + "\nif (" + var +
                      " gt 0)\nthen bench_fired = bench_fired + 1\n";
        }
        reset_compiler();
        RunScriptText(script.c_str(), 0);
        return true;
    }();
    (void)started;
}

void BM_engine_expand_all(benchmark::State &state) {
    start_engine();
    Symbol *object = lookup_symbol("bench_object");
    long fired = 0;
    for (auto _ : state) {
        Symbol *r = expand(nil_symbol(), object, new_char_value(nullptr, "hit_*"), nil_symbol(),
                           RULE_SYM, nil_symbol(), ALL_SYM);
        fired += r->value.integer;
        release_value(r);
    }
    if (fired != static_cast<long>(state.iterations()) * matching_count)
        state.SkipWithError("wrong match count");
    state.SetItemsProcessed(state.iterations() * matching_count);
}
BENCHMARK(BM_engine_expand_all);

void BM_clips_reset_run(benchmark::State &state) {
    void *env = clips_peer_create(rule_count, matching_count);
    long long fired = 0;
    for (auto _ : state)
        fired += clips_peer_infer(env);
    if (fired != static_cast<long long>(state.iterations()) * matching_count)
        state.SkipWithError("wrong fire count");
    state.SetItemsProcessed(state.iterations() * matching_count);
    clips_peer_destroy(env);
}
BENCHMARK(BM_clips_reset_run);

} // namespace

int main(int argc, char **argv) {
    InitializeInterleaved(&argc, argv);
    RatioReporter reporter(
        {std::pair<std::string, std::string>{"BM_engine_expand_all", "BM_clips_reset_run"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
