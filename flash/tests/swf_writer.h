// A small SWF writer for the tests, the fuzz seeds and the benchmark: each fixture is built
// from these pieces, so it states exactly what the picture must be.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace swftest {

using Bytes = std::vector<uint8_t>;

struct Rgba {
    uint8_t r, g, b, a = 255;
};

struct Mat {
    double a = 1, b = 0, c = 0, d = 1; // b x-from-y, c y-from-x
    int32_t tx = 0, ty = 0;
    static Mat translate(int32_t x, int32_t y) { return Mat{1, 0, 0, 1, x, y}; }
    static Mat scale(double sx, double sy, int32_t x = 0, int32_t y = 0) {
        return Mat{sx, 0, 0, sy, x, y};
    }
};

struct Cx {
    double ra = 1, ga = 1, ba = 1, aa = 1;
    int rb = 0, gb = 0, bb = 0, ab = 0;
};

class BitWriter {
public:
    void bits(uint32_t v, int n);
    void sbits(int32_t v, int n) { bits(uint32_t(v), n); }
    void flush();
    void u8(uint8_t v);
    void u16(uint16_t v);
    void u32(uint32_t v);
    void f32(float v);
    void str(const std::string &s);
    void raw(const Bytes &b);
    void rect(int32_t xmin, int32_t xmax, int32_t ymin, int32_t ymax);
    void matrix(const Mat &m);
    void cxform(const Cx &c, bool alpha);
    void rgba(Rgba c, bool alpha);
    static int sbits_for(int64_t v);
    Bytes &bytes() {
        flush();
        return out_;
    }

private:
    Bytes out_;
    uint32_t acc_ = 0;
    int used_ = 0;
};

struct Stop {
    uint8_t ratio;
    Rgba color;
};

struct Fill {
    enum Kind { Solid, Linear, Radial, BitmapRepeat, BitmapClip } kind = Solid;
    Rgba color{0, 0, 0};
    std::vector<Stop> stops;
    Mat matrix;
    uint16_t bitmap = 0;
    static Fill solid(Rgba c) { return Fill{Solid, c, {}, {}, 0}; }
};

struct Line {
    uint16_t width;
    Rgba color;
};

// Shape records in twips, with 1-based style indexes (0 = none).
class ShapeBuilder {
public:
    ShapeBuilder(std::vector<Fill> fills, std::vector<Line> lines, bool alpha);
    ShapeBuilder &move(int32_t x, int32_t y, int fill0, int fill1, int line);
    ShapeBuilder &line_to(int32_t x, int32_t y);
    ShapeBuilder &curve_to(int32_t cx, int32_t cy, int32_t x, int32_t y);
    // A closed axis-aligned rectangle with fill1 inside (drawn clockwise on screen).
    ShapeBuilder &rect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int fill, int line = 0);
    Bytes finish();       // styles and records, ready for a DefineShape body after id and bounds
    Bytes records_only(); // a glyph: bit widths and records without styles

private:
    void styles(BitWriter &w) const;
    void records(BitWriter &w);
    std::vector<Fill> fills_;
    std::vector<Line> lines_;
    bool alpha_;
    struct Rec {
        int kind; // 0 move, 1 line, 2 curve
        int32_t a, b, c, d;
        int f0, f1, ln;
    };
    std::vector<Rec> recs_;
    int32_t px_ = 0, py_ = 0;
};

class SwfWriter {
public:
    SwfWriter(int width_px, int height_px, double rate = 12, int version = 6);

    void tag(int code, const Bytes &body, bool long_header = false);
    void background(uint8_t r, uint8_t g, uint8_t b);
    void show_frame();
    void end() { tag(0, {}); }
    // Shape 3 (colours with alpha) with its bounds.
    void shape(uint16_t id, int32_t xmin, int32_t xmax, int32_t ymin, int32_t ymax,
               ShapeBuilder &builder, int shape_tag = 32);
    void rect_shape(uint16_t id, int32_t x0, int32_t y0, int32_t x1, int32_t y1, Fill fill);
    void place(uint16_t id, uint16_t depth, const Mat &m = {});
    void place2(uint16_t depth, int id, const Mat *m = nullptr, const Cx *cx = nullptr,
                const std::string &name = {}, int clip_depth = 0, int ratio = -1);
    void remove2(uint16_t depth) {
        BitWriter w;
        w.u16(depth);
        tag(28, w.bytes());
    }
    void action(const Bytes &actions) { tag(12, actions); }
    void lossless(uint16_t id, int format, int width, int height, const Bytes &pixels,
                  const std::vector<Rgba> &palette = {}, bool alpha = false);
    void sprite(uint16_t id, uint16_t frames, const Bytes &inner_tags);
    // DefineFont2 with one glyph (records without styles) and its layout.
    void font2(uint16_t id, const Bytes &glyph, uint8_t code, int16_t ascent, int16_t descent,
               int16_t advance, int32_t xmin, int32_t xmax, int32_t ymin, int32_t ymax);

    // Raw tag bytes written so far (for sprite bodies).
    Bytes &body() { return body_; }
    void set_frame_count(int n) { frame_count_ = n; }
    void set_frame_twips(int32_t xmin, int32_t xmax, int32_t ymin, int32_t ymax) {
        rect_[0] = xmin, rect_[1] = xmax, rect_[2] = ymin, rect_[3] = ymax;
    }
    Bytes finish(bool compressed = false);

private:
    int32_t rect_[4];
    double rate_;
    int version_;
    int frames_ = 0, frame_count_ = -1;
    Bytes body_;
};

// Action list helpers.
class Actions {
public:
    Actions &code(uint8_t c) {
        out_.push_back(c);
        return *this;
    }
    Actions &record(uint8_t c, const Bytes &data);
    Actions &push_string(const std::string &s);
    Actions &push_number(float v);
    Actions &go_to(uint16_t frame);
    Actions &jump(int16_t offset) { return record(0x99, {uint8_t(offset), uint8_t(offset >> 8)}); }
    Actions &branch(int16_t offset) {
        return record(0x9D, {uint8_t(offset), uint8_t(offset >> 8)});
    }
    Actions &set_target(const std::string &s);
    Bytes finish() {
        Bytes b = out_;
        b.push_back(0);
        return b;
    }
    size_t size() const { return out_.size(); }

private:
    Bytes out_;
};

Bytes tag_bytes(int code, const Bytes &body, bool long_header = false);
// The bytes as one zlib stream.
Bytes deflate_bytes(const Bytes &in);
// The same movie with its body compressed ("CWS").
Bytes to_compressed(const Bytes &plain);

} // namespace swftest
