#include "platform/gui/packed_dib.h"

#include <cstring>

namespace {

constexpr std::uint32_t kHeaderSize = 40;
constexpr std::uint32_t kUncompressed = 0;
constexpr std::int32_t kPixelsPerMetre96Dpi = 3780;
// Sides beyond this are refused on import; rows and offsets then stay far inside 64 bits.
constexpr std::int64_t kMaxImportSide = 1 << 20;

std::size_t dib_row_bytes(std::int64_t width, int bits) {
    return std::size_t((width * bits + 31) / 32 * 4);
}

void dib_put16(unsigned char *p, std::uint16_t v) {
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
}
void dib_put32(unsigned char *p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = std::uint8_t(v >> (8 * i));
}
std::uint32_t dib_get32(const unsigned char *p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint16_t dib_get16(const unsigned char *p) {
    return std::uint16_t(p[0] | p[1] << 8);
}

} // namespace

MemHandle export_packed_dib(const QImage &image, int bits_per_pixel) {
    if ((bits_per_pixel != 24 && bits_per_pixel != 32) || image.isNull()) return 0;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const std::size_t stride = dib_row_bytes(rgb.width(), bits_per_pixel);
    const std::size_t pixel_bytes = stride * std::size_t(rgb.height());
    const MemHandle block = mem_alloc(kMemMoveable | kMemZeroInit, kHeaderSize + pixel_bytes);
    auto *p = static_cast<unsigned char *>(mem_lock(block));
    if (!p) {
        mem_free(block);
        return 0;
    }
    dib_put32(p, kHeaderSize);
    dib_put32(p + 4, std::uint32_t(rgb.width()));
    dib_put32(p + 8, std::uint32_t(rgb.height()));
    dib_put16(p + 12, 1);
    dib_put16(p + 14, std::uint16_t(bits_per_pixel));
    dib_put32(p + 16, kUncompressed);
    dib_put32(p + 20, std::uint32_t(pixel_bytes));
    dib_put32(p + 24, kPixelsPerMetre96Dpi);
    dib_put32(p + 28, kPixelsPerMetre96Dpi);
    const int step = bits_per_pixel / 8;
    for (int y = 0; y < rgb.height(); ++y) {
        unsigned char *row = p + kHeaderSize + std::size_t(rgb.height() - 1 - y) * stride;
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            row[x * step] = std::uint8_t(qBlue(line[x]));
            row[x * step + 1] = std::uint8_t(qGreen(line[x]));
            row[x * step + 2] = std::uint8_t(qRed(line[x]));
        }
    }
    mem_unlock(block);
    return block;
}

QImage import_packed_dib(const void *info, const void *bits, std::size_t available) {
    if (!info || !bits) return QImage();
    const auto *h = static_cast<const unsigned char *>(info);
    const std::int64_t width = std::int32_t(dib_get32(h + 4));
    const std::int64_t signed_height = std::int32_t(dib_get32(h + 8));
    const int depth = dib_get16(h + 14);
    const std::int64_t height = signed_height < 0 ? -signed_height : signed_height;
    if (dib_get32(h) < kHeaderSize || dib_get32(h + 16) != kUncompressed ||
        (depth != 24 && depth != 32) || width <= 0 || height <= 0 || width > kMaxImportSide ||
        height > kMaxImportSide)
        return QImage();
    const std::size_t stride = dib_row_bytes(width, depth);
    if (stride * std::size_t(height) > available) return QImage();
    QImage image(int(width), int(height), QImage::Format_RGB32);
    if (image.isNull()) return image;
    const auto *rows = static_cast<const unsigned char *>(bits);
    const int step = depth / 8;
    for (int y = 0; y < image.height(); ++y) {
        const int stored = signed_height < 0 ? y : image.height() - 1 - y;
        const unsigned char *row = rows + std::size_t(stored) * stride;
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb(row[x * step + 2], row[x * step + 1], row[x * step]);
    }
    return image;
}
