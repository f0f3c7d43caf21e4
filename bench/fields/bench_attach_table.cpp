// 10,000 bound keys with 1 to 5 fields each, and 1,000,000 pushes to keys drawn from one
// fixed sequence. Each side finds the key's fields and hands every field the value the same
// way: the attachment table, and a hash map from symbol number to the list of fields.
#include "interleaved.h"
#include "ratio_reporter.h"

#include "fields/attach_table.h"
#include "fields/field_messages.h"
#include "records/cpr_field.h"

#include "app/windows/cpr_win.h"
#include "engine/init.h"
#include "engine/kelgen.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {
constexpr int kKeys = 10000;
constexpr int kPushes = 1000000;

struct Bound {
    std::unique_ptr<CPR_WIN> window = std::make_unique<CPR_WIN>();
    std::vector<std::unique_ptr<CPR_FIELD>> fields;
    std::vector<AttachKey> keys;
    std::unordered_map<AttachKey, std::vector<CPR_FIELD *>> map;
    std::vector<AttachKey> sequence;
};

std::uint32_t next_random(std::uint32_t &seed, std::uint32_t range) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % range;
}

Bound &bound() {
    static Bound b = [] {
        Bound out;
        std::uint32_t seed = 2024;
        for (int i = 0; i < kKeys; ++i) {
            // Symbol numbers as a knowledge base hands them out: spread, some far apart.
            AttachKey key = 1000 + static_cast<AttachKey>(i) * 37 + next_random(seed, 37);
            out.keys.push_back(key);
            int count = 1 + static_cast<int>(next_random(seed, 5));
            for (int n = 0; n < count; ++n) {
                out.fields.push_back(std::make_unique<CPR_FIELD>());
                CPR_FIELD *field = out.fields.back().get();
                field->window = out.window.get();
                AttachFieldToObject(field, key);
                out.map[key].insert(out.map[key].begin(), field);
            }
        }
        for (int i = 0; i < kPushes; ++i)
            out.sequence.push_back(out.keys[next_random(seed, kKeys)]);
        return out;
    }();
    return b;
}

void BM_AttachTable(benchmark::State &state) {
    Bound &b = bound();
    Symbol *value = make_int(42);
    for (auto _ : state)
        for (AttachKey key : b.sequence)
            benchmark::DoNotOptimize(UpdateAttachedFields(key, value));
    free_value(value);
    state.SetItemsProcessed(state.iterations() * kPushes);
}

// The same checks and the same hand-over per field as the table's push.
Symbol *push_through_map(const std::unordered_map<AttachKey, std::vector<CPR_FIELD *>> &map,
                         AttachKey key, Symbol *value) {
    auto found = map.find(key);
    if (found == map.end()) return MUSYM;
    int result = 0;
    for (CPR_FIELD *field : found->second)
        result = !field->window->valid || field->window->fieldLock
                     ? 1
                     : RunFieldMessageFunction(field, value);
    return result ? YESSYM : NOSYM;
}

void BM_HashMap(benchmark::State &state) {
    Bound &b = bound();
    Symbol *value = make_int(42);
    for (auto _ : state)
        for (AttachKey key : b.sequence)
            benchmark::DoNotOptimize(push_through_map(b.map, key, value));
    free_value(value);
    state.SetItemsProcessed(state.iterations() * kPushes);
}

BENCHMARK(BM_AttachTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HashMap)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv) {
    if (!start_sandboxed_script_engine()) {
        std::fprintf(stderr, "the script engine did not start\n");
        return 1;
    }
    InitializeInterleaved(&argc, argv);
    std::vector<std::pair<std::string, std::string>> pairs = {{"BM_AttachTable", "BM_HashMap"}};
    RatioReporter reporter(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
