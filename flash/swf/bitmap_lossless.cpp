// Lossless bitmaps: colour-mapped (format 3), 15-bit (4) and 32-bit (5) pixels inflated with
// zlib. Direct colours are reduced and turned into palette indexes; once 256 colours are
// taken, a further colour maps to its nearest entry.
#include "bitmap.h"

#include <cstdint>

namespace swf {

namespace {

// Reduced colours keep at most their top five bits per channel, so those bits are a key.
class PaletteBuilder {
public:
    // The cache has one slot for each of the 32768 keys; -1 marks a colour not seen yet.
    explicit PaletteBuilder(std::vector<Color> &palette) : palette_(palette), cache_(1 << 15, -1) {
        palette_.assign(256, Color{0, 0, 0, 255});
    }
    uint8_t index(uint8_t r, uint8_t g, uint8_t b) {
        // For 0xE0, 0x40, 0x20 the parts are 28, 8 and 4, so the key is 28672 + 256 + 4 = 28932.
        size_t key = size_t(r >> 3) << 10 | size_t(g >> 3) << 5 | size_t(b >> 3);
        // Caching the answer, exact or nearest, limits the 256-entry search to once per distinct
        // colour.
        if (cache_[key] < 0)
            cache_[key] = int16_t(count_ < 256 ? append(r, g, b) : nearest(r, g, b));
        return uint8_t(cache_[key]);
    }

private:
    int append(uint8_t r, uint8_t g, uint8_t b) {
        palette_[size_t(count_)] = Color{r, g, b, 255};
        return count_++;
    }
    int nearest(uint8_t r, uint8_t g, uint8_t b) const {
        int best = 0, best_d = INT32_MAX;
        for (int i = 0; i < 256; ++i) {
            const Color &c = palette_[size_t(i)];
            int d = (c.r - r) * (c.r - r) + (c.g - g) * (c.g - g) + (c.b - b) * (c.b - b);
            // The strict comparison keeps the lowest index on a tie. index() calls this only once
            // the palette is full, so no filler entry can win.
            if (d < best_d) best = i, best_d = d;
        }
        return best;
    }
    std::vector<Color> &palette_;
    std::vector<int16_t> cache_;
    int count_ = 0;
};

} // namespace

int decode_lossless(Bitmap &bm, const uint8_t *data, size_t size, int width, int height, int format,
                    int palette_size_minus_one, bool has_alpha) {
    bm.source = BitmapSource::Lossless;
    if (width <= 0 || height <= 0 || size_t(width) * size_t(height) > kMaxBitmapPixels) return -1;
    bm.width = width;
    bm.height = height;
    if (format == 3) {
        // Rows are padded to multiples of four, 5 pixels taking 8 bytes, and the padding columns
        // then count as image width.
        bm.stride = (width + 3) & ~3;
        bm.width = bm.stride;
        // The argument must lie in 0 to 255, giving 1 to 256 entries; more would run past the
        // 256-entry palette filled below.
        size_t entries = size_t(palette_size_minus_one) + 1, entry_bytes = has_alpha ? 4 : 3;
        size_t count = size_t(bm.stride) * size_t(height);
        if ((entries * entry_bytes + count) / kMaxDeflateRatio > size) return -1;
        std::vector<uint8_t> raw(entries * entry_bytes + count);
        if (!inflate_block(data, size, raw.data(), raw.size(), "Zlib data error : %s\n")) return -1;
        bm.palette.assign(256, Color{0, 0, 0, 255});
        for (size_t i = 0; i < entries; ++i) {
            const uint8_t *e = &raw[i * entry_bytes];
            bm.palette[i] = Color{e[0], e[1], e[2], has_alpha ? e[3] : uint8_t(255)};
        }
        bm.pixels.assign(raw.begin() + long(entries * entry_bytes), raw.end());
        if (has_alpha) {
            bm.alpha.resize(count);
            for (size_t i = 0; i < count; ++i)
                bm.alpha[i] = bm.palette[bm.pixels[i] % entries].a;
        }
        return 0;
    }
    if (format != 4 && format != 5) return -1;
    // Two-byte pixels pad each row to an even count, so a width of 5 gives a stride of 6, but here
    // width itself stays 5.
    bm.stride = format == 4 ? (width + 1) & ~1 : width;
    size_t bytes_per_pixel = format == 4 ? 2 : 4;
    size_t count = size_t(bm.stride) * size_t(height);
    if (count * bytes_per_pixel / kMaxDeflateRatio > size)
        return -1; // more than the data could inflate to
    std::vector<uint8_t> raw(count * bytes_per_pixel);
    if (!inflate_block(data, size, raw.data(), raw.size(), "Zlib data error : %s\n")) return -1;
    PaletteBuilder builder(bm.palette);
    bm.pixels.resize(count);
    if (format == 5 && has_alpha) bm.alpha.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t *p = &raw[i * bytes_per_pixel];
        uint8_t r, g, b;
        if (format == 4) {
            // Keeps the top four of five bits per channel, moved to the top of the byte: 0x56 0x9A
            // gives red 0xA0, green 0xA0, blue 0xD0.
            r = uint8_t((p[0] & 0x78) << 1);
            g = uint8_t((p[0] & 3) << 6 | (p[1] & 0xC0) >> 2);
            b = uint8_t((p[1] & 0x1E) << 3);
        } else {
            // Three bits per channel still allow 512 colours, so nearest() can come into play. The
            // first byte of the pixel holds alpha.
            r = p[1] & 0xE0;
            g = p[2] & 0xE0;
            b = p[3] & 0xE0;
            if (has_alpha) bm.alpha[i] = p[0];
        }
        bm.pixels[i] = builder.index(r, g, b);
    }
    return 0;
}

} // namespace swf
