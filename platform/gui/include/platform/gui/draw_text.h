// Formatted text in a rectangle with the classic DrawText flags: the layout (prefixes, line
// breaks, word wrapping, alignment, the measuring mode) is computed apart from the drawing,
// so a drawing context can lay out once and draw with its own state.
#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>
#include <vector>

class QPainter;

constexpr std::uint32_t DT_TOP = 0x0000;
constexpr std::uint32_t DT_LEFT = 0x0000;
constexpr std::uint32_t DT_CENTER = 0x0001;
constexpr std::uint32_t DT_RIGHT = 0x0002;
constexpr std::uint32_t DT_VCENTER = 0x0004;
constexpr std::uint32_t DT_BOTTOM = 0x0008;
constexpr std::uint32_t DT_WORDBREAK = 0x0010;
constexpr std::uint32_t DT_SINGLELINE = 0x0020;
constexpr std::uint32_t DT_NOCLIP = 0x0100;
constexpr std::uint32_t DT_EXTERNALLEADING = 0x0200;
constexpr std::uint32_t DT_CALCRECT = 0x0400;
constexpr std::uint32_t DT_NOPREFIX = 0x0800;
constexpr std::uint32_t DT_EDITCONTROL = 0x2000;
// A line wider than the rectangle is shortened with "..." in its middle (the part after the
// last backslash kept as far as it goes) or at its end; DT_MODIFYSTRING gives the text back
// as drawn.
constexpr std::uint32_t DT_PATH_ELLIPSIS = 0x4000;
constexpr std::uint32_t DT_END_ELLIPSIS = 0x8000;
constexpr std::uint32_t DT_MODIFYSTRING = 0x10000;
// For a caller that reads neither the lines' widths nor the bounds (it draws the lines at
// their places): a line that neither its alignment nor an ellipsis needs measured is not
// measured, and its width is left 0.
constexpr std::uint32_t DT_NO_WIDTHS = 0x80000000u;

struct TextLine {
    QString text;       // prefixes already taken out
    QPoint top_left;    // of the line's cell
    int width = 0;      // advance width
    int underline = -1; // index of the character a prefix marks, -1 for none
};

struct TextLayout {
    std::vector<TextLine> lines;
    int line_height = 0;
    int ascent = 0;
    QRect bounds;   // the rectangle DT_CALCRECT gives back
    int height = 0; // what DrawText answers
    QString drawn;  // with DT_MODIFYSTRING: the lines as drawn, joined by line feeds
};

// Lays out the text in the rectangle. With DT_WORDBREAK lines break at blanks to fit the
// width; a word wider than the width overflows unless DT_EDITCONTROL breaks it as an edit
// control would. DT_VCENTER and DT_BOTTOM apply to single lines only.
TextLayout layout_text(const QFont &font, const QString &text, const QRect &rect,
                       std::uint32_t flags);

// Draws the layout with the painter's pen, clipped to the rectangle unless DT_NOCLIP;
// with DT_CALCRECT only measures and widens or narrows the rectangle. Returns the height.
int DrawText(QPainter &painter, const QFont &font, const QString &text, QRect &rect,
             std::uint32_t flags);
void draw_text_layout(QPainter &painter, const QFont &font, const TextLayout &layout,
                      const QRect &clip, std::uint32_t flags);
