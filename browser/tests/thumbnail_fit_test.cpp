/*
 * Checks the sizing arithmetic of thumbnails on bitmaps made in memory, so no picture file is
 * needed. One group calls the plain calculations, FitSize for a size within a box and ChoosePages
 * for the pages to take. The other hands whole pictures to FitToDisplay, which resizes the picture
 * it is given and notes the box it was made for. Because the argument is changed, a fresh picture
 * comes from FitPictureOf for each call.
 */
#include "browser/render/thumbnail_making.h"

#include <gtest/gtest.h>

namespace {

// The perspective only labels the bitmap: its pixels stay width by height as stored, and the
// source size is not swapped for a turned picture.
ThumbnailPicture FitPictureOf(int width, int height, int perspective = KIT_UPRIGHT) {
    ThumbnailPicture picture;
    picture.bitmap = std::make_unique<KitBitmap>();
    picture.bitmap->image = QImage(width, height, QImage::Format_RGB32);
    picture.bitmap->image.fill(qRgb(10, 20, 30));
    picture.bitmap->view_perspective = perspective;
    picture.sourceWidth = width;
    picture.sourceHeight = height;
    return picture;
}

} // namespace

// For 50 x 400 in 144 x 108 the ratios are 2.88 and 0.27; the smaller gives 13.5 x 108, rounded to
// 14 x 108.
TEST(ThumbnailFit, FitSizeKeepsTheShapeAndRaisesThinSidesToTwo) {
    struct Case {
        QSize source, box;
        bool zoom;
        QSize fitted;
    } cases[] = {
        {{3000, 2000}, {96, 72}, true, {96, 64}},   // the width's ratio is the smaller
        {{50, 400}, {144, 108}, true, {14, 108}},   // only the height too large
        {{10, 1000}, {96, 72}, true, {2, 72}},      // 0.72 pixels wide becomes 2
        {{400, 50}, {144, 108}, true, {144, 18}},   // only the width too large
        {{80, 60}, {144, 108}, true, {144, 108}},   // enlarged to touch the box
        {{80, 60}, {144, 108}, false, {144, 108}},  // without zoom: the box itself
        {{100, 100}, {144, 108}, true, {108, 108}}, // equal ratios take the width's
    };
    for (const Case &c : cases)
        EXPECT_EQ(ThumbnailMaking::FitSize(c.source, c.box, c.zoom), c.fitted)
            << c.source.width() << "x" << c.source.height();
}

TEST(ThumbnailFit, PagesAreSpreadOverTheSourceFirstAndLastAmongThem) {
    using Pages = std::vector<int>;
    // Twelve pages do not spread evenly over ten places: 9 and 11 are left out so that 12 can stay
    // last.
    EXPECT_EQ(ThumbnailMaking::ChoosePages(12, 10, 1), (Pages{1, 2, 3, 4, 5, 6, 7, 8, 10, 12}));
    // Nine gaps share the 99 steps from first to last, so the pages lie 11 apart.
    EXPECT_EQ(ThumbnailMaking::ChoosePages(100, 10, 1),
              (Pages{1, 12, 23, 34, 45, 56, 67, 78, 89, 100}));
    EXPECT_EQ(ThumbnailMaking::ChoosePages(3, 10, 1), (Pages{1, 2, 3}));
    // Asking for no pages still gives the first one.
    EXPECT_EQ(ThumbnailMaking::ChoosePages(3, 0, 1), (Pages{1}));
    EXPECT_EQ(ThumbnailMaking::ChoosePages(3, 1, 0), (Pages{0}));
    // The last argument is the number of the first page, so this is the 12-page list above less
    // one.
    EXPECT_EQ(ThumbnailMaking::ChoosePages(12, 10, 0), (Pages{0, 1, 2, 3, 4, 5, 6, 7, 9, 11}));
    EXPECT_TRUE(ThumbnailMaking::ChoosePages(0, 10, 1).empty());
}

TEST(ThumbnailFit, ASmallPictureIsEnlargedOnlyWithZoom) {
    ThumbnailPicture off = FitPictureOf(80, 60);
    ASSERT_TRUE(ThumbnailMaking::FitToDisplay(off, QSize(144, 108), false, true));
    EXPECT_EQ(off.bitmap->image.size(), QSize(80, 60));
    // The box asked for is recorded, not the 80 x 60 that resulted.
    EXPECT_EQ(off.madeFor, QSize(144, 108));
    ThumbnailPicture on = FitPictureOf(80, 60);
    ASSERT_TRUE(ThumbnailMaking::FitToDisplay(on, QSize(144, 108), true, true));
    EXPECT_EQ(on.bitmap->image.size(), QSize(144, 108));
    // The single-picture creators only shrink.
    ThumbnailPicture shrink_only = FitPictureOf(80, 60);
    ASSERT_TRUE(ThumbnailMaking::FitToDisplay(shrink_only, QSize(144, 108), true, false));
    EXPECT_EQ(shrink_only.bitmap->image.size(), QSize(80, 60));
}

TEST(ThumbnailFit, ATurnedPictureIsComparedAndFittedAsShown) {
    const ThumbnailPicture turned = FitPictureOf(100, 300, KIT_TURNED_RIGHT_MIRRORED);
    EXPECT_EQ(ThumbnailMaking::EffectiveSize(*turned.bitmap), QSize(300, 100));
    ThumbnailPicture fitted = FitPictureOf(100, 300, KIT_TURNED_RIGHT_MIRRORED);
    ASSERT_TRUE(ThumbnailMaking::FitToDisplay(fitted, QSize(150, 150), true, true));
    // Shown 150 x 50, so stored 50 x 150.
    EXPECT_EQ(fitted.bitmap->image.size(), QSize(50, 150));
}

TEST(ThumbnailFit, EveryPageOfAListIsFittedAndTheFirstShown) {
    ThumbnailPicture picture = FitPictureOf(400, 300);
    picture.pages.reset(new KitBitmapList);
    for (int i = 0; i < 3; ++i) {
        KitBitmap page = *picture.bitmap;
        // The widths are 400, 300 and 200. The last page is bound by its height, 72 / 300 = 0.24,
        // which makes it 48 x 72.
        page.image = QImage(400 - 100 * i, 300, QImage::Format_RGB32);
        picture.pages->items.push_back(page);
    }
    ASSERT_TRUE(ThumbnailMaking::FitToDisplay(picture, QSize(96, 72), true, true));
    EXPECT_EQ(picture.pages->items[0].image.size(), QSize(96, 72));
    EXPECT_EQ(picture.pages->items[2].image.size(), QSize(48, 72));
    EXPECT_EQ(picture.bitmap->image.size(), QSize(96, 72));
}
