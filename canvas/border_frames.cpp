/*
 * Paints the frame around a canvas object, and the background and texture beneath it.
 * DrawBorderFrame turns style bits and a requested width into a pixel width, then picks separate
 * marks, a solid line, a double line, a bevel or, for a borderless object on screen, a patterned
 * outline. These frames lie outside the object's rectangle, so they leave its inside alone.
 * PaintFieldFrame fills the background first and lays the texture over it. The exported functions
 * that select pens or brushes hold a SavedDrawState meanwhile, and the local helpers rely on that.
 */
#include "canvas/border_frames.h"

#include "app/windows/cpr_win.h"
#include "app/windows/draw_state.h"
#include "canvas/graphic_types.h"
#include "canvas/object_imaging_hooks.h"
#include "canvas/texture_paint.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"
#include "records/gpk_records.h"

#include <array>
#include <cmath>
#include <memory>

namespace {

// Rounded to the nearest as the classic 64-bit multiply-divide does.
int mul_div(int a, int b, int c) {
    // The product is taken in 64 bits so that two large ints cannot overflow. Adding half the
    // divisor before the truncating division rounds halves away from zero, which holds for a
    // positive c: 128 * 165 / 255 is 82.8 and gives 83.
    const std::int64_t product = std::int64_t(a) * b;
    const std::int64_t half = c / 2;
    return int(product >= 0 ? (product + half) / c : (product - half) / c);
}

// An explicit width wins over the style. The order of the tests matters when bits are combined:
// double or bevel together with none still gets 3 or 2, and only none without those gives 0.
unsigned frame_width(std::uint32_t style, unsigned width) {
    if (width != 0) return width;
    if (style & BORDER_DOUBLE) return 3;
    if (style & BORDER_BEVELS) return 2;
    if (style & BORDER_NONE) return 0;
    return 1;
}

// A rectangle grown by `by` on every side, drawn with an inside-frame pen of `width`.
void frame_grown(DrawContext *dc, const EdgeRect &r, int by, int width, ColorRef color) {
    dc->selectPen(make_pen(PS_INSIDEFRAME, width, color));
    dc->selectBrush(hollow_brush());
    dc->rectangle(r.left - by, r.top - by, r.right + by, r.bottom + by);
}

// The pen is geometric because end caps apply only to geometric pens. The round cap is what makes
// a zero-length stroke show as a dot; the square cap lengthens a stroke by half the pen width at
// both ends.
Pen mark_pen(ColorRef color, unsigned width, bool square) {
    return make_ext_pen(PS_GEOMETRIC | PS_SOLID | (square ? PS_ENDCAP_SQUARE : PS_ENDCAP_ROUND),
                        int(width), color);
}

void stroke(DrawContext *dc, int x1, int y1, int x2, int y2) {
    dc->moveTo(x1, y1);
    dc->lineTo(x2, y2);
}

// Offsets of the marks along one edge of `extent`, from its start.
template <class Mark> void spread_marks(int extent, int step, Mark mark) {
    // Guards the divisions below; a step of 0 would divide by zero.
    if (step <= 0) return;
    // One step is kept free at both ends for the corner marks, and half of the remaining steps
    // become marks. An edge shorter than four steps gets none.
    const int n = ((extent - 2 * step) / step) / 2;
    if (n <= 0) return;
    const int spare = extent - 2 * step - n * step;
    // The n marks leave n + 1 gaps. With extent 100 and step 10, n is 4, spare 40 and gap 8, so
    // the marks start at 18, 36, 54 and 72, and the last gap ends at 90, where the corner mark
    // begins. Multiplying the fractional gap by i before truncating keeps rounding errors from
    // adding up along the edge.
    const double gap = spare / (n + 1.0);
    for (int i = 1; i <= n; ++i)
        mark(i * step + int(i * gap));
}

// Draws two L-shaped bands reaching d outward from the inner rectangle: one along the bottom and
// right, one along the left and top. They meet on the diagonals at bottom left and top right,
// where the second polygon overpaints the first. The outline covers both its inner and outer edge,
// so a band is d + 1 pixels thick.
void bevel_bands(DrawContext *dc, int l, int t, int r, int b, int d, ColorRef bottom_right,
                 ColorRef top_left) {
    const std::array<QPoint, 7> lower{
        QPoint(l, b), QPoint(l - d, b + d), QPoint(r + d, b + d), QPoint(r + d, t - d),
        QPoint(r, t), QPoint(r, b),         QPoint(l, b)};
    const std::array<QPoint, 7> upper{
        QPoint(l, b), QPoint(l - d, b + d), QPoint(l - d, t - d), QPoint(r + d, t - d),
        QPoint(r, t), QPoint(l, t),         QPoint(l, b)};
    dc->selectPen(make_pen(PS_INSIDEFRAME, 0, bottom_right));
    dc->selectBrush(solid_brush(bottom_right));
    dc->polygon(lower.data(), int(lower.size()));
    dc->selectPen(make_pen(PS_INSIDEFRAME, 0, top_left));
    dc->selectBrush(solid_brush(top_left));
    dc->polygon(upper.data(), int(upper.size()));
}

std::shared_ptr<const Bitmap> design_outline_pattern() {
    // A checkerboard of alternating pixels; rows padded to 16 bits.
    static const std::shared_ptr<const Bitmap> pattern = [] {
        std::array<std::uint8_t, 16> bits{};
        for (int row = 0; row < 8; ++row)
            bits[std::size_t(row) * 2] = row % 2 ? 0x55 : 0xAA;
        // The lambda runs on the first call only; later calls share the same bitmap.
        return std::shared_ptr<const Bitmap>(create_mono_bitmap(8, 8, bits.data()));
    }();
    return pattern;
}

// Turns p about the centre. With y growing downwards a positive angle is clockwise on screen: at
// 90 degrees a point to the right of the centre moves below it.
QPointF rotated(QPointF p, QPointF centre, double degrees) {
    const double a = degrees * M_PI / 180.0, c = std::cos(a), s = std::sin(a);
    const QPointF d = p - centre;
    return {centre.x() + d.x() * c - d.y() * s, centre.y() + d.x() * s + d.y() * c};
}

} // namespace

std::shared_ptr<const Bitmap> DesignOutlinePattern() {
    return design_outline_pattern();
}

// Scales the channels towards black: amount 0 keeps the colour and 255 gives black. With 90, a
// channel of 200 becomes 200 * 165 / 255 = 129. Amounts outside 0..255 would take channels out of
// range.
ColorRef DarkenColor(int amount, ColorRef color) {
    const int keep = 255 - amount;
    return make_color(mul_div(color_red(color), keep, 255), mul_div(color_green(color), keep, 255),
                      mul_div(color_blue(color), keep, 255));
}

// Moves the channels towards white by a share of the distance left: with 90, a channel of 200
// gains 55 * 90 / 255 = 19 and becomes 219.
ColorRef LightenColor(int amount, ColorRef color) {
    auto lighten = [amount](int c) { return c + mul_div(255 - c, amount, 255); };
    return make_color(lighten(color_red(color)), lighten(color_green(color)),
                      lighten(color_blue(color)));
}

void DrawFrameCorners(DrawContext *dc, int left, int top, int right, int bottom, ColorRef color,
                      unsigned width, int length, bool square) {
    SavedDrawState saved(dc);
    dc->selectPen(mark_pen(color, width, square));
    if (!square) {
        // Start and end are the same point, so only the round cap is painted: one dot of the pen's
        // width at each corner.
        for (QPoint corner :
             {QPoint(left, top), QPoint(left, bottom), QPoint(right, top), QPoint(right, bottom)})
            stroke(dc, corner.x(), corner.y(), corner.x(), corner.y());
        return;
    }
    // Each corner gets two strokes running from it towards its neighbours, forming an angle of the
    // given length.
    stroke(dc, left, top, left + length, top);
    stroke(dc, left, top, left, top + length);
    stroke(dc, left, bottom, left + length, bottom);
    stroke(dc, left, bottom, left, bottom - length);
    stroke(dc, right, top, right - length, top);
    stroke(dc, right, top, right, top + length);
    stroke(dc, right, bottom, right - length, bottom);
    stroke(dc, right, bottom, right, bottom - length);
}

void DrawFrameEdgeMarks(DrawContext *dc, int left, int top, int right, int bottom, ColorRef color,
                        unsigned width, int length, bool square) {
    SavedDrawState saved(dc);
    dc->selectPen(mark_pen(color, width, square));
    // Dashes are spaced by their length, dots by their diameter, which is the pen width.
    const int step = square ? length : int(width);
    spread_marks(right - left, step, [&](int offset) {
        const int x = left + offset;
        if (square) {
            stroke(dc, x, top, x + length, top);
            stroke(dc, x, bottom, x + length, bottom);
        } else {
            // The offset marks the start of a dot's slot, so half a step is added to reach its
            // centre.
            stroke(dc, x + step / 2, top, x + step / 2, top);
            stroke(dc, x + step / 2, bottom, x + step / 2, bottom);
        }
    });
    spread_marks(bottom - top, step, [&](int offset) {
        const int y = top + offset;
        if (square) {
            stroke(dc, left, y, left, y + length);
            stroke(dc, right, y, right, y + length);
        } else {
            stroke(dc, left, y + step / 2, left, y + step / 2);
            stroke(dc, right, y + step / 2, right, y + step / 2);
        }
    });
}

void DrawBevelFrame(DrawContext *dc, int left, int top, int right, int bottom, ColorRef color,
                    std::uint32_t style, unsigned width) {
    SavedDrawState saved(dc);
    const ColorRef dark = DarkenColor(90, color), light = LightenColor(90, color);
    // The bands include their own edge pixels, hence the shift by one at left and top and the
    // width less one. Width 2 gives d = 1 and covers left - 2 to left - 1 on one side, right to
    // right + 1 on the other.
    const int l = left - 1, t = top - 1, r = right, b = bottom, d = int(width) - 1;
    const bool sunk_outside = style & (BORDER_SUNK | BORDER_GROOVE);
    // Sunken and grooved frames are dark at top left and light at bottom right; other styles are
    // the reverse.
    bevel_bands(dc, l, t, r, b, d, sunk_outside ? light : dark, sunk_outside ? dark : light);
    // A groove or ridge repaints the inner half with the two colours swapped. It needs d of at
    // least 2, so at the default width of 2 it looks like a plain bevel.
    if ((style & (BORDER_GROOVE | BORDER_RIDGE)) && d >= 2) {
        const bool groove = style & BORDER_GROOVE;
        bevel_bands(dc, l, t, r, b, d / 2, groove ? dark : light, groove ? light : dark);
    }
}

void DrawDesignOutline(DrawContext *dc, const EdgeRect &r) {
    SavedDrawState saved(dc);
    // Pins the pattern to a fixed origin, so the phase of the checkerboard does not depend on a
    // brush origin set earlier.
    dc->setBrushOrg(QPoint(0, 0));
    dc->frameRect({r.left - 1, r.top - 1, r.right + 2, r.bottom + 2},
                  pattern_brush(design_outline_pattern()));
}

void DrawBorderFrame(DrawContext *dc, const EdgeRect &rect, ColorRef color, ColorRef,
                     std::uint32_t style, int line_style, unsigned requested_width, int) {
    if (!dc) return;
    SavedDrawState saved(dc);
    const unsigned width = frame_width(style, requested_width);
    const int w = int(width);
    // The branches run from strongest to weakest style, so a rectangle bit beats double, bevels
    // and none. A double line needs 3 pixels for line, gap and line; a narrower one falls back to
    // a single frame here. A style with none of the tested bits draws nothing.
    if ((style & BORDER_RECTANGLE) || ((style & BORDER_DOUBLE) && width < 3)) {
        if (line_style == 1 || line_style == 2) {
            // A width of 0 (none and rectangle together) draws the marks one pixel wide.
            const unsigned mark_width = width ? width : 1;
            const int mw = int(mark_width);
            const bool square = line_style == 2;
            const int length = square ? 2 * mw + 2 : mw + 2;
            // These are centre lines of the pen, placed so that its thickness stays outside the
            // rectangle. With a width of 3 the left line is at left - 2, covering left - 3 to left
            // - 1, and the right one at right + 1, covering right to right + 2.
            const int l = rect.left - (mw / 2 + 1), t = rect.top - (mw / 2 + 1);
            const int r = rect.right + mw / 2, b = rect.bottom + mw / 2;
            DrawFrameCorners(dc, l, t, r, b, color, mark_width, length, square);
            DrawFrameEdgeMarks(dc, l, t, r, b, color, mark_width, length, square);
        } else {
            frame_grown(dc, rect, w, w, color);
        }
    } else if (style & BORDER_DOUBLE) {
        // Line, gap and line share the width equally, and a remainder is dropped. Width 7 gives t
        // = 2: the inner line takes the first 2 pixels outside the rectangle, the gap the next 2
        // and the outer line the last 2.
        const int t = w / 3;
        frame_grown(dc, rect, t, t, color);
        frame_grown(dc, rect, 3 * t, t, color);
    } else if (style & BORDER_BEVELS) {
        DrawBevelFrame(dc, rect.left, rect.top, rect.right, rect.bottom, color, style, width);
    } else if ((style & BORDER_NONE) && !dc->isPrinting()) {
        DrawDesignOutline(dc, rect);
    }
}

void FillObjectBackground(DrawContext *dc, const GpkObject *object, const EdgeRect &r) {
    SavedDrawState saved(dc);
    dc->selectBrush(solid_brush(object->bgc));
    dc->selectPen(null_pen());
    const int degrees = shape_of(object->type) == G_IMAGE && object->image
                            ? ImagingHooks().pictureRotation(object->image)
                            : 0;
    // Without a turn a plain rectangle is enough; only an image object holding a picture can have
    // an angle.
    if (degrees == 0) {
        dc->rectangle(r.left, r.top, r.right, r.bottom);
        return;
    }
    // The fill turns about the middle of the rectangle with the picture. Its corners are drawn in
    // by 2 first, and the turned coordinates are cut to whole pixels.
    const QPointF centre(r.left + (r.right - r.left) / 2.0, r.top + (r.bottom - r.top) / 2.0);
    const QPointF corners[4] = {{r.left + 2.0, r.top + 2.0},
                                {r.right - 2.0, r.top + 2.0},
                                {r.right - 2.0, r.bottom - 2.0},
                                {r.left + 2.0, r.bottom - 2.0}};
    QPoint quad[4];
    for (int i = 0; i < 4; ++i) {
        const QPointF p = rotated(corners[i], centre, degrees);
        quad[i] = QPoint(int(p.x()), int(p.y()));
    }
    dc->polygon(quad, 4);
}

void PaintObjectTexture(CPR_WIN *window, DrawContext *dc, const GpkObject *object,
                        const EdgeRect &rect) {
    if (!object->texture) return;
    // Among text objects only those of the HTML kind take a texture.
    if (shape_of(object->type) == G_TEXT && object->text_kind != TEXT_KIND_HTML) return;
    const EdgeRect inner{rect.left, rect.top, rect.right - 1, rect.bottom - 1};
    if (inner.right <= inner.left || inner.bottom <= inner.top) return;
    // A QRect built from two points includes both of them, while inner excludes its right and
    // bottom. For a rect from 0 to 11, inner ends at 10 and the points run from 0 to 9, ten
    // pixels.
    const QRegion shape(
        QRect(QPoint(inner.left, inner.top), QPoint(inner.right - 1, inner.bottom - 1)));
    PaintTextureInShape(window, dc, object->texture, shape, inner);
}

int PaintFieldFrame(CPR_WIN *window, DrawContext *dc, const GpkObject *object,
                    const EdgeRect &rect) {
    EdgeRect r = rect;
    // A rect without width means the caller has none to offer, so the object's own device
    // rectangle is used, one larger at right and bottom. Height is not tested.
    if (r.right - r.left <= 0)
        r = {object->dev_x, object->dev_y, object->dev_x + object->dev_w + 1,
             object->dev_y + object->dev_h + 1};
    if (object->transparent == 0) {
        FillObjectBackground(dc, object, r);
        PaintObjectTexture(window, dc, object, r);
    }
    return 1;
}
