// The colour map built-ins. The system keeps no colour map of its own: each checks its
// arguments and gives a fixed answer, changing no window, palette or pixel. The arguments
// arrive last script argument first.
#pragma once

struct Symbol;

Symbol *bi_w_install_cmap(Symbol *window);
Symbol *bi_w_load_cmap(Symbol *name, Symbol *window);
Symbol *bi_w_copy_cmap(Symbol *source, Symbol *window);
Symbol *bi_w_set_color(Symbol *colour, Symbol *index, Symbol *window);
Symbol *bi_w_get_color(Symbol *index, Symbol *window);
Symbol *bi_w_get_pixel(Symbol *y, Symbol *x, Symbol *window);
Symbol *bi_w_add_color(Symbol *index, Symbol *name, Symbol *window);
Symbol *bi_w_set_color_pos(Symbol *index, Symbol *window);
Symbol *bi_w_drop_paint(Symbol *window);
