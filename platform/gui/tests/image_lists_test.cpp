// Image lists: each picture at the list's size, its pixels of the mask colour transparent and
// every other pixel as it was.
#include "platform/gui/image_lists.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Spot {
    int x, y;
    QRgb colour;
};

// The fill goes in first and the spots over it, so a later spot at the same place wins. Both
// formats used here hold 32 bits a pixel, so setPixel stores the colour as given.
QImage picture_of(QImage::Format format, QRgb fill, const std::vector<Spot> &spots) {
    QImage picture(16, 16, format);
    picture.fill(fill);
    for (const Spot &s : spots)
        picture.setPixel(s.x, s.y, s.colour);
    return picture;
}

} // namespace

TEST(ImageLists, PixelsOfTheMaskColourAloneBecomeTransparent) {
    const QRgb green = 0xFF00FF00, grey = 0xFF808080, red = 0xFFFF0000;
    struct Case {
        const char *what;
        QImage::Format format;
        std::vector<Spot> spots;
        QRgb mask;
    } cases[] = {
        {"opaque, no mask colour", QImage::Format_RGB32, {{3, 4, red}}, green},
        {"opaque, mask colour", QImage::Format_RGB32, {{3, 4, green}, {15, 15, green}}, green},
        {"mask given with alpha", QImage::Format_RGB32, {{0, 0, red}}, 0x12FF0000},
        {"with alpha", QImage::Format_ARGB32, {{3, 4, green}, {5, 6, red}}, green},
    };
    // A fresh list for each case, so the picture added is at index 0.
    for (const Case &c : cases) {
        const QImage picture = picture_of(c.format, grey, c.spots);
        ImageList list(QSize(16, 16));
        ASSERT_EQ(list.AddMasked(picture, c.mask), 0) << c.what;
        // Converted to ARGB32 so that a stored pixel can be compared with its alpha, whatever
        // format the pixmap keeps.
        const QImage stored = list.At(0).toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const QRgb was = picture.pixel(x, y);
                // Alpha takes no part in the match: the mask 0x12FF0000 still hits the red
                // 0xFFFF0000, since both give 0xFF0000. A hit is stored as 0, any other pixel
                // opaque.
                const QRgb want = (was & 0xFFFFFF) == (c.mask & 0xFFFFFF) ? 0 : was | 0xFF000000;
                ASSERT_EQ(stored.pixel(x, y), want) << c.what << " at " << x << ", " << y;
            }
    }
}

TEST(ImageLists, PicturesOfAnotherSizeAreScaledAndNullOnesRefused) {
    ImageList list(QSize(16, 16));
    QImage large(32, 32, QImage::Format_RGB32);
    large.fill(0xFF0000FF);
    EXPECT_EQ(list.AddMasked(large, 0x00FF00), 0);
    EXPECT_EQ(list.At(0).size(), QSize(16, 16));
    EXPECT_EQ(list.At(0).toImage().pixel(8, 8), 0xFF0000FFu);
    // A refused picture returns -1 and takes no index, so the count stays at 1 and At(1), past the
    // end, gives a null pixmap.
    EXPECT_EQ(list.AddMasked(QImage(), 0x00FF00), -1);
    EXPECT_EQ(list.count(), 1);
    EXPECT_TRUE(list.At(1).isNull());
}
