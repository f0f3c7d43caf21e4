// A window's cursor, the selected text of a text window and the program's command line. The
// arguments arrive last script argument first.
#pragma once

struct Symbol;

Symbol *bi_w_change_cursor(Symbol *cursor, Symbol *window);
Symbol *bi_get_sel_text(Symbol *window);
Symbol *bi_get_command_line();
