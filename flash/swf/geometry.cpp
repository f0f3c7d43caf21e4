/*
 * Does the arithmetic for matrices, boxes and colour transforms. A point maps to x' = a*x + b*y +
 * tx and y' = c*x + d*y + ty. Coordinates are worked out in double and pass through a clamp before
 * becoming integers, since converting an out-of-range value or NaN is undefined.
 */
#include "geometry.h"

#include <algorithm>
#include <cmath>

namespace swf {

namespace {

// The negated test sends NaN to 0 along with negative results. 200 times 1.5 minus 20 is 280,
// which becomes 255.
uint8_t channel(float v, float mul, int32_t add) {
    double r = std::trunc(double(v * mul) + add);
    if (!(r > 0)) return 0;
    return r > 255 ? 255 : uint8_t(r);
}
} // namespace

int64_t clamp_coord(double v) {
    if (!(v > -double(kCoordLimit))) return -kCoordLimit; // also catches NaN
    if (v > double(kCoordLimit)) return kCoordLimit;
    return int64_t(v);
}

// NaN fails the first comparison and gives INT32_MIN.
int32_t saturate32(double v) {
    if (!(v > double(INT32_MIN))) return INT32_MIN;
    if (v > double(INT32_MAX)) return INT32_MAX;
    return int32_t(v);
}

void box_union(Box &dst, const Box &src) {
    if (src.empty()) return;
    dst.xmin = std::min(dst.xmin, src.xmin);
    dst.xmax = std::max(dst.xmax, src.xmax);
    dst.ymin = std::min(dst.ymin, src.ymin);
    dst.ymax = std::max(dst.ymax, src.ymax);
}

// Adds half of the smallest fixed unit before the fraction is cut off.
void matrix_fixed(const Matrix &m, int64_t x, int64_t y, int64_t &fx, int64_t &fy) {
    double xs = double(x) * (1 << kFixedBits), ys = double(y) * (1 << kFixedBits);
    fx = clamp_coord(double(m.tx) * (1 << kFixedBits) + (ys * m.b + xs * m.a) + 0.5);
    fy = clamp_coord(double(m.ty) * (1 << kFixedBits) + (xs * m.c + ys * m.d) + 0.5);
}

void matrix_int(const Matrix &m, int32_t x, int32_t y, int32_t &ox, int32_t &oy) {
    ox = saturate32(double(m.a) * x + double(m.b) * y + m.tx);
    oy = saturate32(double(m.c) * x + double(m.d) * y + m.ty);
}

// The result applies n first, then m: with m scaling by 2 and n moving by 10, tx becomes 20.
Matrix matrix_multiply(const Matrix &m, const Matrix &n) {
    Matrix r;
    r.a = n.a * m.a + n.c * m.b;
    r.b = n.b * m.a + n.d * m.b;
    r.c = n.a * m.c + n.c * m.d;
    r.d = n.b * m.c + n.d * m.d;
    int64_t fx, fy;
    matrix_fixed(m, n.tx, n.ty, fx, fy);
    r.tx = saturate32(double(fx >> kFixedBits));
    r.ty = saturate32(double(fy >> kFixedBits));
    return r;
}

// Returns false for a matrix that flattens the plane, leaving out untouched in that case. Scaling
// by 2 with tx 10 inverts to a = 0.5 and tx = -5.
bool matrix_invert(const Matrix &m, Affine &out) {
    double det = double(m.a) * m.d - double(m.b) * m.c;
    if (det == 0 || !std::isfinite(det)) return false;
    out.a = m.d / det;
    out.b = -m.b / det;
    out.c = -m.c / det;
    out.d = m.a / det;
    out.tx = std::trunc(-(m.tx * out.a + m.ty * out.b));
    out.ty = std::trunc(-(m.tx * out.c + m.ty * out.d));
    return std::isfinite(out.a) && std::isfinite(out.b) && std::isfinite(out.c) &&
           std::isfinite(out.d);
}

// The mean scale, from the area factor: 2 across and 8 down give 4. Mirroring doesn't matter, and
// a non-finite result becomes 0.
double matrix_scale(const Matrix &m) {
    double det = double(m.a) * m.d - double(m.b) * m.c;
    double s = std::sqrt(std::fabs(det));
    return std::isfinite(s) ? s : 0;
}

// Adds the transformed box to dst, which isn't cleared first. All four corners are needed because
// rotation can make any of them the extreme.
void box_transform(const Matrix &m, const Box &src, Box &dst) {
    if (src.empty()) return;
    const int32_t xs[2] = {src.xmin, src.xmax}, ys[2] = {src.ymin, src.ymax};
    for (int32_t x : xs)
        for (int32_t y : ys) {
            int32_t ox, oy;
            matrix_int(m, x, y, ox, oy);
            Box p{ox, ox, oy, oy};
            // Moved down by one so that the point isn't taken for an empty box and dropped by the
            // union.
            if (p.xmin == INT32_MAX) p.xmin = p.xmax = INT32_MAX - 1;
            box_union(dst, p);
        }
}

Color cxform_apply(const Cxform &cx, Color c) {
    return Color{channel(c.r, cx.ra, cx.rb), channel(c.g, cx.ga, cx.gb), channel(c.b, cx.ba, cx.bb),
                 channel(c.a, cx.aa, cx.ab)};
}

// Applies e first, then p, so e's offset is scaled by p: an offset of 10 under a factor of 0.5 and
// an offset of 4 gives 9.
Cxform cxform_compose(const Cxform &e, const Cxform &p) {
    Cxform r;
    r.ra = e.ra * p.ra;
    r.ga = e.ga * p.ga;
    r.ba = e.ba * p.ba;
    r.aa = e.aa * p.aa;
    r.rb = saturate32(e.rb * double(p.ra) + p.rb);
    r.gb = saturate32(e.gb * double(p.ga) + p.gb);
    r.bb = saturate32(e.bb * double(p.ba) + p.bb);
    r.ab = saturate32(e.ab * double(p.aa) + p.ab);
    return r;
}

} // namespace swf
