/*
 * Paints button-like fields into a bitmap and checks the resulting pixels, or, for pictures, the
 * arguments that reach the drawing hook. Picture drawing and picture size are replaced by hooks
 * that work on file-level variables, so the image tests need no real picture. The pixel tests
 * paint for the screen first, then some wipe the bitmap, switch the device context to printing and
 * paint the same objects again. The expected numbers all follow from the rectangle given to
 * field_object.
 */
#include "fields/tests/painter_fixture.h"

#include "canvas/object_imaging_hooks.h"
#include "engine/script_values.h"
#include "platform/gui/resource_packs.h"
#include "platform/gui/system_tables.h"
#include "records/field_type_codes.h"

#include <cstdint>
#include <cstring>

namespace {

// What the picture drawing was asked.
struct DrawnImage {
    int x = 0, y = 0, w = 0, h = 0;
    bool cropped = false;
    std::int32_t crop[4] = {};
    int calls = 0;
};
DrawnImage drawn_image;
int picture_width = 0, picture_height = 0;
// This address holds no image. It only has to be non-null and recognisable, because both hooks
// ignore the image they are given, so nothing may dereference it.
CPV2_Image *const painted_picture = reinterpret_cast<CPV2_Image *>(std::uintptr_t(64));

// Copies the crop values instead of keeping the pointer, so the test can read them after paint has
// returned. A null crop leaves the array untouched and only clears the flag.
void record_image_draw(CPR_WIN *, CPV2_Image *, int x, int y, int w, int h,
                       const std::int32_t *crop, bool) {
    drawn_image.x = x, drawn_image.y = y, drawn_image.w = w, drawn_image.h = h;
    drawn_image.cropped = crop != nullptr;
    if (crop) std::copy(crop, crop + 4, drawn_image.crop);
    ++drawn_image.calls;
}

class ButtonPaintersTest : public PainterTest {
protected:
    // The record outlives a single test, so it is cleared here. The size hook reads the two
    // globals when it is called, which lets image_field choose a size after the hook is installed.
    ButtonPaintersTest() {
        drawn_image = DrawnImage{};
        PainterHooks().drawImage = record_image_draw;
        ImagingHooks().pictureSize = [](const CPV2_Image *, int *w, int *h) {
            *w = picture_width;
            *h = picture_height;
        };
    }
    // Runs before the base fixture's destructor, so the made-up image address is gone from the
    // objects by the time the base cleans up.
    ~ButtonPaintersTest() override {
        for (GpkObject *o = window.gpkList->first; o; o = o->z_next)
            if (o->image == painted_picture) o->image = nullptr;
    }
    // The field is always 100 by 50 at (20, 30). The picture size is shared, so paint one image
    // field before making the next.
    GpkObject *image_field(int type, int subtype, int image_w, int image_h) {
        GpkObject *o = field_object(type, 20, 30, 100, 50);
        o->subtype = subtype;
        o->image = painted_picture;
        picture_width = image_w;
        picture_height = image_h;
        return o;
    }
};

TEST_F(ButtonPaintersTest, ImageFitCropsCentresOrStretches) {
    struct Case {
        const char *what;
        int type, subtype, image_w, image_h;
        int x, y, w, h;
        bool cropped;
        // Compared only when cropped is true; the zeros in the other rows are fillers.
        std::int32_t crop_left, crop_right;
    };
    // A 200 wide image in a 100 wide field loses 100: subtype 3 takes 50 from each side, subtype 2
    // takes all of it from the right. A 40 by 20 image is centred at 20 + (100 - 40) / 2 = 50 and
    // 30 + (50 - 20) / 2 = 45. The bitmap field gives up 3 on each side, so 100 by 50 becomes 94
    // by 44.
    const Case cases[] = {
        {"fix crops the middle", FIELD_IMAGE, 3, 200, 50, 20, 30, 100, 50, true, 50, 150},
        {"view crops from the start", FIELD_IMAGE, 2, 200, 50, 20, 30, 100, 50, true, 0, 100},
        {"fix centres a small image", FIELD_IMAGE, 3, 40, 20, 50, 45, 40, 20, false, 0, 0},
        {"view centres a small image", FIELD_IMAGE, 2, 40, 20, 50, 45, 40, 20, false, 0, 0},
        {"fit stretches", FIELD_IMAGE, 1, 40, 20, 20, 30, 100, 50, false, 0, 0},
        {"a bitmap field insets by 3", FIELD_BITMAP, 1, 40, 20, 23, 33, 94, 44, false, 0, 0},
    };
    for (const Case &c : cases) {
        // Clearing per case makes the count of 1 below belong to this paint alone.
        drawn_image = DrawnImage{};
        paint(image_field(c.type, c.subtype, c.image_w, c.image_h));
        SCOPED_TRACE(c.what);
        ASSERT_EQ(drawn_image.calls, 1);
        EXPECT_EQ(QRect(drawn_image.x, drawn_image.y, drawn_image.w, drawn_image.h),
                  QRect(c.x, c.y, c.w, c.h));
        EXPECT_EQ(drawn_image.cropped, c.cropped);
        if (c.cropped) {
            EXPECT_EQ(drawn_image.crop[0], c.crop_left);
            EXPECT_EQ(drawn_image.crop[2], c.crop_right);
            EXPECT_EQ(drawn_image.crop[1], 0);
            EXPECT_EQ(drawn_image.crop[3], c.image_h);
        }
    }
}

TEST_F(ButtonPaintersTest, ImageButtonPlaceholderShowsTwoCentredLinesAndPrintsBlank) {
    EXPECT_EQ(FieldTypeDisplayName(NAME_IMAGE_BUTTON), QString("image\r\nbutton"));
    GpkObject *o = field_object(FIELD_BITMAP, 100, 50, 160, 80);
    paint(o);
    save_picture("image_button_placeholder");
    // The searched area is the field less 4 pixels on each side, which keeps an outline out of the
    // measurement. The expected centre is 100 + 80 = 180 across and 50 + 40 = 90 down.
    const QRect text = dark_in(QRect(104, 54, 152, 72));
    ASSERT_FALSE(text.isEmpty());
    EXPECT_NEAR(text.center().x(), 180, 6) << "centred across";
    EXPECT_GT(text.height(), 18) << "two lines";
    EXPECT_NEAR(text.center().y(), 90, 5) << "centred top to bottom";

    // Without the wipe, the ink of the screen pass would still be found after the printing pass.
    wipe();
    dc->setPrinting(true);
    paint(o);
    EXPECT_TRUE(dark_in(QRect(104, 54, 152, 72)).isEmpty()) << "no placeholder printed";
}

TEST_F(ButtonPaintersTest, MovieAndHotAreaPrintOnlyWhatIsTheirOwn) {
    GpkObject *movie = field_object(FIELD_MOVIE, 20, 20, 200, 40);
    GpkObject *hot = field_object(FIELD_HOT_AREA, 20, 150, 200, 40);
    paint(movie);
    paint(hot);
    save_picture("movie_and_hot_area_screen");
    EXPECT_FALSE(ink_in(QRect(25, 25, 190, 30)).isEmpty()) << "the movie placeholder on screen";
    EXPECT_FALSE(ink_in(QRect(25, 155, 190, 30)).isEmpty()) << "the hot box placeholder";

    wipe();
    dc->setPrinting(true);
    paint(movie);
    paint(hot);
    EXPECT_TRUE(inked().isEmpty()) << "neither placeholder prints";

    // No wipe is needed here, since the check above has just shown the bitmap to be blank.
    // Printing stays on, so the name is the only thing that changed.
    movie->name = engine_text_copy("Intro");
    paint(movie);
    paint(hot);
    save_picture("movie_and_hot_area_printed");
    EXPECT_FALSE(ink_in(QRect(25, 25, 190, 30)).isEmpty()) << "the movie's own caption prints";
    EXPECT_TRUE(ink_in(QRect(0, 100, WIDTH, 200)).isEmpty()) << "a hot area prints nothing";
}

TEST_F(ButtonPaintersTest, ChecksShowTheCheckedPictureOnlyWhenTheControlSaysSo) {
    const QImage unchecked = SharedPicture(PICTURE_CHECK_OFF);
    const QImage checked = SharedPicture(PICTURE_CHECK_ON);
    ASSERT_EQ(unchecked.size(), QSize(14, 14));
    ASSERT_EQ(checked.size(), QSize(14, 14));
    // If the two pictures were equal, the comparisons below could not tell a checked box from an
    // unchecked one.
    ASSERT_NE(unchecked, checked);
    // Flushes pending drawing before reading the bitmap, and brings both images to one format so
    // that only the colours are compared.
    const auto shows = [&](const QImage &picture, int x, int y) {
        dc->flush();
        return bitmap->image().copy(x, y, 14, 14).convertToFormat(QImage::Format_RGB32) ==
               picture.convertToFormat(QImage::Format_RGB32);
    };
    GpkObject *o = field_object(FIELD_CHECK_BOX, 40, 40, 100, 30);
    o->name = engine_text_copy("Tick");
    paint(o);
    save_picture("check_box_design_canvas");
    EXPECT_TRUE(shows(unchecked, 40 + 50 - 7, 40 + 15 - 7)) << "centred on a canvas";
    // The picture ends at x = 83 + 14 = 97, so this area to its right would hold a caption if one
    // were drawn.
    EXPECT_TRUE(ink_in(QRect(100, 42, 40, 26)).isEmpty()) << "no caption on a canvas";

    FakeQueryControl *control = with_record(o, true);
    control->check = 1;
    wipe();
    paint(o);
    EXPECT_TRUE(shows(checked, 83, 48));
    // An empty check is how the fake control reports that it could not answer.
    control->check.reset();
    wipe();
    paint(o);
    EXPECT_TRUE(shows(unchecked, 83, 48)) << "a failed query counts as unchecked";
}

TEST_F(ButtonPaintersTest, RadioBoxOnADialogHasItsPictureLeftAndTheCaptionAfter) {
    window.kind = WINDOW_DIALOG;
    GpkObject *o = field_object(FIELD_RADIO_BOX, 40, 40, 160, 30);
    paint(o);
    save_picture("radio_box_dialog");
    dc->flush();
    const QImage radio = SharedPicture(PICTURE_RADIO_OFF).convertToFormat(QImage::Format_RGB32);
    // The picture starts 2 inside the left edge, and its top is the middle of 40 and 70, less 6,
    // which is 49. It ends at x = 56, so the caption search starts clear of it at 58.
    EXPECT_EQ(bitmap->image().copy(42, (40 + 70) / 2 - 6, 14, 14), radio);
    const QRect caption = dark_in(QRect(58, 41, 140, 28));
    ASSERT_FALSE(caption.isEmpty()) << "the placeholder caption";
    EXPECT_GE(caption.left(), 60);
    EXPECT_LE(caption.left(), 63);
}

TEST_F(ButtonPaintersTest, ButtonCaptionIsCentredOnItsFace) {
    GpkObject *o = field_object(FIELD_BUTTON, 50, 50, 120, 40);
    o->name = engine_text_copy("OK");
    o->bgc = GetSysColor(COLOR_BTNFACE);
    paint(o);
    save_picture("button");
    // This point is near the lower left corner, away from the caption around (110, 70), so it
    // shows the bare face. The pixel is converted first because Qt and system colours order their
    // bytes differently.
    EXPECT_EQ(rgb_to_color(bitmap->image().pixel(55, 80)), GetSysColor(COLOR_BTNFACE));
    const QRect text = dark_in(QRect(52, 52, 115, 35));
    ASSERT_FALSE(text.isEmpty());
    EXPECT_NEAR(text.center().x(), 110, 3);
    EXPECT_NEAR(text.center().y(), 70, 3);
}

} // namespace
