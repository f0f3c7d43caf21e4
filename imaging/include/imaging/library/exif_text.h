// Camera information (EXIF) of a JPEG file: the Exif segment's TIFF block is read for the
// picture's main directory and its Exif directory, and the facts a user asks about become a
// text of "Name: value" lines. Every offset and count is checked against the bytes at hand.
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
// "Make: ...\r\nModel: ...\r\n..." in the order the fields were found; empty without any.
std::string exif_camera_text(const std::uint8_t *data, std::size_t size);

} // namespace zarn_img
