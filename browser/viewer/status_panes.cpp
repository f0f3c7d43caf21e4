/*
 * Builds the status pane texts from format strings and units held in the string resources. The
 * formats are printf-style, so a changed resource must still take the types passed here: int for
 * byte counts, dimensions and bits, double for sizes and zoom.
 */
#include "browser/viewer/status_panes.h"

#include "browser/document/browser_settings.h"

namespace {

enum : std::uint32_t {
    kZoomFormat = 42179,
    kPictureFormat = 42180,
    kBytesFormat = 42209,
    kSizeFormat = 42210,
    kBytesUnit = 42211,
    kMegabytesUnit = 42212,
    kKilobytesUnit = 42213,
    kMillionColours = 42214,
    kThousandColours = 42215,
    kColoursFormat = 42216,
    kBitOpen = 60263,
    kColoursClose = 41094,
};

QString text(std::uint32_t id) {
    return CBrowserApp::LoadBrowserString(id);
}

} // namespace

QString FileSizePaneText(std::int64_t bytes) {
    if (bytes < 1024)
        return QString::asprintf(qPrintable(text(kBytesFormat)), int(bytes)) + text(kBytesUnit);
    // Exactly 1048576 bytes still counts as kilobytes and gives 1024.0; one byte more switches to
    // megabytes.
    const bool kilobytes = bytes <= 1048576;
    const double value = double(bytes) / (kilobytes ? 1024.0 : 1048576.0);
    return QString::asprintf(qPrintable(text(kSizeFormat)), value) +
           text(kilobytes ? kKilobytesUnit : kMegabytesUnit);
}

QString ColourCountText(int bits) {
    if (bits == 24 || bits == 32) return text(kMillionColours);
    if (bits == 16) return text(kThousandColours);
    // The range keeps the 64-bit shift valid: 8 bits give 256, while a depth outside it gives an
    // empty text.
    if (bits < 0 || bits > 31) return QString();
    return QString::number(1LL << bits);
}

QString PicturePaneText(const QString &file_name, int width, int height, int bits) {
    // Names with these endings get an empty pane, whatever size and depth are passed.
    if (file_name.endsWith(QLatin1String(".eps"), Qt::CaseInsensitive) ||
        file_name.endsWith(QLatin1String(".ai"), Qt::CaseInsensitive))
        return QString();
    return QString::asprintf(qPrintable(text(kPictureFormat)), width, height) +
           QString::asprintf(qPrintable(text(kColoursFormat)), bits) + text(kBitOpen) +
           ColourCountText(bits) + text(kColoursClose);
}

QString ZoomPaneText(double zoom) {
    return QString::asprintf(qPrintable(text(kZoomFormat)), zoom);
}
