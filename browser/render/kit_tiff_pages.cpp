/*
 * Counts the pages of a TIFF by following its chain of directories, and gives 0 unless each
 * directory and strip lies inside the bytes. CountWholeTiffPages checks the header and walks the
 * chain; for each directory StripsFit collects the strip offsets and lengths through StripValues
 * and tests them in pairs. TiffBytes::Get makes no range check of its own, so a size or Fits test
 * has to come before the reads it covers.
 */
#include "kit_readers.h"

#include <cstdint>
#include <set>

namespace {

constexpr int kMostPages = 4096;
constexpr std::uint16_t kStripOffsets = 273, kStripByteCounts = 279;
constexpr std::uint16_t kShort = 3, kLong = 4;

class TiffBytes {
public:
    TiffBytes(const QByteArray &bytes, bool big) : bytes_(bytes), big_(big) {}
    std::uint64_t size() const { return std::uint64_t(bytes_.size()); }
    bool Fits(std::uint64_t at, std::uint64_t count) const {
        // Comparing `count` with the bytes left after `at` needs no sum that could wrap.
        return at <= size() && count <= size() - at;
    }
    std::uint32_t Get(std::uint64_t at, int width) const {
        std::uint32_t v = 0;
        for (int i = 0; i < width; ++i) {
            const std::uint32_t b = std::uint8_t(bytes_[qsizetype(at) + i]);
            // The bytes 01 02 give 258 in a big-endian file and 513 in a little-endian one.
            v |= big_ ? b << (8 * (width - 1 - i)) : b << (8 * i);
        }
        return v;
    }

private:
    const QByteArray &bytes_;
    bool big_;
};

// The values of a strip entry: where they are and how wide each is; false when they do not
// fit the file.
bool StripValues(const TiffBytes &t, std::uint64_t entry, std::uint64_t &at, int &width,
                 std::uint32_t &count) {
    const std::uint16_t type = std::uint16_t(t.Get(entry + 2, 2));
    if (type != kShort && type != kLong) return false;
    width = type == kShort ? 2 : 4;
    count = t.Get(entry + 4, 4);
    // Values of four bytes or less sit in the entry itself: two shorts are read at entry + 8, but
    // three shorts take six bytes and lie at the offset stored there.
    at = std::uint64_t(count) * width <= 4 ? entry + 8 : t.Get(entry + 8, 4);
    return count > 0 && t.Fits(at, std::uint64_t(count) * width);
}

bool StripsFit(const TiffBytes &t, std::uint64_t directory, std::uint16_t entries) {
    std::uint64_t offsets = 0, counts = 0;
    int offset_width = 0, count_width = 0;
    std::uint32_t offset_count = 0, count_count = 0;
    bool have_offsets = false, have_counts = false;
    for (std::uint16_t i = 0; i < entries; ++i) {
        const std::uint64_t entry = directory + 2 + 12 * std::uint64_t(i);
        const std::uint16_t tag = std::uint16_t(t.Get(entry, 2));
        if (tag == kStripOffsets)
            have_offsets = StripValues(t, entry, offsets, offset_width, offset_count);
        else if (tag == kStripByteCounts)
            have_counts = StripValues(t, entry, counts, count_width, count_count);
    }
    // The loop below reads both lists with one index, so they must be equally long.
    if (!have_offsets || !have_counts || offset_count != count_count) return false;
    for (std::uint32_t s = 0; s < offset_count; ++s)
        if (!t.Fits(t.Get(offsets + std::uint64_t(s) * offset_width, offset_width),
                    t.Get(counts + std::uint64_t(s) * count_width, count_width)))
            return false;
    return true;
}

} // namespace

int CountWholeTiffPages(const QByteArray &bytes) {
    if (bytes.size() < 8) return 0;
    const bool big = bytes.startsWith("MM");
    if (!big && !bytes.startsWith("II")) return 0;
    const TiffBytes t(bytes, big);
    if (t.Get(2, 2) != 42) return 0;
    std::set<std::uint32_t> seen;
    std::uint32_t directory = t.Get(4, 4);
    int pages = 0;
    while (directory != 0) {
        // A directory met twice means the chain loops; the whole file is then refused, not counted
        // up to that point.
        if (pages == kMostPages || !seen.insert(directory).second || !t.Fits(directory, 2))
            return 0;
        const std::uint16_t entries = std::uint16_t(t.Get(directory, 2));
        // Covers the entry count, 12 bytes per entry and the 4-byte link to the next directory, so
        // StripsFit and the link read below stay inside the bytes.
        if (!t.Fits(directory, 2 + 12 * std::uint64_t(entries) + 4) ||
            !StripsFit(t, directory, entries))
            return 0;
        ++pages;
        directory = t.Get(directory + 2 + 12 * std::uint64_t(entries), 4);
    }
    return pages;
}
