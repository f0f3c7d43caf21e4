#include "testing/tiny_dng.h"

#include <algorithm>

namespace {

enum DngType : std::uint16_t {
    DNG_BYTE = 1,
    DNG_ASCII = 2,
    DNG_SHORT = 3,
    DNG_LONG = 4,
    DNG_RATIONAL = 5,
    DNG_SRATIONAL = 10
};

struct DngEntry {
    std::uint16_t tag, type;
    std::uint32_t count;
    std::vector<std::uint8_t> data; // little-endian values
};

void DngPut(std::vector<std::uint8_t> &out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(std::uint8_t(value >> (8 * i)));
}

DngEntry DngShorts(std::uint16_t tag, std::vector<std::uint32_t> values) {
    DngEntry e{tag, DNG_SHORT, std::uint32_t(values.size()), {}};
    for (std::uint32_t v : values)
        DngPut(e.data, v, 2);
    return e;
}
DngEntry DngLongs(std::uint16_t tag, std::vector<std::uint32_t> values) {
    DngEntry e{tag, DNG_LONG, std::uint32_t(values.size()), {}};
    for (std::uint32_t v : values)
        DngPut(e.data, v, 4);
    return e;
}
DngEntry DngBytes(std::uint16_t tag, std::vector<std::uint32_t> values) {
    DngEntry e{tag, DNG_BYTE, std::uint32_t(values.size()), {}};
    for (std::uint32_t v : values)
        DngPut(e.data, v, 1);
    return e;
}
DngEntry DngText(std::uint16_t tag, const std::string &text) {
    DngEntry e{tag, DNG_ASCII, std::uint32_t(text.size() + 1), {}};
    e.data.assign(text.begin(), text.end());
    e.data.push_back(0);
    return e;
}
DngEntry DngRationals(std::uint16_t tag, std::uint16_t type, std::vector<int> numerators) {
    DngEntry e{tag, type, std::uint32_t(numerators.size()), {}};
    for (int n : numerators) {
        DngPut(e.data, std::uint32_t(n), 4);
        DngPut(e.data, 1, 4);
    }
    return e;
}

// Writes one directory at the end of `out`, its long values after it; answers where the
// value of `patch_tag` (a LONG) lies, for offsets known only later.
std::size_t WriteDngDirectory(std::vector<std::uint8_t> &out, std::vector<DngEntry> entries,
                              std::uint16_t patch_tag = 0) {
    std::sort(entries.begin(), entries.end(),
              [](const DngEntry &a, const DngEntry &b) { return a.tag < b.tag; });
    const std::size_t start = out.size();
    std::size_t values = start + 2 + entries.size() * 12 + 4;
    std::size_t patch = 0;
    std::vector<std::uint8_t> tail;
    DngPut(out, std::uint32_t(entries.size()), 2);
    for (const DngEntry &e : entries) {
        DngPut(out, e.tag, 2);
        DngPut(out, e.type, 2);
        DngPut(out, e.count, 4);
        if (e.tag == patch_tag) patch = out.size();
        if (e.data.size() <= 4) {
            std::vector<std::uint8_t> inline_value = e.data;
            inline_value.resize(4, 0);
            out.insert(out.end(), inline_value.begin(), inline_value.end());
        } else {
            DngPut(out, std::uint32_t(values + tail.size()), 4);
            tail.insert(tail.end(), e.data.begin(), e.data.end());
            if (tail.size() % 2) tail.push_back(0);
        }
    }
    DngPut(out, 0, 4);
    out.insert(out.end(), tail.begin(), tail.end());
    return patch;
}

void DngPatch(std::vector<std::uint8_t> &out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out[at + i] = std::uint8_t(value >> (8 * i));
}

} // namespace

namespace testing_support {

std::vector<std::uint8_t> MakeTinyDng(const TinyDng &dng) {
    std::vector<std::uint8_t> out = {'I', 'I', 42, 0, 8, 0, 0, 0};
    const bool jpeg = !dng.previewJpeg.empty();
    const std::uint32_t preview_bytes =
        jpeg ? std::uint32_t(dng.previewJpeg.size())
             : std::uint32_t(dng.previewWidth * dng.previewHeight * 3);
    const std::uint32_t raw_bytes = std::uint32_t(dng.rawWidth * dng.rawHeight * 2);
    const int w = dng.previewWidth, h = dng.previewHeight;
    std::vector<DngEntry> first = {
        DngLongs(254, {dng.withPreview ? 1u : 0u}),
        DngLongs(256, {std::uint32_t(w)}),
        DngLongs(257, {std::uint32_t(h)}),
        DngShorts(258, {8, 8, 8}),
        DngShorts(259, {std::uint16_t(jpeg ? 7 : 1)}),
        DngShorts(262, {std::uint16_t(jpeg ? 6 : 2)}),
        DngText(271, dng.make),
        DngText(272, dng.model),
        DngLongs(273, {0}),
        DngShorts(277, {3}),
        DngLongs(278, {std::uint32_t(h)}),
        DngLongs(279, {preview_bytes}),
        DngShorts(284, {1}),
        DngLongs(330, {0}),
        DngBytes(50706, {1, 4, 0, 0}),
        DngText(50708, dng.make + " " + dng.model),
        DngRationals(50721, DNG_SRATIONAL, {1, 0, 0, 0, 1, 0, 0, 0, 1}),
        DngRationals(50728, DNG_RATIONAL, {1, 1, 1}),
        DngShorts(50778, {21}),
    };
    const std::size_t strip_at = WriteDngDirectory(out, first, 273);
    // The sub-directory offset sits 12 bytes per entry after the strip offset: found again.
    std::size_t sub_at = 0;
    for (std::size_t at = 10; at + 12 <= out.size(); at += 12)
        if (out[at] == (330 & 0xFF) && out[at + 1] == (330 >> 8)) {
            sub_at = at + 8;
            break;
        }
    DngPatch(out, sub_at, std::uint32_t(out.size()));
    const std::vector<DngEntry> raw = {
        DngLongs(254, {0}),
        DngLongs(256, {std::uint32_t(dng.rawWidth)}),
        DngLongs(257, {std::uint32_t(dng.rawHeight)}),
        DngShorts(258, {16}),
        DngShorts(259, {1}),
        DngShorts(262, {32803}),
        DngLongs(273, {0}),
        DngShorts(277, {1}),
        DngLongs(278, {std::uint32_t(dng.rawHeight)}),
        DngLongs(279, {raw_bytes}),
        DngShorts(284, {1}),
        DngShorts(33421, {2, 2}),
        DngBytes(33422, {0, 1, 1, 2}),
        DngLongs(50717, {65535}),
    };
    const std::size_t raw_strip_at = WriteDngDirectory(out, raw, 273);
    DngPatch(out, strip_at, std::uint32_t(out.size()));
    if (jpeg)
        out.insert(out.end(), dng.previewJpeg.begin(), dng.previewJpeg.end());
    else
        for (int i = 0; i < w * h; ++i)
            out.insert(out.end(), dng.previewRgb, dng.previewRgb + 3);
    DngPatch(out, raw_strip_at, std::uint32_t(out.size()));
    for (int y = 0; y < dng.rawHeight; ++y)
        for (int x = 0; x < dng.rawWidth; ++x) {
            const bool even_row = y % 2 == 0, even_column = x % 2 == 0;
            const std::uint16_t value = even_row && even_column     ? dng.red
                                        : !even_row && !even_column ? dng.blue
                                                                    : dng.green;
            DngPut(out, value, 2);
        }
    return out;
}

} // namespace testing_support
