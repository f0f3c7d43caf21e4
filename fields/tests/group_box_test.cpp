/*
 * Checks the group box field in its two forms, chosen by the global OsVersionClass: an owner-drawn
 * rounded frame the page shows through, and a plain QGroupBox. The drawn form is judged by single
 * pixels of a grab of the form, compared with the page colour and the system shadow colour. Other
 * tests send caption messages, click through the box to a button beneath, and put the box round
 * check boxes and a combo box.
 */
#include "field_control_support.h"

#include "fields/group_box.h"

#include "app/merownd_app.h"
#include "platform/gui/controls.h"
#include "platform/gui/draw_types.h"
#include "platform/gui/system_tables.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QPalette>

namespace {

// A colour unlike the frame's shadow, so that one pixel tells page from frame.
const QColor page_colour(255, 240, 192);

class GroupBoxes : public FieldControlTest {
protected:
    void SetUp() override {
        FieldControlTest::SetUp();
        // The class is a global the tests overwrite; TearDown puts the saved value back so that it
        // does not leak into other tests.
        saved_class = OsVersionClass;
        QPalette palette = form->palette();
        palette.setColor(QPalette::Window, page_colour);
        form->setPalette(palette);
        form->setAutoFillBackground(true);
    }
    void TearDown() override {
        OsVersionClass = saved_class;
        FieldControlTest::TearDown();
    }
    CPR_FIELD *group_field(const char *caption, int x, int y, int width, int height,
                           bool transparent) {
        CPR_FIELD *field = new_field(FIELD_GROUP_BOX, caption, x, y, width, height);
        field->transparent = transparent;
        // The height passed is 0, yet the tests find the bottom edge at y + 120 - 1: the box takes
        // its height from the field.
        field->CreateControlOfType(form.get(), x, y, width, 0);
        return field;
    }
    std::int32_t saved_class = 0;
};

QRgb system_rgb(int index) {
    // Pixels of a grab are read with full alpha, so the system colour needs it too before the two
    // can be equal.
    return color_to_rgb(GetSysColor(index)) | 0xFF000000u;
}

TEST_F(GroupBoxes, OnTheThemedClassATransparentBoxDrawsARoundedFrameCutUnderItsCaption) {
    OsVersionClass = OS_CLASS_THEMED;
    CPR_FIELD *group = group_field("Options", 20, 20, 200, 120, true);
    ASSERT_NE(group->control, nullptr);
    EXPECT_EQ(qobject_cast<QGroupBox *>(group->control), nullptr) << "owner-drawn";
    EXPECT_EQ(group->transparent, 1);
    show_form();
    save_picture(form.get(), "group_box_drawn");
    const QImage picture = form->grab().toImage();
    const QRgb shadow = system_rgb(COLOR_BTNSHADOW);
    const QRgb page = page_colour.rgb();
    const int caption_height = QFontMetrics(group->control->font()).height();
    // The top edge runs through the middle of the caption, not along the top of the control: a
    // caption 16 pixels high puts it at 20 + 8 = 28.
    const int frame_top = 20 + caption_height / 2;
    const int frame_bottom = 20 + 120 - 1;
    EXPECT_EQ(picture.pixel(20, 80), shadow) << "left edge";
    EXPECT_EQ(picture.pixel(20 + 199, 80), shadow) << "right edge";
    EXPECT_EQ(picture.pixel(120, frame_bottom), shadow) << "bottom edge";
    EXPECT_EQ(picture.pixel(200, frame_top), shadow) << "top edge past the caption";
    // The two straight edges would meet in this pixel if the corner were square.
    EXPECT_NE(picture.pixel(20, frame_top), shadow) << "rounded corner";
    EXPECT_EQ(picture.pixel(120, 80), page) << "the page shows through";
    int frame_pixels_under_caption = 0;
    const int caption_width = QFontMetrics(group->control->font()).horizontalAdvance("Options");
    // Walks the top edge across the caption: a caption 40 pixels wide gives x from 27 to 69, and
    // no pixel there may have the frame's colour.
    for (int x = 20 + 7; x < 20 + 6 + caption_width + 4; ++x)
        if (picture.pixel(x, frame_top) == shadow) ++frame_pixels_under_caption;
    EXPECT_EQ(frame_pixels_under_caption, 0) << "the frame stops at the caption";
}

TEST_F(GroupBoxes, ElsewhereItIsAPlainGroupBoxThatIsNoLongerTransparent) {
    OsVersionClass = OS_CLASS_BASIC;
    CPR_FIELD *group = group_field("Options", 20, 20, 200, 120, true);
    EXPECT_NE(qobject_cast<QGroupBox *>(group->control), nullptr);
    // Creating the control clears the flag that group_field had set on the field.
    EXPECT_EQ(group->transparent, 0);
    Symbol *caption = make_char("Choices");
    EXPECT_EQ(FieldControl::Of(group->control)->HandleMessage(caption), 1);
    free_value(caption);
    EXPECT_EQ(GetWindowText(handle_of(group->control)), "Choices");
    Symbol *number = make_int(3);
    // A text becomes the caption and answers 1; a number is not taken and answers 0.
    EXPECT_EQ(FieldControl::Of(group->control)->HandleMessage(number), 0);
    free_value(number);
}

TEST_F(GroupBoxes, AClickInsideReachesTheControlBelow) {
    for (std::int32_t os_class : {OS_CLASS_THEMED, OS_CLASS_BASIC}) {
        CPR_FIELD *button = field_with_control(FIELD_BUTTON, "Below", 60, 60, 80, 24);
        // Created after the button and so stacked above it; without click-through the group would
        // swallow the click.
        CPR_FIELD *group = group_field("Box", 20, 20, 200, 120, true);
        OsVersionClass = os_class;
        int clicks = 0;
        QObject::connect(static_cast<QAbstractButton *>(button->control), &QAbstractButton::clicked,
                         [&clicks] { ++clicks; });
        show_form();
        // The click goes to the window, not to the button widget, so Qt itself finds the receiver.
        // (100, 72) lies inside both the button, 60..139 by 60..83, and the group.
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, QPoint(100, 72));
        EXPECT_EQ(clicks, 1) << os_class;
        // Both controls go before the next round, which puts new ones in the same places.
        group->DestroyControl();
        button->DestroyControl();
    }
}

TEST_F(GroupBoxes, ADialogShowsTheCheckStatesTheComboAndTheRoundedFrame) {
    OsVersionClass = OS_CLASS_THEMED;
    CPR_FIELD *group = group_field("Preferences", 10, 10, 300, 200, true);
    CPR_FIELD *checked = field_with_control(FIELD_CHECK_BOX, "Checked", 30, 40, 150);
    CPR_FIELD *maybe = new_field(FIELD_CHECK_BOX, "Indeterminate", 30, 70, 150);
    // Set before the control is created, which is why this box is not made by field_with_control
    // like the other two.
    maybe->subtype = 3;
    maybe->CreateControlOfType(form.get(), 30, 70, 150, 0);
    CPR_FIELD *unchecked = field_with_control(FIELD_CHECK_BOX, "Unchecked", 30, 100, 150);
    CPR_FIELD *combo = new_field(FIELD_COMBO_BOX, "", 30, 140, 160, 120);
    combo->style = 2;
    combo->CreateControlOfType(form.get(), 30, 140, 160, 0);
    for (auto [field, text] : {std::pair{checked, "yes"}, {maybe, "unknown"}, {unchecked, "no"}}) {
        Symbol *value = make_char(text);
        FieldControl::Of(field->control)->HandleMessage(value);
        free_value(value);
    }
    Symbol *lines = make_text("Red\nGreen\nBlue");
    FieldControl::Of(combo->control)->HandleMessage(lines);
    free_value(lines);
    // The text with line breaks filled the list; this one without a break picks a line and leaves
    // the three in place, as the dropped list shows at the end.
    Symbol *choice = make_char("Green");
    FieldControl::Of(combo->control)->HandleMessage(choice);
    free_value(choice);
    // The group goes beneath the fields it surrounds, so that its widget cannot cover them in the
    // grab.
    group->control->lower();
    show_form();
    save_picture(form.get(), "dialog_boxes");
    const QImage picture = form->grab().toImage();
    EXPECT_EQ(SendMessage(handle_of(checked->control), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessage(handle_of(maybe->control), BM_GETCHECK, 0, 0), BST_INDETERMINATE);
    EXPECT_EQ(SendMessage(handle_of(unchecked->control), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(static_cast<QComboBox *>(combo->control)->currentText(), "Green");
    EXPECT_EQ(picture.pixel(10, 120), system_rgb(COLOR_BTNSHADOW)) << "the frame's left edge";
    // Inside the group, which spans 10..309, but right of the check boxes, which end at 179, and
    // above the combo box at 140.
    EXPECT_EQ(picture.pixel(250, 120), page_colour.rgb()) << "the page inside the frame";
    // The three boxes differ where their marks are.
    const QImage a = picture.copy(checked->control->geometry().adjusted(0, 0, -120, 0));
    // The boxes are 150 wide; taking off 120 leaves the left 30 pixels, where the mark is drawn.
    const QImage b = picture.copy(maybe->control->geometry().adjusted(0, 0, -120, 0));
    const QImage c = picture.copy(unchecked->control->geometry().adjusted(0, 0, -120, 0));
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_NE(a, c);

    // Opened only after the dialog was grabbed. The list is a window of its own, so it is waited
    // for and grabbed separately.
    SendMessage(handle_of(combo->control), CB_SHOWDROPDOWN, 1, 0);
    QWidget *list = static_cast<QComboBox *>(combo->control)->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    save_picture(list->window(), "dialog_boxes_list");
    const QImage dropped = list->window()->grab().toImage();
    EXPECT_GE(dropped.height(), 3 * QFontMetrics(combo->control->font()).height())
        << "the list shows its three lines";
    SendMessage(handle_of(combo->control), CB_SHOWDROPDOWN, 0, 0);
}

} // namespace
