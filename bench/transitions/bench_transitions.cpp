// Both sides put a 1024 x 768 picture on a window surface of that size per iteration: a
// transition painter one step of it (the middle one, from the step before) from its target
// picture, the peer the
// whole picture with one QPainter::drawImage. The mosaic order is built for the cells of a
// 1024 x 768 field; the peer shuffles as many cell indexes with std::shuffle.
#include "gui_bench.h"

#include "imaging/controls/transition_player.h"
#include "imaging/controls/transitions.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace {

constexpr int WIDE = 1024, HIGH = 768;

class BenchSurface : public BackingImageOwner {
public:
    BenchSurface() : image(WIDE, HIGH, QImage::Format_RGB32) { image.fill(0xFF2040C0u); }
    QImage &backingImage() override { return image; }
    void backingImageChanged() override {}
    QImage image;
};

QImage picture() {
    QImage image(WIDE, HIGH, QImage::Format_RGB32);
    for (int y = 0; y < HIGH; ++y)
        for (int x = 0; x < WIDE; ++x)
            image.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, (x + y) & 0xFF));
    return image;
}

void BM_TransitionStep(benchmark::State &state) {
    const int code = int(state.range(0));
    BenchSurface surface;
    TransitionTarget target = MakeTransitionTarget(WIDE, HIGH);
    target.context->stretchImage(0, 0, WIDE, HIGH, picture(), QRect(0, 0, WIDE, HIGH), SRCCOPY);
    target.context->flush();
    CEffectInfo effect;
    effect.painter = PainterOf(code);
    effect.code = code;
    effect.target = target.context.get();
    effect.stepCount = code == TRANSITION_DISSOLVE ? DISSOLVE_STEPS : FIELD_TRANSITION_STEPS;
    effect.rect = {0, 0, WIDE, HIGH};
    // One step: from the step before the middle one to it.
    const std::uint32_t middle = effect.stepCount / 2;
    for (auto _ : state) {
        effect.currentStep = middle;
        effect.dissolve.shownCount = middle - 1;
        DrawContext window(surface);
        effect.painter(effect, window);
        window.flush();
        benchmark::DoNotOptimize(surface.image.constBits());
    }
}

void BM_DrawImageWhole(benchmark::State &state) {
    BenchSurface surface;
    const QImage source = picture();
    for (auto _ : state) {
        QPainter painter(&surface.image);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, source);
        painter.end();
        benchmark::DoNotOptimize(surface.image.constBits());
    }
}

int mosaic_cells() {
    return MosaicOf({0, 0, WIDE, HIGH}).cells;
}

void BM_MosaicOrder(benchmark::State &state) {
    std::uint32_t seed = 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildMosaicOrder(mosaic_cells(), seed++));
}

void BM_StdShuffle(benchmark::State &state) {
    std::mt19937 random(1);
    for (auto _ : state) {
        std::vector<std::int32_t> order(static_cast<std::size_t>(mosaic_cells()));
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), random);
        benchmark::DoNotOptimize(order.data());
    }
}
} // namespace

BENCHMARK(BM_TransitionStep)
    ->Arg(TRANSITION_DISSOLVE)
    ->Arg(TRANSITION_SCROLL_RIGHT)
    ->Arg(TRANSITION_WIPE_RIGHT)
    ->Arg(TRANSITION_IRIS)
    ->Arg(TRANSITION_ZOOM)
    ->Arg(TRANSITION_MOSAIC)
    ->Arg(TRANSITION_IRIS_CIRCLE)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawImageWhole)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MosaicOrder)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StdShuffle)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (int code : {TRANSITION_DISSOLVE, TRANSITION_SCROLL_RIGHT, TRANSITION_WIPE_RIGHT,
                     TRANSITION_IRIS, TRANSITION_ZOOM, TRANSITION_MOSAIC, TRANSITION_IRIS_CIRCLE})
        pairs.push_back({"BM_TransitionStep/" + std::to_string(code), "BM_DrawImageWhole"});
    pairs.push_back({"BM_MosaicOrder", "BM_StdShuffle"});
    return RunGuiBenchmarks(argc, argv, pairs);
}
