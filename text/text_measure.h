// Measuring the engine's text (bytes in the system's code page) in a font, as the text
// element's layouts do: single-line extents and the line height with its external leading.
#pragma once

#include <QFont>
#include <QString>

#include <cstdint>
#include <string_view>

// The bytes as the toolkit's text, converted once where they are drawn or measured.
QString TextOfBytes(std::string_view bytes);
// The code page TextOfBytes reads them in.
std::uint32_t CodePageOfBytes();
// A double-byte character of the vertical forms, which are Shift-JIS on every system.
QString TextOfShiftJisBytes(std::string_view bytes);
// Advance width of the bytes on one line.
int ByteExtent(const QFont &font, std::string_view bytes);
// tmHeight + tmExternalLeading.
int LineHeightOf(const QFont &font);
