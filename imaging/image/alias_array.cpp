// The build walks every 2 x 2 window of the mask for the four convex corner patterns; each
// match measures the step along x and along y (H and V below) and lays a linear fade over it.
// Entries are collected in build order and ordered once at the end.
#include "image/alias_array.h"

#include "effects/pixel_block.h"
#include "platform/gui/draw_context.h"

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// The bits of a packed one-bit DIB, addressed from the top; outside reads as 0.
class AliasMaskBits {
public:
    explicit AliasMaskBits(MemHandle dib) : handle_(dib) {
        const auto *bytes = static_cast<const std::uint8_t *>(dib ? mem_lock(dib) : nullptr);
        if (!bytes) return;
        locked_ = true;
        const std::size_t size = mem_size(dib);
        zarn_effects::BitmapInfoHeader info{};
        if (size < sizeof info) return;
        std::memcpy(&info, bytes, sizeof info);
        if (info.biBitCount != 1 || info.biWidth <= 0 || info.biHeight == 0 ||
            info.biSize < sizeof info || info.biClrUsed > 2)
            return;
        const std::size_t colours = info.biClrUsed ? info.biClrUsed : 2;
        const std::size_t offset = std::size_t(info.biSize) + 4 * colours;
        const std::size_t stride = ((std::size_t(info.biWidth) + 31) / 32) * 4;
        const std::size_t rows = std::size_t(std::abs(std::int64_t(info.biHeight)));
        if (offset > size || (size - offset) / stride < rows) return;
        bits_ = bytes + offset;
        width_ = info.biWidth;
        height_ = int(rows);
        stride_ = stride;
        bottom_up_ = info.biHeight > 0;
    }
    ~AliasMaskBits() {
        if (locked_) mem_unlock(handle_);
    }
    AliasMaskBits(const AliasMaskBits &) = delete;
    AliasMaskBits &operator=(const AliasMaskBits &) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    bool inside(int c, int r) const { return c >= 0 && r >= 0 && c < width_ && r < height_; }
    int at(int c, int r) const {
        if (!inside(c, r)) return 0;
        return bit(row(r), c);
    }
    // Row r inside the mask, and a bit of it; no bounds are checked.
    const std::uint8_t *row(int r) const {
        return bits_ + std::size_t(bottom_up_ ? height_ - 1 - r : r) * stride_;
    }
    static int bit(const std::uint8_t *row, int c) { return (row[c >> 3] >> (7 - (c & 7))) & 1; }

private:
    MemHandle handle_;
    bool locked_ = false;
    const std::uint8_t *bits_ = nullptr;
    int width_ = 0, height_ = 0;
    std::size_t stride_ = 0;
    bool bottom_up_ = true;
};

// Step length along x over the row pair y, y + 1, where row y holds a and row y + 1 holds b.
int alias_step_along_x(const AliasMaskBits &m, int x, int y, int a, int b, int d) {
    const int guide = a == 0 ? y + 2 : y - 1;
    const bool lead_in = m.at(x - d, guide) == 1;
    if (y < 0 || y >= m.height()) return 0;
    int k = 0;
    for (int col = x; col >= 0; col += d) {
        if (col >= m.width()) return 0;
        if (m.at(col, y) == a && m.at(col, y + 1) == b) {
            ++k;
            continue;
        }
        if (k == 1) return 1;
        const int moved = a == 0 ? y - 1 : y + 1;
        if (moved < 0 || moved >= m.height()) return 0;
        if (m.at(col, moved) == a && m.at(col, moved + 1) == b) return k;
        return lead_in ? k / 2 : 0;
    }
    return 0;
}

// The same along y over the column pair x, x + 1: column x holds a, column x + 1 holds b.
int alias_step_along_y(const AliasMaskBits &m, int x, int y, int a, int b, int d) {
    const int guide = a == 0 ? x + 2 : x - 1;
    const bool lead_in = m.at(guide, y - d) == 1;
    if (x < 0 || x >= m.width()) return 0;
    int k = 0;
    for (int row = y; row >= 0; row += d) {
        if (row >= m.height()) return 0;
        if (m.at(x, row) == a && m.at(x + 1, row) == b) {
            ++k;
            continue;
        }
        if (k == 1) return 1;
        const int moved = a == 0 ? x - 1 : x + 1;
        if (moved < 0 || moved >= m.width()) return 0;
        if (m.at(moved, row) == a && m.at(moved + 1, row) == b) return k;
        return lead_in ? k / 2 : 0;
    }
    return 0;
}

// n entries from (x, y) stepping by (dx, dy), fading from p = 0.
void add_alias_run(std::vector<AliasEntry> &out, int n, int x, int y, int dx, int dy) {
    for (int i = 0; i < n; ++i)
        out.push_back({x + i * dx, y + i * dy, std::uint32_t(i * 100 / n) | ALIAS_ALL_PIXELS});
}

struct AliasNeighbour {
    std::uint32_t flag;
    int dx, dy;
};
constexpr AliasNeighbour alias_neighbours[8] = {
    {ALIAS_UPPER_LEFT, -1, -1}, {ALIAS_UP, 0, -1},        {ALIAS_UPPER_RIGHT, 1, -1},
    {ALIAS_LEFT, -1, 0},        {ALIAS_RIGHT, 1, 0},      {ALIAS_LOWER_LEFT, -1, 1},
    {ALIAS_DOWN, 0, 1},         {ALIAS_LOWER_RIGHT, 1, 1}};

// The area is read with a 2-pixel margin on every side.
constexpr int ALIAS_MARGIN = 2;

} // namespace

AliasArray::AliasArray(MemHandle packed_dib) {
    const AliasMaskBits m(packed_dib);
    for (int y = 0; y + 1 < m.height(); ++y) {
        const std::uint8_t *upper = m.row(y), *lower = m.row(y + 1);
        for (int x = 0; x + 1 < m.width(); ++x) {
            const int p00 = AliasMaskBits::bit(upper, x), p10 = AliasMaskBits::bit(upper, x + 1);
            const int p01 = AliasMaskBits::bit(lower, x), p11 = AliasMaskBits::bit(lower, x + 1);
            // Uniform windows hold no corner.
            if (p00 == p10 && p00 == p01 && p00 == p11) continue;
            if (p00 == 1 && p10 == 0 && p01 == 0) {
                add_alias_run(entries_, alias_step_along_x(m, x, y, 1, 0, -1), x, y, -1, 0);
                add_alias_run(entries_, alias_step_along_y(m, x, y, 1, 0, -1), x, y, 0, -1);
            }
            if (p00 == 0 && p10 == 1 && p11 == 0) {
                add_alias_run(entries_, alias_step_along_x(m, x + 1, y, 1, 0, 1), x + 1, y, 1, 0);
                add_alias_run(entries_, alias_step_along_y(m, x, y, 0, 1, -1), x + 1, y, 0, -1);
            }
            if (p00 == 0 && p01 == 1 && p11 == 0) {
                add_alias_run(entries_, alias_step_along_x(m, x, y, 0, 1, -1), x, y + 1, -1, 0);
                add_alias_run(entries_, alias_step_along_y(m, x, y + 1, 1, 0, 1), x, y + 1, 0, 1);
            }
            if (p10 == 0 && p01 == 0 && p11 == 1) {
                add_alias_run(entries_, alias_step_along_x(m, x + 1, y, 0, 1, 1), x + 1, y + 1, 1,
                              0);
                add_alias_run(entries_, alias_step_along_y(m, x, y + 1, 0, 1, 1), x + 1, y + 1, 0,
                              1);
            }
        }
    }
    // Each new entry went before the equal ones already listed: reversed build order, then
    // one stable sort by row and column keeps exactly that order.
    std::reverse(entries_.begin(), entries_.end());
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const AliasEntry &a, const AliasEntry &b) {
                         return a.y != b.y ? a.y < b.y : a.x < b.x;
                     });
}

void AliasArray::Draw(DrawContext *dc, int left, int top, int right, int bottom) const {
    if (!dc || entries_.empty()) return;
    QImage *surface = dc->surface();
    if (!surface) return;
    dc->flush();
    const int w = right - left + 1 + 2 * ALIAS_MARGIN;
    const int h = bottom - top + 1 + 2 * ALIAS_MARGIN;
    if (w <= 0 || h <= 0) return;
    const QPoint origin = dc->lpToDp(QPoint(left - ALIAS_MARGIN, top - ALIAS_MARGIN));
    const QImage source =
        surface->copy(QRect(origin, QSize(w, h))).convertToFormat(QImage::Format_RGB32);
    if (source.isNull()) return;
    QImage target = source;
    for (const AliasEntry &e : entries_) {
        const int px = e.x + ALIAS_MARGIN, py = e.y + ALIAS_MARGIN;
        if (px < 1 || py < 1 || px + 1 >= w || py + 1 >= h) continue;
        int sum[3] = {0, 0, 0}, count = 0;
        for (const AliasNeighbour &n : alias_neighbours) {
            if (!(e.value & n.flag)) continue;
            const QRgb c = source.pixel(px + n.dx, py + n.dy);
            sum[0] += qRed(c), sum[1] += qGreen(c), sum[2] += qBlue(c);
            ++count;
        }
        const double p = (e.value & ALIAS_COVERAGE_MASK) / 100.0;
        const QRgb own = source.pixel(px, py);
        const int channels[3] = {qRed(own), qGreen(own), qBlue(own)};
        int out[3];
        for (int i = 0; i < 3; ++i) {
            double v = double(sum[i]) / (count ? count : 1) * (1.0 - p);
            if (e.value & ALIAS_SELF) v += channels[i] * p;
            out[i] = int(v);
        }
        target.setPixel(px, py, qRgb(out[0], out[1], out[2]));
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QPoint at = origin + QPoint(x, y);
            if (surface->rect().contains(at) && target.pixel(x, y) != source.pixel(x, y))
                surface->setPixel(at, target.pixel(x, y));
        }
}
