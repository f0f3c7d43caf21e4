// A canvas page of 10 pictures and 200 texts printed to PDF at 600 dots per inch: through the
// print job (the page drawn in bands at five times the screen resolution, stretched onto the
// printer, the uncovered texts printed as vectors afterwards), against QPainter drawing the
// same pictures and texts straight onto the QPrinter, and against a second peer that first
// stretches each picture to five times its page size, as the bands draw it, so that it hands
// the printer pictures of the same detail. Each iteration writes one whole document to the same
// temporary file on every side.
#include "gui_bench.h"

#include "app/printing/mero_print.h"
#include "app/windows/cpr_win.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "engine/script_values.h"
#include "engine/symbol_types.h"
#include "fields/canvas_view_providers.h"
#include "fields/painter_seams.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/draw_lease.h"
#include "platform/gui/printer_device.h"
#include "records/gpk_records.h"
#include "records/layout_box.h"
#include "text/plain_text_element.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kPageWidth = 780, kPageHeight = 1000; // page units, 1/101.6 inch
constexpr int kPictures = 10, kTexts = 200;
constexpr int kTextPixels = 12;
constexpr double kPrinterScale = 600 / 101.6;
constexpr int kMarginPixels = 236; // 1 cm at 600 dots per inch
constexpr int kRenderFactor = 5;   // the bands' multiple of the screen resolution at 600 dpi

QString output_path() {
    static QTemporaryDir dir;
    return dir.filePath("bench.pdf");
}

std::unique_ptr<QPrinter> bench_printer() {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setResolution(600);
    printer->setFullPage(false);
    printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    printer->setOutputFileName(output_path());
    return printer;
}

struct PagePicture {
    QRect rect; // page units
    QImage image;
};
struct PageText {
    QPoint at;
    std::string text;
};

struct BenchPage {
    std::vector<PagePicture> pictures;
    std::vector<PageText> texts;
};

const BenchPage &page_content() {
    static const BenchPage page = [] {
        BenchPage p;
        std::mt19937 random(55);
        for (int i = 0; i < kPictures; ++i) {
            QImage image(240, 180, QImage::Format_RGB32);
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    image.setPixel(
                        x, y, qRgb((x * 255 / 240 + i * 20) & 255, y * 255 / 180, (i * 25) & 255));
            p.pictures.push_back({QRect(20 + (i % 2) * 380, 20 + (i / 2) * 195, 360, 180), image});
        }
        std::uniform_int_distribution<int> x(0, kPageWidth - 100), y(0, kPageHeight - 20);
        for (int i = 0; i < kTexts; ++i)
            p.texts.push_back({QPoint(x(random), y(random)), "Text " + std::to_string(i)});
        return p;
    }();
    return page;
}

const Font &text_font() {
    static const Font font = [] {
        LogFont logfont;
        logfont.lfHeight = -kTextPixels;
        return create_font(logfont);
    }();
    return font;
}

// The canvas text painter's part here: the text at its corner, at the render factor.
class BenchText : public CI_String {
public:
    using CI_String::CI_String;
    void Draw(CPR_WIN *window) override {
        DrawContextLease dc(*window);
        if (!dc) return;
        const Font &font = text_font();
        SelectedFont scaled{font.qfont, font.escapement};
        scaled.font.setPixelSize(scaled.font.pixelSize() * window->printScaleY);
        const SelectedFont old = dc->selectFont(scaled);
        dc->setBkMode(TRANSPARENT);
        dc->textOut(owner->x * window->printScaleX, owner->y * window->printScaleY, text);
        dc->selectFont(old);
    }
};

// The image painter's part here: the picture stretched at the render factor.
const PagePicture *picture_of(int x, int y) {
    for (const PagePicture &p : page_content().pictures)
        if (p.rect.topLeft() == QPoint(x, y)) return &p;
    return nullptr;
}
void draw_bench_picture(CPR_WIN *window, CPV2_Image *, int x, int y, int w, int h,
                        const std::int32_t *, bool) {
    DrawContextLease dc(*window);
    const PagePicture *picture = picture_of(x, y);
    if (!dc || !picture) return;
    const int fx = window->printScaleX, fy = window->printScaleY;
    dc->stretchImage(x * fx, y * fy, w * fx, h * fy, picture->image, picture->image.rect(),
                     SRCCOPY);
}

struct BenchWindow {
    CPR_WIN window;
    QWidget view;
    BenchWindow() {
        window.kind = WINDOW_CANVAS;
        window.mode = MODE_DESIGN;
        window.view = window.activeView = &view;
        window.pageWidth = window.pageUnitWidth = kPageWidth;
        window.pageHeight = window.pageUnitHeight = kPageHeight;
        window.name = engine_text_copy("bench page");
        window.layoutBox->background = 0xFFFFFF; // white paper, as the peer fills it
        InitGpkList(&window);
        for (const PagePicture &p : page_content().pictures) {
            GpkObject *o = NewGpkObject(&window, G_IMAGE);
            o->x = o->dev_x = p.rect.x();
            o->y = o->dev_y = p.rect.y();
            o->w = o->dev_w = p.rect.width();
            o->h = o->dev_h = p.rect.height();
            o->count = 2;
            o->points = NewPointArray(2);
            o->dev_points = NewPointArray(2);
            o->points[0] = o->dev_points[0] = p.rect.x();
            o->points[1] = o->dev_points[1] = p.rect.y();
            o->points[2] = o->dev_points[2] = p.rect.right();
            o->points[3] = o->dev_points[3] = p.rect.bottom();
            AppendObject(&window, o);
        }
        for (const PageText &t : page_content().texts) {
            GpkObject *o = NewGpkObject(&window, G_TEXT);
            o->x = o->dev_x = t.at.x();
            o->y = o->dev_y = t.at.y();
            o->w = o->dev_w = 90;
            o->h = o->dev_h = 16;
            o->text = new BenchText(o, engine_text_copy(t.text.c_str()));
            AppendObject(&window, o);
        }
    }
};

void BM_PrintJobBands(benchmark::State &state) {
    static BenchWindow page;
    for (auto _ : state) {
        CMeroPrint job(&page.window, nullptr);
        job.m_kind = PRINT_CANVAS;
        if (job.StartJob(&page.window, nullptr) != YESSYM) {
            state.SkipWithError("the job did not start");
            return;
        }
        job.m_printInfo->currentPage = 1;
        benchmark::DoNotOptimize(job.PrintPage(&page.window, PRINT_CANVAS));
        job.EndJob(&page.window);
    }
}

// The page drawn straight onto the printer; with `detail`, each picture at the bands' detail.
void print_with_qpainter(benchmark::State &state, bool detail) {
    for (auto _ : state) {
        std::unique_ptr<QPrinter> printer = bench_printer();
        QPainter p(printer.get());
        p.translate(kMarginPixels, kMarginPixels);
        p.scale(kPrinterScale, kPrinterScale);
        p.fillRect(QRect(0, 0, kPageWidth, kPageHeight), Qt::white);
        for (const PagePicture &picture : page_content().pictures)
            p.drawImage(picture.rect,
                        detail ? picture.image.scaled(picture.rect.size() * kRenderFactor,
                                                      Qt::IgnoreAspectRatio, Qt::FastTransformation)
                               : picture.image);
        QFont font = text_font().qfont;
        p.setFont(font);
        p.setPen(Qt::black);
        for (const PageText &t : page_content().texts)
            p.drawText(t.at + QPoint(0, kTextPixels), QString::fromStdString(t.text));
        p.end();
    }
}

void BM_QPainterPrinter(benchmark::State &state) {
    print_with_qpainter(state, false);
}

void BM_QPainterPrinterAtBandDetail(benchmark::State &state) {
    print_with_qpainter(state, true);
}

BENCHMARK(BM_PrintJobBands)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPainterPrinter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPainterPrinterAtBandDetail)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    return RunGuiBenchmarks(argc, argv,
                            {{"BM_PrintJobBands", "BM_QPainterPrinter"},
                             {"BM_PrintJobBands", "BM_QPainterPrinterAtBandDetail"}},
                            [] {
                                InstallCanvasViewServices();
                                PainterHooks().drawImage = draw_bench_picture;
                                set_printer_factory(bench_printer);
                                return true;
                            });
}
