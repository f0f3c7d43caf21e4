// Calling an exported function of a library by name: "dll_open" binds it, "dll_arg" collects
// its arguments one by one, "dll_call" calls it and lets the binding go, "dll_close" lets it
// go without a call. One binding at a time for the whole process. Libraries load only from
// the program's folder, by a bare file name.
#pragma once

struct Symbol;

Symbol *bi_dll_open(Symbol *function, Symbol *library);
Symbol *bi_dll_arg(Symbol *value);
Symbol *bi_dll_call();
Symbol *bi_dll_close();
