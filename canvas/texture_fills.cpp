// Fills paint one picture of the rectangle and hand it to the context in one transfer, so a
// small pattern in a large shape costs one image, not one call per repeat.
#include "canvas/texture_fills.h"

#include "canvas/editing_seams.h"
#include "canvas/image_names.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/draw_types.h"
#include "platform/gui/resource_packs.h"

#include <QBrush>
#include <QPainter>
#include <QTransform>

#include <cmath>
#include <cstring>

namespace {

constexpr double DEGREE = 0.017453292519943295;
// Pictures of a fill larger than this many pixels are not made.
constexpr long long FILL_PIXEL_LIMIT = 1LL << 26;

QRgb rgb_of(ColorRef c) {
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

bool drawable(const EdgeRect &rect, int *width, int *height) {
    *width = rect.right - rect.left + 1;
    *height = rect.bottom - rect.top + 1;
    return *width > 0 && *height > 0 && (long long)*width * *height <= FILL_PIXEL_LIMIT;
}

void put_picture(DrawContext *dc, const EdgeRect &rect, const QImage &picture) {
    dc->stretchImage(rect.left, rect.top, picture.width(), picture.height(), picture,
                     picture.rect(), SRCCOPY);
}

// The picture kept only inside the glyphs of the mask (black glyphs on white) and laid over
// what the context shows.
void put_through_glyphs(DrawContext *dc, const EdgeRect &rect, QImage picture, const QImage &mask) {
    QImage alpha = mask.scaled(picture.size()).convertToFormat(QImage::Format_Grayscale8);
    alpha.invertPixels();
    picture = picture.convertToFormat(QImage::Format_ARGB32);
    picture.setAlphaChannel(alpha);
    QImage *surface = dc->surface();
    if (!surface) {
        QImage over_white(picture.size(), QImage::Format_RGB32);
        over_white.fill(Qt::white);
        QPainter(&over_white).drawImage(0, 0, picture);
        put_picture(dc, rect, over_white);
        return;
    }
    dc->flush();
    QPainter p(surface);
    if (auto clip = dc->clipRegion()) p.setClipRegion(*clip);
    p.drawImage(dc->lpToDp(QPoint(rect.left, rect.top)), picture);
}

int channel(ColorRef c, int k) {
    return int((c >> (8 * k)) & 0xFF);
}

QImage load_tile(const std::string &file) {
    if (file.empty()) return {};
    if (file.find("::") != std::string::npos)
        return load_resource_image(file, ResourceKind::bitmap)
            .convertToFormat(QImage::Format_RGB32);
    QImage image(QString::fromStdString(file));
    return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32);
}

// The tile image repeated from the rectangle's top-left corner at the zoom.
QImage tiled(const QImage &tile, int width, int height, double sx, double sy, bool fill,
             ColorRef background) {
    int tw = int(std::trunc(tile.width() * sx)), th = int(std::trunc(tile.height() * sy));
    if (tw <= 0 || th <= 0) return {};
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(fill ? QColor(rgb_of(background)) : QColor(Qt::transparent));
    QPainter painter(&picture);
    painter.fillRect(picture.rect(), QBrush(tile.scaled(tw, th)));
    return picture;
}

} // namespace

QImage GradientImage(int width, int height, ColorRef c1, ColorRef c2, int angle) {
    QImage picture(width, height, QImage::Format_RGB32);
    if (picture.isNull()) return picture;
    const double theta = angle * DEGREE;
    const double along =
        std::fabs(std::sin(theta)) * (width - 1) + std::fabs(std::cos(theta)) * (height - 1);
    int dx[3], dy[3], start[3];
    for (int k = 0; k < 3; ++k) {
        double step = along > 0 ? (channel(c2, k) - channel(c1, k)) / along : 0.0;
        dx[k] = int(std::trunc(std::sin(theta) * step * 256.0));
        dy[k] = int(std::trunc(std::cos(theta) * step * 256.0));
        start[k] = int(std::trunc((channel(c1, k) * 256 + channel(c2, k) * 256) * 0.5 -
                                  ((width - 1) * 0.5 * dx[k] + (height - 1) * 0.5 * dy[k])));
    }
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(picture.scanLine(y));
        int v[3] = {start[0] + y * dy[0], start[1] + y * dy[1], start[2] + y * dy[2]};
        for (int x = 0; x < width; ++x) {
            row[x] = qRgb((v[0] >> 8) & 0xFF, (v[1] >> 8) & 0xFF, (v[2] >> 8) & 0xFF);
            for (int k = 0; k < 3; ++k)
                v[k] += dx[k];
        }
    }
    return picture;
}

void CTextureGradient::Paint(DrawContext *dc, const EdgeRect &rect, double, double) const {
    int width, height;
    if (!drawable(rect, &width, &height)) return;
    QImage picture = GradientImage(width, height, start_, end_, angle_);
    if (!picture.isNull()) put_picture(dc, rect, picture);
}

void CTextureGradientForText::Paint(DrawContext *dc, const EdgeRect &rect, double, double) const {
    int width, height;
    if (!mask_ || !drawable(rect, &width, &height)) return;
    QImage picture = GradientImage(width, height, start(), end(), angle());
    if (picture.isNull()) return;
    put_through_glyphs(dc, rect, picture, *mask_);
}

CTextureStipple::CTextureStipple(std::string name, const Bitmap *pattern, ColorRef background,
                                 ColorRef foreground, int width, int height)
    : name_(std::move(name)), background_(background), foreground_(foreground) {
    if (pattern && width > 0 && height > 0) pattern_ = pattern->image().copy(0, 0, width, height);
}

QImage CTextureStipple::colouredPattern() const {
    QImage mono = pattern_.convertToFormat(QImage::Format_Mono);
    mono.setColorCount(2);
    mono.setColor(0, rgb_of(foreground_));
    mono.setColor(1, rgb_of(background_));
    return mono.convertToFormat(QImage::Format_RGB32);
}

void CTextureStipple::Paint(DrawContext *dc, const EdgeRect &rect, double, double) const {
    int width, height;
    if (pattern_.isNull() || !drawable(rect, &width, &height)) return;
    QImage picture(width, height, QImage::Format_RGB32);
    if (picture.isNull()) return;
    QPainter painter(&picture);
    // The pattern stays fixed to the page, wherever the shape lies.
    QBrush brush(colouredPattern());
    brush.setTransform(QTransform::fromTranslate(-rect.left, -rect.top));
    painter.fillRect(picture.rect(), brush);
    painter.end();
    put_picture(dc, rect, picture);
}

void CTextureStippleForText::Paint(DrawContext *dc, const EdgeRect &rect, double sx,
                                   double sy) const {
    int width, height;
    if (!mask_ || pattern_.isNull() || !drawable(rect, &width, &height)) return;
    QImage picture = tiled(colouredPattern(), width, height, sx, sy, false, 0);
    if (picture.isNull()) return;
    put_through_glyphs(dc, rect, picture, *mask_);
}

CTextureTile::CTextureTile(std::string file, ColorRef background, bool transparent)
    : file_(std::move(file)), image_(load_tile(file_)), transparent_(transparent),
      background_(background) {}

QSize CTextureTile::tileSize(double sx, double sy) const {
    if (image_.isNull()) return {};
    return QSize(int(std::trunc(image_.width() * sx)), int(std::trunc(image_.height() * sy)));
}

void CTextureTile::Paint(DrawContext *dc, const EdgeRect &rect, double sx, double sy) const {
    int width, height;
    if (image_.isNull() || !drawable(rect, &width, &height)) return;
    QImage picture = tiled(image_, width, height, sx, sy, !transparent_, background_);
    if (!picture.isNull()) put_picture(dc, rect, picture);
}

void CTextureTileForText::Paint(DrawContext *dc, const EdgeRect &rect, double sx, double sy) const {
    int width, height;
    if (!mask_ || image_.isNull() || !drawable(rect, &width, &height)) return;
    QImage picture = tiled(image_, width, height, sx, sy, true, text_);
    if (picture.isNull()) return;
    put_through_glyphs(dc, rect, picture, *mask_);
}

void InstallTextureFillHooks(ObjectImagingHooks &hooks) {
    hooks.releaseTexture = [](CTextureObject *fill) {
        if (fill) fill->Release();
    };
    hooks.cloneTexture = [](const CTextureObject *fill) -> CTextureObject * {
        if (!fill) return nullptr;
        CTextureObject *copy = fill->Clone();
        if (copy && copy->GetKind() == FILL_UNUSABLE) {
            copy->Release();
            return nullptr;
        }
        return copy;
    };
    hooks.tileImageName = [](const CTextureObject *fill) -> const char * {
        auto *tile = dynamic_cast<const CTextureTile *>(fill);
        return tile ? tile->file().c_str() : nullptr;
    };
    hooks.gradientOf = [](const CTextureObject *fill, ColorRef *a, ColorRef *b, unsigned *n) {
        auto *gradient = dynamic_cast<const CTextureGradient *>(fill);
        if (!gradient) return false;
        *a = gradient->start(), *b = gradient->end(), *n = unsigned(gradient->angle());
        return true;
    };
    hooks.paintTexture = [](CTextureObject *fill, DrawContext *dc, const EdgeRect &rect, double sx,
                            double sy) {
        if (fill && dc) fill->Paint(dc, rect, sx, sy);
    };
    hooks.makeGradient = [](ColorRef first, ColorRef second, unsigned size) -> CTextureObject * {
        return new CTextureGradient(first, second, int(size));
    };
    hooks.makeTile = [](const char *name, ColorRef background, ColorRef) -> CTextureObject * {
        auto *tile = new CTextureTile(ResolveImageFileName(name), background, false);
        if (tile->GetKind() != FILL_UNUSABLE) return tile;
        tile->Release();
        return nullptr;
    };
}
