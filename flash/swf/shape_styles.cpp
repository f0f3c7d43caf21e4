/*
 * Reads the fill and line arrays of a shape and turns them into the form the span functions draw
 * from. read_styles comes first and uses StyleReader, which blends the start and end values of a
 * morph by ratio. prepare_styles then applies the colour transform, packs colours for one device
 * and inverts matrices into steps per pixel. Preparation overwrites solid colours in place, so
 * running it twice on the same arrays would transform them twice. A fill that cannot be prepared
 * is marked unusable while the rest go on.
 */
#include "shape_styles.h"

#include "bitmap.h"
#include "graphic_device.h"
#include "shape.h"
#include "swf_parser.h"

#include <algorithm>
#include <cmath>

namespace swf {

namespace {

constexpr double kFixed16 = 65536.0;

// Styles are packed back to back, so each method has to consume all the bytes of its value even
// when the result is dropped.
struct StyleReader {
    BitParser &bp;
    const Shape &shape;
    int ratio;

    bool morph() const { return shape.is_morph(); }
    bool with_alpha() const { return shape.alpha || morph(); }

    Color colour() {
        Color c;
        c.r = bp.u8();
        c.g = bp.u8();
        c.b = bp.u8();
        c.a = with_alpha() ? bp.u8() : 255;
        return c;
    }
    uint8_t lerp8(uint8_t a, uint8_t b) { return uint8_t(morph_int(a, b, ratio)); }
    Color morph_colour(Color a, Color b) {
        return Color{lerp8(a.r, b.r), lerp8(a.g, b.g), lerp8(a.b, b.b), lerp8(a.a, b.a)};
    }
    float lerpf(float a, float b) { return a + float(ratio) * (b - a) / 65535.0f; }
    Matrix matrix() {
        Matrix m = bp.matrix();
        if (!morph()) return m;
        Matrix e = bp.matrix();
        // Tested only after the end matrix has been read, so that the stream stays in step when
        // the start value alone is wanted.
        if (ratio < 0) return m;
        m.a = lerpf(m.a, e.a);
        m.b = lerpf(m.b, e.b);
        m.c = lerpf(m.c, e.c);
        m.d = lerpf(m.d, e.d);
        m.tx = morph_int(m.tx, e.tx, ratio);
        m.ty = morph_int(m.ty, e.ty, ratio);
        return m;
    }
    Color any_colour() {
        Color c = colour();
        if (!morph()) return c;
        Color e = colour();
        return ratio < 0 ? c : morph_colour(c, e);
    }
    uint16_t count() {
        uint16_t n = bp.u8();
        // The byte 0xFF announces a 16-bit count, so 255 itself needs the long form.
        return n == 0xFF ? bp.u16() : n;
    }

    void fill(FillStyle &f) {
        uint8_t kind = bp.u8();
        if (kind & 0x10) {
            f.kind = kind & 0x12;
            f.matrix = matrix();
            int n = bp.u8();
            // Surplus stops are read but not stored; leaving the loop early would make the next
            // style start in the middle of this one.
            for (int i = 0; i < n && !bp.overrun(); ++i) {
                uint8_t r = bp.u8();
                Color c = colour();
                if (morph()) {
                    uint8_t r2 = bp.u8();
                    Color c2 = colour();
                    if (ratio >= 0) {
                        r = lerp8(r, r2);
                        c = morph_colour(c, c2);
                    }
                }
                if (i < kMaxGradientStops) {
                    f.ratios[i] = r;
                    f.stops[i] = c;
                }
            }
            f.stop_count = std::min(n, kMaxGradientStops);
            // An empty gradient is excluded too, since build_ramp needs at least one stop to
            // index.
            if (n > kMaxGradientStops || n == 0)
                f.kind = kFillUnusable; // more stops than the ramp takes
        } else if (kind & 0x40) {
            f.kind = kind & 0x41;
            // The identifier is consumed even without a parser to look it up in, so the matrix is
            // read from the right place.
            Character *ch = shape.parser ? shape.parser->find(bp.u16()) : (bp.u16(), nullptr);
            f.matrix = matrix();
            if (ch && ch->kind() == CharKind::Bitmap)
                f.bitmap = static_cast<Bitmap *>(ch);
            else
                f.kind = kFillUnusable;
        } else {
            f.kind = kFillSolid;
            f.color = any_colour();
        }
    }

    void line(LineStyle &l) {
        l.width = bp.u16();
        if (morph()) {
            uint16_t end = bp.u16();
            if (ratio >= 0) l.width = uint16_t(morph_int(l.width, end, ratio));
        }
        l.color = any_colour();
        // strokes() draws with this embedded fill, so the colour is copied into it.
        l.fill.kind = kFillSolid;
        l.fill.color = l.color;
    }
};

void build_ramp(FillStyle &f, GraphicDevice &dev, const Cxform *cx) {
    Color stops[kMaxGradientStops];
    // The transform is applied to the stops before mixing, so the entries between them need no
    // transform of their own.
    for (int i = 0; i < f.stop_count; ++i)
        stops[i] = cx ? cxform_apply(*cx, f.stops[i]) : f.stops[i];
    f.ramp.assign(256, stops[0]);
    f.ramp_transparent = false;
    for (int i = 0; i < f.stop_count; ++i)
        f.ramp_transparent |= stops[i].a < 255;
    int last = f.stop_count - 1;
    for (int x = 0; x < 256; ++x) {
        if (x <= f.ratios[0]) {
            f.ramp[size_t(x)] = stops[0];
            continue;
        }
        if (x >= f.ratios[last]) {
            f.ramp[size_t(x)] = stops[last];
            continue;
        }
        int k = 0;
        // Finds the pair of stops around x. With ratios 0, 100, 200 and x = 150, k becomes 1, t is
        // 32768, and a channel going from 0 to 255 gets 127.
        while (k + 1 < last && f.ratios[k + 1] < x)
            ++k;
        int r0 = f.ratios[k], r1 = f.ratios[k + 1];
        // Equal or descending ratios would divide by zero or run backwards, so the later stop's
        // colour is taken.
        if (r1 <= r0) {
            f.ramp[size_t(x)] = stops[k + 1];
            continue;
        }
        int64_t t = (int64_t(x - r0) << 16) / (r1 - r0);
        auto mix = [t](uint8_t a, uint8_t b) { return uint8_t(a + ((int64_t(b - a) * t) >> 16)); };
        const Color &a = stops[k], &b = stops[k + 1];
        f.ramp[size_t(x)] = Color{mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
    }
    f.ramp_packed.resize(256);
    for (size_t i = 0; i < 256; ++i)
        f.ramp_packed[i] = dev.pack(f.ramp[i]);
}

bool prepare_gradient(FillStyle &f, GraphicDevice &dev, const Matrix &total, const Cxform *cx) {
    Affine inv;
    // The combined matrix leads from gradient space to the device; spans need the way back. A
    // matrix without an inverse makes the caller mark the fill unusable.
    if (!matrix_invert(matrix_multiply(total, f.matrix), inv)) return false;
    if (f.kind == kFillLinear) {
        // Gradient space runs from -16384 to 16384, so 256 entries are 128 units each, and 32 is
        // the number of device units per pixel. Gradient x = 0 lands on (0 + 16384) / 128 = entry
        // 128.
        double s = 32.0 / 128.0 * kFixed16;
        f.inv[0] = clamp_coord(inv.a * s);
        f.inv[1] = clamp_coord(inv.b * s);
        f.inv[4] = clamp_coord((inv.tx + 16384.0) / 128.0 * kFixed16);
    } else {
        // The radius of 16384 spans 256 entries of 64 units. The centre is at 0, so no offset is
        // added.
        double s = 32.0 / 64.0 * kFixed16;
        f.inv[0] = clamp_coord(inv.a * s);
        f.inv[1] = clamp_coord(inv.b * s);
        f.inv[2] = clamp_coord(inv.c * s);
        f.inv[3] = clamp_coord(inv.d * s);
        f.inv[4] = clamp_coord(inv.tx * kFixed16 / 64.0);
        f.inv[5] = clamp_coord(inv.ty * kFixed16 / 64.0);
    }
    build_ramp(f, dev, cx);
    return true;
}

bool prepare_bitmap(FillStyle &f, GraphicDevice &dev, const Matrix &total, const Cxform *cx) {
    const Bitmap &bm = *f.bitmap;
    if (bm.pixels.empty() || bm.palette.size() < 256) return false;
    Affine inv;
    if (!matrix_invert(matrix_multiply(total, f.matrix), inv)) return false;
    // One unit of bitmap space is one bitmap pixel, so only the 32 device units per pixel and the
    // 16.16 scale come in.
    double s = 32.0 * kFixed16;
    f.inv[0] = clamp_coord(inv.a * s);
    f.inv[1] = clamp_coord(inv.b * s);
    f.inv[2] = clamp_coord(inv.c * s);
    f.inv[3] = clamp_coord(inv.d * s);
    f.inv[4] = clamp_coord(inv.tx * kFixed16);
    f.inv[5] = clamp_coord(inv.ty * kFixed16);
    f.palette_packed.resize(256);
    f.palette_alpha.resize(256);
    for (size_t i = 0; i < 256; ++i) {
        Color c = cx ? cxform_apply(*cx, bm.palette[i]) : bm.palette[i];
        f.palette_packed[i] = dev.pack(c);
        f.palette_alpha[i] = c.a;
    }
    // The alpha plane bypasses the palette, so its values need their own table for the transform;
    // only the resulting alpha is kept.
    if (!bm.alpha.empty() && cx) {
        f.alpha_table.resize(256);
        for (int v = 0; v < 256; ++v)
            f.alpha_table[size_t(v)] = cxform_apply(*cx, Color{0, 0, 0, uint8_t(v)}).a;
    }
    return true;
}

} // namespace

bool read_styles(BitParser &bp, const Shape &shape, int ratio, StyleArrays &out) {
    StyleReader reader{bp, shape, ratio};
    // The arrays start on a byte boundary, while a preceding style record may end inside a byte.
    bp.align();
    // Every style takes at least a byte, so a count beyond the bytes left is damage.
    uint16_t fills = reader.count();
    if (fills > bp.left()) return false;
    out.fills.resize(fills);
    for (FillStyle &f : out.fills) {
        reader.fill(f);
        if (bp.overrun()) return false;
    }
    uint16_t lines = reader.count();
    if (lines > bp.left()) return false;
    out.lines.resize(lines);
    for (LineStyle &l : out.lines) {
        reader.line(l);
        if (bp.overrun()) return false;
    }
    return !bp.overrun();
}

void prepare_solid(FillStyle &f, GraphicDevice &dev, const Cxform *cx, int order) {
    f.order = order;
    if (cx) f.color = cxform_apply(*cx, f.color);
    f.packed = dev.pack(f.color);
}

void prepare_styles(StyleArrays &styles, GraphicDevice &dev, const Matrix &total, const Cxform *cx,
                    int &order) {
    for (FillStyle &f : styles.fills) {
        // The number advances for unusable fills as well, so a style's place in the order does not
        // depend on whether its preparation succeeds.
        f.order = ++order;
        switch (f.kind) {
        case kFillSolid:
            prepare_solid(f, dev, cx, f.order);
            break;
        case kFillLinear:
        case kFillRadial:
            if (!prepare_gradient(f, dev, total, cx)) f.kind = kFillUnusable;
            break;
        case kFillBitmapRepeat:
        case kFillBitmapClip:
            if (!prepare_bitmap(f, dev, total, cx)) f.kind = kFillUnusable;
            break;
        default:
            break;
        }
    }
    // Lines are numbered after the fills of the same arrays, so their order values are higher.
    for (LineStyle &l : styles.lines)
        prepare_solid(l.fill, dev, cx, ++order);
}

} // namespace swf
