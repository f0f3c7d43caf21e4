#include "field_control_support.h"

#include "app/windows/font_cache.h"
#include "platform/gui/controls.h"
#include "platform/gui/fonts.h"

#include <QLineEdit>
#include <QPushButton>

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
