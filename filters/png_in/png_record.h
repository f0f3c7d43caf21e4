// The PNG reader's image record and the steps behind its exports.
#pragma once

#include "filters/common/input_plugin.h"

#include <cstdint>

namespace png_in {

constexpr std::int32_t kErrInvalid = 7;

struct PngRecord {
    filters::RecordHead head;
    std::uint32_t signatureOffset; // 0, or 128 behind another header
    std::uint32_t width, height;
    MemHandle pixels; // reconstructed rows, top-down, unpadded; 0 until a row is set
    std::int32_t currentRow;
    std::uint8_t depth, depthShift, colourType, compression, filterMethod, interlace;
    std::uint8_t hasPalette;
    std::int64_t paletteOffset;
    std::uint8_t transparencyKind; // 0 none, 1 palette index, 2 colour
    std::uint32_t transparencyValue;
    std::int64_t firstIdat;
    std::uint8_t physicalInMetres;
    std::uint32_t pixelsPerMetreX, pixelsPerMetreY;
    std::uint64_t idatTotal;
};

// Samples per pixel of a colour type, 0 for an unknown one.
unsigned samples_of(unsigned colour_type);
// Bytes of one reconstructed row.
std::uint64_t row_bytes(const PngRecord &r);

// Reads the chunks from the signature to IEND into r; an export result.
std::int32_t read_structure(PngRecord &r, CIOParent *s, std::int64_t offset);
// Gathers, inflates and reconstructs the image into r.pixels; an export result.
std::int32_t decode_image(PngRecord &r);
// Converts reconstructed row y to its bitmap form in out (dib_stride bytes).
void convert_row(const PngRecord &r, const std::uint8_t *src, std::uint8_t *out);
// Bits per pixel of the delivered rows.
unsigned output_bits(const PngRecord &r);

} // namespace png_in
