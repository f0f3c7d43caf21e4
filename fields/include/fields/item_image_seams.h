// What the list-view and tree-view fields ask of the imaging layer for their item pictures:
// the picture as an image-list bitmap of a size (the imaging library's device bitmap), with
// the colour it reports as transparent. The imaging layer installs the entry; without it no
// picture gives a bitmap.
#pragma once

#include <QImage>

#include <cstdint>

class CPV2_Image;

struct ItemImageHooks {
    // The picture rendered at width x height unless it is that size already, over white; a
    // null image when none can be made. `transparent` gets the picture's transparent colour
    // (0xRRGGBB) or -1 when it reports none.
    QImage (*itemBitmap)(CPV2_Image *, int width, int height, std::int64_t *transparent) = nullptr;
};
ItemImageHooks &ItemImages();
void CompleteItemImageHooks(ItemImageHooks &hooks);
