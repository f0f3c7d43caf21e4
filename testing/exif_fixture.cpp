/*
 * Builds TIFF blocks byte by byte in either byte order and wraps them in small JPEG files. TIFF
 * directories name later data by its offset from the block's start, so both block builders work
 * out the whole layout first and then write in exactly that order. exif_tiff_block has a fixed set
 * of entries, while tagged_tiff_block lays out whatever list it is given.
 */
#include "testing/exif_fixture.h"

#include "testing/jpeg_fixture.h"
#include "testing/photo_fixture.h"

#include <utility>

namespace testing_support {
namespace {

class TiffWriter {
public:
    explicit TiffWriter(bool big) : big_(big) {}
    void u16(std::uint16_t v) {
        if (big_) {
            bytes.push_back(std::uint8_t(v >> 8));
            bytes.push_back(std::uint8_t(v));
        } else {
            bytes.push_back(std::uint8_t(v));
            bytes.push_back(std::uint8_t(v >> 8));
        }
    }
    void u32(std::uint32_t v) {
        if (big_) {
            u16(std::uint16_t(v >> 16));
            u16(std::uint16_t(v));
        } else {
            u16(std::uint16_t(v));
            u16(std::uint16_t(v >> 16));
        }
    }
    // Writes one 12-byte directory entry. A single 16-bit value fills the first two bytes of the
    // value field, so orientation 6 in big-endian order is 00 06 00 00; written as a 32-bit number
    // it would read back as 0.
    void entry(std::uint16_t tag, std::uint16_t type, std::uint32_t count, std::uint32_t value) {
        u16(tag);
        u16(type);
        u32(count);
        if ((type == 3) && count == 1) {
            u16(std::uint16_t(value));
            u16(0);
        } else {
            u32(value);
        }
    }
    std::vector<std::uint8_t> bytes;

private:
    bool big_;
};

} // namespace

std::vector<std::uint8_t> exif_tiff_block(const ExifFixture &f) {
    TiffWriter w(f.big_endian);
    w.bytes = {std::uint8_t(f.big_endian ? 'M' : 'I'), std::uint8_t(f.big_endian ? 'M' : 'I')};
    w.u16(42);
    w.u32(8);
    // Main directory at 8: 4 entries; Exif directory right after; data after both.
    const std::uint32_t main_size = 2 + 4 * 12 + 4, exif_at = 8 + main_size;
    const std::uint32_t exif_size = 2 + 4 * 12 + 4, data_at = exif_at + exif_size;
    const std::string make = f.make + '\0', model = f.model + '\0', taken = f.taken + '\0';
    const std::uint32_t make_at = data_at, model_at = make_at + std::uint32_t(make.size());
    const std::uint32_t exposure_at = model_at + std::uint32_t(model.size());
    const std::uint32_t fnumber_at = exposure_at + 8, taken_at = fnumber_at + 8;
    w.u16(4);
    w.entry(0x010F, 2, std::uint32_t(make.size()),
            f.make_offset_override ? f.make_offset_override : make_at);
    w.entry(0x0110, 2, std::uint32_t(model.size()), model_at);
    w.entry(0x0112, 3, 1, f.orientation);
    w.entry(0x8769, 4, 1, f.exif_directory_points_to_itself ? 8 : exif_at);
    w.u32(0);
    w.u16(4);
    w.entry(0x829A, 5, 1, exposure_at);
    w.entry(0x829D, 5, 1, fnumber_at);
    w.entry(0x8827, 3, 1, f.iso);
    w.entry(0x9003, 2, std::uint32_t(taken.size()), taken_at);
    w.u32(0);
    // The data must follow in the order in which the offsets were worked out above.
    w.bytes.insert(w.bytes.end(), make.begin(), make.end());
    w.bytes.insert(w.bytes.end(), model.begin(), model.end());
    w.u32(f.exposure_num);
    w.u32(f.exposure_den);
    w.u32(f.fnumber_num);
    w.u32(f.fnumber_den);
    w.bytes.insert(w.bytes.end(), taken.begin(), taken.end());
    return w.bytes;
}

std::vector<std::uint8_t> camera_jpeg(const ExifFixture &fixture) {
    return camera_jpeg_with_block(exif_tiff_block(fixture));
}

// Offsets inside the block count from its own first byte, not from the six-byte prefix put before
// it here.
std::vector<std::uint8_t> camera_jpeg_with_block(const std::vector<std::uint8_t> &block) {
    JpegFixture jpeg;
    jpeg.width = 16;
    jpeg.height = 12;
    std::vector<std::uint8_t> segment = {'E', 'x', 'i', 'f', 0, 0};
    segment.insert(segment.end(), block.begin(), block.end());
    jpeg.markers.push_back({0xE1, segment});
    return encode_jpeg(jpeg, photo_pixels(jpeg.width, jpeg.height, 3));
}

namespace {

// The size of the piece that byte order applies to, not of a whole value: a rational (5 or 10) is
// two 4-byte units.
std::uint32_t unit_of(std::uint16_t type) {
    switch (type) {
    case 3:
    case 8:
        return 2;
    case 4:
    case 9:
    case 5:
    case 10:
        return 4;
    default:
        return 1;
    }
}

// A count given by the caller wins even when it disagrees with the data. Otherwise the rational
// {1, 125} counts as one value, not two.
std::uint32_t count_of(const ExifTagSpec &t) {
    if (t.count) return t.count;
    if (unit_of(t.type) == 1) return std::uint32_t(t.bytes.size());
    const std::uint32_t n = std::uint32_t(t.numbers.size());
    return t.type == 5 || t.type == 10 ? n / 2 : n;
}

// The value as the block stores it: units in the block's byte order.
std::vector<std::uint8_t> value_bytes(const ExifTagSpec &t, bool big) {
    if (unit_of(t.type) == 1) return {t.bytes.begin(), t.bytes.end()};
    TiffWriter w(big);
    for (std::uint32_t n : t.numbers)
        unit_of(t.type) == 2 ? w.u16(std::uint16_t(n)) : w.u32(n);
    return w.bytes;
}

} // namespace

ExifTagSpec exif_numbers(int directory, std::uint16_t tag, std::uint16_t type,
                         std::vector<std::uint32_t> numbers, std::uint32_t count) {
    ExifTagSpec t;
    t.directory = directory;
    t.tag = tag;
    t.type = type;
    t.numbers = std::move(numbers);
    t.count = count;
    return t;
}

ExifTagSpec exif_bytes(int directory, std::uint16_t tag, std::uint16_t type, std::string bytes,
                       std::uint32_t count) {
    ExifTagSpec t;
    t.directory = directory;
    t.tag = tag;
    t.type = type;
    t.bytes = std::move(bytes);
    t.count = count;
    return t;
}

std::vector<std::uint8_t> tagged_tiff_block(const std::vector<ExifTagSpec> &tags, bool big) {
    // Sorts the tags by directory and keeps their order; a directory number outside 0 to 2 goes to
    // the Exif list.
    std::vector<const ExifTagSpec *> in[3];
    for (const ExifTagSpec &t : tags)
        in[t.directory < 0 || t.directory > 2 ? 1 : t.directory].push_back(&t);
    // The main directory names the others when they hold entries.
    const std::uint32_t pointers = (in[1].empty() ? 0 : 1) + (in[2].empty() ? 0 : 1);
    std::uint32_t at[3], next = 8;
    // Finds where each directory starts; afterwards next is where the data begins. One main tag
    // and one Exif tag give the main directory two entries with the pointer, 30 bytes from 8, so
    // Exif starts at 38 and the data at 56.
    for (int d = 0; d < 3; ++d) {
        const std::uint32_t entries = std::uint32_t(in[d].size()) + (d == 0 ? pointers : 0);
        at[d] = next;
        if (d == 0 || entries) next += 2 + entries * 12 + 4;
    }
    TiffWriter w(big);
    w.bytes = {std::uint8_t(big ? 'M' : 'I'), std::uint8_t(big ? 'M' : 'I')};
    w.u16(42);
    w.u32(8);
    std::vector<std::uint8_t> data;
    auto write_entry = [&](const ExifTagSpec &t) {
        const std::vector<std::uint8_t> value = value_bytes(t, big);
        w.u16(t.tag);
        w.u16(t.type);
        w.u32(count_of(t));
        // The bytes present decide where the value goes, not the stated count. Up to four sit in
        // the entry itself, padded with zeros.
        if (value.size() <= 4) {
            std::vector<std::uint8_t> inline_value = value;
            inline_value.resize(4, 0);
            w.bytes.insert(w.bytes.end(), inline_value.begin(), inline_value.end());
        } else {
            w.u32(next + std::uint32_t(data.size()));
            data.insert(data.end(), value.begin(), value.end());
            // Keeps value offsets even: after a 5-byte value at 56, the next one starts at 62.
            if (data.size() % 2) data.push_back(0);
        }
    };
    for (int d = 0; d < 3; ++d) {
        const std::uint32_t entries = std::uint32_t(in[d].size()) + (d == 0 ? pointers : 0);
        // Must skip the same directories as the layout loop, or the offsets in at and next would
        // be wrong.
        if (d != 0 && !entries) continue;
        w.u16(std::uint16_t(entries));
        for (const ExifTagSpec *t : in[d])
            write_entry(*t);
        if (d == 0 && !in[1].empty()) w.entry(0x8769, 4, 1, at[1]);
        if (d == 0 && !in[2].empty()) w.entry(0x8825, 4, 1, at[2]);
        w.u32(0);
    }
    w.bytes.insert(w.bytes.end(), data.begin(), data.end());
    return w.bytes;
}

} // namespace testing_support
