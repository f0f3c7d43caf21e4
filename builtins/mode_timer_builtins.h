// The built-ins that set a window's mode, zoom and frame-graph settings, run script timers,
// wait on a window, and the communication port that connects nowhere. The arguments arrive
// last script argument first.
#pragma once

struct Symbol;

Symbol *bi_w_mode(Symbol *layout, Symbol *window);
Symbol *bi_w_scalex(Symbol *percent, Symbol *window);
Symbol *bi_w_scaley(Symbol *percent, Symbol *window);
Symbol *bi_w_xdelta(Symbol *delta, Symbol *window);
Symbol *bi_w_ydelta(Symbol *delta, Symbol *window);
Symbol *bi_w_clutter_mask(Symbol *pattern, Symbol *window);
Symbol *bi_w_clutter_level(Symbol *level, Symbol *window);
Symbol *bi_w_tree_level(Symbol *level, Symbol *window);
Symbol *bi_w_addtimer(Symbol *milliseconds, Symbol *name);
Symbol *bi_w_killtimer(Symbol *name);
Symbol *bi_w_wait(Symbol *what, Symbol *window);

Symbol *bi_com_init();
Symbol *bi_com_term();
Symbol *bi_com_sync();
Symbol *bi_com_open(Symbol *name);
Symbol *bi_com_send(Symbol *message, Symbol *destination);
Symbol *bi_com_broadcast(Symbol *message, Symbol *destination);
