#include "browser/render/postscript_image.h"

#include "browser/render/gs_wrapper.h"
#include "browser/render/thumbnail_making.h"
#include "warm_renderer.h"

#include "platform/base/program_folder.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <atomic>

namespace {

// Screen pixels per inch of the thumbnail view.
constexpr double kScreenDpi = 96.0;
constexpr double kNaturalDpi = 72.0;
// A page that takes longer is given up: it is no thumbnail a user waits for.
constexpr qint64 kLongestRender = 20000;
constexpr int kPollMs = 20;

std::atomic<bool> g_loaded{false};
std::atomic<int> g_cancelFlag{0};
// Raised by every cancel; a render started before a raise ends.
std::atomic<unsigned> g_cancels{0};

QString RendererProgram() {
    return QString::fromStdString(program_folder()) + "/grisant";
}

// The resolution that draws the page's bounding box, at screen resolution, fitted into the large
// size; 0 without one: the page is drawn at its own size, a point to a pixel.
double FittedResolution(const PostscriptRequest &request) {
    GSWrapper reader;
    double width = 0, height = 0;
    if (request.keepNaturalSize || !reader.Open(request.path, true) ||
        !reader.GetPageSize(width, height, false))
        return 0;
    const QSize pixels(int(width * kScreenDpi), int(height * kScreenDpi));
    if (pixels.width() < 1 || pixels.height() < 1) return 0;
    return FitImageSize(pixels, request.largeSize, request.zoom).width() / width;
}

// The child's picture, or null when it failed, was cancelled or ran too long.
QImage RunRenderer(const QString &file, double dpi, bool smooth, int page) {
    const unsigned cancels = g_cancels.load();
    QTemporaryDir scratch;
    if (!scratch.isValid()) return QImage();
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TMPDIR", scratch.path());
    environment.insert("TEMP", scratch.path());
    environment.insert("TMP", scratch.path());
    child.setProcessEnvironment(environment);
    child.setWorkingDirectory(scratch.path());
    child.setStandardInputFile(QProcess::nullDevice());
    child.setStandardErrorFile(QProcess::nullDevice());
    child.start(RendererProgram(), {QString::number(dpi, 'f', 4), smooth ? "smooth" : "rough",
                                    QString::number(page), file});
    if (!child.waitForStarted()) return QImage();
    QElapsedTimer clock;
    clock.start();
    while (!child.waitForFinished(kPollMs) && child.state() != QProcess::NotRunning) {
        if (g_cancels.load() != cancels || clock.elapsed() > kLongestRender) {
            child.kill();
            child.waitForFinished();
            return QImage();
        }
    }
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) return QImage();
    QImage picture;
    picture.loadFromData(child.readAllStandardOutput(), "PPM");
    return picture;
}

// PDF files go to the renderer that stays running; they run no PostScript of their own.
bool IsPdf(const QString &file) {
    QFile document(file);
    return document.open(QIODevice::ReadOnly) && document.read(5) == "%PDF-";
}

} // namespace

bool LoadGhostscriptFilter() {
    if (g_loaded) return true;
    const QFileInfo program(RendererProgram());
    g_loaded = program.isFile() && program.isExecutable();
    return g_loaded;
}

void FreeGhostscriptFilter() {
    StopWarmRenderer();
    g_loaded = false;
}

void CancelGhostscriptRendering(int flag) {
    if (!g_loaded) return;
    g_cancelFlag = flag;
    if (flag) ++g_cancels;
}

int GetGhostscriptCancelState() {
    return g_loaded ? g_cancelFlag.load() : -1;
}

QSize FitImageSize(const QSize &source, const QSize &bounds, bool zoom) {
    const bool fits = source.width() <= bounds.width() && source.height() <= bounds.height();
    if (fits && !zoom)
        return QSize(source.width() <= 1 ? 2 : source.width(),
                     source.height() <= 1 ? 2 : source.height());
    return ThumbnailMaking::FitSize(source, bounds, true);
}

bool LoadPostscriptImage(KitBitmap &bitmap, const PostscriptRequest &request, QSize &rendered) {
    rendered = QSize(0, 0);
    if (!LoadGhostscriptFilter() || request.page < 0) return false;
    g_cancelFlag = 0;
    const double fitted = FittedResolution(request);
    const double dpi = fitted > 0 ? fitted : kNaturalDpi;
    if (!(dpi >= 1 && dpi <= 2400)) return false;
    const QString file = QFileInfo(QString::fromStdString(request.path)).absoluteFilePath();
    const unsigned cancels = g_cancels.load();
    const bool pdf = IsPdf(file);
    const auto draw = [&](bool smooth) {
        return pdf ? RenderPdfPageWarm(
                         RendererProgram(), file, dpi, smooth, request.page,
                         [cancels] { return g_cancels.load() != cancels; }, int(kLongestRender))
                   : RunRenderer(file, dpi, smooth, request.page);
    };
    const bool rough = fitted == 0 && !request.shrunkInto.isEmpty();
    QImage page = draw(!rough);
    if (rough && !page.isNull() && page.width() <= request.shrunkInto.width() &&
        page.height() <= request.shrunkInto.height())
        page = draw(true);
    if (page.isNull()) return false;
    bitmap.image = page.convertToFormat(QImage::Format_RGB32);
    bitmap.source_bits = 24;
    rendered = page.size();
    return !bitmap.image.isNull();
}
