// Reading the attributes of a list-view or tree-view field's defining object; an object that
// is no value has none.
#pragma once

struct Symbol;

// True when the attribute is the logical word ("yes", "no").
bool ViewAttributeIs(Symbol *object, const char *name, const char *word);
// True, with the number in `into`, when the attribute is an int.
bool ViewIntAttribute(Symbol *object, const char *name, int &into);
// The script procedure the attribute names, or null when it names none.
Symbol *ViewProcedureAttribute(Symbol *object, const char *name);
