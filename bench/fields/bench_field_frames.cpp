// 2,000 sunk frames of 60 by 24 pixels in a grid over a 1,000 by 800 picture, filled: through
// DrawBorderStyle on a memory drawing context, and through the toolkit's qDrawWinPanel on a
// QPainter over an image of the same size.
#include "interleaved.h"
#include "ratio_reporter.h"

#include "app/windows/shape_outline.h"

#include "platform/base/code_page.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/gui_platform.h"
#include "platform/gui/system_tables.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <qdrawutil.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {
constexpr int kFrames = 2000;
// The picture has to stay larger than one frame step, 66 by 30 pixels, or the divisions in
// places() give zero columns or rows and the remainder divides by zero.
constexpr int kWidth = 1000, kHeight = 800;
constexpr int kFrameWidth = 60, kFrameHeight = 24;
constexpr ColorRef kFill = 0xFFFFFF;

struct Place {
    int x, y;
};

const std::vector<Place> &places() {
    static const std::vector<Place> all = [] {
        std::vector<Place> out;
        // 1000 / 66 gives 15 columns and 800 / 30 gives 26 rows, so 390 cells.
        const int columns = kWidth / (kFrameWidth + 6);
        for (int i = 0; i < kFrames; ++i) {
            // With 390 cells, frame 390 lands on cell 0 again: the 2,000 frames go over the grid
            // five times and then over its first 50 cells once more.
            int cell = i % (columns * (kHeight / (kFrameHeight + 6)));
            // Cell 16 is column 1, row 1, at (69, 33). The last cell starts at (927, 753), so its
            // 61 by 25 panel still fits in the picture.
            out.push_back({3 + (cell % columns) * (kFrameWidth + 6),
                           3 + (cell / columns) * (kFrameHeight + 6)});
        }
        return out;
    }();
    return all;
}

void BM_DrawBorderStyle(benchmark::State &state) {
    std::unique_ptr<DrawContext> dc = create_memory_context();
    std::shared_ptr<Bitmap> bitmap = create_color_bitmap(kWidth, kHeight);
    dc->selectBitmap(bitmap);
    for (auto _ : state) {
        // The corners passed are two pixels inside the place: (3, 3) becomes 5, 5 to 61, 25.
        for (const Place &p : places())
            DrawBorderStyle(dc.get(), p.x + 2, p.y + 2, p.x + kFrameWidth - 2,
                            p.y + kFrameHeight - 2, kFill, EDGE_SUNKEN, false);
        // The flush is inside the timed loop, so its cost counts for this side as painter.end()
        // does for the other.
        dc->flush();
        benchmark::DoNotOptimize(bitmap->image().constBits());
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}

void BM_QDrawWinPanel(benchmark::State &state) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    // Palette and brush are made before the loop, so only painting is timed.
    QPalette palette;
    // The same four edge colours as the frames of the other side.
    palette.setColor(QPalette::Light, QColor(color_to_rgb(GetSysColor(COLOR_BTNHIGHLIGHT))));
    palette.setColor(QPalette::Midlight, QColor(color_to_rgb(GetSysColor(COLOR_BTNFACE))));
    palette.setColor(QPalette::Dark, QColor(color_to_rgb(GetSysColor(COLOR_BTNSHADOW))));
    palette.setColor(QPalette::Shadow, QColor(Qt::black));
    const QBrush fill(QColor(color_to_rgb(kFill)));
    for (auto _ : state) {
        // Opening and ending the painter on each pass finishes the drawing before the pixel
        // pointer is taken.
        QPainter painter(&image);
        // qDrawWinPanel takes a width and a height, not a second corner: 61 by 25 from (3, 3)
        // covers pixels 3 to 63 across and 3 to 27 down.
        for (const Place &p : places())
            qDrawWinPanel(&painter, p.x, p.y, kFrameWidth + 1, kFrameHeight + 1, palette, true,
                          &fill);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}

BENCHMARK(BM_DrawBorderStyle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QDrawWinPanel)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv) {
    // Has to come before QApplication, which picks its platform plugin from this variable when it
    // is constructed. A value already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication takes out the arguments it knows, and InitializeInterleaved then works on what
    // is left. It also holds a reference to argc, which therefore has to outlive it.
    QApplication app(argc, argv);
    init_gui_platform(LANG_ENGLISH);
    InitializeInterleaved(&argc, argv);
    std::vector<std::pair<std::string, std::string>> pairs = {
        {"BM_DrawBorderStyle", "BM_QDrawWinPanel"}};
    RatioReporter reporter(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
