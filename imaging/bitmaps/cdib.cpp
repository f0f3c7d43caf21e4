// The capture reads the context's pixels as a display driver would give them: palettes of the
// standard system colours at 1, 4 and 8 bits, 5-6-5 colour masks at 16 bits, plain rows at 24
// and 32. Run-length compression is never produced, so compressed requests are stored plainly.
#include "imaging/bitmaps/cdib.h"

#include "platform/gui/draw_context.h"
#include "platform/gui/packed_dib.h"

#include <QImage>

#include <cstring>
#include <vector>

namespace {

constexpr std::uint32_t FILE_HEADER_BYTES = 14;
constexpr std::uint32_t INFO_HEADER_BYTES = 40;
// The block's first length: both headers and the colour table with four bytes to spare.
constexpr std::uint32_t HEADS_AND_SPARE = 58;
constexpr std::uint32_t MASK_BYTES = 12;
constexpr std::uint32_t DIB_RGB = 0, DIB_BITFIELDS = 3;

bool supported_count(int bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

void put16(std::uint8_t *at, std::uint32_t value) {
    at[0] = std::uint8_t(value), at[1] = std::uint8_t(value >> 8);
}
void put32(std::uint8_t *at, std::uint32_t value) {
    put16(at, value);
    put16(at + 2, value >> 16);
}

// The constructor writes this list as the colour table and write_row stores positions in it, so
// the order must be the same for both. It must hold 2 to the power of `bits` entries, because the
// constructor reads that many.
QList<QRgb> capture_palette(int bits) {
    QList<QRgb> palette;
    if (bits == 1) return {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    if (bits == 4) {
        for (int i = 0; i < 16; ++i) {
            const int level = i & 8 ? 255 : 128;
            palette << qRgb(i & 1 ? level : 0, i & 2 ? level : 0, i & 4 ? level : 0);
        }
        // Bits 0, 1 and 2 of the index switch on red, green and blue and bit 3 picks the brighter
        // level, so 9 is (255, 0, 0). By that rule 7 would be the middle grey and 8 a second
        // black, hence these two replacements.
        palette[7] = qRgb(192, 192, 192);
        palette[8] = qRgb(128, 128, 128);
        return palette;
    }
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                palette << qRgb(r * 51, g * 51, b * 51);
    // The 6 by 6 by 6 cube fills 216 entries; i then runs from 0 to 39, so 40 greys from black to
    // white bring the list to 256.
    for (int i = 0; palette.size() < 256; ++i)
        palette << qRgb(i * 255 / 39, i * 255 / 39, i * 255 / 39);
    return palette;
}

// One row of pixels in the DIB's layout.
void write_row(std::uint8_t *row, const QImage &source, const QImage &indexed, int y, int bits) {
    const int width = source.width();
    for (int x = 0; x < width; ++x) {
        const QRgb p = source.pixel(x, y);
        switch (bits) {
        case 1:
            // Pixels are ORed in, so the row must start zeroed. The leftmost pixel takes the top
            // bit: x = 10 lands in byte 1, shifted left by 5.
            row[x / 8] |= std::uint8_t(indexed.pixelIndex(x, y) << (7 - x % 8));
            break;
        case 4:
            row[x / 2] |= std::uint8_t(indexed.pixelIndex(x, y) << (x % 2 ? 0 : 4));
            break;
        case 8:
            row[x] = std::uint8_t(indexed.pixelIndex(x, y));
            break;
        case 16:
            // Red and blue lose their low 3 bits and green its low 2, so pure red becomes 0xF800,
            // in step with the masks the constructor writes.
            put16(row + 2 * x,
                  std::uint32_t(qRed(p) >> 3 << 11 | qGreen(p) >> 2 << 5 | qBlue(p) >> 3));
            break;
        default: {
            // The order is blue, green, red; at 32 bits the fourth byte keeps the zero the block
            // was allocated with.
            std::uint8_t *at = row + x * (bits / 8);
            at[0] = std::uint8_t(qBlue(p)), at[1] = std::uint8_t(qGreen(p)),
            at[2] = std::uint8_t(qRed(p));
        }
        }
    }
}

} // namespace

CDib::CDib(DrawContext *memory, int bit_count, bool /*compress*/) {
    if (!memory) return;
    memory->flush();
    const QImage *surface = memory->surface();
    if (!surface || surface->isNull()) return;
    const QImage source = surface->convertToFormat(QImage::Format_RGB32);
    bitCount_ = supported_count(bit_count) ? bit_count : source.depth();
    const std::uint32_t colours = bitCount_ <= 8 ? 1u << bitCount_ : 0;
    // Rows are padded to whole 32-bit units: 3 pixels at 24 bits are 72 bits, rounded up to 96,
    // which makes 12 bytes.
    const std::uint32_t row_bytes = std::uint32_t((source.width() * bitCount_ + 31) & ~31) / 8;
    // This driver gives no size for run-length rows, so they are stored plainly; 16-bit
    // rows come with their colour masks.
    const std::uint32_t compression = bitCount_ == 16 ? DIB_BITFIELDS : DIB_RGB;
    const std::uint32_t masks = compression == DIB_BITFIELDS ? MASK_BYTES : 0;
    const std::uint64_t image_size = std::uint64_t(row_bytes) * std::uint64_t(source.height());
    // Summed in 64 bits so that the limit is tested before the value is narrowed into length_.
    // Returning on the next line leaves the capture without a block.
    const std::uint64_t total = HEADS_AND_SPARE + 4ull * colours + masks + image_size;
    if (total > kMemMaxBlockSize) return;
    length_ = std::uint32_t(total);
    block_ = mem_alloc(kMemMoveable | kMemZeroInit, length_);
    address_ = static_cast<std::uint8_t *>(mem_lock(block_));
    // A block that cannot be locked is given back and the handle cleared, so that the destructor
    // and Stretch treat the capture as empty.
    if (!address_) {
        mem_free(block_);
        block_ = 0, length_ = 0;
        return;
    }
    const std::uint32_t offset = FILE_HEADER_BYTES + INFO_HEADER_BYTES + 4 * colours + masks;
    bits_ = address_ + offset;
    put16(address_, 0x4D42);
    put32(address_ + 2, length_);
    put32(address_ + 10, offset);
    std::uint8_t *info = address_ + FILE_HEADER_BYTES;
    put32(info, INFO_HEADER_BYTES);
    put32(info + 4, std::uint32_t(source.width()));
    put32(info + 8, std::uint32_t(source.height()));
    put16(info + 12, 1);
    put16(info + 14, std::uint32_t(bitCount_));
    put32(info + 16, compression);
    put32(info + 20, std::uint32_t(image_size));
    const QList<QRgb> palette = colours ? capture_palette(bitCount_) : QList<QRgb>();
    // Dropping the alpha byte and storing the low byte first gives each entry as blue, green, red,
    // 0.
    for (std::uint32_t i = 0; i < colours; ++i)
        put32(info + INFO_HEADER_BYTES + 4 * i, palette[qsizetype(i)] & 0xFFFFFF);
    if (masks) {
        std::uint8_t *mask = info + INFO_HEADER_BYTES + 4 * colours;
        put32(mask, 0xF800), put32(mask + 4, 0x07E0), put32(mask + 8, 0x001F);
    }
    const QImage indexed =
        colours ? source.convertToFormat(QImage::Format_Indexed8, palette, Qt::ThresholdDither)
                : QImage();
    // A positive height in the header means the bottom row is stored first: with 3 rows, y = 0
    // goes to the third place.
    for (int y = 0; y < source.height(); ++y)
        write_row(bits_ + std::size_t(row_bytes) * std::size_t(source.height() - 1 - y), source,
                  indexed, y, bitCount_);
}

CDib::~CDib() {
    // A block that is kept is also locked, so this unlock pairs with the constructor's lock and
    // has to come before the free.
    if (!block_) return;
    mem_unlock(block_);
    mem_free(block_);
}

bool CDib::Stretch(DrawContext *dc, int x, int y, int width, int height, std::uint32_t rop) const {
    if (!block_ || !dc || length_ == 0) return false;
    // The info header, colour table and masks together: 1064 bytes at 8 bits, 52 at 16, 40 at 24.
    const std::size_t head = std::size_t(bits_ - infoHeader());
    const QImage picture =
        import_packed_dib(infoHeader(), head, bits_, std::size_t(address_ + length_ - bits_));
    if (picture.isNull()) return false;
    return dc->stretchImage(x, y, width, height, picture, picture.rect(), rop);
}
