// Wrapped text at zoom: the line breaks a text has at 100 % (measured with the owner's 100 %
// font against its logical width) kept at any zoom, each line drawn with the zoomed font at
// zoomed positions. Byte offsets never fall between a lead byte and its trail byte.
#pragma once

#include "platform/gui/draw_types.h"

#include <QFont>
#include <QGlyphRun>
#include <QList>

#include <string_view>
#include <vector>

struct CPR_WIN;
struct GpkObject;
struct TextLayoutWords;
class WrappedLayoutCache;

// 1 when the text is longer than one byte and wider, in the owner's 100 % font, than the
// owner's logical width; else 0.
int NeedsWrap(const GpkObject *owner, std::string_view text);
// The midpoint of lo..hi moved back to the start of a character.
int MbcsMidpoint(std::string_view text, int lo, int hi);
// The bytes of the paragraph that go on one line: the longest prefix that fits the measure
// width (right - left + 1; the owner's logical width without one), ended after a blank when
// there is one, else split inside the word.
int FitLine(const GpkObject *owner, std::string_view paragraph, const EdgeRect *measure);

struct WrappedLine {
    int start = 0;  // byte offset in the text
    int length = 0; // bytes drawn
    EdgeRect rect;  // where DrawText puts it (TextOut at its left and top when turned)
    // The glyphs DrawText (TextOut when turned) would draw, from the paragraph's zoomed
    // shaping, relative to the line's left end on its base line, and their advance width.
    // A line with control characters, or of bytes the code page does not map one to a
    // character, is not shaped and is drawn from its bytes.
    bool shaped = false;
    QList<QGlyphRun> glyphs;
    int width = 0;
};
struct WrappedLayout {
    EdgeRect measure, draw, object;
    int line_height = 0, scaled_line_height = 0;
    std::vector<WrappedLine> lines;
};
// The layout at scale s; `scaled` is the font the lines are drawn with.
WrappedLayout LayOutWrapped(const GpkObject *owner, const TextLayoutWords &layout,
                            std::string_view text, double s, const QFont &scaled);
// Draws the owner's text (bytes in the output code page) through the layout; with a cache,
// through the layout it keeps while the text, fonts, box and zoom are those it was made for.
void DrawWrapped(CPR_WIN *window, const GpkObject *owner, const TextLayoutWords &layout,
                 std::string_view text, double s, WrappedLayoutCache *cache = nullptr);
