/*
 * Writes small movies with SwfWriter and reads them back through the SWF plug-in, checking size,
 * pixel colours and error codes. movie builds the one scene the tests use, a red rectangle over
 * the top-left quarter, with or without a background colour. The fixture loads a fresh module for
 * each test and puts movie bytes into temporary files, since the reader takes a path.
 */
#include "swf_writer.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace filter_test;

namespace {

// There are 20 twips to a pixel, so width * 10 is half the width: a 550 by 400 movie gets a
// rectangle of 275 by 200 pixels.
swftest::Bytes movie(int width, int height, bool with_background) {
    swftest::SwfWriter w(width, height);
    if (with_background) w.background(30, 60, 90);
    // A red square over the top-left quarter (twips).
    w.rect_shape(1, 0, 0, width * 10, height * 10, swftest::Fill::solid({255, 0, 0}));
    w.place(1, 1);
    w.show_frame();
    w.end();
    return w.finish();
}

class Swf : public ::testing::Test {
protected:
    void SetUp() override {
        in = load("zarnSwf.in");
        ASSERT_NE(in, nullptr);
    }
    std::string file(const std::string &name, const swftest::Bytes &bytes) {
        const std::string path = temp_path(name);
        write_file(path, bytes);
        return path;
    }
    std::unique_ptr<PluginModule> in;
};

} // namespace

TEST_F(Swf, FirstFrameAt24BitsWithTheFrameRectangleSize) {
    Bitmap b;
    const std::string path = file("movie.swf", movie(550, 400, true));
    EXPECT_TRUE(filter_host::ImageReader(*in).verify(path));
    ASSERT_EQ(read_picture(*in, path, b), 1);
    EXPECT_EQ(b.width, 550);
    EXPECT_EQ(b.height, 400);
    EXPECT_EQ(b.bits, 24u);
    EXPECT_EQ(b.imageFlags, 8u);
    EXPECT_EQ(b.transparentIndex, -1);
    // Column 400 and row 300 lie beyond the 275 by 200 square. Rows hold blue first, so the
    // background 30, 60, 90 is read as 90, 60, 30.
    const std::uint8_t *background = b.row(300) + 400 * 3; // outside the square
    EXPECT_EQ(background[0], 90);
    EXPECT_EQ(background[1], 60);
    EXPECT_EQ(background[2], 30);
    const std::uint8_t *square = b.row(50) + 50 * 3; // upright: the square is at the top
    EXPECT_EQ(square[2], 255);
    EXPECT_EQ(square[0], 0);
}

TEST_F(Swf, CompressedLikePlainAndRepeatable) {
    Bitmap plain, compressed, again;
    const std::string path = file("plain.swf", movie(64, 48, true));
    ASSERT_EQ(read_picture(*in, path, plain), 1);
    ASSERT_EQ(read_picture(*in, file("packed.swf", swftest::to_compressed(movie(64, 48, true))),
                           compressed),
              1);
    EXPECT_EQ(plain.rows, compressed.rows);
    filter_host::ImageReader reader(*in);
    ASSERT_EQ(reader.open(path), 1);
    // Two reads from one open reader must agree, so the first may not leave state behind that
    // changes the second.
    Bitmap first, second;
    ASSERT_EQ(reader.read(first), 1);
    ASSERT_EQ(reader.read(second), 1);
    EXPECT_EQ(first.rows, second.rows);
    Bitmap black;
    ASSERT_EQ(read_picture(*in, file("nobg.swf", movie(64, 48, false)), black), 1);
    // Column 60 of row 40 is outside the 32 by 24 square, where a movie without a background
    // colour must give 0.
    EXPECT_EQ(black.row(40)[60 * 3], 0);
}

TEST_F(Swf, DamagedMoviesFail) {
    Bitmap b;
    filter_host::ImageReader reader(*in);
    EXPECT_EQ(reader.open(file("short.swf", {'F', 'W', 'S', 6, 1})), 3);
    EXPECT_EQ(reader.error_text(), "Invalid Flash header information.");
    auto cut = swftest::to_compressed(movie(64, 48, true));
    cut.resize(cut.size() / 2);
    // Half a compressed stream may still yield a picture, so both success and a clean refusal are
    // accepted; another code fails the test.
    const std::int32_t r = read_picture(*in, file("cut.swf", cut), b);
    EXPECT_TRUE(r == 1 || r == 3);
}
