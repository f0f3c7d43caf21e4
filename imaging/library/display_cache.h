// The pictures drawn last, kept as Qt images so that drawing an unchanged handle again is a
// plain image draw. An entry holds while neither the handle's record nor its pixel block has
// been open to writes since the picture was made.
#pragma once

#include "imaging/zarn_img.h"
#include "platform/base/movable_memory.h"

#include <QImage>

namespace zarn_img {

// picture_of(h, crop), from the cache when the handle is unchanged.
QImage displayed_picture_of(MemHandle h, const ImgRect *crop);
// Drops the handle's pictures (the handle is being freed).
void forget_displayed_pictures(MemHandle h);

} // namespace zarn_img
