/*
 * Drives check box fields through script messages, mouse and keyboard, and checks the check state,
 * caption, focus and bound variable that result. Messages go straight to the control's
 * HandleMessage, whose result tells whether the value was accepted. The click tests bind the box
 * to a variable and a script procedure, and that procedure's answer decides whether the variable
 * takes the new state. Focus tests show the form first, since a hidden widget cannot hold the
 * focus.
 */
#include "field_control_support.h"

#include "fields/check_box.h"
#include "fields/field_values.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"
#include "platform/gui/controls.h"

#include <QCheckBox>

#include <string>

namespace {

using CheckBoxes = FieldControlTest;

int check_of(CPR_FIELD *field) {
    return int(SendMessage(handle_of(field->control), BM_GETCHECK, 0, 0));
}

// The message stays the caller's, so it is freed here once it has been handled. The result is 1
// for an accepted value and 0 for a refused one.
int send_text(CPR_FIELD *field, const char *text) {
    Symbol *message = make_char(text);
    int result = FieldControl::Of(field->control)->HandleMessage(message);
    free_value(message);
    return result;
}

TEST_F(CheckBoxes, VerbsSetTheCheckAndOtherWordsBecomeTheCaption) {
    CPR_FIELD *box = field_with_control(FIELD_CHECK_BOX, "Agree", 10, 10, 120);
    // Built in two steps because the subtype has to be set before the control is created.
    CPR_FIELD *three = new_field(FIELD_CHECK_BOX, "Maybe", 10, 40, 120);
    three->subtype = 3;
    three->CreateControlOfType(form.get(), 10, 40, 120, 0);
    // Rows run in order on the same two boxes. "unknown" follows "select", so the plain box has to
    // drop its check, while the three-state box goes to the middle state.
    const struct {
        const char *text;
        int plain, three_state;
    } verbs[] = {{"yes", BST_CHECKED, BST_CHECKED},
                 {"no", BST_UNCHECKED, BST_UNCHECKED},
                 {"select", BST_CHECKED, BST_CHECKED},
                 {"unknown", BST_UNCHECKED, BST_INDETERMINATE},
                 {"unselect", BST_UNCHECKED, BST_UNCHECKED}};
    for (const auto &v : verbs) {
        EXPECT_EQ(send_text(box, v.text), 1) << v.text;
        EXPECT_EQ(send_text(three, v.text), 1) << v.text;
        EXPECT_EQ(check_of(box), v.plain) << v.text;
        EXPECT_EQ(check_of(three), v.three_state) << v.text;
    }
    EXPECT_EQ(GetWindowText(handle_of(box->control)), "Agree") << "verbs leave the caption";

    send_text(box, "yes");
    // Verbs match in exact case, so "Yes" is a caption. "notify" below shows that a verb must be
    // the whole word, not just the "no" at its start.
    EXPECT_EQ(send_text(box, "Yes"), 1);
    EXPECT_EQ(GetWindowText(handle_of(box->control)), "Yes");
    EXPECT_EQ(check_of(box), BST_CHECKED) << "a caption leaves the check";
    EXPECT_EQ(send_text(box, "notify"), 1);
    EXPECT_EQ(GetWindowText(handle_of(box->control)), "notify");

    // Only text is taken: a number and an empty text are both refused with 0.
    Symbol *number = make_int(1);
    EXPECT_EQ(FieldControl::Of(box->control)->HandleMessage(number), 0);
    free_value(number);
    EXPECT_EQ(send_text(box, ""), 0) << "no text";

    EXPECT_EQ(send_text(box, "inactivate"), 1);
    EXPECT_FALSE(box->control->isEnabled());
    EXPECT_EQ(send_text(box, "activate"), 1);
    EXPECT_TRUE(box->control->isEnabled());
}

TEST_F(CheckBoxes, InputAndEndMoveTheFocusAndEscapeIsCancel) {
    CPR_FIELD *box = field_with_control(FIELD_CHECK_BOX, "Agree", 10, 10, 120);
    show_form();
    EXPECT_EQ(send_text(box, "input"), 1);
    EXPECT_TRUE(box->control->hasFocus());
    EXPECT_EQ(send_text(box, "end"), 1);
    EXPECT_TRUE(form->hasFocus()) << "the window that holds the box";

    box->control->setFocus();
    QTest::keyClick(box->control, Qt::Key_Escape);
    // Runs the waiting messages first, so that the command sent by Escape has been recorded before
    // the count is checked.
    pump_pending_messages();
    ASSERT_EQ(recorded_commands().size(), 1u);
    EXPECT_EQ(recorded_commands()[0].wparam, WParam(IDCANCEL));
}

// The procedure answers with the text of cb_answer: a logical word, or a window command.
class CheckBoxClicks : public CheckBoxes {
protected:
    // Binding and function are set before the control is created, and the attachment comes last
    // because it needs the finished control. The procedure counts its runs in cb_calls and returns
    // an unrecognised answer as plain text.
    void SetUp() override {
        CheckBoxes::SetUp();
        define_procedure("cb_click", "begin\ncb_calls = cb_calls + 1\nif (cb_answer eq \"yes\") "
                                     "return yes\nif (cb_answer eq \"no\") return no\n"
                                     "if (cb_answer eq \"unknown\") return unknown\n"
                                     "return cb_answer\nend");
        set_variable("cb_calls", TYPE_INT, 0, 0, nullptr);
        variable = set_variable("cb_bound", TYPE_CHAR, 0, 0, "no");
        box = new_field(FIELD_CHECK_BOX, "Agree", 10, 10, 120);
        box->boundNumber = variable->number;
        box->function.reset(engine_text_copy("cb_click"));
        box->CreateControlOfType(form.get(), 10, 10, 120, 0);
        ASSERT_EQ(AttachFieldToObject(box, AttachKeyOf(variable)), 1);
    }
    void click() { QTest::mouseClick(box->control, Qt::LeftButton, {}, QPoint(8, 8)); }

    Symbol *variable = nullptr;
    CPR_FIELD *box = nullptr;
};

// The refusing answers come first, so each of them starts from "no" and must bring the clicked box
// back to unchecked. "yes" is last because it changes the variable. The running count shows that
// each click runs the procedure exactly once.
TEST_F(CheckBoxClicks, OnlyAYesLetsTheVariableTakeTheBoxsValue) {
    show_form();
    const struct {
        const char *answer;
        const char *variable;
        int check;
    } cases[] = {{"no", "no", BST_UNCHECKED},
                 {"unknown", "no", BST_UNCHECKED},
                 {"cb_no_such_command", "no", BST_UNCHECKED},
                 {"yes", "yes", BST_CHECKED}};
    int calls = 0;
    for (const auto &c : cases) {
        set_variable("cb_answer", TYPE_CHAR, 0, 0, c.answer);
        click();
        EXPECT_EQ(value_int(find_variable("cb_calls")), ++calls) << c.answer;
        EXPECT_STREQ(value_text(variable), c.variable) << c.answer;
        EXPECT_EQ(check_of(box), c.check) << c.answer << ": the box shows the variable";
    }
}

TEST_F(CheckBoxClicks, OnACanvasTheMouseReachesTheWindowsEventsFirst) {
    define_procedure("cb_mouse", "begin\ncb_mouse_calls = cb_mouse_calls + 1\n"
                                 "cb_clicks_seen = cb_calls\nreturn yes\nend");
    set_variable("cb_mouse_calls", TYPE_INT, 0, 0, nullptr);
    // Starts at -1, so a final 0 proves that the mouse procedure ran and copied cb_calls while it
    // was still 0. Every mouse event overwrites it, which leaves the value seen at the last one.
    set_variable("cb_clicks_seen", TYPE_INT, -1, 0, nullptr);
    set_variable("cb_answer", TYPE_CHAR, 0, 0, "yes");
    window->mouseProc = engine_text_copy("cb_mouse");
    GpkObject object;
    box->canvasObject = &object;
    show_form();
    click();
    // The canvas object is local to this test, and the procedure name was allocated here, so both
    // are detached before the fixture tears down.
    box->canvasObject = nullptr;
    engine_free(window->mouseProc);
    window->mouseProc = nullptr;
    EXPECT_GE(value_int(find_variable("cb_mouse_calls")), 2) << "press and release";
    EXPECT_EQ(value_int(find_variable("cb_clicks_seen")), 0)
        << "the window heard of the release before the click event ran";
    EXPECT_EQ(value_int(find_variable("cb_calls")), 1);
    EXPECT_EQ(check_of(box), BST_CHECKED);
}

TEST_F(CheckBoxes, TheBoxTakingTheFocusLosesThePushedLook) {
    CPR_FIELD *first = field_with_control(FIELD_CHECK_BOX, "One", 10, 10, 120);
    CPR_FIELD *second = field_with_control(FIELD_CHECK_BOX, "Two", 10, 40, 120);
    show_form();
    first->control->setFocus();
    // Gives the second box the pushed look without a mouse press, so only the focus change can
    // take it away.
    SendMessage(handle_of(second->control), BM_SETSTATE, 1, 0);
    ASSERT_TRUE(static_cast<QCheckBox *>(second->control)->isDown());
    second->control->setFocus();
    EXPECT_FALSE(static_cast<QCheckBox *>(second->control)->isDown());
}

} // namespace
