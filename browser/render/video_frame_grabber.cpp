/*
 * Takes the frame at time 0 of a video as a kit bitmap, shrunk when it exceeds the box, and
 * reports the frame's own size from before the shrink.
 */
#include "browser/render/video_frame_grabber.h"

#include "browser/render/thumbnail_making.h"

#include "platform/media/still_frame.h"

namespace {
// The first frame lies at time 0 whatever the rate.
constexpr double kAnyRate = 1.0;
} // namespace

// Test the pointer for success, not the sizes: after a failed resize they still hold the frame's
// measures.
std::unique_ptr<KitBitmap> GrabVideoFrame(const std::string &path, const QSize &box, int &width,
                                          int &height) {
    width = height = 0;
    const QImage frame = DecodeStillFrame(path, 0, kAnyRate);
    if (frame.isNull()) return nullptr;
    auto bitmap = std::make_unique<KitBitmap>();
    bitmap->image = frame.convertToFormat(QImage::Format_RGB32);
    bitmap->source_bits = 24;
    width = frame.width();
    height = frame.height();
    // A smaller frame must skip this, as FitSize without zoom would answer the box.
    if (width > box.width() || height > box.height()) {
        const QSize fitted = ThumbnailMaking::FitSize(frame.size(), box, false);
        if (ImagingKit::Resize(*bitmap, fitted.width(), fitted.height(),
                               ImagingKit::KIT_RESIZE_SHRINK) < 1)
            return nullptr;
    }
    return bitmap;
}
