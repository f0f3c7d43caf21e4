// A page of 2,000 mixed shapes drawn into a 1600 x 1200 image, antialiasing off, through the
// drawing context (its pixel rules and state), with plain QPainter calls, and with Cairo.
// Every side clears the image and draws the same shapes in the same order per iteration.
#include "cairo_colour.h"
#include "cairo_frames.h"
#include "interleaved.h"
#include "page_shapes.h"
#include "ratio_reporter.h"

#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"

#include <QGuiApplication>
#include <QPainter>

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>

using namespace page_bench;

namespace {

// Made once and shared by the three sides, so that they draw identical shapes.
const std::vector<Shape> &page() {
    static const std::vector<Shape> shapes = make_page();
    return shapes;
}

// Splits the colour into channels, since the two types need not order their bytes alike: 0x3366CC
// becomes red 51, green 102, blue 204.
ColorRef as_color_ref(std::uint32_t rgb) {
    return make_color(int(rgb >> 16 & 0xFF), int(rgb >> 8 & 0xFF), int(rgb & 0xFF));
}

// The tile for the two peers. Bit 7 is the leftmost pixel; a set bit is white and a clear one ink,
// so a row of 0x80 is one white pixel followed by seven of ink.
QImage pattern_image() {
    QImage tile(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            tile.setPixel(x, y,
                          kPatternRows[y] >> (7 - x) & 1 ? 0xFFFFFFFFu : 0xFF000000u | kPatternInk);
    return tile;
}

void draw_page_context(DrawContext &dc, const std::shared_ptr<Bitmap> &pattern) {
    dc.fillRect(EdgeRect{0, 0, kWidth, kHeight}, solid_brush(0xFFFFFF));
    dc.setBkMode(TRANSPARENT);
    // In GDI the clear bits of a monochrome brush take the text colour; setting it to the ink
    // gives the colouring that pattern_image builds for the peers.
    dc.setTextColor(as_color_ref(kPatternInk));
    for (const Shape &s : page()) {
        switch (s.kind) {
        case Kind::Box:
        case Kind::Ellipse:
            dc.selectPen(make_pen(PS_SOLID, 1, as_color_ref(s.pen)));
            dc.selectBrush(solid_brush(as_color_ref(s.fill)));
            if (s.kind == Kind::Box)
                dc.rectangle(s.left, s.top, s.right, s.bottom);
            else
                dc.ellipse(s.left, s.top, s.right, s.bottom);
            break;
        case Kind::Polyline: {
            dc.selectPen(make_pen(PS_SOLID, 1, as_color_ref(s.pen)));
            QPoint points[5];
            for (int i = 0; i < 5; ++i)
                points[i] = QPoint(s.points[i].x, s.points[i].y);
            dc.polyline(points, 5);
            break;
        }
        case Kind::DottedFrame:
            dc.selectPen(make_pen(PS_DOT, 1, as_color_ref(s.pen)));
            // Without the hollow brush, the brush left selected by an earlier shape would fill the
            // frame.
            dc.selectBrush(hollow_brush());
            dc.rectangle(s.left, s.top, s.right, s.bottom);
            break;
        case Kind::PatternFill:
            dc.selectBrush(pattern_brush(pattern));
            // patBlt takes a width and height, where rectangle and ellipse take the right and
            // bottom edges.
            dc.patBlt(s.left, s.top, s.right - s.left, s.bottom - s.top, PATCOPY);
            break;
        }
    }
    // Finishes the drawing inside the timed iteration, before the caller looks at the pixels.
    dc.flush();
}

void BM_DrawContext(benchmark::State &state) {
    DrawContext dc;
    auto surface = create_compatible_bitmap(dc, kWidth, kHeight);
    dc.selectBitmap(surface);
    // Rows of a monochrome bitmap are padded to 16 bits, so each 8-pixel row takes one byte of
    // data and one of padding: row 3 goes to byte 6.
    std::uint8_t rows[16] = {};
    for (int y = 0; y < 8; ++y)
        rows[y * 2] = kPatternRows[y];
    const auto pattern = create_mono_bitmap(8, 8, rows);
    for (auto _ : state) {
        draw_page_context(dc, pattern);
        benchmark::DoNotOptimize(surface->image().constBits());
    }
}

void BM_QPainter(benchmark::State &state) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    const QBrush pattern(pattern_image());
    QVector<qreal> dots{3, 3};
    for (auto _ : state) {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillRect(image.rect(), Qt::white);
        for (const Shape &s : page()) {
            // Right and bottom are exclusive, and a one-pixel outline covers one pixel more than
            // the rectangle's size. A box from 10 to 20 therefore gets width 9 and paints columns
            // 10 to 19.
            const QRect path(s.left, s.top, s.right - s.left - 1, s.bottom - s.top - 1);
            // Width 0 is Qt's cosmetic pen, one pixel wide under any transform. The default square
            // cap would lengthen every dash and eat into the gaps, hence the flat one.
            QPen pen(QColor::fromRgb(s.pen), 0);
            pen.setCapStyle(Qt::FlatCap);
            switch (s.kind) {
            case Kind::Box:
            case Kind::Ellipse:
                p.setPen(pen);
                p.setBrush(QColor::fromRgb(s.fill));
                if (s.kind == Kind::Box)
                    p.drawRect(path);
                else
                    p.drawEllipse(QRectF(path).translated(0.5, 0.5));
                break;
            case Kind::Polyline: {
                p.setPen(pen);
                QPoint points[5];
                for (int i = 0; i < 5; ++i)
                    points[i] = QPoint(s.points[i].x, s.points[i].y);
                p.drawPolyline(points, 5);
                break;
            }
            case Kind::DottedFrame:
                // The pen is made anew for each shape, so the dashes do not carry over to the
                // next.
                pen.setDashPattern(dots);
                p.setPen(pen);
                p.setBrush(Qt::NoBrush);
                p.drawRect(path);
                break;
            case Kind::PatternFill:
                // Takes the full width and height, without the one subtracted above, because a
                // fill has no outline to add a pixel.
                p.fillRect(QRect(s.left, s.top, s.right - s.left, s.bottom - s.top), pattern);
                break;
            }
        }
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_Cairo(benchmark::State &state) {
    cairo_pattern_t *pattern = cairo_tile_pattern(pattern_image());
    const double dots[] = {3, 3};
    cairo_frames(state, kWidth, kHeight, CAIRO_ANTIALIAS_NONE, [&](cairo_t *cr) {
        // cairo_frames creates a new context per iteration, so the line width has to be set again
        // in each frame.
        cairo_set_line_width(cr, 1);
        for (const Shape &s : page()) {
            const double w = s.right - s.left - 1, h = s.bottom - s.top - 1;
            switch (s.kind) {
            case Kind::Box:
            case Kind::Ellipse:
                if (s.kind == Kind::Box) {
                    // A line one unit wide is centred on its path; the half moves it from the
                    // border between two pixels onto one. With left at 10 it covers 10 to 11.
                    cairo_rectangle(cr, s.left + 0.5, s.top + 0.5, w, h);
                } else {
                    // The ellipse is a unit circle scaled to half the width and height, which must
                    // both be above zero for the matrix to be valid. Restoring before the stroke
                    // keeps the path but not the scale, so the pen stays one pixel wide.
                    cairo_save(cr);
                    cairo_translate(cr, s.left + 0.5 + w / 2, s.top + 0.5 + h / 2);
                    cairo_scale(cr, w / 2, h / 2);
                    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
                    cairo_restore(cr);
                }
                cairo_rgb(cr, s.fill);
                // Keeps the path for the stroke, which comes second so that the outline lies over
                // the fill.
                cairo_fill_preserve(cr);
                cairo_rgb(cr, s.pen);
                cairo_stroke(cr);
                break;
            case Kind::Polyline:
                cairo_move_to(cr, s.points[0].x + 0.5, s.points[0].y + 0.5);
                for (int i = 1; i < 5; ++i)
                    cairo_line_to(cr, s.points[i].x + 0.5, s.points[i].y + 0.5);
                cairo_rgb(cr, s.pen);
                cairo_stroke(cr);
                break;
            case Kind::DottedFrame:
                cairo_set_dash(cr, dots, 2, 0);
                cairo_rectangle(cr, s.left + 0.5, s.top + 0.5, w, h);
                cairo_rgb(cr, s.pen);
                cairo_stroke(cr);
                // The context serves the whole frame, so dashes left on would also break up the
                // outlines of later shapes.
                cairo_set_dash(cr, nullptr, 0, 0);
                break;
            case Kind::PatternFill:
                cairo_rectangle(cr, s.left, s.top, s.right - s.left, s.bottom - s.top);
                cairo_set_source(cr, pattern);
                cairo_fill(cr);
                break;
            }
        }
    });
    // Released after the last frame, since every iteration draws with the same pattern.
    cairo_pattern_destroy(pattern);
}

BENCHMARK(BM_DrawContext)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPainter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cairo)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    InitializeInterleaved(&argc, argv);
    // These names must match the registered functions; a pair whose name is not found prints no
    // ratio.
    RatioReporter reporter({{"BM_DrawContext", "BM_QPainter"}, {"BM_DrawContext", "BM_Cairo"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
