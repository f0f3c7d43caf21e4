/*
 * Decodes images with Qt's QImageReader into 32-bit kit bitmaps, keeping the colour depth of the
 * decoded picture beside each. ReadWithToolkit loads the file and hands it to ReadToolkitBytes,
 * which settles the page count first and then reads one page or all of them.
 */
#include "kit_readers.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <cstring>

namespace {

int ColourBits(QImage::Format format) {
    switch (format) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        return 1;
    case QImage::Format_Indexed8:
    case QImage::Format_Grayscale8:
        return 8;
    case QImage::Format_Grayscale16:
        return 16;
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGBA8888:
        return 32;
    default:
        // RGB32 lands here too: it takes 32 bits a pixel, but only 24 of them are colour.
        return 24;
    }
}

} // namespace

bool ReadWithToolkit(const char *format, const std::string &path, int page, KitRead &read) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestKitFile) return false;
    return ReadToolkitBytes(format, file.readAll(), page, read);
}

bool ReadToolkitBytes(const char *format, const QByteArray &bytes, int page, KitRead &read) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(false);
    // Pixels stay as stored; an orientation tag is not applied.
    reader.setAutoTransform(false);
    if (!reader.canRead()) return false;
    // The toolkit's TIFF reader counts the pages it can reach and reads short strips as black:
    // a file cut anywhere is refused here.
    const bool tiff = std::strcmp(format, "tiff") == 0;
    const int count = tiff ? CountWholeTiffPages(bytes) : 1;
    if (count == 0 || (tiff && reader.imageCount() != count)) return false;
    if (page >= count) return false;
    read.page_count = count;
    // With three pages, page -1 reads 0, 1 and 2, while page 2 jumps there and stops after it.
    // Page 0 needs no jump, as the reader starts on it.
    for (int i = page < 0 ? 0 : page; i < count; ++i) {
        if (i > 0 && !reader.jumpToImage(i)) return false;
        KitBitmap bitmap;
        const QImage image = reader.read();
        if (image.isNull()) return false;
        // Taken before the conversion, which would turn an 8-bit grey picture into RGB32 and lose
        // its depth.
        bitmap.source_bits = ColourBits(image.format());
        bitmap.image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                     : QImage::Format_RGB32);
        if (read.pages.empty()) read.bits = bitmap.source_bits;
        read.pages.push_back(bitmap);
        if (page >= 0) break;
    }
    return true;
}
