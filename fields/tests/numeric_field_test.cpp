/*
 * Drives numeric fields on a form through the two ways a value can arrive: messages sent to the
 * control and keys typed into it. A number message is formatted by the field's mode and shown, and
 * typed characters are filtered by that mode and by the position of the caret. Where a canvas
 * object is attached, its display_text holds the formatted text, and the control shows a plainer
 * version of it while it has the focus.
 */
#include "field_control_support.h"

#include "fields/numeric_field.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"
#include "platform/gui/beep.h"
#include "platform/gui/controls.h"

#include <string>

namespace {

class NumericFields : public FieldControlTest {
protected:
    // The number of decimals travels in the field's step member. Mode and step are filled in
    // before the control is created, so they are in place for anything creation reads from them.
    CPR_FIELD *numeric(std::int32_t mode, int decimals, int y = 10) {
        CPR_FIELD *f = new_field(FIELD_NUMERIC, "", 10, y, 120, 24);
        f->mode = mode;
        f->step = decimals;
        f->CreateControlOfType(form.get(), 10, y, 120, 0);
        return f;
    }
    // Uses up the message: the symbol is freed here, so callers pass a freshly made one and must
    // not touch it again.
    static int send(CPR_FIELD *f, Symbol *message) {
        int result = FieldControl::Of(f->control)->HandleMessage(message);
        free_value(message);
        return result;
    }
    static QString text_of(CPR_FIELD *f) { return GetWindowText(handle_of(f->control)); }
    // Equal start and end set a caret without a selection, so the next key inserts instead of
    // replacing text.
    static void caret_at(CPR_FIELD *f, int at) {
        SendMessage(handle_of(f->control), EM_SETSEL, WParam(at), LParam(at));
    }
    // Goes through Qt's key events, so the control's filter sees the character; SetWindowText
    // would not test that.
    static void type(CPR_FIELD *f, char c) { QTest::keyClick(f->control, c); }
};

TEST_F(NumericFields, ValuesAreShownFormattedAndTextsAreNoValues) {
    CPR_FIELD *money = numeric(NUMBER_FINANCIAL | NUMBER_DOLLAR, -1);
    CPR_FIELD *plain = numeric(0, -1, 40);
    EXPECT_EQ(send(money, make_int(1234)), 1);
    EXPECT_EQ(text_of(money), "$1,234.00");
    // 3e9 is above the 2147483647 that mode 0 accepts, yet the message still counts as handled.
    EXPECT_EQ(send(plain, make_float(3e9)), 1);
    EXPECT_EQ(text_of(plain), "3000000000.000000") << "refused: the plain form stays";
    EXPECT_EQ(send(plain, make_char("12")), 0) << "a number text is no value";
    EXPECT_EQ(send(plain, make_char("erase")), 1);
    EXPECT_EQ(text_of(plain), "");
    EXPECT_EQ(send(plain, make_char("border sunk")), 1);
    EXPECT_EQ(plain->borderStyle, 32u);
    EXPECT_EQ(send(plain, make_char("border groove")), 1);
    EXPECT_EQ(plain->borderStyle, 32u) << "another word leaves it";
}

TEST_F(NumericFields, DecimalsLimitDigitsOnlyAfterTheMark) {
    CPR_FIELD *f = numeric(0, 2);
    show_form();
    // Qt gives the focus only to a visible widget, hence show_form first.
    f->control->setFocus();
    QTest::keyClicks(f->control, "3.14");
    ASSERT_EQ(text_of(f), "3.14");
    std::uint32_t beeps = beep_count();
    type(f, '5');
    EXPECT_EQ(text_of(f), "3.14");
    EXPECT_EQ(beep_count(), beeps + 1) << "a third decimal beeps";
    // The caret now stands between 3 and the point, so the two decimals already there do not block
    // a new digit.
    caret_at(f, 1);
    type(f, '2');
    EXPECT_EQ(text_of(f), "32.14") << "before the mark a digit is taken";
    beeps = beep_count();
    type(f, '-');
    type(f, '.');
    EXPECT_EQ(text_of(f), "32.14");
    EXPECT_EQ(beep_count(), beeps) << "a late minus and a second mark are silent";
    type(f, 'x');
    EXPECT_EQ(beep_count(), beeps + 1);
    // A minus is taken only at the very start, which is why the caret goes back to 0 before it is
    // typed again.
    caret_at(f, 0);
    type(f, '-');
    EXPECT_EQ(text_of(f), "-32.14");
}

TEST_F(NumericFields, FinancialWithoutDecimalsIgnoresThePoint) {
    CPR_FIELD *f = numeric(NUMBER_FINANCIAL, -1);
    CPR_FIELD *usa = numeric(NUMBER_FINANCIAL_USA, -1, 40);
    show_form();
    f->control->setFocus();
    const std::uint32_t beeps = beep_count();
    // The point is swallowed without a beep and the digits go on, giving 12345 and not 12.
    QTest::keyClicks(f->control, "12.345");
    EXPECT_EQ(text_of(f), "12345") << "digits are not limited";
    EXPECT_EQ(beep_count(), beeps);
    usa->control->setFocus();
    QTest::keyClicks(usa->control, "12,5");
    EXPECT_EQ(text_of(usa), "12,5") << "the comma is this notation's decimal key";
    // ControlValue hands over a symbol that the caller has to free.
    Symbol *value = FieldControl::Of(usa->control)->ControlValue();
    EXPECT_DOUBLE_EQ(value_double(value), 12.5);
    free_value(value);
}

TEST_F(NumericFields, ThePercentStaysWhileEditingAndTheNumberIsReadUpToIt) {
    CPR_FIELD *f = numeric(NUMBER_FINANCIAL | NUMBER_PERCENT, -1);
    GpkObject object;
    f->canvasObject = &object;
    send(f, make_float(1234.5));
    ASSERT_STREQ(object.display_text, "1,234.50%");
    // With the control emptied, the text seen after focusing can only come from the object's
    // display_text.
    SetWindowText(handle_of(f->control), "");
    show_form();
    f->control->setFocus();
    ASSERT_TRUE(f->control->hasFocus());
    EXPECT_EQ(text_of(f), "1234.50%") << "the object's text, only group marks and currency gone";
    Symbol *value = FieldControl::Of(f->control)->ControlValue();
    // The percent sign ends the number and does not scale it: 1234.5, not 12.345.
    EXPECT_DOUBLE_EQ(value_double(value), 1234.5);
    free_value(value);
    SetWindowText(handle_of(f->control), "00000001");
    auto *numeric_control = dynamic_cast<CNumeric *>(FieldControl::Of(f->control));
    ASSERT_TRUE(numeric_control);
    numeric_control->StoreText();
    EXPECT_STREQ(object.display_text, "1.00%") << "leading zeros are no width";
    // The focus leaves while the object is still attached, so whatever the control does on losing
    // it still finds the object.
    form->setFocus();
    f->canvasObject = nullptr;
    // The text was allocated by the engine while the object itself lives on the stack, so only the
    // text is freed, and its pointer is cleared.
    engine_free(object.display_text);
    object.display_text = nullptr;
}

} // namespace
