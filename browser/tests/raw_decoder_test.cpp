#include "browser/render/raw_decoder.h"
#include "browser/render/thumbnail_handlers.h"

#include "testing/jpeg_fixture.h"
#include "testing/photo_fixture.h"
#include "testing/temp_folder.h"
#include "testing/tiny_dng.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kCameraRaw = 6;

std::string WriteDng(const testing_support::TempFolder &folder, const std::string &name,
                     const testing_support::TinyDng &dng) {
    const std::string path = folder.file(name);
    const std::vector<std::uint8_t> bytes = testing_support::MakeTinyDng(dng);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

QColor ColourAt(const KitBitmap &bitmap, int x, int y) {
    return QColor(bitmap.image.pixel(x, y));
}

const RawDecoder::GoOn kAlways = [](int) { return true; };

} // namespace

TEST(RawPreview, PlanesInterleaveScaleAndTheWhitePointWalksDown) {
    EXPECT_EQ(RawPreview::Interleave({1, 2, 3, 4, 5, 6}),
              (std::vector<unsigned char>{1, 3, 5, 2, 4, 6}));
    EXPECT_EQ(RawPreview::Interleave({10, 11, 20, 21, 30, 31, 99}),
              (std::vector<unsigned char>{10, 20, 30, 11, 21, 31, 0}))
        << "a byte past the three planes is left out";
    EXPECT_EQ(RawPreview::ScaleTo8Bits({0, 1000, 2000, 500}),
              (std::vector<unsigned char>{0, 127, 255, 63}));
    EXPECT_EQ(RawPreview::ScaleTo8Bits({0, 0}), (std::vector<unsigned char>{0, 0}));

    std::vector<unsigned> histogram(4096, 0);
    histogram[100] = 1000;
    EXPECT_EQ(RawPreview::WhitePoint(histogram, 1000), 1600) << "the top 1 % lies in bin 100";
    histogram[4000] = 5;
    EXPECT_EQ(RawPreview::WhitePoint(histogram, 1000), 1600) << "5 pixels are within 1 %";
    histogram[4000] = 11;
    EXPECT_EQ(RawPreview::WhitePoint(histogram, 1000), 4000 * 16);
    EXPECT_EQ(RawPreview::WhitePoint(std::vector<unsigned>(4096, 0), 1000), 0)
        << "an empty histogram stops at bin 0";
}

// One decoder asked of two files answers each file's own facts.
TEST(RawDecoding, EachFileAnswersItsOwnFacts) {
    testing_support::TempFolder folder("raw-two");
    testing_support::TinyDng wide;
    wide.rawWidth = 40;
    wide.model = "Wide";
    const std::string first = WriteDng(folder, "first.dng", testing_support::TinyDng());
    const std::string second = WriteDng(folder, "second.dng", wide);
    RawDecoder decoder;
    EXPECT_EQ(decoder.GetWidth(first), 30);
    EXPECT_EQ(decoder.GetWidth(second), 38);
    EXPECT_EQ(decoder.GetCameraName(second), "Tessary Wide");
    EXPECT_EQ(decoder.GetCameraName(first), "Tessary Test");
    EXPECT_EQ(decoder.GetWidth(folder.file("missing.dng")), 0);
}

TEST(RawDecoding, ThumbnailsTakeThePreviewUnlessToldNot) {
    testing_support::TempFolder folder("raw");
    const std::string path = WriteDng(folder, "shot.dng", testing_support::TinyDng());
    RawDecoder decoder;
    EXPECT_EQ(decoder.GetWidth(path), 30) << "a pixel trimmed off each side";
    EXPECT_EQ(decoder.GetHeight(path), 22);
    EXPECT_EQ(decoder.GetCameraMaker(path), "Tessary");
    EXPECT_EQ(decoder.GetCameraName(path), "Tessary Test");
    EXPECT_EQ(decoder.GetBitDepth(path), 16);

    QSize full;
    const auto preview = RawDecoder().Decode(path, RawDecoder::THUMBNAIL, true, kAlways, full);
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->image.size(), QSize(64, 48));
    EXPECT_EQ(ColourAt(*preview, 10, 10), QColor(200, 30, 40));
    EXPECT_EQ(full, QSize(30, 22)) << "the full picture's size, also from the preview";

    full = QSize();
    const auto decoded = RawDecoder().Decode(path, RawDecoder::THUMBNAIL, false, kAlways, full);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->image.size(), QSize(30, 22));
    EXPECT_EQ(full, QSize(30, 22));
    const QColor centre = ColourAt(*decoded, 15, 11);
    EXPECT_GT(centre.red(), centre.green()) << "the red photosites are the brightest";
    EXPECT_GT(centre.red(), 100);

    full = QSize(1, 1);
    const auto viewed = RawDecoder().Decode(path, RawDecoder::VIEWER, true, kAlways, full);
    ASSERT_TRUE(viewed);
    EXPECT_EQ(viewed->image.size(), QSize(30, 22)) << "the viewer never takes the preview";
    EXPECT_EQ(full, QSize(1, 1)) << "the size is written for thumbnails only";
}

TEST(RawDecoding, AMinoltaPreviewStartsWithFF) {
    testing_support::TempFolder folder("raw");
    testing_support::TinyDng dng;
    dng.make = "Minolta";
    const std::string path = WriteDng(folder, "shot.mrw.dng", dng);
    QSize full;
    const auto preview = RawDecoder().Decode(path, RawDecoder::THUMBNAIL, true, kAlways, full);
    ASSERT_TRUE(preview);
    EXPECT_EQ(ColourAt(*preview, 0, 0), QColor(255, 30, 40));
    EXPECT_EQ(ColourAt(*preview, 1, 0), QColor(200, 30, 40));
}

// A camera's JPEG preview of each colour kind (CMYK through Qt's reader) gives the picture Qt's
// reader makes of the JPEG; a Minolta's lacks its first byte.
TEST(RawDecoding, JpegPreviewsGiveThePictureOfTheirJpeg) {
    testing_support::TempFolder folder("raw-jpeg");
    const struct {
        int components;
        const char *make;
    } cases[] = {{3, "Tessary"}, {1, "Tessary"}, {4, "Tessary"}, {3, "Minolta"}};
    for (const auto &c : cases) {
        testing_support::JpegFixture fixture;
        fixture.width = 40;
        fixture.height = 30;
        fixture.components = c.components;
        const std::vector<std::uint8_t> jpeg = testing_support::encode_jpeg(
            fixture, testing_support::photo_pixels(fixture.width, fixture.height, c.components));
        testing_support::TinyDng dng;
        dng.make = c.make;
        dng.previewJpeg = jpeg;
        if (dng.make == "Minolta") dng.previewJpeg[0] = 0;
        const std::string path =
            WriteDng(folder, std::string(c.make) + std::to_string(c.components) + ".dng", dng);
        QSize full;
        const auto preview = RawDecoder().Decode(path, RawDecoder::THUMBNAIL, true, kAlways, full);
        ASSERT_TRUE(preview) << c.make << " " << c.components;
        const QImage expected = QImage::fromData(jpeg.data(), int(jpeg.size()), "JPEG")
                                    .convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(expected.isNull());
        EXPECT_EQ(preview->image, expected) << c.make << ", " << c.components << " components";
    }
}

TEST(RawDecoding, AJpegNamedRawAndAStoppedDecodeGiveNoPicture) {
    testing_support::TempFolder folder("raw");
    const std::string jpeg = folder.file("photo.nef");
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(QString::fromStdString(jpeg), "JPEG"));
    QSize full;
    EXPECT_FALSE(RawDecoder().Decode(jpeg, RawDecoder::THUMBNAIL, true, kAlways, full));
    EXPECT_FALSE(
        RawDecoder().Decode(folder.file("missing.nef"), RawDecoder::VIEWER, true, kAlways, full));

    const std::string path = WriteDng(folder, "shot.dng", testing_support::TinyDng());
    std::vector<int> percents;
    const auto stopped = RawDecoder().Decode(
        path, RawDecoder::VIEWER, true,
        [&](int percent) {
            percents.push_back(percent);
            return percent < 95;
        },
        full);
    EXPECT_FALSE(stopped) << "stopped while its rows were written";
    ASSERT_FALSE(percents.empty());
    EXPECT_EQ(percents.front(), 1);
    EXPECT_EQ(percents.back(), 95);

    int asked = 0;
    EXPECT_FALSE(RawDecoder().Decode(
        path, RawDecoder::VIEWER, true, [&](int) { return ++asked < 3; }, full))
        << "stopped in LibRaw's stages";
}

TEST(HandlerThumbnails, ARawFileIsRecordedAndShrunkToTheDisplay) {
    testing_support::TempFolder folder("raw");
    const std::string path = WriteDng(folder, "shot.dng", testing_support::TinyDng());
    ThumbnailBuildSettings settings;
    ThumbnailJob job;
    job.path = job.sourcePath = path;
    job.displaySize = QSize(32, 24);
    ThumbnailPicture picture;
    ASSERT_EQ(ThumbnailMaking::CreateByHandler(settings, kCameraRaw, job, picture), 1);
    EXPECT_EQ(picture.bitmap->image.size(), QSize(32, 24));
    EXPECT_EQ(picture.madeFor, QSize(32, 24));
    EXPECT_EQ(picture.bitCount, 24);
    EXPECT_EQ(ColourAt(*picture.bitmap, 5, 5), QColor(200, 30, 40));
    settings.stopRequested = [] { return true; };
    settings.useNativeThumbnails = 0;
    EXPECT_EQ(ThumbnailMaking::CreateByHandler(settings, kCameraRaw, job, picture), 0);
    EXPECT_FALSE(picture.bitmap);
}
