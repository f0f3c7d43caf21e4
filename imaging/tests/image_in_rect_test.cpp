// Pictures fitted into the rectangles of fields and buttons, and the placeholder of a missing
// picture, as the object painter draws them on an offscreen canvas view.
#include "image_view_fixture.h"

#include "image/cpv2_image.h"
#include "image/image_painting.h"

#include <QImage>

namespace {

TEST_F(ImageViewRender, PicturesFitTheirRectangleCentredWithTheirProportions) {
    struct Case {
        int picture_w, picture_h;
        ImgRect expected; // within (0, 0, 199, 99)
    };
    const Case cases[] = {
        {50, 30, {74, 34, 124, 64}},  // fits: unscaled, centred
        {400, 100, {0, 24, 197, 72}}, // wider: shrunk to the width, centred in height
        {100, 400, {86, 0, 110, 97}}, // taller: shrunk to the height
        {1, 50, {99, 24, 100, 74}},   // one pixel wide
        {1, 500, {98, 0, 99, 97}},    // one pixel wide and too tall
        {1, 1, {99, 49, 100, 50}},
    };
    for (const Case &c : cases) {
        CPV2_Image *image = picture(c.picture_w, c.picture_h, [](int, int) { return 0u; });
        ImgRect r{0, 0, 199, 99};
        FitImageInRect(*image, r);
        EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}),
                  (std::vector<int>{c.expected.left, c.expected.top, c.expected.right,
                                    c.expected.bottom}))
            << c.picture_w << " x " << c.picture_h;
    }
}

TEST_F(ImageViewRender, AFittedPictureObjectShowsWhereTheFitPutsIt) {
    CPV2_Image *image = picture(50, 30, [](int, int) { return 0x00C000u; });
    place(image, 20, 20, 200, 100)->subtype = 4;
    show();
    const QImage grab = grabbed();
    save(grab, "fitted");
    // (20, 20) + (74, 34) to (20, 20) + (124, 64).
    EXPECT_EQ(page_rgb(grab, 20 + 76, 20 + 36), 0x00C000u);
    EXPECT_EQ(page_rgb(grab, 20 + 122, 20 + 62), 0x00C000u);
    EXPECT_NE(page_rgb(grab, 20 + 70, 20 + 36), 0x00C000u) << "left of the picture";
    EXPECT_NE(page_rgb(grab, 20 + 76, 20 + 30), 0x00C000u) << "above the picture";
}

TEST_F(ImageViewRender, AMissingPictureIsAHatchedBoxOnlyInDesignMode) {
    struct Case {
        int mode;
        ColorRef page;       // the layout box's colour, 0x00BBGGRR
        std::uint32_t hatch; // 0xRRGGBB on the grab; 0 for none
    };
    const Case cases[] = {
        {MODE_DESIGN, 0xFFFFFF, 0x0000FF},
        {MODE_DESIGN, 0xFF0000, 0xFF0000}, // on a blue page the hatch is red
        {MODE_INPUT, 0xFFFFFF, 0},
    };
    place(nullptr, 40, 40, 60, 40);
    show();
    for (const Case &c : cases) {
        window.mode = c.mode;
        window.layoutBox->background = c.page;
        view->invalidate();
        const QImage grab = grabbed();
        save(grab, c.hatch ? "missing_design" : "missing_input");
        int hatched = 0, other = 0;
        for (int y = 42; y < 78; ++y)
            for (int x = 42; x < 98; ++x) {
                const std::uint32_t pixel = page_rgb(grab, x, y);
                if (c.hatch && pixel == c.hatch)
                    ++hatched;
                else if (pixel != page_rgb(grab, 250, 150))
                    ++other;
            }
        if (c.hatch) {
            EXPECT_GT(hatched, 100) << std::hex << c.page;
        }
        EXPECT_EQ(other, 0) << "only hatch lines over the page, mode " << c.mode;
    }
}

} // namespace
