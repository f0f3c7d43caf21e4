// The built-ins around a window's canvas rather than in it: repaint deferral, scrolling, the
// status bar's panes, the panel's place and size, and the system message box; two only answer
// a fixed value. The arguments arrive last script argument first.
#pragma once

struct Symbol;

Symbol *bi_refreshOff();
Symbol *bi_refreshOn();
Symbol *bi_init_card();
Symbol *bi_w_window_id(Symbol *);
Symbol *bi_w_scroll(Symbol *y, Symbol *x, Symbol *window);
Symbol *bi_w_statustext(Symbol *text, Symbol *pane, Symbol *window);
Symbol *bi_w_panel_depth(Symbol *window);
Symbol *bi_w_panel_position(Symbol *window);
Symbol *bi_MessageBox(Symbol *default_button, Symbol *style, Symbol *title, Symbol *text);
