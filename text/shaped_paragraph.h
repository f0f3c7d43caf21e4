// A paragraph of the engine's text (bytes in the system's code page) converted and shaped once
// in one font: the extents of its byte ranges are distances between positions of the one
// shaping, and the glyphs of a range are taken from it instead of shaping the range again.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QTextLayout>

#include <cstddef>
#include <string_view>
#include <vector>

class ShapedParagraph {
public:
    // `base` is the offset of the paragraph in the text the ranges are given in; the bytes
    // must outlive the paragraph.
    ShapedParagraph(const QFont &font, std::string_view bytes, std::size_t base = 0);
    ShapedParagraph(const ShapedParagraph &) = delete;
    ShapedParagraph &operator=(const ShapedParagraph &) = delete;

    // Advance width of the bytes [from, to). Where the conversion does not give one unit per
    // character (bytes the code page does not know), the range is converted and measured on
    // its own.
    int extent(std::size_t from, std::size_t to) const;
    // Whether glyphs() gives what drawing the bytes of a range on their own would: the
    // paragraph is one line of one unit a character, without control characters (they are
    // laid out by whoever draws them) and in a font without underline or strike-out lines
    // (drawn from the text's own width). The system's code pages hold left-to-right scripts
    // only, so a range's glyphs follow each other as its bytes do.
    bool drawable() const { return drawable_; }
    // The glyphs of the bytes [from, to) as the shaping placed them, moved so that the range
    // starts at 0 on the base line.
    QList<QGlyphRun> glyphs(std::size_t from, std::size_t to) const;

private:
    // Where the text unit starts on the line; the search of a line's breaks asks for the same
    // positions again and again.
    double x_of(int unit) const;

    QFont font_;
    std::string_view bytes_;
    std::size_t base_;
    QTextLayout layout_;
    QTextLine line_;
    std::vector<int> unit_at_; // the text unit each byte converts into, and one past the end
    mutable std::vector<double> x_of_unit_; // NaN until asked for
    bool mapped_ = false;
    bool drawable_ = false;
};
