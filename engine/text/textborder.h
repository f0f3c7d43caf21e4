// The borders through which text leaves and enters the engine, and the byte-level reader and
// writer of text files.
#pragma once

#include <cstdio>

extern "C" const char *KelOUT(const char *text);
const char *convert_output_text(const char *text);
const char *convert_input_text(const char *text);

// Next byte 0..255, or -1 at the end, on an error or at Ctrl-Z; bytes put back come first,
// the last one put back first.
int get_file_char(std::FILE *stream);
void unget_file_char(int byte);
int put_file_char(int byte, std::FILE *stream);
