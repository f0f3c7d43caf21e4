// The engine's symbol table and slot chains as they grow, against the standard library doing
// the same work:
// - symbol_lookup: every name of a table of N named symbols looked up once, against the same
//   lookups in a std::unordered_map of the names;
// - slot_append: N distinct text values added to one slot of a frame (each addition checks
//   the values already there for an equal text), against a vector of texts with an
//   unordered_set that checks for duplicates.
#include "interleaved.h"
#include "quiet_engine.h"
#include "ratio_reporter.h"

#include "contree.h"
#include "init.h"
#include "symbol.h"
#include "uint.h"
#include "value.h"
#include "wellknown.h"

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

void start_engine() {
    static bool started = [] {
        start_quiet_engine();
        return true;
    }();
    (void)started;
}

std::vector<std::string> numbered(const char *prefix, long n) {
    std::vector<std::string> names;
    for (long i = 0; i < n; ++i)
        names.push_back(prefix + std::to_string(i));
    return names;
}

void engine_symbol_lookup(benchmark::State &state) {
    start_engine();
    static std::vector<std::string> names;
    for (long i = static_cast<long>(names.size()); i < state.range(0); ++i) {
        names.push_back("bench_symbol_" + std::to_string(i));
        define_symbol(names.back().c_str(), KIND_VALUE, TYPE_INT, static_cast<double>(i), nullptr);
    }
    for (auto _ : state)
        for (long i = 0; i < state.range(0); ++i)
            benchmark::DoNotOptimize(lookup_symbol(names[static_cast<std::size_t>(i)].c_str()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void map_symbol_lookup(benchmark::State &state) {
    std::vector<std::string> names = numbered("bench_symbol_", state.range(0));
    std::unordered_map<std::string, long> table;
    for (std::size_t i = 0; i < names.size(); ++i)
        table.emplace(names[i], static_cast<long>(i));
    for (auto _ : state)
        for (const std::string &name : names)
            benchmark::DoNotOptimize(table.find(name.c_str()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void engine_slot_append(benchmark::State &state) {
    start_engine();
    std::vector<std::string> texts = numbered("value ", state.range(0));
    Symbol *frame = define_symbol("bench_append_frame", KIND_VALUE, TYPE_INT, 0, nullptr);
    for (auto _ : state) {
        for (const std::string &text : texts)
            add_slot(frame, "values", new_char_value(nullptr, text.c_str()), nullptr, nullptr,
                     nullptr);
        state.PauseTiming();
        free_slot_tree(frame->slots);
        frame->slots = nil_slot_packet();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void set_slot_append(benchmark::State &state) {
    std::vector<std::string> texts = numbered("value ", state.range(0));
    for (auto _ : state) {
        std::vector<std::string> values;
        std::unordered_set<std::string> seen;
        for (const std::string &text : texts) {
            std::string value = text.c_str();
            if (seen.insert(value).second) values.push_back(value);
        }
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(engine_symbol_lookup)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(map_symbol_lookup)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_slot_append)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(set_slot_append)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    InitializeInterleaved(&argc, argv);
    RatioReporter reporter({{"engine_symbol_lookup/1000", "map_symbol_lookup/1000"},
                            {"engine_symbol_lookup/100000", "map_symbol_lookup/100000"},
                            {"engine_slot_append/10000", "set_slot_append/10000"},
                            {"engine_slot_append/100000", "set_slot_append/100000"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
