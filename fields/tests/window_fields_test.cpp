/*
 * Tests the operations that work on a window's whole list of fields: summing bound values, placing
 * the caret, arranging and scrolling, clearing texts and unlinking. Layout commands go as text
 * through `to_bar` to the script function `bi_w_to_bar`, whose answer is `YESSYM`, `NOSYM` or
 * `MUSYM`. Tests that lay out fields lend the window a dialog from their own stack and take it
 * back before they end.
 */
#include "field_test_support.h"

#include "app/windows/int_range.h"
#include "fields/field_types.h"
#include "fields/window_fields.h"

#include <QPlainTextEdit>
#include <QString>
#include <QWidget>

#include <cmath>
#include <string>
#include <tuple>

namespace {

class WindowFields : public FieldWindowTest {
protected:
    CPR_FIELD *field_at(int x, int y, int width, int height) {
        CPR_FIELD *field = add_field();
        *field->box = LayoutBox(window);
        field->box->x = x;
        field->box->y = y;
        field->box->width = width;
        field->box->height = height;
        return field;
    }
    Symbol *window_object() { return script_object("ft_window"); }
    Symbol *to_bar(const char *command) {
        Symbol *text = make_char(command);
        Symbol *answer = bi_w_to_bar(text, MUSYM, window_object());
        free_value(text);
        return answer;
    }
};

TEST_F(WindowFields, SumsFollowNumberedNamesOrAPattern) {
    set_variable("ws_amount0", TYPE_INT, 100, 0, nullptr); // not bound: does not count
    Symbol *one = set_variable("ws_amount1", TYPE_INT, 3, 0, nullptr);
    Symbol *two = set_variable("ws_amount2", TYPE_FLOAT, 0, 2.5, nullptr);
    Symbol *four = set_variable("ws_amount4", TYPE_INT, 1000, 0, nullptr);
    // A field is tied to its variable by the variable's number, and only bound variables enter a
    // sum.
    for (Symbol *v : {one, two, four})
        add_field()->boundNumber = v->number;

    Symbol *name = make_char("ws_amount");
    Symbol *sum = SumFieldValues(window, name);
    EXPECT_EQ(value_type(sum), TYPE_INT) << "the first number added is an int";
    // The walk counts up from 1 and stops at the first gap: 3 + 2.5 is 5.5, kept as the int 5.
    EXPECT_EQ(value_int(sum), 5) << "ws_amount3 is missing, so ws_amount4 is not reached";
    free_value(sum);
    free_value(name);

    Symbol *pattern = make_char("ws_amount*");
    sum = SumFieldValues(window, pattern);
    EXPECT_EQ(value_type(sum), TYPE_FLOAT);
    // The pattern is not stopped by the gap, so 3 + 2.5 + 1000 is reached. The 100 of `ws_amount0`
    // stays out because no field is bound to it.
    EXPECT_DOUBLE_EQ(value_double(sum), 1005.5);
    free_value(sum);
    free_value(pattern);

    Symbol *number = make_int(1);
    // A name that is not text gives `MUSYM` instead of a sum.
    EXPECT_EQ(SumFieldValues(window, number), MUSYM);
    free_value(number);
}

TEST(EditCaret, LinesEndWithLineFeeds) {
    const QString text = QStringLiteral("one\r\ntwo\r\nthree");
    const struct {
        int line, column, offset;
    } cases[] = {{0, -1, 0}, {1, -1, 5}, {5, -1, 10}, {5, 2, 10},
                 {1, 1, 6},  {1, 20, 8}, {2, 20, 15}};
    for (const auto &c : cases)
        EXPECT_EQ(EditCaretOffset(text, c.line, c.column), c.offset) << c.line << "," << c.column;
    EXPECT_EQ(EditCaretOffset(QStringLiteral("single"), 3, 4), 0);
    EXPECT_EQ(EditCaretOffset(QStringLiteral("a\nbb\nc"), 1, 9), 4);
}

TEST_F(WindowFields, CaretOfAFieldsEditControl) {
    Symbol *variable = script_object("ws_caret_var");
    CPR_FIELD *field = add_field();
    field->boundNumber = variable->number;
    auto *edit = new QPlainTextEdit(QStringLiteral("one\ntwo\nthree"));
    field->control = edit;
    EXPECT_EQ(SetFieldCaretLine(variable, 5), 1);
    EXPECT_EQ(edit->textCursor().position(), 8);
    EXPECT_EQ(SetFieldCaretPosition(variable, 1, 2), 1);
    EXPECT_EQ(edit->textCursor().position(), 6);
    EXPECT_EQ(SetFieldCaretLine(script_object("ws_no_field"), 1), 0);
    // Detached before the edit is deleted, so the field is not left with a dead control.
    field->control = nullptr;
    delete edit;
}

TEST_F(WindowFields, ArrangeBreaksRowsAndKeepsSizes) {
    QWidget dialog;
    window->dialog = &dialog;
    CPR_FIELD *a = field_at(300, 300, 80, 20);
    CPR_FIELD *b = field_at(0, 0, 80, 30);
    CPR_FIELD *c = field_at(5, 5, 80, 20);
    CPR_FIELD *d = field_at(7, 7, 80, 20);
    // Fields are moved and sized through their controls.
    for (CPR_FIELD *f : {a, b, c, d})
        f->control = new QWidget(&dialog);
    // Start 10,10, sizes 0 to keep each field's own, and a row width of 200. Two fields of 80 end
    // at 170 and a third would end at 250, so `c` starts a new row at 10 + 30 = 40, below the
    // taller `b`.
    EXPECT_EQ(to_bar("arrange 10 10 0 0 200"), YESSYM);
    const struct {
        CPR_FIELD *field;
        int x, y;
    } expected[] = {{a, 10, 10}, {b, 90, 10}, {c, 10, 40}, {d, 90, 40}};
    for (const auto &e : expected) {
        EXPECT_EQ(e.field->box->x, e.x);
        EXPECT_EQ(e.field->box->y, e.y);
        EXPECT_EQ(e.field->box->width, 80);
    }
    EXPECT_EQ(b->box->height, 30);
    EXPECT_EQ(to_bar("arrange 0 0 50 25 1000"), YESSYM);
    // All four now fit in one row, so the last stands at 3 * 50.
    EXPECT_EQ(d->box->x, 150);
    EXPECT_EQ(d->box->width, 50);
    EXPECT_EQ(d->box->height, 25);
    window->dialog = nullptr;
}

TEST_F(WindowFields, HorizontalScrollMovesAllAndHidesThoseOutside) {
    QWidget dialog;
    window->dialog = &dialog;
    CPR_FIELD *fields_at[] = {field_at(50, 0, 40, 20), field_at(110, 0, 40, 20),
                              field_at(170, 0, 40, 20)};
    fields_at[2]->hidden = 0;
    EXPECT_EQ(to_bar("hmove 0 0 100"), YESSYM);
    // All fields move by the same -50, which brings the first to 0. The second ends exactly at 100
    // and stays visible, while the third starts at 120 and is hidden.
    const int xs[] = {0, 60, 120};
    const int hidden[] = {0, 0, 1};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(fields_at[i]->box->x, xs[i]);
        EXPECT_EQ(fields_at[i]->hidden, hidden[i]) << i;
    }
    EXPECT_EQ(to_bar("hmove 60 0 300"), YESSYM);
    EXPECT_EQ(fields_at[2]->box->x, 180);
    EXPECT_EQ(fields_at[2]->hidden, 0) << "back inside, shown again";
    EXPECT_EQ(to_bar("vmove 5 0 22"), YESSYM);
    EXPECT_EQ(fields_at[0]->box->y, 5);
    // Now at 5 with a height of 20, it ends at 25.
    EXPECT_EQ(fields_at[0]->hidden, 1) << "its bottom edge passes 22";
    window->dialog = nullptr;
}

// Places and sizes at the ends of the int range are held to the coordinate and size limits,
// and the sums that place the fields cannot overflow.
TEST_F(WindowFields, ArrangeAndMoveWithExtremePlacesAreHeld) {
    QWidget dialog;
    window->dialog = &dialog;
    CPR_FIELD *a = field_at(-2147483647 - 1, 0, 80, 20);
    CPR_FIELD *b = field_at(2147483647, 0, 2147483647, 20);
    for (CPR_FIELD *f : {a, b})
        f->control = new QWidget(&dialog);
    EXPECT_EQ(to_bar("arrange 2147483647 2147483647 2147483647 2147483647 2147483647"), YESSYM);
    // Place and size have separate limits, and each is applied to the value stored in the box.
    EXPECT_EQ(std::tie(a->box->x, a->box->y, a->box->width, a->box->height),
              std::make_tuple(COORDINATE_LIMIT, COORDINATE_LIMIT, EXTENT_LIMIT, EXTENT_LIMIT));
    EXPECT_EQ(b->box->x, COORDINATE_LIMIT) << "after a, held";
    EXPECT_EQ(to_bar("hmove -2147483648 -2147483648 2147483647"), YESSYM);
    EXPECT_EQ(a->box->x, -COORDINATE_LIMIT);
    // The arrange left both fields at the same x, so the same move takes both to the lower limit.
    EXPECT_EQ(b->box->x, -COORDINATE_LIMIT);
    EXPECT_EQ(to_bar("vmove 2147483647 0 2147483647"), YESSYM);
    EXPECT_EQ(a->box->y, COORDINATE_LIMIT);
    window->dialog = nullptr;
}

TEST_F(WindowFields, ToBarAnswers) {
    EXPECT_EQ(to_bar("arrange 0 0 0 0 10"), MUSYM) << "no dialog";
    QWidget dialog;
    window->dialog = &dialog;
    EXPECT_EQ(to_bar("anything"), NOSYM) << "no fields";
    CPR_FIELD *field = field_at(0, 0, 10, 10);
    EXPECT_EQ(to_bar("shown text"), YESSYM);
    // Text that is not one of the layout commands ends up as the field's value.
    EXPECT_STREQ(value_text(field->GetValue()), "shown text");
    EXPECT_EQ(to_bar(""), NOSYM);
    window->closed = 1;
    EXPECT_EQ(to_bar("shown text"), MUSYM) << "closed windows are not found";
    // Reopened so that the fixture finds the window as it made it.
    window->closed = 0;
    window->dialog = nullptr;
}

TEST_F(WindowFields, ClearingAFormEmptiesItsTextFields) {
    const std::pair<std::int32_t, bool> types[] = {
        {FIELD_TEXT, true}, {FIELD_NUMERIC, true}, {FIELD_LABEL, true}, {FIELD_BUTTON, false}};
    Symbol *shown = make_char("filled");
    for (const auto &[type, cleared] : types) {
        CPR_FIELD *field = add_field();
        field->type = type;
        field->HandleCommand(shown);
    }
    free_value(shown);
    EXPECT_EQ(ClearTextFields(window), 1);
    int i = 0;
    // Row `i` of `types` belongs to the field at place `i`, which relies on the list being in the
    // order of adding. A null text counts as empty.
    for (CPR_FIELD *field = window->firstField; field; field = field->next, ++i) {
        const char *text = value_text(field->GetValue());
        EXPECT_STREQ(text ? text : "", types[i].second ? "" : "filled") << i;
    }
}

TEST_F(WindowFields, UnlinkingDeletesOrWaitsForTheValidationToEnd) {
    // Allocated singly and linked by hand, because `UnlinkField` deletes what it unlinks; the test
    // itself frees none of them.
    auto *first = new CPR_FIELD{.window = window};
    auto *validating = new CPR_FIELD{.window = window, .type = FIELD_TEXT};
    auto *last = new CPR_FIELD{.window = window};
    window->firstField = first;
    first->next = validating;
    validating->previous = first;
    validating->next = last;
    last->previous = validating;
    Symbol *key = script_object("ws_unlinked");
    validating->boundNumber = key->number;
    AttachFieldToObject(validating, key->number);
    // Marks the field as in the middle of a validation, which makes the unlink below put off the
    // delete.
    validating->validationState = VALIDATION_HOLDS_HOOKS;
    FieldUnderValidation = {validating, 0};

    EXPECT_EQ(UnlinkField(validating), 1);
    // The neighbours are joined at once, though the field object itself still exists and is only
    // flagged as unlinked.
    EXPECT_EQ(first->next, last);
    EXPECT_EQ(last->previous, first);
    EXPECT_EQ(FieldUnderValidation.field, validating) << "kept while it holds the hooks";
    EXPECT_EQ(FieldUnderValidation.unlinked, 1);
    // Carries out the delayed delete, so `validating` must not be used after this call.
    EndFieldValidation(validating);
    EXPECT_EQ(FieldUnderValidation.field, nullptr);
    EXPECT_EQ(FindAttachment(key->number), nullptr) << "deleted when the validation ended";

    EXPECT_EQ(UnlinkField(first), 1);
    // Unlinking the first field has to move the window's list head to the next one, and unlinking
    // the last one left has to empty it.
    EXPECT_EQ(window->firstField, last);
    EXPECT_EQ(last->previous, nullptr);
    EXPECT_EQ(UnlinkField(last), 1);
    EXPECT_EQ(window->firstField, nullptr);
    EXPECT_EQ(UnlinkField(nullptr), 0);
}

} // namespace
