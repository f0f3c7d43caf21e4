/*
 * Collects a shape's edges, then paints them one pixel row at a time, clipped to the refresh
 * rectangle and to open clip layers. add_edge cuts edges to the refresh rows as they arrive, so
 * the refresh rectangle must be set before a shape is added. render_edges walks the pools through
 * RowWalker, turns sorted crossings into spans and passes them to the depth subclass, or to the
 * region callback if one is set. The same class keeps the view matrix and a byte map of button ids
 * per pixel, which answers the hit tests.
 */
#include "graphic_device.h"

#include <algorithm>
#include <cmath>

namespace swf {

namespace {
constexpr int kRowShift = 5 + kFixedBits; // fixed point to pixel rows
constexpr int64_t kRowUnit = int64_t(1) << kRowShift;

// Crossing an edge flips the parity of each of its styles: a style is in the set while odd.
template <class Style> void toggle(std::vector<Style *> &active, Style *s) {
    // A null style means that side of the edge is unfilled, so it never enters the set.
    if (!s) return;
    auto it = std::find(active.begin(), active.end(), s);
    if (it == active.end())
        active.push_back(s);
    else
        active.erase(it);
}

// The product needs 128 bits: with coordinates near 2^40, two differences multiply to about 2^82.
// The divisor is nonzero because add_edge drops horizontal edges. An edge from (0, 0) to (65536,
// 65536) meets row 1 at 65536 * 32768 / 65536 = 32768, one pixel in.
int64_t x_at_row(const Edge &e, int row) {
    __int128 dy = (__int128(row) << kRowShift) - e.yt;
    return e.xt + int64_t(__int128(e.xb - e.xt) * dy / (e.yb - e.yt));
}
} // namespace

// Keeps the edges crossing the current row, sorted by their x there.
class GraphicDevice::RowWalker {
public:
    // Sorts the caller's vector in place and later keeps pointers into it, so the vector must not
    // grow or be reordered while the walker is in use.
    explicit RowWalker(std::vector<Edge> &edges) : edges_(edges) {
        std::sort(edges_.begin(), edges_.end(),
                  [](const Edge &a, const Edge &b) { return a.first_row < b.first_row; });
    }
    int first_row() const { return edges_.empty() ? 0 : edges_.front().first_row; }
    // An empty pool gives -1 against a first row of 0, so a loop from first to last does not run.
    int last_row() const {
        int last = -1;
        for (const Edge &e : edges_)
            last = std::max(last, e.last_row);
        return last;
    }
    // Rows must be asked for in ascending order, since next_ only moves forward and finished edges
    // are dropped for good. Rows may be skipped, though. The returned list is reused and holds
    // only until the next call.
    const std::vector<Crossing> &advance(int row) {
        size_t keep = 0;
        for (Edge *e : active_)
            if (e->last_row >= row) active_[keep++] = e;
        active_.resize(keep);
        while (next_ < edges_.size() && edges_[next_].first_row <= row) {
            // A clip walker starts at the shape's first row, so an edge may already have ended
            // before it is first looked at.
            if (edges_[next_].last_row >= row) active_.push_back(&edges_[next_]);
            ++next_;
        }
        xs_.clear();
        for (Edge *e : active_)
            xs_.push_back(Crossing{x_at_row(*e, row), e});
        std::sort(xs_.begin(), xs_.end(),
                  [](const Crossing &a, const Crossing &b) { return a.x < b.x; });
        return xs_;
    }

private:
    std::vector<Edge> &edges_;
    size_t next_ = 0;
    std::vector<Edge *> active_;
    std::vector<Crossing> xs_;
};

GraphicDevice::GraphicDevice(SnapshotTarget &target)
    : target_(target), width_(target.width), height_(target.height), refresh_l_(0),
      refresh_r_(target.width), refresh_t_(0), refresh_b_(target.height),
      region_map_(size_t(target.width) * size_t(target.height), 0) {
    // The target gets a pointer into this device's own storage, valid only while the device lives.
    // The target in turn must outlive the device, which holds it by reference.
    target_.region_map = region_map_.data();
    limit_refresh_ = true;
}

// The smaller scale wins and the other axis is centred. A 4000 x 2000 twip movie in a 200 x 200
// buffer at factor 32 gives sx = 1.6 and sy = 3.2, so the scale is 1.6 and ty = (6400 - 3200) / 2
// = 1600, or 50 pixels.
bool GraphicDevice::fit(int movie_width, int movie_height, bool stretch) {
    if (movie_width <= 0 || movie_height <= 0) return false;
    movie_w_ = movie_width;
    movie_h_ = movie_height;
    double sx = double(width_) * factor_ / movie_width;
    double sy = double(height_) * factor_ / movie_height;
    view_ = Matrix{};
    if (stretch) {
        view_.a = float(sx);
        view_.d = float(sy);
    } else if (sx >= sy) {
        view_.a = view_.d = float(sy);
        view_.tx = saturate32((double(width_) * factor_ - std::trunc(movie_width * sy)) / 2);
    } else {
        view_.a = view_.d = float(sx);
        view_.ty = saturate32((double(height_) * factor_ - std::trunc(movie_height * sx)) / 2);
    }
    return true;
}

bool GraphicDevice::set_zoom(int zoom) {
    if (zoom < 1 || zoom > 31) return false;
    factor_ = 32 * zoom;
    return fit(movie_w_, movie_h_, false);
}

// Replaces the translation, including any centring by fit. Offsets grow with the zoom: at zoom 2
// the factor is 64, so x = 10 moves the picture left by 640 units, or 20 pixels.
void GraphicDevice::set_pan(int x, int y) {
    view_.tx = saturate32(-double(factor_) * x);
    view_.ty = saturate32(-double(factor_) * y);
}

// Falls back to the whole buffer when limiting is off or the box is empty. Otherwise the box is
// padded by two pixels: device x from 320 to 640 gives columns 8 up to, not including, 22. A box
// outside the buffer can leave left >= right, which clear checks for.
void GraphicDevice::set_refresh(const Box &twips) {
    refresh_l_ = 0;
    refresh_r_ = width_;
    refresh_t_ = 0;
    refresh_b_ = height_;
    if (!limit_refresh_ || twips.empty()) return;
    Box dev;
    box_transform(view_, twips, dev);
    refresh_l_ = std::max(0, (dev.xmin >> 5) - 2);
    refresh_r_ = std::min(width_, (dev.xmax >> 5) + 2);
    refresh_t_ = std::max(0, (dev.ymin >> 5) - 2);
    refresh_b_ = std::min(height_, (dev.ymax >> 5) + 2);
}

// The first colour wins; later calls are ignored. Until one is set, clear does nothing.
void GraphicDevice::set_background(Color c) {
    if (bg_set_) return;
    bg_ = c;
    bg_set_ = true;
    clear();
}

void GraphicDevice::clear() {
    if (!bg_set_ || refresh_l_ >= refresh_r_ || refresh_t_ >= refresh_b_) return;
    fill_rect(refresh_l_, refresh_t_, refresh_r_, refresh_b_, pack(bg_));
    target_.updated = true;
    target_.update_left = refresh_l_;
    target_.update_top = refresh_t_;
    target_.update_width = refresh_r_ - refresh_l_;
    target_.update_height = refresh_b_ - refresh_t_;
}

void GraphicDevice::add_edge(int64_t x1, int64_t y1, int64_t x2, int64_t y2, FillStyle *a,
                             FillStyle *b, bool anti_alias) {
    if (y1 == y2) return;
    std::vector<Edge> &pool =
        clip_drawing_ && !clip_pools_.empty() ? clip_pools_.back() : shape_edges_;
    if (pool.size() >= kMaxEdges) return;
    if (y2 < y1) {
        std::swap(x1, x2);
        // The styles need no swap with the end points, because parity treats both sides alike.
        std::swap(y1, y2);
    }
    // Both ends round up and the lower one is excluded, so edges that share a vertex never both
    // count on a row. From y = 0 to 65536 an edge covers rows 0 and 1, and one starting at 65536
    // begins with row 2. An edge from 100 to 200 crosses no row start and is dropped.
    int64_t first = (y1 + kRowUnit - 1) >> kRowShift;
    int64_t last = ((y2 + kRowUnit - 1) >> kRowShift) - 1;
    first = std::max<int64_t>(first, refresh_t_);
    last = std::min<int64_t>(last, refresh_b_ - 1);
    if (first > last) return;
    pool.push_back(Edge{x1, y1, x2, y2, int32_t(first), int32_t(last), 0, a, b, anti_alias});
}

// Writes start and end positions in pairs. If style A opens at 10, changes to B at 20 and B closes
// at 30, the set is never empty in between and the result is 10, 30.
void GraphicDevice::covered(const std::vector<Crossing> &xs, std::vector<int64_t> &out) {
    // Inside wherever any style has odd parity.
    out.clear();
    std::vector<const FillStyle *> active;
    for (size_t i = 0; i < xs.size(); ++i) {
        bool was = !active.empty();
        if (xs[i].edge->left != xs[i].edge->right) {
            toggle<const FillStyle>(active, xs[i].edge->left);
            toggle<const FillStyle>(active, xs[i].edge->right);
        }
        bool now = !active.empty();
        if (!was && now)
            out.push_back(xs[i].x);
        else if (was && !now)
            out.push_back(xs[i].x);
    }
    // A start without an end comes from an outline that isn't closed on this row; it is dropped so
    // that the pairs stay matched.
    if (out.size() % 2) out.pop_back();
}

void GraphicDevice::fill_span(int row, int64_t x1, int64_t x2, FillStyle *style, bool aa) {
    // From here on x is in 1/32 pixel, which is why the refresh columns are multiplied by 32.
    x1 >>= kFixedBits;
    x2 >>= kFixedBits;
    x1 = std::max<int64_t>(x1, int64_t(refresh_l_) * 32);
    x2 = std::min<int64_t>(x2, int64_t(refresh_r_) * 32);
    if (!style || x1 >= x2) return;
    switch (style->kind) {
    case kFillSolid:
        span_solid(row, x1, x2, *style, aa);
        break;
    case kFillLinear:
        span_linear(row, x1, x2, *style, aa);
        break;
    case kFillRadial:
        span_radial(row, x1, x2, *style, aa);
        break;
    case kFillBitmapRepeat:
    case kFillBitmapClip:
        if (style->bitmap) span_bitmap(row, x1, x2, *style);
        break;
    default:
        break;
    }
}

// A span is emitted only when the topmost style changes. With A (order 1) from 0 to 100 and B
// (order 2) from 40 to 60, the spans are A 0-40, B 40-60 and A 60-100. Anti-aliasing follows the
// edge that opened the span. A style still open after the last crossing paints nothing, so an
// unclosed outline can't spill to the right.
void GraphicDevice::fill_row(int row, const std::vector<Crossing> &xs,
                             const std::vector<int64_t> *clip) {
    std::vector<FillStyle *> active;
    auto visible = [&active]() -> FillStyle * {
        FillStyle *best = nullptr;
        for (FillStyle *s : active)
            if (!best || s->order > best->order) best = s;
        return best;
    };
    auto emit = [&](int64_t x1, int64_t x2, FillStyle *s, bool aa) {
        if (!s || x1 >= x2) return;
        if (!clip) {
            fill_span(row, x1, x2, s, aa);
            return;
        }
        for (size_t k = 0; k + 1 < clip->size(); k += 2) {
            int64_t a = std::max(x1, (*clip)[k]), b = std::min(x2, (*clip)[k + 1]);
            if (a < b) fill_span(row, a, b, s, aa);
        }
    };
    FillStyle *open = nullptr;
    int64_t open_x = 0;
    bool open_aa = false;
    for (size_t i = 0; i < xs.size(); ++i) {
        const Edge &e = *xs[i].edge;
        if (e.left != e.right) {
            toggle(active, e.left);
            toggle(active, e.right);
        }
        FillStyle *now = visible();
        if (now == open) continue;
        emit(open_x, xs[i].x, open, open_aa);
        open = now;
        open_x = xs[i].x;
        open_aa = e.anti_alias;
    }
}

// Both lists hold ascending, disjoint pairs, and so does the result: 0-10, 20-30 with 5-25 leaves
// 5-10, 20-25.
void GraphicDevice::intersect(std::vector<int64_t> &spans, const std::vector<int64_t> &with) {
    std::vector<int64_t> out;
    for (size_t i = 0; i + 1 < spans.size(); i += 2)
        for (size_t k = 0; k + 1 < with.size(); k += 2) {
            int64_t a = std::max(spans[i], with[k]), b = std::min(spans[i + 1], with[k + 1]);
            if (a < b) {
                out.push_back(a);
                out.push_back(b);
            }
        }
    spans.swap(out);
}

void GraphicDevice::render_edges() {
    // While a clip shape is drawn its edges stay in the clip pool, ready for the shapes that
    // follow.
    if (clip_drawing_ || shape_edges_.empty()) return;
    RowWalker shapes(shape_edges_);
    int first = shapes.first_row(), last = shapes.last_row();
    std::vector<int64_t> clip_spans, level_spans, region;
    // The clip edges are walked afresh for every shape they clip.
    std::vector<std::vector<Edge>> clip_copies = clip_pools_;
    std::vector<RowWalker> clips;
    clips.reserve(clip_copies.size());
    for (auto &pool : clip_copies)
        clips.emplace_back(pool);
    for (int row = first; row <= last; ++row) {
        const std::vector<Crossing> &xs = shapes.advance(row);
        for (size_t level = 0; level < clips.size(); ++level) {
            // The outermost layer fills clip_spans and each inner one narrows it. An open layer
            // without coverage on a row leaves the list empty, which hides everything on that row.
            covered(clips[level].advance(row), level == 0 ? clip_spans : level_spans);
            if (level > 0) intersect(clip_spans, level_spans);
        }
        if (region_cb_) {
            covered(xs, region);
            for (size_t k = 0; k + 1 < region.size(); k += 2)
                region_cb_(row, region[k] >> kFixedBits, region[k + 1] >> kFixedBits, region_user_);
            continue;
        }
        fill_row(row, xs, clips.empty() ? nullptr : &clip_spans);
    }
    // The edges hold plain pointers to fill styles, so those must stay alive until this point.
    shape_edges_.clear();
}

void GraphicDevice::end_clip() {
    if (!clip_pools_.empty()) clip_pools_.pop_back();
}

// Takes the lowest free id from 1 to 255, which fits the map's bytes; 0 means no button. It also
// returns 0 for an entry already registered and for a full table.
int GraphicDevice::register_button(DisplayEntry *entry) {
    for (int id = 1; id <= kMaxButtons; ++id)
        if (buttons_[id] == entry) return 0;
    for (int id = 1; id <= kMaxButtons; ++id)
        if (!buttons_[id]) {
            buttons_[id] = entry;
            return id;
        }
    return 0;
}

void GraphicDevice::unregister_button(DisplayEntry *entry) {
    for (int id = 1; id <= kMaxButtons; ++id)
        if (buttons_[id] == entry) {
            buttons_[id] = nullptr;
            // The id can be handed out again, so its old pixels are wiped or they would answer for
            // the next button.
            std::replace(region_map_.begin(), region_map_.end(), uint8_t(id), uint8_t(0));
        }
}

bool GraphicDevice::test_button(const DisplayEntry *entry, int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    int id = region_map_[size_t(y) * width_ + x];
    // The test on id keeps a null entry from matching the unused slot 0.
    return id && buttons_[id] == entry;
}

DisplayEntry *GraphicDevice::button_at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return nullptr;
    return buttons_[region_map_[size_t(y) * width_ + x]];
}

// Both ends round down and the right one is excluded: 40 to 100 marks pixels 1 and 2.
void GraphicDevice::mark_region(int row, int64_t x1, int64_t x2, int id) {
    if (row < 0 || row >= height_) return;
    int64_t a = std::max<int64_t>(0, x1 >> 5), b = std::min<int64_t>(width_, x2 >> 5);
    for (int64_t x = a; x < b; ++x)
        region_map_[size_t(row) * width_ + size_t(x)] = uint8_t(id);
}

void GraphicDevice::draw_frame(int64_t left, int64_t top, int64_t right, int64_t bottom) {
    // Each pass moves in by 1/32 pixel, so 64 passes make a border about two pixels thick, or less
    // if the sides meet first.
    for (int i = 0; i < 64 && left < right && top < bottom; ++i) {
        draw_line(left, top, right, top);
        draw_line(right, top, right, bottom);
        draw_line(right, bottom, left, bottom);
        draw_line(left, bottom, left, top);
        ++left, ++top, --right, --bottom;
    }
}

void GraphicDevice::draw_line(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    double ax = double(x1 >> 5), ay = double(y1 >> 5), bx = double(x2 >> 5), by = double(y2 >> 5);
    // Liang-Barsky against the refresh rectangle, so the stepping below stays short.
    double t0 = 0, t1 = 1, dx = bx - ax, dy = by - ay;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {ax - refresh_l_, refresh_r_ - 1 - ax, ay - refresh_t_,
                         refresh_b_ - 1 - ay};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return;
            continue;
        }
        double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return;
    }
    int xa = int(std::lround(ax + t0 * dx)), ya = int(std::lround(ay + t0 * dy));
    int xb = int(std::lround(ax + t1 * dx)), yb = int(std::lround(ay + t1 * dy));
    int sx = xa < xb ? 1 : -1, sy = ya < yb ? 1 : -1;
    int ex = std::abs(xb - xa), ey = -std::abs(yb - ya), err = ex + ey;
    for (;;) {
        // Rounding the clipped end points can still land outside the rectangle, so each pixel is
        // tested again.
        if (xa >= refresh_l_ && xa < refresh_r_ && ya >= refresh_t_ && ya < refresh_b_)
            plot(xa, ya, fg_);
        if (xa == xb && ya == yb) break;
        int e2 = 2 * err;
        if (e2 >= ey) {
            err += ey;
            xa += sx;
        }
        if (e2 <= ex) {
            err += ex;
            ya += sy;
        }
    }
}

} // namespace swf
