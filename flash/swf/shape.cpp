// Reading shape tags and walking their records to draw, clip or collect hit areas.
#include "shape.h"

#include "bit_parser.h"
#include "curve.h"
#include "graphic_device.h"
#include "shape_styles.h"
#include "swf_parser.h"
#include "tag_readers.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <memory>

namespace swf {

namespace {

// Draw prepares colours and adds strokes, Region only feeds the fill edges to the device, and Clip
// feeds them while the device is in clip drawing.
enum class WalkMode { Draw, Region, Clip };

struct ShapeRecord {
    enum Type { End, Style, Straight, Curve, Bad } type = End;
    uint32_t flags = 0;
    int32_t move_x = 0, move_y = 0;
    uint32_t fill0 = 0, fill1 = 0, line = 0;
    int32_t dx = 0, dy = 0, ax = 0, ay = 0; // straight delta, or control then anchor deltas
};

// Reads one record; new style arrays (flag 0x10) are left for the caller to read.
ShapeRecord next_record(BitParser &bp, int fill_bits, int line_bits) {
    ShapeRecord r;
    if (bp.ubits(1)) {
        bool straight = bp.ubits(1);
        // The stored width is two less than the real one, so deltas take 2 to 17 bits.
        int n = int(bp.ubits(4)) + 2;
        if (straight) {
            r.type = ShapeRecord::Straight;
            // A set bit means both deltas follow. Otherwise one more bit picks a vertical or a
            // horizontal line, and the missing delta stays 0.
            if (bp.ubits(1)) {
                r.dx = bp.sbits(n);
                r.dy = bp.sbits(n);
            } else if (bp.ubits(1)) {
                r.dy = bp.sbits(n);
            } else {
                r.dx = bp.sbits(n);
            }
        } else {
            r.type = ShapeRecord::Curve;
            r.dx = bp.sbits(n);
            r.dy = bp.sbits(n);
            r.ax = bp.sbits(n);
            r.ay = bp.sbits(n);
        }
    } else {
        r.flags = bp.ubits(5);
        // Five clear flags end the shape. Running past the data is told apart as Bad, though both
        // stop the walk.
        if (r.flags == 0) return bp.overrun() ? ShapeRecord{ShapeRecord::Bad} : r;
        r.type = ShapeRecord::Style;
        if (r.flags & 0x01) {
            int n = int(bp.ubits(5));
            r.move_x = bp.sbits(n);
            r.move_y = bp.sbits(n);
        }
        // These indices are read with the widths in force before any new arrays. The caller reads
        // the arrays afterwards and only then looks the indices up.
        if (r.flags & 0x02) r.fill0 = bp.ubits(fill_bits);
        if (r.flags & 0x04) r.fill1 = bp.ubits(fill_bits);
        if (r.flags & 0x08) r.line = bp.ubits(line_bits);
    }
    if (bp.overrun()) r.type = ShapeRecord::Bad;
    return r;
}

// Makes one pass over a shape's records. run() keeps the pen, select() turns indices into style
// pointers, and segment() passes device-space pieces to the device; strokes wait until the fills
// are rendered.
class ShapeWalker {
public:
    ShapeWalker(const Shape &s, GraphicDevice &dev, const DrawArgs &args, WalkMode mode)
        : shape_(s), dev_(dev), args_(args), mode_(mode),
          total_(matrix_multiply(dev.view(), args.matrix)) {}

    void run();

private:
    struct Segment {
        Point a, b;
        // Points into generations_, so a segment keeps the line style it was recorded with after
        // newer arrays arrive.
        LineStyle *style;
    };

    Point to_device(int64_t x, int64_t y) const {
        Point p;
        matrix_fixed(total_, x, y, p.x, p.y);
        return p;
    }
    bool new_styles(BitParser &bp);
    FillStyle *fill(uint32_t index);
    void select(const ShapeRecord &r);
    void segment(Point a, Point b);
    void curve(Point a, Point c, Point b);
    void strokes();
    bool next_end(ShapeRecord &out, ShapeRecord::Type wanted);

    const Shape &shape_;
    GraphicDevice &dev_;
    DrawArgs args_;
    WalkMode mode_;
    Matrix total_;
    // A list, because edges held by the device and recorded segments point into earlier arrays;
    // adding a generation must not move them.
    std::list<StyleArrays> generations_;
    StyleArrays *styles_ = nullptr;
    FillStyle glyph_fill_;
    FillStyle *f0_ = nullptr, *f1_ = nullptr;
    LineStyle *line_ = nullptr;
    std::vector<Segment> segments_;
    // Keeps counting across style generations, so styles read later get higher numbers.
    int order_ = 0;
    int fill_bits_ = 0, line_bits_ = 0;
    BitParser end_;
    int end_fill_bits_ = 0, end_line_bits_ = 0;
    // Pen of the morph's end shape, moved alongside the start pen in run().
    int64_t end_x_ = 0, end_y_ = 0;
};

bool ShapeWalker::new_styles(BitParser &bp) {
    generations_.emplace_back();
    styles_ = &generations_.back();
    if (!read_styles(bp, shape_, args_.ratio, *styles_)) return false;
    // Regions and clips need no packed colours or inverted matrices, so only drawing pays for
    // them.
    if (mode_ == WalkMode::Draw) prepare_styles(*styles_, dev_, total_, args_.cxform, order_);
    // The index widths follow each pair of arrays and replace the previous ones; reading them
    // earlier would misplace every later record.
    fill_bits_ = int(bp.ubits(4));
    line_bits_ = int(bp.ubits(4));
    return !bp.overrun();
}

FillStyle *ShapeWalker::fill(uint32_t index) {
    // Indices count from 1, and 0 means no fill on that side. A glyph has no arrays, so any other
    // index selects its single foreground fill.
    if (index == 0) return nullptr;
    if (!shape_.has_styles) return &glyph_fill_;
    if (!styles_ || index > styles_->fills.size())
        return nullptr; // an index beyond its array selects nothing
    return &styles_->fills[index - 1];
}

// Changes only the styles whose flag is set; the others carry over from earlier records. A line
// index of 0, or one beyond the array, switches the line off.
void ShapeWalker::select(const ShapeRecord &r) {
    if (r.flags & 0x02) f0_ = fill(r.fill0);
    if (r.flags & 0x04) f1_ = fill(r.fill1);
    if (r.flags & 0x08) {
        line_ = nullptr;
        if (r.line && styles_ && r.line <= styles_->lines.size())
            line_ = &styles_->lines[r.line - 1];
    }
}

void ShapeWalker::segment(Point a, Point b) {
    if (line_ && mode_ == WalkMode::Draw) segments_.push_back(Segment{a, b, line_});
    // The same fill on both sides, or none on either, makes no boundary, so the edge is skipped;
    // its stroke has been recorded already.
    if (f0_ != f1_) dev_.add_edge(a.x, a.y, b.x, b.y, f0_, f1_, line_ == nullptr);
}

void ShapeWalker::curve(Point a, Point c, Point b) {
    flatten_curve(a, c, b, [this](Point from, Point to) { segment(from, to); });
}

// Each recorded segment becomes a four-cornered quad around its centre line, filled with the
// line's own fill.
void ShapeWalker::strokes() {
    double scale = matrix_scale(total_);
    for (const Segment &s : segments_) {
        double dx = double(s.b.x - s.a.x), dy = double(s.b.y - s.a.y);
        double len = std::hypot(dx, dy);
        // The width is cut to whole pixels before conversion to device units: 2.7 pixels strokes
        // as 2, and below one pixel the segment is skipped.
        double w = std::trunc(s.style->width * scale) * (1 << kFixedBits);
        if (len == 0 || w <= 0) continue;
        // Half the width along the normal. For dx = 100, dy = 0 and w = 64 this gives (0, 32), so
        // the quad reaches 32 units to either side. The zero-length test above protects the
        // division.
        int64_t nx = clamp_coord(-dy * w / (2 * len)), ny = clamp_coord(dx * w / (2 * len));
        Point p[4] = {{s.a.x + nx, s.a.y + ny},
                      {s.b.x + nx, s.b.y + ny},
                      {s.b.x - nx, s.b.y - ny},
                      {s.a.x - nx, s.a.y - ny}};
        FillStyle *f = &s.style->fill;
        for (int i = 0; i < 4; ++i)
            dev_.add_edge(p[i].x, p[i].y, p[(i + 1) % 4].x, p[(i + 1) % 4].y, f, nullptr, true);
        // Rendered quad by quad, so the edges of overlapping neighbours are not filled as one
        // outline.
        dev_.render_edges();
    }
}

// Reads end records of a morph up to the next one of the wanted kind (an edge, or a style
// change), following their moves.
bool ShapeWalker::next_end(ShapeRecord &out, ShapeRecord::Type wanted) {
    for (;;) {
        ShapeRecord r = next_record(end_, end_fill_bits_, end_line_bits_);
        // The out record is left untouched when the end data runs out, so the caller needs its own
        // fallback.
        if (r.type == ShapeRecord::End || r.type == ShapeRecord::Bad) return false;
        if (r.type == ShapeRecord::Style) {
            if (r.flags & 0x01) {
                end_x_ = r.move_x;
                end_y_ = r.move_y;
            }
            if (wanted == ShapeRecord::Style) {
                out = r;
                return true;
            }
            continue;
        }
        // Straight here stands for either kind of edge; a curve is returned as well.
        if (wanted != ShapeRecord::Style) {
            out = r;
            return true;
        }
    }
}

void ShapeWalker::run() {
    if (mode_ == WalkMode::Clip) dev_.set_clip_drawing(true);
    BitParser bp(shape_.bytes.data(), shape_.bytes.size());
    // A negative ratio means no morph position, and the start shape is drawn alone.
    const bool morph = shape_.is_morph() && args_.ratio >= 0;
    if (shape_.has_styles) {
        if (!new_styles(bp)) return;
    } else {
        // Glyph data starts directly with the index widths, since there are no style arrays before
        // them.
        fill_bits_ = int(bp.ubits(4));
        line_bits_ = int(bp.ubits(4));
        glyph_fill_.color = dev_.foreground();
        if (mode_ == WalkMode::Draw) prepare_solid(glyph_fill_, dev_, args_.cxform, ++order_);
    }
    if (morph) {
        // The end data carries its own index widths and no style arrays; the widths are needed
        // only to step over its style records correctly.
        end_.set(shape_.end_bytes.data(), shape_.end_bytes.size());
        end_fill_bits_ = int(end_.ubits(4));
        end_line_bits_ = int(end_.ubits(4));
    }
    // Ratio 0 gives s and 65535 gives exactly e; s = 100, e = 300 at 32768 gives 200. Outside a
    // morph the end value is ignored.
    auto lerp = [&](int64_t s, int64_t e) { return morph ? s + (e - s) * args_.ratio / 65535 : s; };
    int64_t x = 0, y = 0; // pen in twips
    for (;;) {
        ShapeRecord r = next_record(bp, fill_bits_, line_bits_);
        if (r.type == ShapeRecord::End || r.type == ShapeRecord::Bad) break;
        if (r.type == ShapeRecord::Style) {
            if (r.flags & 0x10) {
                if (!new_styles(bp)) break;
                // The old pointers refer to the previous arrays. Clearing them before select()
                // leaves only styles chosen by this very record.
                f0_ = f1_ = nullptr;
                line_ = nullptr;
            }
            select(r);
            if (r.flags & 0x01) {
                ShapeRecord e;
                // Moves the end data on to its next style change so that both outlines start the
                // new contour together; next_end also updates the end pen.
                if (morph) next_end(e, ShapeRecord::Style);
                // Moves are absolute positions, not offsets from the pen.
                x = r.move_x;
                y = r.move_y;
            }
            continue;
        }
        ShapeRecord e = r;
        int64_t ex0 = end_x_, ey0 = end_y_;
        // When the end data has no edge left, the start edge stands in, and both pens advance by
        // the same deltas.
        if (morph && !next_end(e, ShapeRecord::Straight)) e = r;
        if (morph && (e.type == ShapeRecord::Straight) != (r.type == ShapeRecord::Straight)) {
            // A straight edge against a curve becomes a curve with its control halfway.
            ShapeRecord &s = r.type == ShapeRecord::Straight ? r : e;
            s.type = ShapeRecord::Curve;
            // The anchor deltas must be taken before the control deltas are halved. They receive
            // the odd unit, so dx = 5 splits into 2 and 3 and the end point does not move.
            s.ax = s.dx - s.dx / 2;
            s.ay = s.dy - s.dy / 2;
            s.dx /= 2;
            s.dy /= 2;
        }
        int64_t sx0 = x, sy0 = y;
        Point a = to_device(lerp(sx0, ex0), lerp(sy0, ey0));
        if (r.type == ShapeRecord::Straight) {
            x += r.dx;
            y += r.dy;
            if (morph) {
                end_x_ += e.dx;
                end_y_ += e.dy;
            }
            segment(a, to_device(lerp(x, end_x_), lerp(y, end_y_)));
        } else {
            // The control point is relative to the pen and the anchor is relative to the control
            // point.
            int64_t cx = x + r.dx, cy = y + r.dy;
            x = cx + r.ax;
            y = cy + r.ay;
            int64_t ecx = end_x_ + e.dx, ecy = end_y_ + e.dy;
            if (morph) {
                end_x_ = ecx + e.ax;
                end_y_ = ecy + e.ay;
            }
            curve(a, to_device(lerp(cx, ecx), lerp(cy, ecy)),
                  to_device(lerp(x, end_x_), lerp(y, end_y_)));
        }
        // Keeps a long run of deltas from growing the pen beyond the 32-bit range.
        x = std::clamp<int64_t>(x, INT32_MIN, INT32_MAX);
        y = std::clamp<int64_t>(y, INT32_MIN, INT32_MAX);
    }
    // Fills have to be rendered first: strokes() renders after each quad and would otherwise take
    // the pending fill edges along with it.
    dev_.render_edges();
    if (mode_ == WalkMode::Clip)
        dev_.set_clip_drawing(false);
    else if (mode_ == WalkMode::Draw)
        strokes();
}

} // namespace

// The difference is taken in 64 bits because two extreme 32-bit values would overflow. Division
// cuts toward zero, so 10 to 20 at ratio 32767 gives 14.
int32_t morph_int(int32_t start, int32_t end, int ratio) {
    return int32_t(int64_t(start) + (int64_t(end) - start) * ratio / 65535);
}

bool Shape::draw(GraphicDevice &dev, const DrawArgs &args) {
    ShapeWalker(*this, dev, args, args.clip ? WalkMode::Clip : WalkMode::Draw).run();
    return true;
}

void Shape::get_region(GraphicDevice &dev, const DrawArgs &args) {
    ShapeWalker(*this, dev, args, WalkMode::Region).run();
}

Box Shape::bounds(const DisplayEntry *entry) const {
    // Without an entry there is no ratio, so a morph reports its start bounds.
    int ratio = entry ? entry->ratio : -1;
    if (!is_morph() || ratio < 0) return start_bounds;
    return Box{morph_int(start_bounds.xmin, end_bounds.xmin, ratio),
               morph_int(start_bounds.xmax, end_bounds.xmax, ratio),
               morph_int(start_bounds.ymin, end_bounds.ymin, ratio),
               morph_int(start_bounds.ymax, end_bounds.ymax, ratio)};
}

void read_shape(SwfParser &parser, BitParser &tag, int shape_kind) {
    auto shape = std::make_unique<Shape>(tag.u16(), shape_kind);
    shape->start_bounds = tag.rect();
    shape->alpha = shape_kind >= 3;
    // Kept so that bitmap fills can look up their characters each time the styles are read.
    shape->parser = &parser;
    if (shape_kind == 4) {
        shape->end_bounds = tag.rect();
        // Length of the start data that follows; what remains after it is the end shape. It is
        // checked against the bytes left before anything is copied.
        uint32_t offset = tag.u32();
        if (tag.overrun() || offset > tag.left()) return;
        const uint8_t *p = tag.bytes(offset);
        shape->bytes.assign(p, p + offset);
        shape->end_bytes.assign(tag.data() + tag.pos(), tag.data() + tag.size());
    } else {
        shape->bytes.assign(tag.data() + tag.pos(), tag.data() + tag.size());
    }
    // A damaged or empty tag registers no character, and the shape is freed on return. Otherwise
    // ownership passes to the parser.
    if (tag.overrun() || shape->bytes.empty()) return;
    parser.add_character(std::move(shape));
}

} // namespace swf
