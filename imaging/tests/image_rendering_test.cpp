// Rendering, effects, crop and masks of image objects over the imaging and effects libraries
// themselves, with the resampling, drawing and effect calls recorded.
#include "fixtures.h"
#include "image_fixture.h"

#include "effects/zarn_effects.h"
#include "image/alias_array.h"
#include "image/effect_calls.h"
#include "image/image_printing.h"
#include "imaging/imaging_calls.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"

#include <memory>

namespace {

using image_test::ImageObjectTest;

// One recorded drawing. The target is copied because the caller's rectangle may be gone when the
// test looks at it.
struct DrawCall {
    ImgRect target;
    bool cropped;
};
// The hooks below are plain functions and can only report through globals. The fixture's
// constructor resets all three, so counts start from zero in each of its tests.
int resamples = 0;
std::vector<DrawCall> draws;
std::vector<std::string> effect_calls;

// Forwards to ImgResample by name. Going through Imaging().resample would call this function again
// without end.
std::uint32_t counted_resample(std::uint32_t image, std::int32_t w, std::int32_t h,
                               const ImgRect *crop, std::int32_t flags) {
    ++resamples;
    return ImgResample(image, w, h, crop, flags);
}

// The target is read before the call is passed on, so it must not be null. The crop may be null,
// and only its presence is kept.
std::int32_t recorded_draw(std::uint32_t image, std::uint32_t dc, const ImgRect *target,
                           const ImgRect *crop) {
    draws.push_back({*target, crop != nullptr});
    return ImgDraw(image, dc, target, crop);
}

// Fills the effect calls by looking up each requested ordinal in the library's table, with null
// for one that is not there. ASSERT_TRUE returns from the function it stands in, which a
// constructor does not allow, so this is a void function of its own.
void bind_effects() {
    std::uint32_t count = 0;
    const OrdinalExport *table = zarnEffects_ordinal_table(&count);
    ASSERT_TRUE(BindEffectCalls([&](std::uint32_t ordinal) -> void * {
        for (std::uint32_t i = 0; i < count; ++i)
            if (table[i].ordinal == ordinal) return table[i].function;
        return nullptr;
    }));
}

// Effects that record their name and arguments and then run.
void record_effects() {
    // This is a reference to the shared table, so the assignments replace what bind_effects put
    // there. It therefore has to run after the fixture's constructor, which binds the library's
    // functions again for the next test.
    EffectCalls &fx = Effects();
    fx.mirror = [](std::uint32_t h, std::int32_t v, std::int32_t x) {
        effect_calls.push_back("ImgMirror " + std::to_string(v) + " " + std::to_string(x));
        return ImgMirror(h, v, x);
    };
    fx.rotate = [](std::uint32_t h, std::int32_t a, std::int32_t u) {
        effect_calls.push_back("ImgRotate " + std::to_string(a));
        return ImgRotate(h, a, u);
    };
    fx.blockRotate = [](std::uint32_t h, std::int32_t a, std::int32_t u, std::int32_t s) {
        effect_calls.push_back("ImgBlockRotate " + std::to_string(a) + " " + std::to_string(s));
        return ImgBlockRotate(h, a, u, s);
    };
    fx.invert = [](std::uint32_t h) {
        effect_calls.push_back("ImgInvert");
        return ImgInvert(h);
    };
    fx.brightness = [](std::uint32_t h, std::int32_t v) {
        effect_calls.push_back("ImgBrightness " + std::to_string(v));
        return ImgBrightness(h, v);
    };
    fx.gamma = [](std::uint32_t h, std::int32_t v) {
        effect_calls.push_back("ImgGamma " + std::to_string(v));
        return ImgGamma(h, v);
    };
    fx.contrast = [](std::uint32_t h, std::int32_t v) {
        effect_calls.push_back("ImgContrast " + std::to_string(v));
        return ImgContrast(h, v);
    };
    // The amount is cut to a whole number for the text, so 50.0 is recorded as "ImgEdge 50". The
    // effect itself still gets the full value.
    fx.edge = [](std::uint32_t h, double v) {
        effect_calls.push_back("ImgEdge " + std::to_string(int(v)));
        return ImgEdge(h, v);
    };
    fx.blur = [](std::uint32_t h, double v) {
        effect_calls.push_back("ImgBlur " + std::to_string(int(v)));
        return ImgBlur(h, v);
    };
    fx.adjustRGB = [](std::uint32_t h, std::int16_t r, std::int16_t g, std::int16_t b) {
        effect_calls.push_back("ImgAdjustColorRGB " + std::to_string(r) + " " + std::to_string(g) +
                               " " + std::to_string(b));
        return ImgAdjustColorRGB(h, r, g, b);
    };
    // This call and the colour correction below are recorded only. They return 1 and leave the
    // picture as it is, so tests can check their arguments but no pixels.
    fx.gammaCorrection = [](std::uint32_t, std::int32_t code, std::int32_t strength) {
        effect_calls.push_back("ImgGammaCorrection " + std::to_string(code) + " " +
                               std::to_string(strength));
        return 1;
    };
    fx.colorCorrection = [](std::uint32_t, std::int32_t code, std::int32_t kind, const double *) {
        effect_calls.push_back("ImgColorCorrection " + std::to_string(code) + " " +
                               std::to_string(kind));
        return 1;
    };
    // The colour is passed on but not recorded, so the expected text holds the level alone.
    fx.opaque = [](std::uint32_t h, std::int32_t level, std::uint32_t colour) {
        effect_calls.push_back("ImgOpaque " + std::to_string(level));
        return ImgOpaque(h, level, colour);
    };
}

// Draws image objects onto a 200 x 200 memory surface, where a test can read the pixels back,
// while the hooks note each resampling and drawing.
class ImageRendering : public ImageObjectTest {
protected:
    // The counters are cleared before the hooks go in. The bitmap is made to match the context, so
    // the context comes first, and nothing can be drawn before the bitmap is selected into it.
    ImageRendering() {
        bind_effects();
        resamples = 0;
        draws.clear();
        effect_calls.clear();
        Imaging().resample = counted_resample;
        Imaging().draw = recorded_draw;
        memory = create_memory_context();
        bitmap = create_compatible_bitmap(*memory, 200, 200);
        memory->selectBitmap(bitmap);
    }
    // Print mode is a global setting. A test that stops early while laying out must not leave it
    // on for the next one.
    ~ImageRendering() override { SetImagePrintMode(0); }

    // A 24-bit picture: red left half, blue right half.
    std::unique_ptr<CPV2_Image> halves(int w = 32, int h = 16) {
        // The border is at w / 2 in whole numbers: with 32 columns, 0 to 15 are red and 16 to 31
        // are blue. With one column the border is 0, so the single pixel is blue.
        const MemHandle dib = imaging_test::make_dib24(
            w, h, [w](int x, int) { return x < w / 2 ? 0xFF0000u : 0x0000FFu; });
        return std::make_unique<CPV2_Image>(ImgWrapDib(dib), 0);
    }
    // Rectangles include their right and bottom edges, so {0, 0, 63, 31} is 64 x 32 pixels.
    int draw(CPV2_Image &image, ImgRect target, const ImgRect *crop = nullptr) {
        return image.Draw(memory.get(), &target, crop, 0);
    }
    // The top byte is dropped so that a pixel can be compared with a plain 0xRRGGBB value.
    QRgb at(int x, int y) const { return memory->surface()->pixel(x, y) & 0xFFFFFF; }

    std::unique_ptr<DrawContext> memory;
    std::shared_ptr<Bitmap> bitmap;
};

TEST_F(ImageRendering, DrawingAtOneSizeResamplesOnceAndAnyChangeRebuilds) {
    auto image = halves();
    // The picture is shown twice as large, so its colour border falls at x = 32 and the pixels
    // read at 10 and 50 lie on either side of it.
    draw(*image, {0, 0, 63, 31});
    draw(*image, {0, 0, 63, 31});
    EXPECT_EQ(resamples, 1);
    EXPECT_EQ(at(10, 10), 0xFF0000u);
    EXPECT_EQ(at(50, 10), 0x0000FFu);
    int brightness = 40;
    // The size stays the same here, so only the changed setting can cause the second resampling.
    image->SetBrightness(&brightness);
    draw(*image, {0, 0, 63, 31});
    EXPECT_EQ(resamples, 2) << "a setter makes the next drawing rebuild";
    draw(*image, {0, 0, 31, 31});
    EXPECT_EQ(resamples, 3) << "another size rebuilds";
    // The whole shown at 64 wide, then the left half at exactly its own width.
    draw(*image, {0, 0, 63, 15});
    EXPECT_FLOAT_EQ(image->fullWidth, 64.0f);
    // Columns 0 to 15 are 16 of the 32 source columns, shown 16 wide. Worked out from this drawing
    // alone the full width would be 16 x 32 / 16 = 32, so finding 64 shows that the earlier value
    // was kept.
    image->SetCrop(0, 0, 15, 15, 0);
    const ImgRect half = image->GetCropRect();
    draw(*image, {0, 0, 15, 15}, &half);
    EXPECT_FLOAT_EQ(image->fullWidth, 64.0f) << "a crop shown at its own width keeps the full";
    // Both edges are included, so equal left and right make a crop one pixel wide, not an empty
    // one. Preparing without a crop rectangle must not widen it to the whole picture.
    image->SetCrop(3, 4, 3, 4, 0);
    const ImgRect target{0, 0, 9, 9};
    image->PrepareRendering(&target, nullptr);
    EXPECT_EQ(image->GetCropRect().left, 3) << "a one-pixel crop stays without a crop";
    EXPECT_EQ(image->GetCropRect().right, 3);
}

TEST_F(ImageRendering, UprightTurnsDrawIntoTheTargetOthersIntoTheirBounds) {
    auto image = halves();
    image->SetRotation(180);
    draw(*image, {10, 10, 73, 41});
    // back() on an empty vector is undefined, so the test stops here if nothing was drawn.
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(draws.back().target.left, 10);
    EXPECT_EQ(draws.back().target.right, 73);
    EXPECT_EQ(at(20, 20), 0x0000FFu) << "turned halfway, blue comes left";
    image->SetRotation(90);
    draw(*image, {10, 10, 73, 41});
    // The target is 64 x 32. A quarter turn swaps the sides to 32 x 64, and the bounds come out
    // one larger each way, as 33 x 65.
    const ImgRect drawn = draws.back().target;
    EXPECT_EQ(drawn.right - drawn.left + 1, 33);
    EXPECT_EQ(drawn.bottom - drawn.top + 1, 65);
    EXPECT_NEAR(image->GetWidth(), 33, 1) << "the rotated rendering fills the bounds";
    EXPECT_NEAR(image->GetHeight(), 65, 1);
    draws.clear();
    // The count is taken after the first turned drawing, so the repeat must add nothing to it.
    const int before = resamples;
    draw(*image, {10, 10, 73, 41});
    EXPECT_EQ(resamples, before) << "the turned rendering is kept";
    ImgRect bounds{0, 0, 9, 9};
    image->SetRotation(0);
    // The rectangle is both input and output. With the turn set back to 0 it must come out as it
    // went in.
    image->GetRotatedBounds(&bounds, 0, 0);
    EXPECT_EQ(bounds.right, 9) << "no turn leaves the rectangle";
}

TEST_F(ImageRendering, FramesAreDrawnAtTheirOffsetsMirroredFromTheRight) {
    const std::string gif = folder.file("frames.gif");
    // The second frame is 12 x 9 pixels at (5, 7) inside a 40 x 30 picture, so it covers only part
    // of the whole.
    imaging_test::write_gif(gif, 40, 30, {{0, 0, 40, 30, 10, 1, 1}, {5, 7, 12, 9, 20, 1, 2}}, 0);
    std::string name = gif;
    std::unique_ptr<CPV2_Image> image(LoadImageObject(name, 0, 1));
    // The further frames have to be loaded before NextFrame can step to the second one.
    image->LoadAllPages(gif.c_str());
    image->NextFrame();
    // The whole is shown 80 x 60, twice its size. The frame's offset becomes (10, 14) and its size
    // 24 x 18, so it ends at 33 and 31.
    ImgRect r{0, 0, 79, 59};
    image->Current()->AdjustForFrameOffset(&r);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 14);
    EXPECT_EQ(r.right, 10 + 24 - 1);
    EXPECT_EQ(r.bottom, 14 + 18 - 1);
    image->ToggleMirror(0, 1);
    // The call before wrote its result into the rectangle, so the full area has to be set again.
    r = {0, 0, 79, 59};
    image->Current()->AdjustForFrameOffset(&r);
    // Mirrored, the frame's distance from the right edge becomes its left offset: 40 - 17 = 23,
    // doubled to 46.
    EXPECT_EQ(r.left, 2 * (40 - (5 + 12)));
    int hit = 0;
    EXPECT_EQ(image->HitTestPoint(200, 200, &hit), 1) << "outside an animated frame";
    EXPECT_EQ(hit, 1);
    auto plain = halves();
    EXPECT_EQ(plain->HitTestPoint(200, 200, &hit), 0);
}

TEST_F(ImageRendering, PrintModeCountsUsesAndTheLastUseFreesThePrintRendering) {
    auto image = halves();
    const ImgRect page{0, 0, 99, 49};
    // While this mode is on, both kinds of drawing return 0 and only add to the use count, which
    // tells later how many prints the rendering must last for.
    SetImagePrintMode(1);
    EXPECT_EQ(image->Draw(memory.get(), &page, nullptr, 0), 0);
    EXPECT_EQ(image->DrawToDevice(memory.get(), &page, nullptr, 1), 0);
    EXPECT_EQ(image->printUseCount, 2);
    EXPECT_EQ(resamples, 0) << "nothing is drawn while laying out";
    SetImagePrintMode(0);
    // With the mode off, each drawing takes one use away. The first of the two leaves one, so the
    // rendering stays, and the second frees it. Both share a single resampling.
    EXPECT_NE(image->DrawToDevice(memory.get(), &page, nullptr, 1), 0);
    EXPECT_TRUE(image->HasRendering()) << "one use to come";
    EXPECT_EQ(image->dirty, 1) << "the screen rendering is rebuilt afterwards";
    EXPECT_NE(image->DrawToDevice(memory.get(), &page, nullptr, 1), 0);
    EXPECT_FALSE(image->HasRendering());
    EXPECT_EQ(resamples, 1);
    // The page is 100 wide with its colour border at 50, so x = 90 is in the blue half.
    EXPECT_EQ(at(90, 40), 0x0000FFu);
}

TEST_F(ImageRendering, DirtyImagesOfTheDeviceWidthRenderTheirEffectsBeforeDrawing) {
    // The picture and the page are both 100 x 50, so the size gives no reason to build a
    // rendering. The waiting inversion has to be reason enough.
    auto image = halves(100, 50);
    image->SetInvert(1);
    const ImgRect page{0, 0, 99, 49};
    image->DrawToDevice(memory.get(), &page, nullptr, 1);
    EXPECT_EQ(at(10, 10), 0x00FFFFu) << "red inverted is cyan";
}

TEST_F(ImageRendering, SettersClampIntoTheCallersVariableAndReachEveryFrame) {
    auto image = halves();
    // The setters take a pointer and write the kept value back, so a caller sees the clamped
    // number. Brightness runs from -255 to 255.
    int value = 300;
    image->SetBrightness(&value);
    EXPECT_EQ(value, 255);
    EXPECT_EQ(image->effects.brightness, 255);
    value = -300;
    image->SetBrightness(&value);
    EXPECT_EQ(value, -255);
    // Gamma is kept between 10 and 50, so 5 is raised to 10 and 60 is lowered to 50.
    for (auto [given, kept] : {std::pair{5, 10}, std::pair{60, 50}}) {
        value = given;
        image->SetGamma(&value);
        EXPECT_EQ(image->effects.gamma, kept);
    }
    // Angles are brought into one full turn: 370 becomes 10, and -90 becomes 270.
    EXPECT_EQ(image->SetRotation(370), 10);
    EXPECT_EQ(image->effects.rotation, 10);
    image->SetRotation(-90);
    EXPECT_EQ(image->effects.rotation, 270);
    // The flag is cleared by hand to show that setting the angle already in force returns 0 and
    // asks for no new rendering.
    image->dirty = 0;
    EXPECT_EQ(image->SetRotation(270), 0);
    EXPECT_EQ(image->dirty, 0);
    // A 1 flips its direction, so the same call twice ends where it began. Two zeros clear both
    // directions instead of leaving them alone.
    image->ToggleMirror(1, 1);
    image->ToggleMirror(0, 0);
    EXPECT_EQ(image->effects.mirrorVertical + image->effects.mirrorHorizontal, 0);
    image->ToggleMirror(1, 0);
    image->ToggleMirror(1, 0);
    EXPECT_EQ(image->effects.mirrorVertical, 0);
    auto depth_only = halves();
    // A depth of 2 is not taken over and the value reads 24. A depth of 8 on its own does not
    // count as an effect.
    depth_only->SetColorDepth(2);
    EXPECT_EQ(depth_only->effects.colorDepth, 24);
    depth_only->SetColorDepth(8);
    EXPECT_EQ(depth_only->HasEffects(), 0);

    const std::string gif = folder.file("chain.gif");
    imaging_test::write_gif(gif, 8, 8, {{0, 0, 8, 8, 10, 1, 1}, {0, 0, 8, 8, 10, 1, 2}}, 0);
    std::string name = gif;
    std::unique_ptr<CPV2_Image> chain(LoadImageObject(name, 0, 1));
    chain->LoadAllPages(gif.c_str());
    ASSERT_NE(chain->nextFrame, nullptr);
    // The value is set on the head of the chain and read from the next frame, which must hold the
    // clamped 100 and not 500.
    value = 500;
    chain->SetContrast(&value);
    EXPECT_EQ(chain->nextFrame->effects.contrast, 100);
}

TEST_F(ImageRendering, EffectsRunInTheirFixedOrder) {
    record_effects();
    auto image = halves();
    int v = 40;
    // The setters are called in another order than the effects run in, with the mirror and the
    // turn near the end, so the expected list cannot come from the order of the calls.
    image->SetBrightness(&v);
    v = 20;
    image->SetGamma(&v);
    v = 20;
    image->SetContrast(&v);
    double amount = 50.0;
    image->SetEdge(&amount);
    amount = 30.0;
    image->SetBlur(&amount);
    std::int16_t r = 5, g = 0, b = 0;
    image->SetAdjustRGB(&r, &g, &b);
    image->SetInvert(1);
    image->ToggleMirror(0, 1);
    image->SetRotation(15);
    image->SetTranslucence(100, 0);
    draw(*image, {0, 0, 31, 15});
    // ImgInvert appears twice although the image was inverted once. The second call comes straight
    // after ImgEdge and before the blur.
    EXPECT_EQ(effect_calls, (std::vector<std::string>{
                                "ImgMirror 0 1", "ImgRotate 15", "ImgInvert", "ImgBrightness 40",
                                "ImgGamma 20", "ImgContrast 20", "ImgEdge 50", "ImgInvert",
                                "ImgBlur 30", "ImgAdjustColorRGB 5 0 0", "ImgOpaque 100"}));

    effect_calls.clear();
    // In this state only the mirror and the turn run. The turn goes through the block call, with
    // the state 2 as its last argument, and the other effects are left out although they are still
    // set.
    image->SetHandleState(2);
    draw(*image, {0, 0, 31, 15});
    EXPECT_EQ(effect_calls, (std::vector<std::string>{"ImgMirror 0 1", "ImgBlockRotate 15 2"}));

    effect_calls.clear();
    auto corrected = halves();
    // The second argument times ten is the strength of the first call: 3 gives 30, and 2 gives 20
    // further down. With 1 as the last argument a second gamma call follows, and with 2 a colour
    // correction follows instead.
    corrected->SetCompensation(12, 3, 1);
    draw(*corrected, {0, 0, 31, 15});
    EXPECT_EQ(effect_calls,
              (std::vector<std::string>{"ImgGammaCorrection 12 30", "ImgGammaCorrection 12 40"}));
    effect_calls.clear();
    corrected->SetCompensation(21, 2, 2);
    draw(*corrected, {0, 0, 31, 15});
    EXPECT_EQ(effect_calls,
              (std::vector<std::string>{"ImgGammaCorrection 21 20", "ImgColorCorrection 21 331"}));
}

TEST_F(ImageRendering, GrayscaleOfAnAlphaRenderingKeepsItsAlpha) {
    // A turn leaves the corners of the bounds transparent through the alpha channel.
    auto image = halves();
    image->SetRotation(30);
    image->SetGrayscale(1);
    // Green is in neither half of the picture, so a corner that still reads green was left
    // untouched by the drawing.
    memory->surface()->fill(0x00FF00);
    draw(*image, {50, 50, 81, 65});
    ASSERT_TRUE(image->HasRendering());
    EXPECT_TRUE(image->GetTransparency() & TRANSPARENCY_ALPHA);
    // The turned picture is drawn into its bounds and not into the given target, so the corner and
    // the centre are taken from the recorded rectangle.
    const ImgRect drawn = draws.back().target;
    EXPECT_EQ(at(drawn.left, drawn.top), 0x00FF00u) << "a corner keeps what was below";
    // The centre lies near the border of red and blue, where the shade depends on the blending.
    // Equal channels prove grey without naming a shade.
    const QRgb grey = at((drawn.left + drawn.right) / 2, (drawn.top + drawn.bottom) / 2);
    EXPECT_EQ(qRed(grey), qGreen(grey));
    EXPECT_EQ(qGreen(grey), qBlue(grey));
}

TEST_F(ImageRendering, CropsClampAndMapBackThroughTheMirror) {
    auto image = halves(32, 16);
    struct Case {
        int l, t, r, b;
        ImgRect kept;
    };
    // In turn: all zeros mean the whole picture, negative edges move to 0, a left edge beyond the
    // right one falls back to 0, and edges that are too large stop at 31 and 15.
    for (const Case &c :
         {Case{0, 0, 0, 0, {0, 0, 31, 15}}, Case{-5, -5, 10, 10, {0, 0, 10, 10}},
          Case{20, 2, 10, 12, {0, 2, 10, 12}}, Case{5, 5, 99, 99, {5, 5, 31, 15}}}) {
        image->SetCrop(c.l, c.t, c.r, c.b, 0);
        const ImgRect k = image->GetCropRect();
        EXPECT_EQ(k.left, c.kept.left);
        EXPECT_EQ(k.top, c.kept.top);
        EXPECT_EQ(k.right, c.kept.right);
        EXPECT_EQ(k.bottom, c.kept.bottom);
    }
    image->SetCrop(0, 0, 0, 0, 0);
    image->ToggleMirror(0, 1);
    // The last argument of SetCrop below says that the crop is given in the shown picture. Drawing
    // at 32 x 16 first makes the shown and source sizes equal, so the mirror is the only
    // difference: columns 0 to 7 become 31 - 7 = 24 to 31 - 0 = 31.
    draw(*image, {0, 0, 31, 15});
    image->SetCrop(0, 0, 7, 15, 1);
    EXPECT_EQ(image->GetCropRect().left, 24) << "the left of the mirrored picture is its right";
    EXPECT_EQ(image->GetCropRect().right, 31);
    // A side of one pixel has no distance between its edges to scale by, so mapping it must give 0
    // whatever the size shown.
    auto thin = halves(1, 1);
    draw(*thin, {0, 0, 9, 9});
    EXPECT_EQ(thin->MapCropToDisplay({0, 0, 0, 0}, 0).right, 0) << "a one-pixel side maps to 0";
}

TEST_F(ImageRendering, TransparencyMasksAndTheirOwners) {
    std::string name = image_test::pngsuite("basn6a08.png");
    std::unique_ptr<CPV2_Image> alpha(LoadImageObject(name, 0, 1));
    ASSERT_TRUE(alpha->IsLoaded());
    // This picture has an alpha channel of its own, and HasTransparency does not count that.
    EXPECT_EQ(alpha->HasTransparency(), 0);
    auto plain = halves();
    EXPECT_EQ(plain->NeedsMask(), 0);
    // A turn by itself makes the image need a mask, even a quarter turn.
    plain->SetRotation(90);
    EXPECT_EQ(plain->NeedsMask(), 1);

    const std::string gif = folder.file("masked.gif");
    imaging_test::write_gif(gif, 8, 8, {{0, 0, 8, 8, 10, 1, 1}, {0, 0, 8, 8, 10, 1, 2}}, 0);
    std::string gif_name = gif;
    std::unique_ptr<CPV2_Image> chain(LoadImageObject(gif_name, 0, 1));
    chain->LoadAllPages(gif.c_str());
    // The test gives up the mask here and must not delete it. Both frames hold the same pointer,
    // so FreeMask on the second may only let go of it, or the head would be left with a dead one.
    CPV2_Image *mask = halves(8, 8).release();
    chain->SetMask(mask);
    ASSERT_EQ(chain->nextFrame->mask, mask);
    chain->nextFrame->FreeMask();
    EXPECT_EQ(chain->mask, mask) << "the head keeps its mask";
    EXPECT_EQ(chain->HasTransparency(), 1);
}

// A packed one-bit DIB of the rows given top first ('#' is the shape).
MemHandle mask_of(const std::vector<std::string> &rows) {
    // There must be at least one row, and no row may be shorter than the first, which sets the
    // width for all.
    const int w = int(rows[0].size()), h = int(rows.size());
    // DIB rows are padded to four bytes: 12 pixels give (12 + 31) / 32 = 1 unit, so 4 bytes.
    const std::size_t stride = ((std::size_t(w) + 31) / 32) * 4;
    // The pixels start after a 40-byte header and two palette entries of 4 bytes, at 48. The
    // memory comes zeroed, so the header fields not set below are 0 and the first palette entry is
    // black.
    MemHandle dib = mem_alloc(kMemMoveable | kMemZeroInit, 48 + stride * std::size_t(h));
    auto *p = static_cast<std::uint8_t *>(mem_lock(dib));
    const std::int32_t head[3] = {40, w, h};
    std::memcpy(p, head, 12);
    // One plane and one bit per pixel. Only the low bytes are written, and the high bytes are
    // already 0.
    p[12] = 1, p[14] = 1;
    // The second palette entry is white, so set bits are the white shape on black.
    p[44] = p[45] = p[46] = 0xFF;
    // DIB rows are stored from the bottom up, so row y goes to h - 1 - y. The leftmost pixel is
    // the highest bit: x = 9 is byte 1 with 0x80 >> 1 = 0x40.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (rows[std::size_t(y)][std::size_t(x)] == '#')
                p[48 + std::size_t(h - 1 - y) * stride + std::size_t(x) / 8] |=
                    std::uint8_t(0x80 >> (x % 8));
    // The handle goes back unlocked, and the caller frees it with mem_free.
    mem_unlock(dib);
    return dib;
}

std::vector<std::string> staircase() {
    // The left edge moves from column 6 to 3 to 0, in steps three pixels wide and one row high.
    // The right edge is straight.
    return {"............", "......###...", "...######...", "#########...",
            "#########...", "#########...", "............"};
}

TEST(AliasMasks, RectanglesStaircasesAndEmptyMasks) {
    struct Case {
        std::vector<std::string> rows;
        int entries;
    };
    // A plain rectangle has no steps to smooth, so it gives no entries, just like a mask without a
    // shape.
    for (const Case &c : {Case{{"......", ".####.", ".####.", "......"}, 0},
                          Case{{"......", "......", "......"}, 0}}) {
        const MemHandle dib = mask_of(c.rows);
        EXPECT_EQ(AliasArray(dib).Count(), c.entries);
        mem_free(dib);
    }
    const MemHandle line = mask_of({".....", ".###.", "....."});
    const AliasArray thin(line);
    // The mask is freed before the entries are read, so the array must hold everything it needs by
    // then.
    mem_free(line);
    ASSERT_GT(thin.Count(), 0) << "a side one pixel long";
    for (const AliasEntry &e : thin.Entries())
        EXPECT_EQ(e.value & ALIAS_COVERAGE_MASK, 0u);

    const MemHandle steps = mask_of(staircase());
    const AliasArray stairs(steps);
    mem_free(steps);
    std::vector<int> along_x, along_y;
    for (const AliasEntry &e : stairs.Entries()) {
        // Steps three pixels wide fade in thirds, which in whole percent are 0, 33 and 66.
        const int p = int(e.value & ALIAS_COVERAGE_MASK);
        EXPECT_TRUE(p == 0 || p == 33 || p == 66) << p;
        EXPECT_EQ(e.value & ALIAS_ALL_PIXELS, ALIAS_ALL_PIXELS);
    }
    for (std::size_t i = 1; i < stairs.Entries().size(); ++i) {
        const AliasEntry &a = stairs.Entries()[i - 1], &b = stairs.Entries()[i];
        // Equal columns are allowed, so one pixel may have more than one entry.
        EXPECT_TRUE(a.y < b.y || (a.y == b.y && a.x <= b.x)) << "sorted by row, then column";
    }
    // The corner at (5, 2) above the first step fades (5, 2), (4, 2), (3, 2) from 0.
    std::vector<int> at_row_two;
    for (const AliasEntry &e : stairs.Entries())
        if (e.y == 2 && e.x >= 3 && e.x <= 5) at_row_two.push_back(int(e.value & 0xFFFF));
    EXPECT_FALSE(at_row_two.empty());

    auto memory = create_memory_context();
    auto bitmap = create_compatible_bitmap(*memory, 20, 20);
    memory->selectBitmap(bitmap);
    memory->surface()->fill(0x123456);
    // QImage shares its data until one side is written to, so this copy keeps the old pixels even
    // if the drawing changes the surface.
    const QImage before = *memory->surface();
    const MemHandle none = mask_of({"....", "...."});
    AliasArray(none).Draw(memory.get(), 0, 0, 3, 1);
    mem_free(none);
    EXPECT_EQ(*memory->surface(), before) << "an empty mask changes nothing";
}

} // namespace
