#include "logo/logo_bitmap.h"

#include <QColor>

#include <memory>

namespace {

constexpr std::uint32_t FILE_HEADER_SIZE = 14, INFO_HEADER_SIZE = 40;
constexpr std::uint32_t HEADERS_SIZE = FILE_HEADER_SIZE + INFO_HEADER_SIZE;
constexpr std::size_t BLOCK_PADDING = 2;
// An X window is at most this wide or high.
constexpr std::int32_t LARGEST_SIDE = 32767;

std::uint16_t u16_at(const LogoBlock &block, std::size_t at) {
    return std::uint16_t(block[at] | block[at + 1] << 8);
}

std::uint32_t u32_at(const LogoBlock &block, std::size_t at) {
    return std::uint32_t(block[at]) | std::uint32_t(block[at + 1]) << 8 |
           std::uint32_t(block[at + 2]) << 16 | std::uint32_t(block[at + 3]) << 24;
}

bool known_depth(std::uint16_t bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

std::uint64_t row_bytes(const LogoHeader &header) {
    return (std::uint64_t(header.width) * header.bits_per_pixel + 31) / 32 * 4;
}

struct FileCloser {
    void operator()(std::FILE *file) const { std::fclose(file); }
};

QRgb rgb_at(const LogoBlock &block, std::size_t at) {
    return qRgb(block[at + 2], block[at + 1], block[at]);
}

QRgb rgb555(std::uint16_t pixel) {
    auto spread = [](int five) { return five << 3 | five >> 2; };
    return qRgb(spread(pixel >> 10 & 31), spread(pixel >> 5 & 31), spread(pixel & 31));
}

} // namespace

bool read_logo_header(const LogoBlock &block, LogoHeader &header) {
    if (block.size() < HEADERS_SIZE + BLOCK_PADDING) return false;
    const std::uint64_t loaded = block.size() - BLOCK_PADDING;
    if (block[0] != 'B' || block[1] != 'M' || u32_at(block, 2) != loaded) return false;
    if (u32_at(block, FILE_HEADER_SIZE) != INFO_HEADER_SIZE) return false;
    header.width = std::int32_t(u32_at(block, 18));
    header.height = std::int32_t(u32_at(block, 22));
    header.bits_per_pixel = u16_at(block, 28);
    const std::uint32_t compression = u32_at(block, 30), colours_used = u32_at(block, 46);
    header.pixel_offset = u32_at(block, 10);
    if (header.width <= 0 || header.height <= 0 || header.width > LARGEST_SIDE ||
        header.height > LARGEST_SIDE || compression != 0 || !known_depth(header.bits_per_pixel))
        return false;
    header.colour_count = 0;
    if (header.bits_per_pixel <= 8) {
        const std::uint32_t table_size = 1u << header.bits_per_pixel;
        if (colours_used > table_size) return false;
        header.colour_count = colours_used ? colours_used : table_size;
    }
    const std::uint64_t table_end = HEADERS_SIZE + 4ull * header.colour_count;
    const std::uint64_t pixels_end =
        std::uint64_t(header.pixel_offset) + row_bytes(header) * std::uint64_t(header.height);
    return header.pixel_offset >= table_end && pixels_end <= loaded;
}

LogoBlock read_logo_block(std::FILE *file) {
    std::uint8_t head[6];
    if (!file || std::fread(head, 1, 2, file) != 2 || head[0] != 'B' || head[1] != 'M') return {};
    if (std::fread(head + 2, 1, 4, file) != 4) return {};
    const std::uint32_t size = std::uint32_t(head[2]) | std::uint32_t(head[3]) << 8 |
                               std::uint32_t(head[4]) << 16 | std::uint32_t(head[5]) << 24;
    // The size field is checked against the real file before a block is made for it.
    if (size < HEADERS_SIZE || std::fseek(file, 0, SEEK_END) != 0) return {};
    const long real_size = std::ftell(file);
    if (real_size < 0 || std::uint64_t(real_size) < size || std::fseek(file, 6, SEEK_SET) != 0)
        return {};
    LogoBlock block(std::size_t(size) + BLOCK_PADDING, 0);
    std::copy(head, head + 6, block.begin());
    if (std::fread(block.data() + 6, 1, size - 6, file) != size - 6) return {};
    LogoHeader header;
    return read_logo_header(block, header) ? block : LogoBlock{};
}

LogoBlock LoadLogoBitmap(const std::string &folder, const char *file_name) {
    std::string path = folder + '/' + file_name;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    return read_logo_block(file.get());
}

LogoFileOrder logo_file_order(int display_depth) {
    if (display_depth > 8) return {LOGO_HIGH_COLOUR_FILE, LOGO_LOW_COLOUR_FILE};
    return {LOGO_LOW_COLOUR_FILE, LOGO_HIGH_COLOUR_FILE};
}

QImage logo_image(const LogoBlock &block) {
    LogoHeader header;
    if (!read_logo_header(block, header)) return {};
    const int bits = header.bits_per_pixel;
    const std::size_t stride = std::size_t(row_bytes(header));
    QImage image(header.width, header.height,
                 bits <= 8 ? QImage::Format_Indexed8 : QImage::Format_RGB32);
    if (image.isNull()) return {};
    if (bits <= 8) {
        // Indices the table does not reach draw black.
        QList<QRgb> table(1 << bits, qRgb(0, 0, 0));
        for (std::uint32_t i = 0; i < header.colour_count; ++i)
            table[qsizetype(i)] = rgb_at(block, HEADERS_SIZE + 4 * i);
        image.setColorTable(table);
    }
    for (int y = 0; y < header.height; ++y) {
        // Rows are stored bottom-up.
        const std::uint8_t *row =
            block.data() + header.pixel_offset + stride * std::size_t(header.height - 1 - y);
        uchar *out = image.scanLine(y);
        for (int x = 0; x < header.width; ++x) {
            if (bits <= 8) {
                const int bit = x * bits;
                const int shift = 8 - bits - bit % 8;
                out[x] = uchar(row[bit / 8] >> shift & ((1 << bits) - 1));
            } else {
                QRgb *pixels = reinterpret_cast<QRgb *>(out);
                if (bits == 16)
                    pixels[x] = rgb555(std::uint16_t(row[2 * x] | row[2 * x + 1] << 8));
                else {
                    const std::uint8_t *p = row + std::size_t(x) * (bits / 8);
                    pixels[x] = qRgb(p[2], p[1], p[0]);
                }
            }
        }
    }
    return image;
}
