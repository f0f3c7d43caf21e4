// Handles as Qt images, for drawing and the clipboard: transparent pixels (key or alpha)
// become alpha 0.
#pragma once

#include "imaging/library/image_store.h"

#include <QImage>

namespace zarn_img {

// The crop (inclusive, clamped to the picture) of the handle's pixels as ARGB32 (RGB32 when
// the handle has neither key nor alpha); null image when the handle has no pixels or the crop
// is empty.
QImage picture_of(MemHandle h, const ImgRect *crop);
// A new handle of a Qt image, 24 bits, or 32 bits with alpha when it has an alpha channel.
MemHandle handle_of_picture(const QImage &image);

} // namespace zarn_img
