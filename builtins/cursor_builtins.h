// "set_cursor": the mouse cursor from a cursor value.
#pragma once

struct Symbol;

// YESSYM when the value names a cursor (a system cursor name, a pack resource or a cursor
// file), which is then shown; NOSYM otherwise, the cursor left as it was.
Symbol *bi_set_cursor(Symbol *cursor);
