// One file shared by appending and extracting: it stays open between calls until it is
// closed or another name is asked for.
#pragma once

struct Symbol;

Symbol *bi_AppendToFile(Symbol *file_name, Symbol *text);
Symbol *bi_ExtractFromFile(Symbol *end, Symbol *start, Symbol *file_name);
Symbol *bi_CloseAppendFile();
