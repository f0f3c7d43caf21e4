// The zoom of a page and the scaling of its objects. The arguments arrive last script
// argument first.
#pragma once

struct Symbol;

Symbol *bi_w_scale_page(Symbol *y, Symbol *x, Symbol *window);
Symbol *bi_w_scale(Symbol *y_factor, Symbol *x_factor, Symbol *window);
