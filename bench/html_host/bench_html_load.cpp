// Loading HTML text into the edit view (host, glue and all) against the bare engine.
#include "gui_bench.h"

#include "platform/html/web_html_engine.h"
#include "text/html_host/html_view.h"

#include <QEventLoop>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace {

constexpr int LOADS = 200;
constexpr int PAGE_BYTES = 20 * 1024;

// About 20 KB of paragraphs, each load a little different so that nothing is cached by text.
QString page_text(int serial) {
    // The loop checks the size before adding, so the text ends with a whole paragraph and runs
    // slightly past the limit.
    QString html;
    for (int i = 0; html.size() < PAGE_BYTES; ++i)
        html += QStringLiteral("<p>Paragraph %1 of load %2: <b>bold</b> and <i>italic</i> words "
                               "in a line of plain text.</p>\n")
                    .arg(i)
                    .arg(serial);
    return html;
}

void BM_LoadHtmlText(benchmark::State &state) {
    SetHtmlEngineProvider(WebHtmlEngineProvider());
    HtmlView view;
    view.resize(640, 480);
    view.show();
    view.OnInitialUpdate();
    // Waiting here keeps the start page out of the first timed load. After an error set at this
    // point the timed loop runs no iteration.
    if (!view.WaitForReadyState(4)) state.SkipWithError("the start page did not complete");
    int serial = 0;
    for (auto _ : state) {
        for (int i = 0; i < LOADS; ++i) {
            if (!view.LoadHtmlText(page_text(++serial)) || !view.WaitForReadyState(4)) {
                // Setting the error does not leave the loop by itself, hence the return.
                state.SkipWithError("a load did not complete");
                return;
            }
        }
    }
}

void BM_BareSetHtml(benchmark::State &state) {
    QWebEngineProfile profile;
    QWebEngineView view;
    auto *page = new QWebEnginePage(&profile, &view);
    view.setPage(page);
    view.resize(640, 480);
    view.show();
    int serial = 0;
    for (auto _ : state) {
        for (int i = 0; i < LOADS; ++i) {
            QEventLoop loop;
            // Connected before the load starts, so the end of the load cannot be missed. The
            // connection goes with the loop object at the end of each pass.
            QObject::connect(page, &QWebEnginePage::loadFinished, &loop, &QEventLoop::quit);
            page->setHtml(page_text(++serial), QUrl(QStringLiteral("about:blank")));
            loop.exec();
        }
    }
    // A page must go before its profile. Deleting it also takes it off the view's children, so the
    // view does not delete it again.
    delete page;
}

// One iteration already holds 200 loads. Real time is used because the engine renders in other
// processes, whose work this thread's CPU time would miss.
BENCHMARK(BM_LoadHtmlText)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_BareSetHtml)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char **argv) {
    setenv("QT_QUICK_BACKEND", "software", 0);
    // Chromium refuses to start as root with its sandbox on, so it is turned off for that user
    // only.
    if (geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    // Qt requires this attribute before the application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return RunGuiBenchmarks(argc, argv, {{"BM_LoadHtmlText", "BM_BareSetHtml"}});
}
