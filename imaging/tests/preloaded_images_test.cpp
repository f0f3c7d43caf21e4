// The preloaded picture table and the button shade colours.
#include "fixtures.h"
#include "image_fixture.h"

#include "image/image_seams.h"
#include "image/preloaded_images.h"

#include <memory>

using namespace image_test;

namespace {

// Names that a test passes to the loader resolve to pngsuite pictures, because the constructor
// swaps the lookup hook before the test body runs.
class PreloadedImages : public ImageObjectTest {
protected:
    PreloadedImages() {
        ImageSeams().findImageFile = [](const char *name) -> std::string {
            return image_test::pngsuite(name);
        };
    }
};

// The table is the program's and never emptied, so one test fills it.
TEST_F(PreloadedImages, NamesAreKeptAsGivenTheFirstWinsAndThe257thFails) {
    // The later counts are exact, so nothing in this process may have loaded a picture before this
    // point.
    ASSERT_EQ(PreloadedImageCount(), 0);
    EXPECT_EQ(LoadWindowImageFile(nullptr), 0);
    EXPECT_EQ(LoadWindowImageFile("missing.png"), 0);
    ASSERT_EQ(LoadWindowImageFile("basn2c08.png"), 1);
    // A repeated name is accepted and takes an entry of its own, which is why the count below is 2
    // and not 1.
    ASSERT_EQ(LoadWindowImageFile("basn2c08.png"), 1);
    EXPECT_EQ(PreloadedImageCount(), 2);
    // The pointer is kept to show at the end that filling the table neither moves nor replaces
    // this entry.
    CPV2_Image *first = FindPreloadedImage("basn2c08.png");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsLoaded());
    ASSERT_EQ(LoadWindowImageFile("basn0g08.png  "), 1);
    EXPECT_NE(FindPreloadedImage("basn0g08.png  "), nullptr);
    EXPECT_EQ(FindPreloadedImage("basn0g08.png"), nullptr) << "stored with its blanks";
    EXPECT_EQ(IsImagePreloaded("basn0g08.png"), 0);
    EXPECT_EQ(IsImagePreloaded(nullptr), 0);
    // Three entries exist by now, and repeats of one name fill the rest. The assertion also ends
    // the loop if a load is refused, since the count would then stop growing.
    while (PreloadedImageCount() < PRELOADED_IMAGE_LIMIT)
        ASSERT_EQ(LoadWindowImageFile("basn0g01.png"), 1);
    // This name is not in the table yet, so the lookup after it can show that the refused load
    // left no entry.
    EXPECT_EQ(LoadWindowImageFile("basn3p08.png"), 0);
    EXPECT_EQ(IsImagePreloaded("basn3p08.png"), 0);
    EXPECT_EQ(FindPreloadedImage("basn2c08.png"), first);
    EXPECT_EQ(IsImagePreloaded("basn2c08.png"), 1);
}

// A highlight adds 128 to each channel and stops at 255: 100, 150, 200 gives 228, 255, 255. The
// shadow rows follow no single offset: 100, 150, 200 drops by 64 per channel, while white goes to
// black.
TEST(ShadeColor, ShadowsAndHighlightsOfFaceColours) {
    const ColorRef white = RGB(255, 255, 255);
    struct Case {
        int index;
        ColorRef colour, shade;
    } cases[] = {
        {COLOR_BTNSHADOW, RGB(255, 0, 0), RGB(128, 0, 0)},
        {COLOR_BTNHIGHLIGHT, RGB(255, 128, 0), RGB(255, 255, 128)},
        {COLOR_BTNHIGHLIGHT, white, white},
        {COLOR_BTNSHADOW, white, RGB(0, 0, 0)},
        {COLOR_BTNFACE, RGB(10, 20, 30), RGB(10, 20, 30)},
        {COLOR_BTNSHADOW, RGB(100, 150, 200), RGB(36, 86, 136)},
        {COLOR_BTNHIGHLIGHT, RGB(100, 150, 200), RGB(228, 255, 255)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ShadeColor(c.index, c.colour), c.shade) << c.index << " " << std::hex << c.colour;
    // For the system's own face colour the answer must be the system's colour for that index,
    // whatever the arithmetic above would give.
    for (int index : {COLOR_BTNFACE, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT})
        EXPECT_EQ(ShadeColor(index, GetSysColor(COLOR_BTNFACE)), GetSysColor(index));
}

} // namespace
