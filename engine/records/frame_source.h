// Writers that turn a frame, with every frame it refers to, into text: a script that
// rebuilds the frames when it runs ("to_source"), and a C function that rebuilds them
// through the macros of the program that compiles it ("to_cpp"). Referenced frames are
// written before the slot that refers to them, and each frame once.
#pragma once

#include "symbol_types.h"

#include <string>

// The script text, or NULL when the frame has no slots; valid until the next run.
const char *frame_to_source(Symbol *frame);
// A text as a script expression that gives back the same bytes and the same type.
std::string script_text_expression(const char *text, std::uint16_t type);

// Built-ins; a native gets its arguments last first.
Symbol *bi_to_source(Symbol *frame);
Symbol *bi_to_cpp(Symbol *file_name, Symbol *frame);
