// Drawing handles onto drawing contexts and the keyed copy between contexts. Pictures are
// stretched by nearest pixels to the device rectangle; transparent pixels leave what is
// below them. A printer has no pixels to keep, so it gets the picture over white.
#include "imaging/library/display_cache.h"
#include "imaging/library/picture.h"

#include "platform/gui/draw_context.h"

#include <QPainter>

#include <cstring>

using namespace zarn_img;

namespace {

QRect device_rect(const DrawContext &dc, const ImgRect &r) {
    const QPoint a = dc.lpToDp(QPoint(r.left, r.top));
    const QPoint b = dc.lpToDp(QPoint(r.right + 1, r.bottom + 1));
    return QRect(a, b - QPoint(1, 1)).normalized();
}

// An opaque picture over pixels of the same opaque kind, unclipped and unscaled by the device,
// covers them: its rows are copied where a painter would blend each pixel to the same value.
bool copied_onto(QImage &surface, const QPoint &at, const QImage &picture) {
    if (surface.format() != QImage::Format_RGB32 || picture.format() != QImage::Format_RGB32 ||
        surface.devicePixelRatio() != 1 || picture.devicePixelRatio() != 1)
        return false;
    const QRect area = QRect(at, picture.size()).intersected(surface.rect());
    const std::size_t bytes = std::size_t(area.width()) * sizeof(QRgb);
    for (int y = area.top(); y <= area.bottom(); ++y)
        std::memcpy(surface.scanLine(y) + std::size_t(area.left()) * sizeof(QRgb),
                    picture.constScanLine(y - at.y()) +
                        std::size_t(area.left() - at.x()) * sizeof(QRgb),
                    bytes);
    return true;
}

bool paint_onto(DrawContext &dc, const ImgRect &target, const QImage &argb) {
    if (argb.isNull()) return false;
    const QRect device = device_rect(dc, target);
    if (device.isEmpty()) return true;
    // Nearest pixels, alpha kept.
    const QImage stretched =
        argb.scaled(device.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QImage *surface = dc.surface();
    if (!surface) {
        QImage over_white(stretched.size(), QImage::Format_RGB32);
        over_white.fill(Qt::white);
        QPainter(&over_white).drawImage(0, 0, stretched);
        return dc.stretchImage(target.left, target.top, target.right - target.left + 1,
                               target.bottom - target.top + 1, over_white, over_white.rect(),
                               0x00CC0020);
    }
    dc.flush();
    if (!dc.clipRegion() && copied_onto(*surface, device.topLeft(), stretched)) return true;
    QPainter p(surface);
    if (auto clip = dc.clipRegion()) p.setClipRegion(*clip);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.drawImage(device.topLeft(), stretched);
    return true;
}

} // namespace

extern "C" {

std::int32_t ImgDraw(std::uint32_t image, std::uint32_t dc, const ImgRect *target,
                     const ImgRect *crop) {
    DrawContext *context = DrawContext::fromId(dc);
    if (!context || !target) return 0;
    return paint_onto(*context, *target, displayed_picture_of(image, crop));
}

std::int32_t ImgPrint(std::uint32_t, std::uint32_t image, std::uint32_t dc, const ImgRect *target,
                      const ImgRect *crop) {
    return ImgDraw(image, dc, target, crop);
}

std::int32_t ImgKeyedCopy(std::uint32_t dc, std::uint32_t memory_dc, const ImgRect *target,
                          const ImgRect *source, std::uint32_t key, std::int32_t) {
    DrawContext *to = DrawContext::fromId(dc), *from = DrawContext::fromId(memory_dc);
    if (!to || !from || !target || !source || !from->surface()) return 0;
    from->flush();
    const QRect area = device_rect(*from, *source).intersected(from->surface()->rect());
    if (area.isEmpty()) return 0;
    QImage part = from->surface()->copy(area).convertToFormat(QImage::Format_ARGB32);
    const QRgb key_rgb = zarn_effects::key_word(key & 0xFFFFFF);
    for (int y = 0; y < part.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(part.scanLine(y));
        for (int x = 0; x < part.width(); ++x)
            line[x] = (line[x] & 0xFFFFFF) == key_rgb ? 0 : (line[x] | 0xFF000000u);
    }
    return paint_onto(*to, *target, part);
}

} // extern "C"
