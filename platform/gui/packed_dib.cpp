#include "platform/gui/packed_dib.h"

#include "platform/gui/large_image.h"

#include <QList>

#include <bit>
#include <cstring>

namespace {

constexpr std::uint32_t kHeaderSize = PACKED_DIB_HEADER_BYTES;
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

// A little-endian word, stored whole where the machine's own order is the same.
void dib_store32(unsigned char *p, std::uint32_t v) {
    if constexpr (std::endian::native == std::endian::little)
        std::memcpy(p, &v, 4);
    else
        dib_put32(p, v);
}

// A row's pixels as blue, green, red bytes; four pixels at a time make three whole words.
void pack_bgr_row(unsigned char *row, const QRgb *line, int width) {
    int x = 0;
    for (; x + 4 <= width; x += 4, row += 12) {
        const std::uint32_t a = line[x] & 0xFFFFFF, b = line[x + 1] & 0xFFFFFF;
        const std::uint32_t c = line[x + 2] & 0xFFFFFF, d = line[x + 3] & 0xFFFFFF;
        dib_store32(row, a | b << 24);
        dib_store32(row + 4, b >> 8 | c << 16);
        dib_store32(row + 8, c >> 16 | d << 8);
    }
    for (; x < width; ++x, row += 3) {
        row[0] = std::uint8_t(qBlue(line[x]));
        row[1] = std::uint8_t(qGreen(line[x]));
        row[2] = std::uint8_t(qRed(line[x]));
    }
}

// The same with a fourth byte of 0.
void pack_bgr0_row(unsigned char *row, const QRgb *line, int width) {
    for (int x = 0; x < width; ++x, row += 4)
        dib_store32(row, line[x] & 0xFFFFFF);
}

} // namespace

MemHandle export_packed_dib(const QImage &image, int bits_per_pixel, int first_row, int row_count) {
    if ((bits_per_pixel != 8 && bits_per_pixel != 24 && bits_per_pixel != 32) || image.isNull() ||
        first_row < 0 || first_row >= image.height())
        return 0;
    if (row_count <= 0 || row_count > image.height() - first_row)
        row_count = image.height() - first_row;
    const QImage rows = first_row == 0 && row_count == image.height()
                            ? image
                            : image.copy(0, first_row, image.width(), row_count);
    const QImage rgb = bits_per_pixel == 8 ? rows.convertToFormat(QImage::Format_Indexed8)
                                           : rows.convertToFormat(QImage::Format_RGB32);
    if (rgb.isNull()) return 0;
    const std::size_t table = bits_per_pixel == 8 ? 4 * 256 : 0;
    const std::size_t stride = dib_row_bytes(rgb.width(), bits_per_pixel);
    const std::size_t pixel_bytes = stride * std::size_t(rgb.height());
    const MemHandle block =
        mem_alloc(kMemMoveable | kMemZeroInit, kHeaderSize + table + pixel_bytes);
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
    const QList<QRgb> colours = rgb.colorTable();
    for (qsizetype i = 0; i < colours.size() && i < 256; ++i)
        dib_store32(p + kHeaderSize + 4 * std::size_t(i), colours[i] & 0xFFFFFF);
    const int width = rgb.width(), height = rgb.height();
    for (int y = 0; y < height; ++y) {
        unsigned char *row = p + kHeaderSize + table + std::size_t(height - 1 - y) * stride;
        if (bits_per_pixel == 8) {
            std::memcpy(row, rgb.constScanLine(y), std::size_t(width));
            continue;
        }
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        if (bits_per_pixel == 24)
            pack_bgr_row(row, line, width);
        else
            pack_bgr0_row(row, line, width);
    }
    mem_unlock(block);
    return block;
}

namespace {

constexpr std::uint32_t kBitfields = 3;

// One colour channel of a masked pixel, widened to 8 bits.
struct DibChannel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t top = 0; // largest value of the channel
    int read(std::uint32_t pixel) const {
        return top ? int(((pixel & mask) >> shift) * 255 / top) : 0;
    }
};

DibChannel dib_channel(std::uint32_t mask) {
    DibChannel c;
    c.mask = mask;
    if (!mask) return c;
    while (!(mask >> c.shift & 1))
        ++c.shift;
    c.top = mask >> c.shift;
    return c;
}

// How one stored pixel becomes a surface pixel.
struct DibPixels {
    int depth = 0;
    const unsigned char *palette = nullptr; // blue, green, red, 0 quads
    std::uint32_t palette_entries = 0;
    DibChannel red, green, blue;

    QRgb at(const unsigned char *row, int x) const {
        std::uint32_t v = 0;
        switch (depth) {
        case 1:
            v = row[x / 8] >> (7 - x % 8) & 1;
            break;
        case 4:
            v = row[x / 2] >> (x % 2 ? 0 : 4) & 0xF;
            break;
        case 8:
            v = row[x];
            break;
        case 16:
            v = dib_get16(row + 2 * x);
            break;
        case 24:
            return qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
        default:
            v = dib_get32(row + 4 * x);
            break;
        }
        if (depth <= 8) {
            if (v >= palette_entries) return qRgb(0, 0, 0);
            const unsigned char *q = palette + 4 * v;
            return qRgb(q[2], q[1], q[0]);
        }
        return qRgb(red.read(v), green.read(v), blue.read(v));
    }

    // One stored row into surface pixels; the common depths without a per-pixel switch.
    void row(const unsigned char *stored, QRgb *line, int width) const {
        if (depth == 24) {
            for (int x = 0; x < width; ++x, stored += 3)
                line[x] = 0xFF000000u | std::uint32_t(stored[2]) << 16 |
                          std::uint32_t(stored[1]) << 8 | stored[0];
        } else if (depth == 32 && red.mask == 0xFF0000 && green.mask == 0xFF00 &&
                   blue.mask == 0xFF) {
            for (int x = 0; x < width; ++x)
                line[x] = 0xFF000000u | dib_get32(stored + 4 * x);
        } else {
            for (int x = 0; x < width; ++x)
                line[x] = at(stored, x);
        }
    }
};

} // namespace

QImage import_packed_dib(const void *info, std::size_t info_available, const void *bits,
                         std::size_t bits_available) {
    if (!info || !bits || info_available < kHeaderSize) return QImage();
    const auto *h = static_cast<const unsigned char *>(info);
    const std::uint32_t head = dib_get32(h);
    const std::int64_t width = std::int32_t(dib_get32(h + 4));
    const std::int64_t signed_height = std::int32_t(dib_get32(h + 8));
    const std::int64_t height = signed_height < 0 ? -signed_height : signed_height;
    const std::uint32_t compression = dib_get32(h + 16);
    DibPixels pixels;
    pixels.depth = dib_get16(h + 14);
    const int d = pixels.depth;
    const bool masked = compression == kBitfields && (d == 16 || d == 32);
    if (head < kHeaderSize || head > info_available || (compression != kUncompressed && !masked) ||
        (d != 1 && d != 4 && d != 8 && d != 16 && d != 24 && d != 32) || width <= 0 ||
        height <= 0 || width > kMaxImportSide || height > kMaxImportSide)
        return QImage();
    std::size_t table = head;
    if (masked) {
        // The masks follow a bare header; longer headers hold them in place.
        const std::size_t at = head == kHeaderSize ? table : kHeaderSize;
        if (at + 12 > info_available) return QImage();
        pixels.red = dib_channel(dib_get32(h + at));
        pixels.green = dib_channel(dib_get32(h + at + 4));
        pixels.blue = dib_channel(dib_get32(h + at + 8));
        if (head == kHeaderSize) table += 12;
    } else if (d == 16) {
        pixels.red = dib_channel(0x7C00);
        pixels.green = dib_channel(0x03E0);
        pixels.blue = dib_channel(0x001F);
    } else if (d == 32) {
        pixels.red = dib_channel(0x00FF0000);
        pixels.green = dib_channel(0x0000FF00);
        pixels.blue = dib_channel(0x000000FF);
    }
    if (d <= 8) {
        const std::uint32_t used = dib_get32(h + 32);
        pixels.palette_entries = used && used < (1u << d) ? used : 1u << d;
        if (table + 4 * std::size_t(pixels.palette_entries) > info_available) return QImage();
        pixels.palette = h + table;
    }
    const std::size_t stride = dib_row_bytes(width, d);
    if (stride * std::size_t(height) > bits_available) return QImage();
    QImage image = NewLargeImage(int(width), int(height), QImage::Format_RGB32);
    if (image.isNull()) return image;
    const auto *rows = static_cast<const unsigned char *>(bits);
    const int shown_width = image.width(), shown_height = image.height();
    for (int y = 0; y < shown_height; ++y) {
        const int stored = signed_height < 0 ? y : shown_height - 1 - y;
        pixels.row(rows + std::size_t(stored) * stride, reinterpret_cast<QRgb *>(image.scanLine(y)),
                   shown_width);
    }
    return image;
}
