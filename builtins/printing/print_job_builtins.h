// The built-ins that print a window page by page under the script's control, show the print
// preview and turn its page. One print job exists in the whole program at a time; the
// arguments arrive last script argument first.
#pragma once

struct Symbol;

Symbol *bi_w_print(Symbol *command, Symbol *style, Symbol *target);
Symbol *bi_w_print_preview(Symbol *style, Symbol *target);
Symbol *bi_w_change_preview_page(Symbol *page, Symbol *target);
