// Text output. The reference point is placed by the text alignment on the line's box (left,
// centre or right; top, base line or bottom), and the box turns about it by the escapement.
// Text ignores the mix mode, as it always has.
#include "platform/gui/draw_context.h"

#include <QFontMetrics>
#include <QGlyphRun>

#include <cmath>
#include <numbers>

namespace {

struct MeasuredTextLine {
    int width;
    int ascent;
    int descent;
};

// Where the line's left end and base line lie relative to the reference point.
QPoint aligned_origin(int align, const MeasuredTextLine &line) {
    int x = 0;
    if ((align & TA_CENTER) == TA_CENTER)
        x = -line.width / 2;
    else if (align & TA_RIGHT)
        x = -line.width;
    int y = line.ascent;
    if ((align & TA_BASELINE) == TA_BASELINE)
        y = 0;
    else if (align & TA_BOTTOM)
        y = -line.descent;
    return QPoint(x, y);
}

// Whether every glyph image of `text`, drawn level from `origin` (the left end of its base
// line), lies within `box`. The metrics give each glyph's image box at a whole-pixel position;
// a glyph placed at a fraction of a pixel may reach one column further right.
bool glyphs_stay_within(const QFontMetrics &metrics, const QString &text, QPoint origin,
                        const QRect &box) {
    const QRect ink = metrics.boundingRect(text).translated(origin);
    return !ink.isEmpty() && box.contains(ink.adjusted(0, 0, 1, 0));
}

} // namespace

void DrawContext::textOut(int x, int y, const QString &text) {
    extTextOut(x, y, 0, nullptr, text, nullptr);
}

void DrawContext::extTextOut(int x, int y, unsigned options, const EdgeRect *rect,
                             const QString &text, const int *advances) {
    QPainter &p = painter();
    p.save();
    const std::optional<QRect> clip = beginTextOut(options, rect);
    // A clip that no glyph reaches changes no pixel, while the toolkit copies every glyph of
    // a clipped text (one touching the clip's edge included) several times slower: text drawn
    // whole, level and without a background is clipped only when it may leave the box.
    const bool clip_when_reached =
        !advances && font_.escapement == 0 && bk_mode_ != OPAQUE && textScale() == QPointF(1, 1);
    if (clip && !clip_when_reached) p.setClipRect(*clip, Qt::IntersectClip);
    const QPoint reference = lpToDp(text_align_ & TA_UPDATECP ? current_ : QPoint(x, y));
    drawTextRun(reference, text, advances, clip_when_reached ? clip : std::nullopt);
    p.restore();
}

void DrawContext::extGlyphRunsOut(int x, int y, unsigned options, const EdgeRect *rect,
                                  const QList<QGlyphRun> &runs, int width) {
    QPainter &p = painter();
    p.save();
    if (const std::optional<QRect> clip = beginTextOut(options, rect))
        p.setClipRect(*clip, Qt::IntersectClip);
    const QPoint reference = lpToDp(text_align_ & TA_UPDATECP ? current_ : QPoint(x, y));
    placeTextLine(reference, width, [&](QPainter &painter, QPoint origin) {
        for (const QGlyphRun &run : runs)
            painter.drawGlyphRun(origin, run);
    });
    p.restore();
}

std::optional<QRect> DrawContext::beginTextOut(unsigned options, const EdgeRect *rect) {
    QPainter &p = painter();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (!rect) return std::nullopt;
    const QRect box = deviceRect(rect->left, rect->top, rect->right, rect->bottom);
    if (options & ETO_OPAQUE) p.fillRect(box, QColor::fromRgb(color_to_rgb(bk_color_)));
    markDrawn();
    if (options & ETO_CLIPPED) return box;
    return std::nullopt;
}

void DrawContext::drawTextRun(QPoint reference, const QString &text, const int *advances,
                              const std::optional<QRect> &clip) {
    // The width only when asked for: measuring shapes the text, which costs as much as drawing.
    const bool need_width = (text_align_ & (TA_CENTER | TA_UPDATECP)) || bk_mode_ == OPAQUE;
    int width = 0;
    if (need_width && advances)
        for (qsizetype i = 0; i < text.size(); ++i)
            width += advances[i];
    else if (need_width)
        width = QFontMetrics(font_.font, painter().device()).horizontalAdvance(text);
    placeTextLine(reference, width, [&](QPainter &p, QPoint origin) {
        if (!advances) {
            // The painter stands at the reference point, level.
            if (clip && !glyphs_stay_within(QFontMetrics(font_.font, p.device()), text,
                                            reference + origin, *clip))
                p.setClipRect(clip->translated(-reference), Qt::IntersectClip);
            p.drawText(origin, text);
            return;
        }
        int pen_x = origin.x();
        for (qsizetype i = 0; i < text.size(); ++i) {
            p.drawText(QPoint(pen_x, origin.y()), QString(text[i]));
            pen_x += advances[i];
        }
    });
}

template <class DrawGlyphs>
void DrawContext::placeTextLine(QPoint reference, int width, DrawGlyphs draw_glyphs) {
    QPainter &p = painter();
    p.setFont(font_.font);
    const QFontMetrics metrics(font_.font, p.device());
    const MeasuredTextLine line{width, metrics.ascent(), metrics.descent()};
    const QPoint origin = aligned_origin(text_align_, line);
    const double turn = font_.escapement / 10.0;
    p.translate(reference);
    if (turn != 0) p.rotate(-turn);
    // The line is laid out in logical units, the font's own, and drawn scaled to the device.
    const QPointF scale = textScale();
    if (scale != QPointF(1, 1)) p.scale(scale.x(), scale.y());
    if (bk_mode_ == OPAQUE)
        p.fillRect(
            QRect(origin.x(), origin.y() - line.ascent, line.width, line.ascent + line.descent),
            QColor::fromRgb(color_to_rgb(bk_color_)));
    p.setPen(QColor::fromRgb(color_to_rgb(text_color_)));
    draw_glyphs(p, origin);
    if (text_align_ & TA_UPDATECP) {
        const double radians = turn * std::numbers::pi / 180;
        const double width = line.width * scale.x();
        const QPoint end = reference + QPoint(int(std::lround(width * std::cos(radians))),
                                              -int(std::lround(width * std::sin(radians))));
        current_ = dpToLp(end);
    }
    markDrawn();
}

QSize DrawContext::textExtent(const QString &text) {
    const QFontMetrics metrics(font_.font, painter().device());
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}
