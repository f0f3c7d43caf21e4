// The fills of graphic objects and pages: a two-colour gradient at an angle, a repeated
// two-colour pattern, or a repeated image. An object owns at most one and releases it with
// itself. The "ForText" forms are chosen for plain text objects, whose text drawer gives them
// the glyph mask they paint through; without a mask they paint nothing.
#pragma once

#include "platform/gui/system_tables.h"

#include <QImage>

#include <string>

class Bitmap;
class DrawContext;
struct EdgeRect;
struct ObjectImagingHooks;

enum : int { FILL_UNUSABLE = 0, FILL_GRADIENT = 2, FILL_PATTERN = 4, FILL_TILE = 8 };

class CTextureObject {
public:
    virtual ~CTextureObject() = default;
    virtual CTextureObject *Clone() const = 0;
    // FILL_UNUSABLE when the fill has nothing to paint.
    virtual int GetKind() const = 0;
    void Release() { delete this; }
    virtual void SetForegroundColor(ColorRef) {}
    virtual void SetBackgroundColor(ColorRef) {}
    virtual void SetTransparent(bool) {}
    // The rectangle (inclusive, the context's units) at the zoom factors; the caller has
    // selected the shape as clip.
    virtual void Paint(DrawContext *dc, const EdgeRect &rect, double scale_x,
                       double scale_y) const = 0;
    // The glyph mask of the text being drawn (ForText forms), null after the paint.
    void SetOption(const QImage *mask) { mask_ = mask; }

protected:
    const QImage *mask_ = nullptr;
};

class CTextureGradient : public CTextureObject {
public:
    CTextureGradient(ColorRef start, ColorRef end, int angle)
        : angle_(angle), end_(end), start_(start) {}
    CTextureObject *Clone() const override { return new CTextureGradient(*this); }
    int GetKind() const override { return FILL_GRADIENT; }
    void Paint(DrawContext *dc, const EdgeRect &rect, double, double) const override;
    ColorRef start() const { return start_; }
    ColorRef end() const { return end_; }
    int angle() const { return angle_; }

private:
    int angle_;
    ColorRef end_;
    ColorRef start_;
};

class CTextureGradientForText : public CTextureGradient {
public:
    using CTextureGradient::CTextureGradient;
    CTextureObject *Clone() const override { return new CTextureGradientForText(*this); }
    void Paint(DrawContext *dc, const EdgeRect &rect, double, double) const override;
};

class CTextureStipple : public CTextureObject {
public:
    // The pattern belongs to the bitmap loader; copies share it.
    CTextureStipple(std::string name, const Bitmap *pattern, ColorRef background,
                    ColorRef foreground, int width, int height);
    CTextureObject *Clone() const override { return new CTextureStipple(*this); }
    int GetKind() const override { return pattern_.isNull() ? FILL_UNUSABLE : FILL_PATTERN; }
    void SetForegroundColor(ColorRef c) override { foreground_ = c; }
    void SetBackgroundColor(ColorRef c) override { background_ = c; }
    void Paint(DrawContext *dc, const EdgeRect &rect, double, double) const override;
    ColorRef background() const { return background_; }
    ColorRef foreground() const { return foreground_; }
    const std::string &name() const { return name_; }

protected:
    // The pattern in its two colours: set bits the background, clear bits the foreground.
    QImage colouredPattern() const;

    std::string name_;
    QImage pattern_;
    ColorRef background_;
    ColorRef foreground_;
};

class CTextureStippleForText : public CTextureStipple {
public:
    CTextureStippleForText(const Bitmap *pattern, int width, int height, ColorRef background,
                           ColorRef foreground)
        : CTextureStipple("", pattern, background, foreground, width, height) {}
    CTextureObject *Clone() const override { return new CTextureStippleForText(*this); }
    void Paint(DrawContext *dc, const EdgeRect &rect, double sx, double sy) const override;
};

class CTextureTile : public CTextureObject {
public:
    // The image of a resolved file or shipped resource name; unusable when it does not load.
    CTextureTile(std::string file, ColorRef background, bool transparent);
    CTextureObject *Clone() const override { return new CTextureTile(*this); }
    int GetKind() const override { return image_.isNull() ? FILL_UNUSABLE : FILL_TILE; }
    void SetBackgroundColor(ColorRef c) override { background_ = c; }
    void SetTransparent(bool flag) override { transparent_ = flag; }
    void Paint(DrawContext *dc, const EdgeRect &rect, double sx, double sy) const override;
    const std::string &file() const { return file_; }
    // One tile at the zoom factors; empty without an image.
    QSize tileSize(double sx, double sy) const;

protected:
    std::string file_;
    QImage image_;
    bool transparent_;
    ColorRef background_;
};

class CTextureTileForText : public CTextureTile {
public:
    CTextureTileForText(std::string file, ColorRef background, ColorRef text, bool transparent)
        : CTextureTile(std::move(file), background, transparent), text_(text) {}
    CTextureObject *Clone() const override { return new CTextureTileForText(*this); }
    void SetForegroundColor(ColorRef c) override { text_ = c; }
    void Paint(DrawContext *dc, const EdgeRect &rect, double sx, double sy) const override;

private:
    ColorRef text_;
};

// The gradient of the rectangle R (width x height) at the angle, as the page and objects
// paint it: the middle has the average colour, the ends of the axis the two colours.
QImage GradientImage(int width, int height, ColorRef start, ColorRef end, int angle);
// Fills the fill entries of the table (release, clone, tile name, gradient, paint, and the
// page's gradient and tile).
void InstallTextureFillHooks(ObjectImagingHooks &hooks);
