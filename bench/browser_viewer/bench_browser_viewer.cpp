// The image viewer's first picture: a generated 6000 x 4000 JPEG opened in the view fitted
// into 800 x 600, timed from the open to the end of the first paint with the picture; the peer
// reads the file with QImageReader and paints it scaled smoothly into a widget of the same
// size. Then the view's repaint at 25, 100 and 400 percent, of the photo and of a picture
// half transparent (shown over the checkerboard).
#include "interleaved.h"
#include "ratio_reporter.h"

#include "browser/document/browser_settings.h"
#include "browser/viewer/img_view.h"
#include "browser/viewer/viewer_geometry.h"
#include "platform/base/code_page.h"
#include "platform/base/registry.h"
#include "platform/gui/gui_platform.h"
#include "testing/jpeg_fixture.h"
#include "testing/photo_fixture.h"
#include "testing/temp_folder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImageReader>
#include <QPainter>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kWidth = 6000, kHeight = 4000;
const QSize kClient(800, 600);

std::unique_ptr<testing_support::TempFolder> folder;
std::string photo;

void make_files() {
    folder = std::make_unique<testing_support::TempFolder>("bench-browser-viewer");
    testing_support::JpegFixture f;
    f.width = kWidth, f.height = kHeight, f.quality = 85;
    const auto bytes =
        testing_support::encode_jpeg(f, testing_support::photo_pixels(kWidth, kHeight, 3));
    photo = folder->file("photo.jpg");
    std::ofstream(photo, std::ios::binary)
        .write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
}

// Stripes of transparent and opaque pixels, in a PNG with an alpha channel.
std::string make_transparent_png() {
    QImage image(2000, 1500, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, (x / 37 + y / 23) % 2 ? qRgba(0, 90, 160, 255) : 0);
    const std::string path = folder->file("clear.png");
    image.save(QString::fromStdString(path), "PNG");
    return path;
}

void wait_idle(CImgView &view) {
    while (!view.IsIdle())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

void BM_viewer_open_fitted(benchmark::State &state) {
    CImgView view;
    view.setFrameShape(QFrame::NoFrame);
    view.resize(kClient);
    view.SetFitChecked(true);
    view.show();
    for (auto _ : state) {
        if (view.OpenFile(QString::fromStdString(photo)) != 1) state.SkipWithError("open failed");
        wait_idle(view);
        view.viewport()->repaint();
    }
}

class PeerView : public QWidget {
public:
    QImage image;

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const double scale =
            std::min(double(width()) / image.width(), double(height()) / image.height());
        const QSize size(int(image.width() * scale), int(image.height() * scale));
        painter.drawImage(
            QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size),
            image);
    }
};

void BM_reader_open_fitted(benchmark::State &state) {
    PeerView view;
    view.resize(kClient);
    view.show();
    for (auto _ : state) {
        QImageReader reader(QString::fromStdString(photo));
        view.image = reader.read();
        if (view.image.isNull()) state.SkipWithError("read failed");
        view.repaint();
    }
}

// Arguments: the zoom in percent, and 1 for the transparent picture.
void BM_viewer_paint(benchmark::State &state) {
    theBrowserApp().m_viewerTransparency = 1;
    CImgView view;
    view.setFrameShape(QFrame::NoFrame);
    view.resize(kClient);
    view.show();
    static const std::string clear = make_transparent_png();
    if (view.OpenFile(QString::fromStdString(state.range(1) ? clear : photo)) != 1)
        state.SkipWithError("open failed");
    wait_idle(view);
    const double zoom = double(state.range(0));
    while (view.Zoom() > zoom)
        view.StepZoom(ZOOM_DOWN);
    while (view.Zoom() < zoom)
        view.StepZoom(ZOOM_UP);
    view.ZoomAtPoint({}, false, true, false);
    view.viewport()->repaint(); // the scaled copy is made once per zoom
    for (auto _ : state)
        view.viewport()->repaint();
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    init_gui_platform(LANG_ENGLISH);
    testing_support::TempFolder registry("bench-viewer-registry");
    platform_set_registry_folder(registry.path().string());
    theBrowserApp().m_fileTypes.LoadDefaultTypes();
    std::printf("making a %d x %d JPEG...\n", kWidth, kHeight);
    std::fflush(stdout);
    make_files();
    benchmark::RegisterBenchmark("BM_viewer_open_fitted", BM_viewer_open_fitted)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_reader_open_fitted", BM_reader_open_fitted)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_viewer_paint", BM_viewer_paint)
        ->ArgsProduct({{25, 100, 400}, {0, 1}})
        ->Unit(benchmark::kMicrosecond);
    InitializeInterleaved(&argc, argv);
    RatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_viewer_open_fitted", "BM_reader_open_fitted"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    folder.reset();
    return 0;
}
