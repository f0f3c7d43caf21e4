/*
 * Shapes a paragraph once and answers later questions about byte ranges from that one line. The
 * constructor maps each byte to its text unit and lays the text out without wrapping; extent() and
 * glyphs() turn byte offsets into units and units into positions. When bytes and units do not
 * match, nothing is laid out, and extent() measures the range separately while glyphs() gives an
 * empty list.
 */
#include "text/shaped_paragraph.h"

#include "text/text_measure.h"

#include "engine/strtst.h"

#include <QFontMetrics>
#include <QPointF>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

bool starts_double_byte(std::string_view bytes, std::size_t i) {
    // A lead byte at the very end counts as a single character, so a step of two never runs past
    // the bytes.
    return i + 1 < bytes.size() && is_mbcs_lead_byte(static_cast<unsigned char>(bytes[i]));
}

bool has_control_bytes(std::string_view bytes) {
    return std::any_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

} // namespace

ShapedParagraph::ShapedParagraph(const QFont &font, std::string_view bytes, std::size_t base)
    : font_(font), bytes_(bytes), base_(base), layout_(TextOfBytes(bytes), font) {
    unit_at_.reserve(bytes.size() + 1);
    const bool multibyte = is_multibyte_system();
    int unit = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t step = multibyte && starts_double_byte(bytes, i) ? 2 : 1;
        // Both bytes of a double-byte character get the same unit. "A", one double-byte character
        // and "B" give 0, 1, 1, 2, and the entry past the end is 3.
        for (std::size_t k = 0; k < step; ++k)
            unit_at_.push_back(unit);
        i += step;
        ++unit;
    }
    unit_at_.push_back(unit);
    mapped_ = unit == int(layout_.text().size());
    if (!mapped_) return;
    x_of_unit_.assign(std::size_t(unit) + 1, std::numeric_limits<double>::quiet_NaN());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout_.setTextOption(option);
    // Keeps the shaping after endLayout, so that position and glyph queries can reuse it.
    layout_.setCacheEnabled(true);
    layout_.beginLayout();
    line_ = layout_.createLine();
    layout_.endLayout();
    drawable_ = line_.isValid() && line_.textLength() == unit && !has_control_bytes(bytes) &&
                !font.underline() && !font.strikeOut() && !font.overline();
}

int ShapedParagraph::extent(std::size_t from, std::size_t to) const {
    if (to <= from) return 0;
    // Offsets count from the start of the whole text: with a base of 100, offset 103 is byte 3
    // here.
    from -= base_;
    to -= base_;
    if (!mapped_ || !line_.isValid())
        return QFontMetrics(font_).horizontalAdvance(TextOfBytes(bytes_.substr(from, to - from)));
    // The distance is rounded, not its ends: from 10.4 to 20.6 is 10, where rounded ends would
    // give 11.
    return int(std::lround(x_of(unit_at_[to]) - x_of(unit_at_[from])));
}

double ShapedParagraph::x_of(int unit) const {
    double &x = x_of_unit_[std::size_t(unit)];
    if (std::isnan(x)) x = line_.cursorToX(unit);
    return x;
}

QList<QGlyphRun> ShapedParagraph::glyphs(std::size_t from, std::size_t to) const {
    if (!drawable_ || to <= from) return {};
    const int first = unit_at_[from - base_], last = unit_at_[to - base_];
    QList<QGlyphRun> runs = line_.glyphRuns(first, last - first);
    // Glyph positions lie on the base line, one ascent below the line's top, so the ascent is
    // taken off along with the range's left end.
    const QPointF start(x_of(first), line_.ascent());
    for (QGlyphRun &run : runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF &at : positions)
            at -= start;
        run.setPositions(positions);
    }
    return runs;
}
