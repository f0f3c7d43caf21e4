// The typing of a sheet text field into a script value.
#pragma once

struct Symbol;

// An empty char, an int, a float, the logical words when asked, else a char value. The caller
// frees the value (logical values are shared and free_value leaves them).
Symbol *TypeCellText(const char *text, bool logical_words);
