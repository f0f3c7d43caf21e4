#include "testing/exif_fixture.h"

#include "testing/jpeg_fixture.h"
#include "testing/photo_fixture.h"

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
    JpegFixture jpeg;
    jpeg.width = 16;
    jpeg.height = 12;
    std::vector<std::uint8_t> segment = {'E', 'x', 'i', 'f', 0, 0};
    const std::vector<std::uint8_t> block = exif_tiff_block(fixture);
    segment.insert(segment.end(), block.begin(), block.end());
    jpeg.markers.push_back({0xE1, segment});
    return encode_jpeg(jpeg, photo_pixels(jpeg.width, jpeg.height, 3));
}

} // namespace testing_support
