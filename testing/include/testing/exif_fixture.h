// Camera information blocks (an Exif segment's TIFF block) and JPEG files that carry them, for
// the tests and benchmarks of the EXIF reader.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

struct ExifFixture {
    bool big_endian = false;
    std::string make = "Camera Works";
    std::string model = "CW-1";
    std::uint16_t orientation = 1;
    std::uint32_t exposure_num = 1, exposure_den = 125;
    std::uint32_t fnumber_num = 28, fnumber_den = 10;
    std::uint16_t iso = 200;
    std::string taken = "2024:05:17 10:30:00";
    // Offsets written as they are, to make broken blocks.
    bool exif_directory_points_to_itself = false;
    std::uint32_t make_offset_override = 0; // 0 for the right one
};

// The TIFF block: the main directory (make, model, orientation, Exif pointer) and the Exif
// directory (exposure, f-number, ISO, date taken).
std::vector<std::uint8_t> exif_tiff_block(const ExifFixture &fixture);
// A small JPEG picture whose APP1 segment holds "Exif\0\0" and the block.
std::vector<std::uint8_t> camera_jpeg(const ExifFixture &fixture);
std::vector<std::uint8_t> camera_jpeg_with_block(const std::vector<std::uint8_t> &block);

// One entry of a made block, in the directory named: 0 main, 1 Exif, 2 GPS. Integer types
// take `numbers` (a rational two of them), byte types take `bytes`; `count` 0 counts them.
struct ExifTagSpec {
    int directory = 1;
    std::uint16_t tag = 0, type = 2;
    std::vector<std::uint32_t> numbers;
    std::string bytes;
    std::uint32_t count = 0;
};
ExifTagSpec exif_numbers(int directory, std::uint16_t tag, std::uint16_t type,
                         std::vector<std::uint32_t> numbers, std::uint32_t count = 0);
ExifTagSpec exif_bytes(int directory, std::uint16_t tag, std::uint16_t type, std::string bytes,
                       std::uint32_t count = 0);
// A TIFF block of exactly these entries, each directory's in the order given.
std::vector<std::uint8_t> tagged_tiff_block(const std::vector<ExifTagSpec> &tags,
                                            bool big_endian = false);

} // namespace testing_support
