#include "field_control_support.h"

#include "app/windows/font_cache.h"
#include "engine/script_values.h"
#include "platform/gui/controls.h"
#include "platform/gui/fonts.h"

#include <QImage>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

namespace {

using FieldControls = FieldControlTest;

TEST_F(FieldControls, ButtonTakesTextsAndIgnoresOtherValues) {
    CPR_FIELD *button = field_with_control(FIELD_BUTTON, "Go", 10, 10);
    FieldControl *control = FieldControl::Of(button->control);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(GetWindowText(handle_of(button->control)), "Go");
    Symbol *number = make_int(5);
    EXPECT_EQ(control->HandleMessage(number), 0);
    free_value(number);
    EXPECT_EQ(control->HandleMessage(nullptr), 0);

    const Font *font = GetCachedFont(window, "Arial#12#Bold#0#0#0", 0);
    ASSERT_NE(font, nullptr);
    Symbol *font_message = make_char("font Arial#12#Bold#0#0#0");
    EXPECT_EQ(control->HandleMessage(font_message), 1);
    free_value(font_message);
    EXPECT_EQ(button->control->font(), font->qfont);
    EXPECT_EQ(GetWindowText(handle_of(button->control)), "Go") << "only the font changes";

    const struct {
        const char *text;
        int result;
        bool enabled;
    } verbs[] = {
        {"inactivate", 1, false}, {"activate", 1, true}, {"notify", 0, true}, {"Stop", 1, true}};
    for (const auto &v : verbs) {
        Symbol *message = make_char(v.text);
        EXPECT_EQ(control->HandleMessage(message), v.result) << v.text;
        free_value(message);
        EXPECT_EQ(button->control->isEnabled(), v.enabled) << v.text;
    }
    EXPECT_EQ(GetWindowText(handle_of(button->control)), "Stop");
}

TEST_F(FieldControls, DefaultButtonTakesIdOneAndGivesItsPoolIdBack) {
    const std::uint16_t next = AllocControlId();
    FreeControlId(next);
    CPR_FIELD *button = new_field(FIELD_BUTTON, "OK", 10, 10);
    button->subtype = 1;
    button->CreateControlOfType(form.get(), 10, 10, 80, 0);
    EXPECT_EQ(button->childId, 1);
    EXPECT_EQ(GetDlgCtrlID(handle_of(button->control)), 1);
    EXPECT_EQ(AllocControlId(), next) << "the pool id it took went back";

    CPR_FIELD *plain = field_with_control(FIELD_BUTTON, "Other", 10, 40);
    EXPECT_EQ(plain->childId, next + 1);
    plain->DestroyControl();
    EXPECT_EQ(AllocControlId(), next + 1) << "a destroyed control's id is free again";
}

TEST_F(FieldControls, EscapePostsCancelToTheParentAndTabNeverReachesTheText) {
    CPR_FIELD *first = field_with_control(FIELD_TEXT, "", 10, 10, 120);
    CPR_FIELD *second = field_with_control(FIELD_TEXT, "", 10, 50, 120);
    show_form();
    first->control->setFocus();
    QTest::keyClick(first->control, Qt::Key_Escape);
    pump_pending_messages();
    ASSERT_EQ(recorded_commands().size(), 1u);
    EXPECT_EQ(recorded_commands()[0].wparam, WParam(2));

    QTest::keyClicks(first->control, "ab");
    QTest::keyClick(first->control, Qt::Key_Tab);
    EXPECT_EQ(GetWindowText(handle_of(first->control)), "ab") << "no tab in the text";
    EXPECT_TRUE(second->control->hasFocus());
    QTest::keyClick(second->control, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(first->control->hasFocus()) << "Shift+Tab goes back";
    EXPECT_EQ(SendMessage(handle_of(first->control), WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS,
              DLGC_WANTALLKEYS);
}

TEST_F(FieldControls, ClickCallsTheFieldProcedureWithTheEventArguments) {
    define_procedure("fc_click", "begin\nfc_v = v\nfc_calls = fc_calls + 1\nreturn yes\nend");
    set_variable("fc_calls", TYPE_INT, 0, 0, nullptr);
    CPR_FIELD *button = field_with_control(FIELD_BUTTON, "Press", 10, 10);
    button->function.reset(engine_text_copy("fc_click"));
    show_form();
    QTest::mouseClick(button->control, Qt::LeftButton, {}, QPoint(7, 5));
    EXPECT_EQ(value_int(find_variable("fc_calls")), 1);
    EXPECT_STREQ(value_text(find_variable("fc_v")), "Press");
    Symbol **args = window->eventArgs;
    EXPECT_EQ(args[0], window->scriptObject);
    EXPECT_EQ(value_type(args[2]), TYPE_INT);
    EXPECT_EQ(value_type(args[3]), TYPE_INT);
    EXPECT_EQ(args[4], MUSYM);
    EXPECT_EQ(args[5], button->object);
    for (int i = 6; i < 10; ++i)
        EXPECT_EQ(args[i], MUSYM) << i;
}

} // namespace

namespace {

// Non-background pixels inside the rectangle of a grab.
int inked_pixels(const QImage &image, const QRect &r, QRgb background) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (image.pixel(x, y) != background) ++n;
    return n;
}

TEST_F(FieldControls, DialogFormShowsEachControlAtItsPlaceAndTabsInListOrder) {
    LayoutBox &form_box = *window->layoutBox;
    form_box.charWidth = 8;
    form_box.lineHeight = 16;
    form_box.width = 400;
    CPR_FIELD *name = new_field(FIELD_TEXT, "Name", 100, 10, 160, 22);
    CPR_FIELD *check = new_field(FIELD_CHECK_BOX, "Hello", 100, 44, 0, 0);
    CPR_FIELD *ok = new_field(FIELD_BUTTON, "OK", 100, 70, 0, 0);
    ok->subtype = 1;
    for (CPR_FIELD *f : {name, check, ok}) {
        f->box->scale = SCALE_PIXEL;
        f->box->charWidth = 8;
    }
    int column = 0, row = 0;
    std::vector<QRect> places;
    // Sizes chosen by the flow are halved in dialog kind: the check box is 7 cells and twice
    // its cell width, the button 10 cells, both one line high.
    const QRect expected[] = {{100, 10, 160, 22}, {100, 44, 36, 13}, {100, 70, 40, 13}};
    for (CPR_FIELD *f : {name, check, ok}) {
        int x = 0, y = 0, width = 0;
        f->ComputeLayout(&column, &row, &x, &y, &width);
        f->CreateControlOfType(form.get(), x, y, width, 0);
        places.emplace_back(x, y, width, f->box->height);
    }
    show_form();
    const QImage picture = form->grab().toImage();
    save_picture(form.get(), "dialog_form");
    const QRgb background = picture.pixel(picture.width() - 1, picture.height() - 1);
    const CPR_FIELD *fields_in_order[] = {name, check, ok};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(places[i], expected[i]) << i;
        EXPECT_EQ(fields_in_order[i]->control->geometry(), places[i]) << i;
        EXPECT_GT(inked_pixels(picture, places[i], background), 0) << i;
    }
    ASSERT_NE(name->captionControl, nullptr);
    EXPECT_LT(name->captionControl->geometry().right(), 100) << "the caption ends before x";
    EXPECT_GT(inked_pixels(picture, name->captionControl->geometry(), background), 0);
    EXPECT_EQ(ok->childId, 1);

    name->control->setFocus();
    QTest::keyClick(name->control, Qt::Key_Tab);
    EXPECT_TRUE(check->control->hasFocus());
    QTest::keyClick(check->control, Qt::Key_Tab);
    EXPECT_TRUE(ok->control->hasFocus());
    QTest::keyClick(ok->control, Qt::Key_Tab);
    EXPECT_TRUE(name->control->hasFocus());
}

} // namespace
