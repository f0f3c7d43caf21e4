// Any bytes as a JPEG file's head: the camera information text is read from its Exif block.
#include "imaging/library/exif_text.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string text = zarn_img::exif_camera_text(data, size);
    // Each line ends with CR LF; the text never outgrows a bounded number of fields.
    if (!text.empty() && text.compare(text.size() - 2, 2, "\r\n") != 0) std::abort();
    if (text.size() > 16 * 300) std::abort();
    return 0;
}
