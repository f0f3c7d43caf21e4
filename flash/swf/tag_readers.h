// The readers of the character tags, one per file by character family. Each reads from a
// parser bounded by its tag and adds what it made to the dictionary; a damaged tag adds
// nothing.
#pragma once

#include "bit_parser.h"

namespace swf {

class SwfParser;

void read_shape(SwfParser &parser, BitParser &tag, int shape_kind);
void read_jpeg_tables(SwfParser &parser, BitParser &tag);
void read_jpeg_bitmap(SwfParser &parser, BitParser &tag, int code);
void read_lossless_bitmap(SwfParser &parser, BitParser &tag, bool alpha);
void read_button(SwfParser &parser, BitParser &tag, bool conditional);
void read_button_cxform(SwfParser &parser, BitParser &tag);
void read_button_sound(SwfParser &parser, BitParser &tag);
void read_font(SwfParser &parser, BitParser &tag);
void read_font_info(SwfParser &parser, BitParser &tag);
void read_font2(SwfParser &parser, BitParser &tag);
void read_text(SwfParser &parser, BitParser &tag, bool alpha);
void read_edit_text(SwfParser &parser, BitParser &tag);
void read_sound(SwfParser &parser, BitParser &tag);

} // namespace swf
