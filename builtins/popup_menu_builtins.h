// The pop-up menu built-ins: one opens a script menu definition at a window or a bound object,
// the others answer without a menu to act on. The arguments arrive last script argument first.
#pragma once

struct Symbol;

Symbol *bi_w_openmenu(Symbol *commands, Symbol *position, Symbol *definition, Symbol *target);
Symbol *bi_w_getmenu(Symbol *, Symbol *window);
Symbol *bi_w_closemenu(Symbol *);
