// Writing a window's page, or part of it, as an image file, and the script built-ins that ask
// for it.
#pragma once

#include "htmlgen/host_exports.h"

struct CPR_WIN;
struct Symbol;

// YESSYM when the file was written; the quality is clamped to 100 in the record.
Symbol *SaveWindowImageRecord(CPR_WIN *window, const char *file, SaveWindowImageOptions &options);

// "save_page_image"(window, file, options), arguments last first.
Symbol *bi_save_page_image(Symbol *options, Symbol *file, Symbol *window);
// "split_file" and "pack_files": kept for old scripts; they do nothing.
Symbol *bi_split_file(Symbol *third, Symbol *second, Symbol *first);
Symbol *bi_pack_files(Symbol *second, Symbol *first);
