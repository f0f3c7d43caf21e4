/*
 * Builds Flash movies in memory, from single bits up to a whole file. BitWriter packs bit fields
 * from the high bit down, stores integers low byte first, and pads to a byte boundary before whole
 * bytes. ShapeBuilder takes absolute pen positions and turns them into style tables and relative
 * edge records. SwfWriter wraps finished bodies in tags and collects them in call order, so a
 * definition has to be added before its use; finish() then puts the header in front. Actions
 * builds the records that go into action tags.
 */
#include "swf_writer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <zlib.h>

namespace swftest {

// Sends the low n bits of v, highest first, and drops the bits above them. bits(5, 3) followed by
// flush() gives 10100000, or 0xA0. With n == 0 nothing is written.
void BitWriter::bits(uint32_t v, int n) {
    for (int i = n - 1; i >= 0; --i) {
        acc_ = acc_ << 1 | ((v >> i) & 1);
        if (++used_ == 8) {
            out_.push_back(uint8_t(acc_));
            acc_ = 0;
            used_ = 0;
        }
    }
}

// Pads with zero bits: after 3 used bits it adds 5. On a byte boundary it adds nothing, so calling
// it twice does no harm.
void BitWriter::flush() {
    if (used_) bits(0, 8 - used_);
}

void BitWriter::u8(uint8_t v) {
    flush();
    out_.push_back(v);
}
// Low byte first: 0x1234 goes out as 34 12. Going through u8() also aligns the value to a byte.
void BitWriter::u16(uint16_t v) {
    u8(uint8_t(v));
    u8(uint8_t(v >> 8));
}
void BitWriter::u32(uint32_t v) {
    u16(uint16_t(v));
    u16(uint16_t(v >> 16));
}
void BitWriter::f32(float v) {
    uint32_t b;
    // Copies the bit pattern; a cast would convert the number to an integer instead.
    std::memcpy(&b, &v, 4);
    u32(b);
}
void BitWriter::str(const std::string &s) {
    flush();
    out_.insert(out_.end(), s.begin(), s.end());
    out_.push_back(0);
}
void BitWriter::raw(const Bytes &b) {
    flush();
    out_.insert(out_.end(), b.begin(), b.end());
}

// Finds the smallest width whose signed range holds v. 400 needs 10 bits, because 9 reach only
// 255; 0 and -1 need 1.
int BitWriter::sbits_for(int64_t v) {
    int n = 1;
    while (v < -(int64_t(1) << (n - 1)) || v >= (int64_t(1) << (n - 1)))
        ++n;
    return n;
}

// All four fields share the width of the widest. For 0, 1000, 0, 2000 that is 12 bits, so the
// record takes 5 + 48 bits, padded to 7 bytes. Note the argument order: both x values come before
// the y values.
void BitWriter::rect(int32_t xmin, int32_t xmax, int32_t ymin, int32_t ymax) {
    flush();
    int n = std::max({sbits_for(xmin), sbits_for(xmax), sbits_for(ymin), sbits_for(ymax)});
    bits(uint32_t(n), 5);
    sbits(xmin, n);
    sbits(xmax, n);
    sbits(ymin, n);
    sbits(ymax, n);
    flush();
}

// Scale and rotation are left out when they are 1 and 0, each behind a flag bit, while the
// translation is always written. Factors are 16.16 fixed point: 0.5 becomes 32768, which needs 17
// bits.
void BitWriter::matrix(const Mat &m) {
    flush();
    auto fixed = [](double v) { return int32_t(std::lround(v * 65536)); };
    bool scale = m.a != 1 || m.d != 1;
    bits(scale, 1);
    if (scale) {
        int n = std::max(sbits_for(fixed(m.a)), sbits_for(fixed(m.d)));
        bits(uint32_t(n), 5);
        sbits(fixed(m.a), n);
        sbits(fixed(m.d), n);
    }
    bool rotate = m.b != 0 || m.c != 0;
    bits(rotate, 1);
    if (rotate) {
        int n = std::max(sbits_for(fixed(m.c)), sbits_for(fixed(m.b)));
        bits(uint32_t(n), 5);
        // c goes out before b; swapped, a rotation would turn the other way.
        sbits(fixed(m.c), n);
        sbits(fixed(m.b), n);
    }
    int n = std::max(sbits_for(m.tx), sbits_for(m.ty));
    bits(uint32_t(n), 5);
    sbits(m.tx, n);
    sbits(m.ty, n);
    flush();
}

// Factors are stored in 256ths, so 1.0 is 256 and needs 10 bits. One width serves factors and
// offsets alike. Without alpha, the fourth pair is neither written nor counted in the width.
void BitWriter::cxform(const Cx &c, bool alpha) {
    flush();
    auto mul = [](double v) { return int32_t(std::lround(v * 256)); };
    int32_t m[4] = {mul(c.ra), mul(c.ga), mul(c.ba), mul(c.aa)};
    int32_t a[4] = {c.rb, c.gb, c.bb, c.ab};
    int count = alpha ? 4 : 3;
    int n = 1;
    for (int i = 0; i < count; ++i)
        n = std::max({n, sbits_for(m[i]), sbits_for(a[i])});
    // Both flags are set even when a part changes nothing, so factors and offsets are both
    // present.
    bits(3, 2);
    bits(uint32_t(n), 4);
    for (int i = 0; i < count; ++i)
        sbits(m[i], n);
    for (int i = 0; i < count; ++i)
        sbits(a[i], n);
    flush();
}

void BitWriter::rgba(Rgba c, bool alpha) {
    u8(c.r);
    u8(c.g);
    u8(c.b);
    // The caller's choice has to fit the tag, because the reader learns from the tag type whether
    // a fourth byte follows.
    if (alpha) u8(c.a);
}

ShapeBuilder::ShapeBuilder(std::vector<Fill> fills, std::vector<Line> lines, bool alpha)
    : fills_(std::move(fills)), lines_(std::move(lines)), alpha_(alpha) {}

// A move keeps its absolute position, as the format measures it from the shape's origin. Lines and
// curves are stored relative to the pen in px_ and py_.
ShapeBuilder &ShapeBuilder::move(int32_t x, int32_t y, int fill0, int fill1, int line) {
    recs_.push_back(Rec{0, x, y, 0, 0, fill0, fill1, line});
    px_ = x;
    py_ = y;
    return *this;
}

ShapeBuilder &ShapeBuilder::line_to(int32_t x, int32_t y) {
    recs_.push_back(Rec{1, x - px_, y - py_, 0, 0, 0, 0, 0});
    px_ = x;
    py_ = y;
    return *this;
}

// The control point is relative to the pen and the end point to the control point. From (600, 0),
// curve_to(1200, 0, 1200, 600) stores 600, 0, 0, 600.
ShapeBuilder &ShapeBuilder::curve_to(int32_t cx, int32_t cy, int32_t x, int32_t y) {
    recs_.push_back(Rec{2, cx - px_, cy - py_, x - cx, y - cy, 0, 0, 0});
    px_ = x;
    py_ = y;
    return *this;
}

// Runs clockwise on a y axis that points down, which keeps the inside on the right, so the fill
// goes in as fill1.
ShapeBuilder &ShapeBuilder::rect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int fill,
                                 int line) {
    move(x0, y0, 0, fill, line);
    line_to(x1, y0);
    line_to(x1, y1);
    line_to(x0, y1);
    line_to(x0, y0);
    return *this;
}

// Counts take one byte each, and the fills must come before the lines. The position in each list,
// from 1, is the index that move() refers to.
void ShapeBuilder::styles(BitWriter &w) const {
    w.u8(uint8_t(fills_.size()));
    for (const Fill &f : fills_) {
        switch (f.kind) {
        case Fill::Solid:
            w.u8(0);
            w.rgba(f.color, alpha_);
            break;
        case Fill::Linear:
        case Fill::Radial:
            w.u8(f.kind == Fill::Linear ? 0x10 : 0x12);
            w.matrix(f.matrix);
            w.u8(uint8_t(f.stops.size()));
            for (const Stop &s : f.stops) {
                w.u8(s.ratio);
                w.rgba(s.color, alpha_);
            }
            break;
        case Fill::BitmapRepeat:
        case Fill::BitmapClip:
            w.u8(f.kind == Fill::BitmapRepeat ? 0x40 : 0x41);
            w.u16(f.bitmap);
            w.matrix(f.matrix);
            break;
        }
    }
    w.u8(uint8_t(lines_.size()));
    for (const Line &l : lines_) {
        w.u16(l.width);
        w.rgba(l.color, alpha_);
    }
}

// Index 0 means no style, so count styles need count + 1 values: 3 fit in 2 bits, 4 need 3, and an
// empty list needs none.
static int index_bits(size_t count) {
    int n = 0;
    while ((size_t(1) << n) <= count)
        ++n;
    return n;
}

void ShapeBuilder::records(BitWriter &w) {
    int fb = index_bits(fills_.size()), lb = index_bits(lines_.size());
    if (fills_.empty()) fb = 1; // glyphs select the built-in fill with index 1
    w.bits(uint32_t(fb), 4);
    w.bits(uint32_t(lb), 4);
    for (const Rec &r : recs_) {
        if (r.kind == 0) {
            w.bits(0, 1);
            // Each move writes its position and both fills again, even unchanged ones. The line
            // bit is left out when there are no line styles, as the index would have no bits.
            uint32_t flags = 0x01 | 0x02 | 0x04 | (lb ? 0x08 : 0);
            w.bits(flags, 5);
            int n = std::max(BitWriter::sbits_for(r.a), BitWriter::sbits_for(r.b));
            w.bits(uint32_t(n), 5);
            w.sbits(r.a, n);
            w.sbits(r.b, n);
            w.bits(uint32_t(r.f0), fb);
            w.bits(uint32_t(r.f1), fb);
            if (lb) w.bits(uint32_t(r.ln), lb);
        } else if (r.kind == 1) {
            // The format stores the width less 2, so a width below 2 has to be raised. Lines are
            // written in the general form with both deltas, even when one is 0.
            int n = std::max({BitWriter::sbits_for(r.a), BitWriter::sbits_for(r.b), 2});
            w.bits(1, 1);
            w.bits(1, 1);
            w.bits(uint32_t(n - 2), 4);
            w.bits(1, 1);
            w.sbits(r.a, n);
            w.sbits(r.b, n);
        } else {
            int n = std::max({BitWriter::sbits_for(r.a), BitWriter::sbits_for(r.b),
                              BitWriter::sbits_for(r.c), BitWriter::sbits_for(r.d), 2});
            w.bits(1, 1);
            w.bits(0, 1);
            w.bits(uint32_t(n - 2), 4);
            w.sbits(r.a, n);
            w.sbits(r.b, n);
            w.sbits(r.c, n);
            w.sbits(r.d, n);
        }
    }
    // A non-edge record with no flags ends the shape.
    w.bits(0, 6);
    w.flush();
}

Bytes ShapeBuilder::finish() {
    BitWriter w;
    styles(w);
    records(w);
    return w.bytes();
}

// Leaves out the style tables, for glyphs and morph edges, whose styles are absent or stored
// elsewhere.
Bytes ShapeBuilder::records_only() {
    BitWriter w;
    records(w);
    return w.bytes();
}

Bytes tag_bytes(int code, const Bytes &body, bool long_header) {
    BitWriter w;
    // The short header keeps the length in six bits: code 9 with 3 bytes gives 9 << 6 | 3 = 579.
    // The value 63 announces a 32-bit length, so a body of 63 bytes already needs the long form.
    if (body.size() >= 63 || long_header) {
        w.u16(uint16_t(code << 6 | 63));
        w.u32(uint32_t(body.size()));
    } else {
        w.u16(uint16_t(code << 6 | body.size()));
    }
    w.raw(body);
    return w.bytes();
}

// There are 20 units to a pixel. The values are in the order that rect() takes them.
SwfWriter::SwfWriter(int width_px, int height_px, double rate, int version)
    : rect_{0, width_px * 20, 0, height_px * 20}, rate_(rate), version_(version) {}

void SwfWriter::tag(int code, const Bytes &body, bool long_header) {
    Bytes t = tag_bytes(code, body, long_header);
    body_.insert(body_.end(), t.begin(), t.end());
}

void SwfWriter::background(uint8_t r, uint8_t g, uint8_t b) {
    tag(9, {r, g, b});
}

void SwfWriter::show_frame() {
    tag(1, {});
    // finish() puts this count in the header unless frame_count_ gives another.
    ++frames_;
}

void SwfWriter::shape(uint16_t id, int32_t xmin, int32_t xmax, int32_t ymin, int32_t ymax,
                      ShapeBuilder &builder, int shape_tag) {
    BitWriter w;
    w.u16(id);
    w.rect(xmin, xmax, ymin, ymax);
    w.raw(builder.finish());
    tag(shape_tag, w.bytes());
}

void SwfWriter::rect_shape(uint16_t id, int32_t x0, int32_t y0, int32_t x1, int32_t y1, Fill fill) {
    ShapeBuilder b({fill}, {}, true);
    b.rect(x0, y0, x1, y1, 1);
    shape(id, x0, x1, y0, y1, b);
}

void SwfWriter::place(uint16_t id, uint16_t depth, const Mat &m) {
    BitWriter w;
    w.u16(id);
    w.u16(depth);
    w.matrix(m);
    tag(4, w.bytes());
}

// A negative id moves what is already at the depth. The optional fields must follow in the order
// below and match their flags. Ratio 0 is written, as -1 means none. Depth 2, id 1 and clip depth
// 3 alone give flags 0x42 and a body of 7 bytes.
void SwfWriter::place2(uint16_t depth, int id, const Mat *m, const Cx *cx, const std::string &name,
                       int clip_depth, int ratio) {
    BitWriter w;
    uint8_t flags = (id >= 0 ? 0x02 : 0x01) | (m ? 0x04 : 0) | (cx ? 0x08 : 0) |
                    (ratio >= 0 ? 0x10 : 0) | (name.empty() ? 0 : 0x20) | (clip_depth ? 0x40 : 0);
    w.u8(flags);
    w.u16(depth);
    if (id >= 0) w.u16(uint16_t(id));
    if (m) w.matrix(*m);
    if (cx) w.cxform(*cx, true);
    if (ratio >= 0) w.u16(uint16_t(ratio));
    if (!name.empty()) w.str(name);
    if (clip_depth) w.u16(uint16_t(clip_depth));
    tag(26, w.bytes());
}

void SwfWriter::font2(uint16_t id, const Bytes &glyph, uint8_t code, int16_t ascent,
                      int16_t descent, int16_t advance, int32_t xmin, int32_t xmax, int32_t ymin,
                      int32_t ymax) {
    BitWriter f;
    f.u16(id);
    f.u16(0x80); // layout
    f.u8(1);
    f.u8('F');
    f.u16(1);
    // Offsets count from the start of this table, which holds two of 2 bytes: the glyph begins at
    // 4, and the code table right after the glyph.
    f.u16(4);
    f.u16(uint16_t(4 + glyph.size()));
    f.raw(glyph);
    f.u8(code);
    f.u16(uint16_t(ascent));
    f.u16(uint16_t(descent));
    f.u16(0);
    f.u16(uint16_t(advance));
    f.rect(xmin, xmax, ymin, ymax);
    // No kerning pairs.
    f.u16(0);
    tag(48, f.bytes());
}

Bytes deflate_bytes(const Bytes &in) {
    // compressBound() gives enough room for the worst case. compress() then replaces size with the
    // real length, to which the buffer is cut.
    uLongf size = compressBound(uLong(in.size()));
    Bytes out(size);
    compress(out.data(), &size, in.data(), uLong(in.size()));
    out.resize(size);
    return out;
}

// Format 3 puts the palette in front of the pixels, inside the compressed data. The palette must
// not be empty there, because its size is stored less 1. The caller supplies rows already padded
// to four bytes.
void SwfWriter::lossless(uint16_t id, int format, int width, int height, const Bytes &pixels,
                         const std::vector<Rgba> &palette, bool alpha) {
    BitWriter w;
    w.u16(id);
    w.u8(uint8_t(format));
    w.u16(uint16_t(width));
    w.u16(uint16_t(height));
    Bytes raw;
    if (format == 3) {
        w.u8(uint8_t(palette.size() - 1));
        for (const Rgba &c : palette) {
            raw.push_back(c.r);
            raw.push_back(c.g);
            raw.push_back(c.b);
            if (alpha) raw.push_back(c.a);
        }
    }
    raw.insert(raw.end(), pixels.begin(), pixels.end());
    w.raw(deflate_bytes(raw));
    tag(alpha ? 36 : 20, w.bytes());
}

void SwfWriter::sprite(uint16_t id, uint16_t frames, const Bytes &inner_tags) {
    BitWriter w;
    w.u16(id);
    w.u16(frames);
    w.raw(inner_tags);
    tag(39, w.bytes());
}

Bytes SwfWriter::finish(bool compressed) {
    BitWriter h;
    h.rect(rect_[0], rect_[1], rect_[2], rect_[3]);
    h.u16(uint16_t(std::lround(rate_ * 256)));
    h.u16(uint16_t(frame_count_ >= 0 ? frame_count_ : frames_));
    Bytes rest = h.bytes();
    rest.insert(rest.end(), body_.begin(), body_.end());
    Bytes file = {uint8_t(compressed ? 'C' : 'F'), 'W', 'S', uint8_t(version_)};
    // Taken before compression, because the header holds the uncompressed size, including its own
    // 8 bytes.
    uint32_t length = uint32_t(rest.size() + 8);
    for (int i = 0; i < 4; ++i)
        file.push_back(uint8_t(length >> (8 * i)));
    if (compressed) rest = deflate_bytes(rest);
    file.insert(file.end(), rest.begin(), rest.end());
    return file;
}

// The first 8 bytes stay plain and their length field still holds, as it counts uncompressed
// bytes. The input must therefore have at least 8 bytes.
Bytes to_compressed(const Bytes &plain) {
    Bytes out(plain.begin(), plain.begin() + 8);
    out[0] = 'C';
    Bytes packed = deflate_bytes(Bytes(plain.begin() + 8, plain.end()));
    out.insert(out.end(), packed.begin(), packed.end());
    return out;
}

// A 16-bit length, low byte first, follows the code and does not count these three header bytes.
Actions &Actions::record(uint8_t c, const Bytes &data) {
    out_.push_back(c);
    out_.push_back(uint8_t(data.size()));
    out_.push_back(uint8_t(data.size() >> 8));
    out_.insert(out_.end(), data.begin(), data.end());
    return *this;
}

Actions &Actions::push_string(const std::string &s) {
    // The leading 0 marks the pushed value as a string; push_number() uses 1 for a float.
    Bytes d{0};
    d.insert(d.end(), s.begin(), s.end());
    d.push_back(0);
    return record(0x96, d);
}

Actions &Actions::push_number(float v) {
    uint32_t b;
    std::memcpy(&b, &v, 4);
    // The float's bits go out low byte first: 1.0 is 0x3F800000 and gives 1, 0, 0, 0x80, 0x3F.
    return record(0x96, {1, uint8_t(b), uint8_t(b >> 8), uint8_t(b >> 16), uint8_t(b >> 24)});
}

Actions &Actions::go_to(uint16_t frame) {
    return record(0x81, {uint8_t(frame), uint8_t(frame >> 8)});
}

Actions &Actions::set_target(const std::string &s) {
    Bytes d(s.begin(), s.end());
    d.push_back(0);
    return record(0x8B, d);
}

} // namespace swftest
