// Fills and block transfers. Copies of the source or of the pattern go through the painter;
// every other operation is evaluated on the surface's pixels inside the clipping region, or,
// on a printer, over a white sheet that is then printed as an image.
#include "platform/gui/draw_context.h"

#include "platform/gui/raster_ops.h"

namespace {

// The pixels a transfer may touch: the target within the surface and the clip.
QRegion transfer_area(const QRect &target, const QRect &bounds,
                      const std::optional<QRegion> &clip) {
    QRegion area(target.intersected(bounds));
    return clip ? area.intersected(*clip) : area;
}

// The part of a stretched target that can show: within the surface and the clip.
QRect visible_target(const QRect &target, const QImage *pixels,
                     const std::optional<QRegion> &clip) {
    // A printer has no pixels to bound the target. The clip counts only by its bounding rectangle
    // here, so transfer() still has to apply its exact shape.
    const QRect shown = pixels ? target.intersected(pixels->rect()) : target;
    return clip ? shown.intersected(clip->boundingRect()) : shown;
}

} // namespace

void DrawContext::fillRect(const EdgeRect &rect, const Brush &brush) {
    const QRect box = deviceRect(rect.left, rect.top, rect.right, rect.bottom);
    if (box.isEmpty() || brush.kind == Brush::Hollow) return;
    // transfer() takes its pattern from brush_, so the given brush is swapped in for the call and
    // the selected one put back afterwards.
    const Brush saved = std::exchange(brush_, brush);
    transfer(box, nullptr, QRect(), PATCOPY);
    brush_ = saved;
}

void DrawContext::frameRect(const EdgeRect &rect, const Brush &brush) {
    const QRect box = deviceRect(rect.left, rect.top, rect.right, rect.bottom);
    if (box.isEmpty() || brush.kind == Brush::Hollow) return;
    const Brush saved = std::exchange(brush_, brush);
    const int w = box.width(), h = box.height();
    transfer(QRect(box.left(), box.top(), w, 1), nullptr, QRect(), PATCOPY);
    // The frame is one device pixel thick, and its strips never overlap. A box of 5 by 4 gets two
    // rows of 5 and two columns of 2, 14 pixels in all; the tests on h and w drop strips that
    // would fall on one already drawn.
    if (h > 1) transfer(QRect(box.left(), box.bottom(), w, 1), nullptr, QRect(), PATCOPY);
    if (h > 2) {
        transfer(QRect(box.left(), box.top() + 1, 1, h - 2), nullptr, QRect(), PATCOPY);
        if (w > 1) transfer(QRect(box.right(), box.top() + 1, 1, h - 2), nullptr, QRect(), PATCOPY);
    }
    brush_ = saved;
}

bool DrawContext::patBlt(int x, int y, int width, int height, std::uint32_t rop) {
    if (rop3_uses_source(rop)) return false;
    const QRect box = deviceRect(x, y, x + width, y + height);
    // An empty box counts as success, since there is nothing to draw.
    return box.isEmpty() || transfer(box, nullptr, QRect(), rop);
}

// The sizes are equal in logical units only. If the two contexts map differently, the copy still
// stretches.
bool DrawContext::bitBlt(int x, int y, int width, int height, const DrawContext *source,
                         int source_x, int source_y, std::uint32_t rop) {
    return stretchBlt(x, y, width, height, source, source_x, source_y, width, height, rop);
}

bool DrawContext::stretchBlt(int x, int y, int width, int height, const DrawContext *source,
                             int source_x, int source_y, int source_width, int source_height,
                             std::uint32_t rop) {
    // Operations that ignore the source take this way, so they work with a null source. The others
    // need one with readable pixels, which a printer context lacks.
    if (!rop3_uses_source(rop)) return patBlt(x, y, width, height, rop);
    const QImage *pixels = source ? source->surface() : nullptr;
    if (!pixels) return false;
    const QPoint a = source->lpToDp(QPoint(source_x, source_y));
    const QPoint b = source->lpToDp(QPoint(source_x + source_width, source_y + source_height));
    // Negative sizes are put in order, and 1 is taken off because the second corner of a QRect is
    // inclusive.
    const QRect from = QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                             QPoint(std::max(a.x(), b.x()) - 1, std::max(a.y(), b.y()) - 1));
    const QPoint c = lpToDp(QPoint(x, y)), d = lpToDp(QPoint(x + width, y + height));
    // Mirrored only if exactly one side runs backwards: a width of -10 on both sides under the
    // same mapping cancels out.
    const bool mirror_x = (b.x() < a.x()) != (d.x() < c.x());
    const bool mirror_y = (b.y() < a.y()) != (d.y() < c.y());
    const QRect target = deviceRect(x, y, x + width, y + height);
    if (target.isEmpty() || from.isEmpty()) return true;
    if (target.size() == from.size() && !mirror_x && !mirror_y) {
        // The images are compared by address, so two contexts drawing on the same bitmap are
        // recognised too.
        if (pixels != surface()) return transfer(target, pixels, from, rop);
        // Within one surface the source is read before any of it is overwritten.
        flush();
        const QImage before = pixels->copy(from);
        return transfer(target, &before, before.rect(), rop);
    }
    if (pixels == surface()) flush();
    const QRect shown = visible_target(target, surface(), clip_);
    if (shown.isEmpty()) return true;
    // Only the visible part is computed, given relative to the target's corner. For a target
    // starting at 100 of which 150 to 249 show, that part starts at 50. This keeps a strongly
    // enlarged picture from needing an image of its full size.
    const QImage stretched = stretch_pixels(
        *pixels, from, target.size(), shown.translated(-target.topLeft()), mirror_x, mirror_y);
    return transfer(shown, &stretched, stretched.rect(), rop);
}

bool DrawContext::stretchImage(int x, int y, int width, int height, const QImage &image,
                               const QRect &source, std::uint32_t rop) {
    const QPoint c = lpToDp(QPoint(x, y)), d = lpToDp(QPoint(x + width, y + height));
    const QRect target = deviceRect(x, y, x + width, y + height);
    if (target.isEmpty() || source.isEmpty()) return true;
    // The source rectangle is in image pixels with no mapping of its own, so the direction of the
    // target alone decides the mirroring.
    const bool mirror_x = d.x() < c.x(), mirror_y = d.y() < c.y();
    // A printer maps the picture onto the paper itself, at its own resolution.
    if (printer_ && rop == SRCCOPY && !mirror_x && !mirror_y)
        return transfer(target, &image, source, rop);
    const QRect shown = visible_target(target, surface(), clip_);
    if (shown.isEmpty()) return true;
    const QImage stretched = stretch_pixels(
        image, source, target.size(), shown.translated(-target.topLeft()), mirror_x, mirror_y);
    return transfer(shown, &stretched, stretched.rect(), rop);
}

// Target and source rectangle are in device and image pixels, already mapped. The source may be
// null only when the operation does not use it. False means that a needed pattern could not be
// made.
bool DrawContext::transfer(const QRect &target, const QImage *source, const QRect &source_rect,
                           std::uint32_t rop) {
    BrushTile tile;
    const bool has_pattern = make_brush_tile(brush_, text_color_, bk_color_, brush_org_, tile);
    if (rop3_uses_pattern(rop) && !has_pattern) return false;
    markDrawn();
    QImage *pixels = surface();
    if (rop == SRCCOPY || rop == PATCOPY || rop == BLACKNESS || rop == WHITENESS) {
        QPainter &p = painter();
        // Source mode replaces pixels instead of blending them. It is set each time because the
        // painter is shared and the printing branch below leaves SourceOver on it.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        // Patterns are anchored at this origin and not at the target, so neighbouring fills join
        // without a seam.
        p.setBrushOrigin(brush_org_);
        if (rop == SRCCOPY)
            p.drawImage(target, *source, source_rect);
        else if (rop == PATCOPY && brush_.kind != Brush::Solid)
            p.fillRect(target, QBrush(brush_texture(tile)));
        else
            p.fillRect(target, QColor::fromRgb(rop == BLACKNESS   ? 0xFF000000u
                                               : rop == WHITENESS ? 0xFFFFFFFFu
                                                                  : tile.pixel[0][0]));
        return true;
    }
    if (pixels) {
        flush();
        // The painter takes no part here, so the clip has to be worked into the area by hand.
        QRegion area = transfer_area(target, pixels->rect(), clip_);
        QPoint offset;
        if (source) {
            // Added to a surface position, the offset gives the source position. A target at
            // (10,10) with a source corner at (3,0) has the offset (-7,-10), so surface pixel
            // (12,10) reads (5,0).
            offset = source_rect.topLeft() - target.topLeft();
            // Surface pixels for which the source has no counterpart drop out and stay as they
            // are.
            area = area.intersected(QRegion(source->rect().translated(-offset)));
        }
        apply_rop3(*pixels, area, rop, source, offset, has_pattern ? &tile : nullptr);
        return true;
    }
    // Printing: the operation is composed over white paper.
    QImage sheet(target.size(), QImage::Format_RGB32);
    sheet.fill(0xFFFFFFFFu);
    // The sheet's (0,0) stands for the target's corner, so the pattern origin moves by the same
    // amount to keep the pattern in step with the page.
    tile.origin -= target.topLeft();
    const QPoint offset = source ? source_rect.topLeft() : QPoint();
    // The clip is left out on purpose of this area: the printer's painter carries it and applies
    // it when the sheet is drawn.
    QRegion area(sheet.rect());
    if (source) area = area.intersected(QRegion(source->rect().translated(-offset)));
    apply_rop3(sheet, area, rop, source, offset, has_pattern ? &tile : nullptr);
    QPainter &p = painter();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.drawImage(target.topLeft(), sheet);
    return true;
}
