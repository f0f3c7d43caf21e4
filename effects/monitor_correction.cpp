// Monitor correction of 32-bit images: gamma curves from the table file "gammalut.tbl" in
// the Windows folder, and a colour conversion from a measured monitor type to a display of
// given primaries and white point. The table and the last primaries are process-wide and
// guarded, so calls from several threads cannot tear them.
#include "effects/locked_image.h"
#include "effects/zarn_effects.h"
#include "platform/base/windows_folder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace zarn_effects {

namespace {

constexpr std::size_t kGammaTableSize = 3584;
constexpr std::size_t kMode20Curve = 3072;
constexpr std::size_t kMode40Curve = 3328;

struct MonitorState {
    std::mutex lock;
    std::uint8_t table[kGammaTableSize] = {};
    bool loaded = false;
    double primaries[6] = {};
};

MonitorState &state() {
    static MonitorState *s = new MonitorState;
    return *s;
}

// Must be called with the state locked.
bool load_gamma_table(MonitorState &s) {
    std::memset(s.table, 0, sizeof s.table);
    s.loaded = false;
    std::string path;
    try {
        path = platform_windows_folder();
        if (path.empty()) return false;
        path += "/gammalut.tbl";
    } catch (...) {
        return false; // no memory for the path
    }
    std::FILE *f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::uint8_t buffer[kGammaTableSize];
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, f);
    std::fclose(f);
    if (got != sizeof buffer) // a short table would turn whole ranges black
        return false;
    std::memcpy(s.table, buffer, sizeof buffer);
    s.loaded = true;
    return true;
}

// Monitor group 0..3 of a model code 11..13, 21..23, 31..33, 41..43; -1 for others.
int monitor_group(int model) {
    const int tens = model / 10, units = model % 10;
    return model >= 11 && tens <= 4 && units >= 1 && units <= 3 ? tens - 1 : -1;
}

const int kWhitePoint[4][3] = {{248, 248, 248}, {226, 226, 226}, {246, 246, 246}, {218, 217, 205}};
const int kBlackPoint[4][3] = {{29, 32, 33}, {42, 50, 42}, {33, 37, 36}, {29, 25, 16}};

template <class Correct> void correct_pixels(const Image32 &img, const KeyRule &key, Correct &&fn) {
    const std::size_t n = std::size_t(img.width) * img.height;
    for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t &p = img.pixels[i];
        if (key.is_key32(p)) continue;
        std::uint8_t rgb[3] = {std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p)};
        fn(rgb);
        p = (p & 0xFF000000) | std::uint32_t(rgb[0]) << 16 | std::uint32_t(rgb[1]) << 8 | rgb[2];
    }
}

// Gamma correction maps each channel through its own curve: red, green and blue tables.
void map_channels(const Image32 &img, const KeyRule &key, const std::uint8_t (&lut)[3][256]) {
    const std::size_t n = std::size_t(img.width) * img.height;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t p = img.pixels[i];
        if (key.is_key32(p)) continue;
        img.pixels[i] = (p & 0xFF000000) | std::uint32_t(lut[0][(p >> 16) & 0xFF]) << 16 |
                        std::uint32_t(lut[1][(p >> 8) & 0xFF]) << 8 | lut[2][p & 0xFF];
    }
}

std::uint8_t stretch(int v, int black, int white) {
    const double s = double(v - black) * (255 - 9) / double(white - black) + 9;
    return s >= 255 ? 255 : s <= 0 ? 0 : std::uint8_t(s);
}

using Matrix3 = double[3][3];

// Inverse from the cofactors; false for a singular or non-finite matrix.
bool invert3(const Matrix3 m, Matrix3 out) {
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    if (!std::isfinite(det) || std::fabs(det) < 1e-12) return false;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const int r1 = (c + 1) % 3, r2 = (c + 2) % 3, c1 = (r + 1) % 3, c2 = (r + 2) % 3;
            out[r][c] = (m[r1][c1] * m[r2][c2] - m[r1][c2] * m[r2][c1]) / det;
        }
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (!std::isfinite(out[r][c])) return false;
    return true;
}

struct MonitorType {
    double a[3][4];
    double white_x, white_z;
};

const MonitorType kTypes[4] = {
    {{{0.55549, 0.26367, 0, 0}, {0.38019, 0.66552, -0.08312, 0}, {0.12361, 0, 0.82185, 0}},
     93.73457,
     111.0946},
    {{{0.68145, 0.18372, 0.09649, 0}, {0.42619, 0.57695, 0, 0}, {0, 0, 0.90706, 0}},
     96.07735,
     95.5562},
    {{{0.59031, 0.11711, 0.10123, 0}, {0.41984, 0.44904, 0, 0}, {0.10599, 0, 0.83166, 0}},
     98.3594,
     62.02108},
    {{{0.65546, 0.39135, 0, 0}, {0.37311, 0.6287, 0, 0}, {-0.02633, 0, 0.46506, 0}},
     105.1676,
     35.34657},
};

// Target white X and Z (Y is 100) by the units digit of the model and the white code.
void target_white(int units, int white, double &x, double &z) {
    static const double named[3][3] = {
        {96.3, 96.57, 95.48}, {94.94, 95.01, 95.28}, {96.22, 95.39, 99.63}};
    static const double other[3][2] = {{96.42, 82.49}, {95.04, 108.89}, {95.3, 141.27}};
    if (white >= 330 && white <= 332) {
        x = z = named[units - 1][white - 330];
    } else {
        x = other[units - 1][0];
        z = other[units - 1][1];
    }
}

// The display matrix N from X, Y, Z to the display's red, green and blue.
bool display_matrix(const double *prim, double wx, double wz, Matrix3 n) {
    Matrix3 m, inv;
    for (int j = 0; j < 3; ++j) {
        m[0][j] = prim[2 * j];
        m[1][j] = prim[2 * j + 1];
        m[2][j] = 1 - prim[2 * j] - prim[2 * j + 1];
    }
    if (!invert3(m, inv)) return false;
    const double w[3] = {wx / 100, 1, wz / 100};
    for (int j = 0; j < 3; ++j) {
        const double s = inv[j][0] * w[0] + inv[j][1] * w[1] + inv[j][2] * w[2];
        for (int r = 0; r < 3; ++r)
            m[r][j] *= s;
    }
    return invert3(m, n);
}

} // namespace

} // namespace zarn_effects

using namespace zarn_effects;

std::int32_t ImgLoadGammaTable() {
    MonitorState &s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    return load_gamma_table(s) ? 1 : 0;
}

std::int32_t ImgGammaCorrection(std::uint32_t image, std::int32_t model, std::int32_t mode) {
    MonitorState &s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    if (!s.loaded && !load_gamma_table(s)) return 0;
    const int group = monitor_group(model);
    if (mode == 30 && group < 0) return 0;
    LockedImage img(image);
    if (!img.valid() || !img.lock_pixels() || img.layout().bits != 32) return 0;
    if (mode != 20 && mode != 30 && mode != 40) return 1;
    release_display_bitmap(img.record());
    // Every channel value maps on its own, so the curves are tables of all 256 values.
    const std::uint8_t *t = s.table;
    std::uint8_t lut[3][256];
    for (int c = 0; c < 3; ++c)
        for (int v = 0; v < 256; ++v)
            lut[c][v] = mode == 30 ? t[group * 768 + c * 256 +
                                       stretch(v, kBlackPoint[group][c], kWhitePoint[group][c])]
                                   : t[(mode == 20 ? kMode20Curve : kMode40Curve) + v];
    map_channels(img.image32(), img.key(), lut);
    return 1;
}

std::int32_t ImgColorCorrection(std::uint32_t image, std::int32_t model, std::int32_t white,
                                const double *primaries) {
    if (!primaries) return 0;
    MonitorState &s = state();
    {
        std::lock_guard<std::mutex> guard(s.lock);
        std::memcpy(s.primaries, primaries, sizeof s.primaries);
    }
    const int group = monitor_group(model);
    if (group < 0) return 0;
    const MonitorType &type = kTypes[group];
    double tx, tz;
    target_white(model % 10, white, tx, tz);
    Matrix3 n;
    if (!display_matrix(primaries, tx, tz, n)) return 0;
    const double scale[3] = {tx / type.white_x, 1, tz / type.white_z};
    LockedImage img(image);
    if (!img.valid() || !img.lock_pixels() || img.layout().bits != 32) return 0;
    release_display_bitmap(img.record());
    correct_pixels(img.image32(), img.key(), [&](std::uint8_t rgb[3]) {
        const double in[4] = {rgb[0] / 255.0, rgb[1] / 255.0, rgb[2] / 255.0,
                              std::trunc(rgb[0] * rgb[1] * rgb[2] / 65536.0) / 255.0};
        double u[3];
        for (int r = 0; r < 3; ++r) {
            double t = 0;
            for (int c = 0; c < 4; ++c)
                t += type.a[r][c] * in[c];
            u[r] = t * scale[r];
        }
        for (int r = 0; r < 3; ++r) {
            const double o = n[r][0] * u[0] + n[r][1] * u[1] + n[r][2] * u[2];
            rgb[r] = o >= 1 ? 255 : o <= 0 ? 0 : std::uint8_t(o * 255);
        }
    });
    return 1;
}
