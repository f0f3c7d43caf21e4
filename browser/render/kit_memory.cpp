/*
 * Turns bitmaps into JPEG data in a movable memory block and JPEG data back into bitmaps, through
 * Qt's image writer and reader.
 */
#include "browser/render/imaging_kit.h"

#include "kit_readers.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

#include <cstring>

namespace {
constexpr int kDefaultQuality = 85;
constexpr int kSavedBits = 24;
} // namespace

namespace ImagingKit {

// On success the caller owns `block` and has to free it; on failure it is 0.
int SaveToMemory(const KitBitmap &bitmap, int format, int bits, int quality, MemHandle &block) {
    block = 0;
    if (!bitmap.IsAllocated() || format != KIT_FORMAT_JPEG || bits != kSavedBits)
        return KIT_FAILURE;
    // Replaced before the range check, which applies to real qualities only.
    if (quality == KIT_QUALITY_DEFAULT) quality = kDefaultQuality;
    if (quality < 1 || quality > 100) return KIT_FAILURE;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(bitmap.image.convertToFormat(QImage::Format_RGB888))) return KIT_FAILURE;
    const QByteArray &bytes = buffer.data();
    block = mem_alloc(kMemMoveable, std::size_t(bytes.size()));
    void *p = mem_lock(block);
    if (!p) {
        if (block) mem_free(block);
        block = 0;
        return KIT_FAILURE;
    }
    std::memcpy(p, bytes.constData(), std::size_t(bytes.size()));
    mem_unlock(block);
    return 1;
}

int LoadFromMemory(const void *data, std::size_t size, KitBitmap &bitmap) {
    if (!data || size == 0 || size > std::size_t(kLargestKitFile)) return KIT_FAILURE;
    // The bytes are not copied: `data` must stay valid until the read below is done.
    QByteArray bytes = QByteArray::fromRawData(static_cast<const char *>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    reader.setDecideFormatFromContent(false);
    const QImage image = reader.read();
    if (image.isNull()) return KIT_FAILURE;
    // Replaced only after a successful decode, so bad data leaves the caller's bitmap as it was.
    bitmap = KitBitmap();
    bitmap.image = image.convertToFormat(QImage::Format_RGB32);
    // Judged by the decoded format, since the stored image is always RGB32.
    bitmap.source_bits = image.format() == QImage::Format_Grayscale8 ? 8 : kSavedBits;
    return 1;
}

} // namespace ImagingKit
