// What the camera-raw decoder and the PostScript renderer lend the image viewer; tests put their
// own in.
#pragma once

#include "browser/render/kit_bitmap.h"

#include <QSize>

#include <functional>
#include <string>

struct ViewerDecoderHooks {
    // The camera maker a raw file names; empty when none.
    std::function<std::string(const std::string &path)> cameraMaker;
    // The full size of a raw file's picture; empty when it cannot be read.
    std::function<QSize(const std::string &path)> rawSize;
    // Decodes a raw file at full size, 24 bits; `go_on` is asked now and then with the percent
    // done and answers false when the viewer closes. False when not decoded.
    using Progress = std::function<bool(int percent)>;
    std::function<bool(const std::string &path, KitBitmap &bitmap, const Progress &go_on)>
        decodeRaw;
    // The first page of a PostScript, EPS or PDF document at the renderer's own size.
    std::function<bool(const std::string &path, KitBitmap &bitmap)> renderPostScript;
};
ViewerDecoderHooks &ViewerDecoders();
