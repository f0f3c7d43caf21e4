// Frames as the GIF reader gives them, uncomposed, and single pictures.
#include "fixtures.h"

#include "testing/temp_folder.h"

#include <gtest/gtest.h>

using namespace imaging_test;

TEST(Frames, ThreeFrameGifKeepsEachFrameOwnFields) {
    testing_support::TempFolder folder("imaging");
    // Each frame has its own rectangle, delay, disposal and palette index, so a value taken from
    // the wrong frame shows up in the checks below.
    write_gif(folder.file("three.gif"), 40, 30,
              {{0, 0, 40, 30, 10, 1, 1}, {5, 7, 12, 9, 25, 2, 2}, {1, 2, 3, 4, 40, 3, 3}}, 4);
    const std::uint32_t h = ImgLoadFile(folder.file("three.gif").c_str(), 0);
    ASSERT_NE(h, 0u);
    std::int32_t count = 0, page = -1, delay = 0, disposal = 0, input = 0, x = -1, y = -1, w = 0,
                 ht = 0, loops = 0;
    EXPECT_EQ(ImgPageCount(h, &count), 1);
    EXPECT_EQ(count, 3);
    EXPECT_NE(ImgDrawnFitted(h), 0);
    EXPECT_EQ(ImgIsMediaClip(h), 0);
    // Pages count from 0, so this is the second frame.
    ASSERT_EQ(ImgSelectPage(h, 1), 1);
    ImgCurrentPage(h, &page);
    EXPECT_EQ(page, 1);
    ImgFrameInfo(h, &delay, &disposal, &input);
    EXPECT_EQ(delay, 25);
    EXPECT_EQ(disposal, 2);
    ImgFrameOffset(h, &x, &y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 7);
    EXPECT_NE(ImgSize(h, &w, &ht), 0);
    EXPECT_EQ(w, 12);
    EXPECT_EQ(ht, 9);
    ImgLogicalSize(h, &w, &ht);
    EXPECT_EQ(w, 40);
    EXPECT_EQ(ht, 30);
    // Coordinates are relative to the frame: its own corner is green, while the corner of the 40
    // by 30 canvas would be the red of the first frame.
    EXPECT_EQ(rgb_at(h, 0, 0), 0x00FF00u);
    ImgLoopCount(h, &loops);
    EXPECT_EQ(loops, 4);
    // Dropped pixels come back as the current frame.
    ImgDropDecoded(h, 1, 1, 0);
    // The last pixel of the 12 by 9 frame, so the whole frame has to be back.
    EXPECT_EQ(rgb_at(h, 11, 8), 0x00FF00u);
    // With three pages the last valid index is 2.
    EXPECT_EQ(ImgSelectPage(h, 3), 0);
    ImgFree(h);
}

TEST(Frames, PngIsOnePlainPage) {
    testing_support::TempFolder folder("imaging");
    // 3 * 2 pixels of four bytes make the 24 bytes.
    write_png(folder.file("one.png"), {3, 2, std::vector<std::uint8_t>(24, 128)}, false);
    const std::uint32_t h = ImgLoadFile(folder.file("one.png").c_str(), 0);
    ASSERT_NE(h, 0u);
    std::int32_t count = 0;
    ImgPageCount(h, &count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(ImgDrawnFitted(h), 0);
    ImgFree(h);
}
