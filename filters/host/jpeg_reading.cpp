/*
 * Scans a JPEG's raw bytes for markers without decoding them, and picks a shrink by arithmetic
 * alone.
 */
#include "filters/host/jpeg_reading.h"

#include "platform/base/whole_file.h"

namespace filter_host {

bool jpeg_file_whole(const std::string &path) {
    std::string bytes;
    if (!read_file_whole(path, bytes)) return false;
    std::size_t last_scan = std::string::npos;
    for (std::size_t at = bytes.find("\xFF\xDA"); at != std::string::npos;
         at = bytes.find("\xFF\xDA", at + 2))
        last_scan = at;
    // An end marker before the last scan does not count.
    return last_scan != std::string::npos &&
           bytes.find("\xFF\xD9", last_scan + 2) != std::string::npos;
}

int decode_shrink(int width, int height, int wanted_width, int wanted_height) {
    // Sizes round up: 1001 pixels at 8 count as 126. The strongest shrink is tried first.
    for (int denominator : {8, 4, 2})
        if ((width + denominator - 1) / denominator >= wanted_width &&
            (height + denominator - 1) / denominator >= wanted_height)
            return denominator;
    return 1;
}

} // namespace filter_host
