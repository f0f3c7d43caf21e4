// Built-ins about the program as a whole.
#pragma once

struct Symbol;

// Sets the quit flag; the idle handler then closes the windows and the main window. YESSYM.
Symbol *bi_quit();

// Charts are driven by their attributes, data variables and messages; these two names stay in
// the table for old scripts and do nothing. NOSYM.
Symbol *bi_w_chart(Symbol *, Symbol *, Symbol *, Symbol *);
Symbol *bi_w_set_chart_val(Symbol *, Symbol *, Symbol *, Symbol *);
