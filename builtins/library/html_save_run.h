// The site generator's save run: "begin_save_html" loads the generator from the program's
// folder and starts the run, "save_html_page" writes one page, "end_save_html" ends the run
// and unloads it. The entries are bound through the generator's ordinal table. Answers are
// int values: 0 done, -1 not loadable or entry missing, -2 not loaded, -3 already loaded, -4 a
// bad argument, else the generator's own code (negated for the first two).
#pragma once

#include <string>

struct Symbol;

// Script order (folder, site, window); the natives take their arguments last first.
Symbol *bi_begin_save_html(Symbol *window, Symbol *site, Symbol *folder);
Symbol *bi_save_html_page(Symbol *window, Symbol *page, Symbol *file);
Symbol *bi_end_save_html();

// The generator's file name in the program's folder; tests name a generator of their own.
void SetHtmlGeneratorFile(const std::string &file_name);
bool HtmlGeneratorLoaded();
