// The image viewer's window-free rules: zoom steps, fitting, turning and the status texts.
#include "browser/viewer/status_panes.h"
#include "browser/viewer/viewer_geometry.h"

#include <gtest/gtest.h>

namespace {

TEST(ViewerZoomSteps, StepTable) {
    struct Case {
        double from;
        int direction;
        double to;
    };
    // A value between two steps goes to its neighbour: 73.4 becomes 100 or 66.7. A value on a step
    // moves to the next one. The ends hold: 3000 stays going up, and 0.03, below the smallest
    // step, becomes 0.057 in either direction.
    const Case cases[] = {
        {73.4, ZOOM_UP, 100},    {73.4, ZOOM_DOWN, 66.7},  {100, ZOOM_DOWN, 66.7},
        {100, ZOOM_UP, 200},     {3000, ZOOM_UP, 3000},    {0.057, ZOOM_DOWN, 0.057},
        {0.03, ZOOM_UP, 0.057},  {0.03, ZOOM_DOWN, 0.057}, {2999, ZOOM_UP, 3000},
        {3000, ZOOM_DOWN, 2000},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(StepZoom(c.from, c.direction), c.to) << c.from << " dir " << c.direction;
}

TEST(ViewerFit, SmallPictureCappedOrKept) {
    // Filling the box would take 600 / 10 = 60 times, or 6000 percent; the limit of 3000 gives 300
    // by 300, centred at ((800 - 300) / 2, (600 - 300) / 2).
    const FitResult zoomed = FitPicture({10, 10}, {800, 600}, true);
    EXPECT_DOUBLE_EQ(zoomed.zoom, 3000.0);
    EXPECT_EQ(zoomed.display, QRect(250, 150, 300, 300));
    const FitResult kept = FitPicture({10, 10}, {800, 600}, false);
    EXPECT_DOUBLE_EQ(kept.zoom, 100.0);
    EXPECT_EQ(kept.display, QRect(395, 295, 10, 10));
}

TEST(ViewerFit, LargePictureFitsTheBox) {
    // A picture too large is reduced even with the flag off. The zoom comes from the exact ratio,
    // 13.333 percent, and not from the rounded height, which would give 533 / 4000 = 13.325.
    const FitResult wide = FitPicture({6000, 4000}, {800, 600}, false);
    EXPECT_EQ(wide.display, QRect(0, 33, 800, 533));
    EXPECT_NEAR(wide.zoom, 800.0 / 6000 * 100, 1e-9);
    // Here the height decides: 600 / 2000 = 0.3, so the width is 300 and the left edge 250.
    const FitResult tall = FitPicture({1000, 2000}, {800, 600}, true);
    EXPECT_EQ(tall.display, QRect(250, 0, 300, 600));
}

TEST(ViewerRotation, QuarterTurns) {
    // Angles are in hundredths of a degree and stay below 36000: four turns of 9000 come back to
    // 0, and a left turn from 0 gives 27000, not -9000.
    int rotation = 0;
    for (int i = 0; i < 4; ++i)
        rotation = TurnRotation(rotation, true);
    EXPECT_EQ(rotation, 0);
    EXPECT_EQ(TurnRotation(0, false), 27000);
    EXPECT_EQ(TurnRotation(27000, true), 0);
}

TEST(ViewerStatusPanes, FileSizes) {
    struct Case {
        std::int64_t bytes;
        const char *text;
    };
    // The two limits differ: exactly 1024 bytes is already shown in KB, but exactly 1048576 is
    // still KB and one byte more makes it MB. There is no larger unit, so 5 GB reads as 5120.0 MB.
    const Case cases[] = {
        {1023, "File Size: 1023 Bytes"},     {1024, "File Size: 1.0 KB"},
        {1048576, "File Size: 1024.0 KB"},   {1048577, "File Size: 1.0 MB"},
        {5LL << 30, "File Size: 5120.0 MB"}, {0, "File Size: 0 Bytes"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FileSizePaneText(c.bytes), QString(c.text)) << c.bytes;
}

TEST(ViewerStatusPanes, PictureAndColours) {
    EXPECT_EQ(ColourCountText(8), "256");
    EXPECT_EQ(ColourCountText(1), "2");
    EXPECT_EQ(ColourCountText(24), "16 million");
    EXPECT_EQ(ColourCountText(32), "16 million");
    // The text for 16 bits is 32 thousand, not the 65536 that two to the power of 16 would give.
    EXPECT_EQ(ColourCountText(16), "32 thousand");
    EXPECT_EQ(PicturePaneText("a.png", 640, 480, 8),
              "Width: 640 pixels  Height: 480 pixels  Colors: 8 bit (256 colors)");
    // The extension is compared without regard to case, and only the part after the last dot
    // counts.
    EXPECT_TRUE(PicturePaneText("/x/a.EPS", 1, 1, 24).isEmpty());
    EXPECT_TRUE(PicturePaneText("b.ai", 1, 1, 24).isEmpty());
    EXPECT_FALSE(PicturePaneText("b.tai.png", 1, 1, 24).isEmpty());
    EXPECT_EQ(ZoomPaneText(66.7), "Zoom: 66.70%");
}

} // namespace
