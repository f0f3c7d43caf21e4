// Whether a file is a readable image, and a description of an image file: its times, size and
// attributes, its format and its measures. The arguments arrive last script argument first.
#pragma once

struct Symbol;

Symbol *bi_IsValidImageFile(Symbol *path);
Symbol *bi_w_from_image(Symbol *path);
