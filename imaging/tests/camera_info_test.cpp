// Camera information: the EXIF reader on made blocks, broken ones, and through the entries.
#include "imaging/library/exif_text.h"
#include "imaging/zarn_img.h"

#include "testing/exif_fixture.h"
#include "testing/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

using testing_support::camera_jpeg;
using testing_support::ExifFixture;

std::string text_of(const std::vector<std::uint8_t> &bytes) {
    return zarn_img::exif_camera_text(bytes.data(), bytes.size());
}

// The lines stand in the order the reader gives them, and each one ends in a carriage return and
// line feed, the last included. The test of cut files relies on this order.
const std::string full_text = "Make: Camera Works\r\nModel: CW-1\r\nOrientation: 1\r\n"
                              "ExposureTime: 1/125\r\nFNumber: f/2.8\r\nISOSpeedRatings: 200\r\n"
                              "DateTimeOriginal: 2024:05:17 10:30:00\r\n";

TEST(CameraInfo, BothByteOrdersGiveTheSameText) {
    ExifFixture little;
    ExifFixture big;
    big.big_endian = true;
    EXPECT_EQ(text_of(camera_jpeg(little)), full_text);
    EXPECT_EQ(text_of(camera_jpeg(big)), full_text);
}

TEST(CameraInfo, BrokenBlocksLoseOnlyWhatIsBroken) {
    ExifFixture wild;
    // The offset of the Make text now points far beyond the block. That one line is dropped and
    // its neighbour Model is still read.
    wild.make_offset_override = 0xFFFFFFF0;
    EXPECT_EQ(text_of(camera_jpeg(wild)).find("Make:"), std::string::npos);
    EXPECT_NE(text_of(camera_jpeg(wild)).find("Model: CW-1"), std::string::npos);
    ExifFixture loop;
    // The camera directory's pointer leads back to itself. Reading has to end, keep the three
    // lines of the main directory and give none from the camera directory.
    loop.exif_directory_points_to_itself = true;
    EXPECT_EQ(text_of(camera_jpeg(loop)),
              "Make: Camera Works\r\nModel: CW-1\r\nOrientation: 1\r\n");
    ExifFixture zero;
    // A fraction over zero has no value, so its line is left out instead of being printed.
    zero.exposure_den = 0;
    EXPECT_EQ(text_of(camera_jpeg(zero)).find("ExposureTime"), std::string::npos);
    // Every cut of the file reads without reaching past its end.
    const std::vector<std::uint8_t> jpeg = camera_jpeg(ExifFixture{});
    for (std::size_t n = 0; n < 400 && n < jpeg.size(); ++n) {
        // Each cut is copied into a vector of its own, so the data really ends after n bytes and
        // the rest of the picture does not lie behind it.
        std::vector<std::uint8_t> cut(jpeg.begin(), jpeg.begin() + std::ptrdiff_t(n));
        const std::string text = text_of(cut);
        // A cut file may give less text but not different text: what comes out has to be the
        // beginning of the full text. Text longer than the full one fails the comparison too.
        EXPECT_TRUE(full_text.compare(0, text.size(), text) == 0 || text.empty()) << n;
    }
    EXPECT_EQ(text_of({}), "");
    // The segment states a length of 1, less than the two bytes of the length field itself, so
    // subtracting those two without a check would wrap round.
    EXPECT_EQ(text_of({0xFF, 0xD8, 0xFF, 0xE1, 0x00, 0x01}), "");
    EXPECT_EQ(zarn_img::exif_camera_text(nullptr, 10), "");
}

TEST(CameraInfo, RawEntriesComeLittleEndianFromAllThreeDirectories) {
    // The first argument picks the directory: 0, 1 and 2 come back as main, camera and GPS. The
    // strings are built with explicit lengths because their closing zero belongs to the value and
    // would otherwise be lost.
    const std::vector<testing_support::ExifTagSpec> tags = {
        testing_support::exif_bytes(0, 0x010F, 2, std::string("Maker\0", 6)),
        testing_support::exif_numbers(1, 0x920A, 5, {350, 10}),
        testing_support::exif_numbers(1, 0x9214, 3, {1, 2, 0x0304}),
        testing_support::exif_numbers(2, 0x0002, 5, {51, 1, 30, 1, 2634, 100}),
        testing_support::exif_bytes(2, 0x0001, 2, std::string("N\0", 2)),
        // Reaches past the block: left out, the others stay.
        testing_support::exif_numbers(1, 0x829A, 5, {1, 125}, 1000),
    };
    // The same tags are stored in both byte orders and checked against one set of expected bytes,
    // so the reader has to turn big-endian numbers round.
    for (bool big : {false, true}) {
        const std::vector<std::uint8_t> jpeg =
            testing_support::camera_jpeg_with_block(testing_support::tagged_tiff_block(tags, big));
        zarn_img::ExifEntries found;
        ASSERT_TRUE(zarn_img::read_exif_entries(jpeg.data(), jpeg.size(), found));
        // Six tags went in; the one that reaches past the block is missing.
        ASSERT_EQ(found.entries.size(), 5u) << big;
        // Entries carry no bytes themselves: offset and length refer to the buffer that all of
        // them share.
        auto value = [&](std::size_t i) {
            const zarn_img::ExifEntry &e = found.entries[i];
            return std::vector<std::uint8_t>(found.bytes.begin() + e.offset,
                                             found.bytes.begin() + e.offset + e.length);
        };
        EXPECT_EQ(found.entries[0].directory, zarn_img::EXIF_MAIN_DIRECTORY);
        EXPECT_EQ(value(0), std::vector<std::uint8_t>({'M', 'a', 'k', 'e', 'r', 0}));
        EXPECT_EQ(found.entries[1].directory, zarn_img::EXIF_CAMERA_DIRECTORY);
        // 350 is 1 * 256 + 94, so its low byte 94 comes first; the denominator 10 follows in the
        // next four bytes.
        EXPECT_EQ(value(1), std::vector<std::uint8_t>({94, 1, 0, 0, 10, 0, 0, 0}));
        // The count is in values, not bytes: three 16-bit numbers make the six bytes checked next,
        // and 0x0304 comes out as 4, 3.
        EXPECT_EQ(found.entries[2].count, 3u);
        EXPECT_EQ(value(2), std::vector<std::uint8_t>({1, 0, 2, 0, 4, 3}));
        EXPECT_EQ(found.entries[3].directory, zarn_img::EXIF_GPS_DIRECTORY);
        // Tag 2 comes ahead of tag 1, the order in which the list above gives them.
        EXPECT_EQ(found.entries[3].tag, 2);
        EXPECT_EQ(value(3).size(), 24u);
        // Three fractions of eight bytes each make 24, so the third numerator starts at byte 16.
        // Its low byte is 2634 - 10 * 256 = 74.
        EXPECT_EQ(value(3)[16], 2634 % 256);
        EXPECT_EQ(found.entries[4].tag, 1);
    }
    // A TIFF file is its own block; bytes of neither kind have none.
    const std::vector<std::uint8_t> tiff = testing_support::tagged_tiff_block(tags);
    zarn_img::ExifEntries found;
    EXPECT_TRUE(zarn_img::read_exif_entries(tiff.data(), tiff.size(), found));
    EXPECT_EQ(found.entries.size(), 5u);
    const std::vector<std::uint8_t> plain = {'G', 'I', 'F', '8', '9', 'a'};
    EXPECT_FALSE(zarn_img::read_exif_entries(plain.data(), plain.size(), found));
    // The result still held the five entries of the TIFF block, so this shows that a failed read
    // empties it.
    EXPECT_TRUE(found.entries.empty());
    EXPECT_FALSE(zarn_img::read_exif_entries(nullptr, 0, found));
}

TEST(CameraInfo, TheEntriesTellImagesAndGiveTheTextOfALoadedPicture) {
    testing_support::TempFolder folder;
    const std::string photo = folder.file("photo.jpg"), plain = folder.file("plain.txt");
    const std::vector<std::uint8_t> jpeg = camera_jpeg(ExifFixture{});
    std::ofstream(photo, std::ios::binary)
        .write(reinterpret_cast<const char *>(jpeg.data()), std::streamsize(jpeg.size()));
    std::ofstream(plain) << "no picture";
    ASSERT_NE(ImgInitialise(), 0);
    EXPECT_EQ(ImgIsImageFile(photo.c_str()), 1);
    EXPECT_EQ(ImgIsImageFile(plain.c_str()), 0);
    EXPECT_EQ(ImgIsImageFile(folder.file("missing.jpg").c_str()), 0);

    const std::uint32_t image = ImgLoadFile(photo.c_str(), 0);
    ASSERT_NE(image, 0u);
    std::int32_t size = 0;
    // A null buffer asks for the size, which counts the closing zero.
    ASSERT_EQ(ImgCameraInfo(image, nullptr, &size), 1);
    EXPECT_EQ(size, std::int32_t(full_text.size() + 1));
    std::vector<char> buffer(std::size_t(size), 'x');
    // A copy one byte too small is offered, so the call fails while size itself keeps the right
    // value for the next call.
    std::int32_t short_size = size - 1;
    EXPECT_EQ(ImgCameraInfo(image, buffer.data(), &short_size), 0);
    ASSERT_EQ(ImgCameraInfo(image, buffer.data(), &size), 1);
    EXPECT_EQ(std::string(buffer.data()), full_text);
    EXPECT_EQ(ImgCameraInfo(0, nullptr, &size), 0);

    // Converting writes the target in its own format.
    const std::string png = folder.file("photo.png");
    EXPECT_EQ(ImgConvertFile(photo.c_str(), png.c_str(), nullptr), 1);
    EXPECT_EQ(ImgIsImageFile(png.c_str()), 1);
    const std::uint32_t converted = ImgLoadFile(png.c_str(), 0);
    std::int32_t width = 0, height = 0;
    EXPECT_EQ(ImgSize(converted, &width, &height), 1);
    // The made photo is 16 by 12, and the conversion keeps that size.
    EXPECT_EQ(width, 16);
    EXPECT_EQ(height, 12);
    // A picture without camera information has none to give.
    EXPECT_EQ(ImgCameraInfo(converted, nullptr, &size), 0);
    EXPECT_EQ(ImgConvertFile(plain.c_str(), folder.file("x.png").c_str(), nullptr), 0);
    ImgFree(converted);
    ImgFree(image);
}

TEST(CameraInfo, FormatsAreNamedByTheExtensionInAnyCase) {
    // An empty name marks an extension that must not be found: the leading dot is required, and
    // the beginning of an extension, such as ".pn", does not match.
    struct Case {
        const char *extension, *name;
    } cases[] = {{".png", "PNG"}, {".JPG", "JPEG"}, {".Jpeg", "JPEG"}, {".gif", "GIF"},
                 {".bmp", "BMP"}, {".xyz", ""},     {"png", ""},       {".pn", ""}};
    for (const Case &c : cases) {
        char name[255] = "unchanged";
        const std::int32_t found = ImgFormatName(c.extension, name, sizeof name);
        EXPECT_EQ(found, *c.name ? 1 : 0) << c.extension;
        // When nothing was found the buffer is left out of the comparison, so the test asks
        // nothing about its content after a failure.
        EXPECT_STREQ(found ? name : "", c.name) << c.extension;
    }
    char small[4] = {};
    EXPECT_EQ(ImgFormatName(".jpg", small, sizeof small), 0); // "JPEG" and its zero need 5
    EXPECT_EQ(ImgFormatName(".png", small, sizeof small), 1);
    EXPECT_STREQ(small, "PNG");
    EXPECT_EQ(ImgFormatName(nullptr, small, sizeof small), 0);
}

// The patterns of a filter list: every second string, split at ";".
std::vector<std::string> filter_patterns(std::int32_t written) {
    // A null buffer of length 0 asks for the size; the second call has to report the same size
    // after filling the list.
    const std::int32_t size = ImgFilterList(written, nullptr, 0);
    // A size of zero or less gives an empty string, since a negative number cast to an unsigned
    // length would ask for a huge one.
    std::string list(std::size_t(size > 0 ? size : 0), '\0');
    EXPECT_EQ(ImgFilterList(written, list.data(), size), size);
    EXPECT_GE(list.size(), 2u);
    EXPECT_EQ(list.substr(list.size() - 2), std::string(2, '\0')) << "ends in an empty string";
    std::vector<std::string> patterns;
    bool pattern = false;
    // The strings lie one after another, each closed by a zero, and alternate between a
    // description and its patterns. Each step jumps behind the next zero, and the empty string at
    // the end stops the loop.
    for (std::size_t at = 0; at < list.size() && list[at]; at = list.find('\0', at) + 1) {
        const std::string text = list.substr(at, list.find('\0', at) - at);
        if (pattern)
            for (std::size_t from = 0; from <= text.size();) {
                // The last pattern has no semicolon after it, so the end of the text stands in for
                // one. "*.jpg;*.jpeg" gives "*.jpg" and then "*.jpeg", after which from lies
                // beyond the text and the loop ends.
                const std::size_t semicolon = std::min(text.find(';', from), text.size());
                patterns.push_back(text.substr(from, semicolon - from));
                from = semicolon + 1;
            }
        pattern = !pattern;
    }
    EXPECT_FALSE(pattern) << "a description without its patterns";
    return patterns;
}

TEST(CameraInfo, FilterListsNameTheFormatsReadAndWritten) {
    // Argument 0 lists the formats that can be read and 1 those that can be written.
    const std::vector<std::string> read = filter_patterns(0), written = filter_patterns(1);
    for (const std::vector<std::string> *list : {&read, &written})
        for (const std::string &pattern : *list) {
            ASSERT_EQ(pattern.rfind("*.", 0), 0u) << pattern;
            char name[255] = {};
            // Skipping the star turns "*.png" into ".png", the form ImgFormatName takes, so the
            // lists and the format names have to agree.
            EXPECT_EQ(ImgFormatName(pattern.c_str() + 1, name, sizeof name), 1) << pattern;
        }
    for (const std::string &pattern : written)
        EXPECT_NE(std::find(read.begin(), read.end(), pattern), read.end()) << pattern;
    EXPECT_EQ(std::find(written.begin(), written.end(), "*.bmp"), written.end())
        << "no writer makes that format";
    // A buffer too small for the list gives 0, not a shortened list.
    char small[8] = {};
    EXPECT_EQ(ImgFilterList(0, small, sizeof small), 0);
}

} // namespace
