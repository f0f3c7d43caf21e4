// The built-ins that ask the default printer for its papers and the current paper's size and
// margins, and the PostScript settings, which are only checked. The arguments arrive last
// script argument first.
#pragma once

struct Symbol;

Symbol *bi_get_paper_types();
Symbol *bi_get_paper_info();
Symbol *bi_get_paper_margins(Symbol *unit);
Symbol *bi_w_pscript_copy(Symbol *copies);
Symbol *bi_w_pscript_style(Symbol *style);
Symbol *bi_w_pscript_papersize(Symbol *size);
Symbol *bi_w_pscript_color(Symbol *colour);
Symbol *bi_w_pscript(Symbol *, Symbol *, Symbol *, Symbol *);
Symbol *bi_w_print_text(Symbol *, Symbol *, Symbol *);
