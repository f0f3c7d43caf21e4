// bench_effects: each export on a 4000 × 3000 image beside its nearest peer, single-threaded
// and warm on both sides, printed as our time / peer time; and the 99th-percentile time of a
// preview block rotation against a 16 ms frame. Before timing, every
// export's result on a small fixture is checked against its golden hash.
#include "../common/interleaved.h"
#include "effect_cases.h"
#include "peers.h"
#include "ratio_reporter.h"

#include "effects/tests/release_image.h"
#include "effects/zarn_effects.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>

namespace {

constexpr int kWidth = 4000, kHeight = 3000;
constexpr double kMegapixels = kWidth * double(kHeight) / 1e6;

BenchImage &big_image(int bits) {
    static std::map<int, std::unique_ptr<BenchImage>> images;
    auto &img = images[bits];
    if (!img) img = std::make_unique<BenchImage>(kWidth, kHeight, bits);
    return *img;
}

// Runs every case on the small fixture; false when a result differs from its golden hash.
bool check_golden(bool print) {
    bool ok = true;
    for (const EffectCase &c : effect_cases()) {
        BenchImage fixture(64, 48, c.bits);
        const std::uint64_t h = take_result(c, fixture, c.run(fixture));
        if (print) {
            std::printf("    {\"%s\", 0x%016llxull},\n", c.name.c_str(), (unsigned long long)h);
        } else if (h != golden_hash(c.name)) {
            std::fprintf(stderr, "%s: result differs from its golden fixture\n", c.name.c_str());
            ok = false;
        }
    }
    return ok;
}

void set_rate(benchmark::State &state) {
    state.counters["Mpx/s"] =
        benchmark::Counter(kMegapixels * double(state.iterations()), benchmark::Counter::kIsRate);
}

void register_effects() {
    for (const EffectCase &c : effect_cases())
        benchmark::RegisterBenchmark(("effects/" + c.name).c_str(),
                                     [&c](benchmark::State &state) {
                                         BenchImage &img = big_image(c.bits);
                                         for (auto _ : state) {
                                             const MemHandle result = c.run(img);
                                             state.PauseTiming();
                                             if (c.output != Output::InPlace)
                                                 take_result(c, img, result);
                                             img.restore();
                                             state.ResumeTiming();
                                         }
                                         set_rate(state);
                                     })
            ->Iterations(3)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
}

void register_peers() {
    for (const PeerCase &p : peer_cases())
        benchmark::RegisterBenchmark(("peer/" + p.name).c_str(),
                                     [&p](benchmark::State &state) {
                                         auto run =
                                             p.prepare(big_image(32).pixels(), kWidth, kHeight);
                                         for (auto _ : state)
                                             run->run();
                                         set_rate(state);
                                     })
            ->Iterations(3)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
}

// The preview of a drag: one turn per frame, the angle sweeping on. The first sweep only
// warms the memory the frames reuse, as a drag already under way has.
void block_rotate_frames(benchmark::State &state) {
    BenchImage img(1600, 1200);
    int angle = 1;
    auto next_angle = [&angle] {
        angle = angle % 359 + 1;
        if (angle % 90 == 0) ++angle;
    };
    for (int i = 0; i < 359; ++i, next_angle())
        release_image(ImgBlockRotate(img.handle, angle, 0, 2));
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        MemHandle turned = ImgBlockRotate(img.handle, angle, 0, 2);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        release_image(turned);
        next_angle();
    }
    std::sort(ms.begin(), ms.end());
    const double p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["p99_ms"] = p99;
    state.counters["frame_share"] = p99 / 16.0;
}

} // namespace

int main(int argc, char **argv) {
    start_peers(argv[0]);
    const bool print = argc > 1 && std::strcmp(argv[1], "--print-golden") == 0;
    if (!check_golden(print)) return 1;
    if (print) return 0;
    register_effects();
    register_peers();
    benchmark::RegisterBenchmark("effects/ImgBlockRotate_1600x1200_level2", block_rotate_frames)
        ->Iterations(300)
        ->Unit(benchmark::kMillisecond);
    InitializeInterleaved(&argc, argv);
    // Each effect beside its peer as our time / peer time; effects without a peer are timed
    // alone.
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const EffectCase &c : effect_cases())
        if (!c.peer.empty()) pairs.push_back({"effects/" + c.name, "peer/" + c.peer});
    EffectsReporter reporter(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
