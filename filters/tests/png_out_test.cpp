/*
 * Tests the PNG writing plug-in by writing bitmaps with different options and examining the files.
 * Pixels are checked by reading each file back twice, with libpng and with the reading plug-in,
 * while a small chunk parser exposes the header, transparency, resolution and compressed data. For
 * the adaptive filter the tests inflate the image data, recover the raw rows and work out again
 * which filter each row should carry. Checksums over whole files also pin their exact bytes.
 */
#include "filters/common/byte_order.h"
#include "filters/common/output_plugin.h"
#include "filters/common/png_rows.h"
#include "fixtures.h"
#include "reference_png.h"
#include "test_support.h"
#include "testing/photo_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <zlib.h>

using namespace filter_test;

namespace {

struct Chunks {
    std::vector<std::pair<std::string, std::vector<unsigned char>>> list;
    // Returns the first chunk of the type, or null. The pointer leads into this object, so a
    // caller that keeps it must keep the Chunks too; using it on a temporary is fine only within
    // one expression.
    const std::vector<unsigned char> *find(const std::string &type) const {
        for (const auto &[t, d] : list)
            if (t == type) return &d;
        return nullptr;
    }
};

Chunks chunks_of(const std::string &path) {
    const auto bytes = read_file(path);
    Chunks c;
    // Parsing starts after the 8-byte signature. Each chunk adds 12 bytes to its data for length,
    // type and CRC, so fewer than 12 remaining bytes end the loop. The CRC is stepped over, not
    // checked.
    for (std::size_t at = 8; at + 12 <= bytes.size();) {
        const std::uint32_t n =
            (bytes[at] << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) | bytes[at + 3];
        c.list.emplace_back(
            std::string(bytes.begin() + at + 4, bytes.begin() + at + 8),
            std::vector<unsigned char>(bytes.begin() + at + 8, bytes.begin() + at + 8 + n));
        at += n + 12;
    }
    return c;
}

// A picture with a pattern in every pixel, palette pictures with a grey-ish palette.
Bitmap pattern(std::int32_t w, std::int32_t h, std::uint32_t bits) {
    // Only depths up to 8 have a palette: 4 bits give 16 entries, 24 bits none.
    const std::uint32_t colours = bits <= 8 ? 1u << bits : 0;
    Bitmap b = make_bitmap(w, h, bits, colours);
    for (std::uint32_t i = 0; i < colours; ++i) {
        // The palette follows the 40-byte header with 4 bytes an entry. The first two values wrap
        // past 255, but 255 - i differs for each i, so no two entries are equal.
        b.head[40 + i * 4] = static_cast<std::uint8_t>(i * 7);
        b.head[41 + i * 4] = static_cast<std::uint8_t>(i * 3);
        b.head[42 + i * 4] = static_cast<std::uint8_t>(255 - i);
    }
    for (std::int32_t y = 0; y < h; ++y) {
        std::uint8_t *row = b.rows.data() + std::size_t(y) * b.stride;
        for (std::uint32_t x = 0; x < b.stride; ++x)
            row[x] = static_cast<std::uint8_t>((x * 31 + y * 17 + (x * y) % 13) & 0xFF);
        const std::uint32_t used = static_cast<std::uint32_t>((std::uint64_t(w) * bits + 7) / 8);
        // Padding is cleared because round_trip compares whole rows, and a PNG file does not carry
        // these bytes.
        for (std::uint32_t x = used; x < b.stride; ++x)
            row[x] = 0;
        // Clears the bits after the last pixel for the same reason. 13 pixels of 1 bit use 2 bytes
        // with 5 bits in the second, so the mask is 0xFF << 3, cut to 0xF8.
        if (bits < 8 && (w * bits) % 8) row[used - 1] &= std::uint8_t(0xFF << (8 - (w * bits) % 8));
    }
    return b;
}

// A 24-bit picture of the photo formula, each row written `repeats` times.
Bitmap photo_bitmap(int w, int h, int repeats) {
    const std::vector<std::uint8_t> rgb = testing_support::photo_pixels(w, h, 3);
    Bitmap b = make_bitmap(w, h * repeats, 24, 0);
    // The bitmap stores its bottom row first and each pixel as blue, green, red, so the row index
    // is mirrored and 2 - c reverses the channels. With repeats 2, rows 0 and 1 both take photo
    // row 0.
    for (int y = 0; y < h * repeats; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                b.rows[std::size_t(h * repeats - 1 - y) * b.stride + x * 3 + c] =
                    rgb[(std::size_t(y / repeats) * w + x) * 3 + 2 - c];
    return b;
}

// Lengths of buffers compressed alone by zlib at its default level, as its one-call compression
// gives them; zlib documents a reset as equal to a fresh stream, which saves the set-up per row.
class AloneCompressor {
public:
    AloneCompressor() { EXPECT_EQ(deflateInit(&z_, Z_DEFAULT_COMPRESSION), Z_OK); }
    ~AloneCompressor() { deflateEnd(&z_); }
    // A copy would share zlib's internal state, and both destructors would then release it.
    AloneCompressor(const AloneCompressor &) = delete;
    AloneCompressor &operator=(const AloneCompressor &) = delete;
    std::size_t length(const std::uint8_t *data, std::size_t n) {
        // compressBound gives the worst-case size, so a single deflate call with Z_FINISH can
        // complete the stream and no loop is needed.
        out_.resize(compressBound(n));
        EXPECT_EQ(deflateReset(&z_), Z_OK);
        z_.next_in = const_cast<std::uint8_t *>(data);
        z_.avail_in = static_cast<uInt>(n);
        z_.next_out = out_.data();
        z_.avail_out = static_cast<uInt>(out_.size());
        EXPECT_EQ(deflate(&z_, Z_FINISH), Z_STREAM_END);
        // deflateReset sets total_out back to 0, so this is the length for this buffer alone.
        return z_.total_out;
    }

private:
    z_stream z_{};
    std::vector<std::uint8_t> out_;
};

// Checks that every row of a written file carries the filter whose row, compressed alone, is
// shortest, the lower filter winning ties; the raw rows come from the file itself.
void expect_adaptive_choices(const std::string &path, const std::string &name) {
    const Chunks c = chunks_of(path);
    const auto *ihdr = c.find("IHDR");
    const auto *idat = c.find("IDAT");
    ASSERT_TRUE(ihdr && idat && ihdr->size() == 13) << name;
    const std::uint32_t width = filters::be32(ihdr->data()),
                        height = filters::be32(ihdr->data() + 4);
    const unsigned type = ihdr->at(9);
    // Colour types 2 and 6 have 3 and 4 samples of 8 bits; otherwise a pixel is one sample and the
    // depth byte is its size.
    const unsigned bits = type == 2 ? 24 : type == 6 ? 32 : ihdr->at(8);
    // Filters look back by whole bytes, at least one even when several pixels share a byte.
    const std::size_t bpp = std::max(1u, bits / 8);
    // A picture without interlacing is handled as a single pass that starts at 0 and steps by 1,
    // so one loop serves both layouts.
    std::vector<filters::Adam7Pass> passes = {{0, 0, 1, 1}};
    if (ihdr->at(12) == 1) passes.assign(std::begin(filters::kAdam7), std::end(filters::kAdam7));
    std::vector<std::pair<std::size_t, std::uint64_t>> layout; // bytes and rows of each pass
    std::size_t total = 0;
    for (const auto &p : passes) {
        const std::uint64_t pw = filters::pass_extent(width, p.column, p.column_step);
        const std::uint64_t ph = filters::pass_extent(height, p.row, p.row_step);
        // A small picture leaves some Adam7 passes empty, and those add nothing to the data, not
        // even filter bytes. At width 1, for example, the second pass, which starts at column 4,
        // has no pixels.
        if (!pw || !ph) continue;
        layout.emplace_back(filters::packed_bytes(pw, bits), ph);
        total += ph * (layout.back().first + 1);
    }
    std::vector<std::uint8_t> data(total);
    uLongf size = data.size();
    // Only the first IDAT is inflated, so this check also requires the writer to put all image
    // data into one chunk.
    ASSERT_EQ(uncompress(data.data(), &size, idat->data(), idat->size()), Z_OK) << name;
    ASSERT_EQ(size, total) << name;
    AloneCompressor alone;
    const std::uint8_t *at = data.data();
    for (std::size_t pass = 0; pass < layout.size(); ++pass) {
        const auto [n, rows] = layout[pass];
        std::vector<std::uint8_t> raw(n), prev(n), candidate(n);
        for (std::uint64_t y = 0; y < rows; ++y, at += n + 1) {
            // Each pass is filtered as a picture of its own, so its first row has no row above it.
            const std::uint8_t *above = y ? prev.data() : nullptr;
            // The raw row is recovered with the filter named in the file, then filtered again in
            // all five ways below.
            filters::unfilter_row(at[0], at + 1, raw.data(), above, n, bpp);
            std::size_t best = SIZE_MAX;
            int chosen = 0;
            for (int f = 0; f <= 4; ++f) {
                filters::filter_row(f, raw.data(), above, candidate.data(), n, bpp);
                const std::size_t cost = alone.length(candidate.data(), n);
                // The strict comparison keeps the earlier filter on equal lengths: with costs 40,
                // 38, 38, 41, 39 the choice is 1. The filter byte itself is not part of the cost.
                if (cost < best) best = cost, chosen = f;
            }
            ASSERT_EQ(at[0], chosen) << name << " pass " << pass << " row " << y;
            // The raw row becomes the row above for the next one; the old contents left in raw are
            // overwritten there.
            raw.swap(prev);
        }
    }
}

class PngWriter : public ::testing::Test {
protected:
    void SetUp() override {
        out = load("zarnPng.out");
        in = load("zarnPng.in");
        ASSERT_TRUE(out && in);
    }
    // Writes b, then checks libpng and zarnPng.in both give its pixels back.
    void round_trip(const Bitmap &b, const filter_host::Options &options, const std::string &name) {
        const std::string path = temp_path(name + ".png");
        filter_host::ImageWriter writer(*out);
        ASSERT_TRUE(writer.write(path, b, options)) << name;
        ReferencePng ref;
        ASSERT_TRUE(decode_with_libpng(path, ref)) << name;
        Bitmap back;
        ASSERT_EQ(read_picture(*in, path, back), 1) << name;
        ASSERT_EQ(back.width, b.width);
        ASSERT_EQ(back.bits, b.bits) << name;
        EXPECT_EQ(back.rows, b.rows) << name;
        // libpng's rows have no padding, so only the bytes holding pixels are compared: 13 pixels
        // of 4 bits are 52 bits, 7 bytes.
        const std::size_t used = (std::size_t(b.width) * b.bits + 7) / 8;
        for (std::int32_t y = 0; y < b.height; ++y)
            ASSERT_EQ(0, std::memcmp(ref.rows[y].data(), b.row(y), used)) << name << " row " << y;
        // The palette begins after the 40 header bytes. The header is left out of the comparison.
        if (b.bits <= 8) {
            EXPECT_EQ(std::vector<std::uint8_t>(back.head.begin() + 40, back.head.end()),
                      std::vector<std::uint8_t>(b.head.begin() + 40, b.head.end()));
        }
    }
    std::unique_ptr<PluginModule> out, in;
};

} // namespace

TEST_F(PngWriter, EveryDepthRoundTrips) {
    // Width 13 ends inside a byte at depths 1 and 4, width 40 fills its bytes exactly, and 1x1 is
    // the smallest picture.
    for (std::uint32_t bits : {1u, 4u, 8u, 24u, 32u})
        for (auto [w, h] : {std::pair{1, 1}, {13, 9}, {40, 3}})
            round_trip(pattern(w, h, bits), {},
                       "depth" + std::to_string(bits) + "_" + std::to_string(w) + "x" +
                           std::to_string(h));
}

TEST_F(PngWriter, Adam7WhenAskedAndTallerThanSix) {
    for (std::uint32_t bits : {1u, 4u, 8u, 24u, 32u}) {
        round_trip(pattern(11, 13, bits), {{"interlace", "1"}}, "adam7_" + std::to_string(bits));
        // Byte 12 of IHDR is the interlace method, 1 for Adam7.
        EXPECT_EQ(
            chunks_of(temp_path("adam7_" + std::to_string(bits) + ".png")).find("IHDR")->at(12), 1);
    }
    // Six rows are too few: the option is set, yet the file must come out without interlacing.
    round_trip(pattern(11, 6, 24), {{"interlace", "1"}}, "six_rows");
    EXPECT_EQ(chunks_of(temp_path("six_rows.png")).find("IHDR")->at(12), 0);
}

TEST_F(PngWriter, EveryRowFilter) {
    // Filter types 0 to 4 apply one filter to every row. Type 5 chooses per row, so the loop over
    // the filter bytes below leaves it out.
    for (int f = 0; f <= 5; ++f) {
        const std::string name = "filter" + std::to_string(f);
        round_trip(pattern(17, 9, 24), {{"filterType", std::to_string(f)}}, name);
        const Chunks chunks1 = chunks_of(temp_path(name + ".png"));
        const auto *idat = chunks1.find("IDAT");
        ASSERT_NE(idat, nullptr);
        // Nine rows of a filter byte and 17 pixels of 3 bytes: 9 × 52 = 468.
        std::vector<unsigned char> raw(9 * (17 * 3 + 1));
        uLongf size = raw.size();
        ASSERT_EQ(uncompress(raw.data(), &size, idat->data(), idat->size()), Z_OK);
        ASSERT_EQ(size, raw.size());
        for (int y = 0; y < 9 && f < 5; ++y)
            EXPECT_EQ(raw[y * (17 * 3 + 1)], f) << name;
    }
    // A row of equal bytes compresses best unfiltered or by Sub; ties go to the lower filter.
    Bitmap flat = make_bitmap(64, 1, 8, 256);
    std::fill(flat.rows.begin(), flat.rows.end(), 0x40);
    round_trip(flat, {{"filterType", "5"}}, "flat");
    const Chunks chunks2 = chunks_of(temp_path("flat.png"));
    const auto *idat = chunks2.find("IDAT");
    // One filter byte and 64 pixels of one byte.
    std::vector<unsigned char> raw(65);
    uLongf size = raw.size();
    ASSERT_EQ(uncompress(raw.data(), &size, idat->data(), idat->size()), Z_OK);
    EXPECT_LE(raw[0], 1);
}

TEST_F(PngWriter, TransparencyChunks) {
    Bitmap pal = pattern(8, 8, 4);
    // Entries 3 and 9 get the same colour; the highest index is the transparent one.
    for (int i : {3, 9}) {
        pal.head[40 + i * 4] = 0x10, pal.head[41 + i * 4] = 0x20, pal.head[42 + i * 4] = 0x30;
    }
    // The option takes red in the lowest byte, while the palette stores blue first. Blue 0x10,
    // green 0x20 and red 0x30 therefore give 0x102030, passed as the decimal text 1056816.
    const std::string key = std::to_string(0x30 | (0x20 << 8) | (0x10 << 16));
    round_trip(pal, {{"transparentOn", "1"}, {"transparentClr", key}}, "trns_palette");
    const Chunks chunks3 = chunks_of(temp_path("trns_palette.png"));
    const auto *trns = chunks3.find("tRNS");
    ASSERT_NE(trns, nullptr);
    // The chunk stops at the transparent index, so index 9 needs 10 entries. Entry 3 has the same
    // colour but stays opaque at 255.
    ASSERT_EQ(trns->size(), 10u);
    EXPECT_EQ(trns->at(9), 0);
    EXPECT_EQ(trns->at(3), 255);
    // 123456 is 0x01E240, a colour this palette does not contain, so no tRNS chunk is written.
    round_trip(pal, {{"transparentOn", "1"}, {"transparentClr", "123456"}}, "trns_missing");
    EXPECT_EQ(chunks_of(temp_path("trns_missing.png")).find("tRNS"), nullptr);

    const Bitmap rgb = pattern(8, 8, 24);
    const std::uint32_t colour = 0x00332211;
    round_trip(rgb, {{"transparentOn", "1"}, {"transparentClr", std::to_string(colour)}},
               "trns_rgb");
    const Chunks chunks4 = chunks_of(temp_path("trns_rgb.png"));
    const auto *key_chunk = chunks4.find("tRNS");
    ASSERT_NE(key_chunk, nullptr);
    // For RGB pictures tRNS holds three 16-bit big-endian samples in the order red, green, blue,
    // so the red byte 0x11 of the option value comes first.
    EXPECT_EQ(*key_chunk, (std::vector<unsigned char>{0, 0x11, 0, 0x22, 0, 0x33}));
    Bitmap back;
    ASSERT_EQ(read_picture(*in, temp_path("trns_rgb.png"), back), 1);
    EXPECT_EQ(back.transparentColor, colour);
    // With alphaOn given as 0 and no transparentClr, transparentOn alone must not produce a tRNS
    // chunk.
    round_trip(rgb, {{"transparentOn", "1"}, {"alphaOn", "0"}}, "alpha_present");
    EXPECT_EQ(chunks_of(temp_path("alpha_present.png")).find("tRNS"), nullptr);
}

TEST_F(PngWriter, AlphaOnRefusedForNon32BitImages) {
    const std::string path = temp_path("alpha_refused.png");
    filter_host::ImageWriter writer(*out);
    EXPECT_FALSE(writer.write(path, pattern(4, 4, 24), {{"alphaOn", "1"}}));
    const Chunks c = chunks_of(path);
    // The refusal comes after the header has been written, so the file is left with IHDR as its
    // only chunk.
    ASSERT_EQ(c.list.size(), 1u);
    EXPECT_EQ(c.list[0].first, "IHDR");
    round_trip(pattern(4, 4, 32), {{"alphaOn", "1"}}, "alpha_ok");
}

TEST_F(PngWriter, PhysicalSizeOnlyWithAResolution) {
    Bitmap b = pattern(5, 5, 8);
    round_trip(b, {}, "no_phys");
    EXPECT_EQ(chunks_of(temp_path("no_phys.png")).find("pHYs"), nullptr);
    const std::int32_t x = 3780, y = 2835;
    // Offsets 24 and 28 hold the horizontal and vertical resolution in pixels per metre. Without
    // this step the header pattern makes leads to no pHYs chunk, as checked above.
    std::memcpy(b.head.data() + 24, &x, 4);
    std::memcpy(b.head.data() + 28, &y, 4);
    round_trip(b, {}, "phys");
    const Chunks chunks5 = chunks_of(temp_path("phys.png"));
    const auto *phys = chunks5.find("pHYs");
    ASSERT_NE(phys, nullptr);
    // 3780 is 0x0EC4 and 2835 is 0x0B13, both stored big-endian in 4 bytes; the final 1 says the
    // unit is the metre.
    EXPECT_EQ(*phys, (std::vector<unsigned char>{0, 0, 0x0E, 0xC4, 0, 0, 0x0B, 0x13, 1}));
    Bitmap back;
    ASSERT_EQ(read_picture(*in, temp_path("phys.png"), back), 1);
    EXPECT_EQ(std::memcmp(back.head.data() + 24, b.head.data() + 24, 8), 0);
}

TEST_F(PngWriter, FailuresReportThroughTheCallback) {
    filter_host::ImageWriter writer(*out);
    EXPECT_FALSE(writer.write("/nonexistent-folder/x.png", pattern(2, 2, 8), {}));
    EXPECT_EQ(writer.reported_error(), 1);
    EXPECT_EQ(writer.reported_text(), "Unable to open file.");
    EXPECT_FALSE(writer.write(temp_path("bits16.png"), make_bitmap(2, 2, 16, 0), {}));
    EXPECT_EQ(writer.reported_error(), 2);
    // A block of fewer rows than the header is refused and releases the handle.
    using Begin = MemHandle (*)(const char *, const filters::BitmapInfoHeader *, MemHandle);
    using Write = std::int32_t (*)(MemHandle, std::int32_t, std::int32_t, const std::uint8_t *);
    using End = std::int32_t (*)(MemHandle);
    const Bitmap b = pattern(4, 4, 24);
    MemHandle h = out->fn<Begin>("PVXDLbegin_write")(
        temp_path("short.png").c_str(),
        reinterpret_cast<const filters::BitmapInfoHeader *>(b.head.data()), 0);
    ASSERT_NE(h, 0u);
    // The header announces 4 rows and the block brings 2, each of 4 × 3 = 12 bytes.
    EXPECT_EQ(out->fn<Write>("PVXDLwrite_block")(h, 2, 12, b.rows.data()), 0);
    EXPECT_EQ(out->fn<End>("PVXDLend_write")(h), 0); // the released handle is refused
}

TEST_F(PngWriter, FilterTypeAndRegistration) {
    using Fn0 = std::int32_t (*)();
    EXPECT_EQ(out->fn<Fn0>("PVXDLFilterType")(), 2);
    filters::RegistrationRecord reg{0, nullptr};
    using GetExt = const char *(*)(filters::RegistrationRecord *);
    EXPECT_STREQ(out->fn<GetExt>("PVXDLget_ext")(&reg), "PNG;Portable Network Graphics (*.png)");
    // The record starts with 0 and is filled in by the PVXDLget_ext call, so this check must
    // follow it.
    EXPECT_EQ(reg.filterType, 248u);
    using Text0 = const char *(*)();
    EXPECT_STREQ(out->fn<Text0>("PVXDLget_ver")(), "1.00");
}

// The rule is checked row by row; the checksums keep the files' bytes as they were when the rule
// was last changed.
TEST_F(PngWriter, AdaptiveFilterOnThePngSuite) {
    ASSERT_FALSE(pngsuite().empty()) << "no PngSuite on this machine";
    std::vector<std::string> files;
    for (const auto &e : std::filesystem::directory_iterator(pngsuite()))
        if (e.path().extension() == ".png" && e.path().filename().string()[0] != 'x')
            files.push_back(e.path().string());
    // The checksum below runs on from file to file, so the order of the files affects it and has
    // to be fixed.
    std::sort(files.begin(), files.end());
    ASSERT_GT(files.size(), 100u);
    filter_host::ImageWriter writer(*out);
    uLong crc = crc32(0, nullptr, 0);
    for (const std::string &file : files) {
        Bitmap b;
        ASSERT_EQ(read_picture(*in, file, b), 1) << file;
        for (const char *interlace : {"0", "1"}) {
            const std::string path = temp_path("adaptive_suite.png");
            ASSERT_TRUE(writer.write(path, b, {{"filterType", "5"}, {"interlace", interlace}}))
                << file;
            expect_adaptive_choices(path, file + " interlace " + interlace);
            // A fatal failure in the helper ends only the helper; without this check the test
            // would carry on through the remaining files.
            if (HasFatalFailure()) return;
            const auto bytes = read_file(path);
            crc = crc32(crc, bytes.data(), static_cast<uInt>(bytes.size()));
        }
    }
    // This covers both interlace settings of every file. It depends on the exact compressed bytes,
    // so a zlib that compresses differently changes it even when the pixels and filter choices are
    // right.
    EXPECT_EQ(crc, 4220101880u);
}

TEST_F(PngWriter, AdaptiveFilterOnAPhoto) {
    const std::string path = temp_path("adaptive_photo.png");
    filter_host::ImageWriter writer(*out);
    ASSERT_TRUE(writer.write(path, photo_bitmap(1600, 1200, 1), {{"filterType", "5"}}));
    expect_adaptive_choices(path, "photo");
    const auto bytes = read_file(path);
    EXPECT_EQ(bytes.size(), 2670565u);
    EXPECT_EQ(crc32(0, bytes.data(), static_cast<uInt>(bytes.size())), 80666488u);
    // A repeated row makes Paeth equal to Up, also when Paeth won the row before.
    ASSERT_TRUE(writer.write(path, photo_bitmap(800, 300, 2), {{"filterType", "5"}}));
    // In the second row of a pair, left equals upper left, so Paeth's estimate left + above -
    // upper left is the byte above, as with Up. Both leave zeros, and the tie goes to Up, 2 before
    // 4.
    expect_adaptive_choices(path, "photo of doubled rows");
}
