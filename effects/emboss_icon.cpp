// The etched look of a disabled button: dark pixels of a 16 or 256-colour image become a
// highlight one pixel right and down with a shadow at their own place; all else becomes the
// background entry, pure green.
#include "effects/locked_image.h"
#include "effects/zarn_effects.h"

namespace zarn_effects {

namespace {

constexpr unsigned kBackground = 0, kHighlight = 1, kShadow = 2;

void set_entry(std::uint32_t &entry, std::uint32_t colorref) {
    entry = (entry & 0xFF000000) | key_word(colorref);
}

} // namespace

} // namespace zarn_effects

using namespace zarn_effects;

std::int32_t MeroEmbossIcon(std::uint32_t image, std::uint8_t threshold, std::uint32_t highlight,
                            std::uint32_t shadow) {
    LockedImage img(image);
    if (!img.valid() || !img.lock_pixels()) return 0;
    const DibLayout &l = img.layout();
    // Entries 0, 1 and 2 are rewritten below, so the table needs at least three colours.
    if ((l.bits != 4 && l.bits != 8) || l.colours <= 2) return 0;
    release_display_bitmap(img.record());
    std::uint32_t *table = img.colour_table();
    const unsigned entries = 1u << l.bits;
    bool dark[256];
    unsigned background = 0;
    // Indices at or past the colour count are never dark; reading entry 0 for them keeps the table
    // access in range. With bytes 16, 32 and 64 the mean is 112 / 3 = 37, dark for a threshold of
    // 37 or more.
    for (unsigned i = 0; i < entries; ++i) {
        const std::uint32_t e = table[i < l.colours ? i : 0];
        const unsigned mean = ((e & 0xFF) + ((e >> 8) & 0xFF) + ((e >> 16) & 0xFF)) / 3;
        dark[i] = i < l.colours && mean <= threshold;
        if (!dark[i]) background = i;
    }
    const int w = l.width, h = l.height, bits = l.bits;
    // Rows are stored bottom-up, so row y - 1 lies below row y on screen. With y rising, each row
    // is read before it is overwritten, so the shift needs no copy.
    for (int y = 1; y < h; ++y)
        for (int x = w - 2; x >= 0; --x)
            set_index(img.row(y - 1), x + 1, bits, get_index(img.row(y), x, bits));
    for (int x = 0; x < w; ++x)
        set_index(img.row(h - 1), x, bits, background);
    for (int y = 0; y < h; ++y)
        set_index(img.row(y), 0, bits, background);
    // Must run from the last row down: the shadow goes to row y + 1, which is finished, so no
    // index written here is looked up in dark again. A shadow replaces a highlight already set
    // there.
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) {
            if (!dark[get_index(img.row(y), x, bits)]) {
                set_index(img.row(y), x, bits, kBackground);
                continue;
            }
            set_index(img.row(y), x, bits, kHighlight);
            if (x > 0 && y < h - 1) set_index(img.row(y + 1), x - 1, bits, kShadow);
        }
    set_entry(table[kBackground], 0x00FF00);
    set_entry(table[kHighlight], highlight);
    set_entry(table[kShadow], shadow);
    img.sync_header();
    return 1;
}
