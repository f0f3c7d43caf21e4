// The formatting-line filter: lines of a sheet text that begin with "." are formatting
// commands for the calc field's document; the rest is the text to fill.
#pragma once

struct CPR_FIELD;
class CTableDoc;

// A new engine string with the lines that do not begin with "."; each such line, without its
// ".", goes to the document's ApplyFormatCommand with the row counter, which starts at 1 and
// grows with each line feed kept. Null for an absent text, a field without a document or
// when memory fails.
char *ApplyDotCommands(CPR_FIELD *field, const char *text);
char *FilterDotLines(CTableDoc *document, const char *text);
