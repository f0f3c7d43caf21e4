// The five exports: errors, info, fitting and the three pixel layouts.
#include "test_support.h"

#include <gtest/gtest.h>
#include <thread>

using namespace swftest;

namespace {

// 100 x 50 pixels, a red rectangle over the left half.
Bytes half_red_movie(bool with_background) {
    SwfWriter w(100, 50);
    // Without this tag the snapshot paints no background, so a test can see which pixels stay
    // untouched.
    if (with_background) w.background(0, 0, 255);
    w.rect_shape(1, 0, 0, 1000, 1000, Fill::solid({255, 0, 0}));
    w.place(1, 1);
    w.show_frame();
    w.end();
    return w.finish();
}

} // namespace

TEST(Interface, MissingFileGivesErrorZero) {
    EXPECT_EQ(SkivFlashOpen("/nonexistent/movie.swf"), nullptr);
    EXPECT_EQ(SkivFlashLastError(), SKIV_ERR_OPEN);
}

TEST(Interface, TextFileIsNotAMovie) {
    std::string text = "This is a plain text file, not a movie at all.\n";
    MovieFile file(Bytes(text.begin(), text.end()));
    EXPECT_EQ(SkivFlashOpen(file.path()), nullptr);
    EXPECT_EQ(SkivFlashLastError(), SKIV_ERR_NOT_MOVIE);
}

TEST(Interface, NullArgumentsGiveErrorSeven) {
    SkivFlashInfo info;
    EXPECT_EQ(SkivFlashOpen(nullptr), nullptr);
    EXPECT_EQ(SkivFlashLastError(), SKIV_ERR_NULL);
    // Open reports failure by null, the other calls by -1. The last error is read after each call
    // because the next one can change it.
    EXPECT_EQ(SkivFlashClose(nullptr), -1);
    EXPECT_EQ(SkivFlashLastError(), SKIV_ERR_NULL);
    EXPECT_EQ(SkivFlashGetInfo(nullptr, &info), -1);
    EXPECT_EQ(SkivFlashLastError(), SKIV_ERR_NULL);
    uint8_t px[4];
    EXPECT_EQ(SkivFlashSnapshot(nullptr, 0, px, 1, 1, 4, 4), -1);
    EXPECT_EQ(SkivFlashLastError(), SKIV_ERR_NULL);
}

TEST(Interface, InfoOfAKnownHeader) {
    // The rate 12.5 is cut to 12 in the info. Only one frame is written, so a frame count of 9
    // must come from the header and not from counting.
    SwfWriter w(550, 400, 12.5, 5);
    w.set_frame_count(9);
    w.show_frame();
    w.end();
    MovieFile file(w.finish());
    SnapshotHandle *h = SkivFlashOpen(file.path());
    ASSERT_NE(h, nullptr);
    SkivFlashInfo info{};
    EXPECT_EQ(SkivFlashGetInfo(h, &info), 0);
    EXPECT_EQ(info.width, 550);
    EXPECT_EQ(info.height, 400);
    EXPECT_EQ(info.rate, 12);
    EXPECT_EQ(info.version, 5);
    EXPECT_EQ(info.reserved, 0);
    EXPECT_EQ(info.frame_count, 9);
    // This failure leaves an error behind, so the close below also shows that success clears it.
    EXPECT_EQ(SkivFlashGetInfo(h, nullptr), -1);
    EXPECT_EQ(SkivFlashLastError(), SKIV_ERR_NULL);
    EXPECT_EQ(SkivFlashClose(h), 0);
    EXPECT_EQ(SkivFlashLastError(), SKIV_ERR_NONE);
}

TEST(Interface, WidthTruncatesTowardZero) {
    SwfWriter w(1, 1);
    // The height is 19 - (-20) = 39 twips. Rounding to the nearest pixel would give 52 by 2
    // instead.
    w.set_frame_twips(0, 1039, -20, 19); // 51.95 by 1.95 pixels
    w.background(0, 0, 0);
    w.show_frame();
    w.end();
    MovieFile file(w.finish());
    SnapshotHandle *h = SkivFlashOpen(file.path());
    ASSERT_NE(h, nullptr);
    SkivFlashInfo info{};
    SkivFlashGetInfo(h, &info);
    EXPECT_EQ(info.width, 51);
    EXPECT_EQ(info.height, 1);
    SkivFlashClose(h);
}

TEST(Interface, FitScalesAndCentres) {
    // 100 x 50 into 200 x 200: scale 2, 50 rows above and below left as they were.
    Picture pic = snapshot(half_red_movie(false), 0, 200, 200);
    ASSERT_EQ(pic.result, 0);
    // The scale is the smaller of 200 / 100 and 200 / 50. Red ends at column 99, as 50 pixels
    // times 2 is 100. The point (100, 100) lies inside the picture but under no shape, so it keeps
    // the buffer's starting white.
    EXPECT_EQ(pic.at(0, 49), 0xFFFFFFu);
    EXPECT_EQ(pic.at(0, 50), 0xFF0000u);
    EXPECT_EQ(pic.at(99, 149), 0xFF0000u);
    EXPECT_EQ(pic.at(100, 100), 0xFFFFFFu);
    EXPECT_EQ(pic.at(0, 150), 0xFFFFFFu);
}

TEST(Interface, BackgroundFillsTheWholeBuffer) {
    Picture pic = snapshot(half_red_movie(true), 0, 200, 200);
    ASSERT_EQ(pic.result, 0);
    EXPECT_EQ(pic.at(0, 0), 0x0000FFu);
    EXPECT_EQ(pic.at(199, 199), 0x0000FFu);
    EXPECT_EQ(pic.at(50, 100), 0xFF0000u);
    EXPECT_EQ(pic.at(150, 100), 0x0000FFu);
}

TEST(Interface, ThreePixelLayouts) {
    Bytes movie = half_red_movie(true);
    Picture p16 = snapshot(movie, 0, 100, 50, 2);
    Picture p24 = snapshot(movie, 0, 100, 50, 3);
    Picture p32 = snapshot(movie, 0, 100, 50, 4);
    ASSERT_EQ(p16.result, 0);
    ASSERT_EQ(p24.result, 0);
    ASSERT_EQ(p32.result, 0);
    // Red at (10, 10), blue at (80, 10).
    auto px = [](const Picture &p, int x, int y) {
        // Rows are packed without padding: at 2 bytes per pixel, (10, 10) starts at byte 10 * 200
        // + 20 = 2020.
        return &p.pixels[size_t(y) * p.width * p.bpp + size_t(x) * p.bpp];
    };
    // 16-bit pixels hold five bits of red, six of green and five of blue, low byte first: red is
    // 0xF800, blue 0x001F.
    EXPECT_EQ(px(p16, 10, 10)[0], 0x00);
    EXPECT_EQ(px(p16, 10, 10)[1], 0xF8);
    EXPECT_EQ(px(p16, 80, 10)[0], 0x1F);
    EXPECT_EQ(px(p16, 80, 10)[1], 0x00);
    const uint8_t *r24 = px(p24, 10, 10);
    // The byte order is blue, green, red; the 32-bit layout adds a fourth byte of 0. The extra
    // parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ((Bytes{r24[0], r24[1], r24[2]}), (Bytes{0, 0, 255}));
    const uint8_t *r32 = px(p32, 10, 10), *b32 = px(p32, 80, 10);
    EXPECT_EQ((Bytes{r32[0], r32[1], r32[2], r32[3]}), (Bytes{0, 0, 255, 0}));
    EXPECT_EQ((Bytes{b32[0], b32[1], b32[2], b32[3]}), (Bytes{255, 0, 0, 0}));
}

TEST(Interface, SnapshotErrors) {
    MovieFile file(half_red_movie(false));
    SnapshotHandle *h = SkivFlashOpen(file.path());
    ASSERT_NE(h, nullptr);
    // The 0xAB fill makes a write by one of the failing calls visible in the all_of check.
    std::vector<uint8_t> buf(100 * 50 * 4, 0xAB);
    // Each failing call has one bad argument: depth 1, width 0, a null buffer, then a pitch of 299
    // where 100 * 3 = 300 is needed.
    EXPECT_EQ(SkivFlashSnapshot(h, 0, buf.data(), 100, 50, 1, 100), -1);
    EXPECT_EQ(SkivFlashLastError(), SKIV_ERR_DEPTH);
    EXPECT_EQ(SkivFlashSnapshot(h, 0, buf.data(), 0, 50, 3, 300), -1);
    EXPECT_EQ(SkivFlashLastError(), SKIV_ERR_SIZE);
    EXPECT_EQ(SkivFlashSnapshot(h, 0, nullptr, 100, 50, 3, 300), -1);
    EXPECT_EQ(SkivFlashLastError(), SKIV_ERR_NULL);
    // A pitch shorter than a row would write outside the buffer.
    EXPECT_EQ(SkivFlashSnapshot(h, 0, buf.data(), 100, 50, 3, 299), -1);
    EXPECT_EQ(SkivFlashLastError(), SKIV_ERR_SIZE);
    EXPECT_TRUE(std::all_of(buf.begin(), buf.end(), [](uint8_t v) { return v == 0xAB; }));
    // A successful call after a failed one reads 3.
    EXPECT_EQ(SkivFlashSnapshot(h, 0, buf.data(), 100, 50, 3, 300), 0);
    EXPECT_EQ(SkivFlashLastError(), SKIV_ERR_NONE);
    SkivFlashClose(h);
}

TEST(Interface, OutOfRangeFrameLeavesBufferUntouched) {
    SwfWriter w(20, 20);
    w.background(1, 2, 3);
    for (int i = 0; i < 5; ++i)
        w.show_frame();
    w.end();
    // Five frames are numbered 0 to 4, so 5 is the first past the end. The call still returns 0,
    // and the background would have overwritten the 0x5A fill had a frame been drawn.
    for (int frame : {7, 5, -1}) {
        Picture pic = snapshot(w.finish(), frame, 20, 20, 3, 0x5A);
        EXPECT_EQ(pic.result, 0) << frame;
        EXPECT_TRUE(std::all_of(pic.pixels.begin(), pic.pixels.end(), [](uint8_t v) {
            return v == 0x5A;
        })) << frame;
    }
}

TEST(Interface, RateBelowOneAndEmptyFrameRectangle) {
    // Cut to a whole number this rate is 0, yet the frame must still be drawn.
    SwfWriter slow(10, 10, 0.5);
    slow.background(9, 9, 9);
    slow.show_frame();
    Picture pic = snapshot(slow.finish(), 0, 10, 10);
    EXPECT_EQ(pic.result, 0);
    EXPECT_EQ(pic.at(5, 5), 0x090909u);

    // A movie of zero width leaves no scale to compute, so the call fails although the buffer's
    // size is valid.
    SwfWriter flat(0, 10);
    flat.background(0, 0, 0);
    flat.show_frame();
    flat.end();
    Picture empty = snapshot(flat.finish(), 0, 10, 10);
    EXPECT_EQ(empty.result, -1);
    EXPECT_EQ(empty.error, SKIV_ERR_SIZE);
}

TEST(Interface, LastErrorIsPerThread) {
    EXPECT_EQ(SkivFlashOpen("/nonexistent/movie.swf"), nullptr);
    int32_t other = -1;
    std::thread([&other] {
        SkivFlashInfo info;
        SkivFlashGetInfo(nullptr, &info);
        // The error is read on the thread that caused it. join() makes the value ready for the
        // checks, and the first thread must still hold its own error.
        other = SkivFlashLastError();
    }).join();
    EXPECT_EQ(other, SKIV_ERR_NULL);
    EXPECT_EQ(SkivFlashLastError(), SKIV_ERR_OPEN);
}
