/*
 * Turns the frame at time 0 of a video into a one-page result with 24-bit colour.
 */
#include "kit_readers.h"

#include "platform/media/still_frame.h"

namespace {
// The first frame lies at time 0 whatever the rate.
constexpr double kAnyRate = 1.0;
constexpr int kVideoBits = 24;
} // namespace

bool ReadVideoFirstFrame(const std::string &path, int page, KitRead &read) {
    // Page 0 and a negative page both mean the single frame.
    if (page > 0) return false;
    const QImage frame = DecodeStillFrame(path, 0, kAnyRate);
    if (frame.isNull()) return false;
    KitBitmap bitmap;
    bitmap.image = frame.convertToFormat(QImage::Format_RGB32);
    bitmap.source_bits = kVideoBits;
    read.bits = kVideoBits;
    read.page_count = 1;
    read.pages.push_back(bitmap);
    return true;
}
