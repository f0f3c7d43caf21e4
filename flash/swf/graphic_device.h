// The scan-converting renderer. Shapes add polygon edges in fixed device point (1/32 pixel
// with 10 more fraction bits, so pixel row r starts at r * 32768) with a fill style on each
// side; render_edges walks the rows with an active edge list and fills the spans between
// crossings. Which fill a span gets is decided by parity per style: crossing an edge toggles
// each of its styles, and where styles overlap the later one (higher order) shows. The pixel
// format lives in the depth subclasses; everything else is shared here.
#pragma once

#include "fill_style.h"
#include "geometry.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace swf {

struct DisplayEntry;

struct SnapshotTarget {
    uint8_t *pixels = nullptr;
    uint8_t *region_map = nullptr;
    int bytes_per_line = 0;
    int width = 0, height = 0;
    int bytes_per_pixel = 0;
    bool updated = false;
    int update_left = 0, update_top = 0, update_width = 0, update_height = 0;
};

struct Edge {
    int64_t xt, yt, xb, yb; // top and bottom points
    int32_t first_row, last_row;
    int64_t x;               // at the current row
    FillStyle *left, *right; // styles on each side of the downward edge
    bool anti_alias;
};

// Region mode hands every covered interval of a row (device units) to this callback.
using RegionCallback = void (*)(int row, int64_t x1, int64_t x2, void *user);

class GraphicDevice {
public:
    static constexpr int kMaxButtons = 255;
    // Pools grow; this caps the memory one shape (or a hostile file) can ask for.
    static constexpr size_t kMaxEdges = size_t(1) << 21;

    explicit GraphicDevice(SnapshotTarget &target);
    virtual ~GraphicDevice() = default;
    GraphicDevice(const GraphicDevice &) = delete;
    GraphicDevice &operator=(const GraphicDevice &) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const Matrix &view() const { return view_; }
    void set_view(const Matrix &m) { view_ = m; }
    int factor() const { return factor_; }

    // Fits a movie of the given size in twips into the buffer; false for an empty movie.
    bool fit(int movie_width, int movie_height, bool stretch);
    // A zoom of 1 to 31 fits again at that many times the size; false for other values.
    bool set_zoom(int zoom);
    void set_pan(int x, int y);
    bool set_stretch(bool stretch) { return fit(movie_w_, movie_h_, stretch); }

    struct Rect {
        int left, right, top, bottom;
    };
    Rect refresh_rect() const { return Rect{refresh_l_, refresh_r_, refresh_t_, refresh_b_}; }
    void restore_refresh(const Rect &r) {
        refresh_l_ = r.left, refresh_r_ = r.right, refresh_t_ = r.top, refresh_b_ = r.bottom;
    }
    void set_refresh(const Box &twips);
    void set_refresh_limited(bool on) { limit_refresh_ = on; }
    int refresh_left() const { return refresh_l_; }
    int refresh_right() const { return refresh_r_; }
    int refresh_top() const { return refresh_t_; }
    int refresh_bottom() const { return refresh_b_; }

    void set_background(Color c);
    bool has_background() const { return bg_set_; }
    void clear();
    void set_foreground(Color c) { fg_ = c; }
    Color foreground() const { return fg_; }

    void add_edge(int64_t x1, int64_t y1, int64_t x2, int64_t y2, FillStyle *a, FillStyle *b,
                  bool anti_alias);
    void render_edges();
    // Clip layers nest: what is drawn lies inside every open one.
    void start_clip() { clip_pools_.emplace_back(); }
    void end_clip();
    bool clip_layer() const { return !clip_pools_.empty(); }
    // True while edges go to the clip pool (a clip shape is being drawn).
    void set_clip_drawing(bool on) { clip_drawing_ = on; }

    void set_region_callback(RegionCallback cb, void *user) {
        region_cb_ = cb;
        region_user_ = user;
    }
    int register_button(DisplayEntry *entry);
    void unregister_button(DisplayEntry *entry);
    bool test_button(const DisplayEntry *entry, int x, int y) const;
    DisplayEntry *button_at(int x, int y) const;
    void mark_region(int row, int64_t x1, int64_t x2, int id);

    void draw_frame(int64_t left, int64_t top, int64_t right, int64_t bottom);
    void draw_line(int64_t x1, int64_t y1, int64_t x2, int64_t y2);

    virtual uint32_t pack(Color c) const = 0;

protected:
    virtual void fill_rect(int left, int top, int right, int bottom, uint32_t packed) = 0;
    virtual void span_solid(int row, int64_t x1, int64_t x2, const FillStyle &f, bool aa) = 0;
    virtual void span_linear(int row, int64_t x1, int64_t x2, const FillStyle &f, bool aa) = 0;
    virtual void span_radial(int row, int64_t x1, int64_t x2, const FillStyle &f, bool aa) = 0;
    virtual void span_bitmap(int row, int64_t x1, int64_t x2, const FillStyle &f) = 0;
    virtual void plot(int x, int y, Color c) = 0;

    SnapshotTarget &target_;

private:
    struct Crossing {
        int64_t x;
        Edge *edge;
    };
    class RowWalker;

    void fill_span(int row, int64_t x1, int64_t x2, FillStyle *style, bool aa);
    void fill_row(int row, const std::vector<Crossing> &xs, const std::vector<int64_t> *clip);
    static void covered(const std::vector<Crossing> &xs, std::vector<int64_t> &out);
    static void intersect(std::vector<int64_t> &spans, const std::vector<int64_t> &with);

    int width_, height_;
    int factor_ = 32;
    int movie_w_ = 0, movie_h_ = 0;
    Matrix view_;
    int refresh_l_, refresh_r_, refresh_t_, refresh_b_;
    bool limit_refresh_ = false;
    Color bg_{0, 0, 0, 255};
    bool bg_set_ = false;
    Color fg_{0, 0, 0, 255};
    std::vector<uint8_t> region_map_;
    DisplayEntry *buttons_[kMaxButtons + 1] = {};
    std::vector<Edge> shape_edges_;
    std::vector<std::vector<Edge>> clip_pools_; // innermost last
    bool clip_drawing_ = false;
    RegionCallback region_cb_ = nullptr;
    void *region_user_ = nullptr;
};

} // namespace swf
