// The JPEG reader's image record.
#pragma once

#include "filters/common/input_plugin.h"
#include "filters/jpg_in/jpeg_decoder.h"

namespace jpg_in {

struct JpgRecord {
    filters::RecordHead head;
    std::int64_t startOffset;
    std::int32_t currentRow; // rows delivered so far
    JpegDecoder *decoder;
    JpegHeader header;
    bool headerKnown;
    bool j6i, ricoh;
    std::int64_t dataOffset; // 0, 128, or the J6I container's data offset
    std::int32_t scale;      // decoded at 1/scale of the size; 0 or 1 for whole
    MemHandle iptc, exif, thumbnail;
    // The stretched read's last decoded row, and the decoder's rows done when it was decoded
    // (0 when it holds none of the current decoder's rows).
    MemHandle sourceRow;
    std::uint32_t sourceRowsDone;
};

// A packed bitmap (BITMAPINFOHEADER and bottom-up 24-bit rows) of the EXIF thumbnail, or 0.
MemHandle thumbnail_from_exif(MemHandle exif);

} // namespace jpg_in
