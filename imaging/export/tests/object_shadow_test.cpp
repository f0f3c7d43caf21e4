// Drop shadows built from the objects they belong to, measured, and painted on an offscreen
// canvas view.
#include "export_fixture.h"

#include "canvas/object_imaging_hooks.h"
#include "image/cpv2_image.h"

namespace {

// Shared by the whole file, so a test sets it to 0 before it starts counting.
int key_masks_made = 0;
std::uint32_t counting_key_mask(std::int32_t a, std::uint32_t image, std::int32_t b) {
    ++key_masks_made;
    return ImgKeyMask(a, image, b);
}

using DropShadow = ExportPage;

// The key is the first of 0x08FF08, 0xFF0808 and 0x0808FF that equals none of the object's two
// colours and the shadow's. In the second case the foreground takes the first and the shadow the
// second, which leaves 0x0808FF; in the last case nothing clashes and the first is used.
TEST_F(DropShadow, KeyColourAvoidsTheObjectsOwnColours) {
    const struct {
        ColorRef fgc, bgc, shadow, key;
    } cases[] = {
        {0x08FF08, 0xFFFFFF, 0x000000, 0xFF0808},
        {0x08FF08, 0xFFFFFF, 0xFF0808, 0x0808FF},
        {0x000000, 0x08FF08, 0x000000, 0xFF0808},
        {0x000000, 0xFFFFFF, 0x000000, 0x08FF08},
    };
    for (const auto &c : cases) {
        GpkObject *o = solid(10, 10, 20, 20, c.bgc);
        o->fgc = c.fgc;
        ObjectShadow *s = shadow_on(o, 5, 5, 100, 0, &c.shadow);
        EXPECT_EQ(s->key, c.key) << std::hex << c.fgc << " " << c.bgc << " " << c.shadow;
        EXPECT_EQ(s->dirty, 0) << "a build clears the flag";
        EXPECT_NE(s->image, nullptr);
    }
}

// The left edge moves by min(offset, 0) - diffusion - 1 and the right edge by max(offset, 0) +
// diffusion + 1. For offset -4 and diffusion 2 that is -4 - 2 - 1 = -7 and 0 + 2 + 1 = 3, so the
// result holds both the object and its shadow.
TEST_F(DropShadow, BoundsCoverTheShadowOnBothSidesOfANegativeOffset) {
    const struct {
        int offset, diffusion, left, right;
    } cases[] = {
        {-4, 2, -7, 3}, {-4, 0, -5, 1}, {10, 0, -1, 11}, {0, 3, -4, 4}, {6, 2, -3, 9},
    };
    for (const auto &c : cases) {
        ObjectShadow s(&window, nullptr, c.offset, c.offset, 100, nullptr, nullptr, c.diffusion);
        std::int32_t r[4] = {100, 200, 150, 240};
        s.GetBounds(r, false);
        EXPECT_EQ(r[0] - 100, c.left) << c.offset << " " << c.diffusion;
        EXPECT_EQ(r[2] - 150, c.right) << c.offset << " " << c.diffusion;
        EXPECT_EQ(r[1] - 200, c.left) << "vertically the same";
        EXPECT_EQ(r[3] - 240, c.right);
    }
}

// ExtendRect moves the rectangle to where the shadow falls and then widens it by the diffusion, so
// it needn't cover the object. On screen a zoom of 200 doubles the offset 10 to 20 but leaves the
// diffusion at 2. With unzoomedLines set the zoom is ignored, and in print both values are
// multiplied: 10 × 3 = 30 and 2 × 3 = 6 across.
TEST_F(DropShadow, ScreenOffsetsFollowTheZoomExportsAndPrintsTheirOwnScale) {
    ObjectShadow s(&window, nullptr, 10, 5, 100, nullptr, nullptr, 2);
    window.zoomX = window.zoomY = 200;
    std::int32_t screen[4] = {0, 0, 99, 99};
    s.ExtendRect(&window, screen);
    EXPECT_EQ(screen[0], 20 - 2);
    EXPECT_EQ(screen[1], 10 - 2);
    EXPECT_EQ(screen[2], 99 + 20 + 2);
    EXPECT_EQ(screen[3], 99 + 10 + 2);
    window.unzoomedLines = 1;
    std::int32_t exported[4] = {0, 0, 99, 99};
    s.ExtendRect(&window, exported);
    EXPECT_EQ(exported[0], 10 - 2);
    EXPECT_EQ(exported[3], 99 + 5 + 2);
    window.unzoomedLines = 0;
    window.printing = 1;
    window.printScaleX = 3;
    window.printScaleY = 5;
    std::int32_t printed[4] = {0, 0, 99, 99};
    s.ExtendRect(&window, printed);
    EXPECT_EQ(printed[0], 30 - 6);
    EXPECT_EQ(printed[1], 25 - 10) << "top and bottom use the vertical factor";
    EXPECT_EQ(printed[2], 99 + 30 + 6);
    EXPECT_EQ(printed[3], 99 + 25 + 10);
    window.printing = 0;
}

// Without diffusion the image has the object's size. A diffusion of 3 adds 4 pixels on each side,
// so 30 × 20 becomes 38 × 28.
TEST_F(DropShadow, DiffusionWidensTheImageByItsRadiusAndOne) {
    GpkObject *hard = solid(10, 10, 30, 20, RED);
    GpkObject *soft = solid(60, 10, 30, 20, RED);
    ObjectShadow *h = shadow_on(hard, 5, 5, 100, 0);
    ObjectShadow *s = shadow_on(soft, 5, 5, 100, 3);
    ASSERT_TRUE(h->image && s->image);
    EXPECT_EQ(h->image->GetWidth(), 30);
    EXPECT_EQ(h->image->GetHeight(), 20);
    EXPECT_EQ(s->image->GetWidth(), 30 + 2 * 4);
    EXPECT_EQ(s->image->GetHeight(), 20 + 2 * 4);
}

// The box covers x 50 to 89 and y 50 to 79, its shadow x 60 to 99 and y 58 to 87. Row 84 is
// therefore below the box but inside the shadow, which lets 95 probe the shadow alone and 55 and
// 102 the page on either side.
TEST_F(DropShadow, PaintedBehindTheObjectAndNotWhileDragged) {
    GpkObject *o = solid(50, 50, 40, 30, RED);
    ColorRef blue = BLUE;
    ObjectShadow *s = shadow_on(o, 10, 8, 0, 0, &blue);
    show();
    ASSERT_NE(s->image, nullptr);
    const QImage with = grabbed();
    save(with, "shadow_on_view");
    EXPECT_EQ(page_rgb(with, 60, 60), rgb_of(RED)) << "the object covers its shadow";
    EXPECT_EQ(page_rgb(with, 95, 84), rgb_of(BLUE)) << "the shadow shows beside the object";
    EXPECT_EQ(page_rgb(with, 55, 84), 0xFFFFFFu) << "left of the shadow";
    EXPECT_EQ(page_rgb(with, 102, 84), 0xFFFFFFu) << "right of the shadow";
    ImagingHooks().holdShadow(s, true);
    view->invalidate();
    const QImage dragged = grabbed();
    EXPECT_EQ(page_rgb(dragged, 95, 84), 0xFFFFFFu);
    EXPECT_EQ(page_rgb(dragged, 60, 60), rgb_of(RED));
    // Moves the object as a drag would, in page and device coordinates and in both corner points,
    // before the hold is released. The shadow then covers x 80 to 119, so 115 lies in it.
    o->x += 20;
    o->dev_x += 20;
    o->points[0] += 20, o->dev_points[0] += 20, o->points[2] += 20, o->dev_points[2] += 20;
    ImagingHooks().holdShadow(s, false);
    EXPECT_EQ(s->dirty, 0);
    ASSERT_NE(s->image, nullptr) << "built again after the drag";
    view->invalidate();
    const QImage moved = grabbed();
    EXPECT_EQ(page_rgb(moved, 115, 84), rgb_of(BLUE)) << "the shadow follows the object";
}

// With no colour given the shadow is black, and an intensity of 128 lets part of the white page
// through. Equal low bytes show that the blend stays grey.
TEST_F(DropShadow, ATranslucentShadowBlendsWithThePage) {
    GpkObject *o = solid(50, 50, 40, 30, RED);
    shadow_on(o, 10, 8, 128, 0);
    show();
    const QImage grab = grabbed();
    const std::uint32_t c = page_rgb(grab, 95, 84);
    EXPECT_NE(c, 0xFFFFFFu);
    EXPECT_NE(c, 0x000000u);
    EXPECT_EQ(c & 0xFF, (c >> 8) & 0xFF) << "a grey between black and the white page";
}

TEST_F(DropShadow, AZoomChangeRebuildsEachShadowOnce) {
    ObjectShadow *a = shadow_on(solid(10, 10, 30, 20, RED), 5, 5, 100, 0);
    ObjectShadow *b = shadow_on(solid(60, 10, 20, 20, BLUE), 5, 5, 100, 0);
    key_masks_made = 0;
    // Installed after both shadows are built, so the count starts with the calls below. The
    // fixture binds the table anew for each test, which drops this wrapper again.
    Imaging().keyMask = counting_key_mask;
    ImagingHooks().rebuildShadow(a);
    EXPECT_EQ(key_masks_made, 0) << "a built shadow is not built again";
    // Doubling the zoom makes both images stale; one key mask for each shadow gives the count of
    // 2, and the widths grow from 30 to 60 and from 20 to 40.
    window.zoomX = window.zoomY = 200;
    RescaleObjects(&window);
    EXPECT_EQ(key_masks_made, 2);
    ASSERT_TRUE(a->image && b->image);
    EXPECT_EQ(a->image->GetWidth(), 60);
    EXPECT_EQ(b->image->GetWidth(), 40);
}

// The copy takes over the settings but not the image, which stays null until it is built for the
// new owner. Sharing one shadow would leave two objects pointing at the same record, with only one
// of them as its owner.
TEST_F(DropShadow, ACopiedObjectsShadowIsItsOwn) {
    GpkObject *o = solid(10, 10, 30, 20, RED);
    ColorRef blue = BLUE;
    shadow_on(o, 7, 3, 90, 2, &blue);
    GpkObject *copy = NewGpkObject(&window, G_BOXFILL);
    CopyObjectRecord(&window, o, copy);
    ASSERT_NE(copy->shadow, nullptr);
    ASSERT_NE(copy->shadow, o->shadow);
    EXPECT_EQ(copy->shadow->owner, copy);
    EXPECT_EQ(copy->shadow->image, nullptr);
    EXPECT_EQ(copy->shadow->offsetX, 7);
    EXPECT_EQ(copy->shadow->colour, blue);
    EXPECT_EQ(copy->shadow->diffusion, 2);
    FreeGpkObject(copy);
}

} // namespace
