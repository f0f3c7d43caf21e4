/*
 * Draws the cropped part of a shared bitmap, stretched over a rectangle. The crop is kept inside
 * the bitmap, and one that misses it entirely, or an object without a bitmap, draws nothing.
 */
#include "app/windows/image_object.h"

#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"

ImageObject::ImageObject(std::shared_ptr<const Bitmap> bitmap) : bitmap_(std::move(bitmap)) {
    if (bitmap_) crop_ = QRect(0, 0, bitmap_->width(), bitmap_->height());
}

void ImageObject::SetCropRect(const QRect &crop) {
    crop_ = bitmap_ ? crop.intersected(QRect(0, 0, bitmap_->width(), bitmap_->height())) : QRect();
}

void ImageObject::Draw(DrawContext &dc, const EdgeRect &rect) const {
    if (!bitmap_ || crop_.isEmpty()) return;
    dc.stretchImage(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                    bitmap_->image(), crop_, SRCCOPY);
}
