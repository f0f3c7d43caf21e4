// The kit's coder on an outside library, a module of its own beside the program, loaded on first
// use, so that a start that reads no such file does not load the library: MagickCore's readers.
// The kit's calls of it (ReadMagickBytes) forward to the module's table. The camera raw coder
// (outside_raw_coder.h) and the office documents' reader (outside_office_reader.h) are modules
// the same way. (PostScript and PDF
// pages are drawn by the renderer program, see postscript_image.h.)
#pragma once

#include "kit_readers.h"

#include <QByteArray>

struct MagickCoder {
    bool (*read_bytes)(const char *coder, const QByteArray &bytes, int page, KitRead &read);
};

// The module's file beside the program and its entry, which returns the table.
constexpr const char *MAGICK_CODER_MODULE = "libzarnKitMagick.so";
constexpr const char *MAGICK_CODER_ENTRY = "tessary_magick_coder";
