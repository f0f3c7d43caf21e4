// Links between the items of two list fields, a canvas window's page transition, the
// multi-resolution image loading switch and the monitor gamma table. The arguments arrive
// last script argument first.
#pragma once

struct Symbol;

Symbol *bi_w_add_link(Symbol *text, Symbol *target, Symbol *name, Symbol *list);
Symbol *bi_w_del_link(Symbol *text, Symbol *target, Symbol *name, Symbol *list);
Symbol *bi_set_card_effect(Symbol *steps, Symbol *seconds, Symbol *kind, Symbol *window);
Symbol *bi_set_multi_res(Symbol *on);
Symbol *bi_LoadGammaTable();
