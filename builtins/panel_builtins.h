// The built-ins of a window's attached panel: writing to it and reading it back, its size and
// whether it shows. The arguments arrive last script argument first.
#pragma once

struct Symbol;

Symbol *bi_w_to_panel(Symbol *value, Symbol *window);
Symbol *bi_w_from_panel(Symbol *window);
Symbol *bi_w_panel_resize(Symbol *size, Symbol *window);
Symbol *bi_w_panel_show(Symbol *flag, Symbol *window);
