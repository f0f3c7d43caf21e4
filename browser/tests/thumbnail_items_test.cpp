// The thumbnail, shell icon and resource picture items: their answers, their pictures from the
// cache and how they draw.
#include "browser/document/browser_settings.h"
#include "browser/items/resource_image.h"
#include "browser/items/system_image.h"
#include "browser/items/thumbnail_image.h"
#include "browser/render/imaging_kit.h"
#include "browser/thumbdb/thumbnail_db.h"
#include "browser/tree/system_icons.h"

#include "testing/temp_folder.h"

#include "platform/base/system_colours.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// qRgb sets the alpha byte to 255. Pixels read from a surface get the same byte forced on before
// they are compared, so only the colour counts.
QRgb ItemWindow() {
    const ColorRef c = GetSysColor(COLOR_WINDOW);
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

std::unique_ptr<CBrowserName> ItemName(const std::string &path) {
    return std::make_unique<CBrowserFileName>(path, false);
}

// The folder's cache pair in a temporary folder, as the folder document selects it.
class CachedFolder : public ::testing::Test {
protected:
    testing_support::TempFolder folder{"items"};
    // Both paths are read while the fixture is constructed, before SetUp replaces them. Moved to
    // the end of SetUp, these would save the temporary paths and TearDown would leave the shared
    // application object pointing into a deleted folder.
    std::string savedData = theBrowserApp().m_thumbDataPath;
    std::string savedIndex = theBrowserApp().m_thumbIndexPath;

    void SetUp() override {
        // The application object outlives a single test, so the types are loaded only when a
        // lookup shows that they are not there yet.
        if (theBrowserApp().m_fileTypes.FindByFileName("a.png") == nullptr)
            theBrowserApp().m_fileTypes.LoadDefaultTypes();
        theBrowserApp().m_thumbDataPath = folder.file("f.ctf");
        theBrowserApp().m_thumbIndexPath = folder.file("f.cxf");
    }
    void TearDown() override {
        theBrowserApp().m_thumbDataPath = savedData;
        theBrowserApp().m_thumbIndexPath = savedIndex;
    }
};

} // namespace

TEST_F(CachedFolder, AnItemWithoutARecordHasNothingToLoad) {
    // Offset 0 stands for "no record in the cache".
    CThumbnailImage item(ItemName(folder.file("a.jpg")), 0, 0);
    EXPECT_EQ(item.HasCachedThumbnail(), 0);
    EXPECT_FALSE(item.LoadPicture(QSize(96, 72), 24));
    EXPECT_FALSE(item.HasPicture());
}

TEST_F(CachedFolder, AMadePictureIsRecordedAndReadBackForEachSize) {
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(qRgb(0, 160, 0));
    ASSERT_TRUE(image.save(QString::fromStdString(folder.file("a.png"))));
    CThumbnailDB db;
    ThumbnailBuildSettings settings;
    // The database goes in through the settings, and making the picture also writes its record;
    // the nonzero offset below is the proof.
    settings.database = &db;
    CThumbnailImage made(ItemName(folder.file("a.png")), 0, 0);
    ASSERT_EQ(made.CreateThumbnail(settings, QSize(144, 108), 24), 1);
    ASSERT_NE(made.GetCacheOffset(), 0u);
    EXPECT_EQ(made.HasCachedThumbnail(), 1);
    EXPECT_TRUE(made.HasPictureFor(0, 0));
    // The question is about the box asked for, not the picture's own size: 300 x 200 fitted into
    // 144 x 108 is only 144 x 96, yet the answer is yes. A box of 0 x 0 accepts the picture
    // whatever it was made for.
    EXPECT_TRUE(made.HasPictureFor(144, 108));
    EXPECT_FALSE(made.HasPictureFor(96, 72));
    // The writer is closed before another item reads the same pair of files.
    db.Close();
    // A later visit: the record's offset, the picture read back without a decode of the file.
    const std::uint64_t decodes = ImagingKit::FileDecodeCount();
    CThumbnailImage again(ItemName(folder.file("a.png")), made.GetCacheOffset(), 1);
    // The facts about the source are handed in separately. GetPictureInfo below must answer 300 x
    // 200 although only the small picture has been read.
    again.SetSourceInfo(300, 200, 32);
    ASSERT_TRUE(again.LoadPicture(QSize(96, 72), 24));
    // The ratios are 96 / 300 = 0.32 and 72 / 200 = 0.36; the smaller gives 96 x 64.
    EXPECT_EQ(again.GetSize(), QSize(96, 64));
    EXPECT_EQ(again.GetLastRequestedSize(), QSize(96, 72));
    EXPECT_TRUE(again.HasPictureFor(96, 72));
    EXPECT_EQ(ImagingKit::FileDecodeCount(), decodes);
    int w = 0, h = 0, bits = 0;
    again.GetPictureInfo(w, h, bits);
    EXPECT_EQ(QSize(w, h), QSize(300, 200));
}

TEST_F(CachedFolder, ALengthWordPastTheDataFileLoadsNothing) {
    QFile data(QString::fromStdString(theBrowserApp().m_thumbDataPath));
    ASSERT_TRUE(data.open(QIODevice::WriteOnly));
    // Fifteen bytes: eight of header, then at offset 8 a length word that reads 65520 in
    // little-endian order, then three bytes of data.
    const char bytes[] = {'T', 'D', 'M', 'I', 0, 2, 0, 0, char(0xF0), char(0xFF), 0, 0, 1, 2, 3};
    data.write(bytes, sizeof bytes);
    data.close();
    // Offset 8 finds a length far beyond the end, 12 and 14 leave fewer than the four bytes of a
    // length word, and 4000 lies outside the file. The failed load does not change the answer of
    // HasCachedThumbnail.
    for (std::uint32_t offset : {8u, 12u, 14u, 4000u}) {
        CThumbnailImage item(ItemName(folder.file("a.jpg")), offset, 1);
        EXPECT_FALSE(item.LoadPicture(QSize(96, 72), 24)) << offset;
        EXPECT_EQ(item.HasCachedThumbnail(), 1) << offset;
    }
}

TEST(SystemImageItem, AnswersWithoutAPictureAndDrawsItsStyle) {
    CSystemImage item(ItemName("/tmp/x.txt"), 7, 1);
    item.SetOverlay(2);
    // The overlay number sits above the low byte: 2 * 256 + 1 = 0x201.
    EXPECT_EQ(item.DrawingStyle(), 0x201);
    EXPECT_TRUE(item.HasPictureFor(96, 72));
    EXPECT_FALSE(item.HasPicture());
    EXPECT_TRUE(item.LoadPicture(QSize(96, 72), 24));
    int w = 5, h = 6, bits = 7;
    item.GetPictureInfo(w, h, bits);
    // The three values come back as they went in, so a caller must set them beforehand.
    EXPECT_EQ(w * 100 + h * 10 + bits, 567);
    item.SetHidden(true);
    item.SetDrawStyle(1);
    // Being hidden adds 2 to the style, but not once the selected style 4 is set: 1 | 4 stays 5 in
    // the next check.
    EXPECT_EQ(item.DrawingStyle(), 0x203);
    item.SetDrawStyle(1 | 4);
    EXPECT_EQ(item.DrawingStyle(), 0x205);
}

TEST(SystemImageItem, AHiddenIconIsDrawnBlendedAndASelectedOneTinted) {
    ASSERT_TRUE(InitSystemImageLists());
    QImage black(32, 32, QImage::Format_RGB32);
    black.fill(qRgb(0, 0, 0));
    // No pixel of the black square has the mask colour, so the whole icon is opaque and a test
    // point inside it shows the drawing style alone.
    const int index = GetLargeSystemImageList()->AddMasked(black, qRgb(255, 0, 255));
    ASSERT_GE(index, 0);
    const auto drawn = [&](bool hidden, int style) {
        DrawContext context;
        const auto surface = create_color_bitmap(64, 64);
        surface->image().fill(qRgb(255, 255, 255));
        context.selectBitmap(surface);
        CSystemImage item(ItemName("/tmp/x.txt"), index, style);
        item.SetHidden(hidden);
        item.Draw(context, nullptr, QPoint(8, 8));
        // The icon starts at (8, 8), so this point lies 12 pixels inside it.
        return context.surface()->pixel(20, 20);
    };
    EXPECT_EQ(drawn(false, 1) | 0xFF000000u, qRgb(0, 0, 0));
    const QRgb ghost = drawn(true, 0);
    // Black blended over white at about three quarters leaves 255 / 4, close to 64.
    EXPECT_NEAR(qRed(ghost), 64, 3);
    const QRgb selected = drawn(false, 1 | 4);
    EXPECT_GT(qBlue(selected), 40);
    FreeSystemImageLists();
}

TEST(ResourceImageItem, TheBulbLandsCentredOnTheWindowColourAndHasNoFileFacts) {
    CResourceImage item(236);
    ASSERT_TRUE(item.CreateThumbnail(nullptr, 0, 0, 16, 0, qRgb(255, 0, 255)));
    EXPECT_TRUE(item.HasPictureFor(96, 72));
    EXPECT_EQ(item.GetSize(), QSize(32, 32));
    DrawContext context;
    const auto surface = create_color_bitmap(96, 72);
    surface->image().fill(qRgb(0, 0, 0));
    context.selectBitmap(surface);
    const QRect cell(0, 0, 96, 72);
    // Centring puts the 32 x 32 picture at ((96 - 32) / 2, (72 - 32) / 2) = (32, 20). The surface
    // starts out black, so window colour found there was painted by the item.
    item.Draw(context, &cell, QPoint(0, 0));
    const QImage &pixels = *context.surface();
    // The magenta corner of the picture at (32, 20) is the window colour; the bulb is yellow.
    EXPECT_EQ(pixels.pixel(32, 20) | 0xFF000000u, ItemWindow() | 0xFF000000u);
    EXPECT_EQ(pixels.pixel(32 + 16, 20 + 14) | 0xFF000000u, qRgb(255, 255, 0));
    EXPECT_EQ(pixels.pixel(32 + 7, 20 + 10) | 0xFF000000u, qRgb(0, 0, 0));
    EXPECT_TRUE(item.GetFileName().empty());
    EXPECT_TRUE(item.GetShortName().empty());
    EXPECT_EQ(item.GetFileSize(), 0u);
    EXPECT_EQ(item.GetLastWriteTime() + item.GetCreationTime() + item.GetLastAccessTime(), 0u);
    EXPECT_FALSE(item.LoadPicture(QSize(96, 72), 24));
}
