// Reference texts: "=" followed by the name of a script variable that a cell shows.
#pragma once

struct Symbol;

// The name in a reference text, or null when the text is no reference.
const char *ReferenceName(const char *text);
// The plain variable the name stands for; null for a function, constant, logical or other
// system symbol, and when there is none (a new char variable holding its own name is made
// first when asked).
Symbol *ReferencedVariable(const char *name, bool create);
