// Values between fields and the script variables they show.
#pragma once

#include <string>

struct CPR_FIELD;
struct Symbol;

// The variable the field is bound to, when it is not the field's own object; else null.
Symbol *BoundVariableOf(const CPR_FIELD *field);
// Stores a copy of the value in the field's bound variable; 0 when it has none or the value
// is of no storable type.
int AssignToBoundVariable(CPR_FIELD *field, Symbol *value);
// The bound variable keeps its value and every field bound to it shows that value again, as
// its assignment demon would after the variable was given its own value; 0 without one.
int RestoreBoundVariable(CPR_FIELD *field);
// The shared empty char constant.
Symbol *EmptyCharValue();
// A text value, or the shared empty char constant for an empty text.
Symbol *TextValueOrEmpty(const char *text);
// Whether a message text begins with a verb that takes an argument ("font ", "move ").
bool TextStartsWith(const char *text, const char *prefix);
// The text a value shows in a field: a char or text value's text, a number written out, a
// logical value's word; empty for anything else.
std::string ValueShownText(Symbol *value);
