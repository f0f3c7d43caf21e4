// Seattle FilmWorks files built from baseline JPEGs: the marker codes remapped, the Huffman
// tables left out (the reader carries the typical ones), a short text header in front.
#include "jpeg_fixtures.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace filter_test;

namespace {

class Sfw : public ::testing::Test {
protected:
    // A fatal assertion here keeps the test body from running, so the tests can dereference the
    // module without checking it again.
    void SetUp() override {
        in = load("zarnSfw.in");
        ASSERT_NE(in, nullptr);
    }
    // The SFW made from spec decodes like its JPEG within the IDCT's rounding.
    void expect_like_jpeg(const JpegSpec &spec, const std::string &name, int band) {
        const auto jpeg = make_jpeg(spec);
        const auto ref = decode_jpeg_plain(jpeg);
        Bitmap b;
        const std::string path = temp_file(name, to_sfw(jpeg));
        EXPECT_TRUE(filter_host::ImageReader(*in).verify(path));
        // A fatal assertion leaves only this helper, so a caller that loops over several specs
        // still goes on to the next one.
        ASSERT_EQ(read_picture(*in, path, b, band), 1) << name;
        ASSERT_EQ(b.width, spec.width);
        ASSERT_EQ(b.height, spec.height);
        // Keeps the largest difference of any byte, so a bad decode gives one failure with its
        // size instead of one for each byte.
        int worst = 0;
        for (int y = 0; y < b.height; ++y)
            for (std::size_t i = 0; i < ref[y].size(); ++i)
                worst = std::max(worst, std::abs(int(b.row(y)[i]) - int(ref[y][i])));
        EXPECT_LE(worst, 3) << name;
    }
    std::unique_ptr<PluginModule> in;
};

} // namespace

TEST_F(Sfw, DecodesLikeItsJpeg) {
    JpegSpec s420, s422, s444, grey;
    s420.width = 100, s420.height = 37; // MCU rows of 112 pixels, 100 delivered
    s422.h_sampling = 2, s422.v_sampling = 1;
    s444.h_sampling = 1, s444.v_sampling = 1;
    grey.components = 1;
    for (auto [spec, name] :
         {std::pair{s420, "420"}, {s422, "422"}, {s444, "444"}, {grey, "grey"}}) {
        expect_like_jpeg(spec, std::string(name) + ".sfw", 1000);
        expect_like_jpeg(spec, std::string(name) + "_bands.sfw", 5); // bands start inside MCU rows
    }
}

TEST_F(Sfw, RestartIntervals) {
    JpegSpec spec;
    // With MCUs of 16 by 16 pixels this picture is 3 by 2 MCUs, so an interval of 2 restarts after
    // the second and the fourth, both inside an MCU row.
    spec.width = 48, spec.height = 32, spec.restart_interval = 2;
    const auto jpeg = make_jpeg(spec);
    const auto ref = decode_jpeg_plain(jpeg);
    Bitmap b;
    ASSERT_EQ(read_picture(*in, temp_file("restart.sfw", to_sfw(jpeg)), b), 1);
    int worst = 0;
    for (int y = 0; y < 32; ++y)
        for (int i = 0; i < 48 * 3; ++i)
            worst = std::max(worst, std::abs(int(b.row(y)[i]) - int(ref[y][i])));
    EXPECT_LE(worst, 3);
}

TEST_F(Sfw, RefusalsAndDamage) {
    Bitmap b;
    // The text header is there but no image marker follows it, which gives 3; JPEG features the
    // reader does not take give 9 below.
    EXPECT_EQ(
        read_picture(*in, temp_file("nostart.sfw", {'S', 'F', 'W', '9', '4', 'A', 1, 2, 3}), b), 3);
    JpegSpec progressive;
    progressive.progressive = true;
    EXPECT_EQ(read_picture(*in, temp_file("progressive.sfw", to_sfw(make_jpeg(progressive))), b),
              9);
    // read_picture returns only the code, so the file it has just read is opened again to reach
    // the error text.
    filter_host::ImageReader reader(*in);
    EXPECT_EQ(reader.open(temp_path("progressive.sfw")), 9);
    EXPECT_EQ(reader.error_text(), "Unsupported JPG option.");

    auto sfw = to_sfw(make_jpeg(JpegSpec{}));
    // The remapped code of the frame header. Counted from it, the length is at 2, the precision at
    // 4, the height at 5, the width at 7, the component count at 9 and the first component's
    // sampling at 11.
    const std::uint8_t frame_marker[2] = {0xFF, 0xA0};
    const auto frame = std::search(sfw.begin(), sfw.end(), frame_marker, frame_marker + 2);
    ASSERT_NE(frame, sfw.end());
    // Each kind of damage goes into its own copy, so sfw stays whole and the offset of frame holds
    // for all of them.
    auto twelve = sfw;
    twelve[std::size_t(frame - sfw.begin()) + 4] = 12; // sample precision
    EXPECT_EQ(read_picture(*in, temp_file("twelve.sfw", twelve), b), 9);
    auto bad_sampling = sfw;
    // Sampling factors of 3 by 3 for the first component.
    bad_sampling[std::size_t(frame - sfw.begin()) + 11] = 0x33;
    EXPECT_EQ(read_picture(*in, temp_file("sampling.sfw", bad_sampling), b), 9);
    JpegSpec big;
    big.width = big.height = 96;
    auto short_data = to_sfw(make_jpeg(big));
    short_data.resize(short_data.size() - 300);
    EXPECT_EQ(read_picture(*in, temp_file("short.sfw", short_data), b), 1); // zeros past the data
    auto short_header = sfw;
    // Ends the file between the two bytes of the height, so the frame header itself is incomplete.
    short_header.resize(std::size_t(frame - sfw.begin()) + 6);
    EXPECT_EQ(read_picture(*in, temp_file("cut.sfw", short_header), b), 3);
}
