// The "Image tags" section: value formats, the listing over the kit's comment protocol, and
// the kit's comments of made camera files.
#include "browser/render/kit_comments.h"
#include "browser/tags/image_tags.h"

#include "property_rows.h"

#include "testing/exif_fixture.h"
#include "testing/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;
using Bytes = std::vector<std::uint8_t>;

// Writes the low byte first: PutWord(b, 0x5D, 2) adds 5D and then 00. This is the layout in which
// the formatter is handed its values, whatever the byte order of the file they came from.
void PutWord(Bytes &b, std::uint32_t v, int size) {
    for (int i = 0; i < size; ++i)
        b.push_back(std::uint8_t(v >> (8 * i)));
}

// Rationals as numerator, denominator pairs, little-endian.
Bytes Rationals(std::initializer_list<std::uint32_t> words) {
    // Nothing checks that the words come in pairs. The tests use that to make half a rational, as
    // Rationals({350}) gives 4 bytes where 8 are needed.
    Bytes b;
    for (std::uint32_t w : words)
        PutWord(b, w, 4);
    return b;
}

Bytes Shorts(std::initializer_list<std::uint16_t> values) {
    Bytes b;
    for (std::uint16_t v : values)
        PutWord(b, v, 2);
    return b;
}

// Takes a std::string so that zeros inside the text survive, provided the literal carries the s
// suffix; a plain literal ends at its first zero. No terminator is added.
Bytes Text(const std::string &text) {
    return Bytes(text.begin(), text.end());
}

// Starting from a filled string shows that the formatter replaces what it finds. A case that
// expects an empty result would fail if the old text were left in place.
std::string Formatted(int tag, const Bytes &value) {
    std::string text = "left over";
    FormatImageTagValue(text, tag, value.data(), value.size());
    return text;
}

// A kit that answers the comments of a map and -16 from `stop_at` on.
struct FakeComments {
    // The values by comment number; a number not in the map is answered with 0, as an absent
    // comment.
    std::map<int, Bytes> comments;
    // The default lies above 244, the last number asked for, so a fake without its own limit does
    // not stop the listing.
    int stop_at = 1000;
    // Holds the numbers whose size was asked. The read that follows passes a buffer and is not
    // recorded, so a number with a value still appears once.
    std::vector<int> asked;
    // Follows the kit's two-step protocol: a null buffer asks for the size, and a second call
    // copies at most the given number of bytes and returns how many it copied. The number is
    // recorded before the limit is tested, so the refused number is in the record too.
    int operator()(int tag, std::uint8_t *buffer, std::size_t size) {
        if (!buffer) asked.push_back(tag);
        if (tag >= stop_at) return -16;
        const auto found = comments.find(tag);
        if (found == comments.end()) return 0;
        if (!buffer) return int(found->second.size());
        const std::size_t n = std::min(size, found->second.size());
        std::copy_n(found->second.begin(), n, buffer);
        return int(n);
    }
};

// std::ref keeps the record of asked numbers in the caller's object even where the callable is
// taken by value; the tests read that record afterwards.
std::string Listing(FakeComments &fake) {
    std::string text;
    AppendImageTagRows(text, std::ref(fake));
    return text;
}

const std::string kHeading = Heading("Image tags");

} // namespace

// Each case feeds raw bytes to the formatter and compares the whole text. Some results are
// computed: 2634/100 becomes 26/1 because the fraction is dropped, tag 24 turns 7 into 1/2^7 =
// 1/128, and tag 27 reads FFFFFFFE as the signed -2, so -2/3 shows as -0.67. The flash value 0x5D
// is the sum of 0x01 fired, 0x04 return light not detected, 0x18 auto mode and 0x40 red-eye
// reduction. An empty result stands for a value that is not shown.
TEST(ImageTags, ValuesShowAsTheirNumbersSay) {
    struct Case {
        // The kit's own comment number, not the number of the field in a file: focal length is 33
        // here and 0x920A in CameraTags.
        int tag;
        Bytes value;
        std::string shown;
    } cases[] = {
        {33, Rationals({350, 10}), "35.00 mm"},
        {34, Rationals({1, 125}), "1/125 second"},
        {35, Rationals({28, 10}), "F:2.80"},
        {43, Rationals({51, 1, 30, 1, 2634, 100}), "51/1,30/1,26/1"},
        {48, Rationals({14, 1, 5, 1, 9, 1}), "14:05:09"},
        {42, Text("N"), "N"},
        {60, Text("N"), "North"},
        {60, Text("S"), "South"},
        {62, Text("E"), "East"},
        {60, Text("X"), ""},
        {53, Text("K"), "Kilometers"},
        {55, Text("M"), "Magnetic"},
        {32, Shorts({0x02}), ""},
        {32, Shorts({0x19}), "Flash fired, auto mode"},
        {32, Shorts({0x5D}),
         "Flash fired, auto mode, return light not detected, red-eye reduction mode"},
        {227, Shorts({10, 20}), "10, 20"},
        {227, Shorts({10, 20, 30}), "10, 20, 30"},
        {227, Shorts({10, 20, 30, 40}), "10, 20, 30, 40"},
        {227, Shorts({10, 20, 30, 40, 50}), "10, 20, 30"},
        {169, Shorts({7, 8}), "7, 8"},
        {162, Shorts({400}), "400"},
        {232, Shorts({50}), "50 mm"},
        {47, Rationals({1234, 10}), "123.40 meters"},
        {167, Rationals({300, 1}), "300.00 dpi"},
        {165, Rationals({5, 2}), "2.50 bpcs"},
        {26, Rationals({0xFFFFFFFF, 1}), "Unknown"},
        {27, Rationals({0xFFFFFFFE, 3}), "-0.67"},
        {29, Rationals({0, 1}), "Unknown"},
        {29, Rationals({0xFFFFFFFF, 1}), "Infinity"},
        {29, Rationals({25, 10}), "2.50 meters"},
        {24, Rationals({7, 1}), "1/128 second"},
        {25, Rationals({2, 1}), "F:2.00"},
        {33, Rationals({5, 0}), "0.00 mm"},
        {231, Rationals({0, 1}), "Digital zoom not used"},
        {231, Rationals({3, 2}), "1.50"},
        {41, Bytes{2, 2, 0, 0}, "2.2.0.0"},
        {46, Bytes{0}, "Sea level"},
        {46, Bytes{1}, "Sea level reference (neg. value)"},
        {244, Shorts({0}), "No differential correction applied"},
        {244, Shorts({1}), "Differential correction applied"},
        {159, Shorts({1}), "sRGB"},
        {159, Shorts({65535}), "Uncalibrated"},
        {30, Shorts({2}), "Center weighted average"},
        {30, Shorts({99}), "Other"},
        {31, Shorts({21}), "D65"},
        {31, Shorts({7}), "Other light source"},
        {160, Shorts({7}), "Portrait mode"},
        {160, Shorts({0}), "Not defined"},
        {171, Shorts({2}), "One-chip color area sensor"},
        {172, Shorts({3}), "Digital Camera"},
        {173, Shorts({1}), "Directly photographed image"},
        {228, Shorts({0}), "Normal process"},
        {229, Shorts({2}), "Auto bracket"},
        {230, Shorts({1}), "Manual white balance"},
        {233, Shorts({3}), "Night scene"},
        {233, Shorts({4}), ""},
        {234, Shorts({4}), "High gain down"},
        {235, Shorts({1}), "Soft"},
        {236, Shorts({2}), "High Saturation"},
        {237, Shorts({2}), "Hard"},
        {239, Shorts({1}), "Macro"},
        {37, Text("ASCII\0\0\0Nice day"s), "Nice day"},
        {36, Text("maker bytes"), ""},
        {174, Text("pattern"), ""},
        {5, Text("Camera\tWorks\0junk"s), "Camera.Works"},
        {192, Text("sea\x01sky"), "sea,sky"},
        {3, Text("\x01"), "."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Formatted(c.tag, c.value), c.shown) << "tag " << c.tag;
}

// A value must fill its whole layout before anything is shown: tag 43 needs three rationals, 24
// bytes, and the five words here give only 20. The comment text of tag 37 starts after an 8-byte
// character code, so exactly 8 bytes leave nothing to show. Numbers too large for an int stop at
// 2147483647, both for a stored FFFFFFFF and for the computed 2^4000.
TEST(ImageTags, ValuesShorterThanTheirLayoutAndOutOfRangeNumbersAreNotShown) {
    struct Case {
        int tag;
        Bytes value;
        std::string shown;
    } cases[] = {
        {33, Rationals({350}), ""},
        {43, Rationals({51, 1, 30, 1, 2634}), ""},
        {48, Rationals({14, 1, 5, 1}), ""},
        {227, Shorts({10}), ""},
        {169, Shorts({7}), ""},
        {41, Bytes{2, 2, 0}, ""},
        {32, Bytes{0x01}, ""},
        {162, Bytes{9}, ""},
        {37, Text("ASCII\0\0"s), ""},
        {37, Text("ASCII\0\0\0"s), ""},
        {34, Rationals({0, 1}), ""},
        {34, Rationals({1, 0}), ""},
        // Beyond the integer range the whole number stops at its end.
        {34, Rationals({1, 0xFFFFFFFF}), "1/2147483647 second"},
        {24, Rationals({4000, 1}), "1/2147483647 second"},
        {48, Rationals({0xFFFFFFFF, 1, 5, 1, 9, 1}), "2147483647:05:09"},
        {60, Bytes{}, ""},
        {3, Bytes{}, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Formatted(c.tag, c.value), c.shown) << "tag " << c.tag;
    std::string text = "left over";
    // The size of 8 would be enough for a rational, so it is the null pointer alone that has to be
    // noticed. The old text must be cleared here as well.
    FormatImageTagValue(text, 33, nullptr, 8);
    EXPECT_EQ(text, "");
}

// Labels are compared letter for letter, so any change to their wording shows up here. The valid
// numbers run from 0 to 244.
TEST(ImageTags, TheLabelTableNamesEveryNumberOnce) {
    EXPECT_STREQ(ImageTagLabel(0), "Author");
    EXPECT_STREQ(ImageTagLabel(33), "Focal Length");
    EXPECT_STREQ(ImageTagLabel(63), "GPS Destination Logiture");
    EXPECT_STREQ(ImageTagLabel(67), "GPS_Destination Distance");
    EXPECT_STREQ(ImageTagLabel(190), "Suplemental Category");
    EXPECT_STREQ(ImageTagLabel(244), "GPS Differenttial");
    // A number outside the table gives an empty string rather than null; EXPECT_STREQ tells the
    // two apart.
    EXPECT_STREQ(ImageTagLabel(245), "");
    EXPECT_STREQ(ImageTagLabel(-1), "");
    for (int tag = 0; tag < 245; ++tag)
        EXPECT_NE(std::string(ImageTagLabel(tag)), "") << tag;
}

// Rows come in the order of the comment numbers, and a value that formats to nothing leaves no
// row. The heading appears only once there is a row to put under it.
TEST(ImageTags, TheListingRowsEveryValueUnderOneHeading) {
    FakeComments fake;
    EXPECT_EQ(Listing(fake), "") << "no metadata, no heading";
    EXPECT_EQ(fake.asked.size(), 245u) << "every number is asked";

    // A fresh object also empties the record of asked numbers.
    fake = FakeComments();
    fake.comments = {
        {5, Text("Camera Works")},  {3, Text(" \r\n  ")},    {9, Text("line one\nline two\n\nend")},
        {33, Rationals({350, 10})}, {32, Shorts({0x02})},    {35, Rationals({28})},
        {37, Text("ASCII\0"s)},     {34, Rationals({0, 1})}, {60, Text("S")},
    };
    // Tag 3 holds nothing but blanks and line ends, which shrink to one space and still make a
    // row. In tag 9 every line end is followed by a tab, so later lines stand indented under the
    // label. Tags 32, 34, 35 and 37 hold values that format to nothing and are left out.
    EXPECT_EQ(Listing(fake),
              kHeading + Row("Description", " ") + Row("Manufacturer", "Camera Works") +
                  Row("Software", "line one\n\tline two\n\t\n\tend") +
                  Row("Focal Length", "35.00 mm") + Row("GPS Destination Latitude Ref", "South"));
}

// An answer of 0 means "not here, go on", while -16 means that nothing more is to be had. With the
// limit at 30, tag 5 is listed and tag 33 is never reached, although the map holds it.
TEST(ImageTags, MinusSixteenEndsTheListingAtOnce) {
    FakeComments fake;
    fake.comments = {{5, Text("Camera Works")}, {33, Rationals({350, 10})}};
    fake.stop_at = 30;
    EXPECT_EQ(Listing(fake), kHeading + Row("Manufacturer", "Camera Works"));
    EXPECT_EQ(fake.asked.back(), 30) << "no later number is asked";
    fake.asked.clear();
    // With the very first number refused there is neither a heading nor a second question.
    fake.stop_at = 0;
    EXPECT_EQ(Listing(fake), "");
    EXPECT_EQ(fake.asked, std::vector<int>{0});
}

namespace {

// The first argument picks the directory: 0 the main one, 1 the camera's and 2 the GPS one. The
// third is the stored type: 2 text, 3 short, 5 rational, 7 raw bytes. Text lengths are written out
// so that the closing zero is stored as well: "Camera Works" has 12 letters and a count of 13.
std::vector<testing_support::ExifTagSpec> CameraTags() {
    using testing_support::exif_bytes;
    using testing_support::exif_numbers;
    return {
        exif_bytes(0, 0x010F, 2, std::string("Camera Works\0", 13)),
        exif_bytes(0, 0x0110, 2, std::string("CW-1\0", 5)),
        exif_numbers(1, 0x829A, 5, {1, 125}),
        exif_numbers(1, 0x829D, 5, {28, 10}),
        exif_numbers(1, 0x8827, 3, {200}),
        exif_numbers(1, 0x920A, 5, {350, 10}),
        exif_numbers(1, 0x9209, 3, {0x19}),
        exif_numbers(1, 0x9214, 3, {1, 2, 3}),
        exif_numbers(1, 0xA215, 5, {1000, 10}),
        exif_bytes(1, 0xA300, 7, std::string("\x03", 1)),
        exif_bytes(2, 0x0001, 2, std::string("N\0", 2)),
        exif_numbers(2, 0x0002, 5, {51, 1, 30, 1, 2634, 100}),
        exif_numbers(2, 0x0007, 5, {14, 1, 5, 1, 9, 1}),
        exif_bytes(2, 0x0013, 2, std::string("S\0", 2)),
    };
}

// The rows follow the kit's numbers and not the order of CameraTags: flash, focal length and
// exposure are 32, 33 and 34, though exposure is given first among the three. kHeading is defined
// earlier in the same file, which ensures that it is already built when this string is.
const std::string kCameraRows =
    kHeading + Row("Manufacturer", "Camera Works") + Row("Model", "CW-1") +
    Row("Flash", "Flash fired, auto mode") + Row("Focal Length", "35.00 mm") +
    Row("Exposure", "1/125 second") + Row("F-Stop", "F:2.80") + Row("GPS Latitude Ref", "N") +
    Row("GPS Latitude", "51/1,30/1,26/1") + Row("GPS Timestamp", "14:05:09") +
    Row("GPS Destination Latitude Ref", "South") + Row("ISO Speed", "200") +
    Row("Exposure Index", "100") + Row("File Source", "Digital Camera") +
    Row("Subject Area", "1, 2, 3");

} // namespace

// One set of tags goes through four routes, and all must give the same rows: from memory and from
// a file, in either byte order, and as a bare TIFF block without the JPEG around it.
TEST(ImageTags, TheKitListsTheCommentsOfACameraFileInBothByteOrders) {
    testing_support::TempFolder folder;
    for (bool big : {false, true}) {
        const Bytes jpeg = testing_support::camera_jpeg_with_block(
            testing_support::tagged_tiff_block(CameraTags(), big));
        std::string from_memory;
        AppendImageTagSection(from_memory, KitCommentSource::Memory(jpeg.data(), jpeg.size()));
        EXPECT_EQ(from_memory, kCameraRows) << big;

        const std::string path = folder.file(big ? "big.jpg" : "little.jpg");
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char *>(jpeg.data()), std::streamsize(jpeg.size()));
        std::string from_file;
        AppendImageTagSection(from_file, KitCommentSource::File(path));
        EXPECT_EQ(from_file, kCameraRows) << big;
    }
    // A TIFF file holds its tags in its own directories.
    const Bytes tiff = testing_support::tagged_tiff_block(CameraTags());
    std::string from_tiff;
    AppendImageTagSection(from_tiff, KitCommentSource::Memory(tiff.data(), tiff.size()));
    EXPECT_EQ(from_tiff, kCameraRows);
}

TEST(ImageTags, TheKitAnswersSizesReadsAndMinusSixteen) {
    const Bytes jpeg = testing_support::camera_jpeg_with_block(
        testing_support::tagged_tiff_block(CameraTags(), true));
    const KitCommentSource source = KitCommentSource::Memory(jpeg.data(), jpeg.size());
    // Three rationals of 8 bytes each.
    EXPECT_EQ(ImagingKit::ReadComment(source, 43, nullptr, 0), 24);
    // A comment the file lacks has size 0, which is not an error; the file has other comments.
    EXPECT_EQ(ImagingKit::ReadComment(source, 0, nullptr, 0), 0);
    std::uint8_t buffer[8] = {};
    // A buffer smaller than the value gets its first part, here the first of the three rationals.
    EXPECT_EQ(ImagingKit::ReadComment(source, 43, buffer, sizeof buffer), 8);
    // The file was written big-endian, yet the bytes match the little-endian helper, so the kit
    // hands values out in one order for both kinds of file.
    EXPECT_EQ(Bytes(buffer, buffer + 8), Rationals({51, 1}));
    // A byte stored for a short's comment comes as a short.
    EXPECT_EQ(ImagingKit::ReadComment(source, 172, nullptr, 0), 2);
    // 244 is the last number, so 245 is refused instead of being reported as absent.
    EXPECT_LT(ImagingKit::ReadComment(source, 245, nullptr, 0), 0);

    // Values stored in another type come in the comment's own layout, the first 64 of them.
    std::vector<std::uint32_t> many(100);
    // 70000 does not fit into 16 bits and has to come out as 65535. The other values equal their
    // index, which makes a shifted or missing value visible.
    for (std::uint32_t i = 0; i < 100; ++i)
        many[i] = i == 1 ? 70000 : i;
    const Bytes longs =
        testing_support::tagged_tiff_block({testing_support::exif_numbers(1, 0x9214, 4, many),
                                            testing_support::exif_numbers(1, 0x920A, 3, {35})});
    const KitCommentSource converted = KitCommentSource::Memory(longs.data(), longs.size());
    // 64 shorts of 2 bytes each, out of the 100 longs that are stored.
    EXPECT_EQ(ImagingKit::ReadComment(converted, 227, nullptr, 0), 128);
    std::string rows;
    AppendImageTagSection(rows, converted);
    // The subject area has 64 values, more than the four it can show, and so falls back to the
    // first three. The focal length was stored as the short 35 and reaches the formatter as a
    // rational.
    EXPECT_EQ(rows,
              kHeading + Row("Focal Length", "35.00 mm") + Row("Subject Area", "0, 65535, 2"));

    const Bytes plain = testing_support::camera_jpeg_with_block({});
    EXPECT_EQ(ImagingKit::ReadComment(KitCommentSource::Memory(plain.data(), plain.size()), 5,
                                      nullptr, 0),
              ImagingKit::KIT_NO_COMMENTS);
    // The length claims 100 bytes behind a null pointer, so the pointer has to be tested before
    // anything is read.
    EXPECT_EQ(ImagingKit::ReadComment(KitCommentSource::Memory(nullptr, 100), 5, nullptr, 0),
              ImagingKit::KIT_NO_COMMENTS);
    EXPECT_EQ(ImagingKit::ReadComment(KitCommentSource::File("/nonexistent/x.jpg"), 5, nullptr, 0),
              ImagingKit::KIT_NO_COMMENTS);
    std::string text;
    AppendImageTagSection(text, KitCommentSource::Memory(plain.data(), plain.size()));
    EXPECT_EQ(text, "");
}

// Cuts the file after each of its first 700 bytes, or fewer if it is shorter, so that every
// header, count and offset in that range is broken off at some point. How many rows survive is
// left open; the result only has to be empty or start with the heading.
TEST(ImageTags, EveryCutOfACameraFileListsWithoutReadingPastIt) {
    const Bytes jpeg =
        testing_support::camera_jpeg_with_block(testing_support::tagged_tiff_block(CameraTags()));
    for (std::size_t n = 0; n < jpeg.size() && n < 700; ++n) {
        // The copy is exactly as long as the cut, so a read past its end leaves the vector's bytes
        // instead of landing on the rest of the file.
        const Bytes cut(jpeg.begin(), jpeg.begin() + std::ptrdiff_t(n));
        std::string text;
        AppendImageTagSection(text, KitCommentSource::Memory(cut.data(), cut.size()));
        // rfind with position 0 can match only at the start, which makes it a test for a prefix.
        EXPECT_TRUE(text.empty() || text.rfind(kHeading, 0) == 0) << n;
    }
}
