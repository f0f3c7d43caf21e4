// The pictures of list-view and tree-view items as image-list bitmaps, drawn by the image
// objects at the list's size.
#pragma once

#include <QImage>

#include <cstdint>

class CPV2_Image;

// The picture drawn into width x height over pure green, which the image lists take as the
// mask colour unless a transparent colour is given; a null image when it cannot be drawn.
QImage ItemBitmapOfPicture(CPV2_Image *picture, int width, int height, std::int64_t *transparent);
