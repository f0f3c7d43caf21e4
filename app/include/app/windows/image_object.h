// The picture of a page background: what the window layer asks of an image object, which is
// the size of one tile (its crop) and drawing itself into a rectangle of a drawing context.
#pragma once

#include <QRect>

#include <memory>

class Bitmap;
class DrawContext;
struct EdgeRect;

class ImageObject {
public:
    // Null or empty bitmaps give an image of no size that draws nothing.
    explicit ImageObject(std::shared_ptr<const Bitmap> bitmap);

    // The part of the picture shown, in its pixels; the whole picture unless cut.
    void SetCropRect(const QRect &crop);
    QRect GetCropRect() const { return crop_; }
    int GetCropWidth() const { return crop_.width(); }
    int GetCropHeight() const { return crop_.height(); }

    // The crop stretched into the rectangle.
    void Draw(DrawContext &dc, const EdgeRect &rect) const;

private:
    std::shared_ptr<const Bitmap> bitmap_;
    QRect crop_;
};
