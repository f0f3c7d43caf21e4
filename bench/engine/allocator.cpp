// The engine's allocator against glibc malloc on one allocation trace of mixed sizes: mostly
// small records and strings, some code blocks and a few large buffers, freed in a shuffled
// order with a live set that rises and falls.
#include "interleaved.h"
#include "kelmem.h"
#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <vector>

namespace {

// Builds one fixed list of allocate and free steps and replays it through two allocators given as
// template arguments, so both sides see the same sizes in the same order. Each allocation in the
// list has a slot number of its own and the matching free names that slot, which lets the replay
// keep its live pointers in a plain vector. The list frees all it allocates, so an iteration
// leaves no blocks behind for the next.
struct Step {
    bool allocate;
    std::size_t size;
    std::size_t slot;
};

const std::vector<Step> &trace() {
    static const std::vector<Step> steps = [] {
        std::mt19937 random(20261216);
        std::vector<Step> out;
        std::vector<std::size_t> live;
        std::size_t next_slot = 0;
        for (int i = 0; i < 200000; ++i) {
            // Below 64 live blocks a step always allocates, which also keeps live.size() from
            // being zero as a divisor. Otherwise the odds change every 20000 steps: step 19999
            // allocates at 60 percent, step 20000 at 40.
            bool grow = live.size() < 64 || (random() % 100) < (i % 40000 < 20000 ? 60u : 40u);
            if (grow) {
                unsigned pick = random() % 1000;
                std::size_t size = pick < 700   ? 8 + random() % 56     // cells, short strings
                                   : pick < 950 ? 64 + random() % 448   // records, texts
                                   : pick < 998 ? 512 + random() % 7680 // code blocks
                                                : 65536 + random() % 262144;
                out.push_back({true, size, next_slot});
                live.push_back(next_slot++);
            } else {
                std::size_t k = random() % live.size();
                out.push_back({false, 0, live[k]});
                // The last live slot fills the gap, so removal takes constant time; the order of
                // live does not matter.
                live[k] = live.back();
                live.pop_back();
            }
        }
        for (std::size_t slot : live)
            out.push_back({false, 0, slot});
        return out;
    }();
    return steps;
}

// Slots are numbered from 0 without reuse, so the highest plus one is also the number of
// allocations.
std::size_t slot_count() {
    std::size_t n = 0;
    for (const Step &s : trace())
        n = s.allocate && s.slot + 1 > n ? s.slot + 1 : n;
    return n;
}

template <void *(*Alloc)(std::size_t), void (*Free)(void *)> void replay(benchmark::State &state) {
    std::vector<void *> slots(slot_count());
    for (auto _ : state) {
        for (const Step &s : trace()) {
            if (s.allocate) {
                slots[s.slot] = Alloc(s.size);
                static_cast<char *>(slots[s.slot])[0] = 1;
            } else {
                Free(slots[s.slot]);
            }
        }
        benchmark::ClobberMemory();
    }
    // Allocations and frees both count as items.
    state.SetItemsProcessed(state.iterations() * static_cast<long>(trace().size()));
}

void *engine_alloc(std::size_t n) {
    return kel_mem_alloc(n);
}
void engine_free(void *p) {
    kel_mem_free(p);
}
void *libc_alloc(std::size_t n) {
    return std::malloc(n);
}
void libc_free(void *p) {
    std::free(p);
}

} // namespace

BENCHMARK(replay<engine_alloc, engine_free>)
    ->Name("engine_allocator")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(replay<libc_alloc, libc_free>)->Name("glibc_malloc")->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    InitializeInterleaved(&argc, argv);
    RatioReporter reporter(
        {std::pair<std::string, std::string>{"engine_allocator", "glibc_malloc"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
