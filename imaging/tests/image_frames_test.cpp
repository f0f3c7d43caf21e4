// The chain of frames of a multi-frame picture: building it, walking it, freeing it.
#include "fixtures.h"
#include "image_fixture.h"

#include <memory>

using namespace image_test;

namespace {

// Writes a three-frame GIF into the test's folder for each test. The frames differ in offset, size
// and delay, so a value read from the wrong frame shows.
class ImageFrames : public ImageObjectTest {
protected:
    ImageFrames() {
        imaging_test::write_gif(
            gif, 40, 30,
            {{0, 0, 40, 30, 10, 1, 1}, {5, 7, 12, 9, 20, 1, 2}, {1, 2, 3, 4, 30, 1, 3}}, 1);
    }
    // The caller owns the head; the other frames are reached from it by raw pointers and must not
    // be used after it is gone. The page count is checked with EXPECT because ASSERT cannot be
    // used in a function that returns a value.
    std::unique_ptr<CPV2_Image> load_chain() {
        std::string name = gif;
        std::unique_ptr<CPV2_Image> image(LoadImageObject(name, 0, 1));
        EXPECT_EQ(image->pageCount, 3);
        image->LoadAllPages(gif.c_str());
        return image;
    }
    // Built from the base class's folder, and ready before the constructor body writes the file,
    // since members are initialised first.
    const std::string gif = folder.file("three.gif");
};

TEST_F(ImageFrames, APageChainHasOneFramePerPageLinkedBothWays) {
    auto head = load_chain();
    ASSERT_EQ(head->firstFrame, head.get());
    CPV2_Image *one = head->nextFrame;
    ASSERT_NE(one, nullptr);
    CPV2_Image *two = one->nextFrame;
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->nextFrame, nullptr);
    EXPECT_EQ(head->previousFrame, nullptr);
    EXPECT_EQ(one->previousFrame, head.get());
    EXPECT_EQ(two->previousFrame, one);
    EXPECT_EQ(one->firstFrame, head.get());
    EXPECT_EQ(two->firstFrame, head.get());
    EXPECT_EQ(head->Current(), head.get());
    int x = -1, y = -1, delay = 0;
    // Left, top and delay of the frames as given to write_gif.
    const int expected[3][3] = {{0, 0, 10}, {5, 7, 20}, {1, 2, 30}};
    // NextFrame runs three times over two links: the third call starts on the last frame and has
    // to stay there, which the checks after the loop rely on.
    for (int i = 0; i < 3; ++i) {
        head->GetFrameInfo(&x, &y, &delay, nullptr, nullptr);
        EXPECT_EQ(head->GetCurrentPage(), i);
        EXPECT_EQ(x, expected[i][0]);
        EXPECT_EQ(y, expected[i][1]);
        EXPECT_EQ(delay, expected[i][2]);
        EXPECT_EQ(head->IsLastFrame(), i == 2);
        head->NextFrame();
    }
    EXPECT_EQ(head->Current(), two) << "the last frame stays";
    EXPECT_EQ(head->GetImageHandle(), two->GetImageHandle()) << "accessors read the current frame";
    // The current frame is 3 wide here, so 40 can't come from it.
    EXPECT_EQ(head->GetWidth(), 40) << "the logical screen";
    EXPECT_EQ(head->GetLoopCount(), 1);
    head->FirstFrame();
    head->PreviousFrame();
    EXPECT_EQ(head->Current(), head.get()) << "the first frame stays";
    head->LastFrame();
    EXPECT_EQ(head->Current(), two);
    head->PreviousFrame();
    EXPECT_EQ(head->Current(), one);
}

TEST_F(ImageFrames, LoadingPagesAgainOrOfOnePageAddsNothing) {
    auto head = load_chain();
    CPV2_Image *one = head->nextFrame;
    // Moves off the head first, so that a second load that reset the position would be noticed.
    head->NextFrame();
    head->LoadAllPages(gif.c_str());
    EXPECT_EQ(head->nextFrame, one);
    EXPECT_EQ(head->Current(), one) << "a chain is left as it is";

    std::string png = pngsuite("basn2c08.png");
    std::unique_ptr<CPV2_Image> single(LoadImageObject(png, 0, 1));
    single->LoadAllPages(png.c_str());
    // A single page still gets firstFrame pointing at itself; the missing nextFrame is what makes
    // it the last.
    EXPECT_EQ(single->firstFrame, single.get());
    EXPECT_EQ(single->nextFrame, nullptr);
    EXPECT_TRUE(single->IsLastFrame());
}

TEST_F(ImageFrames, FreeingFramesWhileTheLastShowsLeavesTheHeadCurrentWithItsMask) {
    std::string name = gif;
    std::unique_ptr<CPV2_Image> head(LoadImageObject(name, 0, 1));
    std::string mask_name = pngsuite("basn0g08.png");
    // The mask is set before the pages are loaded, so that the new frames can take over the
    // pointer.
    head->mask = LoadImageObject(mask_name, 0, 1);
    head->LoadAllPages(gif.c_str());
    ASSERT_EQ(head->nextFrame->mask, head->mask) << "frames share the head's mask";
    head->LastFrame();
    head->FreeFrames();
    EXPECT_EQ(head->Current(), head.get());
    // Null again, not the head itself as after LoadAllPages, so the later load can build a new
    // chain.
    EXPECT_EQ(head->firstFrame, nullptr);
    EXPECT_EQ(head->nextFrame, nullptr);
    ASSERT_NE(head->mask, nullptr);
    EXPECT_TRUE(head->mask->IsLoaded()) << "the frames did not free it";
    EXPECT_EQ(head->mask->GetSourceWidth(), 32);
    // A frame of a chain frees nothing of it when asked.
    head->LoadAllPages(gif.c_str());
    CPV2_Image *one = head->nextFrame;
    one->FreeFrames();
    EXPECT_EQ(head->nextFrame, one);
}

TEST_F(ImageFrames, SelectingAPageTakesItsHeaderAndCrop) {
    std::string name = gif;
    std::unique_ptr<CPV2_Image> image(LoadImageObject(name, 0, 1));
    // Page 1 is 12 by 9, and the crop's right and bottom are inclusive: 11 and 8.
    image->SelectPage(1);
    EXPECT_EQ(image->GetCurrentPage(), 1);
    EXPECT_EQ(image->crop.right, 11);
    EXPECT_EQ(image->crop.bottom, 8);
    EXPECT_EQ(image->dirty, 0) << "no rendering to rebuild";
    image->SelectLastPage();
    EXPECT_EQ(image->GetCurrentPage(), 2);
    image->SelectPreviousPage();
    EXPECT_EQ(image->GetCurrentPage(), 1);
    image->SelectFirstPage();
    EXPECT_EQ(image->GetCurrentPage(), 0);
}

} // namespace
