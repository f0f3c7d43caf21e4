// The first frame of a video file's first picture stream, for its thumbnail.
#pragma once

#include "browser/render/kit_bitmap.h"

#include <QSize>

#include <memory>
#include <string>

// The frame shrunk into `box` (a smaller one keeps its size), with the video's own size in
// `width` and `height`; null when the file has no picture or it cannot be decoded.
std::unique_ptr<KitBitmap> GrabVideoFrame(const std::string &path, const QSize &box, int &width,
                                          int &height);
