// Fonts: the logical-font and text-metric records the program keeps, made real as toolkit
// fonts at 96 logical dots per inch. Face names resolve through the font aliases shipped with
// the layer, so the same record gives the same metrics on every machine.
#pragma once

#include <QFont>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QTransform>

#include <cstdint>
#include <string>
#include <string_view>

constexpr int LOGICAL_DPI = 96;
// The largest character height fonts are made at, in pixels and in points: the toolkit's
// metrics wrap a little beyond it, so larger asks are made at this size.
constexpr int MAX_FONT_PIXELS = 16384;
constexpr int MAX_FONT_POINTS = MAX_FONT_PIXELS * 72 / LOGICAL_DPI;
constexpr int LF_FACESIZE = 32;
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;
constexpr std::uint8_t ANSI_CHARSET = 0;
constexpr std::uint8_t SHIFTJIS_CHARSET = 128;
constexpr std::uint8_t HANGUL_CHARSET = 129;
constexpr std::uint8_t CHINESEBIG5_CHARSET = 136;

// Heights below 0 are character heights (the em), above 0 cell heights, in pixels.
// The escapement is in tenths of a degree, counter-clockwise. The face name is text in the
// ANSI code page.
struct LogFont {
    std::int32_t lfHeight = 0;
    std::int32_t lfWidth = 0;
    std::int32_t lfEscapement = 0;
    std::int32_t lfOrientation = 0;
    std::int32_t lfWeight = 0;
    std::uint8_t lfItalic = 0;
    std::uint8_t lfUnderline = 0;
    std::uint8_t lfStrikeOut = 0;
    std::uint8_t lfCharSet = 0;
    std::uint8_t lfOutPrecision = 0;
    std::uint8_t lfClipPrecision = 0;
    std::uint8_t lfQuality = 0;
    std::uint8_t lfPitchAndFamily = 0;
    char lfFaceName[LF_FACESIZE] = {};
};

struct TextMetric {
    std::int32_t tmHeight = 0;
    std::int32_t tmAscent = 0;
    std::int32_t tmDescent = 0;
    std::int32_t tmInternalLeading = 0;
    std::int32_t tmExternalLeading = 0;
    std::int32_t tmAveCharWidth = 0;
    std::int32_t tmMaxCharWidth = 0;
    std::int32_t tmWeight = 0;
    std::int32_t tmOverhang = 0;
    std::int32_t tmDigitizedAspectX = LOGICAL_DPI;
    std::int32_t tmDigitizedAspectY = LOGICAL_DPI;
    char16_t tmFirstChar = 0x20;
    char16_t tmLastChar = 0xFFFC;
    char16_t tmDefaultChar = 0x1F;
    char16_t tmBreakChar = 0x20;
    std::uint8_t tmItalic = 0;
    std::uint8_t tmUnderlined = 0;
    std::uint8_t tmStruckOut = 0;
    std::uint8_t tmPitchAndFamily = 0;
    std::uint8_t tmCharSet = 0;

    bool operator==(const TextMetric &) const = default;
};

// a * b / c rounded half away from zero, -1 when c is 0.
int MulDiv(int a, int b, int c);

// Reads a font spec "name#size#weight#italic#underline#strikeout": the weight is any prefix of
// "Normal" (the empty field too) or else of "Bold", case as written; the flags are integers.
// The height is the size in points at 96 dpi as a character height, a size beyond
// MAX_FONT_POINTS either way read as that. Only a spec with all six fields is read; the
// character set is left ANSI.
bool font_spec_to_logfont(std::string_view spec, LogFont &out);

// The font of the system's stock "system" font.
LogFont stock_system_logfont();

// A font made real: the toolkit font to select and the escapement to draw it at.
struct Font {
    QFont qfont;
    int escapement = 0;
    LogFont logfont; // as asked
};
Font create_font(const LogFont &logfont);

TextMetric text_metrics(const QFont &font);
// Single-line extent: the advance width and the cell height.
QSize text_extent(const QFont &font, const QString &text);
// The family the toolkit resolved the face name to.
QString realised_family(const QFont &font);
// The installed family fontconfig picks for the face name (UTF-8) under the process's
// configuration, asked once per name; "" when it picks none. Canvas text and written pages
// name it, so that both show the same font.
const std::string &drawn_font_family(const std::string &face);

// Maps a text origin's coordinates for drawing at the escapement: text then runs along the
// rotated base line from the origin.
QTransform escapement_transform(QPointF origin, int escapement);

// Makes the shipped font configuration the process's own (the machine's font folders, none of its
// rules, the shipped face aliases); call before the first font is made. False when it was refused.
bool install_font_configuration();
