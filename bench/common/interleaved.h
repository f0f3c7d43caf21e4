// Benchmark start-up shared by every bench_*: unless the command line says otherwise, each
// benchmark runs in several repetitions, in a random order across all of them, so that a burst
// of load on the shared machine falls on both sides of a ratio alike; the ratios then compare
// medians.
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

inline void InitializeInterleaved(int *argc, char **argv, int repetitions = 5) {
    static std::vector<char *> args;
    static std::string count = "--benchmark_repetitions=" + std::to_string(repetitions);
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.assign(argv, argv + *argc);
    // Given first, so that the command line's own flags override them.
    args.insert(args.begin() + (*argc > 0 ? 1 : 0), {interleave, count.data()});
    args.push_back(nullptr);
    *argc = int(args.size()) - 1;
    benchmark::Initialize(argc, args.data());
}
