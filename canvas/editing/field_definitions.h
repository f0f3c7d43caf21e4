// Copies of field objects get a definition of their own, at their own place, with the field's
// event procedures copied under names of their own unless the source's are kept.
#pragma once

struct CPR_WIN;
struct GpkObject;

// The copy's new definition from the source's slots: its corners, its scale and type, and
// (without keep, or for a cut source) "func", "pre_func" and "func_mess" renamed after it.
void WriteFieldObjectDefinition(CPR_WIN *window, GpkObject *copy, GpkObject *source, int keep);
// Defines the procedure `name` with the body of the source text (from its "argument" line,
// else its second line); 0 when the text has neither.
int CopyProcedureSource(const char *text, const char *name);
