#include "filters/common/progress.h"
#include "jpeg_fixtures.h"
#include "platform/base/movable_memory.h"
#include "test_support.h"
#include "testing/jpeg_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <jpeglib.h>

using namespace filter_test;

namespace {

void put16(std::vector<std::uint8_t> &v, std::size_t at, unsigned x) {
    v[at] = std::uint8_t(x), v[at + 1] = std::uint8_t(x >> 8);
}
void put32(std::vector<std::uint8_t> &v, std::size_t at, std::uint32_t x) {
    for (int i = 0; i < 4; ++i)
        v[at + i] = std::uint8_t(x >> (8 * i));
}

// A little-endian TIFF block with IFD0, an Exif IFD, a GPS IFD and an IFD1 thumbnail.
struct TiffBuilder {
    std::vector<std::uint8_t> data = {'I', 'I', 42, 0, 8, 0, 0, 0};
    struct Entry {
        unsigned tag, type;
        std::uint32_t count;
        std::vector<std::uint8_t> value;
    };
    // Writes an IFD at the end with its values after it; gives its offset and the offsets of
    // entries whose value is to be patched (by index).
    std::size_t ifd(const std::vector<Entry> &entries, std::uint32_t next = 0) {
        const std::size_t at = data.size();
        data.resize(at + 2 + entries.size() * 12 + 4);
        put16(data, at, unsigned(entries.size()));
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const Entry &e = entries[i];
            const std::size_t p = at + 2 + i * 12;
            put16(data, p, e.tag);
            put16(data, p + 2, e.type);
            put32(data, p + 4, e.count);
            if (e.value.size() <= 4) {
                std::copy(e.value.begin(), e.value.end(), data.begin() + p + 8);
            } else {
                put32(data, p + 8, std::uint32_t(data.size()));
                data.insert(data.end(), e.value.begin(), e.value.end());
            }
        }
        put32(data, at + 2 + entries.size() * 12, next);
        return at;
    }
    void patch_value(std::size_t ifd_at, std::size_t index, std::uint32_t value) {
        put32(data, ifd_at + 2 + index * 12 + 8, value);
    }
};

std::vector<std::uint8_t> ascii(const char *s) {
    return {s, s + std::strlen(s) + 1};
}
std::vector<std::uint8_t> u16v(unsigned v) {
    return {std::uint8_t(v), std::uint8_t(v >> 8)};
}
std::vector<std::uint8_t> u32v(std::uint32_t v) {
    return {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)};
}
std::vector<std::uint8_t> rational(std::uint32_t n, std::uint32_t d) {
    auto v = u32v(n), w = u32v(d);
    v.insert(v.end(), w.begin(), w.end());
    return v;
}

struct ExifFixture {
    std::vector<std::uint8_t> app1, thumbnail;
};

ExifFixture exif_fixture(bool loop) {
    ExifFixture f;
    JpegSpec thumb;
    thumb.width = 16, thumb.height = 12;
    f.thumbnail = make_jpeg(thumb);
    TiffBuilder t;
    const std::size_t ifd0 = t.ifd({{271, 2, 6, ascii("Maker")},
                                    {272, 2, 4, ascii("Cam")},
                                    {282, 5, 1, rational(72, 1)},
                                    {296, 3, 1, u16v(2)},
                                    {34665, 4, 1, u32v(0)},
                                    {34853, 4, 1, u32v(0)}});
    const std::size_t exif = t.ifd({{33434, 5, 1, rational(1, 60)},
                                    {33437, 5, 1, rational(28, 10)},
                                    {34855, 3, 1, u16v(200)},
                                    {37385, 3, 1, u16v(1)},
                                    {37383, 3, 1, u16v(5)},
                                    {36867, 2, 20, ascii("2024:01:31 10:15:30")},
                                    {36864, 7, 4, {'0', '2', '2', '0'}},
                                    {34665, 4, 1, u32v(std::uint32_t(ifd0))}}); // a loop back
    const std::size_t gps =
        t.ifd({{0, 1, 4, {2, 2, 0, 0}}, {1, 2, 2, ascii("N")}, {99, 2, 2, ascii("?")}});
    t.patch_value(ifd0, 4, std::uint32_t(loop ? ifd0 : exif));
    t.patch_value(ifd0, 5, std::uint32_t(gps));
    const std::size_t ifd1 =
        t.ifd({{0x201, 4, 1, u32v(0)}, {0x202, 4, 1, u32v(std::uint32_t(f.thumbnail.size()))}});
    t.patch_value(ifd1, 0, std::uint32_t(t.data.size()));
    t.data.insert(t.data.end(), f.thumbnail.begin(), f.thumbnail.end());
    put32(t.data, ifd0 + 2 + 6 * 12, std::uint32_t(ifd1)); // IFD0's next is IFD1
    f.app1 = {'E', 'x', 'i', 'f', 0, 0};
    f.app1.insert(f.app1.end(), t.data.begin(), t.data.end());
    return f;
}

std::vector<std::uint8_t> iptc_app13() {
    std::vector<std::uint8_t> data;
    auto dataset = [&](int n, const std::string &v) {
        data.insert(data.end(), {0x1C, 2, std::uint8_t(n), 0, std::uint8_t(v.size())});
        data.insert(data.end(), v.begin(), v.end());
    };
    data.insert(data.end(), {0x1C, 2, 0, 0, 2, 0, 4});
    dataset(80, "Jane\x01 Doe");
    dataset(55, "20240131");
    dataset(60, "101530+0100");
    dataset(120, "A caption");
    dataset(200, "skipped");
    std::vector<std::uint8_t> app13 = {'P', 'h', 'o', 't', 'o', 's', 'h', 'o', 'p', ' ', '3',
                                       '.', '0', 0,   '8', 'B', 'I', 'M', 4,   4,   0,   0};
    const std::uint32_t n = std::uint32_t(data.size());
    app13.insert(app13.end(), {std::uint8_t(n >> 24), std::uint8_t(n >> 16), std::uint8_t(n >> 8),
                               std::uint8_t(n)});
    app13.insert(app13.end(), data.begin(), data.end());
    return app13;
}

class Jpeg : public ::testing::Test {
protected:
    void SetUp() override {
        in = load("zarnJpg.in");
        ASSERT_NE(in, nullptr);
    }
    void expect_like_libjpeg(const std::vector<std::uint8_t> &bytes, const std::string &name,
                             int band = 1000) {
        const auto ref = decode_jpeg(bytes);
        Bitmap b;
        ASSERT_EQ(read_picture(*in, temp_file(name, bytes), b, band), 1) << name;
        ASSERT_EQ(std::size_t(b.height), ref.size());
        for (int y = 0; y < b.height; ++y)
            ASSERT_EQ(0, std::memcmp(b.row(y), ref[y].data(), ref[y].size())) << name << " " << y;
    }
    std::string tags(const std::string &path) {
        filter_host::ImageReader reader(*in);
        EXPECT_EQ(reader.open(path), 1);
        using GetTagInfo = std::int32_t (*)(MemHandle, char *, std::int32_t *);
        auto f = in->fn<GetTagInfo>("PVDLGetTagInfo");
        std::int32_t size = 0;
        EXPECT_EQ(f(reader.record(), nullptr, &size), 1);
        std::vector<char> text(std::size_t(size) + 1);
        std::int32_t small = 4;
        if (size > 4) {
            EXPECT_EQ(f(reader.record(), text.data(), &small), 0);
        }
        EXPECT_EQ(small, size);
        EXPECT_EQ(f(reader.record(), text.data(), &size), 1);
        std::string again(std::size_t(size) + 1, 0);
        f(reader.record(), again.data(), &size);
        EXPECT_STREQ(again.c_str(), text.data()); // the same text twice
        return text.data();
    }
    std::unique_ptr<PluginModule> in;
};

} // namespace

TEST_F(Jpeg, DecodesLikeLibjpegTurbo) {
    struct Case {
        const char *name;
        JpegSpec spec;
    };
    JpegSpec baseline, progressive, grey, wide, odd;
    progressive.progressive = true;
    grey.components = 1;
    wide.width = 100, wide.height = 37, wide.h_sampling = 2, wide.v_sampling = 1;
    odd.width = 7, odd.height = 5, odd.h_sampling = 1, odd.v_sampling = 1;
    for (const Case &c : {Case{"baseline", baseline}, Case{"progressive", progressive},
                          Case{"grey", grey}, Case{"wide", wide}, Case{"odd", odd}}) {
        expect_like_libjpeg(make_jpeg(c.spec), std::string(c.name) + ".jpg");
        expect_like_libjpeg(make_jpeg(c.spec), std::string(c.name) + "_banded.jpg", 3);
    }
    Bitmap g;
    ASSERT_EQ(read_picture(*in, temp_file("g.jpg", make_jpeg(grey)), g), 1);
    EXPECT_EQ(g.bits, 8u);
    EXPECT_EQ(g.colours(), 256u);
    EXPECT_EQ(g.colour(200)[1], 200);
}

TEST_F(Jpeg, ColumnBandsAndSelectedRows) {
    JpegSpec s;
    s.width = 40, s.height = 16;
    const auto bytes = make_jpeg(s);
    const auto ref = decode_jpeg(bytes);
    filter_host::ImageReader reader(*in);
    ASSERT_EQ(reader.open(temp_file("band.jpg", bytes)), 1);
    Bitmap whole;
    ASSERT_EQ(reader.read(whole), 1);
    using SetRow = std::int32_t (*)(MemHandle, std::int32_t);
    using ReadRows = std::int32_t (*)(MemHandle, unsigned char *, std::int32_t, std::int32_t,
                                      std::int32_t, filters::PVDLProgressRecord *);
    ASSERT_EQ(in->fn<SetRow>("PVDLset_row")(reader.record(), 5), 1);
    std::vector<std::uint8_t> band(2 * 9);
    ASSERT_EQ(in->fn<ReadRows>("PVDLread_rows")(reader.record(), band.data(), 2, 9, 30, nullptr),
              1);
    EXPECT_EQ(0, std::memcmp(band.data() + 9, ref[5].data() + 30, 9)); // row 5 is the upper one
    EXPECT_EQ(0, std::memcmp(band.data(), ref[6].data() + 30, 9));
}

TEST_F(Jpeg, BehindA128ByteHeaderAndRefusals) {
    auto bytes = make_jpeg(JpegSpec{});
    std::vector<std::uint8_t> shifted(128, 0x20);
    shifted.insert(shifted.end(), bytes.begin(), bytes.end());
    const std::string path = temp_file("behind.jpg", shifted);
    EXPECT_TRUE(filter_host::ImageReader(*in).verify(path));
    Bitmap a, b;
    ASSERT_EQ(read_picture(*in, path, a), 1);
    ASSERT_EQ(read_picture(*in, temp_file("plain.jpg", bytes), b), 1);
    EXPECT_EQ(a.rows, b.rows);

    JpegSpec cmyk;
    cmyk.components = 4;
    Bitmap c;
    EXPECT_EQ(read_picture(*in, temp_file("cmyk.jpg", make_jpeg(cmyk)), c), 3);
    auto cut = bytes;
    cut.resize(cut.size() - 40); // inside the scan data
    Bitmap t;
    EXPECT_EQ(read_picture(*in, temp_file("cut.jpg", cut), t),
              1); // the codec ends short data itself
    Bitmap junk;
    EXPECT_EQ(read_picture(*in, temp_file("junk.jpg", {0xFF, 0xD8, 0xFF, 0x00, 1, 2, 3}), junk), 3);
}

TEST_F(Jpeg, ResolutionFromTheDensity) {
    JpegSpec s;
    s.density_unit = 1, s.x_density = 72, s.y_density = 300;
    Bitmap b;
    ASSERT_EQ(read_picture(*in, temp_file("dpi.jpg", make_jpeg(s)), b), 1);
    std::int32_t x, y;
    std::memcpy(&x, b.head.data() + 24, 4);
    std::memcpy(&y, b.head.data() + 28, 4);
    EXPECT_EQ(x, 2834);  // 72 x 39.37
    EXPECT_EQ(y, 11811); // 300 x 39.37
}

TEST_F(Jpeg, ExifGpsTagTexts) {
    JpegSpec s;
    s.markers.push_back({JPEG_APP0 + 1, exif_fixture(false).app1});
    const std::string text = tags(temp_file("exif.jpg", make_jpeg(s)));
    for (const char *line :
         {"Make: Maker\r\n", "Model: Cam\r\n", "X Resolution: 72 (Units)\r\n",
          "Resolution Unit: inch\r\n", "Exposure Time: 1/60 (sec)\r\n", "F Number: 28/10\r\n",
          "ISO Speed Ratings: 200\r\n", "Flash: Flash fired\r\n", "Metering Mode: Pattern\r\n",
          "Date Time Original: 2024:01:31 10:15:30\r\n", "Exif Version: 2.20\r\n",
          "GPS Version ID:  2.0.0.0\r\n", "GPS Latitude Ref: N\r\n", "Unknown: ?\r\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

TEST_F(Jpeg, IptcTagTexts) {
    JpegSpec s;
    s.markers.push_back({JPEG_APP0 + 1, exif_fixture(false).app1});
    s.markers.push_back({JPEG_APP0 + 13, iptc_app13()});
    const std::string text = tags(temp_file("iptc.jpg", make_jpeg(s)));
    EXPECT_EQ(text, "Record Version: 4\r\nBy-line: Jane Doe\r\nDate Created: 2024/01/31\r\n"
                    "Time Created: 10:15:30+01:00\r\nCaption/Abstract: A caption\r\n");
}

TEST_F(Jpeg, LoopingIfdsAreReadOnce) {
    JpegSpec s;
    s.markers.push_back({JPEG_APP0 + 1, exif_fixture(true).app1});
    const std::string text = tags(temp_file("loop.jpg", make_jpeg(s)));
    EXPECT_EQ(text.find("Make: "), text.rfind("Make: "));
}

TEST_F(Jpeg, BestFitAndTheThumbnail) {
    JpegSpec s;
    s.width = 320, s.height = 240;
    const ExifFixture f = exif_fixture(false);
    s.markers.push_back({JPEG_APP0 + 1, f.app1});
    filter_host::ImageReader reader(*in);
    ASSERT_EQ(reader.open(temp_file("thumb.jpg", make_jpeg(s))), 1);
    using BestFit = std::int32_t (*)(MemHandle, std::int32_t *);
    std::int32_t small[4] = {0, 0, 150, 128};
    ASSERT_EQ(in->fn<BestFit>("PVDLBestFit")(reader.record(), small), 1);
    EXPECT_EQ(small[2], 15);
    EXPECT_EQ(small[3], 11);
    using ReadRows = std::int32_t (*)(MemHandle, unsigned char *, std::int32_t, std::int32_t,
                                      std::int32_t, filters::PVDLProgressRecord *);
    std::vector<std::uint8_t> rows(12 * 48);
    ASSERT_EQ(in->fn<ReadRows>("PVDLread_rows")(reader.record(), rows.data(), 12, 48, 0, nullptr),
              1);
    const auto ref = decode_jpeg(f.thumbnail);
    for (int y = 0; y < 12; ++y)
        EXPECT_EQ(0, std::memcmp(rows.data() + (11 - y) * 48, ref[y].data(), 48)) << y;
    std::int32_t big[4] = {0, 0, 300, 200};
    in->fn<BestFit>("PVDLBestFit")(reader.record(), big);
    EXPECT_EQ(big[2], 319);
    EXPECT_EQ(big[3], 239);

    filter_host::ImageReader plain(*in);
    ASSERT_EQ(plain.open(temp_file("nothumb.jpg", make_jpeg(JpegSpec{}))), 1);
    std::int32_t request[4] = {0, 0, 100, 100};
    in->fn<BestFit>("PVDLBestFit")(plain.record(), request);
    EXPECT_EQ(request[2], 31);
    EXPECT_EQ(request[3], 23);
}

TEST_F(Jpeg, DecodesAtAHalfAQuarterAndAnEighthOfItsSize) {
    JpegSpec s;
    s.width = 203, s.height = 77; // sizes that no denominator divides
    const auto bytes = make_jpeg(s);
    const std::string path = temp_file("scaled.jpg", bytes);
    for (int denominator : {1, 2, 4, 8}) {
        const auto ref = decode_jpeg_scaled(bytes, unsigned(denominator));
        filter_host::ImageReader reader(*in);
        ASSERT_EQ(reader.open(path), 1);
        ASSERT_EQ(reader.set_decode_scale(denominator), 1) << denominator;
        Bitmap b;
        ASSERT_EQ(reader.read(b), 1) << denominator;
        EXPECT_EQ(b.width, (203 + denominator - 1) / denominator);
        ASSERT_EQ(std::size_t(b.height), ref.size()) << denominator;
        for (int y = 0; y < b.height; ++y)
            ASSERT_EQ(0, std::memcmp(b.row(y), ref[y].data(), ref[y].size()))
                << denominator << " " << y;
    }
    filter_host::ImageReader reader(*in);
    ASSERT_EQ(reader.open(path), 1);
    EXPECT_NE(reader.set_decode_scale(3), 1);
    EXPECT_NE(reader.set_decode_scale(0), 1);
}

TEST_F(Jpeg, TheExifThumbnailIsHandedOverAsABitmap) {
    JpegSpec s;
    s.width = 320, s.height = 240;
    const ExifFixture f = exif_fixture(false);
    s.markers.push_back({JPEG_APP0 + 1, f.app1});
    filter_host::ImageReader reader(*in);
    ASSERT_EQ(reader.open(temp_file("exif_thumb.jpg", make_jpeg(s))), 1);
    const MemHandle dib = reader.embedded_thumbnail();
    ASSERT_NE(dib, 0u);
    const auto *p = static_cast<const std::uint8_t *>(mem_lock(dib));
    ASSERT_NE(p, nullptr);
    std::int32_t width = 0, height = 0;
    std::memcpy(&width, p + 4, 4);
    std::memcpy(&height, p + 8, 4);
    EXPECT_EQ(width, 16);
    EXPECT_EQ(height, 12);
    const auto ref = decode_jpeg(f.thumbnail);
    for (int y = 0; y < 12; ++y)
        EXPECT_EQ(0, std::memcmp(p + 40 + (11 - y) * 48, ref[std::size_t(y)].data(), 48)) << y;
    mem_unlock(dib);
    mem_free(dib);

    filter_host::ImageReader plain(*in);
    ASSERT_EQ(plain.open(temp_file("no_exif.jpg", make_jpeg(JpegSpec{}))), 1);
    EXPECT_EQ(plain.embedded_thumbnail(), 0u);
}

TEST_F(Jpeg, CameraPeculiarities) {
    JpegSpec samsung;
    const std::string comment = "SAMSUNG DIGITAL";
    samsung.markers.push_back({JPEG_COM, {comment.begin(), comment.end()}});
    Bitmap wide;
    ASSERT_EQ(read_picture(*in, temp_file("samsung.jpg", make_jpeg(samsung)), wide), 1);
    EXPECT_EQ(wide.width, 640);
    const auto ref = decode_jpeg(make_jpeg(samsung));
    EXPECT_EQ(0, std::memcmp(wide.row(3) + 639 * 3, ref[3].data() + 31 * 3, 3));

    JpegSpec ricoh;
    ricoh.width = 64, ricoh.height = 480;
    const auto jpeg = make_jpeg(ricoh);
    const std::string path = temp_file("camera.j6i", testing_support::to_j6i(jpeg, "Ricoh "));
    EXPECT_TRUE(filter_host::ImageReader(*in).verify(path));
    Bitmap tall;
    ASSERT_EQ(read_picture(*in, path, tall, 100), 1);
    EXPECT_EQ(tall.height, 576);
    for (int y : {0, 300, 575}) {
        EXPECT_EQ(tall.row(y)[0], 255);
        EXPECT_EQ(tall.row(y)[64 * 3 - 1], 255);
    }
    const auto decoded = decode_jpeg(jpeg);
    EXPECT_EQ(0, std::memcmp(tall.row(300) + 12, decoded[250].data() + 12, 64 * 3 - 24));
}
