/*
 * Recovers colour and coverage from two drawings of the same picture, pixel by pixel. The coverage
 * comes first, because the colour of a pixel is found by dividing its value over black by it.
 * Colours and coverage are kept in two images until the colours are exported as a packed bitmap,
 * whose fourth bytes then receive the coverage.
 */
#include "text/see_through_picture.h"

#include "platform/gui/packed_dib.h"

#include <QRgb>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

// Over white a pixel shows c * a + 255 * (1 - a), over black c * a.
int coverage(QRgb white, QRgb black) {
    // The gap summed over three channels is 3 * 255 * (1 - a). Half-covered red shows
    // (255,128,128) over white and (128,0,0) over black: the gap is 383, a third of it rounds to
    // 128, and the coverage is 127.
    const int gap = (qRed(white) - qRed(black)) + (qGreen(white) - qGreen(black)) +
                    (qBlue(white) - qBlue(black));
    return std::clamp(255 - (gap + 1) / 3, 0, 255);
}

int straight(int premultiplied, int alpha) {
    // Rounding can push a colour past 255: 128 at coverage 127 gives 257, hence the limit.
    // Coverage 0 has no colour to recover and would divide by zero.
    return alpha == 0 ? 0 : std::min(255, (premultiplied * 255 + alpha / 2) / alpha);
}

} // namespace

MemHandle SeeThroughDib(const QImage &over_white, const QImage &over_black) {
    // Two null images have equal sizes, so the null test is needed as well.
    if (over_white.size() != over_black.size() || over_white.isNull()) return 0;
    const QImage white = over_white.convertToFormat(QImage::Format_RGB32);
    const QImage black = over_black.convertToFormat(QImage::Format_RGB32);
    QImage colours(white.size(), QImage::Format_RGB32);
    QImage alphas(white.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < white.height(); ++y) {
        const auto *w = reinterpret_cast<const QRgb *>(white.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(black.constScanLine(y));
        auto *c = reinterpret_cast<QRgb *>(colours.scanLine(y));
        uchar *a = alphas.scanLine(y);
        for (int x = 0; x < white.width(); ++x) {
            a[x] = uchar(coverage(w[x], b[x]));
            c[x] = qRgb(straight(qRed(b[x]), a[x]), straight(qGreen(b[x]), a[x]),
                        straight(qBlue(b[x]), a[x]));
        }
    }
    const MemHandle dib = export_packed_dib(colours, 32);
    auto *bytes = static_cast<unsigned char *>(mem_lock(dib));
    if (!bytes) return dib;
    // Rows of four bytes a pixel, bottom row first, after the header (no colour table).
    const std::size_t stride = std::size_t(alphas.width()) * 4;
    for (int y = 0; y < alphas.height(); ++y) {
        unsigned char *row =
            bytes + PACKED_DIB_HEADER_BYTES + std::size_t(alphas.height() - 1 - y) * stride;
        const uchar *a = alphas.constScanLine(y);
        for (int x = 0; x < alphas.width(); ++x)
            row[std::size_t(x) * 4 + 3] = a[x];
    }
    mem_unlock(dib);
    return dib;
}
