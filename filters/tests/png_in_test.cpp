/*
 * Tests the PNG reading plug-in by decoding files through it and comparing the pixels, header
 * values and result codes with what is expected. The expected pixels come from libpng, from a
 * second read of the same picture, or from an intact twin of a changed file. Most inputs are
 * PngSuite files, some with bytes changed, added or cut off; the rest are built in memory from raw
 * rows by the small PNG writer further down. A result of 1 means success throughout.
 */
#include "filters/common/progress.h"
#include "fixtures.h"
#include "reference_png.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <zlib.h>

using namespace filter_test;

namespace {

// Directory iteration has no fixed order, so the paths are sorted to give each run the same
// sequence. Without a suite folder the list is empty.
std::vector<std::string> suite_files() {
    std::vector<std::string> files;
    const std::string dir = pngsuite();
    if (dir.empty()) return files;
    for (const auto &e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".png") files.push_back(e.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

// PngSuite marks its deliberately broken files with a leading x in the file name.
bool is_corrupt(const std::string &path) {
    return std::filesystem::path(path).filename().string()[0] == 'x';
}

// The assertions in here leave only this helper, so a caller's loop goes on to its next file after
// a mismatch.
void expect_same_pixels(const Bitmap &b, const ReferencePng &ref, const std::string &name) {
    ASSERT_EQ(std::uint32_t(b.width), ref.width) << name;
    ASSERT_EQ(std::uint32_t(b.height), ref.height) << name;
    for (std::uint32_t y = 0; y < ref.height; ++y) {
        const auto &want = ref.rows[y];
        // A bitmap row may be longer than the reference row because of padding, so only the
        // reference's bytes are compared.
        ASSERT_LE(want.size(), b.stride) << name;
        ASSERT_EQ(0, std::memcmp(b.row(int(y)), want.data(), want.size())) << name << " row " << y;
    }
    if (ref.colour_type == 3) {
        // The bit depth caps the number of colours: at depth 2 at most 4 entries count, however
        // long the file's palette is.
        ASSERT_EQ(b.colours(), std::min<std::size_t>(ref.palette.size() / 3, 1u << ref.depth));
        for (std::uint32_t i = 0; i < b.colours(); ++i) {
            // Bitmap palette entries run blue, green, red while the reference runs red, green,
            // blue, so index 2 is matched with offset 0 and index 0 with offset 2.
            EXPECT_EQ(b.colour(i)[2], ref.palette[i * 3]) << name;
            EXPECT_EQ(b.colour(i)[0], ref.palette[i * 3 + 2]) << name;
        }
    }
}

class PngReader : public ::testing::Test {
protected:
    // A skip or a fatal failure in SetUp keeps the test body from running, so the tests can use
    // module without checking it.
    void SetUp() override {
        if (pngsuite().empty()) GTEST_SKIP() << "no PngSuite on this machine";
        module = load("zarnPng.in");
        ASSERT_NE(module, nullptr);
    }
    std::unique_ptr<PluginModule> module;
};

} // namespace

TEST_F(PngReader, EveryValidSuiteFileDecodesLikeLibpng) {
    int checked = 0;
    for (const std::string &path : suite_files()) {
        if (is_corrupt(path)) continue;
        ReferencePng ref;
        ASSERT_TRUE(decode_with_libpng(path, ref)) << path;
        Bitmap whole, banded;
        ASSERT_EQ(read_picture(*module, path, whole), 1) << path;
        expect_same_pixels(whole, ref, path);
        ASSERT_EQ(read_picture(*module, path, banded, 7), 1) << path;
        // The read with the extra argument 7 must give the same rows as the read without it,
        // padding included.
        EXPECT_EQ(whole.rows, banded.rows) << path;
        ++checked;
    }
    // Guards against a nearly empty suite folder, with which the loop would pass without having
    // tested much.
    EXPECT_GT(checked, 100);
}

TEST_F(PngReader, EveryCorruptSuiteFileFails) {
    for (const std::string &path : suite_files()) {
        if (!is_corrupt(path)) continue;
        Bitmap b;
        EXPECT_NE(read_picture(*module, path, b), 1) << path;
    }
}

// The suite holds each of these pictures twice, as basn without and as basi with interlacing.
// Comparing head as well covers the header and palette.
TEST_F(PngReader, InterlacedAndPlainGiveTheSameRows) {
    for (const char *pair : {"0g01", "0g02", "0g04", "0g16", "2c16", "3p02", "4a16", "6a08"}) {
        Bitmap plain, interlaced;
        ASSERT_EQ(read_picture(*module, pngsuite() + "/basn" + pair + ".png", plain), 1);
        ASSERT_EQ(read_picture(*module, pngsuite() + "/basi" + pair + ".png", interlaced), 1);
        EXPECT_EQ(plain.rows, interlaced.rows) << pair;
        EXPECT_EQ(plain.head, interlaced.head) << pair;
    }
}

// A transparentIndex of -1 goes with files that give no transparent colour. Depths the bitmap does
// not keep are changed: 2-bit grey arrives as 4 bits with 4 colours, and 16-bit grey as 8 bits
// with 256.
TEST_F(PngReader, HeaderValuesAndTransparency) {
    struct Case {
        const char *file;
        std::uint32_t bits, colours;
        std::int32_t index;
        std::uint32_t colour;
    } cases[] = {
        {"basn0g01.png", 1, 2, -1, 0},
        {"basn0g02.png", 4, 4, -1, 0},
        {"basn0g16.png", 8, 256, -1, 0},
        {"basn2c08.png", 24, 0, -1, 0},
        {"basn6a08.png", 32, 0, 0, 0x80000000u},
        {"tbrn2c08.png", 24, 0, 0, 0xFFFFFF}, // tRNS 00FF 00FF 00FF
        {"basn3p08.png", 8, 256, -1, 0},
    };
    for (const Case &c : cases) {
        Bitmap b;
        ASSERT_EQ(read_picture(*module, pngsuite() + "/" + c.file, b), 1) << c.file;
        EXPECT_EQ(b.bits, c.bits) << c.file;
        // Zero stands for a picture without a palette, for which the count is not compared.
        if (c.colours) {
            EXPECT_EQ(b.colours(), c.colours) << c.file;
        }
        EXPECT_EQ(b.transparentIndex, c.index) << c.file;
        EXPECT_EQ(b.transparentColor, c.colour) << c.file;
        EXPECT_EQ(b.frameCount, 1);
        EXPECT_EQ(b.screenWidth, b.width);
    }
    Bitmap grey;
    ASSERT_EQ(read_picture(*module, pngsuite() + "/basn0g01.png", grey), 1);
    EXPECT_EQ(grey.colour(1)[0], 255); // 1-pixels show white
    EXPECT_EQ(grey.colour(0)[0], 0);
}

TEST_F(PngReader, PhysicalSizeGivesTheResolution) {
    Bitmap b;
    ASSERT_EQ(read_picture(*module, pngsuite() + "/cdun2c08.png", b), 1);
    std::int32_t x = 0;
    // Offset 24 of the 40-byte bitmap header is the horizontal resolution in pixels per metre;
    // copying the bytes avoids a misaligned read.
    std::memcpy(&x, b.head.data() + 24, 4);
    EXPECT_GT(x, 0);
}

TEST_F(PngReader, SignatureBehindA128ByteHeader) {
    auto bytes = read_file(pngsuite() + "/basn2c08.png");
    bytes.insert(bytes.begin(), 128, 0x55);
    const std::string path = temp_file("behind128.png", bytes);
    filter_host::ImageReader reader(*module);
    // Both the check and the read have to find the signature at offset 128 instead of 0.
    EXPECT_TRUE(reader.verify(path));
    Bitmap shifted, plain;
    ASSERT_EQ(read_picture(*module, path, shifted), 1);
    ASSERT_EQ(read_picture(*module, pngsuite() + "/basn2c08.png", plain), 1);
    EXPECT_EQ(shifted.rows, plain.rows);
}

TEST_F(PngReader, DamagedFilesFailWithTheirCodes) {
    const auto good = read_file(pngsuite() + "/basn0g08.png");
    struct Case {
        const char *what;
        std::size_t at;
        unsigned char value;
        std::int32_t result;
    } cases[] = {
        {"IHDR length", 11, 14, 3}, // 00 00 00 0E
        {"IHDR CRC", 29, 0x00, 6},
        {"IDAT data", 60, 0xFF, 3},
    };
    for (const Case &c : cases) {
        auto bytes = good;
        // The value is XORed into the byte, not stored: a length of 13 with 14 becomes 3. A value
        // of 0 would change nothing, so it stands for flipping all eight bits with 0xFF.
        bytes[c.at] ^= c.value ? c.value : 0xFF;
        const std::string path = temp_file(std::string("damaged_") + c.what + ".png", bytes);
        Bitmap b;
        EXPECT_EQ(read_picture(*module, path, b), c.result) << c.what;
    }
    auto truncated = good;
    // IEND takes the last 12 bytes, so cutting 20 also removes the CRC of the chunk before it and
    // 4 bytes of its data.
    truncated.resize(good.size() - 20);
    const std::string path = temp_file("truncated.png", truncated);
    Bitmap b;
    EXPECT_EQ(read_picture(*module, path, b), 3);
}

namespace {

void put_be32(std::vector<unsigned char> &out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(v >> shift));
}

void append_chunk(std::vector<unsigned char> &out, const char *type,
                  const std::vector<unsigned char> &data) {
    put_be32(out, std::uint32_t(data.size()));
    // An index is kept rather than a pointer, because the inserts below may move the vector's
    // storage.
    const std::size_t at = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // A PNG chunk's CRC covers the type and the data but not the length, hence the start at the
    // type and the 4 added bytes.
    put_be32(out, std::uint32_t(crc32(0, out.data() + at, uInt(data.size() + 4))));
}

// A 4 × 3 RGB file whose one IDAT holds `zdata`.
// An 8-bit, plain (not interlaced) PNG file of the image data zdata.
std::vector<unsigned char> png_file(std::uint32_t width, std::uint32_t height,
                                    unsigned char colour_type,
                                    const std::vector<unsigned char> &zdata) {
    std::vector<unsigned char> out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<unsigned char> ihdr;
    put_be32(ihdr, width);
    put_be32(ihdr, height);
    // With the 8 bytes of width and height these five make the 13 that IHDR requires: depth,
    // colour type, compression, filter method and interlace.
    ihdr.insert(ihdr.end(), {8, colour_type, 0, 0, 0});
    append_chunk(out, "IHDR", ihdr);
    append_chunk(out, "IDAT", zdata);
    append_chunk(out, "IEND", {});
    return out;
}

// Colour type 2 at 8 bits takes 3 bytes a pixel, so the inflated data should be 3 rows of 1 + 12
// bytes, 39 in all.
std::vector<unsigned char> rgb_png(const std::vector<unsigned char> &zdata) {
    return png_file(4, 3, 2, zdata);
}

std::vector<unsigned char> deflated(const std::vector<unsigned char> &raw) {
    // size goes in as the room available and comes back as the length used, to which the vector is
    // then trimmed.
    uLongf size = compressBound(uLong(raw.size()));
    std::vector<unsigned char> z(size);
    compress(z.data(), &size, raw.data(), uLong(raw.size()));
    z.resize(size);
    return z;
}

} // namespace

// Image data that a whole-stream inflater refuses but zlib takes as far as the image needs (a
// stream cut short after the image's bytes, a stream longer than the image) still decodes as
// it always did; a damaged check value fails as it always did.
TEST_F(PngReader, ImageDataOnlyZlibTakesStillDecodes) {
    std::vector<unsigned char> raw; // three rows of filter 0 and 12 bytes
    for (int y = 0; y < 3; ++y) {
        raw.push_back(0);
        for (int i = 0; i < 12; ++i)
            raw.push_back(static_cast<unsigned char>(y * 40 + i * 7));
    }
    Bitmap intact;
    write_file(temp_path("intact.png"), rgb_png(deflated(raw)));
    ASSERT_EQ(read_picture(*module, temp_path("intact.png"), intact), 1);
    auto cut = deflated(raw);
    cut.resize(cut.size() - 4); // no Adler-32
    auto longer = raw;
    // 13 bytes are exactly one more row, a filter byte and 12 data bytes, beyond the three the
    // header announces.
    longer.insert(longer.end(), 13, 0x11);
    for (const auto &zdata : {cut, deflated(longer)}) {
        write_file(temp_path("zlib_only.png"), rgb_png(zdata));
        Bitmap b;
        ASSERT_EQ(read_picture(*module, temp_path("zlib_only.png"), b), 1);
        EXPECT_EQ(b.rows, intact.rows);
    }
    auto bad_check = deflated(raw);
    // The last byte belongs to the Adler-32 value, so the pixels themselves are intact and only
    // the check can fail.
    bad_check.back() ^= 0x5A;
    write_file(temp_path("bad_check.png"), rgb_png(bad_check));
    Bitmap b;
    EXPECT_EQ(read_picture(*module, temp_path("bad_check.png"), b), 3);
}

TEST_F(PngReader, RowsBeforeARowIsSetAreRefused) {
    filter_host::ImageReader reader(*module);
    ASSERT_EQ(reader.open(pngsuite() + "/basn0g08.png"), 1);
    using ReadRows = std::int32_t (*)(MemHandle, unsigned char *, std::int32_t, std::int32_t,
                                      std::int32_t, filters::PVDLProgressRecord *);
    unsigned char rows[32 * 2];
    // This call has to come straight after open, before reader.read has prepared the record for
    // rows. It must fail without spoiling the record, which is read normally below.
    EXPECT_EQ(module->fn<ReadRows>("PVDLread_rows")(reader.record(), rows, 2, 32, 0, nullptr), 0);
    EXPECT_EQ(reader.error_text(), "Invalid image handle.");
    Bitmap b;
    ASSERT_EQ(reader.read(b), 1); // after the header and a row, the same record reads
    EXPECT_EQ(b.height, 32);
}

// Rows far wider than the suite's 32 pixels, of 3 and 4 bytes a pixel, every filter among them
// and Paeth on most, with bytes that make each of its three predictors win somewhere.
TEST_F(PngReader, WideRowsOfEveryFilterDecodeLikeLibpng) {
    for (const unsigned char colour_type : {2, 6}) {
        const std::uint32_t bytes_per_pixel = colour_type == 2 ? 3 : 4;
        for (const std::uint32_t width : {49u, 64u, 65u, 150u}) {
            std::vector<unsigned char> raw;
            std::uint32_t seed = width * 7 + colour_type;
            for (std::uint32_t y = 0; y < 9; ++y) {
                // Rows 0 to 8 get the filters 4, 4, 2, 4, 4, 0, 4, 4, 3, so the first row uses
                // Paeth with no row above it.
                raw.push_back(static_cast<unsigned char>(y % 3 == 2 ? y % 5 : 4));
                for (std::uint32_t i = 0; i < width * bytes_per_pixel; ++i) {
                    // A fixed seed makes the bytes the same in every run, and unsigned arithmetic
                    // wraps without harm. Bits 16 to 23 are taken because the lowest bits of such
                    // a generator repeat after a short period.
                    seed = seed * 1103515245u + 12345u;
                    raw.push_back(static_cast<unsigned char>(seed >> 16));
                }
            }
            const std::string path = temp_path("wide.png");
            write_file(path, png_file(width, 9, colour_type, deflated(raw)));
            ReferencePng ref;
            ASSERT_TRUE(decode_with_libpng(path, ref)) << width;
            Bitmap b;
            ASSERT_EQ(read_picture(*module, path, b), 1) << width;
            expect_same_pixels(b, ref,
                               "width " + std::to_string(width) + " colour type " +
                                   std::to_string(colour_type));
        }
    }
}
