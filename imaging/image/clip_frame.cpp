/*
 * Makes an image from the first frame of a clip: the extension is tested before the file is
 * probed, and the decoded frame passes through a 24-bit packed bitmap.
 */
#include "imaging/image/clip_frame.h"

#include "image/image_resources.h"
#include "imaging/imaging_calls.h"

#include "platform/gui/packed_dib.h"
#include "platform/media/media_probe.h"
#include "platform/media/still_frame.h"

#include <strings.h>

namespace {
bool names_a_clip(const std::string &name) {
    const std::string extension = GetThreeLetterExtension(name.c_str());
    return strcasecmp(extension.c_str(), "avi") == 0 || strcasecmp(extension.c_str(), "mov") == 0;
}
} // namespace

ImageId LoadClipFirstFrame(const std::string &name) {
    if (!names_a_clip(name)) return 0;
    const MediaInfo info = ProbeMedia(name);
    if (!info.ok || info.frame_count <= 0) return 0;
    const QImage frame = DecodeStillFrame(name, 0, info.frame_rate);
    if (frame.isNull()) return 0;
    const MemHandle dib = export_packed_dib(frame, 24);
    if (!dib) return 0;
    const ImageId image = Imaging().wrapDib(dib);
    // Freed here only when no image came of it; otherwise the block goes with the image.
    if (!image) mem_free(dib);
    return image;
}
