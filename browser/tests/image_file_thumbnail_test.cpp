// The image route of thumbnail making on real files the tests write: embedded thumbnails,
// companions, pages, frames, crops and transparency, and the hand-over to a type's handler.
#include "browser/render/imaging_kit.h"
#include "browser/render/thumbnail_handlers.h"
#include "browser/render/thumbnail_making.h"
#include "browser/views/file_types.h"

#include "grey_tiff.h"
#include "testing/jpeg_fixture.h"
#include "testing/temp_folder.h"

#include "platform/base/system_colours.h"

#include <QFile>

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

void WriteRouteFile(const std::string &path, const Bytes &bytes) {
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(reinterpret_cast<const char *>(bytes.data()), qint64(bytes.size()));
}

Bytes RouteJpeg(int width, int height, QRgb colour, const Bytes &exif = {}) {
    testing_support::JpegFixture fixture;
    fixture.width = width;
    fixture.height = height;
    if (!exif.empty()) fixture.markers.push_back({0xE1, exif});
    Bytes pixels;
    for (int i = 0; i < width * height; ++i)
        pixels.insert(pixels.end(), {std::uint8_t(qRed(colour)), std::uint8_t(qGreen(colour)),
                                     std::uint8_t(qBlue(colour))});
    return testing_support::encode_jpeg(fixture, pixels);
}

// Frames of one colour index each (index f * 10 + 1); with `transparent` index 0 is clear and
// the top-left quarter of every frame uses it.
void WriteRouteGif(const std::string &path, int width, int height, int frames, bool transparent) {
    int error = 0;
    GifFileType *g = EGifOpenFileName(path.c_str(), false, &error);
    ASSERT_NE(g, nullptr);
    EGifSetGifVersion(g, true);
    GifColorType colours[256];
    for (int i = 0; i < 256; ++i)
        colours[i] = {GifByteType(i), GifByteType(255 - i), GifByteType(i / 2)};
    ColorMapObject *map = GifMakeMapObject(256, colours);
    ASSERT_EQ(EGifPutScreenDesc(g, width, height, 8, 0, map), GIF_OK);
    std::vector<GifPixelType> row(static_cast<std::size_t>(width));
    for (int f = 0; f < frames; ++f) {
        GraphicsControlBlock gcb{};
        gcb.DelayTime = 10;
        gcb.TransparentColor = transparent ? 0 : NO_TRANSPARENT_COLOR;
        GifByteType ext[4];
        const size_t n = EGifGCBToExtension(&gcb, ext);
        EGifPutExtension(g, GRAPHICS_EXT_FUNC_CODE, int(n), ext);
        ASSERT_EQ(EGifPutImageDesc(g, 0, 0, width, height, false, nullptr), GIF_OK);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                row[std::size_t(x)] =
                    transparent && x < width / 2 && y < height / 2 ? 0 : GifPixelType(f * 10 + 1);
            ASSERT_EQ(EGifPutLine(g, row.data(), width), GIF_OK);
        }
    }
    GifFreeMapObject(map);
    ASSERT_EQ(EGifCloseFile(g, &error), GIF_OK);
}

QRgb RouteWindow() {
    const ColorRef c = GetSysColor(COLOR_WINDOW);
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

bool RouteNear(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) < 12 && std::abs(qGreen(a) - qGreen(b)) < 12 &&
           std::abs(qBlue(a) - qBlue(b)) < 12;
}

int RouteHandlerCalls = 0;
int CountingRouteHandler(const ThumbnailBuildSettings &, const ThumbnailJob &, ThumbnailPicture &) {
    ++RouteHandlerCalls;
    return 0;
}

class ImageFileThumbnails : public ::testing::Test {
protected:
    testing_support::TempFolder folder{"thumbs"};
    ThumbnailBuildSettings settings;

    ThumbnailJob Job(const std::string &name, QSize display = {144, 108}) {
        ThumbnailJob job;
        job.path = job.sourcePath = folder.file(name);
        job.method = CFileType::METHOD_IMAGING_KIT;
        job.displaySize = display;
        return job;
    }
};

} // namespace

TEST_F(ImageFileThumbnails, AJpegsOwnThumbnailIsTakenWithoutDecodingThePicture) {
    const Bytes thumbnail = RouteJpeg(160, 120, qRgb(0, 200, 0));
    WriteRouteFile(
        folder.file("photo.jpg"),
        RouteJpeg(1600, 1200, qRgb(200, 0, 0), testing_support::exif_with_thumbnail(thumbnail)));
    const std::uint64_t before = ImagingKit::FileDecodeCount();
    ThumbnailPicture picture;
    ASSERT_EQ(ThumbnailMaking::CreateThumbnail(settings, Job("photo.jpg"), picture), 1);
    EXPECT_EQ(ImagingKit::FileDecodeCount(), before);
    EXPECT_EQ(picture.bitmap->image.size(), QSize(144, 108));
    EXPECT_TRUE(RouteNear(picture.bitmap->image.pixel(70, 50), qRgb(0, 200, 0)));
    EXPECT_EQ(QSize(picture.sourceWidth, picture.sourceHeight), QSize(1600, 1200));
    // Without the setting the picture itself is decoded at the cache size.
    settings.useNativeThumbnails = 0;
    ASSERT_EQ(ThumbnailMaking::CreateThumbnail(settings, Job("photo.jpg"), picture), 1);
    EXPECT_EQ(ImagingKit::FileDecodeCount(), before + 1);
    EXPECT_EQ(picture.bitmap->image.size(), QSize(144, 108));
    EXPECT_TRUE(RouteNear(picture.bitmap->image.pixel(70, 50), qRgb(200, 0, 0)));
}

TEST_F(ImageFileThumbnails, ACameraCompanionIsReadAndTheFileKeepsItsOwnKey) {
    WriteRouteFile(folder.file("IMG_0001.JPG"), RouteJpeg(640, 480, qRgb(200, 0, 0)));
    WriteRouteFile(folder.file("IMG_0001.THM"), RouteJpeg(160, 120, qRgb(0, 0, 200)));
    ThumbnailPicture picture;
    const ThumbnailJob job = Job("IMG_0001.JPG");
    ASSERT_EQ(ThumbnailMaking::CreateThumbnail(settings, job, picture), 1);
    EXPECT_TRUE(RouteNear(picture.bitmap->image.pixel(70, 50), qRgb(0, 0, 200)));
    EXPECT_EQ(QSize(picture.sourceWidth, picture.sourceHeight), QSize(160, 120));
    EXPECT_EQ(job.path, folder.file("IMG_0001.JPG"));
}

TEST_F(ImageFileThumbnails, OnlyJpgAndTifFilesTheKitCannotReadGoToTheirHandler) {
    const ThumbnailHandler saved = ThumbnailHandlers().byCode[CFileType::HANDLER_CAMERA_RAW];
    ThumbnailHandlers().byCode[CFileType::HANDLER_CAMERA_RAW] = CountingRouteHandler;
    WriteRouteFile(folder.file("broken.JPG"), Bytes(64, 7));
    WriteRouteFile(folder.file("broken.png"), Bytes(64, 7));
    RouteHandlerCalls = 0;
    ThumbnailPicture picture;
    ThumbnailJob jpg = Job("broken.JPG"), png = Job("broken.png");
    jpg.handler = png.handler = CFileType::HANDLER_CAMERA_RAW;
    EXPECT_EQ(ThumbnailMaking::CreateThumbnail(settings, jpg, picture), 0);
    EXPECT_EQ(RouteHandlerCalls, 1);
    EXPECT_EQ(ThumbnailMaking::CreateThumbnail(settings, png, picture), 0);
    EXPECT_EQ(RouteHandlerCalls, 1);
    // A handler type goes to its handler at once; an icon-only type to nobody.
    png.method = CFileType::METHOD_HANDLER;
    EXPECT_EQ(ThumbnailMaking::CreateThumbnail(settings, png, picture), 0);
    EXPECT_EQ(RouteHandlerCalls, 2);
    png.method = CFileType::METHOD_ICON_ONLY;
    EXPECT_EQ(ThumbnailMaking::CreateThumbnail(settings, png, picture), 0);
    EXPECT_EQ(RouteHandlerCalls, 2);
    ThumbnailHandlers().byCode[CFileType::HANDLER_CAMERA_RAW] = saved;
}

TEST_F(ImageFileThumbnails, PagesAreTakenSpreadAndTheFirstPagesSizeRecorded) {
    WriteRouteFile(folder.file("twelve.tif"), GreyTiff(20, 10, 12, 0));
    WriteRouteFile(folder.file("three.tif"), GreyTiff(20, 10, 3, 0));
    struct Case {
        const char *name;
        int setting;
        std::vector<int> pages;
    } cases[] = {
        {"twelve.tif", 10, {0, 1, 2, 3, 4, 5, 6, 7, 9, 11}},
        {"three.tif", 10, {0, 1, 2}},
        {"three.tif", 0, {0}},
    };
    for (const Case &c : cases) {
        settings.numberThumbnailPages = c.setting;
        ThumbnailPicture picture;
        ASSERT_EQ(ThumbnailMaking::CreateThumbnail(settings, Job(c.name), picture), 1) << c.name;
        ASSERT_TRUE(picture.pages) << c.name;
        ASSERT_EQ(picture.pages->items.size(), c.pages.size()) << c.name;
        for (std::size_t i = 0; i < c.pages.size(); ++i)
            EXPECT_EQ(qRed(picture.pages->items[i].image.pixel(3, 3)), (c.pages[i] * 40) % 256)
                << c.name << " page " << i;
        EXPECT_EQ(QSize(picture.sourceWidth, picture.sourceHeight), QSize(20, 10));
    }
}

TEST_F(ImageFileThumbnails, AnAnimationGivesItsFramesOrThroughThePageRouteItsFirst) {
    WriteRouteGif(folder.file("three.gif"), 12, 8, 3, false);
    ThumbnailPicture picture;
    ASSERT_EQ(ThumbnailMaking::CreateThumbnail(settings, Job("three.gif"), picture), 1);
    ASSERT_TRUE(picture.pages);
    ASSERT_EQ(picture.pages->items.size(), 3u);
    for (int f = 0; f < 3; ++f)
        EXPECT_EQ(qRed(picture.pages->items[std::size_t(f)].image.pixel(5, 5)), f * 10 + 1);
    settings.numberThumbnailPages = 1;
    ASSERT_EQ(ThumbnailMaking::CreateThumbnail(settings, Job("three.gif"), picture), 1);
    ASSERT_TRUE(picture.pages);
    ASSERT_EQ(picture.pages->items.size(), 1u);
    EXPECT_EQ(qRed(picture.pages->items[0].image.pixel(5, 5)), 1);
}

TEST_F(ImageFileThumbnails, ATransparentColourBecomesTheWindowColourInA24BitPicture) {
    WriteRouteGif(folder.file("clear.gif"), 40, 30, 1, true);
    ThumbnailPicture picture;
    ASSERT_EQ(ThumbnailMaking::CreateThumbnail(settings, Job("clear.gif", {40, 30}), picture), 1);
    EXPECT_EQ(picture.bitmap->image.size(), QSize(40, 30));
    EXPECT_EQ(picture.bitmap->image.depth(), 24);
    EXPECT_FALSE(picture.bitmap->has_transparent_colour);
    EXPECT_EQ(picture.bitmap->image.pixel(2, 2) | 0xFF000000u, RouteWindow() | 0xFF000000u);
    EXPECT_EQ(qRed(picture.bitmap->image.pixel(30, 25)), 1);
}

TEST_F(ImageFileThumbnails, ACropIsCutToThePictureBeforeFitting) {
    QImage image(640, 480, QImage::Format_RGB32);
    image.fill(qRgb(0, 0, 255));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 640; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 10; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    ASSERT_TRUE(image.save(QString::fromStdString(folder.file("wide.png"))));
    settings.cacheSize = QSize(1000, 1000);
    ThumbnailJob job = Job("wide.png", {1000, 1000});
    job.crop = {10, 10, 5000, 5000};
    settings.zoomThumbnails = 0;
    ThumbnailPicture picture;
    ASSERT_EQ(ThumbnailMaking::CreateThumbnail(settings, job, picture), 1);
    EXPECT_EQ(picture.bitmap->image.size(), QSize(630, 470));
    EXPECT_EQ(picture.bitmap->image.pixel(0, 0) | 0xFF000000u, qRgb(0, 0, 255));
}

TEST_F(ImageFileThumbnails, AStopAskedForBetweenPagesOrFramesEndsWithoutAPicture) {
    WriteRouteFile(folder.file("twelve.tif"), GreyTiff(20, 10, 12, 0));
    WriteRouteGif(folder.file("three.gif"), 12, 8, 3, false);
    int asked = 0;
    // The first question lets the first page or frame through; the second stops.
    settings.stopRequested = [&] { return ++asked > 1; };
    for (const char *name : {"twelve.tif", "three.gif"}) {
        asked = 0;
        ThumbnailPicture picture;
        EXPECT_EQ(ThumbnailMaking::CreateThumbnail(settings, Job(name), picture), 0) << name;
        EXPECT_FALSE(picture.bitmap) << name;
        EXPECT_GE(asked, 2) << name;
    }
}
