// The form and field built-ins: text-window display, caret and selection, delivering a value
// to what a window knows under an object, and the fixed answers of the form family. The
// arguments arrive last script argument first.
#pragma once

struct Symbol;

Symbol *bi_w_disp(Symbol *value, Symbol *window);
Symbol *bi_w_find(Symbol *text, Symbol *window);
Symbol *bi_w_setline(Symbol *line, Symbol *target);
Symbol *bi_w_setcursor(Symbol *column, Symbol *line, Symbol *target);
Symbol *bi_w_selected(Symbol *window);
Symbol *bi_w_to_field(Symbol *value, Symbol *object, Symbol *window);
Symbol *bi_w_eraseform(Symbol *window);
Symbol *bi_w_erasefield(Symbol *field, Symbol *window);
Symbol *bi_w_getfield(Symbol *field, Symbol *window);
Symbol *bi_w_getbuffer2(Symbol *window);

// Built-ins kept for old scripts that only check their arguments.
Symbol *bi_w_setform(Symbol *any, Symbol *window);
Symbol *bi_w_putform(Symbol *window);
Symbol *bi_w_putfield(Symbol *any, Symbol *window);
Symbol *bi_w_getform(Symbol *window);
Symbol *bi_w_clearform(Symbol *window);
Symbol *bi_w_setfield(Symbol *any, Symbol *window);
Symbol *bi_w_set_mouse(Symbol *y, Symbol *x, Symbol *window);
Symbol *bi_w_set_cursor(Symbol *number, Symbol *window);
Symbol *bi_w_is_field(Symbol *any);
Symbol *bi_w_is_field_win(Symbol *any, Symbol *window);
Symbol *bi_w_is_field_input(Symbol *any, Symbol *window);
Symbol *bi_w_field_type(Symbol *any);

// The plain-text clipboard (form_clipboard.cpp).
Symbol *bi_w_getbuffer();
Symbol *bi_w_clip_active(Symbol *text);
