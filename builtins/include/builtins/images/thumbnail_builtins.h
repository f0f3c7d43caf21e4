// Around images and printing: the paper and orientation of the program's printer settings, a
// reduced copy of an image fitted into a box, and a photograph's camera information. The
// arguments arrive last script argument first.
#pragma once

struct Symbol;

Symbol *bi_meroSetPrinter(Symbol *orientation, Symbol *paper_size);
Symbol *bi_meroCreateThumbnail(Symbol *height, Symbol *width, Symbol *target, Symbol *source);
Symbol *bi_meroDCFInfo(Symbol *path);
