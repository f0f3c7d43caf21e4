// Pictures on an offscreen canvas view as a user sees them: turned, brightened and with
// smoothed edges, drawn by the object painter through the hooks the image objects install.
#include "image_view_fixture.h"

#include "image/alias_array.h"
#include "image/cpv2_image.h"
#include "testing/temp_folder.h"

namespace {

TEST_F(ImageViewRender, APictureTurnedByNinetyFillsItsTurnedBounds) {
    CPV2_Image *image = picture(40, 20, [](int x, int) { return x < 20 ? 0xFF0000u : 0x0000FFu; });
    place(image, 20, 20, 40, 20);
    image->SetRotation(90);
    show();
    const QImage grab = grabbed();
    save(grab, "turned90");
    // The 40 x 20 rectangle (20, 20)-(59, 39) turned about its centre covers (30, 10)-(50, 50).
    const std::uint32_t top = page_rgb(grab, 40, 14), bottom = page_rgb(grab, 40, 46);
    EXPECT_TRUE((top == 0xFF0000 && bottom == 0x0000FF) || (top == 0x0000FF && bottom == 0xFF0000))
        << std::hex << top << " " << bottom;
    EXPECT_EQ(page_rgb(grab, 32, 30), page_rgb(grab, 48, 30)) << "one colour across";
    const std::uint32_t page = page_rgb(grab, 250, 150);
    EXPECT_EQ(page_rgb(grab, 24, 30), page) << "the unturned corners show the page";
    EXPECT_EQ(page_rgb(grab, 40, 6), page);
}

TEST_F(ImageViewRender, BrightnessShowsTheEffectLibrarysPixels) {
    CPV2_Image *image = picture(30, 20, [](int, int) { return 0x406080u; });
    place(image, 100, 50, 60, 40);
    int brightness = 40;
    image->SetBrightness(&brightness);
    show();
    const QImage grab = grabbed();
    save(grab, "brightness40");
    const std::uint32_t one =
        ImgWrapDib(imaging_test::make_dib24(1, 1, [](int, int) { return 0x406080u; }));
    const std::uint32_t wide = ImgConvertDepth(one, 32, 0);
    ASSERT_EQ(ImgBrightness(wide, 40), 1);
    EXPECT_EQ(page_rgb(grab, 130, 70), imaging_test::rgb_at(wide, 0, 0));
    EXPECT_NE(page_rgb(grab, 130, 70), 0x406080u);
    ImgFree(wide);
    ImgFree(one);
}

TEST_F(ImageViewRender, SmoothedStaircaseBlendsEachStartPixelFromItsNeighbours) {
    // A dark staircase of three-pixel steps on the key colour.
    constexpr int W = 24, H = 12;
    CPV2_Image *image = picture(W, H, [](int x, int y) {
        return y >= 2 && x < 3 * (y - 1) && x < W - 3 ? 0x202080u : 0x00FF00u;
    });
    image->SetKeyColor(0x00FF00);
    place(image, 40, 40, W, H);
    show();
    const QImage before = grabbed();
    image->SetEdgeAlias();
    ASSERT_TRUE(image->HasAliasMask());
    view->invalidate();
    const QImage after = grabbed();
    save(before, "staircase_before");
    save(after, "staircase_after");
    int starts = 0;
    for (const AliasEntry &e : image->aliasMask->Entries()) {
        if ((e.value & ALIAS_COVERAGE_MASK) != 0) continue;
        const int x = 40 + e.x, y = 40 + e.y;
        int sum[3] = {0, 0, 0};
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                if (!dx && !dy) continue;
                const QRgb c = page_pixel(before, x + dx, y + dy);
                sum[0] += qRed(c), sum[1] += qGreen(c), sum[2] += qBlue(c);
            }
        EXPECT_EQ(page_rgb(after, x, y),
                  std::uint32_t(qRgb(sum[0] / 8, sum[1] / 8, sum[2] / 8)) & 0xFFFFFF)
            << e.x << "," << e.y;
        ++starts;
    }
    EXPECT_GT(starts, 4);
    EXPECT_NE(before, after);
}

} // namespace

namespace {

TEST_F(ImageViewRender, EachFrameOfAnAnimationShowsAtItsScaledOffset) {
    testing_support::TempFolder folder{"imageframes"};
    const std::string gif = folder.file("three.gif");
    imaging_test::write_gif(
        gif, 40, 30, {{0, 0, 40, 30, 10, 1, 1}, {5, 7, 12, 9, 20, 1, 2}, {1, 2, 3, 4, 30, 1, 3}},
        0);
    std::string name = gif;
    pictures.push_back(std::make_unique<CImage_Element>(name.c_str(), 0, 1));
    CPV2_Image *image = pictures.back().get();
    image->LoadAllPages(gif.c_str());
    place(image, 10, 10, 80, 60); // twice the logical screen
    show();
    struct Shown {
        int left, top, right, bottom;
        std::uint32_t colour;
    };
    // Offsets and sizes doubled, from the object's corner.
    const Shown frames[3] = {
        {10, 10, 89, 69, 0xFF0000}, {20, 24, 43, 41, 0x00FF00}, {12, 14, 17, 21, 0x0000FF}};
    for (int i = 0; i < 3; ++i) {
        if (i) image->NextFrame();
        view->invalidate();
        const QImage grab = grabbed();
        save(grab, ("frame" + std::to_string(i)).c_str());
        const Shown &f = frames[i];
        EXPECT_EQ(page_rgb(grab, f.left, f.top), f.colour) << "frame " << i;
        EXPECT_EQ(page_rgb(grab, f.right, f.bottom), f.colour) << "frame " << i;
        EXPECT_EQ(page_rgb(grab, f.right + 1, f.bottom + 1), 0xFFFFFFu) << "frame " << i;
        EXPECT_EQ(page_rgb(grab, f.left - 1, f.top - 1), 0xFFFFFFu) << "frame " << i;
    }
}

} // namespace
