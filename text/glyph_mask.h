// The glyph mask of a text fill: the text is drawn black on white into a memory context the
// size of the object (plus one pixel), the imaging library makes a 1-bit packed bitmap of it,
// and the object's fill paints through that mask.
#pragma once

#include "platform/gui/draw_types.h"

#include <QImage>

#include <memory>

class Bitmap;
class CTextureObject;
class DrawContext;

class GlyphMask {
public:
    // A white (width + 1) x (height + 1) surface; context() is null when none could be made.
    GlyphMask(int width, int height);
    ~GlyphMask();
    GlyphMask(const GlyphMask &) = delete;
    GlyphMask &operator=(const GlyphMask &) = delete;

    DrawContext *context() const { return context_.get(); }
    // The 1-bit mask through the imaging library; null when it refused.
    QImage monochrome() const;
    // Lets the fill paint through the mask into `target` over the inclusive rectangle.
    void paintFill(CTextureObject *fill, DrawContext *target, const EdgeRect &rect, double sx,
                   double sy) const;

private:
    std::unique_ptr<DrawContext> context_;
    std::shared_ptr<Bitmap> bitmap_;
};
