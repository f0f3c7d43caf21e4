// The fills of graphic objects and pages: a two-colour gradient at an angle, a repeated
// two-colour pattern, or a repeated image. An object owns at most one and releases it with
// itself. The "ForText" forms are chosen for plain text objects, whose text drawer gives them
// the glyph mask they paint through; without a mask they paint nothing.
#pragma once

#include "platform/gui/system_tables.h"

#include <QImage>
#include <QRect>

#include <optional>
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
    // Writes the fill as an image file for a web page (`rect` the painted extent, inclusive of
    // left and top only); 1 when written.
    virtual int ExportImage(const std::string &, const EdgeRect *) const { return 0; }
    // The file name the export proposes, nothing when there is none; `must_write` false when
    // the fill's own file can be copied instead.
    virtual std::optional<std::string> GetExportName(const EdgeRect *, bool *) const {
        return std::nullopt;
    }

protected:
    // The side of an exported gradient strip and the least side of an exported pattern.
    int stripSize_ = 16;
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
    int ExportImage(const std::string &file, const EdgeRect *rect) const override;
    std::optional<std::string> GetExportName(const EdgeRect *rect, bool *must_write) const override;
    // Moves the rectangle to (0, 0) and narrows it to the strip that repeats: 16 columns for
    // a gradient running down (answer 1), 16 rows for one running across.
    int AdjustRectForAngle(EdgeRect *rect) const;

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
    int GetPatternWidth() const { return pattern_.width(); }
    int GetPatternHeight() const { return pattern_.height(); }
    int ExportImage(const std::string &file, const EdgeRect *rect) const override;
    std::optional<std::string> GetExportName(const EdgeRect *rect, bool *must_write) const override;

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
    // Text patterns are not exported.
    int ExportImage(const std::string &, const EdgeRect *) const override { return 0; }
    std::optional<std::string> GetExportName(const EdgeRect *, bool *) const override {
        return std::nullopt;
    }
};

class CTextureTile : public CTextureObject {
public:
    // The image of a resolved file or shipped resource name; unusable when it does not load.
    CTextureTile(std::string file, ColorRef background, bool transparent);
    // A copy loads the file again, so a tile whose file is gone cannot be copied.
    CTextureObject *Clone() const override;
    int GetKind() const override { return image_.isNull() ? FILL_UNUSABLE : FILL_TILE; }
    void SetBackgroundColor(ColorRef c) override { background_ = c; }
    void SetTransparent(bool flag) override { transparent_ = flag; }
    void Paint(DrawContext *dc, const EdgeRect &rect, double sx, double sy) const override;
    const std::string &file() const { return file_; }
    // One tile at the zoom factors; empty without an image.
    QSize tileSize(double sx, double sy) const;
    int ExportImage(const std::string &file, const EdgeRect *rect) const override;
    std::optional<std::string> GetExportName(const EdgeRect *rect, bool *must_write) const override;

protected:
    std::string file_;
    int depth_ = 0; // bits per pixel of the file's image, set by the loading of image_
    QImage image_;
    bool transparent_;
    ColorRef background_;
};

class CTextureTileForText : public CTextureTile {
public:
    CTextureTileForText(std::string file, ColorRef background, ColorRef text, bool transparent)
        : CTextureTile(std::move(file), background, transparent), text_(text) {}
    CTextureObject *Clone() const override;
    void SetForegroundColor(ColorRef c) override { text_ = c; }
    void Paint(DrawContext *dc, const EdgeRect &rect, double sx, double sy) const override;

private:
    ColorRef text_;
};

// The export name of a tile of that file: its base name when it is a web picture (must_write
// false), else the name before its last '.' with ".gif" for pictures of 8 bits or fewer and
// ".jpg" for others; nothing without a usable '.'. The base name is taken only of a loaded
// picture.
std::optional<std::string> TileExportName(const std::string &file, bool loaded, int depth,
                                          bool *must_write);
// True for names ending in ".jpg", ".gif" or ".png" in any case.
bool IsWebImageName(const std::string &name);
// The gradient of the rectangle R (width x height) at the angle, as the page and objects
// paint it: the middle has the average colour, the ends of the axis the two colours.
QImage GradientImage(int width, int height, ColorRef start, ColorRef end, int angle);
// The part (in the rectangle's own pixels) of that gradient.
QImage GradientImagePart(int width, int height, const QRect &part, ColorRef start, ColorRef end,
                         int angle);
// Fills the fill entries of the table (release, clone, tile name, gradient, paint, and the
// page's gradient and tile).
void InstallTextureFillHooks(ObjectImagingHooks &hooks);
