// Arbitrary text through the X BitMap reader: it answers a bitmap whose rows are exactly as
// long as its size says, or nothing.
#include "imaging/bitmaps/xbm_reader.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::optional<XbmBitmap> xbm =
        ReadXbm(std::string_view(reinterpret_cast<const char *>(data), size));
    if (!xbm) return 0;
    const std::size_t row_bytes = std::size_t(xbm->width + 15) / 16 * 2;
    if (xbm->width <= 0 || xbm->height <= 0 ||
        xbm->rows.size() != row_bytes * std::size_t(xbm->height))
        std::abort();
    return 0;
}
