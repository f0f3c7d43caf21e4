// The labelled text of a picture's IPTC or EXIF tags: lines of a label, the value and CR LF.
// Every offset and count is checked against its block; each IFD is read at most once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace jpg_in {

// IPTC data (record 2 datasets) as text.
std::string iptc_text(const std::uint8_t *data, std::size_t size);
// The IFD0, Exif and GPS entries of TIFF data as text; false when the TIFF header is wrong.
bool exif_text(const std::uint8_t *tiff, std::size_t size, std::string &out);
// The offset and length of the IFD1 thumbnail JPEG in TIFF data; false when there is none.
bool exif_thumbnail(const std::uint8_t *tiff, std::size_t size, std::size_t *offset,
                    std::size_t *length);

} // namespace jpg_in
