// The kit's coders on outside libraries, each a module of its own beside the program, loaded on
// first use, so that a start that reads no such file loads neither library: MagickCore's
// readers and the PostScript interpreter. The kit's calls of them (ReadMagickBytes,
// RenderPostscriptPage) forward to the modules' tables.
#pragma once

#include "kit_readers.h"

#include <QByteArray>
#include <QImage>

#include <string>

struct MagickCoder {
    bool (*read_bytes)(const char *coder, const QByteArray &bytes, int page, KitRead &read);
};

struct PostScriptCoder {
    QImage (*render_page)(const std::string &path, int page, int dpi);
};

// The modules' files beside the program and their entries, which return the tables.
constexpr const char *MAGICK_CODER_MODULE = "libzarnKitMagick.so";
constexpr const char *MAGICK_CODER_ENTRY = "tessary_magick_coder";
constexpr const char *POSTSCRIPT_CODER_MODULE = "libzarnKitPostScript.so";
constexpr const char *POSTSCRIPT_CODER_ENTRY = "tessary_postscript_coder";
