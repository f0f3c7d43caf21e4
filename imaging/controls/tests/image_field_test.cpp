// Image fields: picture changes and their messages, transitions started by them, placement of
// "view", "fix" and "scale" pictures, panning and the clicks reported to the script.
#include "image_controls_fixture.h"

#include "image/cpv2_image.h"
#include "imaging/controls/picture_placement.h"

#include <QMouseEvent>

namespace {
using namespace image_controls_test;

constexpr QRgb RED = 0xFF0000;
constexpr QRgb GREEN = 0x00FF00;

// Red carries x and green y, so a pixel tells where in the picture it came from.
QRgb position_colour(int x, int y) {
    return qRgb(x % 256, y % 256, 0x40);
}

class ImageFields : public ImageFieldTest {
protected:
    void SetUp() override {
        ImageFieldTest::SetUp();
        write_plain("red.bmp", 40, 20, RED);
        write_plain("green.bmp", 40, 20, GREEN);
        write_picture("big.bmp", 300, 200, position_colour);
        write_picture("small.bmp", 50, 30, position_colour);
    }
    void step_to(CPR_FIELD *field, std::uint32_t now) {
        test_clock() = now;
        control_of(field)->transitions().OnTimer(TRANSITION_TIMER_ID);
    }
};

TEST_F(ImageFields, AnEffectMessageSetsTheTransitionAndShowsItsPicture) {
    CPR_FIELD *field = image_field(IMAGE_SUBTYPE_FIT, {});
    CImage *image = control_of(field);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(send(field, "red.bmp"), 1);
    EXPECT_FALSE(image->inTransition()) << "no effect: the picture changes at once";
    EXPECT_EQ(send(field, "effect|green.bmp|wipe left|500"), 1);
    EXPECT_EQ(image->transitionCode(), TRANSITION_WIPE_LEFT);
    EXPECT_EQ(image->transitionTime(), 500);
    EXPECT_EQ(image->pictureName(), "green.bmp");
    ASSERT_TRUE(image->inTransition());
    EXPECT_EQ(image->transitions().Effect()->stepTime, 10u);
    for (const char *wrong : {"effect|red.bmp|wipe up", "effect|red.bmp|zoom|100|x"}) {
        EXPECT_EQ(send(field, wrong), 1) << wrong;
        EXPECT_EQ(image->transitionCode(), TRANSITION_WIPE_LEFT) << wrong;
        EXPECT_EQ(image->pictureName(), "green.bmp") << wrong;
    }
}

TEST_F(ImageFields, TheEffectAndTimeAttributesChooseTheTransition) {
    CPR_FIELD *unknown = image_field(IMAGE_SUBTYPE_FIT, {{"effect", make_char("sparkle")}});
    send(unknown, "red.bmp");
    EXPECT_EQ(control_of(unknown)->transitionCode(), 0);
    EXPECT_FALSE(control_of(unknown)->inTransition());
    EXPECT_EQ(rgb_at(shown(unknown), 100, 50), RED);
    CPR_FIELD *quick = image_field(
        IMAGE_SUBTYPE_FIT, {{"effect", make_char("wipe right")}, {"time", make_int(40)}}, 10, 150);
    send(quick, "red.bmp");
    ASSERT_TRUE(control_of(quick)->inTransition());
    EXPECT_EQ(control_of(quick)->transitions().Effect()->stepTime, 20u) << "40 / 50 is 0";
}

TEST_F(ImageFields, ANewPictureEndsARunningTransitionAndStartsFromTheWindow) {
    CPR_FIELD *field = image_field(IMAGE_SUBTYPE_FIT, {{"effect", make_char("wipe right")}});
    CImage *image = control_of(field);
    send(field, "red.bmp");
    step_to(field, 1000 + 14 * 20); // step 15: columns up to 103 are red
    ASSERT_EQ(image->transitions().Effect()->currentStep, 15u);
    send(field, "green.bmp");
    ASSERT_TRUE(image->inTransition());
    EXPECT_EQ(image->transitions().Effect()->currentStep, 1u);
    const QImage now = image->backingImage();
    EXPECT_EQ(rgb_at(now, 3, 50), GREEN);
    EXPECT_EQ(rgb_at(now, 60, 50), RED) << "the first transition's pixels stay";
    EXPECT_NE(rgb_at(now, 150, 50), RED) << "its remaining steps were not painted";
}

TEST_F(ImageFields, AViewFieldTakesItsOffsetAtTheNextPaint) {
    CPR_FIELD *fit = image_field(IMAGE_SUBTYPE_FIT, {});
    EXPECT_EQ(send(fit, "offset_x 5"), 0);
    CPR_FIELD *view = image_field(IMAGE_SUBTYPE_VIEW, {}, 10, 150, 100, 50);
    send(view, "big.bmp");
    EXPECT_EQ(qRed(shown(view).pixel(0, 0)), 0);
    EXPECT_EQ(send(view, "offset_x 5"), 1);
    EXPECT_EQ(send(view, "offset_y 7"), 1);
    EXPECT_EQ(control_of(view)->viewOffset(), QPoint(5, 7));
    const QImage after = shown(view);
    EXPECT_EQ(qRed(after.pixel(0, 0)), 5);
    EXPECT_EQ(qGreen(after.pixel(0, 0)), 7);
}

TEST_F(ImageFields, AFixFieldAlwaysShowsTheMiddleOfAWiderPicture) {
    CPR_FIELD *fix = image_field(IMAGE_SUBTYPE_FIX, {{"offset_x", make_int(40)}}, 10, 10, 100, 50);
    send(fix, "big.bmp");
    EXPECT_EQ(send(fix, "offset_x 3"), 0);
    shown(fix);
    // (299 - 100) / 2 across, (199 - 50) / 2 down.
    EXPECT_EQ(control_of(fix)->viewOffset(), QPoint(99, 74));
}

TEST_F(ImageFields, OnlyAPictureLargerThanTheViewPansAndNeverPastItsEdges) {
    CPR_FIELD *small = image_field(IMAGE_SUBTYPE_VIEW, {});
    send(small, "small.bmp");
    QTest::mousePress(small->control, Qt::LeftButton, {}, QPoint(100, 50));
    QTest::mouseMove(small->control, QPoint(60, 20));
    QTest::mouseRelease(small->control, Qt::LeftButton, {}, QPoint(60, 20));
    EXPECT_EQ(control_of(small)->viewOffset(), QPoint(0, 0));
    EXPECT_EQ(rgb_at(shown(small), 100, 50), position_colour(25, 15) & 0xFFFFFF) << "centred";

    CPR_FIELD *big = image_field(IMAGE_SUBTYPE_VIEW, {}, 10, 150, 100, 50);
    send(big, "big.bmp");
    QTest::mousePress(big->control, Qt::LeftButton, {}, QPoint(50, 25));
    QTest::mouseMove(big->control, QPoint(80, 25));
    EXPECT_EQ(control_of(big)->viewOffset(), QPoint(0, 0)) << "past the left edge";
    QTest::mouseMove(big->control, QPoint(20, 15));
    EXPECT_EQ(control_of(big)->viewOffset(), QPoint(60, 10));
    QTest::mouseMove(big->control, QPoint(-400, -400));
    EXPECT_EQ(control_of(big)->viewOffset(), QPoint(200, 150)) << "past the right and bottom";
    QTest::mouseRelease(big->control, Qt::LeftButton, {}, QPoint(-400, -400));
}

TEST_F(ImageFields, AScalePictureShrinksByTheSmallerRatioAndKeepsOnePixelSides) {
    struct Case {
        int width, height;
        bool bordered;
        ImgRect expected;
    };
    const Case cases[] = {
        {51, 31, false, {75, 35, 125, 65}},     // fits: centred at its size
        {401, 101, false, {0, 24, 198, 73}},    // by the width
        {401, 101, true, {2, 26, 201, 76}},     // a frame moves it in
        {101, 401, true, {88, 2, 115, 102}},    // by the height
        {1, 500, false, {100, -199, 100, 300}}, // one pixel wide: never scaled
        {1, 1, false, {100, 50, 100, 50}},
    };
    for (const Case &c : cases) {
        const ImgRect r = PlaceScaledPicture({0, 0, 200, 100}, c.width, c.height, c.bordered);
        EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}),
                  (std::vector<int>{c.expected.left, c.expected.top, c.expected.right,
                                    c.expected.bottom}))
            << c.width << " x " << c.height << (c.bordered ? " bordered" : "");
    }
}

TEST_F(ImageFields, ADoubleClickReportsTwoAndZero) {
    define_procedure("if_call", "begin\nif_x = x\nif_y = y\nreturn yes\nend");
    CPR_FIELD *field = image_field(IMAGE_SUBTYPE_FIT, {});
    field->function.reset(engine_text_copy("if_call"));
    send(field, "red.bmp");
    QTest::mouseDClick(field->control, Qt::LeftButton, {}, QPoint(30, 40));
    EXPECT_EQ(variable_text("if_x"), "2");
    EXPECT_EQ(variable_text("if_y"), "0");
}

TEST_F(ImageFields, AMissingContainerKeepsThePictureAndAnEmptyTextDeletesIt) {
    CPR_FIELD *field = image_field(IMAGE_SUBTYPE_FIT, {});
    CImage *image = control_of(field);
    send(field, "red.bmp");
    CPV2_Image *picture = image->picture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(send(field, "ImageContainer 99"), 0);
    EXPECT_EQ(image->picture(), picture);
    EXPECT_EQ(image->pictureName(), "red.bmp");
    EXPECT_EQ(send(field, "missing.bmp"), 1);
    EXPECT_EQ(image->picture(), nullptr) << "a picture that does not load is not shown";
    EXPECT_EQ(image->pictureName(), "");
    send(field, "red.bmp");
    EXPECT_EQ(send(field, ""), 1);
    EXPECT_EQ(image->picture(), nullptr);
    EXPECT_NE(field->control, nullptr);
    Symbol *number = make_int(3);
    EXPECT_EQ(image->HandleMessage(number), 0) << "not a text";
    free_value(number);
}

// The user's view: a "fit" field wiping in its picture, grabbed as it goes.
TEST_F(ImageFields, AWipeRightShowsItsRevealEdgeAtEachStep) {
    CPR_FIELD *field =
        image_field(IMAGE_SUBTYPE_FIT, {{"effect", make_char("wipe right")}}, 20, 20, 200, 100);
    show_form();
    send(field, "green.bmp");
    const std::pair<std::uint32_t, int> steps[] = {{1, 7}, {15, 103}, {30, 200}};
    for (const auto &[step, edge] : steps) {
        if (step > 1) step_to(field, 1000 + (step - 1) * 20);
        const QImage grab = form->grab().toImage();
        save_picture(form.get(), ("wipe_step_" + std::to_string(step)).c_str());
        EXPECT_EQ(grab.pixel(20 + edge - 1, 70) & 0xFFFFFF, GREEN) << "step " << step;
        if (edge < 200) {
            EXPECT_NE(grab.pixel(20 + edge, 70) & 0xFFFFFF, GREEN) << "step " << step;
        }
    }
    EXPECT_FALSE(control_of(field)->inTransition());
}
} // namespace
