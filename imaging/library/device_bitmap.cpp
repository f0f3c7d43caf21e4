// Entry 27: a bitmap of the display objects' table made from an image, as the item images of
// list and tree fields take it.
#include "imaging/library/picture.h"
#include "imaging/zarn_img.h"

#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"

#include <QPainter>

using zarn_img::picture_of;

extern "C" {

std::uint32_t ImgDeviceBitmap(std::uint32_t image, std::uint32_t dc) {
    if (dc && !DrawContext::fromId(dc)) return 0;
    const QImage picture = picture_of(image, nullptr);
    if (picture.isNull()) return 0;
    std::shared_ptr<Bitmap> bitmap = create_color_bitmap(picture.width(), picture.height());
    if (!bitmap) return 0;
    bitmap->image().fill(Qt::white);
    QPainter(&bitmap->image()).drawImage(0, 0, picture);
    return register_bitmap_id(std::move(bitmap));
}

} // extern "C"
