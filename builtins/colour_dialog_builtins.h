// The built-ins that open the colour dialogs: the colour picker at a window or a bound field,
// and "Monitor Setup". The arguments arrive last script argument first.
#pragma once

struct Symbol;

// A char value with the chosen colour text; NOSYM when cancelled or empty; MUSYM when the
// colour is no char value or the target is neither an open window nor a bound object.
Symbol *bi_w_opencolor(Symbol *position, Symbol *colour, Symbol *target);
// YESSYM when the dialog was closed with OK; NOSYM after Cancel or without an open window.
Symbol *bi_monitor_setup_dlg(Symbol *, Symbol *, Symbol *window);
