// Camera information (EXIF) of a JPEG file: the Exif segment's TIFF block is read for the
// picture's main directory and its Exif directory, and the facts a user asks about become a
// text of "Name: value" lines. The raw entries of the main, Exif and GPS directories are also
// offered, for readers that format values themselves. Every offset and count is checked
// against the bytes at hand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zarn_img {

struct ExifField {
    std::uint16_t tag = 0;
    std::string value; // as shown to the user
};

// The fields found, main directory first; empty for bytes without camera information.
std::vector<ExifField> read_exif_fields(const std::uint8_t *data, std::size_t size);
// The directories the raw entries come from.
enum ExifDirectory : std::uint8_t {
    EXIF_MAIN_DIRECTORY,
    EXIF_CAMERA_DIRECTORY,
    EXIF_GPS_DIRECTORY,
};

// One entry whose value lies whole inside the block: `length` bytes at `offset` of the
// entries' bytes, every 16- and 32-bit unit turned little-endian (a rational is two units).
struct ExifEntry {
    std::uint8_t directory = EXIF_MAIN_DIRECTORY;
    std::uint16_t tag = 0;
    std::uint16_t type = 0;
    std::uint32_t count = 0;
    std::uint32_t offset = 0, length = 0;
};
struct ExifEntries {
    std::vector<ExifEntry> entries;
    std::vector<std::uint8_t> bytes;
};
// The entries of a JPEG file's Exif block or of a TIFF file's own directories, in file
// order; false when the bytes hold no such block.
bool read_exif_entries(const std::uint8_t *data, std::size_t size, ExifEntries &out);
// "Make: ...\r\nModel: ...\r\n..." in the order the fields were found; empty without any.
std::string exif_camera_text(const std::uint8_t *data, std::size_t size);

} // namespace zarn_img
