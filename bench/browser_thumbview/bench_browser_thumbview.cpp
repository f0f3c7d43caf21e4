// A folder of 10,000 files opened in the thumbnail view with thumbnails off, up to its first
// screen painted, against QDirIterator with a QFileInfo per entry filling a QListWidget in
// icon mode that paints its first screen. Both sides list the same folder and paint into a
// window of the same size.
#include "browser/document/browser_app_doc.h"
#include "browser/document/browser_profile.h"
#include "browser/document/browser_settings.h"
#include "browser/thumbview/browser_app_view.h"
#include "browser/tree/system_icons.h"
#include "interleaved.h"
#include "ratio_reporter.h"

#include "platform/base/code_page.h"
#include "platform/base/registry.h"
#include "platform/gui/gui_platform.h"
#include "testing/temp_folder.h"

#include <QApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QListWidget>
#include <QStyle>

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

namespace {

// Times two widgets from construction to a painted image of their first screen, over one shared
// folder. main makes the folder and its files after the application object and the settings, and
// both benchmarks read its path through the global `folder`. Each pass builds its widget anew, so
// nothing listed in one pass helps the next, and its destruction is part of the time on both
// sides.
constexpr int kFiles = 10000;
const QSize kWindow(640, 480);

std::unique_ptr<testing_support::TempFolder> folder;

void BM_ThumbnailViewOpen(benchmark::State &state) {
    for (auto _ : state) {
        CBrowserAppView view(std::make_shared<CBrowserAppDoc>());
        view.resize(kWindow);
        // The steps of opening follow in order: size, initial update, then the folder, so the view
        // knows its window before it has items to arrange.
        view.OnInitialUpdate();
        view.LoadFolder(folder->path().string());
        QImage screen(kWindow, QImage::Format_RGB32);
        // The view is never shown; render() paints it straight into the image.
        view.render(&screen);
        benchmark::DoNotOptimize(view.GetItems().GetCount());
    }
}

void BM_QListWidgetOpen(benchmark::State &state) {
    // Fetched once before the loop and shared by the items, so loading the icon is not timed.
    const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    for (auto _ : state) {
        QListWidget list;
        list.setViewMode(QListView::IconMode);
        list.setIconSize(QSize(32, 32));
        list.setGridSize(QSize(104, 80));
        // Lets the list measure one item and use that size for all, instead of asking for 10,000
        // sizes.
        list.setUniformItemSizes(true);
        list.resize(kWindow);
        // No flag for subfolders is given, so the iterator stays in the top folder.
        QDirIterator files(QString::fromStdString(folder->path().string()),
                           QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        while (files.hasNext()) {
            const QFileInfo info(files.next());
            // Passing the list as parent both inserts the item and gives the list ownership, so
            // nothing is deleted by hand.
            new QListWidgetItem(icon, info.fileName(), &list);
        }
        QImage screen(kWindow, QImage::Format_RGB32);
        list.render(&screen);
        benchmark::DoNotOptimize(list.count());
    }
}

} // namespace

BENCHMARK(BM_ThumbnailViewOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QListWidgetOpen)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    init_gui_platform(LANG_ENGLISH);
    testing_support::TempFolder registry("bench-thumbview-registry");
    testing_support::TempFolder cache("bench-thumbview-cache");
    platform_set_registry_folder(registry.path().string());
    WriteBrowserText(BROWSER_SECTION, "Temporary Thumbnail Files", cache.path().string());
    // Written before a view is made, so that the views of the benchmark open with this setting.
    WriteBrowserInt(BROWSER_SECTION, "ThumbnailSize", 0);
    theBrowserApp().m_fileTypes.LoadDefaultTypes();
    if (!InitSystemImageLists()) return 1;
    folder = std::make_unique<testing_support::TempFolder>("bench-thumbview-files");
    // Each file holds a single byte, so the cost lies in listing the names and not in reading
    // data.
    for (int i = 0; i < kFiles; ++i)
        std::ofstream(folder->file("file" + std::to_string(i) + ".jpg")) << "x";
    InitializeInterleaved(&argc, argv);
    RatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_ThumbnailViewOpen", "BM_QListWidgetOpen"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    FreeSystemImageLists();
    // Let go before main returns, instead of during static destruction.
    folder.reset();
    return 0;
}
