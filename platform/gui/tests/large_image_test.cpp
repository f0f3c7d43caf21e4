/*
 * Makes pictures with NewLargeImage and checks their row length, their corner pixels and their
 * lifetime. Sizes or formats that cannot be made must give a null picture.
 */
#include "platform/gui/large_image.h"

#include <QPainter>

#include <gtest/gtest.h>

TEST(LargeImage, RowsAreWholeWordsAndThePixelsHold) {
    const struct {
        int width, height;
        QImage::Format format;
        // Rows are rounded up to 4 bytes: 5 pixels of 3 bytes are 15, so 16; 7 grey bytes become
        // 8.
        qsizetype row; // 0: refused
    } cases[] = {
        {3000, 2000, QImage::Format_RGB32, 12000}, // past the huge-page size
        {5, 3, QImage::Format_RGB888, 16},
        {7, 2, QImage::Format_Grayscale8, 8},
        {0, 10, QImage::Format_RGB32, 0},
        {10, -1, QImage::Format_RGB32, 0},
        {10, 10, QImage::Format_Invalid, 0},
        {1 << 30, 1 << 30, QImage::Format_RGB32, 0}, // a row past what a picture may hold
    };
    for (const auto &k : cases) {
        QImage image = NewLargeImage(k.width, k.height, k.format);
        if (!k.row) {
            EXPECT_TRUE(image.isNull()) << k.width << "x" << k.height;
            continue;
        }
        ASSERT_FALSE(image.isNull()) << k.width << "x" << k.height;
        EXPECT_EQ(image.bytesPerLine(), k.row);
        EXPECT_EQ(image.size(), QSize(k.width, k.height));
        image.fill(Qt::white);
        // The painter is a temporary and ends with this statement, so the pixels are complete when
        // they are read below.
        QPainter(&image).fillRect(0, k.height - 1, 1, 1, Qt::black);
        EXPECT_EQ(image.pixel(0, k.height - 1) & 0xFFFFFF, 0u);
        EXPECT_EQ(image.pixel(k.width - 1, 0) & 0xFFFFFF, 0xFFFFFFu);
    }
}

TEST(LargeImage, ACopyOutlivesTheFirstPicture) {
    QImage copy;
    {
        QImage image = NewLargeImage(2048, 1024, QImage::Format_RGB32);
        ASSERT_FALSE(image.isNull());
        image.fill(qRgb(10, 20, 30));
        copy = image; // shared: the block is freed with the last holder
    }
    // The last pixel is at the far end of the block, so the whole block must still be there once
    // the first picture is gone.
    EXPECT_EQ(copy.pixel(2047, 1023), qRgb(10, 20, 30));
}
