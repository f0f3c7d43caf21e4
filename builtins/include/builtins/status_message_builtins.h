// The built-ins around a window's canvas rather than in it: repaint deferral, scrolling, the
// status bar's panes, the style class of the page and its objects, the panel's place and
// size, and the system message box; two only answer a fixed value. The arguments arrive last script
// argument first.
#pragma once

struct Symbol;

Symbol *bi_refreshOff();
Symbol *bi_refreshOn();
Symbol *bi_init_card();
Symbol *bi_w_window_id(Symbol *);
Symbol *bi_w_scroll(Symbol *y, Symbol *x, Symbol *window);
Symbol *bi_w_statustext(Symbol *text, Symbol *pane, Symbol *window);
// "update" applies the style class again, "delete" unbinds the page and objects and keeps
// their look, "remove" unbinds them with their look; any other word reads that attribute.
Symbol *bi_w_style(Symbol *command, Symbol *style_class, Symbol *window);
Symbol *bi_w_panel_depth(Symbol *window);
Symbol *bi_w_panel_position(Symbol *window);
Symbol *bi_MessageBox(Symbol *default_button, Symbol *style, Symbol *title, Symbol *text);
