// Camera raw files decoded by LibRaw: the camera's embedded preview for thumbnails, else the
// full decode with its own white point and gamma, as a 24-bit kit bitmap. One decoder per decode;
// `goOn` is asked with the percent done through the long stages and each written row, and a
// false answer ends the decode with no picture.
#pragma once

#include "browser/render/kit_bitmap.h"

#include <QSize>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// What the file says of itself: its picture's size (the decode's trim taken off), its
// camera and the bits of its largest sample.
struct RawFacts {
    int width = 0, height = 0, bitDepth = 0;
    std::string maker, model;
};

// The decode itself runs in the raw coder's module, loaded on first use; without the module no
// file is a raw file.
class RawDecoder {
public:
    enum Mode { THUMBNAIL = 0, VIEWER = 1 };
    using GoOn = std::function<bool(int percent)>;

    // The picture, null when the file is no raw file it knows, fails or is stopped. A thumbnail
    // decode takes the embedded preview when `useNativeThumbnails`; it writes `outSize`, the
    // full picture's size, when it made one.
    std::unique_ptr<KitBitmap> Decode(const std::string &path, Mode mode, bool useNativeThumbnails,
                                      const GoOn &goOn, QSize &outSize);
    int GetWidth(const std::string &path);
    int GetHeight(const std::string &path);
    std::string GetCameraMaker(const std::string &path);
    std::string GetCameraName(const std::string &path);
    int GetBitDepth(const std::string &path);
    // The camera's embedded preview when it is a JPEG file, whose tags are the camera's; empty
    // when there is none or it is of another kind.
    std::vector<std::uint8_t> GetJpegPreview(const std::string &path);

    // Decoder parameters.
    double gamma = 0.8, brightness = 1.0;

private:
    bool Identify(const std::string &path);

    std::string m_identifiedPath;
    bool m_identified = false;
    RawFacts m_facts;
};

namespace RawPreview {
// Plane-by-plane samples interleaved: of N bytes with T = N / 3, byte i goes to (i mod T) * 3 +
// i div T.
std::vector<unsigned char> Interleave(const std::vector<unsigned char> &planes);
// 16-bit samples as 8-bit ones scaled by the largest.
std::vector<unsigned char> ScaleTo8Bits(const std::vector<unsigned short> &samples);
// The white point of a 4096-bin brightness histogram of `pixels` pixels: the bin (times 16)
// above which lies 1 % of them, 0 when the walk reaches the bottom.
int WhitePoint(const std::vector<unsigned> &histogram, long long pixels);
} // namespace RawPreview
