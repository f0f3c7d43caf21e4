/*
 * Checks gamma correction from a table file and colour correction from display primaries,
 * including the calls that must return 0 and leave the pixels as they were. The fixture points the
 * platform's Windows folder at a temporary directory, where a test may write a table and then load
 * it. Both the folder setting and the loaded table are process-wide, so each test has to end with
 * them reset.
 */
#include "effects/zarn_effects.h"
#include "platform/base/windows_folder.h"
#include "test_image.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace test_image;

namespace {

class Monitor : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time from sharing, and
        // deleting, one folder.
        folder_ = std::filesystem::temp_directory_path() /
                  ("effects_windows_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        platform_set_windows_folder(folder_.string());
    }
    void TearDown() override {
        // The file and the folder setting go before the load call, which must find no table in
        // order to drop the one in memory.
        std::filesystem::remove_all(folder_);
        platform_set_windows_folder("");
        ImgLoadGammaTable(); // leaves the table unloaded for the next test
    }
    // Identity curves everywhere, with the last `shorten` bytes missing.
    void write_table(std::size_t shorten = 0) {
        // 3584 bytes are 14 runs of 256, and i % 256 restarts at each run, so each curve maps a
        // value to itself.
        std::vector<unsigned char> t(3584);
        for (std::size_t i = 0; i < t.size(); ++i)
            t[i] = std::uint8_t(i % 256);
        std::FILE *f = std::fopen((folder_ / "gammalut.tbl").c_str(), "wb");
        std::fwrite(t.data(), 1, t.size() - shorten, f);
        std::fclose(f);
    }
    std::filesystem::path folder_;
};

TEST_F(Monitor, NoTableGivesZeroAndLeavesTheImage) {
    MemHandle h = make_image32(2, 1, rgb(50, 60, 70));
    EXPECT_EQ(ImgLoadGammaTable(), 0);
    EXPECT_EQ(ImgGammaCorrection(h, 11, 20), 0);
    EXPECT_EQ(words32(h)[0], rgb(50, 60, 70));
    write_table(1);
    EXPECT_EQ(ImgLoadGammaTable(), 0) << "a short table is not a table";
    EXPECT_EQ(ImgGammaCorrection(h, 11, 20), 0);
    free_image(h);
}

TEST_F(Monitor, IdentityCurvesAndModeThirty) {
    write_table();
    EXPECT_EQ(ImgLoadGammaTable(), 1);
    MemHandle h = make_image32(3, 1);
    const std::vector<std::uint32_t> w = {rgb(29, 100, 200), rgb(248, 7, 0), 0x12345678};
    for (int mode : {10, 20, 40}) {
        // Correction works in place, so the words are set again for each mode. They are unchanged
        // after the loop, and mode 30 starts from the same values.
        set_words32(h, w);
        EXPECT_EQ(ImgGammaCorrection(h, 11, mode), 1);
        EXPECT_EQ(words32(h), w) << mode;
    }
    EXPECT_EQ(ImgGammaCorrection(h, 11, 30), 1);
    std::vector<std::uint32_t> out = words32(h);
    // Mode 30 alters colours even with identity curves: red 29 falls to 9 and red 248 rises to
    // 255.
    EXPECT_EQ((out[0] >> 16) & 0xFF, 9u);
    EXPECT_EQ((out[1] >> 16) & 0xFF, 255u);
    EXPECT_EQ(out[2] >> 24, 0x12u) << "alpha stays; the last pixel of the row is corrected too";
    EXPECT_NE(out[2] & 0xFFFFFF, 0x345678u);
    EXPECT_EQ(ImgGammaCorrection(h, 14, 30), 0) << "unknown model";
    EXPECT_EQ(ImgGammaCorrection(h, 7, 30), 0);
    free_image(h);
}

TEST_F(Monitor, KeyPixelsMatchByColour) {
    write_table();
    MemHandle h = make_image32(3, 1);
    // The key 0x1E140A is red 10, green 20, blue 30. The second pixel shares just its red and the
    // third is off by one in each channel, so neither may count as a match.
    set_words32(h, {rgb(10, 20, 30), rgb(10, 99, 99), rgb(11, 21, 31)});
    set_transparency(h, 1, 0x1E140A);
    EXPECT_EQ(ImgGammaCorrection(h, 11, 30), 1);
    std::vector<std::uint32_t> out = words32(h);
    EXPECT_EQ(out[0], rgb(10, 20, 30));
    EXPECT_NE(out[1], rgb(10, 99, 99));
    EXPECT_NE(out[2], rgb(11, 21, 31));
    free_image(h);
}

TEST_F(Monitor, ColourCorrectionForThePrimaries) {
    // Three x, y pairs, one for each primary.
    const double primaries[6] = {0.625, 0.34, 0.31, 0.592, 0.15, 0.063};
    struct Case {
        int model;
        std::uint32_t in, out;
    } cases[] = {
        {22, rgb(255, 255, 255), rgb(255, 255, 239)},
        {22, rgb(128, 128, 128), rgb(131, 128, 120)},
        {22, rgb(255, 0, 0), rgb(255, 29, 0)},
        {42, rgb(255, 255, 255), rgb(215, 255, 255)},
        {22, 0x7F000000, 0x7F000000},
    };
    for (const Case &c : cases) {
        MemHandle h = make_image32(1, 1, c.in);
        EXPECT_EQ(ImgColorCorrection(h, c.model, 0, primaries), 1);
        EXPECT_EQ(words32(h)[0], c.out) << c.model << " " << std::hex << c.in;
        free_image(h);
    }
}

TEST_F(Monitor, ColourCorrectionRefusals) {
    // The three points lie on the line y = x and span no triangle, so no conversion can be solved
    // from them.
    const double collinear[6] = {0.1, 0.1, 0.2, 0.2, 0.3, 0.3};
    const double primaries[6] = {0.625, 0.34, 0.31, 0.592, 0.15, 0.063};
    MemHandle h = make_image32(1, 1, rgb(1, 2, 3));
    EXPECT_EQ(ImgColorCorrection(h, 22, 0, collinear), 0);
    EXPECT_EQ(ImgColorCorrection(h, 25, 0, primaries), 0);
    EXPECT_EQ(ImgColorCorrection(h, 22, 0, nullptr), 0);
    EXPECT_EQ(words32(h)[0], rgb(1, 2, 3));
    Spec s;
    // Model and primaries are valid here, so the depth alone causes the refusal.
    s.bits = 24;
    MemHandle h24 = make_image(s);
    EXPECT_EQ(ImgColorCorrection(h24, 22, 0, primaries), 0);
    free_image(h);
    free_image(h24);
}

} // namespace
