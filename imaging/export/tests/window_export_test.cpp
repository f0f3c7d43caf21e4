// A canvas page exported as the site generator and "save_page_image" export it: the bit count
// and options each file type gets, the area cut out, the two passes over translucent content,
// and the file compared with what the view shows.
#include "export_fixture.h"

#include "image/cpv2_image.h"

#include <QImage>

namespace {

// Switches failing_after_first between passing calls on to the library and answering 0, so a test
// can choose when conversions start to fail.
bool fail_conversions = false;
std::uint32_t failing_after_first(std::uint32_t dib, std::int32_t bits, const std::uint32_t *key,
                                  std::int32_t flags) {
    if (fail_conversions) return 0;
    return ImgConvertDib(dib, bits, key, flags);
}

// Starts each test with a 300 × 200 page that holds a red box over x 20 to 79, y 20 to 59 and a
// blue one over x 120 to 169, y 60 to 109. The pixel positions probed below depend on these
// places.
class WindowExport : public ExportPage {
protected:
    WindowExport() {
        solid(20, 20, 60, 40, RED);
        solid(120, 60, 50, 50, BLUE);
        show();
    }
    // Takes the options by value, so a quality clamped during the export isn't seen by the caller.
    // A test that checks the clamped value calls SaveWindowImageRecord itself.
    Symbol *save_as(const char *name, SaveWindowImageOptions o) {
        return SaveWindowImageRecord(&window, file(name).c_str(), o);
    }
    // Pixel (x, y from the top) of a packed bitmap as 0x00RRGGBB; the bitmap is freed.
    static std::uint32_t dib_rgb(MemHandle dib, int x, int y) {
        // Wrapping hands the bitmap to the image, so ImgFree releases both and the caller must not
        // use the handle again.
        const std::uint32_t image = ImgWrapDib(dib);
        const std::uint32_t c = imaging_test::rgb_at(image, x, y);
        ImgFree(image);
        return c;
    }
};

// The depth asked for gives way to the file type: a GIF asked for 24 bits is reduced to 1 << 8 =
// 256 colours, a JPG asked for 8 is written with 24, and a PNG with alpha gets 32. Width and
// height are those of the whole page, as no size or clip is set.
TEST_F(WindowExport, EachFileTypeGetsItsBitCount) {
    const struct {
        const char *file;
        int depth, transparent, bits;
    } cases[] = {
        {"a.GIF", 24, 0, 8},
        {"a.JPG", 8, 0, 24},
        {"a.PNG", 24, 2, 32},
        {"b.png", 24, 0, 24},
    };
    for (const auto &c : cases) {
        recorded_writes().clear();
        recorded_reductions().clear();
        SaveWindowImageOptions o = page_options(c.depth);
        o.transparent_mode = c.transparent;
        EXPECT_EQ(save_as(c.file, o), YESSYM) << c.file;
        ASSERT_EQ(recorded_writes().size(), 1u) << c.file;
        // A reduction to 256 colours may pack a few colours tighter.
        if (c.bits == 8) {
            EXPECT_LE(recorded_writes()[0].bits, 8) << c.file;
            EXPECT_EQ(recorded_reductions(), std::vector<int>{256}) << c.file;
        } else {
            EXPECT_EQ(recorded_writes()[0].bits, c.bits) << c.file;
            EXPECT_TRUE(recorded_reductions().empty()) << c.file;
        }
        EXPECT_EQ(recorded_writes()[0].width, 300);
        EXPECT_EQ(recorded_writes()[0].height, 200);
        EXPECT_EQ(recorded_writes()[0].mode, 2);
    }
}

// The record goes in directly, not through save_as, because the clamped quality has to be read
// back from it: 250 becomes 100 both in the text and in the caller's options.
TEST_F(WindowExport, OptionsReachTheWriterAndTheClampedQualityStays) {
    SaveWindowImageOptions o = page_options();
    o.interlaced = 1;
    o.png_filter = 5;
    o.transparent_mode = 1;
    o.quality = 250;
    EXPECT_EQ(SaveWindowImageRecord(&window, file("o.png").c_str(), o), YESSYM);
    ASSERT_EQ(recorded_writes().size(), 1u);
    ASSERT_EQ(recorded_option_texts().size(), 1u);
    EXPECT_EQ(recorded_option_texts()[0], "interlace = 1\rfilterType = 5\rtransparentOn = 1\r"
                                          "transparentClr = 65280\rLOSSY_QUALITY = 100\r");
    EXPECT_EQ(o.quality, 100);
}

// The bitmap is resampled to 480 × 240 and offered to the writer, which doesn't report success, so
// the export answers NOSYM. The call is still recorded, since the recorder logs before it writes.
TEST_F(WindowExport, ACameraFileGetsA480By240BitmapAndNoWriter) {
    EXPECT_EQ(save_as("a.CAM", page_options()), NOSYM);
    ASSERT_EQ(recorded_writes().size(), 1u);
    EXPECT_EQ(recorded_writes()[0].width, 480);
    EXPECT_EQ(recorded_writes()[0].height, 240);
    EXPECT_EQ(recorded_writes()[0].bits, 24);
}

// A width of 150 with no height leaves the page at 300 × 200. Once a height of 40 is set too, both
// are taken as given, without keeping the page's proportions.
TEST_F(WindowExport, ResamplingNeedsBothWidthAndDepth) {
    SaveWindowImageOptions o = page_options();
    o.width = 300 / 2;
    MemHandle only_width = RenderWindowImage(&window, "x.png", &o);
    ASSERT_NE(only_width, 0u);
    std::uint32_t image = ImgWrapDib(only_width);
    std::int32_t w = 0, h = 0;
    ImgSize(image, &w, &h);
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 200);
    ImgFree(image);
    o.height = 40;
    image = ImgWrapDib(RenderWindowImage(&window, "x.png", &o));
    ImgSize(image, &w, &h);
    EXPECT_EQ(w, 150);
    EXPECT_EQ(h, 40);
    ImgFree(image);
}

// With page 0, no clip rectangle and no selection, the bounds are all 0. Their edges are
// inclusive, so the area is 0 - 0 + 1 = 1 pixel each way. The green box lies on that very pixel
// and must not show, as it isn't selected; the background 0x123456 reads back as 0x563412.
TEST_F(WindowExport, NothingSelectedGivesThePagesTopLeftPixel) {
    window.layoutBox->background = 0x123456;
    solid(0, 0, 1, 1, GREEN);
    SaveWindowImageOptions o = page_options();
    o.page = 0;
    MemHandle dib = RenderWindowImage(&window, "x.bmp", &o);
    ASSERT_NE(dib, 0u);
    std::uint32_t image = ImgWrapDib(dib);
    std::int32_t w = 0, h = 0;
    ImgSize(image, &w, &h);
    EXPECT_EQ(w, 1);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(imaging_test::rgb_at(image, 0, 0), rgb_of(0x123456))
        << "only selected objects are painted";
    ImgFree(image);
}

// Clip edges are inclusive: 10 to 29 gives 20 columns and 15 to 24 gives 10 rows. Bitmap pixel (0,
// 0) is page (10, 15), outside the red box, while (15, 8) is page (25, 23), inside it.
TEST_F(WindowExport, AClipRectangleCutsOutItsArea) {
    SaveWindowImageOptions o = page_options();
    o.clip_left = 10, o.clip_top = 15, o.clip_right = 29, o.clip_bottom = 24;
    MemHandle dib = RenderWindowImage(&window, "x.bmp", &o);
    ASSERT_NE(dib, 0u);
    std::uint32_t image = ImgWrapDib(dib);
    std::int32_t w = 0, h = 0;
    ImgSize(image, &w, &h);
    EXPECT_EQ(w, 20);
    EXPECT_EQ(h, 10);
    EXPECT_EQ(imaging_test::rgb_at(image, 0, 0), 0xFFFFFFu);
    EXPECT_EQ(imaging_test::rgb_at(image, 15, 8), rgb_of(RED)) << "page (25, 23) is in the box";
    ImgFree(image);
}

// Only the area is drawn, onto a surface its size: each area is what the whole page shows
// there, pixel for pixel, over scaled pictures, shadows and the page's edges.
TEST_F(WindowExport, AnAreaIsWhatTheWholePageShowsThere) {
    // The picture is stretched from 40 × 30 to 73 × 51, so a part rendered by itself has to sample
    // it at the same positions as the whole page does.
    place(picture(40, 30, [](int x, int y) { return (x * 6) << 16 | (y * 8) << 8 | (x ^ y); }), 150,
          100, 73, 51);
    shadow_on(solid(60, 120, 30, 25, GREEN), 6, 5, 0, 3);
    // Copies the pixels into a QImage and frees the bitmap, so each handle is passed here just
    // once.
    const auto as_image = [](MemHandle dib) {
        const std::uint32_t image = ImgWrapDib(dib);
        std::int32_t w = 0, h = 0;
        ImgSize(image, &w, &h);
        QImage out(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                out.setPixel(x, y, imaging_test::rgb_at(image, x, y));
        ImgFree(image);
        return out;
    };
    SaveWindowImageOptions o = page_options();
    const MemHandle page = RenderWindowImage(&window, "x.bmp", &o);
    ASSERT_NE(page, 0u);
    const QImage whole = as_image(page);
    ASSERT_EQ(whole.size(), QSize(300, 200));
    // Among them are the scaled picture, a single pixel, the box with its soft shadow, two areas
    // that reach over the page's edges and the page itself.
    const QRect areas[] = {{10, 15, 20, 10},  {140, 95, 90, 60},  {160, 110, 1, 1},
                           {55, 115, 45, 40}, {280, 190, 40, 30}, {-5, -5, 30, 30},
                           {0, 0, 300, 200}};
    for (const QRect &area : areas) {
        // QRect counts right as left + width - 1, which fits the inclusive clip edges: 10 with
        // width 20 gives 29.
        o.clip_left = area.left(), o.clip_top = area.top();
        o.clip_right = area.right(), o.clip_bottom = area.bottom();
        const MemHandle part = RenderWindowImage(&window, "x.bmp", &o);
        ASSERT_NE(part, 0u);
        // Areas over the edge come back cut to the page: 280, 190 with 40 × 30 yields 20 × 10, and
        // -5, -5 with 30 × 30 yields 25 × 25.
        EXPECT_EQ(as_image(part), whole.copy(area.intersected(whole.rect())))
            << area.x() << ", " << area.y() << ", " << area.width() << " x " << area.height();
    }
}

TEST_F(WindowExport, APngAtItsOwnScaleIsWhatTheViewShows) {
    // The picture is placed at its own 40 × 30 size, so no scaling comes between its pixels and
    // the page. As PNG is lossless, the written file can be compared with the view exactly.
    CPV2_Image *picture_ = picture(40, 30, [](int x, int y) { return (x * 6) << 16 | (y * 8); });
    place(picture_, 200, 120, 40, 30);
    view->invalidate();
    const QImage grab = grabbed();
    const std::string name = file("page.png");
    const SaveWindowImageOptions o = page_options();
    ASSERT_EQ(SaveWindowImage(&window, name.c_str(), &o), YESSYM);
    const QImage written =
        QImage(QString::fromStdString(name)).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(written.size(), QSize(300, 200));
    save(grab, "export_view");
    save(written, "export_png");
    // Differences are added up and checked once, so a mismatch reports one number instead of up to
    // 60000 failures.
    int differing = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            differing += (written.pixel(x, y) & 0xFFFFFF) != page_rgb(grab, x, y);
    EXPECT_EQ(differing, 0);
}

// The box covers 40 to 69 and its shadow 48 to 77 both ways, so (74, 74) is shadow alone. It has
// to stay black, while the grey page around it turns into the key colour; if the shadow were keyed
// as well, it would vanish from the GIF.
TEST_F(WindowExport, AKeyedGifOverAShadowKeysOnlyUncoveredPixels) {
    window.layoutBox->background = 0xE0E0E0;
    GpkObject *o = solid(40, 40, 30, 30, RED);
    shadow_on(o, 8, 8, 0, 0);
    SaveWindowImageOptions opts = page_options();
    opts.transparent_mode = 1;
    ASSERT_TRUE(AreaHoldsAlphaContent(&window, opts));
    MemHandle dib = RenderWindowImage(&window, "x.GIF", &opts);
    ASSERT_NE(dib, 0u);
    std::uint32_t image = ImgWrapDib(dib);
    EXPECT_EQ(imaging_test::rgb_at(image, 50, 50), rgb_of(RED));
    EXPECT_EQ(imaging_test::rgb_at(image, 74, 74), 0x000000u) << "the shadow keeps its colour";
    EXPECT_EQ(imaging_test::rgb_at(image, 250, 20), rgb_of(0x00FF00)) << "the page is keyed";
    EXPECT_EQ(imaging_test::rgb_at(image, 100, 150), rgb_of(0x00FF00));
    ImgFree(image);
}

TEST_F(WindowExport, AFailingSecondPassPutsTheWindowBack) {
    GpkObject *o = solid(40, 40, 30, 30, RED);
    shadow_on(o, 8, 8, 0, 0);
    CPV2_Image *glass = picture(20, 20, [](int, int) { return 0x808080u; });
    glass->SetTranslucence(100, 0);
    GpkObject *translucent = place(glass, 150, 20, 20, 20);
    // The values set here differ from a window's plain state, so a render that reset them, instead
    // of restoring what it found, would be caught.
    window.pageOriginX = 7, window.pageOriginY = 9;
    window.gridVisible = 1;
    const std::int32_t paint[4] = {1, 2, 3, 4};
    std::memcpy(window.pageRect, paint, sizeof paint);
    QWidget *current = window.view;
    fail_conversions = false;
    // With conversions answering 0, rendering fails after it has begun to change the window. The
    // export must then end with NOSYM, write nothing and still undo the changes.
    Imaging().convertDib = failing_after_first;
    fail_conversions = true;
    SaveWindowImageOptions opts = page_options();
    opts.transparent_mode = 1;
    EXPECT_EQ(SaveWindowImageRecord(&window, file("f.gif").c_str(), opts), NOSYM);
    fail_conversions = false;
    EXPECT_TRUE(recorded_writes().empty());
    EXPECT_EQ(window.unzoomedLines, 0);
    EXPECT_EQ(window.renderingImage, 0);
    EXPECT_EQ(window.pageOriginX, 7);
    EXPECT_EQ(window.pageOriginY, 9);
    EXPECT_EQ(window.gridVisible, 1);
    EXPECT_EQ(std::memcmp(window.pageRect, paint, sizeof paint), 0);
    EXPECT_EQ(window.view, current);
    // Both the translucent picture and the object with the shadow must be marked as shown again;
    // otherwise they would be missing from the view after a failed export.
    EXPECT_EQ(translucent->shown, 1);
    EXPECT_EQ(o->shown, 1);
}

TEST_F(WindowExport, TranslucentPicturesAreBlendedIntoAnAlphaExport) {
    CPV2_Image *glass = picture(20, 20, [](int, int) { return 0x406080u; });
    glass->SetTranslucence(128, 0);
    place(glass, 150, 20, 20, 20);
    view->invalidate();
    const QImage grab = grabbed();
    ASSERT_NE(page_rgb(grab, 160, 30), 0xFFFFFFu) << "the view shows the picture";
    // Both modes run over the same picture, so a state left changed by the first render would show
    // in the second. Mode 2 gives 32 bits and mode 0 gives 24.
    for (int mode : {0, 2}) {
        SaveWindowImageOptions o = page_options();
        o.transparent_mode = mode;
        MemHandle dib = RenderWindowImage(&window, "x.png", &o);
        ASSERT_NE(dib, 0u) << mode;
        const auto *p = static_cast<const unsigned char *>(mem_lock(dib));
        EXPECT_EQ(p[14], mode == 2 ? 32 : 24);
        mem_unlock(dib);
        // Page pixel (160, 30) is the middle of the picture. White would mean it wasn't painted,
        // and the key colour would mean the fill behind it came through. dib_rgb frees the bitmap,
        // so the bit count is read before this.
        const std::uint32_t c = dib_rgb(dib, 160, 30);
        EXPECT_NE(c, 0xFFFFFFu) << mode << ": the picture did not vanish";
        EXPECT_NE(c, rgb_of(0x00FF00)) << mode;
        EXPECT_EQ(glass->NeedsMask(), 1);
    }
    for (GpkObject *o : objects)
        EXPECT_EQ(o->shown, 1) << "every paint flag is back";
}

} // namespace
