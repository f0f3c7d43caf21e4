// Each side paints the same pixels into an image of the same size per iteration: our gradient
// fill through a memory context, QPainter with a QLinearGradient, pixman's linear gradient
// composited into a pixman image. The page repaints run the page painter over a whole dotted
// page and over a 100 x 100 part of it.
#include "gui_bench.h"

#include "app/windows/cpr_win.h"
#include "canvas/object_imaging_hooks.h"
#include "canvas/texture_fills.h"
#include "fields/page_painting.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"
#include "records/layout_box.h"

#include <QBitmap>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

namespace {

constexpr int WIDE = 1920, HIGH = 1080;
constexpr int MASK_WIDTH = 400, MASK_HEIGHT = 100;
constexpr ColorRef FROM = 0x2040C0, TO = 0xF0E010;
constexpr double DEGREE = 0.017453292519943295;

// Called after the timing loop, when iterations() holds the full count. kIsRate divides the total
// by the measured time, so a 1920 x 1080 fill adds 2.0736 to the total per iteration and the
// counter reads as millions of pixels per second.
void count_pixels(benchmark::State &state, int width, int height) {
    state.counters["Mpx/s"] = benchmark::Counter(
        double(width) * height * 1e-6 * double(state.iterations()), benchmark::Counter::kIsRate);
}

// The axis our gradient runs along: angle 0 downwards, 90 to the right.
QLineF gradient_axis(int width, int height, int angle) {
    // The direction is (s, c), with y growing downwards. Half the axis length is the image's half
    // extents projected on that direction, so the colour reaches its end values at the outermost
    // pixels at any angle. On 1920 x 1080, angle 0 gives half = 539.5 and an axis from (959.5, 0)
    // to (959.5, 1079); angle 90 gives 959.5 and an axis from (0, 539.5) to (1919, 539.5).
    const double s = std::sin(angle * DEGREE), c = std::cos(angle * DEGREE);
    const double half = (std::fabs(s) * (width - 1) + std::fabs(c) * (height - 1)) / 2;
    // The extents are width - 1 and height - 1 because the axis is measured between the first and
    // last pixel indexes, matching the inclusive rectangles handed to our own fills.
    const QPointF middle((width - 1) / 2.0, (height - 1) / 2.0);
    return QLineF(middle - QPointF(s * half, c * half), middle + QPointF(s * half, c * half));
}

QColor qt_colour(ColorRef c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// pixman colours have 16 bits per channel. Multiplying by 257 repeats the byte in both halves, so
// 0x40 becomes 0x4040 and 0xFF becomes exactly 0xFFFF; a shift by 8 would stop at 0xFF00. Alpha is
// full, so the ramp is opaque.
pixman_color_t pixman_colour(ColorRef c) {
    return pixman_color_t{std::uint16_t(GetRValue(c) * 257), std::uint16_t(GetGValue(c) * 257),
                          std::uint16_t(GetBValue(c) * 257), 0xFFFF};
}

// The caller owns the returned image and has to release it with pixman_image_unref. The points and
// stops may be locals, since pixman copies them into the image.
pixman_image_t *pixman_gradient(int width, int height, int angle) {
    const QLineF axis = gradient_axis(width, height, angle);
    const pixman_point_fixed_t p1{pixman_double_to_fixed(axis.x1()),
                                  pixman_double_to_fixed(axis.y1())};
    const pixman_point_fixed_t p2{pixman_double_to_fixed(axis.x2()),
                                  pixman_double_to_fixed(axis.y2())};
    // Stop positions are 16.16 fixed point like the coordinates, so the end of the ramp is
    // pixman_int_to_fixed(1), not a plain 1.
    const pixman_gradient_stop_t stops[2] = {{0, pixman_colour(FROM)},
                                             {pixman_int_to_fixed(1), pixman_colour(TO)}};
    return pixman_image_create_linear_gradient(&p1, &p2, stops, 2);
}

// Draws black text on white and reduces it to one bit per pixel, so a pixel is either glyph or
// background, with no partial coverage. Our text fill and both peers start from this same mask. Qt
// needs its application object to draw text, so this is called from inside the benchmarks and not
// from a static initialiser.
QImage text_mask() {
    QImage mask(MASK_WIDTH, MASK_HEIGHT, QImage::Format_RGB32);
    mask.fill(Qt::white);
    QPainter p(&mask);
    QFont font("DejaVu Sans");
    font.setPixelSize(72);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(mask.rect(), Qt::AlignCenter, "Gradient");
    return mask.convertToFormat(QImage::Format_Mono);
}

// The angle comes from the registered Arg. Context, bitmap and gradient are made once before the
// loop, so their creation stays out of the time.
void BM_Gradient(benchmark::State &state) {
    const int angle = int(state.range(0));
    auto dc = create_memory_context();
    auto bitmap = create_compatible_bitmap(*dc, WIDE, HIGH);
    dc->selectBitmap(bitmap);
    CTextureGradient gradient(FROM, TO, angle);
    for (auto _ : state) {
        // The rectangle names the first and last pixel on each axis, 0 to 1919 and 0 to 1079,
        // which is the span gradient_axis measures for the peers.
        gradient.Paint(dc.get(), EdgeRect{0, 0, WIDE - 1, HIGH - 1}, 1.0, 1.0);
        // Flushing inside the loop charges any drawing the context still holds back to the
        // iteration that asked for it.
        dc->flush();
        benchmark::DoNotOptimize(bitmap->image().constBits());
    }
    count_pixels(state, WIDE, HIGH);
}

void BM_QLinearGradient(benchmark::State &state) {
    QImage image(WIDE, HIGH, QImage::Format_RGB32);
    QLinearGradient ramp(gradient_axis(WIDE, HIGH, int(state.range(0))).p1(),
                         gradient_axis(WIDE, HIGH, int(state.range(0))).p2());
    ramp.setColorAt(0, qt_colour(FROM));
    ramp.setColorAt(1, qt_colour(TO));
    for (auto _ : state) {
        // The painter is made and ended in each iteration, so its setup counts, and end()
        // completes the painting before the pixels are handed to DoNotOptimize.
        QPainter p(&image);
        p.fillRect(image.rect(), ramp);
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    count_pixels(state, WIDE, HIGH);
}

void BM_PixmanGradient(benchmark::State &state) {
    // With null bits and a stride of 0, pixman allocates the pixels itself and frees them with the
    // last unref.
    pixman_image_t *target = pixman_image_create_bits(PIXMAN_x8r8g8b8, WIDE, HIGH, nullptr, 0);
    pixman_image_t *ramp = pixman_gradient(WIDE, HIGH, int(state.range(0)));
    for (auto _ : state) {
        // SRC overwrites the target without reading it, so no blending is measured, as the ramp is
        // meant to replace every pixel.
        pixman_image_composite32(PIXMAN_OP_SRC, ramp, nullptr, target, 0, 0, 0, 0, 0, 0, WIDE,
                                 HIGH);
        benchmark::DoNotOptimize(pixman_image_get_data(target));
    }
    pixman_image_unref(ramp);
    pixman_image_unref(target);
    count_pixels(state, WIDE, HIGH);
}

void BM_GradientText(benchmark::State &state) {
    auto dc = create_memory_context();
    auto bitmap = create_compatible_bitmap(*dc, MASK_WIDTH, MASK_HEIGHT);
    dc->selectBitmap(bitmap);
    // The gradient is given the mask's address, so the mask is declared first and outlives it.
    const QImage mask = text_mask();
    CTextureGradientForText gradient(FROM, TO, 45);
    gradient.SetOption(&mask);
    for (auto _ : state) {
        gradient.Paint(dc.get(), EdgeRect{0, 0, MASK_WIDTH - 1, MASK_HEIGHT - 1}, 1.0, 1.0);
        dc->flush();
        benchmark::DoNotOptimize(bitmap->image().constBits());
    }
    // The rate counts the whole 400 x 100 box, 0.04 Mpx per iteration, not just the glyph pixels.
    // The three text benchmarks all count this way, so their rates compare.
    count_pixels(state, MASK_WIDTH, MASK_HEIGHT);
}

void BM_QLinearGradientText(benchmark::State &state) {
    QImage image(MASK_WIDTH, MASK_HEIGHT, QImage::Format_RGB32);
    // A region made from a bitmap covers its set bits, here the dark glyph pixels. It is built
    // once, outside the timing.
    const QRegion glyphs(QBitmap::fromImage(text_mask()));
    const QLineF axis = gradient_axis(MASK_WIDTH, MASK_HEIGHT, 45);
    QLinearGradient ramp(axis.p1(), axis.p2());
    ramp.setColorAt(0, qt_colour(FROM));
    ramp.setColorAt(1, qt_colour(TO));
    for (auto _ : state) {
        QPainter p(&image);
        // A new painter starts without a clip, so the region has to be set again in each
        // iteration.
        p.setClipRegion(glyphs);
        p.fillRect(image.rect(), ramp);
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    count_pixels(state, MASK_WIDTH, MASK_HEIGHT);
}

void BM_PixmanGradientText(benchmark::State &state) {
    // The glyphs as an 8-bit coverage mask, as pixman composites text.
    QImage coverage = text_mask().convertToFormat(QImage::Format_Grayscale8);
    // The glyphs are black, 0, in the greyscale image, while a coverage mask needs 255 where the
    // ramp shows. Inverting gives 255 on glyphs and 0 elsewhere.
    coverage.invertPixels();
    // pixman uses the QImage's own memory here and does not free it, so coverage has to live until
    // mask is released. The stride must be a multiple of four bytes, which QImage scan lines are.
    pixman_image_t *mask = pixman_image_create_bits(
        PIXMAN_a8, MASK_WIDTH, MASK_HEIGHT, reinterpret_cast<std::uint32_t *>(coverage.bits()),
        int(coverage.bytesPerLine()));
    pixman_image_t *target =
        pixman_image_create_bits(PIXMAN_x8r8g8b8, MASK_WIDTH, MASK_HEIGHT, nullptr, 0);
    pixman_image_t *ramp = pixman_gradient(MASK_WIDTH, MASK_HEIGHT, 45);
    for (auto _ : state) {
        // OVER through the mask changes the glyph pixels and leaves the rest of the target alone.
        // The ramp is opaque, so repeating it over the previous result gives the same pixels.
        pixman_image_composite32(PIXMAN_OP_OVER, ramp, mask, target, 0, 0, 0, 0, 0, 0, MASK_WIDTH,
                                 MASK_HEIGHT);
        benchmark::DoNotOptimize(pixman_image_get_data(target));
    }
    pixman_image_unref(ramp);
    pixman_image_unref(target);
    pixman_image_unref(mask);
    count_pixels(state, MASK_WIDTH, MASK_HEIGHT);
}

// A 2000 x 1500 page with a dotted grid of step 10, painted for an area of the page.
void repaint_page(benchmark::State &state, int area_width, int area_height) {
    CPR_WIN window;
    window.kind = WINDOW_CANVAS;
    window.mode = MODE_DESIGN;
    window.pageWidth = window.pageUnitWidth = 2000;
    window.pageHeight = window.pageUnitHeight = 1500;
    window.layoutBox->background = 0xFFFFFF;
    window.gridVisible = 1;
    window.gridOptions = 3;
    window.gridStepX = window.gridStepY = 10;
    // Both page benchmarks use the same window settings and a bitmap of the full page size, so
    // they differ only in the rectangle written to pageRect.
    auto dc = create_memory_context();
    auto bitmap = create_compatible_bitmap(*dc, 2000, 1500);
    dc->selectBitmap(bitmap);
    const int left = 950, top = 700;
    const std::int32_t area[4] = {left, top, left + area_width, top + area_height};
    std::copy(area, area + 4, window.pageRect);
    for (auto _ : state) {
        PaintPageArea(&window, dc.get());
        dc->flush();
        benchmark::DoNotOptimize(bitmap->image().constBits());
    }
}

void BM_PageRepaintWhole(benchmark::State &state) {
    repaint_page(state, 2000, 1500);
}

void BM_PageRepaintArea(benchmark::State &state) {
    repaint_page(state, 100, 100);
}

} // namespace

// Google Benchmark appends each Arg to the name, as in "BM_Gradient/45". The pairs in main are
// looked up by these full names, so a changed angle has to be changed there too.
BENCHMARK(BM_Gradient)->Arg(0)->Arg(45)->Arg(90)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QLinearGradient)->Arg(0)->Arg(45)->Arg(90)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PixmanGradient)->Arg(0)->Arg(45)->Arg(90)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GradientText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QLinearGradientText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PixmanGradientText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageRepaintWhole)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageRepaintArea)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) {
    // Set before any benchmark runs, so code that paints a texture through the hook reaches the
    // fill's own Paint with the scales passed on unchanged.
    ImagingHooks().paintTexture = [](CTextureObject *fill, DrawContext *dc, const EdgeRect &rect,
                                     double sx, double sy) { fill->Paint(dc, rect, sx, sy); };
    // Our benchmark comes first in the pairs and its peer second. The last pair has no outside
    // peer: it sets the partial page repaint against the whole one.
    return RunGuiBenchmarks(argc, argv,
                            {{"BM_Gradient/0", "BM_PixmanGradient/0"},
                             {"BM_Gradient/45", "BM_PixmanGradient/45"},
                             {"BM_Gradient/90", "BM_PixmanGradient/90"},
                             {"BM_Gradient/0", "BM_QLinearGradient/0"},
                             {"BM_Gradient/45", "BM_QLinearGradient/45"},
                             {"BM_Gradient/90", "BM_QLinearGradient/90"},
                             {"BM_GradientText", "BM_PixmanGradientText"},
                             {"BM_GradientText", "BM_QLinearGradientText"},
                             {"BM_PageRepaintArea", "BM_PageRepaintWhole"}});
}
