/*
 * Draws a picture onto a green bitmap through a temporary draw context and returns a separate copy
 * of the pixels.
 */
#include "program/item_bitmaps.h"

#include "image/cpv2_image.h"
#include "imaging/zarn_img.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"

#include <memory>

QImage ItemBitmapOfPicture(CPV2_Image *picture, int width, int height, std::int64_t *transparent) {
    *transparent = -1;
    if (!picture || !picture->IsLoaded()) return {};
    std::shared_ptr<Bitmap> bitmap = create_color_bitmap(width, height);
    if (!bitmap) return {};
    // Transparent parts of the picture leave the green the lists clear.
    bitmap->image().fill(QColor(0, 255, 0));
    DrawContext dc;
    if (!dc.selectBitmap(bitmap)) return {};
    // Right and bottom are inclusive: a 16 x 16 bitmap gives 0, 0, 15, 15.
    const ImgRect target{0, 0, width - 1, height - 1};
    picture->Draw(&dc, &target, nullptr, 0);
    return bitmap->image().copy();
}
