// The values that drawing code exchanges with the drawing contexts: colour references, pen,
// brush and bitmap descriptions, and the numeric codes of styles, modes and raster operations.
// The codes keep the numbers that records and callers store.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>

#include <cstdint>
#include <memory>

// 0x00BBGGRR.
using ColorRef = std::uint32_t;

constexpr ColorRef make_color(int red, int green, int blue) {
    return ColorRef(red & 0xFF) | ColorRef(green & 0xFF) << 8 | ColorRef(blue & 0xFF) << 16;
}
constexpr int color_red(ColorRef c) {
    return int(c & 0xFF);
}
constexpr int color_green(ColorRef c) {
    return int(c >> 8 & 0xFF);
}
constexpr int color_blue(ColorRef c) {
    return int(c >> 16 & 0xFF);
}
// The surface pixel (0xFFRRGGBB) of a colour reference, and back.
constexpr QRgb color_to_rgb(ColorRef c) {
    return 0xFF000000u | QRgb(color_red(c)) << 16 | QRgb(color_green(c)) << 8 | QRgb(color_blue(c));
}
constexpr ColorRef rgb_to_color(QRgb p) {
    return make_color(int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF));
}

// A rectangle by its edges; right and bottom lie just outside it.
struct EdgeRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// Pen styles; the low four bits of an extended pen's style word.
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_DASHDOTDOT = 4;
constexpr int PS_NULL = 5;
constexpr int PS_INSIDEFRAME = 6;
constexpr int PS_STYLE_MASK = 0x0000000F;
// Extended pens: caps, joins and the geometric bit.
constexpr int PS_ENDCAP_ROUND = 0x00000000;
constexpr int PS_ENDCAP_SQUARE = 0x00000100;
constexpr int PS_ENDCAP_FLAT = 0x00000200;
constexpr int PS_ENDCAP_MASK = 0x00000F00;
constexpr int PS_JOIN_ROUND = 0x00000000;
constexpr int PS_JOIN_BEVEL = 0x00001000;
constexpr int PS_JOIN_MITER = 0x00002000;
constexpr int PS_JOIN_MASK = 0x0000F000;
constexpr int PS_GEOMETRIC = 0x00010000;

// Hatch styles.
constexpr int HS_HORIZONTAL = 0;
constexpr int HS_VERTICAL = 1;
constexpr int HS_FDIAGONAL = 2;
constexpr int HS_BDIAGONAL = 3;
constexpr int HS_CROSS = 4;
constexpr int HS_DIAGCROSS = 5;

// Mix modes of pens and fills.
constexpr int R2_BLACK = 1;
constexpr int R2_NOTMERGEPEN = 2;
constexpr int R2_MASKNOTPEN = 3;
constexpr int R2_NOTCOPYPEN = 4;
constexpr int R2_MASKPENNOT = 5;
constexpr int R2_NOT = 6;
constexpr int R2_XORPEN = 7;
constexpr int R2_NOTMASKPEN = 8;
constexpr int R2_MASKPEN = 9;
constexpr int R2_NOTXORPEN = 10;
constexpr int R2_NOP = 11;
constexpr int R2_MERGENOTPEN = 12;
constexpr int R2_COPYPEN = 13;
constexpr int R2_MERGEPENNOT = 14;
constexpr int R2_MERGEPEN = 15;
constexpr int R2_WHITE = 16;

// Three-operand raster operations of the block transfers: bits 16..23 are the truth table over
// (pattern, source, destination).
constexpr std::uint32_t SRCCOPY = 0x00CC0020;
constexpr std::uint32_t SRCPAINT = 0x00EE0086;
constexpr std::uint32_t SRCAND = 0x008800C6;
constexpr std::uint32_t SRCINVERT = 0x00660046;
constexpr std::uint32_t MERGECOPY = 0x00C000CA;
constexpr std::uint32_t PATCOPY = 0x00F00021;
constexpr std::uint32_t PATINVERT = 0x005A0049;
constexpr std::uint32_t DSTINVERT = 0x00550009;
constexpr std::uint32_t BLACKNESS = 0x00000042;
constexpr std::uint32_t WHITENESS = 0x00FF0062;
// Destination AND pattern; source OR (destination AND pattern).
constexpr std::uint32_t ROP_PATTERN_AND_DEST = 0x00A000C9;
constexpr std::uint32_t ROP_SOURCE_OR_PATTERN_AND_DEST = 0x00EC02E8;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Polygon fill modes.
constexpr int ALTERNATE = 1;
constexpr int WINDING = 2;

// Mapping modes.
constexpr int MM_TEXT = 1;
constexpr int MM_ANISOTROPIC = 8;

// Text alignment.
constexpr int TA_NOUPDATECP = 0;
constexpr int TA_UPDATECP = 1;
constexpr int TA_LEFT = 0;
constexpr int TA_RIGHT = 2;
constexpr int TA_CENTER = 6;
constexpr int TA_TOP = 0;
constexpr int TA_BOTTOM = 8;
constexpr int TA_BASELINE = 24;

// Options of the extended text output.
constexpr unsigned ETO_OPAQUE = 0x0002;
constexpr unsigned ETO_CLIPPED = 0x0004;

// Device capability indices.
constexpr int HORZSIZE = 4;
constexpr int VERTSIZE = 6;
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int PHYSICALWIDTH = 110;
constexpr int PHYSICALHEIGHT = 111;
constexpr int PHYSICALOFFSETX = 112;
constexpr int PHYSICALOFFSETY = 113;

struct Pen {
    int style = PS_SOLID; // PS_SOLID .. PS_INSIDEFRAME
    int width = 0;        // logical units; 0 and 1 draw one pixel
    ColorRef color = 0;
    bool geometric = false; // an extended pen with its own caps and joins
    int cap = PS_ENDCAP_ROUND;
    int join = PS_JOIN_ROUND;
};

// A pen as a simple pen description makes it.
Pen make_pen(int style, int width, ColorRef color);
// A pen from an extended style word (style | caps | joins | PS_GEOMETRIC) with a solid colour.
Pen make_ext_pen(int style_bits, int width, ColorRef color);
inline Pen null_pen() {
    Pen pen;
    pen.style = PS_NULL;
    return pen;
}

class Bitmap;

struct Brush {
    enum Kind { Solid, Hollow, Hatched, Pattern };
    Kind kind = Solid;
    ColorRef color = 0xFFFFFF;
    int hatch = HS_HORIZONTAL;
    std::shared_ptr<const Bitmap> pattern; // its top-left 8 x 8 pixels tile the plane
};

inline Brush solid_brush(ColorRef color) {
    Brush brush;
    brush.color = color;
    return brush;
}
inline Brush hollow_brush() {
    Brush brush;
    brush.kind = Brush::Hollow;
    return brush;
}
inline Brush hatch_brush(int hatch, ColorRef color) {
    Brush brush;
    brush.kind = Brush::Hatched;
    brush.color = color;
    brush.hatch = hatch;
    return brush;
}
// Null when the bitmap is null.
Brush pattern_brush(std::shared_ptr<const Bitmap> pattern);

// The font a context draws text with: the face, size and style, and the angle of the text's
// base line in tenths of a degree, counter-clockwise.
struct SelectedFont {
    QFont font;
    int escapement = 0;
};
