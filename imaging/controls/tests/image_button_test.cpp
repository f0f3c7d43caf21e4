// Image buttons: their faces (gradients, picture places, the latched and disabled looks),
// attributes and messages, and what the user sees while pointing at and pressing one.
#include "image_controls_fixture.h"

#include "image/cpv2_image.h"
#include "imaging/controls/button_faces.h"
#include "imaging/controls/image_button.h"

#include "platform/gui/bitmap.h"
#include "platform/gui/controls.h"
#include "platform/gui/system_tables.h"
#include "platform/gui/toolkit_colors.h"
#include "platform/gui/window_handles.h"
#include "platform/gui/window_styles.h"

namespace {
using namespace image_controls_test;

constexpr QRgb SILVER = 0xC0C0C0;

// Cuts the alpha byte, which QColor::rgb() sets to 255, so that the result compares equal to plain
// 0xRRGGBB values.
QRgb rgb_of(ColorRef c) {
    return color_to_qcolor(c).rgb() & 0xFFFFFFu;
}

class ImageButtons : public ImageFieldTest {
protected:
    // The control class has to be registered before a test creates its first button.
    void SetUp() override {
        ImageFieldTest::SetUp();
        RegisterImageButtonControl();
    }
    // Builds a box field with an object of its own; the running serial keeps the object names
    // apart when a test makes several buttons. The field is filled in completely before
    // CreateControlOfType, so that the control finds its slots, alignment and background when it
    // is created. A test that needs other field values at creation builds its field by hand
    // instead.
    CPR_FIELD *button(std::initializer_list<std::pair<const char *, Symbol *>> slots, int x = 10,
                      int y = 10, int width = 80, int height = 24,
                      std::int32_t align = BUTTON_ALIGN_CENTER) {
        CPR_FIELD *field = new_field(FIELD_BOX, "", x, y, width, height);
        field->object = field_object(("ib_field_" + std::to_string(++serial)).c_str(), slots);
        field->objectNumber = field->object->number;
        field->subtype = 3;
        field->alignment = align;
        field->box->background = GetSysColor(COLOR_BTNFACE);
        field->CreateControlOfType(form.get(), x, y, width, 0);
        return field;
    }
    // Gives null when the field's control is not an image button; the tests use the result
    // unchecked, so it is meant for fields made as buttons.
    static CImageButton *button_of(CPR_FIELD *field) {
        return dynamic_cast<CImageButton *>(FieldControl::Of(field->control));
    }
    static int say(CPR_FIELD *field, const char *text) {
        Symbol *value = make_char(text);
        // The result is kept first because the symbol made for the message is freed here, not by
        // HandleMessage.
        const int result = button_of(field)->HandleMessage(value);
        free_value(value);
        return result;
    }
    // Dark pixels (the caption's) in the columns from..to of the grab, inside the border.
    static int dark_pixels(const QImage &image, int from, int to) {
        int n = 0;
        // Three rows are left out at the top and at the bottom; the columns are the caller's
        // choice, `to` not included. The comparison adds 0 or 1 for each pixel.
        for (int y = 3; y < image.height() - 3; ++y)
            for (int x = from; x < to; ++x)
                n += qGray(image.pixel(x, y)) < 80;
        return n;
    }
};

TEST_F(ImageButtons, TheXPGradientFillsTheInsideRowByRow) {
    struct Case {
        int mode;
        QRgb first, last; // rows 1 (step 3) and 22 (step 63)
    };
    // The pressed gradient is the normal one with 25 taken from each channel: 245 becomes 220 in
    // the first row and 234 becomes 209 in the last. The hot one is lighter and falls less from
    // top to bottom.
    const Case cases[] = {
        {XP_UP, qRgb(245, 245, 246) & 0xFFFFFF, qRgb(225, 225, 234) & 0xFFFFFF},
        {XP_PRESSED, qRgb(220, 220, 221) & 0xFFFFFF, qRgb(200, 200, 209) & 0xFFFFFF},
        {XP_HOT, qRgb(246, 246, 246) & 0xFFFFFF, qRgb(231, 231, 234) & 0xFFFFFF},
    };
    for (const Case &c : cases) {
        std::unique_ptr<DrawContext> dc = create_memory_context();
        // The bitmap is one pixel larger than the filled rectangle on each side. It is made black
        // first, so a pixel the gradient did not touch reads 0.
        std::shared_ptr<Bitmap> bitmap = create_compatible_bitmap(*dc, 30, 24);
        dc->selectBitmap(bitmap);
        dc->fillRect({0, 0, 30, 24}, solid_brush(0));
        FillXPGradient(*dc, {1, 1, 28, 22}, c.mode);
        // The drawing is flushed before the bitmap's pixels are read.
        dc->flush();
        const QImage &image = bitmap->image();
        EXPECT_EQ(rgb_at(image, 5, 1), c.first) << "mode " << c.mode;
        EXPECT_EQ(rgb_at(image, 5, 22), c.last) << "mode " << c.mode;
        EXPECT_EQ(rgb_at(image, 5, 0), 0u) << "row 0 is left";
        EXPECT_EQ(rgb_at(image, 5, 23), 0u) << "row 23 is left";
        EXPECT_EQ(rgb_at(image, 0, 10), 0u);
        EXPECT_EQ(rgb_at(image, 28, 10), rgb_at(image, 1, 10)) << "column 28 is the last filled";
        EXPECT_EQ(rgb_at(image, 29, 10), 0u) << "column 29 is left";
    }
}

TEST_F(ImageButtons, AFixPictureIsCentredOrCutToItsMiddleAndAlignedLeftAtFive) {
    ImgRect d, s;
    // Both rectangles have inclusive edges. The area is 74 wide, so a picture of 10 starts at 3 +
    // (74 - 10) / 2 = 35 and ends at 44; down it is 3 + (18 - 8) / 2 = 8 to 15.
    PlaceFixPicture({3, 3, 77, 21}, 10, 8, BUTTON_ALIGN_CENTER, false, d, s);
    EXPECT_EQ((std::vector<int>{d.left, d.top, d.right, d.bottom}),
              (std::vector<int>{35, 8, 44, 15}));
    PlaceFixPicture({3, 3, 77, 21}, 10, 8, BUTTON_ALIGN_LEFT, false, d, s);
    EXPECT_EQ(d.left, 5);
    EXPECT_EQ(d.right, 14);
    PlaceFixPicture({3, 3, 77, 21}, 10, 8, BUTTON_ALIGN_LEFT, true, d, s);
    EXPECT_EQ(d.left, 6) << "the pressed look moves the picture by one pixel";
    // The area is 20 wide and the picture 101, so (101 - 20) / 2 cuts to 40 and the twenty columns
    // 40 to 59 fill the columns 1 to 20.
    PlaceFixPicture({1, 1, 21, 21}, 101, 8, BUTTON_ALIGN_CENTER, false, d, s);
    EXPECT_EQ((std::vector<int>{s.left, s.right, d.left, d.right}),
              (std::vector<int>{40, 59, 1, 20}))
        << "the middle columns of a wider picture";
}

TEST_F(ImageButtons, ALatchedFlatFaceLightensOnlyFaceColouredPixelsCheckerwise) {
    const ColorRef face = GetSysColor(COLOR_BTNFACE);
    // One step away from the face colour in blue only: too close to see, but it must not count as
    // the face colour.
    const QRgb near_face = (rgb_of(face) & 0xFFFF00) | ((rgb_of(face) + 1) & 0xFF);
    CPV2_Image picture(
        ImgWrapDib(imaging_test::make_dib24(10, 6, [&](int, int) { return near_face; })), 0);
    FaceSpec s;
    s.face = FACE_PRESSED;
    s.dither = true;
    s.style = BUTTON_FLAT;
    s.width = 40;
    s.height = 20;
    s.colors = FaceColorsOf(face, 0, 0, false);
    // The spec only points at the picture, which therefore has to live until BuildFace has
    // returned.
    s.picture = &picture;
    std::shared_ptr<Bitmap> latched = BuildFace(s);
    ASSERT_TRUE(latched);
    const QImage &image = latched->image();
    const QRgb light = rgb_of(s.colors.highlight);
    // Pixels with an odd x + y are lightened: 3 + 2 and 2 + 3 are odd, 3 + 3 is even. The point
    // 1,2 is odd too, but lies left of the area, which starts at column 2.
    EXPECT_EQ(rgb_at(image, 3, 2), light);
    EXPECT_EQ(rgb_at(image, 2, 3), light);
    EXPECT_EQ(rgb_at(image, 3, 3), rgb_of(face)) << "x + y even stays";
    EXPECT_EQ(rgb_at(image, 1, 2), rgb_of(face)) << "outside the lightened area";
    int kept = 0;
    for (int y = 2; y <= 17; ++y)
        for (int x = 2; x <= 37; ++x)
            kept += rgb_at(image, x, y) == near_face;
    // Were the picture's colour taken for the face, the checker pattern would replace half of
    // these 60 pixels.
    EXPECT_EQ(kept, 10 * 6) << "the picture's pixels, one off the face colour, all stay";
}

TEST_F(ImageButtons, OnlyACaptionOnlyClassicButtonGetsTheDisabledOverlay) {
    write_picture("stripes.bmp", 20, 12, [](int x, int) { return x < 10 ? 0x2040C0u : 0xC04020u; });
    struct Case {
        const char *style, *picture;
        bool overlay;
    };
    // The overlay needs both conditions, no loaded picture and a style that is not an xp one, so
    // the table breaks each in turn. A missing file is the way to a button with only a caption.
    const Case cases[] = {
        {"flat", "missing.bmp", true},      {"raised", "missing.bmp", true},
        {"flat", "stripes.bmp", false},     {"flat_xp", "missing.bmp", false},
        {"light_xp", "missing.bmp", false},
    };
    int y = 10;
    for (const Case &c : cases) {
        // The buttons are 24 high and 30 apart, so they do not overlap on the form.
        CPR_FIELD *field = button({{"style", make_char(c.style)}}, 10, y, 80, 24);
        y += 30;
        say(field, c.picture);
        say(field, "inactivate");
        const QImage grab = field->control->grab().toImage();
        // The overlay is a pattern as well; 3,2 is one of the points it paints silver.
        EXPECT_EQ(rgb_at(grab, 3, 2) == SILVER, c.overlay) << c.style << " " << c.picture;
        if (std::string(c.picture) == "stripes.bmp") {
            EXPECT_NE(button_of(field)->dimPicture(), nullptr) << "the embossed dim picture";
        }
    }
}

// A box field of a dialog gets its button by taking over the dialog's item, not by Create: it
// still reads its picture, its tooltip and its style from the field object.
TEST_F(ImageButtons, ADialogItemTakenOverReadsThePictureAndStyle) {
    write_picture("stripes.bmp", 20, 12, [](int x, int) { return x < 10 ? 0x2040C0u : 0xC04020u; });
    constexpr int ITEM_ID = 4321;
    // Stands for the item a dialog template would have made: a plain owner-drawn button, found
    // again by its id in AttachDlgItem.
    ASSERT_TRUE(CreateControl(BUTTON_CLASS, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, QString(),
                              QRect(10, 10, 40, 24), handle_for_widget(form.get()), ITEM_ID));
    CPR_FIELD *field = new_field(FIELD_BOX, "", 10, 10, 40, 24);
    field->object = field_object(
        "ib_dialog_item", {{"name", make_char("stripes.bmp")}, {"style", make_char("flat")}});
    field->objectNumber = field->object->number;
    auto *control = new CImageButton(field);
    ASSERT_EQ(control->AttachDlgItem(ITEM_ID, form.get()), 1);
    // Set by hand, since the field's own creation, which would do it, is not run here.
    field->control = control->widget();
    ASSERT_NE(control->picture(), nullptr) << "the picture the field names is loaded";
    EXPECT_EQ(control->pictureName(), "stripes.bmp");
    EXPECT_EQ(control->style(), BUTTON_FLAT);
    // A picture of 20 in a button of 40 starts near column 10 and changes colour near column 20,
    // so columns 14 and 26 lie well inside the two halves.
    const QImage grab = field->control->grab().toImage();
    // The picture stands in the middle of the face: its halves left and right of the centre.
    EXPECT_EQ(rgb_at(grab, 14, 12), 0x2040C0u);
    EXPECT_EQ(rgb_at(grab, 26, 12), 0xC04020u);
}

TEST_F(ImageButtons, AnUnloadablePictureShowsItsNameAlignedByTheField) {
    CPR_FIELD *left = button({}, 10, 10, 160, 24, BUTTON_ALIGN_LEFT);
    CPR_FIELD *right = button({}, 10, 40, 160, 24, BUTTON_ALIGN_RIGHT);
    for (CPR_FIELD *f : {left, right})
        say(f, "nothing.bmp");
    EXPECT_EQ(button_of(left)->picture(), nullptr);
    const QImage l = left->control->grab().toImage(), r = right->control->grab().toImage();
    // The name is shorter than the button, so each check pairs a side that must hold text with one
    // that must be empty; a centred caption would fail it.
    EXPECT_GT(dark_pixels(l, 2, 50), 20);
    EXPECT_EQ(dark_pixels(l, 100, 150), 0);
    EXPECT_EQ(dark_pixels(r, 10, 60), 0);
    EXPECT_GT(dark_pixels(r, 110, 158), 20);
}

TEST_F(ImageButtons, LabelMessagesSetOffsetsAndText) {
    CPR_FIELD *field = button({});
    CImageButton *b = button_of(field);
    EXPECT_EQ(say(field, "label 3 4 hello world"), 1);
    EXPECT_EQ(b->labelOffset(), QPoint(3, 4));
    EXPECT_EQ(b->label(), "hello world");
    // Without text after the numbers the label is emptied, while the offset is set as before.
    say(field, "label 3 4");
    EXPECT_EQ(b->label(), "");
    EXPECT_EQ(b->labelOffset(), QPoint(3, 4));
    // Only the first number is given, so x becomes 7 and y keeps the 4 of the message before.
    say(field, "label 7");
    EXPECT_EQ(b->labelOffset(), QPoint(7, 4)) << "the numbers read are kept";
    say(field, "text_justify center");
    EXPECT_EQ(b->justification(), 1);
    // A word that is not known falls back to 0 and does not keep the 1 set just before.
    say(field, "text_justify middle");
    EXPECT_EQ(b->justification(), 0);
    Symbol *empty = make_char("");
    EXPECT_EQ(b->HandleMessage(empty), 0);
    free_value(empty);
}

// These fields are built by hand because option, mode and status have to be set before the control
// is created, which reads them then.
TEST_F(ImageButtons, ADefaultButtonTakesIdOneAndToggleSettingsStay) {
    CPR_FIELD *plain = new_field(FIELD_BOX, "", 10, 10, 80, 24);
    plain->option = 1;
    plain->CreateControlOfType(form.get(), 10, 10, 80, 0);
    EXPECT_EQ(plain->childId, 1);
    EXPECT_EQ(GetDlgCtrlID(handle_of(plain->control)), 1);

    CPR_FIELD *latching = new_field(FIELD_BOX, "", 10, 40, 80, 24);
    latching->mode = 1;   // "select" "toggle"
    latching->status = 1; // "status" "select"
    latching->CreateControlOfType(form.get(), 10, 40, 80, 0);
    CImageButton *b = button_of(latching);
    EXPECT_TRUE(b->toggle());
    EXPECT_EQ(b->state(), BUTTON_DOWN);
    // The button starts down from its status, so the click checks that a press and release do not
    // lift it; only "unselect" does.
    QTest::mouseClick(latching->control, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(b->state(), BUTTON_DOWN) << "a toggle button stays down after its release";
    say(latching, "unselect");
    EXPECT_EQ(b->state(), BUTTON_UP);
}

TEST_F(ImageButtons, ABrightnessNumberBrightensTheHoverFaceWithItsFractionCut) {
    write_plain("grey.bmp", 20, 10, 0x646464);
    // Column 40, row 12 is the middle of an 80 x 24 button and so lies within the centred 20 x 10
    // picture.
    auto centre = [](const std::shared_ptr<Bitmap> &face) { return rgb_at(face->image(), 40, 12); };
    CPR_FIELD *fraction = button({{"brightness", make_float(30.7)}}, 10, 10);
    CPR_FIELD *whole = button({{"brightness", make_int(30)}}, 10, 40);
    CPR_FIELD *text = button({{"brightness", make_char("30")}}, 10, 70);
    for (CPR_FIELD *f : {fraction, whole, text})
        say(f, "grey.bmp");
    const QRgb up = centre(button_of(fraction)->Face(FACE_UP));
    EXPECT_EQ(up, 0x646464u);
    EXPECT_NE(centre(button_of(fraction)->Face(FACE_HOVER)), up);
    // 30.7 has to give the same pixel as 30, which shows that the fraction is cut before the
    // picture is brightened.
    EXPECT_EQ(centre(button_of(fraction)->Face(FACE_HOVER)),
              centre(button_of(whole)->Face(FACE_HOVER)));
    EXPECT_EQ(centre(button_of(text)->Face(FACE_HOVER)), up) << "a char brightness is ignored";
}

TEST_F(ImageButtons, ADeepPictureIsReducedTo256ColoursBeforeItIsEmbossed) {
    // 32 x 16 pixels, each of its own colour, make 512 colours, more than a palette of 256 can
    // hold, so the dim picture cannot be had without a reduction.
    write_picture("deep.bmp", 32, 16,
                  [](int x, int y) { return qRgb(x * 8, y * 16, 128) & 0xFFFFFF; });
    CPR_FIELD *field = button({});
    say(field, "deep.bmp");
    ASSERT_NE(button_of(field)->picture(), nullptr);
    EXPECT_GT(button_of(field)->picture()->GetBitsPerPixel(), 8);
    CPV2_Image *dim = button_of(field)->dimPicture();
    ASSERT_NE(dim, nullptr);
    EXPECT_LE(dim->GetBitsPerPixel(), 8);
    EXPECT_TRUE(button_of(field)->DimFace());
}

TEST_F(ImageButtons, PressAndReleaseReachTheWindowsMouseProcedure) {
    define_procedure("ib_mouse", "begin\nib_calls = ib_calls + 1\nreturn yes\nend");
    set_variable("ib_calls", TYPE_INT, 0, 0, nullptr);
    window->mouseProc = engine_text_copy("ib_mouse");
    CPR_FIELD *field = button({});
    QTest::mouseClick(field->control, Qt::LeftButton, {}, QPoint(20, 10));
    // One call for the press and one for the release.
    EXPECT_EQ(value_int(find_variable("ib_calls")), 2);
    // The window holds a raw copy; it is freed here and the pointer cleared, so that nothing later
    // uses or frees it again.
    engine_free(window->mouseProc);
    window->mouseProc = nullptr;
}

TEST_F(ImageButtons, EscapeInTheButtonCancelsTheDialog) {
    CPR_FIELD *field = button({});
    // The form must be shown for the button to take the focus and with it the key.
    show_form();
    field->control->setFocus();
    QTest::keyClick(field->control, Qt::Key_Escape);
    // The command is posted, not sent, so it is recorded only after the queue has run.
    pump_pending_messages();
    ASSERT_EQ(recorded_commands().size(), 1u);
    // 2 is IDCANCEL, the command that the Escape key gives in a dialog.
    EXPECT_EQ(recorded_commands()[0].wparam, WParam(2));
}

// The user's view: a "light_xp" button pointed at and pressed.
TEST_F(ImageButtons, PointingShowsTheHoverFaceAndPressingMovesThePicture) {
    write_plain("dot.bmp", 10, 10, 0x0000C0);
    // Aligned left, the picture of 10 covers columns 5 to 14, so column 5 is its edge and column
    // 40 shows the bare gradient.
    CPR_FIELD *field =
        button({{"style", make_char("light_xp")}}, 20, 20, 80, 24, BUTTON_ALIGN_LEFT);
    say(field, "dot.bmp");
    show_form();
    QWidget *w = field->control;
    // Grabbed before the pointer enters, as the normal face to compare with.
    const QImage up = w->grab().toImage();
    QTest::mouseMove(w, QPoint(40, 12));
    const QImage hover = w->grab().toImage();
    save_picture(w, "light_xp_hover");
    // Row 10 takes gradient step 30 of each face.
    EXPECT_EQ(rgb_at(up, 40, 10), qRgb(236, 236, 240) & 0xFFFFFFu);
    EXPECT_EQ(rgb_at(hover, 40, 10), qRgb(239, 239, 240) & 0xFFFFFFu) << "the hot gradient";
    EXPECT_EQ(rgb_at(hover, 5, 12), 0x0000C0u);
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(40, 12));
    const QImage pressed = w->grab().toImage();
    save_picture(w, "light_xp_pressed");
    EXPECT_NE(rgb_at(pressed, 5, 12), 0x0000C0u) << "one pixel right when pressed";
    // The picture's first column has moved from 5 to 6, which leaves the gradient in column 5.
    EXPECT_EQ(rgb_at(pressed, 6, 12), 0x0000C0u);
    EXPECT_EQ(rgb_at(pressed, 40, 10), qRgb(211, 211, 215) & 0xFFFFFFu) << "the pressed gradient";
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(40, 12));
    // Without the toggle setting the release lifts the button again.
    EXPECT_EQ(button_of(field)->state(), BUTTON_UP);
}
} // namespace
