// J6I pictures from a RICOH camera are read stretched by 6/5. However the rows are split into
// bands, every read gives what one model gives: target row t is libjpeg-turbo's decoded row
// t * 5 / 6, cut to the destination's width, with its first and last 12 bytes white; bytes of a
// wider destination between the two stay as they were.
#include "filters/common/progress.h"
#include "jpeg_fixtures.h"
#include "platform/base/movable_memory.h"
#include "test_support.h"
#include "testing/jpeg_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using namespace filter_test;

namespace {

using Rows = std::vector<std::vector<std::uint8_t>>;
using SetRowFn = std::int32_t (*)(MemHandle, std::int32_t);
using HandleFn = std::int32_t (*)(MemHandle);
using ReadRowsFn = std::int32_t (*)(MemHandle, unsigned char *, std::int32_t, std::int32_t,
                                    std::int32_t, filters::PVDLProgressRecord *);

constexpr std::size_t kWhiteEdge = 12;
constexpr std::uint8_t kUntouched = 0xA5;

// The stretched rows, top-down, each `bytes_per_row` long, of a picture decoded as `decoded`.
Rows stretched_model(const Rows &decoded, std::size_t bytes_per_row) {
    Rows out(decoded.size() * 6 / 5, std::vector<std::uint8_t>(bytes_per_row, kUntouched));
    for (std::size_t t = 0; t < out.size(); ++t) {
        const auto &source = decoded[t * 5 / 6];
        std::copy_n(source.begin(), std::min(source.size(), bytes_per_row), out[t].begin());
        const std::size_t edge = std::min(kWhiteEdge, bytes_per_row);
        std::fill_n(out[t].begin(), edge, 255);
        std::fill_n(out[t].end() - std::ptrdiff_t(edge), edge, 255);
    }
    return out;
}

JpegSpec spec_of(int width, int height, int components, bool progressive = false) {
    JpegSpec s;
    s.width = width, s.height = height, s.components = components;
    s.progressive = progressive;
    return s;
}

class JpegStretched : public ::testing::Test {
protected:
    void SetUp() override {
        in = load("zarnJpg.in");
        ASSERT_NE(in, nullptr);
    }
    std::string j6i_file(const std::string &leaf, const std::vector<std::uint8_t> &jpeg) {
        return temp_file(leaf, testing_support::to_j6i(jpeg, "RICOH"));
    }
    // Reads `count` rows straight from the record into a buffer of exactly that size, filled
    // beforehand with kUntouched; gives them top-down.
    std::int32_t read_band(MemHandle record, std::int32_t count, std::int32_t bytes_per_row,
                           Rows &out) {
        std::vector<std::uint8_t> band(std::size_t(count) * bytes_per_row, kUntouched);
        const std::int32_t r = in->fn<ReadRowsFn>("PVDLread_rows")(record, band.data(), count,
                                                                   bytes_per_row, 0, nullptr);
        for (std::int32_t i = count - 1; r == 1 && i >= 0; --i) {
            const auto *row = band.data() + std::size_t(i) * bytes_per_row;
            out.emplace_back(row, row + bytes_per_row);
        }
        return r;
    }
    // Reads rows from `first` on in bands of the given sizes (the last repeated to the end).
    void expect_bands(MemHandle record, std::int32_t first, std::int32_t bytes_per_row,
                      const std::vector<std::int32_t> &bands, const Rows &model) {
        Rows got;
        ASSERT_EQ(in->fn<SetRowFn>("PVDLset_row")(record, first), 1);
        std::int32_t at = first;
        for (std::size_t i = 0; at < std::int32_t(model.size()); ++i) {
            const std::int32_t n =
                std::min(bands[std::min(i, bands.size() - 1)], std::int32_t(model.size()) - at);
            ASSERT_EQ(read_band(record, n, bytes_per_row, got), 1) << "row " << at;
            at += n;
        }
        ASSERT_EQ(got.size(), model.size() - std::size_t(first));
        for (std::size_t y = 0; y < got.size(); ++y)
            ASSERT_EQ(got[y], model[first + y]) << "row " << first + y;
    }
    std::unique_ptr<PluginModule> in;
};

} // namespace

TEST_F(JpegStretched, EveryBandSplitGivesTheSameRows) {
    struct Case {
        const char *name;
        JpegSpec spec;
    };
    for (const Case &c : {Case{"tall", spec_of(64, 480, 3)}, Case{"odd", spec_of(7, 5, 3)},
                          Case{"grey", spec_of(13, 37, 1)}, Case{"one_row", spec_of(30, 1, 3)},
                          Case{"progressive", spec_of(40, 83, 3, true)}}) {
        const auto jpeg = make_jpeg(c.spec);
        const std::string path = j6i_file(std::string(c.name) + ".j6i", jpeg);
        const auto decoded = decode_jpeg(jpeg);
        for (std::int32_t band : {1, 5, 64, 0x7FFFFFFF}) {
            Bitmap b;
            ASSERT_EQ(read_picture(*in, path, b, band), 1) << c.name << " " << band;
            const Rows model = stretched_model(decoded, b.stride);
            ASSERT_EQ(std::size_t(b.height), model.size()) << c.name;
            for (int y = 0; y < b.height; ++y)
                ASSERT_EQ(0, std::memcmp(b.row(y), model[y].data(), b.stride))
                    << c.name << " band " << band << " row " << y;
        }
    }
}

TEST_F(JpegStretched, NarrowAndWideDestinationsAndSelectedRows) {
    const auto jpeg = make_jpeg(spec_of(50, 120, 3));
    const auto decoded = decode_jpeg(jpeg);
    filter_host::ImageReader reader(*in);
    ASSERT_EQ(reader.open(j6i_file("widths.j6i", jpeg)), 1);
    Bitmap whole;
    ASSERT_EQ(reader.read(whole), 1);
    struct Case {
        std::int32_t bytesPerRow, first;
        std::vector<std::int32_t> bands;
    };
    for (const Case &c : {Case{150, 0, {1}}, Case{20, 0, {3, 1, 17}}, Case{200, 0, {7, 200}},
                          Case{152, 100, {9}}, Case{152, 3, {2}}, Case{152, 0, {144}}}) {
        SCOPED_TRACE(testing::Message() << c.bytesPerRow << " bytes from row " << c.first);
        expect_bands(reader.record(), c.first, c.bytesPerRow, c.bands,
                     stretched_model(decoded, std::size_t(c.bytesPerRow)));
    }
}

TEST_F(JpegStretched, EveryStretchedRowCanBeSelected) {
    const auto jpeg = make_jpeg(spec_of(50, 120, 3));
    const Rows model = stretched_model(decode_jpeg(jpeg), 152);
    filter_host::ImageReader reader(*in);
    ASSERT_EQ(reader.open(j6i_file("selected.j6i", jpeg)), 1);
    Bitmap whole;
    ASSERT_EQ(reader.read(whole), 1);
    ASSERT_EQ(model.size(), 144u);
    // Rows below the unstretched height, read forward and after a row further down; the
    // stretched height itself selects the end, with nothing left to read.
    for (std::int32_t first : {121, 130, 143, 60, 144})
        expect_bands(reader.record(), first, 152, {5}, model);
    EXPECT_EQ(in->fn<SetRowFn>("PVDLset_row")(reader.record(), 145), 3);
    EXPECT_EQ(in->fn<SetRowFn>("PVDLset_row")(reader.record(), -1), 3);
    Rows got;
    ASSERT_EQ(in->fn<SetRowFn>("PVDLset_row")(reader.record(), 140), 1);
    EXPECT_EQ(read_band(reader.record(), 5, 152, got), 3); // one row past the end
    ASSERT_EQ(read_band(reader.record(), 4, 152, got), 1);
    EXPECT_EQ(got.back(), model.back());
}

TEST_F(JpegStretched, KeptAndClosedInTheMiddleOfARead) {
    const auto jpeg = make_jpeg(spec_of(64, 200, 3));
    const Rows model = stretched_model(decode_jpeg(jpeg), 192);
    const std::string path = j6i_file("middle.j6i", jpeg);
    const std::size_t blocks = mem_live_blocks();
    {
        filter_host::ImageReader reader(*in);
        ASSERT_EQ(reader.open(path), 1);
        Bitmap whole;
        ASSERT_EQ(reader.read(whole, 10), 1);
        ASSERT_EQ(in->fn<SetRowFn>("PVDLset_row")(reader.record(), 0), 1);
        Rows got;
        ASSERT_EQ(read_band(reader.record(), 30, 192, got), 1);
        // Released and taken again, the record reads from the top once more.
        ASSERT_EQ(in->fn<HandleFn>("PVDLclose_keep")(reader.record()), 1);
        Rows refused;
        EXPECT_EQ(read_band(reader.record(), 1, 192, refused), 4);
        ASSERT_EQ(in->fn<HandleFn>("PVDLnew_open")(reader.record()), 1);
        expect_bands(reader.record(), 0, 192, {11}, model);
        ASSERT_EQ(in->fn<SetRowFn>("PVDLset_row")(reader.record(), 0), 1);
        ASSERT_EQ(read_band(reader.record(), 45, 192, got), 1);
    } // closed with rows left to read
    EXPECT_EQ(mem_live_blocks(), blocks);
}

TEST_F(JpegStretched, TruncatedAndMisplacedData) {
    const auto jpeg = make_jpeg(spec_of(48, 160, 3));
    auto cut = jpeg;
    cut.resize(cut.size() / 2); // inside the scan: the codec ends the rows itself
    Bitmap b;
    ASSERT_EQ(read_picture(*in, j6i_file("cut_scan.j6i", cut), b, 7), 1);
    const Rows model = stretched_model(decode_jpeg(cut), b.stride);
    ASSERT_EQ(std::size_t(b.height), model.size());
    for (int y = 0; y < b.height; ++y)
        ASSERT_EQ(0, std::memcmp(b.row(y), model[y].data(), b.stride)) << y;

    auto header_only = jpeg;
    header_only.resize(200); // inside the tables, before any scan
    Bitmap h;
    EXPECT_EQ(read_picture(*in, j6i_file("cut_header.j6i", header_only), h, 7), 3);

    auto misplaced = testing_support::to_j6i(jpeg, "RICOH");
    misplaced[57] = 0x7F; // the data offset lies past the end of the file
    Bitmap m;
    EXPECT_EQ(read_picture(*in, temp_file("misplaced.j6i", misplaced), m, 7), 3);
}

TEST_F(JpegStretched, AWiderFileInPlaceOfTheOpenOneIsRefused) {
    const auto jpeg = make_jpeg(spec_of(16, 120, 3));
    const std::string path = j6i_file("replaced.j6i", jpeg);
    filter_host::ImageReader reader(*in);
    ASSERT_EQ(reader.open(path), 1);
    Bitmap whole;
    ASSERT_EQ(reader.read(whole), 1);
    ASSERT_EQ(in->fn<SetRowFn>("PVDLset_row")(reader.record(), 0), 1);
    // A band of columns takes decoded rows one for one, leaving the decoder at row 100.
    std::vector<std::uint8_t> columns(100 * 9);
    ASSERT_EQ(
        in->fn<ReadRowsFn>("PVDLread_rows")(reader.record(), columns.data(), 100, 9, 3, nullptr),
        1);
    // Target row 100 comes from decoded row 83, behind the decoder: the read starts the
    // picture again and finds rows wider than the ones it was reading.
    write_file(path, testing_support::to_j6i(make_jpeg(spec_of(400, 120, 3)), "RICOH"));
    Rows got;
    EXPECT_EQ(read_band(reader.record(), 4, 48, got), 3);
}
