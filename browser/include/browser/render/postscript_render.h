// One page of a PostScript, EPS or PDF file drawn into memory by the PostScript interpreter. The
// files are untrusted: the interpreter runs in its safe mode, so a file can read nothing but
// itself and write or delete nothing outside the interpreter's own temporary folder. Renders take
// turns.
#pragma once

#include <QImage>

#include <string>

// Page `page` (from 0) at `dpi` as a 24-bit picture; null when the file gives no such page or
// the interpreter fails.
QImage RenderPostscriptPage(const std::string &path, int page, int dpi);
