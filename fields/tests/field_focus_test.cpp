/*
 * Drives keyboard focus and input checking on a form of real controls. A test builds its fields
 * through the base fixture, may attach a script procedure to one, calls show_form, and then sends
 * focus, key or mouse events. The results are read from three places: which widget has the focus,
 * which field FieldUnderValidation names, and the script variables in which the procedures count
 * their calls. The order matters: giving a field the focus is what starts its validation, so a
 * test must do that before it types into the field or tries to leave it.
 */
#include "field_control_support.h"

#include "engine/script_values.h"
#include "fields/field_focus.h"
#include "fields/window_fields.h"

#include "platform/gui/beep.h"
#include "platform/gui/controls.h"

#include <QLineEdit>

#include <vector>

namespace {

// The procedures run as script text and cannot touch C++ members, so they report through the
// script variables ff_checks and ff_clicks. SetUp puts both back to 0 for each test, which lets
// the tests compare absolute counts.
class FieldFocus : public FieldControlTest {
protected:
    void SetUp() override {
        FieldControlTest::SetUp();
        // The window needs a script object of its own because the radio test keeps the selected
        // member of its group in a slot there.
        window->scriptObject = fresh_object("ff_form");
        set_variable("ff_checks", TYPE_INT, 0, 0, nullptr);
        set_variable("ff_clicks", TYPE_INT, 0, 0, nullptr);
        define_procedure("ff_click", "begin\nff_clicks = ff_clicks + 1\nreturn yes\nend");
    }
    void TearDown() override {
        // A test may end while a field is still being validated and the input filter is installed,
        // as the one with the answer unknown does. The hooks therefore go before the base class
        // takes down its part.
        CPR_FIELD::RemoveInputHooks();
        FieldControlTest::TearDown();
    }
    // A procedure that counts its calls and answers the word.
    void answering(CPR_FIELD *field, const char *name, const char *answer) {
        // With the answer "yes" the text becomes begin, ff_checks = ff_checks + 1, return yes,
        // end, each on its own line. The count goes up before the answer is given, so refused
        // attempts are counted too.
        define_procedure(name, std::string("begin\nff_checks = ff_checks + 1\nreturn ") + answer +
                                   "\nend");
        // The field owns its copy of the name. A second call for the same field replaces the first
        // procedure, which lets a test change the answer halfway.
        field->function.reset(engine_text_copy(name));
    }
    int checks() { return value_int(find_variable("ff_checks")); }
    int clicks() { return value_int(find_variable("ff_clicks")); }
};

TEST_F(FieldFocus, TabWrapsToTheFirstStopPassingFieldsThatAreNone) {
    // Placed before First, so that a search that wraps to the start meets the group box and has to
    // step over it.
    CPR_FIELD *group = field_with_control(FIELD_GROUP_BOX, "Group", 200, 10);
    CPR_FIELD *first = field_with_control(FIELD_BUTTON, "First", 10, 10);
    CPR_FIELD *hidden = field_with_control(FIELD_BUTTON, "Hidden", 10, 40);
    CPR_FIELD *other_side = field_with_control(FIELD_BUTTON, "Other", 10, 70);
    CPR_FIELD *last = field_with_control(FIELD_BUTTON, "Last", 10, 100);
    // Comes after Last, so moving on from Last meets the label before the search wraps.
    new_field(FIELD_LABEL, "Label", 10, 130);
    hidden->hidden = 1;
    hidden->control->hide();
    other_side->canvasSide = 2;
    show_form();
    ASSERT_NE(group->control, nullptr);
    last->control->setFocus();
    last->FocusNext();
    EXPECT_TRUE(first->control->hasFocus());
    first->FocusPrevious();
    EXPECT_TRUE(last->control->hasFocus()) << "backwards past the start to the last";
}

TEST_F(FieldFocus, OnlyTheSelectedRadioMemberIsAStopAndArrowsWrap) {
    CPR_FIELD *before = field_with_control(FIELD_BUTTON, "Before", 10, 10);
    std::vector<CPR_FIELD *> members;
    for (int i = 0; i < 3; ++i) {
        members.push_back(field_with_control(FIELD_RADIO_BOX, "R", 10, 40 + 30 * i));
        // Members belong together because their radio_group slots hold the same text, not because
        // of their position on the form.
        put_slot(members.back()->object, "radio_group", make_char("ff_group"));
    }
    // The selection is kept in the window's script object, in a slot named after the group whose
    // value is the selected member's object. Here that is the second member, so members[0] answers
    // 0 and members[1] answers 1.
    def_slot(window->scriptObject, "ff_group", members[1]->object, YESSYM, MUSYM);
    EXPECT_EQ(CPR_FIELD::IsGroupSelection(members[0]), 0);
    EXPECT_EQ(CPR_FIELD::IsGroupSelection(members[1]), 1);
    // A field outside any group counts as selected, which keeps ordinary fields among the Tab
    // stops.
    EXPECT_EQ(CPR_FIELD::IsGroupSelection(before), 1);
    show_form();
    before->control->setFocus();
    // The next field in order is members[0], but it is not the group's selection, so the focus
    // goes past it to members[1].
    before->FocusNext();
    EXPECT_TRUE(members[1]->control->hasFocus());
    QTest::keyClick(members[1]->control, Qt::Key_Right);
    EXPECT_TRUE(members[2]->control->hasFocus());
    QTest::keyClick(members[2]->control, Qt::Key_Down);
    EXPECT_TRUE(members[0]->control->hasFocus()) << "past the last member to the first";
    // Codes 39 and 40 step forward and 37 steps back, with wrapping at both ends: from members[2]
    // forward to members[0], and from members[0] back to members[2]. Another code, or a field
    // without a group, gives null.
    EXPECT_EQ(CPR_FIELD::FindRadioNeighbour(39, members[2]), members[0]);
    EXPECT_EQ(CPR_FIELD::FindRadioNeighbour(37, members[0]), members[2]);
    EXPECT_EQ(CPR_FIELD::FindRadioNeighbour(40, members[0]), members[1]);
    EXPECT_EQ(CPR_FIELD::FindRadioNeighbour(13, members[0]), nullptr);
    EXPECT_EQ(CPR_FIELD::FindRadioNeighbour(39, before), nullptr);
}

// Holds the procedure that SetWindowProc replaced. state_recording_proc forwards to it, so it must
// be set before the button gets messages that matter.
WindowProc kept_button_proc = nullptr;
std::vector<WParam> &button_states() {
    static std::vector<WParam> states;
    return states;
}
// Notes the wparam of each BM_SETSTATE, 1 for pressed and 0 for released, and then passes the
// message on, so the button still reacts as usual.
LResult state_recording_proc(WindowHandle w, MessageId m, WParam wp, LParam lp) {
    if (m == BM_SETSTATE) button_states().push_back(wp);
    return CallWindowProc(kept_button_proc, w, m, wp, lp);
}

TEST_F(FieldFocus, EnterMovesOnOrPressesTheDefaultButtonOnce) {
    CPR_FIELD *a = field_with_control(FIELD_TEXT, "", 10, 10, 120);
    CPR_FIELD *b = field_with_control(FIELD_TEXT, "", 10, 40, 120);
    show_form();
    a->control->setFocus();
    QTest::keyClick(a->control, Qt::Key_Return);
    EXPECT_TRUE(b->control->hasFocus()) << "no default button: like Tab";
    EXPECT_TRUE(recorded_commands().empty());

    // From here on the form has a default button. It joins a form that is already visible, so it
    // has to be created and then shown by itself; Qt leaves a child added to a visible parent
    // hidden until then.
    CPR_FIELD *ok = new_field(FIELD_BUTTON, "OK", 10, 80);
    // Subtype 1 is what makes Enter in another field press this button.
    ok->subtype = 1;
    ok->CreateControlOfType(form.get(), 10, 80, 80, 0);
    ok->control->show();
    button_states().clear();
    kept_button_proc = SetWindowProc(handle_of(ok->control), state_recording_proc);
    // The focus is still in b from the first half, so the press reaches OK without the button
    // having the focus.
    QTest::keyClick(b->control, Qt::Key_Return);
    EXPECT_EQ(button_states(), (std::vector<WParam>{1, 0})) << "pressed, then released";
    // The two state changes together must give a single command; a count of 2 would mean that the
    // button's action ran twice.
    ASSERT_EQ(recorded_commands().size(), 1u);
    EXPECT_EQ(LOWORD(recorded_commands()[0].wparam), 1);
    EXPECT_EQ(recorded_commands()[0].lparam, LParam(handle_of(ok->control)));
}

TEST_F(FieldFocus, UnknownKeepsTheFocusWithTheWholeTextSelected) {
    CPR_FIELD *text = field_with_control(FIELD_TEXT, "", 10, 10, 120);
    CPR_FIELD *next = field_with_control(FIELD_BUTTON, "Next", 10, 40);
    answering(text, "ff_unknown", "unknown");
    show_form();
    text->control->setFocus();
    // Taking the focus has made this the field under validation and installed the filter. Without
    // that the Tab below would be an ordinary focus change and the procedure would not run.
    ASSERT_EQ(FieldUnderValidation.field, text);
    EXPECT_TRUE(InputFilterInstalled());
    QTest::keyClicks(text->control, "typed");
    QTest::keyClick(text->control, Qt::Key_Tab);
    EXPECT_EQ(checks(), 1);
    EXPECT_TRUE(text->control->hasFocus());
    EXPECT_FALSE(next->control->hasFocus());
    // With all of the text selected, the next thing typed replaces the refused value.
    EXPECT_EQ(static_cast<QLineEdit *>(text->control)->selectedText(), "typed");
    EXPECT_EQ(FieldUnderValidation.field, text) << "still validating";
}

TEST_F(FieldFocus, NoStoresTheValueAndGivesTheFocusToTheParent) {
    CPR_FIELD *text = field_with_control(FIELD_TEXT, "", 10, 10, 120);
    CPR_FIELD *next = field_with_control(FIELD_BUTTON, "Next", 10, 40);
    Symbol *bound = set_variable("ff_bound", TYPE_CHAR, 0, 0, "before");
    // Binds the field to the script variable. It starts as "before", so finding "kept" in it later
    // proves that the value was stored although the answer was no.
    text->boundNumber = bound->number;
    answering(text, "ff_no", "no");
    show_form();
    text->control->setFocus();
    QTest::keyClicks(text->control, "kept");
    text->FocusNext();
    EXPECT_EQ(checks(), 1);
    EXPECT_STREQ(value_text(bound), "kept");
    // The answer no ends the validation but does not let the move go ahead: neither this field nor
    // the next one has the focus afterwards.
    EXPECT_FALSE(text->control->hasFocus());
    EXPECT_FALSE(next->control->hasFocus());
    EXPECT_EQ(FieldUnderValidation.field, nullptr);
}

TEST_F(FieldFocus, PreFunctionNoRefusesTheFocus) {
    CPR_FIELD *text = field_with_control(FIELD_TEXT, "", 10, 10, 120);
    define_procedure("ff_pre_no", "return no");
    // This procedure runs when the field is about to receive the focus, unlike function, which
    // runs when it is left. A refusal here means that validation never starts, so no filter is
    // installed either.
    text->preFunction.reset(engine_text_copy("ff_pre_no"));
    show_form();
    text->control->setFocus();
    EXPECT_FALSE(text->control->hasFocus());
    EXPECT_EQ(FieldUnderValidation.field, nullptr);
    EXPECT_FALSE(InputFilterInstalled());
}

// Records the key presses that get past the application's filters to the widget.
class KeyRecorder : public QObject {
public:
    std::vector<int> keys;
    bool eventFilter(QObject *, QEvent *e) override {
        auto *key = static_cast<QKeyEvent *>(e);
        // QTest sends a press of the modifier key itself before a combination such as Ctrl+Tab.
        // Those presses are left out so that the list shows just the keys under test.
        const bool modifier = key->key() == Qt::Key_Control || key->key() == Qt::Key_Alt ||
                              key->key() == Qt::Key_Shift;
        if (e->type() == QEvent::KeyPress && !modifier) keys.push_back(key->key());
        // Returning false lets the event go on to the widget, so recording does not change what
        // the key does.
        return false;
    }
};

TEST_F(FieldFocus, WhileValidatingWindowKeysAreSwallowedAndEscapePasses) {
    CPR_FIELD *text = field_with_control(FIELD_TEXT, "", 10, 10, 120);
    answering(text, "ff_yes", "yes");
    show_form();
    text->control->setFocus();
    ASSERT_EQ(FieldUnderValidation.field, text);
    KeyRecorder recorder;
    text->control->installEventFilter(&recorder);
    QTest::keyClick(text->control, Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyClick(text->control, Qt::Key_F10);
    QTest::keyClick(text->control, Qt::Key_F4, Qt::AltModifier);
    QTest::keyClick(text->control, Qt::Key_Escape);
    text->control->removeEventFilter(&recorder);
    EXPECT_EQ(recorder.keys, std::vector<int>{Qt::Key_Escape});
    // None of these keys is an attempt to leave the field, so the procedure has not run and the
    // focus stays.
    EXPECT_EQ(checks(), 0);
    EXPECT_TRUE(text->control->hasFocus());
}

TEST_F(FieldFocus, PressElsewhereRunsTheCheckAndARefusalSwallowsIt) {
    CPR_FIELD *text = field_with_control(FIELD_TEXT, "", 10, 10, 120);
    CPR_FIELD *button = field_with_control(FIELD_BUTTON, "Elsewhere", 10, 60);
    button->function.reset(engine_text_copy("ff_click"));
    answering(text, "ff_refuse", "unknown");
    show_form();
    text->control->setFocus();
    // Through the window, as the user's presses come.
    const QPoint on_button = button->control->mapTo(form.get(), QPoint(5, 5));
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, on_button);
    EXPECT_EQ(checks(), 1);
    EXPECT_EQ(clicks(), 0) << "the refused press never reached the button";
    EXPECT_TRUE(text->control->hasFocus());

    // The refusal left the field under validation, so the second press is checked again, now with
    // the answer yes. The count reaches 2 and the same press goes on to the button.
    answering(text, "ff_accept", "yes");
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, on_button);
    EXPECT_EQ(checks(), 2);
    EXPECT_EQ(clicks(), 1);
}

TEST_F(FieldFocus, UnreadableNumberBeepsAndIsCheckedAgain) {
    CPR_FIELD *number = field_with_control(FIELD_NUMERIC, "", 10, 10, 120);
    answering(number, "ff_number", "yes");
    // With a step of 2 an accepted number is rewritten with two decimals, as 3.14159 becomes 3.14
    // below.
    number->step = 2;
    show_form();
    number->control->setFocus();
    ASSERT_EQ(FieldUnderValidation.field, number);
    // Puts the text in directly instead of typing it, so the field holds something that is not a
    // number whatever it does with typed letters.
    SetWindowText(handle_of(number->control), "12x");
    const std::uint32_t beeps = beep_count();
    EXPECT_EQ(CPR_FIELD::ValidateInput(), 0);
    EXPECT_EQ(beep_count(), beeps + 1);
    // The unreadable text is refused before the script procedure is asked, so the count stays 0
    // until the number can be read.
    EXPECT_EQ(checks(), 0);
    EXPECT_EQ(FieldUnderValidation.field, number) << "the next attempt to leave is checked";
    EXPECT_EQ(CPR_FIELD::ValidateInput(), 0);
    EXPECT_EQ(beep_count(), beeps + 2);
    SetWindowText(handle_of(number->control), "3.14159");
    EXPECT_EQ(CPR_FIELD::ValidateInput(), 1);
    EXPECT_EQ(GetWindowText(handle_of(number->control)), "3.14");
    EXPECT_EQ(checks(), 1);
}

} // namespace
