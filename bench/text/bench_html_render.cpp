// 500 HTML text objects of about 1 KB of HTML each (paragraphs with bold, italic and a link),
// 300 x 200 units. Our side renders each object's picture with CI_Html::RenderImage: the
// document laid out and drawn into a memory context, then made an image through the imaging
// library; the peer parses the same HTML into a QTextDocument at the same width and draws it
// with drawContents on an image of the same size.
#include "gui_bench.h"

#include "app/windows/cpr_win.h"
#include "imaging/imaging_calls.h"
#include "imaging/zarn_img.h"
#include "platform/html/fake_html_engine.h"
#include "records/gpk_records.h"
#include "text/html_element.h"
#include "text/html_host/oie_ms_html_core.h"

#include "engine/script_values.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kObjects = 500;
constexpr int kWidth = 300, kHeight = 200;

const char *const kWords[] = {"the",  "page",  "site", "canvas", "object", "text",  "line",
                              "word", "draws", "at",   "zoom",   "every",  "width", "box"};

// The words come from a fixed sequence seeded with 77 + n, so object n has the same text on every
// run. Whole paragraphs of 12 words are added until 1000 bytes are reached, so the text ends a
// little past that and no tag is left open.
std::string html_of_object(int n) {
    std::string html;
    std::uint32_t seed = 77u + std::uint32_t(n);
    while (html.size() < 1000) {
        html += "<p>";
        for (int w = 0; w < 12; ++w) {
            // The arithmetic is unsigned and wraps at 32 bits. The low bits of such a sequence
            // repeat after short periods, so the word is picked from the bits above the lowest
            // eight.
            seed = seed * 1664525u + 1013904223u;
            const char *word = kWords[(seed >> 8) % std::size(kWords)];
            if (w == 3)
                html += std::string("<b>") + word + "</b> ";
            else if (w == 7)
                html += std::string("<i>") + word + "</i> ";
            else if (w == 10)
                html += std::string("<a href=\"p.html\">") + word + "</a> ";
            else
                html += std::string(word) + ' ';
        }
        html += "</p>";
    }
    return html;
}

HtmlEngine *make_bench_engine(QWidget *parent) {
    return new FakeHtmlEngine(parent);
}
const HtmlEngineProvider bench_engine_provider = {[] { return true; }, make_bench_engine};

// Members are destroyed in reverse order, so the objects go before the window and the canvas they
// were set up with.
struct Setup {
    std::unique_ptr<QWidget> canvas = std::make_unique<QWidget>();
    std::unique_ptr<CPR_WIN> window = std::make_unique<CPR_WIN>();
    std::vector<std::unique_ptr<GpkObject>> objects;
    std::vector<QString> peer_html;
    QImage peer_image{kWidth, kHeight, QImage::Format_RGB32};
};

// Null until set_up has succeeded. Both benchmarks use it without a test, so they must not run
// before that.
Setup *bench_setup = nullptr;

// The Setup is a local static because a QWidget may be made only once the application object
// exists, which is not yet so when namespace-scope objects are built.
bool set_up() {
    static Setup s;
    std::uint32_t count = 0;
    const OrdinalExport *table = zarnImg_ordinal_table(&count);
    // Each ordinal is searched for in the table from its start, and one that is not listed gives
    // null. If the binding reports failure, set-up ends here.
    if (!BindImagingCalls([=](std::uint32_t ordinal) -> void * {
            for (std::uint32_t i = 0; i < count; ++i)
                if (table[i].ordinal == ordinal) return table[i].function;
            return nullptr;
        }))
        return false;
    SetHtmlEngineProvider(&bench_engine_provider);
    s.window->view = s.canvas.get();
    for (int i = 0; i < kObjects; ++i) {
        const std::string html = html_of_object(i);
        auto o = std::make_unique<GpkObject>();
        o->x = o->y = 0;
        o->w = o->dev_w = kWidth;
        o->h = o->dev_h = kHeight;
        o->fgc = 0;
        o->bgc = 0xFFFFFF;
        o->font_spec = engine_text_copy("Arial#10#Normal#0#0#0");
        auto *element = new CI_Html(o.get(), engine_text_copy(html.c_str()));
        // BM_RenderImage casts this pointer back to CI_Html without a check, so no other kind of
        // element may be stored here.
        o->text = element;
        // Editing begins here, outside the timed loop, so the loop measures RenderImage alone.
        if (!element->BeginEdit(s.window.get())) return false;
        s.peer_html.push_back(QString::fromStdString(html));
        s.objects.push_back(std::move(o));
    }
    bench_setup = &s;
    return true;
}

void BM_RenderImage(benchmark::State &state) {
    for (auto _ : state)
        for (auto &o : bench_setup->objects)
            static_cast<CI_Html *>(o->text)->RenderImage();
    // One iteration draws all the objects, so 4 iterations count as 2000 items.
    state.SetItemsProcessed(state.iterations() * kObjects);
}

void BM_QTextDocument(benchmark::State &state) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    for (auto _ : state) {
        for (const QString &html : bench_setup->peer_html) {
            bench_setup->peer_image.fill(Qt::white);
            QPainter painter(&bench_setup->peer_image);
            // A new document for each text puts parsing and layout inside the measured time on
            // every pass.
            QTextDocument document;
            document.setDefaultFont(font);
            // The text width includes the document's margins, so the default margin would leave
            // less than 300 units for the lines.
            document.setDocumentMargin(0);
            document.setHtml(html);
            document.setTextWidth(kWidth);
            document.drawContents(&painter, QRectF(0, 0, kWidth, kHeight));
        }
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}

BENCHMARK(BM_RenderImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QTextDocument)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    return RunGuiBenchmarks(argc, argv, {{"BM_RenderImage", "BM_QTextDocument"}}, set_up);
}
