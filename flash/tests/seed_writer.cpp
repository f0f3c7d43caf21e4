// Writes the fuzz seeds: small movies that between them use every tag family the reader
// knows, plain and compressed. Usage: flash_seed_writer <folder>
#include "fixture_movies.h"
#include "swf_writer.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

using namespace swftest;

namespace {

// The bounds of 1280 by 960 are the 64 by 48 pixels times 20. The second frame turns the shape
// without defining anything new.
Bytes shapes_movie() {
    SwfWriter w(64, 48);
    w.background(30, 60, 90);
    Fill lin;
    lin.kind = Fill::Linear;
    lin.stops = {{0, {255, 0, 0}}, {128, {0, 255, 0, 128}}, {255, {0, 0, 255}}};
    lin.matrix = Mat::scale(0.05, 0.05, 600, 500);
    Fill rad = lin;
    rad.kind = Fill::Radial;
    // Style indices count from 1: fill 1 is the solid colour, 2 the linear gradient and 3 the
    // radial one; 0 means none. The second line style has width 0.
    ShapeBuilder b({Fill::solid({200, 100, 0}), lin, rad}, {{40, {0, 0, 0}}, {0, {9, 9, 9}}}, true);
    b.rect(0, 0, 600, 400, 1, 1);
    // The path has to come back to its start at (600, 0) to enclose the area it fills.
    b.move(600, 0, 0, 2, 2).curve_to(1200, 0, 1200, 600).line_to(600, 600).line_to(600, 0);
    b.rect(100, 500, 900, 900, 3, 0);
    w.shape(1, 0, 1280, 0, 960, b);
    Mat m = Mat::translate(20, 20);
    Cx cx;
    cx.ra = 0.5;
    cx.gb = 40;
    w.place2(1, 1, &m, &cx);
    w.show_frame();
    Mat turn{0.7, -0.7, 0.7, 0.7, 600, 0};
    // The id of -1 makes this a move, so the shape already at depth 1 keeps its place and takes
    // the new matrix.
    w.place2(1, -1, &turn);
    w.show_frame();
    w.end();
    return w.finish();
}

Bytes bitmaps_movie() {
    SwfWriter w(32, 32);
    // Rows are padded to four bytes, so 3 x 2 one-byte pixels take 8 bytes.
    w.lossless(2, 3, 3, 2, Bytes(8, 1), {{255, 0, 0}, {0, 255, 0, 100}}, true);
    w.lossless(3, 5, 2, 2, {255, 224, 0, 0, 0, 0, 224, 0, 128, 0, 0, 224, 255, 224, 224, 224});
    // Two bytes a pixel make 6 for the row, padded to 8. No fill uses bitmap 4; it is here to be
    // read.
    w.lossless(4, 4, 3, 1, {0x7C, 0x00, 0x03, 0xE0, 0x00, 0x1F, 0, 0});
    Fill rep;
    rep.kind = Fill::BitmapRepeat;
    rep.bitmap = 2;
    // One bitmap pixel covers 40 units, or 2 screen pixels. Bitmap 2 is thus 120 units wide and
    // repeats within the 320 it has to fill.
    rep.matrix = Mat::scale(40, 40);
    Fill clip = rep;
    clip.kind = Fill::BitmapClip;
    clip.bitmap = 3;
    ShapeBuilder b({rep, clip}, {}, true);
    b.rect(0, 0, 320, 640, 1).rect(320, 0, 640, 640, 2);
    w.shape(1, 0, 640, 0, 640, b);
    w.place(1, 1);
    w.show_frame();
    w.end();
    return w.finish();
}

Bytes timeline_movie() {
    SwfWriter w(40, 40);
    w.rect_shape(1, 0, 0, 200, 200, Fill::solid({255, 0, 0}));
    // Serves only to collect tags for the sprite. finish() is not called on it, so its size goes
    // nowhere.
    SwfWriter inner(1, 1);
    inner.place(1, 1);
    inner.show_frame();
    Mat m = Mat::translate(100, 100);
    inner.place2(1, -1, &m);
    inner.show_frame();
    inner.end();
    // The count of 2 has to match the show_frame() calls made on inner.
    w.sprite(5, 2, inner.body());
    w.place2(1, 5, nullptr, nullptr, "s");
    // Clip depth 3 turns the shape at depth 2 into a mask for what lies above it up to depth 3.
    w.place2(2, 1, nullptr, nullptr, {}, 3);
    Actions a;
    a.push_string("s").push_number(0).push_number(33).code(0x23);
    a.push_string("v").push_string("abc").code(0x1D);
    a.push_string("v").code(0x1C).push_number(1).push_number(1).code(0x15).code(0x26);
    a.set_target("s").code(0x06).set_target("");
    a.push_number(0).branch(3).go_to(1);
    // Added before show_frame(), which makes the actions part of the first frame.
    w.action(a.finish());
    w.tag(43, {'s', 't', 'a', 'r', 't', 0});
    w.show_frame();
    w.remove2(2);
    w.show_frame();
    w.end();
    return w.finish();
}

// Font 5 with the one glyph "A" of an arrow shape.
void glyph_font(SwfWriter &w) {
    // Without fill styles, records() still writes one-bit fill indices, so fill 1 can be selected.
    // The glyph lies above the baseline, where y is negative.
    ShapeBuilder g({}, {}, false);
    g.move(0, -1000, 0, 1, 0).line_to(800, -1000).line_to(400, 0).line_to(0, -1000);
    w.font2(5, g.records_only(), 'A', 800, 200, 900, 0, 800, -1000, 0);
}

// Text field 7 in font 5, bound to the variable "field", with its layout.
void field(SwfWriter &w, std::uint16_t flags, const char *initial) {
    BitWriter e;
    e.u16(7);
    e.rect(0, 1600, 0, 400);
    // These bits announce which optional parts follow, so a part added or dropped below needs its
    // bit changed too.
    e.u16(flags | 0x01 | 0x04 | 0x80 | 0x2000);
    e.u16(5);
    e.u16(300);
    e.rgba({200, 0, 0, 255}, true);
    e.u8(0);
    e.u16(20);
    e.u16(20);
    e.u16(0);
    e.u16(40);
    e.str("field");
    e.str(initial);
    w.tag(37, e.bytes());
}

Bytes text_movie() {
    SwfWriter w(80, 40);
    // The font goes first because the text and the field both refer to it by id 5.
    glyph_font(w);
    BitWriter t;
    t.u16(6);
    t.rect(0, 1600, 0, 800);
    t.matrix(Mat{});
    // The two counts give the widths of a glyph index and an advance, 1 and 10 bits. 400 needs all
    // 10, being signed. Two glyphs take 22 bits, and flush() pads them to 3 bytes.
    t.u8(1);
    t.u8(10);
    t.u8(0x80 | 0x08 | 0x04 | 0x02);
    t.u16(5);
    t.rgba({0, 0, 0, 255}, true);
    t.u16(600);
    // The height belongs to the font id above, but the record format puts it after the colour and
    // the offset.
    t.u16(300);
    t.u8(2);
    t.bits(0, 1);
    t.bits(400, 10);
    t.bits(0, 1);
    t.bits(400, 10);
    t.flush();
    // A zero byte ends the list of records.
    t.u8(0);
    w.tag(33, t.bytes());
    field(w, 0x800, "AA\rA");
    w.place(6, 1);
    Mat down = Mat::translate(0, 400);
    w.place2(2, 7, &down);
    w.show_frame();
    w.end();
    return w.finish();
}

Bytes button_movie() {
    SwfWriter w(40, 40);
    w.rect_shape(1, 0, 0, 400, 400, Fill::solid({255, 0, 0}));
    w.rect_shape(2, 0, 0, 400, 400, Fill::solid({0, 255, 0}));
    BitWriter b;
    b.u16(3);
    b.u8(0);
    // A zero offset says that no actions follow the button records.
    b.u16(0);
    // The state bits 0x09 and 0x06 do not overlap and together give 0x0F, so one of the two shapes
    // shows in each of the four states.
    b.u8(0x09);
    b.u16(1);
    b.u16(1);
    b.matrix(Mat{});
    b.cxform(Cx{}, true);
    b.u8(0x06);
    b.u16(2);
    b.u16(2);
    b.matrix(Mat{});
    b.cxform(Cx{}, true);
    b.u8(0);
    w.tag(34, b.bytes());
    BitWriter s;
    s.u16(9);
    s.u8(0x10 | 0x02);
    s.u32(8);
    s.raw({0x80, 0, 0, 0, 0, 0, 0, 0});
    w.tag(14, s.bytes());
    w.place(3, 1);
    w.show_frame();
    w.end();
    return w.finish();
}

// JPEG bitmaps of every kind: own tables, shared tables and with an alpha plane.
Bytes jpeg_movie() {
    SwfWriter w(32, 32);
    BitWriter own;
    own.u16(2);
    own.raw(tiny_jpeg(200, 40, 40));
    w.tag(21, own.bytes());
    auto [tables, image] = shared_table_jpeg(20, 200, 20);
    // The tables have to come before the image that is decoded with them.
    w.tag(8, tables);
    BitWriter shared;
    shared.u16(3);
    shared.raw(image);
    w.tag(6, shared.bytes());
    const Bytes jpeg = tiny_jpeg(0, 0, 250);
    // One byte for each of the 8 x 8 pixels, about half opaque.
    const Bytes alpha = deflate_bytes(Bytes(64, 128));
    BitWriter with_alpha;
    with_alpha.u16(4);
    // The JPEG's length tells the reader where the alpha plane begins.
    with_alpha.u32(uint32_t(jpeg.size()));
    with_alpha.raw(jpeg);
    with_alpha.raw(alpha);
    w.tag(35, with_alpha.bytes());
    std::vector<Fill> fills;
    for (uint16_t id : {2, 3, 4}) {
        Fill f;
        f.kind = id == 3 ? Fill::BitmapClip : Fill::BitmapRepeat;
        f.bitmap = id;
        // At 20 units to a bitmap pixel, an 8 pixel bitmap covers 160, so a repeating fill tiles 4
        // times down the height of 640.
        f.matrix = Mat::scale(20, 20);
        fills.push_back(f);
    }
    ShapeBuilder b(fills, {}, true);
    b.rect(0, 0, 200, 640, 1).rect(200, 0, 400, 640, 2).rect(400, 0, 640, 640, 3);
    w.shape(1, 0, 640, 0, 640, b);
    w.place(1, 1);
    w.show_frame();
    w.end();
    return w.finish();
}

// Buttons whose actions run: a plain button's press actions and a conditional button's
// transition and key actions.
Bytes button_actions_movie() {
    SwfWriter w(40, 40);
    w.rect_shape(1, 0, 0, 400, 400, Fill::solid({255, 0, 0}));
    BitWriter plain;
    plain.u16(2);
    plain.u8(0x0F);
    plain.u16(1);
    plain.u16(1);
    plain.matrix(Mat{});
    plain.u8(0);
    Actions press;
    press.push_string("v").push_number(1).code(0x1D).code(0x06);
    plain.raw(press.finish());
    w.tag(7, plain.bytes());
    Actions over, key;
    over.push_string("v").push_number(2).code(0x1D).go_to(0);
    key.code(0x07);
    const Bytes over_code = over.finish(), key_code = key.finish();
    BitWriter cond;
    cond.u16(3);
    cond.u8(0);
    cond.u16(2 + 1 + 2 + 2 + 1 + 1 + 1); // past the one record (matrix and cxform one byte each)
    cond.u8(0x0F);
    cond.u16(1);
    cond.u16(2);
    cond.matrix(Mat{});
    cond.cxform(Cx{}, true);
    cond.u8(0);
    // The size includes its own two bytes and the two of the condition, so it spans the whole
    // block. The last block has 0 here instead.
    cond.u16(uint16_t(4 + over_code.size()));
    cond.u16(0x0001 | 0x0004 | 0x0008);
    cond.raw(over_code);
    cond.u16(0);
    // The key code sits above the nine transition bits: 13 << 9 is 6656, with no transition set.
    cond.u16(uint16_t(13 << 9));
    cond.raw(key_code);
    w.tag(34, cond.bytes());
    w.place(2, 1);
    w.place(3, 2);
    w.show_frame();
    w.show_frame();
    w.end();
    return w.finish();
}

// A text field whose variable a frame action changes, so that it is laid out again.
Bytes field_refresh_movie() {
    // The change is made in the second frame, when the field has already been placed with its
    // first text.
    SwfWriter w(80, 40);
    glyph_font(w);
    field(w, 0, "A");
    w.place(7, 1);
    w.show_frame();
    Actions a;
    a.push_string("field").push_string("AAA\rA").code(0x1D);
    w.action(a.finish());
    w.show_frame();
    w.end();
    return w.finish();
}

} // namespace

// Writes each movie twice, for example shapes.swf and shapes_cws.swf. The folder must exist, since
// fopen() does not create it. The result is 2 for wrong usage and 1 at the first file that cannot
// be written, which leaves the earlier files in place.
int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    std::vector<std::pair<std::string, Bytes>> seeds = {
        {"shapes", shapes_movie()},
        {"bitmaps", bitmaps_movie()},
        {"timeline", timeline_movie()},
        {"text", text_movie()},
        {"button", button_movie()},
        {"jpeg", jpeg_movie()},
        {"morph", morph_movie(20000)},
        {"button_actions", button_actions_movie()},
        {"field_refresh", field_refresh_movie()},
    };
    for (auto &[name, bytes] : seeds)
        for (bool compressed : {false, true}) {
            Bytes out = compressed ? to_compressed(bytes) : bytes;
            std::string path =
                std::string(argv[1]) + "/" + name + (compressed ? "_cws" : "") + ".swf";
            std::FILE *f = std::fopen(path.c_str(), "wb");
            // A short write counts as a failure too, so that a truncated seed does not go
            // unnoticed.
            if (!f || std::fwrite(out.data(), 1, out.size(), f) != out.size()) {
                std::fprintf(stderr, "cannot write %s\n", path.c_str());
                return 1;
            }
            std::fclose(f);
        }
    return 0;
}
