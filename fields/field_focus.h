// Focus moves through a form, the Enter key, radio groups, and the validation that keeps the
// focus in a text, numeric or editable combo-box field until its procedure accepts the input.
// One application event filter stands for the mouse and keyboard hooks of the validation; it
// is installed while a field validates.
#pragma once

struct CPR_FIELD;
struct Symbol;

// Text, numeric, and combo boxes of the simple or drop-down style.
bool IsValidatingField(const CPR_FIELD *field);
// The answer of the last check, null when none.
Symbol *ValidationAnswer();
// Whether the event filter is installed.
bool InputFilterInstalled();
