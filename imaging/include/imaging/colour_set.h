// A set of 24-bit colours, one bit each (2 MB), filled from pixels: how many colours a picture
// uses, or only whether it uses more than a number. Filling alone and counting the bits at the
// end is the cheaper way when every pixel is read anyway; counting while filling lets a reader
// stop as soon as it knows enough. Only a value's low 24 bits count: alpha above them is left out.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

class ColourSet {
public:
    ColourSet() : words_(kWords, 0) {}

    // Without a branch: a photo's colours come in no order a branch could learn.
    void add(std::uint32_t rgb) { words_[rgb >> 6 & (kWords - 1)] |= bit(rgb); }
    // 1 when the colour was not in the set yet.
    std::uint32_t add_counting(std::uint32_t rgb) {
        std::uint64_t &word = words_[rgb >> 6 & (kWords - 1)];
        const std::uint64_t b = bit(rgb);
        const std::uint32_t fresh = (word & b) == 0;
        word |= b;
        return fresh;
    }
    // Takes out the colour and the 63 others that share its word: a set is emptied by taking
    // out every colour put in, without clearing all of it.
    void clear_word_of(std::uint32_t rgb) { words_[rgb >> 6 & (kWords - 1)] = 0; }
    const std::uint64_t *words() const { return words_.data(); }
    std::size_t word_count() const { return words_.size(); }

private:
    static constexpr std::size_t kWords = (std::size_t(1) << 24) / 64;
    static std::uint64_t bit(std::uint32_t rgb) { return std::uint64_t(1) << (rgb & 63); }
    std::vector<std::uint64_t> words_;
};

// Calls `take` with each pixel of a row of `width` 24-bit pixels (blue, green, red) as
// 0x00RRGGBB: each pixel but the row's last in one load of four bytes.
template <class Take>
inline void for_each_bgr_pixel(const unsigned char *p, std::size_t width, Take take) {
    static_assert(std::endian::native == std::endian::little);
    if (width == 0) return;
    const auto bgr = [](const unsigned char *at) {
        std::uint32_t word;
        std::memcpy(&word, at, 4);
        return word & 0xFFFFFF;
    };
    const unsigned char *last = p + (width - 1) * 3;
    for (; p + 9 < last; p += 12) {
        take(bgr(p));
        take(bgr(p + 3));
        take(bgr(p + 6));
        take(bgr(p + 9));
    }
    for (; p < last; p += 3)
        take(bgr(p));
    take(std::uint32_t(last[2]) << 16 | std::uint32_t(last[1]) << 8 | last[0]);
}
