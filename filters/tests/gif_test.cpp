// The GIF reader and writer against giflib, and each against the other.
#include "filters/common/output_plugin.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <gif_lib.h>
#include <string_view>

using namespace filter_test;

namespace {

// A picture to be written with giflib, with one byte per pixel whatever the value of bits. The
// pixels must number width times height, each below 1 << bits. A transparent value of -1 means
// none.
struct Frame {
    int width, height, left = 0, top = 0;
    int bits; // colour table size bits, 1 to 8
    bool local = false, interlace = false;
    int delay = 0, disposal = 0, transparent = -1;
    std::vector<std::uint8_t> pixels; // top-down
};

// Leaves the pixels empty; they must be filled before the frame is written, because the writer
// reads height rows of width bytes from them.
Frame make_frame(int w, int h, int left, int top, int bits, bool local = false,
                 bool interlace = false) {
    Frame f{w, h, left, top, bits, local, interlace, 0, 0, -1, {}};
    return f;
}

// Blue falls by one per entry, so no two entries of a table are equal, while red and green wrap at
// 256. The seed sets tables apart. Entry 3 of palette(8, 1) is red 16, green 36, blue 252.
std::vector<GifColorType> palette(int bits, int seed) {
    std::vector<GifColorType> p(1u << bits);
    for (std::size_t i = 0; i < p.size(); ++i)
        p[i] = {std::uint8_t(i * 5 + seed), std::uint8_t(i * 11 + seed * 3), std::uint8_t(255 - i)};
    return p;
}

// The same seed gives the same pixels, so a failure can be repeated. The values come from bit 16
// upwards, since the low bits of such a generator repeat quickly, and the mask keeps them inside
// the table: 0 to 15 for 4 bits.
std::vector<std::uint8_t> noise(int w, int h, int bits, std::uint32_t seed) {
    std::vector<std::uint8_t> p(std::size_t(w) * h);
    for (auto &v : p) {
        seed = seed * 1103515245u + 12345u;
        v = static_cast<std::uint8_t>((seed >> 16) & ((1u << bits) - 1));
    }
    return p;
}

// Writes frames with giflib: global palette of 8 bits, loop block when loop >= 0.
void write_with_giflib(const std::string &path, const std::vector<Frame> &frames, int loop,
                       int background) {
    // The ASSERT macros need a function returning void, and a failure leaves only this helper; the
    // calling test carries on and fails later on the file.
    int error = 0;
    GifFileType *g = EGifOpenFileName(path.c_str(), false, &error);
    ASSERT_NE(g, nullptr);
    // Selects GIF89a, the version that has the extension blocks written below.
    EGifSetGifVersion(g, true);
    auto global = palette(8, 1);
    ColorMapObject *map = GifMakeMapObject(256, global.data());
    ASSERT_EQ(EGifPutScreenDesc(g, 64, 48, 8, background, map), GIF_OK);
    GifFreeMapObject(map);
    // The block is an 11-byte name followed by three bytes: a 1 and the count, low byte first. A
    // loop of 5 gives 1, 5, 0. A count of 0 is still written; only a negative one leaves the block
    // out.
    if (loop >= 0) {
        unsigned char id[] = "NETSCAPE2.0",
                      data[3] = {1, std::uint8_t(loop), std::uint8_t(loop >> 8)};
        EGifPutExtensionLeader(g, APPLICATION_EXT_FUNC_CODE);
        EGifPutExtensionBlock(g, 11, id);
        EGifPutExtensionBlock(g, 3, data);
        EGifPutExtensionTrailer(g);
    }
    for (const Frame &f : frames) {
        // Written for every frame, even when all values are at their defaults. The second member,
        // the user input flag, stays off.
        GraphicsControlBlock gcb{f.disposal, false, f.delay, f.transparent};
        GifByteType ext[4];
        const size_t n = EGifGCBToExtension(&gcb, ext);
        EGifPutExtension(g, GRAPHICS_EXT_FUNC_CODE, int(n), ext);
        auto local = palette(f.bits, 7);
        ColorMapObject *lm = f.local ? GifMakeMapObject(1 << f.bits, local.data()) : nullptr;
        ASSERT_EQ(EGifPutImageDesc(g, f.left, f.top, f.width, f.height, f.interlace, lm), GIF_OK);
        if (lm) GifFreeMapObject(lm);
        // giflib only marks the image as interlaced and stores lines in the order they arrive, so
        // the passes are made here. With 21 rows they give 0, 8, 16, then 4, 12, 20, then 2, 6,
        // 10, 14, 18, then the ten odd rows.
        static const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
        std::vector<int> order;
        if (f.interlace) {
            for (int pass = 0; pass < 4; ++pass)
                for (int y = start[pass]; y < f.height; y += step[pass])
                    order.push_back(y);
        } else {
            for (int y = 0; y < f.height; ++y)
                order.push_back(y);
        }
        for (int y : order)
            ASSERT_EQ(
                EGifPutLine(g, const_cast<GifPixelType *>(f.pixels.data() + y * f.width), f.width),
                GIF_OK);
    }
    ASSERT_EQ(EGifCloseFile(g, &error), GIF_OK);
}

// Decodes every frame with giflib (de-interlaced, top-down pixels).
std::vector<std::vector<std::uint8_t>> decode_with_giflib(const std::string &path) {
    // A file that cannot be opened or decoded gives an empty list, so a caller's size check fails
    // or its at(0) throws, and bad output cannot pass unnoticed.
    int error = 0;
    std::vector<std::vector<std::uint8_t>> out;
    GifFileType *g = DGifOpenFileName(path.c_str(), &error);
    if (!g) return out;
    if (DGifSlurp(g) == GIF_OK)
        for (int i = 0; i < g->ImageCount; ++i) {
            // The pixels are copied out here because closing the file frees the saved images.
            const SavedImage &s = g->SavedImages[i];
            out.emplace_back(s.RasterBits, s.RasterBits + s.ImageDesc.Width * s.ImageDesc.Height);
        }
    DGifCloseFile(g, &error);
    return out;
}

// Unpacks any bit depth to one byte per pixel, from the top row down, which is the layout of Frame
// and of giflib's output, so the vectors compare directly.
std::vector<std::uint8_t> pixels_of(const Bitmap &b) {
    std::vector<std::uint8_t> p;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            p.push_back(std::uint8_t(index_at(b.row(y), x, b.bits)));
    return p;
}

using SetPage = std::int32_t (*)(MemHandle, std::int32_t);
using Position = void (*)(MemHandle, std::int32_t *, std::int32_t *);
using Handle1 = std::int32_t (*)(MemHandle);
using BkColor = std::int32_t (*)(MemHandle, std::uint32_t *);

// Loads the reader and the writer afresh for each test; a failed load in SetUp keeps the test body
// from running.
class Gif : public ::testing::Test {
protected:
    void SetUp() override {
        in = load("zarnGif.in");
        out = load("zarnGif.out");
        ASSERT_TRUE(in && out);
    }
    // Reads frame i of an open reader.
    Bitmap frame(filter_host::ImageReader &r, int i, int band = 1000) {
        // The page must be chosen before the read, which returns the picture of the current page.
        // EXPECT is used because ASSERT cannot stand in a function that returns a value.
        Bitmap b;
        EXPECT_EQ(r.set_page(i), 1);
        EXPECT_EQ(r.read(b, band), 1);
        return b;
    }
    std::unique_ptr<PluginModule> in, out;
};

// Builds a bitmap as the writer takes it: colour entries of four bytes, blue first, from byte 40
// of the head, and rows stored bottom-up. The pixels come in top-down with one byte each.
Bitmap palette_bitmap(int w, int h, unsigned bits, const std::vector<std::uint8_t> &pixels) {
    Bitmap b = make_bitmap(w, h, bits, 1u << bits);
    auto p = palette(int(bits), 2);
    for (std::size_t i = 0; i < p.size(); ++i) {
        b.head[40 + i * 4] = p[i].Blue, b.head[41 + i * 4] = p[i].Green;
        b.head[42 + i * 4] = p[i].Red;
    }
    for (int y = 0; y < h; ++y) {
        std::uint8_t *row = b.rows.data() + std::size_t(h - 1 - y) * b.stride;
        for (int x = 0; x < w; ++x) {
            // Pixels are packed from the high bit down. At 4 bits, pixel 3 starts at bit 12, so it
            // goes to byte 1 with a shift of 0, the low half. The OR needs rows that start as
            // zeros.
            const unsigned bit = unsigned(x) * bits;
            row[bit / 8] |= std::uint8_t(pixels[y * w + x] << (8 - bits - bit % 8));
        }
    }
    return b;
}

} // namespace

TEST_F(Gif, ReaderGivesFramesDelaysDisposalLoopAndBackground) {
    std::vector<Frame> frames(3);
    frames[0] = make_frame(64, 48, 0, 0, 8);
    frames[0].delay = 10, frames[0].disposal = 1;
    frames[1] = make_frame(20, 10, 5, 7, 8);
    frames[1].delay = 20, frames[1].disposal = 2, frames[1].transparent = 4;
    // The only frame with its own colour table, 4 bits and interlaced rows, so it covers those
    // paths along with the global ones.
    frames[2] = make_frame(33, 21, 1, 2, 4, true, true);
    frames[2].delay = 30, frames[2].disposal = 3;
    // Each frame has its own seed, so a reader that returns the wrong page is caught by its
    // pixels.
    for (std::size_t i = 0; i < frames.size(); ++i)
        frames[i].pixels = noise(frames[i].width, frames[i].height, frames[i].bits, 9 + i);
    const std::string path = temp_path("three.gif");
    write_with_giflib(path, frames, 5, 3);
    const auto reference = decode_with_giflib(path);
    ASSERT_EQ(reference.size(), 3u);

    filter_host::ImageReader reader(*in);
    ASSERT_TRUE(reader.verify(path));
    ASSERT_EQ(reader.open(path), 1);
    EXPECT_EQ(in->fn<Handle1>("PVDLIsAnimated")(reader.record()), 1);
    std::uint32_t background = 0;
    EXPECT_EQ(in->fn<BkColor>("PVDLGetBkColor")(reader.record(), &background), 1);
    const auto global = palette(8, 1);
    // The colour has red in its lowest byte. Background index 3 has red 16, green 36 and blue 252,
    // which gives 0xFC2410.
    EXPECT_EQ(background,
              std::uint32_t(global[3].Red | global[3].Green << 8 | global[3].Blue << 16));
    for (int i = 0; i < 3; ++i) {
        const Frame &f = frames[i];
        Bitmap b = frame(reader, i, i == 2 ? 1000 : 7);
        // Checks the test file itself first: if giflib gives back the frame, a mismatch in the
        // next check is the reader's.
        EXPECT_EQ(reference[i], f.pixels);
        EXPECT_EQ(pixels_of(b), f.pixels) << i;
        EXPECT_EQ(b.bits, 8u); // the screen's colour resolution of 8 bits decides
        EXPECT_EQ(b.frameCount, 3);
        EXPECT_EQ(b.loopCount, 5);
        EXPECT_EQ(b.delayTime, std::uint32_t(f.delay));
        EXPECT_EQ(b.disposalMethod, std::uint32_t(f.disposal));
        EXPECT_EQ(b.transparentIndex, f.transparent);
        EXPECT_EQ(b.screenWidth, 64);
        EXPECT_EQ(b.screenHeight, 48);
        // This comes to 3 for the first two frames and 7 for the last, which has a local table.
        EXPECT_EQ(b.imageFlags, 1u + 2u + (f.local ? 4u : 0u));
        // Starts at -1 because frame 0 lies at 0, 0, and an untouched value would otherwise look
        // right.
        std::int32_t left = -1, top = -1;
        in->fn<Position>("PVDLGet_Position")(reader.record(), &left, &top);
        EXPECT_EQ(left, f.left);
        EXPECT_EQ(top, f.top);
    }
    // Pages run from 0 to 2, so both the page just past the end and a negative one are refused
    // with 3.
    EXPECT_EQ(reader.set_page(3), 3);
    EXPECT_EQ(reader.set_page(-1), 3);
}

TEST_F(Gif, LzwCodeGrowthAndClearsDecodeLikeGiflib) {
    std::vector<Frame> frames(1);
    // The upper half stays noise, which fills the code table with short strings. The lower half is
    // overwritten with rows of a single value, which build long ones, so one picture exercises
    // both kinds.
    frames[0] = make_frame(300, 200, 0, 0, 8);
    frames[0].pixels = noise(300, 200, 8, 77);
    for (int y = 100; y < 200; ++y) // long runs grow strings to the table's end
        std::fill_n(frames[0].pixels.begin() + y * 300, 300, std::uint8_t(y % 3));
    const std::string path = temp_path("big.gif");
    write_with_giflib(path, frames, -1, 0);
    Bitmap b;
    ASSERT_EQ(read_picture(*in, path, b, 13), 1);
    EXPECT_EQ(pixels_of(b), decode_with_giflib(path).at(0));
    EXPECT_EQ(pixels_of(b), frames[0].pixels);
    filter_host::ImageReader reader(*in);
    ASSERT_EQ(reader.open(path), 1);
    // One image and no looping block; the edge case test below covers one image with the block.
    EXPECT_EQ(in->fn<Handle1>("PVDLIsAnimated")(reader.record()), 0);
}

TEST_F(Gif, ReaderEdgeCases) {
    // Background index 0 reports grey; a single image with a looping block is not animated.
    std::vector<Frame> frames(1);
    frames[0] = make_frame(8, 8, 0, 0, 8);
    frames[0].pixels = noise(8, 8, 8, 1);
    const std::string path = temp_path("single.gif");
    write_with_giflib(path, frames, 0, 0);
    filter_host::ImageReader reader(*in);
    ASSERT_EQ(reader.open(path), 1);
    std::uint32_t background = 0;
    in->fn<BkColor>("PVDLGetBkColor")(reader.record(), &background);
    EXPECT_EQ(background, 0x808080u);
    EXPECT_EQ(in->fn<Handle1>("PVDLIsAnimated")(reader.record()), 0);
    Bitmap b;
    ASSERT_EQ(reader.read(b), 1);
    EXPECT_EQ(b.loopCount, 0);
    EXPECT_EQ(b.transparentIndex, -1);

    // Only extensions and no image.
    const std::vector<unsigned char> no_image = {'G', 'I', 'F', '8',  '9',  'a', 1,   0,   1, 0,
                                                 0,   0,   0,   0x21, 0xFE, 2,   'h', 'i', 0, 0x3B};
    // The file is well formed up to its trailer but holds only a comment, so opening it fails with
    // 6 and not with the signature's 3.
    write_file(temp_path("noimage.gif"), no_image);
    EXPECT_EQ(reader.open(temp_path("noimage.gif")), 6);
    write_file(temp_path("bad.gif"), {'G', 'I', 'X', '8', '9', 'a', 0, 0});
    EXPECT_EQ(reader.open(temp_path("bad.gif")), 3);
    EXPECT_EQ(reader.error_text(), "Invalid Signature Information in GIF header.");
    auto truncated = read_file(path);
    // The last 20 bytes are the trailer, the zero that ends the data and 18 bytes of pixel data.
    // The header and the colour table stay whole, so the failure comes from decoding the lines.
    truncated.resize(truncated.size() - 20);
    write_file(temp_path("truncated.gif"), truncated);
    Bitmap t;
    EXPECT_EQ(read_picture(*in, temp_path("truncated.gif"), t), 10);
    // The failed read went through read_picture and not through this reader, yet the text is found
    // here: the last error belongs to the plug-in, not to one reader.
    EXPECT_EQ(reader.error_text(), "Error processing GIF Image Lines.");
}

TEST_F(Gif, TransparentEntryIsMadeUnique) {
    std::vector<Frame> frames(1);
    frames[0] = make_frame(4, 4, 0, 0, 8);
    frames[0].transparent = 9;
    frames[0].pixels.assign(16, 9);
    const std::string path = temp_path("clash.gif");
    write_with_giflib(path, frames, -1, 1);
    // Entry 200 gets the colour of entry 9.
    auto bytes = read_file(path);
    // The global table starts at byte 13, after 6 bytes of signature and 7 of screen descriptor,
    // with 3 bytes per entry. Entry 9 is at byte 40 and entry 200 at 613.
    std::memcpy(bytes.data() + 13 + 200 * 3, bytes.data() + 13 + 9 * 3, 3);
    write_file(path, bytes);
    Bitmap b;
    ASSERT_EQ(read_picture(*in, path, b), 1);
    const auto global = palette(8, 1);
    // Entry 9 has red 46. The reader lowers it to 45, so that the transparent colour names one
    // entry only, and entry 200 keeps 46. Red is byte 2 because entries are stored blue first.
    EXPECT_EQ(b.colour(9)[2], global[9].Red - 1);
    EXPECT_EQ(b.colour(200)[2], global[9].Red);
    EXPECT_EQ(b.transparentColor,
              std::uint32_t((global[9].Red - 1) | global[9].Green << 8 | global[9].Blue << 16));
}

TEST_F(Gif, AShortColourTableIsWrittenInFullWithBlackAfterIt) {
    // 8 bits with two colours: the head holds two entries, not 256.
    Bitmap b = make_bitmap(6, 4, 8, 2);
    b.head[40 + 2] = 0xFF; // entry 0 red
    b.head[44 + 1] = 0xFF; // entry 1 green
    // One pixel uses entry 1, so both colours appear in the picture.
    b.rows[b.stride + 3] = 1;
    filter_host::ImageWriter writer(*out);
    ASSERT_TRUE(writer.write(temp_path("short.gif"), b, {}));
    const auto bytes = read_file(temp_path("short.gif"));
    // The file must hold the complete table of 256 entries, up to byte 781, although the bitmap
    // brought only two.
    ASSERT_GE(bytes.size(), 13u + 256 * 3);
    EXPECT_EQ(bytes[13], 0xFF) << "entry 0 red";
    EXPECT_EQ(bytes[13 + 3 + 1], 0xFF) << "entry 1 green";
    // Entries 2 to 255 must be black: the writer fills them in and must not take bytes from beyond
    // the end of the short head.
    for (std::size_t i = 13 + 2 * 3; i < 13 + 256 * 3; ++i)
        ASSERT_EQ(bytes[i], 0) << "entry " << (i - 13) / 3;
}

TEST_F(Gif, WriterOutputDecodesLikeGiflibAndTheReader) {
    for (unsigned bits : {1u, 4u, 8u})
        for (bool interlace : {false, true}) {
            const std::string name = "w" + std::to_string(bits) + (interlace ? "i" : "") + ".gif";
            // A width of 37 makes rows end inside a byte at 1 and 4 bits: 37 pixels of 1 bit take
            // four bytes and five bits of a fifth.
            const auto pixels = noise(37, 23, int(bits), bits * 3);
            const Bitmap b = palette_bitmap(37, 23, bits, pixels);
            filter_host::ImageWriter writer(*out);
            ASSERT_TRUE(writer.write(temp_path(name), b,
                                     {{"interlace", interlace ? "1" : "0"},
                                      {"LOCAL_PALETTE", bits == 4 ? "YES" : "NO"}}))
                << name;
            EXPECT_EQ(decode_with_giflib(temp_path(name)).at(0), pixels) << name;
            Bitmap back;
            ASSERT_EQ(read_picture(*in, temp_path(name), back), 1) << name;
            EXPECT_EQ(pixels_of(back), pixels) << name;
            // Compares the blue byte of entry 1, which also covers the local table, since only the
            // 4-bit pictures are written with one.
            EXPECT_EQ(back.colour(1)[0], b.colour(1)[0]);
        }
    // Long runs force table resets, the clear code sent at 12 bits.
    std::vector<std::uint8_t> runs(400 * 300);
    // The value changes every 997 pixels. That is no multiple of the 400-pixel width, so the
    // changes fall at a different column each time.
    for (std::size_t i = 0; i < runs.size(); ++i)
        runs[i] = std::uint8_t((i / 997) % 5);
    const Bitmap b = palette_bitmap(400, 300, 8, runs);
    filter_host::ImageWriter writer(*out);
    ASSERT_TRUE(writer.write(temp_path("runs.gif"), b, {}));
    EXPECT_EQ(decode_with_giflib(temp_path("runs.gif")).at(0), runs);
    const auto noisy = noise(400, 300, 8, 5);
    ASSERT_TRUE(writer.write(temp_path("noisy.gif"), palette_bitmap(400, 300, 8, noisy), {}));
    EXPECT_EQ(decode_with_giflib(temp_path("noisy.gif")).at(0), noisy);
}

TEST_F(Gif, AnimationBuiltFrameByFrame) {
    const std::string path = temp_path("anim.gif");
    const auto first = noise(16, 12, 8, 1), second = noise(16, 12, 8, 2);
    filter_host::ImageWriter writer(*out);
    Bitmap header = palette_bitmap(16, 12, 8, first);
    // The first write makes the file with its screen and looping block only, so the bitmap needs
    // its head but no rows. The frames are then added to that file one at a time.
    header.rows.clear();
    ASSERT_TRUE(writer.write(path, header,
                             {{"HEADER_ONLY", "1"}, {"LOOP_COUNT", "0"}, {"BACKGROUND", "0"}}));
    ASSERT_TRUE(writer.write(path, palette_bitmap(16, 12, 8, first),
                             {{"APPEND", "1"}, {"DELAY_TIME", "25"}, {"DISPOSAL_METHOD", "2"}}));
    // Switches are accepted as 1 and as YES. This frame sets a left offset and user input, while
    // the first sets delay and disposal, so values carried over between frames would show.
    ASSERT_TRUE(
        writer.write(path, palette_bitmap(16, 12, 8, second),
                     {{"APPEND", "YES"}, {"LEFT", "3"}, {"TOP", "0"}, {"USER_INPUT", "1"}}));
    Bitmap comment = header;
    ASSERT_TRUE(writer.write(path, comment, {{"COMMENT", "5"}, {"COMMENT_TEXT", "made here"}}));
    const auto bytes = read_file(path);
    EXPECT_EQ(bytes.back(), 0x3B);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 0x3B) >= 1, true);
    const auto frames = decode_with_giflib(path);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], first);
    EXPECT_EQ(frames[1], second);
    // The comment sits before the trailer: 21 FE, its sub-block, 00, 3B.
    const std::string tail(bytes.end() - 14, bytes.end());
    // The 14 bytes are 2 for the introducer, 1 for the length 9, 9 of text, the closing 0 and the
    // trailer. The length is passed because the string contains a zero byte. The text given in
    // small letters is written in capitals.
    EXPECT_EQ(tail, std::string("\x21\xFE\x09MADE HERE\x00\x3B", 14));
    filter_host::ImageReader reader(*in);
    ASSERT_EQ(reader.open(path), 1);
    // Frame 1 is read last, so the position asked for below is that of frame 1.
    Bitmap f0 = frame(reader, 0), f1 = frame(reader, 1);
    EXPECT_EQ(f0.loopCount, 0);
    EXPECT_EQ(f0.delayTime, 25u);
    EXPECT_EQ(f0.disposalMethod, 2u);
    // Written as 1 but read back as 2, the value of the user input bit where it stands in the
    // extension's packed byte.
    EXPECT_EQ(f1.userInput, 2u);
    std::int32_t left = 0, top = 0;
    in->fn<Position>("PVDLGet_Position")(reader.record(), &left, &top);
    EXPECT_EQ(left, 3);
    EXPECT_EQ(pixels_of(f1), second);
}

TEST_F(Gif, WriterOptionsAndRefusals) {
    const auto pixels = noise(8, 8, 8, 3);
    Bitmap b = palette_bitmap(8, 8, 8, pixels);
    filter_host::ImageWriter writer(*out);
    // A loop count of 1 is the same as playing once, so no looping block may be written, unlike
    // the 0 in the animation test.
    ASSERT_TRUE(writer.write(temp_path("loop1.gif"), b, {{"LOOP_COUNT", "1"}}));
    const auto plain = read_file(temp_path("loop1.gif"));
    const std::string_view loop_extension = "NETSCAPE";
    EXPECT_EQ(std::search(plain.begin(), plain.end(), loop_extension.begin(), loop_extension.end()),
              plain.end());
    // No delay, disposal, input or transparency: no graphic control extension.
    EXPECT_EQ(plain[13 + 768], 0x2C);
    // A transparent colour that is not in the palette writes no transparency.
    ASSERT_TRUE(writer.write(temp_path("notrans.gif"), b,
                             {{"transparentOn", "1"}, {"transparentClr", "16777215"}}));
    // Byte 781 is the first after the header and the 256-entry table. An image starts with 0x2C,
    // while an extension would put 0x21 there. White cannot match: only entry 0 has blue 255, and
    // its red is 2.
    EXPECT_EQ(read_file(temp_path("notrans.gif"))[13 + 768], 0x2C);
    // The option takes the colour as a decimal number with red in the lowest byte. Entry 7 has red
    // 37, green 83 and blue 248, so the text is 16274213.
    const std::uint32_t colour = b.colour(7)[2] | b.colour(7)[1] << 8 | b.colour(7)[0] << 16;
    ASSERT_TRUE(writer.write(temp_path("trans.gif"), b,
                             {{"transparentOn", "1"}, {"transparentClr", std::to_string(colour)}}));
    Bitmap back;
    ASSERT_EQ(read_picture(*in, temp_path("trans.gif"), back), 1);
    EXPECT_EQ(back.transparentIndex, 7);

    const std::string untouched = temp_file("untouched.gif", {'k', 'e', 'e', 'p'});
    // The refusal must come before the target is opened for writing, or the four bytes already
    // there would be lost.
    EXPECT_FALSE(writer.write(untouched, make_bitmap(4, 4, 24, 0), {}));
    EXPECT_EQ(writer.reported_error(), 4);
    EXPECT_EQ(read_file(untouched), (std::vector<unsigned char>{'k', 'e', 'e', 'p'}));
    // Appending needs an existing GIF. This file is not one, so it is refused with 1, unlike the 4
    // for an unsuitable bitmap, and again left as it was.
    EXPECT_FALSE(writer.write(untouched, b, {{"APPEND", "1"}})); // not a GIF
    EXPECT_EQ(writer.reported_error(), 1);
    EXPECT_EQ(read_file(untouched), (std::vector<unsigned char>{'k', 'e', 'e', 'p'}));

    filters::RegistrationRecord reg{0, nullptr};
    using GetExt = const char *(*)(filters::RegistrationRecord *);
    EXPECT_STREQ(out->fn<GetExt>("PVXDLget_ext")(&reg), "GIF;CompuServe GIF (*.gif)");
    // 188 is 0xBC, the number that string 1003 of this writer gives as text.
    EXPECT_EQ(reg.filterType, 188u);
    using Fn0 = std::int32_t (*)();
    EXPECT_EQ(out->fn<Fn0>("PVXDLFilterType")(), 2);
}
