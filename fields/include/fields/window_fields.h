// Operations on a window's field list: removing fields, emptying a form, summing the values
// bound to fields, placing the caret of a text field, and laying out the fields of a bar.
#pragma once

#include <cstdint>

struct CPR_FIELD;
struct CPR_WIN;
struct Symbol;
class QString;
class QWidget;

// The field holding the input-validation hooks, and whether it left its window's list while
// it held them (it is deleted when the validation ends).
struct FieldValidation {
    CPR_FIELD *field;
    std::int32_t unlinked;
};
extern FieldValidation FieldUnderValidation;

constexpr std::int32_t VALIDATION_HOLDS_HOOKS = 2;

// Ends the field's validation; a field unlinked meanwhile is deleted now.
void EndFieldValidation(CPR_FIELD *field);
// Ends a pending validation of the field, destroys its control and deletes the record.
void DeleteFieldRecord(CPR_FIELD *field);
// 1, or 0 for no field.
int UnlinkField(CPR_FIELD *field);

// 1.
int ClearTextFields(CPR_WIN *window);
// A number value, or MUSYM when the name is no char or text value. Without a window every
// numbered value counts and a pattern counts nothing.
Symbol *SumFieldValues(CPR_WIN *window, Symbol *name);

// The offset of a line (and column, -1 for the line's start) in an edit text whose lines end
// with a line feed, with or without a carriage return before it.
int EditCaretOffset(const QString &text, int line, int column);
void SetEditCaretLine(QWidget *edit, int line);
void SetEditCaretPosition(QWidget *edit, int line, int column);
// 0 when the value has no field, else 1.
int SetFieldCaretLine(Symbol *object, int line);
int SetFieldCaretPosition(Symbol *object, int line, int column);

// Built-in w_to_bar (window, group, command), its arguments received last first.
Symbol *bi_w_to_bar(Symbol *command, Symbol *group, Symbol *window);
