// The command line host: reads through the reader that recognises the file and writes
// through the output plug-in of the target's extension.
#include "filters/host/plugin_module.h"
#include "fixtures.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace filter_test;

namespace {

// The shell splits the text at spaces, so one string carries the source, the target and any
// options. The result is the raw status of std::system, so callers compare it only with 0.
int run(const std::string &arguments) {
    const std::string command = filter_host::program_folder() + "zarnfilter " + arguments;
    return std::system((command + " 2>/dev/null").c_str());
}

} // namespace

TEST(Host, ConvertsThroughThePlugins) {
    if (pngsuite().empty()) GTEST_SKIP() << "no PngSuite on this machine";
    auto png = load("zarnPng.in");
    auto gif = load("zarnGif.in");
    ASSERT_TRUE(png && gif);
    const std::string palette = pngsuite() + "/basn3p08.png", rgb = pngsuite() + "/basn2c08.png";
    ASSERT_EQ(run(palette + " " + temp_path("p.gif") + " interlace=1"), 0);
    ASSERT_EQ(run(rgb + " " + temp_path("c.png") + " filterType=5"), 0);
    Bitmap a, b, c, d;
    ASSERT_EQ(read_picture(*png, palette, a), 1);
    ASSERT_EQ(read_picture(*gif, temp_path("p.gif"), b), 1);
    // The GIF was written interlaced, so equal rows also show that the row order was undone on
    // reading.
    EXPECT_EQ(a.rows, b.rows);
    ASSERT_EQ(read_picture(*png, rgb, c), 1);
    ASSERT_EQ(read_picture(*png, temp_path("c.png"), d), 1);
    EXPECT_EQ(c.rows, d.rows);
    EXPECT_NE(run(rgb + " " + temp_path("c.gif")), 0); // 24 bits do not fit a GIF
    EXPECT_NE(run(rgb + " " + temp_path("c.bmp")), 0);
    // The source does not exist, so the host must fail even though the target is acceptable.
    EXPECT_NE(run(temp_path("missing.png") + " " + temp_path("x.png")), 0);
}

TEST(Host, LoadsOnlyFromTheProgramFolder) {
    std::string error;
    EXPECT_EQ(filter_host::PluginModule::load("../bin/zarnPng.in", &error), nullptr);
    EXPECT_EQ(filter_host::PluginModule::load("/tmp/zarnPng.in", &error), nullptr);
    // The first two names are refused for their folder part; this one is a bare name but not that
    // of a filter, so the name itself is checked too.
    EXPECT_EQ(filter_host::PluginModule::load("libzarnDataIO.so", &error), nullptr);
    EXPECT_NE(error.find("no filter plug-in"), std::string::npos);
}
