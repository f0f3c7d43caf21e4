// The image section's rows that the file's own header gives: resolution, compression, alpha,
// layers and a video's duration, over files the tests make.
#include "browser/render/imaging_kit.h"
#include "property_rows.h"
#include "test_item.h"

#include "testing/exif_fixture.h"
#include "testing/media_fixture.h"
#include "testing/temp_folder.h"

#include <QImage>
#include <QImageWriter>

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Builds a byte buffer whose numbers go most significant byte first, the order the layered file
// below needs. Each call adds at the end and returns the object, so a chain of calls reads like
// the file's layout.
class BigEndian {
public:
    // Stops at the terminating zero and does not store it; zeros that a format needs are written
    // with Number.
    BigEndian &Text(const char *text) {
        while (*text)
            bytes.push_back(std::uint8_t(*text++));
        return *this;
    }
    // Counts the shift down from the top byte, so Number(0x03ED, 2) adds 03 and then ED. Bits
    // above the given size are dropped. The size may be at most 4, since a larger one would shift
    // by the full width of the value or more.
    BigEndian &Number(std::uint32_t value, int size) {
        for (int i = size - 1; i >= 0; --i)
            bytes.push_back(std::uint8_t(value >> (8 * i)));
        return *this;
    }
    BigEndian &Append(const std::vector<std::uint8_t> &more) {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
    std::vector<std::uint8_t> bytes;
};

// A 2 x 2 RGB picture at 150 dpi with one layer of four channels; the negative layer count
// says the merged picture's transparency is its first alpha channel.
std::vector<std::uint8_t> LayeredFile() {
    constexpr int kChannels = 4;
    BigEndian resolution;
    // The length 16 covers what the loop below adds: two axes of 4 + 2 + 2 bytes. Changing the
    // loop means changing this number too.
    resolution.Text("8BIM").Number(0x03ED, 2).Number(0, 2).Number(16, 4);
    // Dots per inch are stored as 16.16 fixed point, so 150 becomes 0x00960000.
    for (int axis = 0; axis < 2; ++axis)
        resolution.Number(150u << 16, 4).Number(1, 2).Number(1, 2);
    BigEndian layers;
    layers.Number(std::uint32_t(-1) & 0xFFFF, 2);
    layers.Number(0, 4).Number(0, 4).Number(2, 4).Number(2, 4).Number(kChannels, 2);
    // Each channel's length counts 2 bytes of compression code and the 4 pixels of a 2 x 2 plane.
    // Id -1, stored as FFFF, is the transparency.
    for (int id : {0, 1, 2, -1})
        layers.Number(std::uint32_t(id) & 0xFFFF, 2).Number(2 + 4, 4);
    layers.Text("8BIMnorm").Number(255, 1).Number(0, 1).Number(0, 1).Number(0, 1);
    // 12 is the size of the three four-byte zero lengths that follow it.
    layers.Number(12, 4).Number(0, 4).Number(0, 4).Number(0, 4); // no mask, ranges, name
    for (int channel = 0; channel < kChannels; ++channel)
        layers.Number(0, 2).Number(0x40608090, 4);
    BigEndian file;
    file.Text("8BPS").Number(1, 2).Number(0, 4).Number(0, 2).Number(kChannels, 2);
    file.Number(2, 4).Number(2, 4).Number(8, 2).Number(3, 2);
    file.Number(0, 4);
    file.Number(std::uint32_t(resolution.bytes.size()), 4).Append(resolution.bytes);
    // This outer length takes in the layer block's own length field, the block itself and the
    // four-byte zero written after it.
    file.Number(std::uint32_t(4 + layers.bytes.size() + 4), 4);
    file.Number(std::uint32_t(layers.bytes.size()), 4).Append(layers.bytes).Number(0, 4);
    file.Number(0, 2);
    for (int channel = 0; channel < kChannels; ++channel)
        file.Number(0x40608090, 4);
    return file.bytes;
}

// Qt keeps resolution in dots per metre, and one dot per metre is 0.0254 dpi: 3780 gives 96.01,
// 11811 gives 300.00 and 2835 gives 72.01, which the rows are expected to show as 96, 300 and 72.
QImage Picture(QImage::Format format, int dots_per_metre) {
    QImage image(8, 6, format);
    image.fill(qRgba(10, 200, 30, 128));
    image.setDotsPerMeterX(dots_per_metre);
    image.setDotsPerMeterY(dots_per_metre);
    return image;
}

class ImageSection : public ::testing::Test {
protected:
    // The failure is recorded with EXPECT_TRUE because ASSERT_TRUE does not compile in a function
    // that returns a value. The caller then goes on to check whatever text there is.
    std::string Section(const std::string &name) {
        TestItem item(folder.file(name));
        std::string text;
        EXPECT_TRUE(item.GetImageProperties(text)) << name;
        return text;
    }
    testing_support::TempFolder folder{"image-section"};
};

} // namespace

TEST_F(ImageSection, HeaderFactsBecomeRows) {
    ASSERT_TRUE(Picture(QImage::Format_ARGB32, 3780)
                    .save(QString::fromStdString(folder.file("alpha.png"))));
    ASSERT_TRUE(Picture(QImage::Format_RGB32, 11811)
                    .save(QString::fromStdString(folder.file("photo.jpg")), "JPEG", 90));
    ASSERT_TRUE(
        Picture(QImage::Format_RGB32, 2835).save(QString::fromStdString(folder.file("flat.bmp"))));
    QImageWriter tiff(QString::fromStdString(folder.file("packed.tif")), "tiff");
    tiff.setCompression(1); // LZW
    ASSERT_TRUE(tiff.write(Picture(QImage::Format_ARGB32, 3780)));
    {
        const std::vector<std::uint8_t> psd = LayeredFile();
        // The stream is a temporary, so it is flushed and closed at the end of the statement,
        // before Section opens the file.
        std::ofstream(folder.file("layered.psd"), std::ios::binary)
            .write(reinterpret_cast<const char *>(psd.data()), std::streamsize(psd.size()));
    }
    {
        // One pixel, a two-colour table and no extension.
        const unsigned char gif[] = {'G', 'I', 'F', '8', '9',  'a',  1,    0,   1, 0, 0x80, 0,
                                     0,   0,   0,   0,   0xFF, 0xFF, 0xFF, ',', 0, 0, 0,    0,
                                     1,   0,   1,   0,   0,    2,    2,    'D', 1, 0, ';'};
        std::ofstream(folder.file("plain.gif"), std::ios::binary)
            .write(reinterpret_cast<const char *>(gif), sizeof gif);
    }

    // A JPEG without a density of its own says its resolution in its camera data.
    for (const auto &[name, unit, big] :
         {std::tuple<const char *, std::uint32_t, bool>{"exif_inch.jpg", 2, false},
          {"exif_centimetre.jpg", 3, true}}) {
        using testing_support::exif_numbers;
        // Fields 282 and 283 hold the two resolutions as rationals, and 296 holds their unit. Unit
        // 2 is the inch, so 300/1 stays 300 dpi; unit 3 is the centimetre, so 100/1 becomes 100 x
        // 2.54 = 254 dpi. The centimetre file is also the big-endian one.
        const std::vector<std::uint8_t> jpeg =
            testing_support::camera_jpeg_with_block(testing_support::tagged_tiff_block(
                {exif_numbers(0, 282, 5, {unit == 2 ? 300u : 100u, 1}),
                 exif_numbers(0, 283, 5, {unit == 2 ? 300u : 100u, 1}),
                 exif_numbers(0, 296, 3, {unit})},
                big));
        std::ofstream(folder.file(name), std::ios::binary)
            .write(reinterpret_cast<const char *>(jpeg.data()), std::streamsize(jpeg.size()));
    }

    // One resolution string serves both axes, as every file here has square pixels or none stated.
    // "(no row)" is what ValueOf answers for a label the text lacks.
    struct Case {
        const char *file, *resolution, *compression, *alpha, *layers;
    } cases[] = {
        {"alpha.png", "96 dpi", "Deflate", "Yes", "(no row)"},
        {"photo.jpg", "300 dpi", "Baseline JPEG", "(no row)", "(no row)"},
        {"exif_inch.jpg", "300 dpi", "Baseline JPEG", "(no row)", "(no row)"},
        {"exif_centimetre.jpg", "254 dpi", "Baseline JPEG", "(no row)", "(no row)"},
        {"flat.bmp", "72 dpi", "None", "(no row)", "(no row)"},
        {"packed.tif", "96 dpi", "LZW", "Yes", "(no row)"},
        {"layered.psd", "150 dpi", "None", "Yes", "1"},
        // The file does not say its resolution: no rows for it.
        {"plain.gif", "(no row)", "LZW", "(no row)", "(no row)"},
    };
    for (const Case &c : cases) {
        const std::string text = Section(c.file);
        EXPECT_EQ(ValueOf(text, "Horizontal Resolution"), c.resolution) << c.file << text;
        EXPECT_EQ(ValueOf(text, "Vertical Resolution"), c.resolution) << c.file;
        EXPECT_EQ(ValueOf(text, "Compression"), c.compression) << c.file;
        EXPECT_EQ(ValueOf(text, "Alpha Channel"), c.alpha) << c.file;
        EXPECT_EQ(ValueOf(text, "Layers"), c.layers) << c.file;
        EXPECT_EQ(text.find("Duration"), std::string::npos) << c.file;
    }
    // The rows stand in the order of the section, after the bit depth.
    const std::string png = Section("alpha.png");
    // find gives npos, the largest value, for an absent label. A missing left-hand label therefore
    // fails the comparison, while the right-hand ones are already known to be present from the
    // loop above.
    EXPECT_LT(png.find("Bit Depth"), png.find("Horizontal Resolution"));
    EXPECT_LT(png.find("Vertical Resolution"), png.find("Compression"));
    EXPECT_LT(png.find("Compression"), png.find("Alpha Channel"));
}

TEST_F(ImageSection, AVideoShowsItsFramesAndDuration) {
    ASSERT_TRUE(testing_support::MakeTestClip(folder.file("clip.avi"), 10, 10, 32, 24));
    const std::string text = Section("clip.avi");
    EXPECT_EQ(ValueOf(text, "Total Frames"), "10");
    // The row is matched together with its markers, so this also fixes how a label and its value
    // are wrapped.
    EXPECT_NE(text.find(std::string("#prn_sta#Duration: #prn_end##prv_sta#0.3 sec#prv_end#")),
              std::string::npos)
        << text;
}
