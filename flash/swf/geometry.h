// Value types of every drawing step: colours, boxes in twips, 2-D matrices and colour
// transforms. Device coordinates are 1/32 pixel; "fixed" device points carry 10 more
// fraction bits. All conversions saturate, so no file value can overflow them.
#pragma once

#include <cstdint>

namespace swf {

constexpr int kFixedBits = 10;
// Transformed points are clamped here: far beyond any buffer, far below 64-bit overflow.
constexpr int64_t kCoordLimit = int64_t(1) << 40;

struct Color {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

struct Box {
    int32_t xmin = INT32_MAX, xmax = INT32_MIN, ymin = INT32_MAX, ymax = INT32_MIN;
    bool empty() const { return xmin == INT32_MAX; }
};

void box_union(Box &dst, const Box &src);

struct Matrix {
    float a = 1, b = 0, c = 0, d = 1; // a, d scales; b x-from-y; c y-from-x
    int32_t tx = 0, ty = 0;
};

// Inverse as doubles: the fills scale it further before stepping in fixed point. The
// translation is truncated to whole units as the matrix's own is.
struct Affine {
    double a, b, c, d, tx, ty;
};

int32_t saturate32(double v);
int64_t clamp_coord(double v); // to +-kCoordLimit; NaN gives the low limit
void matrix_fixed(const Matrix &m, int64_t x, int64_t y, int64_t &fx, int64_t &fy);
void matrix_int(const Matrix &m, int32_t x, int32_t y, int32_t &ox, int32_t &oy);
Matrix matrix_multiply(const Matrix &m, const Matrix &n); // n applied first
bool matrix_invert(const Matrix &m, Affine &out);         // false when singular
double matrix_scale(const Matrix &m);                     // length scale of the linear part
void box_transform(const Matrix &m, const Box &src, Box &dst);

struct Cxform {
    float ra = 1, ga = 1, ba = 1, aa = 1;
    int32_t rb = 0, gb = 0, bb = 0, ab = 0;
};

Color cxform_apply(const Cxform &cx, Color c);
Cxform cxform_compose(const Cxform &entry, const Cxform &parent);

} // namespace swf
