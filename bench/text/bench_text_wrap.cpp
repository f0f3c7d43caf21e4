// 10,000 paragraphs of 8 to 40 words from one fixed sequence, each in a text object 180 units
// wide at zoom 150. Our side draws each through DrawWrapped into a memory drawing context,
// without an element's kept layout, so every paragraph is shaped and measured as on its first
// drawing; the peer lays each out with QTextLayout at the same zoomed width and font and draws
// its lines with a QPainter on an image of the same size.
#include "gui_bench.h"

#include "app/windows/cpr_win.h"
#include "app/windows/font_cache.h"
#include "canvas/object_messages.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"
#include "records/gpk_records.h"
#include "text/plain_text_element.h"
#include "text/wrapped_text.h"

#include "engine/script_values.h"

#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kParagraphs = 10000;
constexpr int kWidth = 180, kHeight = 400;
constexpr double kScale = 1.5;
constexpr const char *kFont = "Arial#10#Normal#0#0#0";

const char *const kWords[] = {"the",  "page",  "site", "canvas", "object", "text",  "line",
                              "word", "draws", "at",   "zoom",   "every",  "width", "box",
                              "a",    "of",    "and",  "keeps",  "its",    "breaks"};

// Advances the caller's seed and returns a value from 0 to range - 1; range must not be 0. Word
// counts and word choices draw on the same seed, so one extra call changes all the text after it.
std::uint32_t next_random(std::uint32_t &seed, std::uint32_t range) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % range;
}

struct Setup {
    std::vector<std::string> paragraphs;
    std::unique_ptr<CPR_WIN> window = std::make_unique<CPR_WIN>();
    GpkObject object;
    std::unique_ptr<DrawContext> dc = create_memory_context();
    // The margin of 40 leaves room for the offset of the text: 180 * 1.5 + 40 gives 310 pixels
    // across and 400 * 1.5 + 40 gives 640 down. The peer's image has the same size.
    std::shared_ptr<Bitmap> bitmap =
        create_color_bitmap(int(kWidth * kScale) + 40, int(kHeight *kScale) + 40);
    QImage peer_image{int(kWidth * kScale) + 40, int(kHeight *kScale) + 40, QImage::Format_RGB32};
    QFont scaled;
};

Setup &setup() {
    static Setup s = [] {
        Setup out;
        std::uint32_t seed = 2024;
        for (int i = 0; i < kParagraphs; ++i) {
            std::string p;
            // The draw gives 0 to 32, hence 8 to 40 words.
            const int words = 8 + int(next_random(seed, 33));
            for (int w = 0; w < words; ++w) {
                if (w) p += ' ';
                p += kWords[next_random(seed, std::size(kWords))];
            }
            out.paragraphs.push_back(p);
        }
        // The zoom in percent must agree with kScale, which is passed to DrawWrapped separately:
        // 150 stands for 1.5.
        out.window->zoomX = out.window->zoomY = 150;
        out.dc->selectBitmap(out.bitmap);
        // The window gets a bare pointer while Setup keeps ownership. Returning out does not upset
        // this, since moving a unique_ptr leaves the context at its address.
        out.window->UseOutsideDC(out.dc.get(), nullptr);
        GpkObject &o = out.object;
        o.type = 8;
        o.x = o.y = 10;
        o.w = kWidth;
        o.h = kHeight;
        o.transparent = 1;
        o.font_spec = engine_text_copy(kFont);
        o.font = GetCachedFont(out.window.get(), o.font_spec, 0);
        // The peer knows nothing of the zoom, so it takes a copy of the font already resolved at
        // kScale. The object above keeps the font of the unscaled spec.
        out.scaled = GetCachedFont(out.window.get(),
                                   ResolveFontSpec(out.window.get(), kFont, kScale).c_str(), 0)
                         ->qfont;
        return out;
    }();
    return s;
}

void BM_DrawWrapped(benchmark::State &state) {
    // The first call builds all the paragraphs, so it stands before the timed loop.
    Setup &s = setup();
    const TextLayoutWords layout;
    for (auto _ : state)
        for (const std::string &p : s.paragraphs)
            DrawWrapped(s.window.get(), &s.object, layout, p, kScale);
    state.SetItemsProcessed(state.iterations() * kParagraphs);
}

void BM_QTextLayout(benchmark::State &state) {
    Setup &s = setup();
    const int width = int(kWidth * kScale);
    for (auto _ : state) {
        // One painter serves the whole iteration and the image is not cleared, so the paragraphs
        // are drawn over one another.
        QPainter painter(&s.peer_image);
        painter.setPen(Qt::black);
        for (const std::string &p : s.paragraphs) {
            QTextLayout layout(QString::fromLatin1(p.data(), qsizetype(p.size())), s.scaled);
            layout.beginLayout();
            qreal y = 0;
            while (true) {
                QTextLine line = layout.createLine();
                // createLine gives an invalid line once all the text has been placed, which is the
                // only way out of this loop.
                if (!line.isValid()) break;
                line.setLineWidth(width);
                line.setPosition(QPointF(0, y));
                y += line.height();
            }
            layout.endLayout();
            // The point is added to each line's own position, so the first line starts at 16, 16
            // and a full line ends at 286, inside the 310 pixels of the image.
            layout.draw(&painter, QPointF(16, 16));
        }
    }
    state.SetItemsProcessed(state.iterations() * kParagraphs);
}

BENCHMARK(BM_DrawWrapped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QTextLayout)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    return RunGuiBenchmarks(argc, argv, {{"BM_DrawWrapped", "BM_QTextLayout"}});
}
