// Mix modes, pattern brushes and block transfers evaluated on the pixels.
#include "pixel_canvas.h"

#include "platform/gui/raster_ops.h"

#include <gtest/gtest.h>

namespace {

// The 8 x 8 checkerboard of alternating pixels, rows padded to 16 bits.
const std::uint8_t kCheckerboard[16] = {0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0,
                                        0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0};

// 0x0F, 0x33 and 0x55 together hold the eight combinations of a pattern, a source and a
// destination bit, one in each bit of the byte. A single pixel thus tests a code's whole truth
// table: SRCAND gives 0x33 & 0x55 = 0x11. The result is always expected opaque.
TEST(RasterOps, TruthTableCodesCombineTheirOperands) {
    const QRgb p = 0xFF0F0F0Fu, s = 0xFF333333u, d = 0xFF555555u;
    struct Case {
        std::uint32_t rop;
        QRgb expected;
    } cases[] = {
        {SRCCOPY, s},
        {SRCAND, 0xFF000000u | (s & d)},
        {SRCPAINT, 0xFF000000u | (s | d)},
        {SRCINVERT, 0xFF000000u | ((s ^ d) & 0xFFFFFF)},
        {PATCOPY, p},
        {PATINVERT, 0xFF000000u | ((p ^ d) & 0xFFFFFF)},
        {DSTINVERT, 0xFF000000u | (~d & 0xFFFFFF)},
        {BLACKNESS, 0xFF000000u},
        {WHITENESS, 0xFFFFFFFFu},
        {MERGECOPY, 0xFF000000u | (p & s)},
        {ROP_PATTERN_AND_DEST, 0xFF000000u | (p & d)},
        {ROP_SOURCE_OR_PATTERN_AND_DEST, 0xFF000000u | (s | (p & d))},
    };
    for (const Case &k : cases)
        EXPECT_EQ(rop3_pixel(k.rop, p, s, d), k.expected) << std::hex << k.rop;
    // These answers decide which operands a transfer needs: one that uses a source cannot do
    // without it, and the same goes for the pattern.
    EXPECT_TRUE(rop3_uses_source(SRCAND));
    EXPECT_FALSE(rop3_uses_source(ROP_PATTERN_AND_DEST));
    EXPECT_TRUE(rop3_uses_pattern(ROP_PATTERN_AND_DEST));
    EXPECT_FALSE(rop3_uses_pattern(SRCCOPY));
}

// The mode writes ~(pen ^ destination). Applied again with the same pen it gives the destination
// back; with a black pen each pass simply inverts.
TEST(RasterOps, RubberBandDrawnTwiceWithNotXorLeavesTheImageAsItWas) {
    PixelCanvas c(64, 48);
    c.dc.selectBrush(solid_brush(make_color(40, 120, 200)));
    c.dc.rectangle(5, 5, 40, 30);
    c.dc.ellipse(20, 10, 60, 44);
    // A deep copy, as image() refers to the bitmap that the drawing below changes.
    const QImage before = c.image().copy();
    c.dc.setRop2(R2_NOTXORPEN);
    // The gaps of the dotted pen are then left alone.
    c.dc.setBkMode(TRANSPARENT);
    c.dc.selectPen(make_pen(PS_DOT, 1, 0));
    c.dc.selectBrush(hollow_brush());
    for (int pass = 0; pass < 2; ++pass) {
        c.dc.moveTo(2, 3);
        c.dc.lineTo(61, 45);
        c.dc.rectangle(8, 8, 50, 40);
        c.dc.ellipse(10, 12, 44, 36);
        const QPoint band[] = {{3, 40}, {30, 4}, {60, 40}, {3, 40}};
        c.dc.polyline(band, 4);
        if (pass == 0) {
            c.save("rubber_band");
            // Without this check drawing that did nothing at all would pass the test.
            EXPECT_NE(c.image(), before);
        }
    }
    // Pixels crossed by several shapes come back as well, because each shape is drawn exactly
    // twice.
    EXPECT_EQ(c.image(), before);
}

TEST(RasterOps, MixModesOfThePen) {
    struct Case {
        int rop2;
        // With these two colours XOR gives 0x00FFFF and its inverse 0xFF0000. The alpha byte stays
        // 0xFF, even in the modes that invert.
        QRgb expected; // pen 0x00FF00 over destination 0x0000FF
    } cases[] = {
        {R2_COPYPEN, 0xFF00FF00u},    {R2_XORPEN, 0xFF00FFFFu},  {R2_NOTXORPEN, 0xFFFF0000u},
        {R2_NOT, 0xFFFFFF00u},        {R2_MASKPEN, 0xFF000000u}, {R2_MERGEPEN, 0xFF00FFFFu},
        {R2_BLACK, 0xFF000000u},      {R2_WHITE, 0xFFFFFFFFu},   {R2_NOP, 0xFF0000FFu},
        {R2_NOTCOPYPEN, 0xFFFF00FFu},
    };
    for (const Case &k : cases) {
        PixelCanvas c(8, 4, 0xFF0000FFu);
        c.dc.setRop2(k.rop2);
        c.dc.selectPen(make_pen(PS_SOLID, 1, make_color(0, 255, 0)));
        c.dc.moveTo(0, 1);
        c.dc.lineTo(8, 1);
        EXPECT_EQ(c.at(3, 1), k.expected) << k.rop2;
        // The row under the line keeps the fill, so the one pixel pen did not spread.
        EXPECT_EQ(c.at(3, 2), 0xFF0000FFu) << k.rop2;
    }
}

TEST(RasterOps, FrameRectWithCheckerboardAlternatesFromTheBrushOrigin) {
    auto board = create_mono_bitmap(8, 8, kCheckerboard);
    ASSERT_TRUE(board);
    // Moving the origin by one pixel swaps black and white, so an ignored origin fails in the
    // second round.
    for (QPoint origin : {QPoint(0, 0), QPoint(1, 0)}) {
        PixelCanvas c(40, 30);
        c.dc.setBrushOrg(origin);
        c.dc.frameRect(EdgeRect{3, 4, 33, 24}, pattern_brush(board));
        if (origin.isNull()) c.save("checker_frame");
        // Pattern bit 0 takes the text colour (black), bit 1 the background (white): the
        // board's (0, 0) is set, so pixel (x, y) is black when x + y, counted from the
        // origin, is odd.
        for (int x = 3; x < 33; ++x)
            for (int y : {4, 23}) {
                // Pixel (3, 4) with the origin at (0, 0) gives 7 and is black; with the origin at
                // (1, 0) it gives 6 and is white.
                const bool black = ((x - origin.x() + y) % 2) == 1;
                EXPECT_EQ(c.at(x, y), black ? 0xFF000000u : 0xFFFFFFFFu) << x << "," << y;
            }
        for (int y = 4; y < 24; ++y)
            EXPECT_EQ(c.at(3, y) == 0xFF000000u, ((3 - origin.x() + y) % 2) == 1) << y;
        // The frame is one pixel thick and leaves its inside alone. Its right and bottom edges are
        // exclusive, so 33 and 24 stay white.
        EXPECT_FALSE(c.ink(10, 10));
        EXPECT_FALSE(c.ink(33, 10));
        EXPECT_FALSE(c.ink(10, 24));
    }
}

TEST(RasterOps, PatBltAndsThePatternOntoAFilledArea) {
    PixelCanvas c(24, 24);
    c.dc.fillRect(EdgeRect{0, 0, 24, 24}, solid_brush(make_color(0x40, 0x80, 0xFF)));
    auto board = create_mono_bitmap(8, 8, kCheckerboard);
    c.dc.setTextColor(0xC0C0C0);
    c.dc.selectBrush(pattern_brush(board));
    EXPECT_TRUE(c.dc.patBlt(2, 2, 20, 20, ROP_PATTERN_AND_DEST));
    c.save("patblt_and");
    for (int y = 2; y < 22; ++y)
        for (int x = 2; x < 22; ++x) {
            // Where the pattern is white the AND changes nothing. Where it has the text colour
            // 0xC0C0C0, 0x4080FF becomes 0x4080C0, as only the blue channel has bits outside the
            // mask.
            const QRgb expected = (x + y) % 2 == 0 ? 0xFF4080FFu : 0xFF4080C0u;
            ASSERT_EQ(c.at(x, y), expected) << x << "," << y;
        }
    EXPECT_EQ(c.at(1, 1), 0xFF4080FFu);
    EXPECT_EQ(c.at(22, 22), 0xFF4080FFu);
    // Without a pattern to use the operation fails and draws nothing.
    c.dc.selectBrush(hollow_brush());
    // This operation needs a pattern and a hollow brush has none. The next one needs a source,
    // which patBlt cannot supply.
    EXPECT_FALSE(c.dc.patBlt(0, 0, 5, 5, ROP_PATTERN_AND_DEST));
    EXPECT_FALSE(c.dc.patBlt(0, 0, 5, 5, SRCCOPY));
}

// A pattern copy paints each pixel with the brush tile's pixel at its place, whatever the
// kind of brush: monochrome in the text and background colours, hatched, or in colour.
TEST(RasterOps, PatternCopyLaysTheBrushTileFromTheBrushOrigin) {
    // An L of set bits in the top left corner, so that a turned or shifted tile shows.
    const std::uint8_t corner[16] = {0xE0, 0, 0x80, 0, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // Red grows with x and blue with y, up to 7 * 30 = 210, so no two pixels of the tile are alike
    // and any shift or turn shows.
    auto colours = create_color_bitmap(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            colours->image().setPixel(x, y, 0xFF000000u | QRgb(x * 30) << 16 | QRgb(y * 30));
    const Brush brushes[] = {pattern_brush(create_mono_bitmap(8, 8, corner)),
                             hatch_brush(HS_DIAGCROSS, make_color(0, 90, 0)),
                             pattern_brush(colours)};
    for (const Brush &brush : brushes) {
        PixelCanvas c(30, 24, 0xFF102030u);
        c.dc.setTextColor(make_color(200, 10, 10));
        c.dc.setBkColor(make_color(10, 10, 200));
        c.dc.setBrushOrg(QPoint(3, 5));
        c.dc.selectBrush(brush);
        ASSERT_TRUE(c.dc.patBlt(2, 1, 25, 20, PATCOPY));
        BrushTile tile;
        // The tile is made with the same colours and origin as the context, and is then read at
        // surface coordinates; it applies the origin itself.
        ASSERT_TRUE(make_brush_tile(brush, make_color(200, 10, 10), make_color(10, 10, 200),
                                    QPoint(3, 5), tile));
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 30; ++x) {
                // 25 columns from 2 and 20 rows from 1; outside them the fill must be unchanged.
                const bool inside = x >= 2 && x < 27 && y >= 1 && y < 21;
                ASSERT_EQ(c.at(x, y), inside ? tile.at(x, y) : 0xFF102030u)
                    << int(brush.kind) << " at " << x << "," << y;
            }
        // The loop compares the copy with the tile, and both could be wrong in the same way. These
        // fixed colours check the pair: one period of 8 past the origin (3, 5) is the tile's (0,
        // 0), a set bit, and one further each way is its (1, 1), a clear one.
        if (brush.kind == Brush::Pattern && brush.pattern->monochrome()) {
            // Set bits take the background colour, clear ones the text colour.
            EXPECT_EQ(c.at(3 + 8, 5 + 8), 0xFF0A0AC8u);
            EXPECT_EQ(c.at(4 + 8, 6 + 8), 0xFFC80A0Au);
        }
    }
}

TEST(RasterOps, HatchBrushesRepeatFromTheBrushOriginWithOpaqueGaps) {
    PixelCanvas c(16, 16);
    c.dc.setBkColor(make_color(255, 0, 0));
    c.dc.setBrushOrg(QPoint(2, 3));
    c.dc.fillRect(EdgeRect{0, 0, 16, 16}, hatch_brush(HS_BDIAGONAL, 0x000000));
    c.save("hatch");
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Masking with 7 gives the place in the tile also left of and above the origin: at x =
            // 0, -2 & 7 is 6. Pixel (9, 3) gives 7 + 0 and is on a line; the origin gives 0 and is
            // a gap.
            const bool line = (((x - 2) & 7) + ((y - 3) & 7)) == 7;
            ASSERT_EQ(c.at(x, y), line ? 0xFF000000u : 0xFFFF0000u) << x << "," << y;
        }
    // A hatched shape in transparent mode leaves the gaps alone.
    PixelCanvas t(16, 16);
    t.dc.setBkMode(TRANSPARENT);
    t.dc.selectPen(null_pen());
    t.dc.selectBrush(hatch_brush(HS_HORIZONTAL, 0x000000));
    t.dc.rectangle(0, 0, 17, 17);
    // The lines are 8 rows apart from the origin, so row 8 has one and row 9 is a gap that keeps
    // its white.
    EXPECT_TRUE(t.ink(5, 8));
    EXPECT_FALSE(t.ink(5, 9));
}

TEST(RasterOps, DissolveStepsRevealTheirCellsAndKeepTheRest) {
    // A memory picture of the new page (blue), the screen showing the old one (white), two
    // monochrome 8 x 8 patterns: revealed cells set in one, cleared in the other.
    PixelCanvas screen(16, 16);
    DrawContext page;
    auto page_bits = create_compatible_bitmap(page, 16, 16);
    page_bits->image().fill(0xFF0000FFu);
    page.selectBitmap(page_bits);

    std::uint8_t revealed[16] = {}, hidden[16];
    std::fill(std::begin(hidden), std::end(hidden), 0xFF);
    const int cells[] = {9, 45};
    for (int cell : cells) {
        // Rows take two bytes, hence the 2. Cell 9 is row 1, column 1: byte 2, bit 0x40. Cell 45
        // is row 5, column 5: byte 10, bit 0x04.
        revealed[(cell / 8) * 2] |= std::uint8_t(0x80 >> (cell % 8));
        // The bit is set beforehand, so XOR clears it. The two patterns must stay exact
        // complements, or a cell would be neither revealed nor kept.
        hidden[(cell / 8) * 2] ^= std::uint8_t(0x80 >> (cell % 8));
    }
    auto revealed_bitmap = create_mono_bitmap(8, 8, revealed);
    auto hidden_bitmap = create_mono_bitmap(8, 8, nullptr);
    EXPECT_EQ(hidden_bitmap->setBits(hidden, sizeof hidden), 16u);

    auto memory = create_memory_context();
    auto work = create_compatible_bitmap(*memory, 16, 16);
    memory->selectBitmap(work);
    memory->selectBrush(pattern_brush(revealed_bitmap));
    // Source AND pattern: the new page's blue stays in the revealed cells and the rest of the work
    // picture turns black.
    EXPECT_TRUE(memory->bitBlt(0, 0, 16, 16, &page, 0, 0, MERGECOPY));
    screen.dc.selectBrush(pattern_brush(hidden_bitmap));
    // Source OR (pattern AND destination): in the revealed cells the pattern is black, which
    // leaves just the blue source. Elsewhere the source is black and the white pattern keeps the
    // old screen.
    EXPECT_TRUE(screen.dc.bitBlt(0, 0, 16, 16, memory.get(), 0, 0, ROP_SOURCE_OR_PATTERN_AND_DEST));
    screen.save("dissolve");
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // The patterns repeat every 8 pixels, so each of the two cells shows four times on the
            // 16 x 16 screen.
            const int cell = (y % 8) * 8 + x % 8;
            const bool shown = cell == 9 || cell == 45;
            ASSERT_EQ(screen.at(x, y), shown ? 0xFF0000FFu : 0xFFFFFFFFu) << x << "," << y;
        }
}

TEST(RasterOps, BlitsCopyStretchMirrorAndRespectTheClip) {
    DrawContext source;
    auto bits = create_compatible_bitmap(source, 4, 2);
    // A different red for each column, so that a mirrored or shifted copy can be told from a right
    // one.
    const QRgb row0[] = {0xFF100000u, 0xFF200000u, 0xFF300000u, 0xFF400000u};
    for (int x = 0; x < 4; ++x) {
        bits->image().setPixel(x, 0, row0[x]);
        bits->image().setPixel(x, 1, 0xFF00FF00u);
    }
    source.selectBitmap(bits);

    PixelCanvas c(20, 10);
    EXPECT_TRUE(c.dc.bitBlt(1, 1, 4, 2, &source, 0, 0, SRCCOPY));
    EXPECT_EQ(c.at(1, 1), 0xFF100000u);
    EXPECT_EQ(c.at(4, 1), 0xFF400000u);
    EXPECT_EQ(c.at(2, 2), 0xFF00FF00u);
    EXPECT_FALSE(c.ink(5, 1));
    // Twice the size, mirrored left to right.
    EXPECT_TRUE(c.dc.stretchBlt(15, 4, -8, 4, &source, 0, 0, 4, 2, SRCCOPY));
    // A width of -8 from x 15 covers 7 to 14, with source column 0 at the right end. Each source
    // pixel is two wide, so 14 and 13 match and 7 has the last column.
    EXPECT_EQ(c.at(14, 4), 0xFF100000u);
    EXPECT_EQ(c.at(13, 4), 0xFF100000u);
    EXPECT_EQ(c.at(7, 4), 0xFF400000u);
    EXPECT_EQ(c.at(7, 7), 0xFF00FF00u);
    EXPECT_FALSE(c.ink(6, 4));
    EXPECT_FALSE(c.ink(15, 4));
    // SRCAND through a clip: only the clipped column changes.
    const QRegion column(QRect(2, 0, 1, 10));
    c.dc.selectClipRegion(&column);
    EXPECT_TRUE(c.dc.bitBlt(0, 0, 4, 2, &source, 0, 0, SRCAND));
    // White AND the source gives the source, here its column 2.
    EXPECT_EQ(c.at(2, 0), 0xFF300000u);
    EXPECT_FALSE(c.ink(1, 0));
    EXPECT_FALSE(c.ink(3, 0));
    // SRCAND reads a source, so the call without one fails.
    EXPECT_FALSE(c.dc.bitBlt(0, 0, 4, 2, nullptr, 0, 0, SRCAND));
}

// Only the part of a stretched picture inside the surface and the clip is made: it must give
// the pixels the whole stretch gives there, mirrored or not.
TEST(RasterOps, StretchesCutByTheSurfaceAndTheClipKeepTheirPixels) {
    // Red follows x and blue is constant, while green follows y, so each source pixel has its own
    // colour and a sampling slip of one pixel shows.
    QImage picture(7, 5, QImage::Format_RGB32);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            picture.setPixel(x, y, qRgb(x * 30, y * 50, 7));
    // The cases run over the top left, over the bottom right, and mirrored both ways; the last two
    // add a clip, the second of them with a mirrored width. A null rectangle means no clip.
    struct Case {
        int x, y, width, height;
        QRect clip;
    } cases[] = {
        {-5, -3, 17, 11, QRect()},
        {12, 4, 23, 13, QRect()},
        {16, 9, -19, -12, QRect()},
        {-6, 2, 30, 7, QRect(3, 1, 5, 6)},
        {18, -2, -25, 15, QRect(0, 4, 20, 2)},
    };
    // Wide enough that the whole stretch of every case fits on the larger canvas and nothing of it
    // is cut.
    constexpr int margin = 30;
    for (const Case &k : cases) {
        PixelCanvas whole(20 + 2 * margin, 10 + 2 * margin), cut(20, 10);
        EXPECT_TRUE(whole.dc.stretchImage(k.x + margin, k.y + margin, k.width, k.height, picture,
                                          picture.rect(), SRCCOPY));
        if (!k.clip.isNull()) {
            const QRegion clip(k.clip);
            cut.dc.selectClipRegion(&clip);
        }
        EXPECT_TRUE(
            cut.dc.stretchImage(k.x, k.y, k.width, k.height, picture, picture.rect(), SRCCOPY));
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 20; ++x) {
                const bool shown = k.clip.isNull() || k.clip.contains(x, y);
                // The same pixel is found on the large canvas shifted by the margin. Outside the
                // clip the small one must still be white.
                ASSERT_EQ(cut.at(x, y), shown ? whole.at(x + margin, y + margin) : 0xFFFFFFFFu)
                    << k.x << "," << k.y << " at " << x << "," << y;
            }
    }
}

// A faded copy lets half the white under it show, also after the painter was ended and begun
// again, until the opacity is set back.
TEST(RasterOps, ACopyWithHalfOpacityBlendsWithTheSurfaceUntilSetBack) {
    PixelCanvas c(6, 1);
    QImage black(2, 1, QImage::Format_RGB32);
    black.fill(qRgb(0, 0, 0));
    // Setting the opacity returns the one before it, which starts at 1.0.
    EXPECT_EQ(c.dc.setOpacity(0.5), 1.0);
    EXPECT_TRUE(c.dc.stretchImage(0, 0, 2, 1, black, black.rect(), SRCCOPY));
    // Ends the painter. The next copy begins a new one, which must be given the opacity again.
    c.dc.flush();
    EXPECT_TRUE(c.dc.stretchImage(2, 0, 2, 1, black, black.rect(), SRCCOPY));
    EXPECT_EQ(c.dc.setOpacity(1.0), 0.5);
    EXPECT_TRUE(c.dc.stretchImage(4, 0, 2, 1, black, black.rect(), SRCCOPY));
    for (int x = 0; x < 4; ++x) {
        // Half of white is about 128; the slack of 2 allows for rounding in the blend.
        EXPECT_NEAR(qRed(c.at(x, 0)), 128, 2) << x;
        EXPECT_EQ(qRed(c.at(x, 0)), qBlue(c.at(x, 0))) << x;
    }
    EXPECT_EQ(c.at(4, 0), qRgb(0, 0, 0));
    EXPECT_EQ(c.at(5, 0), qRgb(0, 0, 0));
}

TEST(RasterOps, OverlappingCopyWithinOneSurfaceReadsTheSourceFirst) {
    PixelCanvas c(12, 3);
    for (int x = 0; x < 12; ++x)
        c.bitmap->image().setPixel(x, 1, qRgb(x * 20, 0, 0));
    c.dc.selectClipRegion(nullptr);
    // Source and destination share 6 pixels. A plain copy from left to right would read pixels it
    // had already written and repeat the first two.
    EXPECT_TRUE(c.dc.bitBlt(2, 1, 8, 1, &c.dc, 0, 1, SRCCOPY));
    for (int x = 2; x < 10; ++x)
        EXPECT_EQ(c.at(x, 1), qRgb((x - 2) * 20, 0, 0)) << x;
    // The row now holds (x - 2) * 20 from x 2 to 9, and this reads two pixels further right than
    // it writes. At x 3 the destination is 20 and the source, at x 5, is 60, so the result is 60 ^
    // 20 = 40.
    EXPECT_TRUE(c.dc.bitBlt(0, 1, 8, 1, &c.dc, 2, 1, SRCINVERT));
    EXPECT_EQ(c.at(0, 1), qRgb(0, 0, 0)); // 0 ^ 0
    EXPECT_EQ(c.at(3, 1), qRgb(60 ^ 20, 0, 0));
}

} // namespace
