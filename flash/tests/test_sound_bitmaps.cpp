// Sounds decoded into memory, bitmap decoding, and the matrix and colour-transform rules.
#include "engine_support.h"
#include "test_support.h"

#include "fixture_movies.h"

#include "swf/bitmap.h"
#include "swf/curve.h"
#include "swf/geometry.h"
#include "swf/sound.h"

#include <cstdio>
#include <functional>
#include <gtest/gtest.h>

using namespace swftest;

namespace {

// Packs bit fields most significant first.
struct Bits {
    BitWriter w;
    // Appends the low n bits of v and returns the object, so that a stream can be written as one
    // chain of fields.
    Bits &put(uint32_t v, int n) {
        w.bits(v, n);
        return *this;
    }
};

// Gives null both when the id is undefined and when it belongs to another type of character, so a
// test's null check covers both.
template <class T> T *character(LoadedMovie &m, uint16_t id) {
    return dynamic_cast<T *>(m.parser().find(id));
}

// A 10 x 10 pixel movie filled with bitmap 7 at one pixel per bitmap pixel; define writes
// the bitmap (and anything else the movie needs first).
Bytes bitmap_square(const std::function<void(SwfWriter &)> &define) {
    SwfWriter w(10, 10);
    // Runs before the shape is written, so that bitmap 7 stands in the file ahead of the fill that
    // refers to it.
    define(w);
    Fill f;
    f.kind = Fill::BitmapRepeat;
    f.bitmap = 7;
    f.matrix = Mat::scale(20, 20);
    ShapeBuilder b({f}, {}, true);
    b.rect(0, 0, 200, 200, 1);
    w.shape(1, 0, 200, 0, 200, b);
    w.place(1, 1);
    w.show_frame();
    w.end();
    return w.finish();
}

} // namespace

TEST(Sound, AdpcmHeadersEvery4096Frames) {
    Bits b;
    // The 2-bit field holds the code size less two, so 2 means 4 bits. It is written once for the
    // stream, whereas the 16-bit sample and 6-bit step index return with each header.
    b.put(2, 2); // 4-bit codes
    b.put(uint16_t(1000), 16).put(0, 6);
    // The header's own sample is frame 0 and 4095 codes follow, which makes 4096 frames. The next
    // 22 bits are again a header, and a decoder that read them as codes would miss the -500.
    for (int i = 1; i < 4096; ++i)
        b.put(0, 4);
    b.put(uint16_t(-500), 16).put(10, 6);
    Bytes data = b.w.bytes();
    std::vector<int16_t> out(4097);
    EXPECT_EQ(swf::decode_adpcm(data.data(), data.size(), false, 4097, out.data(), out.size()),
              4097u);
    EXPECT_EQ(out[0], 1000);
    EXPECT_EQ(out[4096], -500);
    // A code of 0 adds step >> 3 each time: 7 >> 3 = 0 at step index 0.
    EXPECT_EQ(out[1], 1000);
}

TEST(Sound, FiveBitSignOnlySubtractsStepOverSixteen) {
    Bits b;
    // Size field 3 means 5-bit codes, and 0x10 has just the sign bit set. With no magnitude bits
    // the change is the rounding term alone: 337 >> 4 = 21, so the second sample is -21.
    b.put(3, 2).put(0, 16).put(40, 6).put(0x10, 5);
    Bytes data = b.w.bytes();
    int16_t out[2];
    ASSERT_EQ(swf::decode_adpcm(data.data(), data.size(), false, 2, out, 2), 2u);
    EXPECT_EQ(out[1], -(337 >> 4)); // step table entry 40 is 337
}

TEST(Sound, DecodingStopsAtTheBufferAndTheData) {
    Bits b;
    b.put(2, 2).put(0, 16).put(0, 6);
    for (int i = 0; i < 100; ++i)
        b.put(7, 4);
    Bytes data = b.w.bytes();
    std::vector<int16_t> out(10);
    // The result counts frames, not samples. The buffer of 10 holds 5 stereo pairs, and that limit
    // applies before the 1000 frames asked for.
    EXPECT_EQ(swf::decode_adpcm(data.data(), data.size(), true, 1000, out.data(), out.size()), 5u);
    // Three bytes are 24 bits, exactly the 2 + 16 + 6 of the opening fields, so the data runs out
    // long before the buffer does.
    EXPECT_LE(swf::decode_adpcm(data.data(), 3, false, 1000, out.data(), out.size()), 2u);
}

TEST(Sound, CompressedFormatLoadsSilent) {
    SwfWriter w(10, 10);
    BitWriter s;
    s.u16(4);
    // 0x20 puts format 2, MP3, in the upper four bits. 0x02 selects 16-bit samples and 0x01
    // stereo.
    s.u8(0x20 | 0x02 | 0x01);
    s.u32(100);
    s.u16(0);
    s.raw(Bytes(20, 0x55));
    w.tag(14, s.bytes());
    w.show_frame();
    w.end();
    LoadedMovie m(w.finish(), 10, 10);
    auto *sound = character<swf::Sound>(m, 4);
    ASSERT_NE(sound, nullptr);
    // The size follows from the announced count and not from the 20 bytes of payload: 100 frames *
    // 2 channels * 2 bytes = 400.
    EXPECT_EQ(sound->samples.size(), 400u);
    EXPECT_TRUE(std::all_of(sound->samples.begin(), sound->samples.end(),
                            [](uint8_t v) { return v == 0; }));
}

TEST(Bitmaps, ColourMappedWidthIsRoundedToTheStride) {
    SwfWriter w(10, 10);
    // Rows of colour-mapped data are padded to a multiple of 4 bytes. A width of 5 takes 8 bytes a
    // row, and two rows make the 16 bytes given.
    w.lossless(8, 3, 5, 2, Bytes(16, 1), {{10, 20, 30}, {40, 50, 60}});
    w.show_frame();
    w.end();
    LoadedMovie m(w.finish(), 10, 10);
    auto *bm = character<swf::Bitmap>(m, 8);
    ASSERT_NE(bm, nullptr);
    EXPECT_EQ(bm->width, 8);
    EXPECT_EQ(bm->stride, 8);
    // Two colours are supplied, but the table has the full 256 entries, so any byte used as a
    // pixel index stays inside it.
    EXPECT_EQ(bm->palette.size(), 256u);
    EXPECT_EQ(bm->palette[1].g, 50);
}

TEST(Bitmaps, ShortLosslessDataIsDropped) {
    SwfWriter w(10, 10);
    w.lossless(8, 5, 4, 4, Bytes(10, 1)); // 64 bytes needed
    w.show_frame();
    w.end();
    LoadedMovie m(w.finish(), 10, 10);
    EXPECT_EQ(m.parser().find(8), nullptr);
}

TEST(Bitmaps, TransparentPixelIsNotDrawn) {
    Picture pic = snapshot(bitmap_square([](SwfWriter &w) {
                               w.background(0, 0, 255);
                               // The pixel has alpha 0 but a strong red value, so a renderer that
                               // ignored alpha would show red instead of the blue background.
                               w.lossless(7, 5, 1, 1, {0, 0xE0, 0, 0}, {}, true);
                           }),
                           0, 10, 10);
    EXPECT_EQ(pic.at(5, 5), 0x0000FFu);
}

TEST(Bitmaps, JpegWithSwappedMarkersDecodesLikePlain) {
    Bytes jpeg = tiny_jpeg(200, 40, 40);
    // An end marker followed by a start marker, ahead of the picture's own start marker. A decoder
    // that took the first end marker at its word would find no image.
    Bytes swapped = {0xFF, 0xD9, 0xFF, 0xD8};
    swapped.insert(swapped.end(), jpeg.begin(), jpeg.end());
    swf::Bitmap a(1), b(2);
    ASSERT_EQ(swf::decode_jpeg(a, jpeg.data(), jpeg.size(), nullptr, 0), 0);
    ASSERT_EQ(swf::decode_jpeg(b, swapped.data(), swapped.size(), nullptr, 0), 0);
    EXPECT_EQ(a.width, 8);
    EXPECT_EQ(a.pixels, b.pixels);
    // Decoded pixels are indices into the bitmap's palette, so a colour is reached in two steps.
    // The tolerance of 12 allows for JPEG being lossy.
    const swf::Color &c = a.palette[a.pixels[0]];
    EXPECT_NEAR(c.r, 200, 12);
    EXPECT_NEAR(c.g, 40, 12);
    swf::Bitmap bad(3);
    Bytes junk(jpeg.begin(), jpeg.begin() + 40);
    EXPECT_EQ(swf::decode_jpeg(bad, junk.data(), junk.size(), nullptr, 0), -1);
}

TEST(Bitmaps, JpegBitmapFillRenders) {
    Picture pic = snapshot(bitmap_square([](SwfWriter &w) {
                               BitWriter t;
                               // The id comes first in the tag and has to be 7, the bitmap that
                               // bitmap_square fills with. Tag 21 carries its own tables, so no
                               // tag 8 is needed.
                               t.u16(7);
                               t.raw(tiny_jpeg(0, 0, 250));
                               w.tag(21, t.bytes());
                           }),
                           0, 10, 10);
    EXPECT_NEAR(int(pic.at(5, 5) & 0xFF), 250, 12);
    EXPECT_LT(int(pic.at(5, 5) >> 16), 20);
}

TEST(Bitmaps, SharedTablesServeEveryDefineBits) {
    auto [tables, image] = shared_table_jpeg(20, 200, 20);
    SwfWriter w(10, 10);
    BitWriter before;
    before.u16(2);
    before.raw(image);
    w.tag(6, before.bytes()); // no tables yet: refused
    w.tag(8, tables);
    // Two images use the same tables, which shows that decoding the first does not use them up.
    for (uint16_t id : {3, 4}) {
        BitWriter t;
        t.u16(id);
        t.raw(image);
        w.tag(6, t.bytes());
    }
    w.tag(8, tables); // a second tables tag is refused and changes nothing
    w.show_frame();
    w.end();
    LoadedMovie m(w.finish(), 10, 10);
    EXPECT_EQ(m.parser().find(2), nullptr);
    for (uint16_t id : {3, 4}) {
        auto *bm = character<swf::Bitmap>(m, id);
        ASSERT_NE(bm, nullptr) << id;
        const swf::Color &c = bm->palette[bm->pixels[0]];
        EXPECT_NEAR(c.g, 200, 12);
        EXPECT_NEAR(c.r, 20, 12);
    }
}

TEST(Geometry, IdentityAndInverse) {
    swf::Matrix id;
    swf::Affine inv;
    ASSERT_TRUE(swf::matrix_invert(id, inv));
    EXPECT_EQ(inv.a, 1);
    EXPECT_EQ(inv.d, 1);
    EXPECT_EQ(inv.b, 0);
    EXPECT_EQ(inv.tx, 0);
    // All six values differ, so an exchange of b and c or a lost translation would show in one of
    // the two products.
    swf::Matrix m{2, 0.5f, 0.25f, 3, 40, -60};
    swf::Matrix p = swf::matrix_multiply(m, id), q = swf::matrix_multiply(id, m);
    for (const swf::Matrix &r : {p, q}) {
        EXPECT_EQ(r.a, m.a);
        EXPECT_EQ(r.b, m.b);
        EXPECT_EQ(r.c, m.c);
        EXPECT_EQ(r.d, m.d);
        EXPECT_EQ(r.tx, m.tx);
        EXPECT_EQ(r.ty, m.ty);
    }
    EXPECT_FALSE(swf::matrix_invert(swf::Matrix{0, 0, 0, 0, 5, 5}, inv));
    // The inverse's translation is truncated toward zero.
    ASSERT_TRUE(swf::matrix_invert(swf::Matrix{2, 0, 0, 2, 5, -7}, inv));
    EXPECT_EQ(inv.a, 0.5);
    // -5 / 2 = -2.5 becomes -2, where rounding down would give -3. The other axis, 7 / 2 = 3.5,
    // becomes 3.
    EXPECT_EQ(inv.tx, -2);
    EXPECT_EQ(inv.ty, 3);
}

TEST(Geometry, CurvesFlattenUntilMiddleAndControlShareAUnit) {
    constexpr int64_t kUnit = int64_t(1) << swf::kFixedBits;
    struct Case {
        swf::Point a, c, b;
        // The second case in whole units: the curve's middle is (0 + 2 * 0 + 8) / 4 = 2 and the
        // control is 0, so it is split at 2. The halves have middles 0.5 and 4.5 with controls 0
        // and 4, the same unit each, so it ends with two pieces. In the third case twelve levels
        // of halving give at most 4096 pieces, so 4097 proves a deeper split.
        size_t min_pieces, max_pieces;
    } cases[] = {
        {{0, 0}, {10 * kUnit, 0}, {20 * kUnit, 0}, 1, 1}, // control at the middle: one edge
        {{0, 0}, {0, 0}, {8 * kUnit, 0}, 2, 2},           // straight but uneven: halved once
        {{0, 0}, {kUnit << 28, 0}, {kUnit << 28, kUnit << 28}, 4097, 1 << 20}, // past 12 levels
    };
    for (const Case &t : cases) {
        std::vector<std::pair<swf::Point, swf::Point>> pieces;
        swf::flatten_curve(t.a, t.c, t.b, [&](swf::Point from, swf::Point to) {
            pieces.push_back({from, to});
        });
        ASSERT_GE(pieces.size(), t.min_pieces);
        EXPECT_LE(pieces.size(), t.max_pieces);
        EXPECT_EQ(pieces.front().first.x, t.a.x);
        EXPECT_EQ(pieces.back().second.x, t.b.x);
        EXPECT_EQ(pieces.back().second.y, t.b.y);
        // Each piece has to start exactly where the previous one ended, since a gap would leave an
        // outline open.
        for (size_t i = 1; i < pieces.size(); ++i)
            ASSERT_TRUE(pieces[i].first.x == pieces[i - 1].second.x &&
                        pieces[i].first.y == pieces[i - 1].second.y);
    }
}

TEST(Geometry, ColourTransformChannels) {
    swf::Cxform cx;
    cx.ra = 2.0f;
    cx.rb = 10;
    // Alpha becomes 255 - 300 = -45 and has to be held at 0. Red covers the upper limit: 200 * 2 +
    // 10 = 410 is held at 255.
    cx.ab = -300;
    EXPECT_EQ(swf::cxform_apply(cx, swf::Color{200, 0, 0, 255}).r, 255);
    EXPECT_EQ(swf::cxform_apply(cx, swf::Color{50, 0, 0, 255}).r, 110);
    EXPECT_EQ(swf::cxform_apply(cx, swf::Color{50, 0, 0, 255}).a, 0);
}
