// Bitmap characters: JPEG and lossless images decoded into palette indexes (at most 256
// colours) for the bitmap span fill. The palette always has 256 entries, so any index byte
// is a valid entry; an alpha plane, when present, has one byte per pixel.
#pragma once

#include "character.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace swf {

// Images larger than this are refused rather than decoded.
constexpr size_t kMaxBitmapPixels = size_t(1) << 24;

enum class BitmapSource { Lossless = 0, JpegShared = 1, JpegOwn = 2, JpegAlpha = 3 };

class Bitmap final : public Character {
public:
    explicit Bitmap(uint16_t id) : Character(id, CharKind::Bitmap) {}

    int width = 0, height = 0, stride = 0;
    std::vector<uint8_t> pixels; // stride * height palette indexes
    std::vector<Color> palette;  // 256 entries
    std::vector<uint8_t> alpha;  // empty, or stride * height
    BitmapSource source = BitmapSource::Lossless;
};

// The shared tables of one parser (DefineBits images use them).
class JpegTables {
public:
    JpegTables();
    ~JpegTables();
    JpegTables(const JpegTables &) = delete;
    JpegTables &operator=(const JpegTables &) = delete;
    bool load(const uint8_t *data, size_t size);
    bool loaded() const { return loaded_; }
    int decode(Bitmap &bm, const uint8_t *data, size_t size);

private:
    struct State;
    std::unique_ptr<State> state_;
    bool loaded_ = false;
};

// Deflate expands its input at most about 1032 times.
constexpr size_t kMaxDeflateRatio = 1040;

// Inflates exactly out_size bytes; on failure prints what (a format with one %s).
bool inflate_block(const uint8_t *data, size_t size, uint8_t *out, size_t out_size,
                   const char *what);

// Each returns 0 or -1 (the bitmap is then to be dropped).
int decode_jpeg(Bitmap &bm, const uint8_t *data, size_t size, const uint8_t *alpha_data,
                size_t alpha_size);
int decode_lossless(Bitmap &bm, const uint8_t *data, size_t size, int width, int height, int format,
                    int palette_size_minus_one, bool has_alpha);

} // namespace swf
