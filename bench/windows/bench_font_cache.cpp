// 1,000 distinct font specs, all made before timing, and 1,000,000 lookups of which 90 % go
// to a hot tenth of the specs and 10 % to the rest. Each side answers the same sequence:
// the window layer's font cache, a walk of its list comparing spec texts (the way a cache
// kept only as a list finds an entry), and a plain hash map from spec to font.
#include "interleaved.h"
#include "ratio_reporter.h"

#include "app/windows/font_cache.h"

#include "platform/base/code_page.h"
#include "platform/gui/gui_platform.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kSpecs = 1000;
constexpr int kLookups = 1000000;

const std::vector<std::string> &specs() {
    static const std::vector<std::string> all = [] {
        const char *faces[] = {"Arial", "Times New Roman", "Courier New", "Verdana", "Tahoma"};
        const char *weights[] = {"Normal", "Bold"};
        std::vector<std::string> out;
        for (int size = 6; int(out.size()) < kSpecs; ++size)
            for (const char *face : faces)
                for (const char *weight : weights)
                    for (int flags = 0; flags < 10 && int(out.size()) < kSpecs; ++flags)
                        out.push_back(std::string(face) + "#" + std::to_string(size) + "#" +
                                      weight + "#" + std::to_string(flags & 1) + "#" +
                                      std::to_string(flags >> 1 & 1) + "#" +
                                      std::to_string(flags >> 2 & 1));
        return out;
    }();
    return all;
}

// Indexes into specs(): 90 % among every tenth spec, 10 % among the others.
const std::vector<int> &sequence() {
    static const std::vector<int> order = [] {
        std::vector<int> out(kLookups);
        std::uint32_t seed = 2024;
        auto next = [&seed](std::uint32_t range) {
            seed = seed * 1664525u + 1013904223u;
            return int((seed >> 8) % range);
        };
        for (int &i : out)
            i = next(10) < 9 ? next(kSpecs / 10) * 10 : next(kSpecs / 10) * 10 + 1 + next(9);
        return out;
    }();
    return order;
}

// The cache filled once, in spec order.
void fill_cache() {
    static bool filled = [] {
        ClearFontCache();
        for (const std::string &spec : specs())
            FindFontEntry(nullptr, spec.c_str(), 0);
        return true;
    }();
    (void)filled;
}

void BM_FontCache(benchmark::State &state) {
    fill_cache();
    const std::vector<std::string> &all = specs();
    for (auto _ : state)
        for (int i : sequence())
            benchmark::DoNotOptimize(FindFontEntry(nullptr, all[i].c_str(), 0));
    state.SetItemsProcessed(state.iterations() * kLookups);
}

FontCacheEntry *walk(const char *spec, int angle) {
    for (FontCacheEntry *entry = FontCacheHead(); entry; entry = entry->next)
        if (entry->angle == angle && std::strcmp(entry->spec, spec) == 0) return entry;
    return nullptr;
}

void BM_ListWalk(benchmark::State &state) {
    fill_cache();
    const std::vector<std::string> &all = specs();
    for (auto _ : state)
        for (int i : sequence())
            benchmark::DoNotOptimize(walk(all[i].c_str(), 0));
    state.SetItemsProcessed(state.iterations() * kLookups);
}

void BM_HashMap(benchmark::State &state) {
    fill_cache();
    std::unordered_map<std::string_view, const Font *> map;
    for (FontCacheEntry *entry = FontCacheHead(); entry; entry = entry->next)
        map.emplace(entry->spec, &entry->font);
    const std::vector<std::string> &all = specs();
    for (auto _ : state)
        for (int i : sequence())
            benchmark::DoNotOptimize(map.find(all[i].c_str())->second);
    state.SetItemsProcessed(state.iterations() * kLookups);
}

BENCHMARK(BM_FontCache)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HashMap)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    init_gui_platform(LANG_ENGLISH);
    InitializeInterleaved(&argc, argv);
    RatioReporter reporter({{"BM_FontCache", "BM_HashMap"}, {"BM_ListWalk", "BM_HashMap"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
