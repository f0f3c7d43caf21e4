/*
 * Drives radio buttons with real mouse and key events and checks both the button's state and what
 * its script procedure was told. The procedure counts calls, stores the value it received and
 * answers as the variable rb_answer says, so a test can make it accept or refuse a click. The
 * state is read back through a window message, independently of the script side.
 */
#include "field_control_support.h"

#include "fields/attach_table.h"
#include "fields/radio_button.h"
#include "records/gpk_records.h"

#include "app/mero_modeless_dialog.h"
#include "engine/kelgen.h"
#include "platform/gui/controls.h"

#include <QMainWindow>

#include <string>

namespace {

// The procedure counts its calls, keeps the value it was given and answers with rb_answer.
class RadioButtons : public FieldControlTest {
protected:
    void SetUp() override {
        FieldControlTest::SetUp();
        define_procedure("rb_click", "begin\nrb_calls = rb_calls + 1\nrb_seen = v\n"
                                     "if (rb_answer eq \"yes\") return yes\nreturn no\nend");
        // Set anew for each test, so counts start at 0 and a click is accepted unless the test
        // says otherwise.
        set_variable("rb_calls", TYPE_INT, 0, 0, nullptr);
        set_variable("rb_answer", TYPE_CHAR, 0, 0, "yes");
    }
    // The function is set before the control is created, and the control is placed on the
    // fixture's form.
    CPR_FIELD *radio(const char *label, int y) {
        CPR_FIELD *f = new_field(FIELD_RADIO_BOX, label, 10, y, 120);
        f->function.reset(engine_text_copy("rb_click"));
        f->CreateControlOfType(form.get(), 10, y, 120, 0);
        return f;
    }
    static int check_of(CPR_FIELD *f) {
        return int(SendMessage(handle_of(f->control), BM_GETCHECK, 0, 0));
    }
    static void click(CPR_FIELD *f) {
        // The point is relative to the control's own corner, not to the form.
        QTest::mouseClick(f->control, Qt::LeftButton, {}, QPoint(8, 8));
    }
    static int calls() { return value_int(find_variable("rb_calls")); }
    static std::string seen() {
        Symbol *v = find_variable("rb_seen");
        // The value may be a text or a symbol such as yes, which has no text; its name is used
        // then.
        return v && value_text(v) ? value_text(v) : get_symbol_name(v);
    }
};

TEST_F(RadioButtons, EachClickTogglesTheCheckAndReportsTheNewValue) {
    CPR_FIELD *r = radio("One", 10);
    show_form();
    EXPECT_FALSE(r->control->focusPolicy() & Qt::TabFocus) << "no tab stop";
    click(r);
    EXPECT_EQ(check_of(r), BST_CHECKED);
    EXPECT_EQ(calls(), 1);
    EXPECT_EQ(seen(), "yes");
    click(r);
    EXPECT_EQ(check_of(r), BST_UNCHECKED) << "a second click unchecks";
    EXPECT_EQ(calls(), 2);
    EXPECT_EQ(seen(), "no");
}

// The variable starts at no. The refused click still calls the procedure, but variable and button
// both end where they began; the same click with the answer yes changes both.
TEST_F(RadioButtons, ABoundVariableTakesTheValueOnlyOnYes) {
    Symbol *variable = set_variable("rb_bound", TYPE_CHAR, 0, 0, "no");
    CPR_FIELD *r = new_field(FIELD_RADIO_BOX, "One", 10, 10, 120);
    r->function.reset(engine_text_copy("rb_click"));
    r->boundNumber = variable->number;
    r->CreateControlOfType(form.get(), 10, 10, 120, 0);
    // The attachment ties the field to the variable's key, and the test has no meaning without it,
    // hence the ASSERT.
    ASSERT_EQ(AttachFieldToObject(r, AttachKeyOf(variable)), 1);
    show_form();
    set_variable("rb_answer", TYPE_CHAR, 0, 0, "no");
    click(r);
    EXPECT_EQ(calls(), 1);
    EXPECT_STREQ(value_text(variable), "no") << "a no leaves the value";
    EXPECT_EQ(check_of(r), BST_UNCHECKED) << "and the button shows it again";
    set_variable("rb_answer", TYPE_CHAR, 0, 0, "yes");
    click(r);
    EXPECT_STREQ(value_text(variable), "yes");
    EXPECT_EQ(check_of(r), BST_CHECKED);
}

// The verbs alternate between checking and unchecking, so each has to change the state the one
// before left.
TEST_F(RadioButtons, VerbsCheckAndOtherTextsBecomeTheLabel) {
    CPR_FIELD *r = radio("One", 10);
    auto send = [&](const char *text) {
        Symbol *message = make_char(text);
        int result = FieldControl::Of(r->control)->HandleMessage(message);
        // The message is freed by the sender after the call, so the text notify has to survive in
        // the label on its own.
        free_value(message);
        return result;
    };
    const struct {
        const char *text;
        int check;
    } verbs[] = {{"yes", BST_CHECKED},
                 {"no", BST_UNCHECKED},
                 {"select", BST_CHECKED},
                 {"unselect", BST_UNCHECKED}};
    for (const auto &v : verbs) {
        EXPECT_EQ(send(v.text), 1) << v.text;
        EXPECT_EQ(check_of(r), v.check) << v.text;
    }
    // The result is 1 as for a verb, so the label is what shows that the text was not taken as
    // one.
    EXPECT_EQ(send("notify"), 1);
    EXPECT_EQ(GetWindowText(handle_of(r->control)), "notify") << "no verb of a radio button";
    EXPECT_EQ(calls(), 0) << "messages report nothing";
}

// Within the dialog the second of each two clicks is swallowed whole: three clicks give 1, 1 and 2
// calls, and the check goes on, stays on and goes off.
TEST_F(RadioButtons, AModelessDialogReportsTheFirstOfEachTwoNotifications) {
    QMainWindow frame;
    CMeroModelessDialog bar(window, &frame, form.get(), CBRS_ALIGN_TOP);
    CPR_FIELD *r = radio("One", 10);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    click(r);
    EXPECT_EQ(calls(), 1);
    EXPECT_EQ(check_of(r), BST_CHECKED);
    click(r);
    EXPECT_EQ(calls(), 1) << "the second notification of the pair";
    EXPECT_EQ(check_of(r), BST_CHECKED);
    click(r);
    EXPECT_EQ(calls(), 2);
    EXPECT_EQ(check_of(r), BST_UNCHECKED);
    // The form belongs to the fixture. It has to leave the bar and the frame before these locals
    // are destroyed, or Qt would delete it as their child and the fixture would delete it again.
    r->DestroyControl();
    bar.setWidget(nullptr);
    form->setParent(nullptr);
}

// With two fields, both directions end at the second: down is the next field, and up from the
// first wraps round to the last. Focus is put back on the radio button in between.
TEST_F(RadioButtons, ArrowsOutsideAGroupMoveThroughTheForm) {
    CPR_FIELD *a = radio("One", 10);
    CPR_FIELD *b = field_with_control(FIELD_TEXT, "", 10, 40, 120);
    show_form();
    a->control->setFocus();
    QTest::keyClick(a->control, Qt::Key_Down);
    EXPECT_TRUE(b->control->hasFocus()) << "no group: down is the next field";
    a->control->setFocus();
    QTest::keyClick(a->control, Qt::Key_Up);
    EXPECT_TRUE(b->control->hasFocus()) << "up is the previous one, round the end";
    EXPECT_EQ(calls(), 0) << "moving clicks nothing";
}

} // namespace
