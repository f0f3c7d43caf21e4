#include "platform/gui/draw_text.h"

#include "platform/gui/fonts.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

struct Prefixed {
    QString text;
    int underline = -1;
};

// "&x" marks x, "&&" is one "&", a lone "&" at the end is dropped.
Prefixed take_prefixes(const QString &text) {
    Prefixed out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'&') {
            out.text += text[i];
            continue;
        }
        if (++i >= text.size()) break;
        if (text[i] != u'&') out.underline = int(out.text.size());
        out.text += text[i];
    }
    return out;
}

QStringList hard_lines(const QString &text) {
    QString unified = text;
    unified.replace(u"\r\n"_qs, u"\n"_qs).replace(u'\r', u'\n');
    return unified.split(u'\n');
}

QString without_trailing_blanks(QString line) {
    while (line.endsWith(u' '))
        line.chop(1);
    return line;
}

// Longest prefix of the word that fits, at least one character.
qsizetype fitting_chars(const QFontMetrics &m, const QString &word, int width) {
    qsizetype n = 1;
    while (n < word.size() && m.horizontalAdvance(word.left(n + 1)) <= width)
        ++n;
    return n;
}

// Breaks one hard line at blanks; blanks at a break are dropped. Stops once `out` holds
// `limit` lines: those further down are never shown.
void wrap_line(const QFontMetrics &m, const QString &line, int width, bool edit_control,
               qsizetype limit, QStringList &out) {
    QString current;
    qsizetype i = 0;
    while (i < line.size() && out.size() < limit) {
        qsizetype word_end = i;
        while (word_end < line.size() && line[word_end] != u' ')
            ++word_end;
        qsizetype blanks_end = word_end;
        while (blanks_end < line.size() && line[blanks_end] == u' ')
            ++blanks_end;
        QString word = line.mid(i, word_end - i);
        QString candidate = current + word;
        if (current.isEmpty() || m.horizontalAdvance(candidate) <= width) {
            current = candidate;
        } else {
            out << without_trailing_blanks(current);
            current = word;
        }
        while (edit_control && out.size() < limit && m.horizontalAdvance(current) > width &&
               current.size() > 1) {
            qsizetype n = fitting_chars(m, current, width);
            out << current.left(n);
            current = current.mid(n);
        }
        current += line.mid(word_end, blanks_end - word_end);
        i = blanks_end;
    }
    // Trailing blanks take no room, as at a break.
    if (out.size() < limit) out << without_trailing_blanks(current);
}

// The longest start of the line that fits with "..." after it; a longer start is never
// narrower, so the search halves the range.
QString end_ellipsis(const QFontMetrics &m, const QString &line, int width) {
    const QString dots = QStringLiteral("...");
    qsizetype fits = 0, too_long = line.size() + 1;
    while (too_long - fits > 1) {
        const qsizetype n = (fits + too_long) / 2;
        if (m.horizontalAdvance(line.left(n) + dots) <= width)
            fits = n;
        else
            too_long = n;
    }
    return line.left(fits) + dots;
}

// Characters before the last backslash give way first; then the kept tail is cut at its end.
QString path_ellipsis(const QFontMetrics &m, const QString &line, int width) {
    const QString dots = QStringLiteral("...");
    const qsizetype slash = line.lastIndexOf(u'\\');
    if (slash < 0) return end_ellipsis(m, line, width);
    const QString head = line.left(slash), tail = line.mid(slash);
    for (qsizetype n = head.size(); n >= 0; --n) {
        const QString candidate = head.left(n) + dots + tail;
        if (m.horizontalAdvance(candidate) <= width) return candidate;
    }
    return end_ellipsis(m, dots + tail, width);
}

struct FittedLine {
    QString text;
    int width;
};

// The line and its advance width, shortened when the flags ask for it and it does not fit.
FittedLine shortened_line(const QFontMetrics &m, const QString &line, int width,
                          std::uint32_t flags) {
    if ((flags & DT_NO_WIDTHS) &&
        !(flags & (DT_CENTER | DT_RIGHT | DT_END_ELLIPSIS | DT_PATH_ELLIPSIS)))
        return {line, 0};
    const int advance = m.horizontalAdvance(line);
    if (!(flags & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS)) || advance <= width) return {line, advance};
    QString shorter =
        (flags & DT_PATH_ELLIPSIS) ? path_ellipsis(m, line, width) : end_ellipsis(m, line, width);
    const int shorter_width = m.horizontalAdvance(shorter);
    return {std::move(shorter), shorter_width};
}

} // namespace

TextLayout layout_text(const QFont &font, const QString &text, const QRect &rect,
                       std::uint32_t flags) {
    QFontMetrics m(font);
    // The three figures of text_metrics that a layout needs, without the rest of its work
    // (the average width, the font's match).
    TextLayout layout;
    layout.ascent = m.ascent();
    layout.line_height =
        m.ascent() + m.descent() + ((flags & DT_EXTERNALLEADING) ? std::max(0, m.leading()) : 0);

    // Prefixes are taken from the whole text first, so the mark stays on its character.
    Prefixed source = (flags & DT_NOPREFIX) ? Prefixed{text} : take_prefixes(text);
    // A clipped drawing lays out only the lines that reach into its rectangle, so that a text
    // of any length is drawn in the time of what shows; a measure lays out every line.
    const bool clipped = !(flags & (DT_CALCRECT | DT_NOCLIP));
    const int line_height = std::max(1, layout.line_height);
    const qsizetype limit = clipped
                                ? (std::max(0, rect.height()) + line_height - 1) / line_height + 1
                                : std::numeric_limits<qsizetype>::max();
    QStringList lines;
    if (flags & DT_SINGLELINE)
        lines << source.text;
    else if (!source.text.isEmpty())
        for (const QString &hard : hard_lines(source.text)) {
            if (lines.size() >= limit) break;
            if (flags & DT_WORDBREAK)
                wrap_line(m, hard, rect.width(), flags & DT_EDITCONTROL, limit, lines);
            else
                lines << hard;
        }

    int top = rect.top();
    if ((flags & DT_SINGLELINE) && (flags & DT_VCENTER))
        top = rect.top() + (rect.height() - layout.line_height) / 2;
    else if ((flags & DT_SINGLELINE) && (flags & DT_BOTTOM))
        top = rect.bottom() + 1 - layout.line_height;

    int widest = 0;
    qsizetype consumed = 0;
    for (const QString &whole : lines) {
        const FittedLine fitted = shortened_line(m, whole, rect.width(), flags);
        const QString &line = fitted.text;
        if (flags & DT_MODIFYSTRING)
            layout.drawn += (layout.lines.empty() ? QString() : QStringLiteral("\n")) + line;
        TextLine out;
        out.text = line;
        out.width = fitted.width;
        qsizetype at = source.text.indexOf(line, consumed);
        if (source.underline >= 0 && at >= 0 && source.underline >= at &&
            source.underline < at + line.size())
            out.underline = int(source.underline - at);
        if (at >= 0) consumed = at + line.size();
        int x = rect.left();
        if (flags & DT_CENTER)
            x = rect.left() + (rect.width() - out.width) / 2;
        else if (flags & DT_RIGHT)
            x = rect.right() + 1 - out.width;
        out.top_left = QPoint(x, top + int(layout.lines.size()) * layout.line_height);
        widest = std::max(widest, out.width);
        layout.lines.push_back(out);
    }

    int total = int(layout.lines.size()) * layout.line_height;
    layout.bounds = QRect(rect.left(), rect.top(), widest, total);
    layout.height = (flags & DT_SINGLELINE) && (flags & (DT_VCENTER | DT_BOTTOM))
                        ? top - rect.top() + total
                        : total;
    return layout;
}

void draw_text_layout(QPainter &painter, const QFont &font, const TextLayout &layout,
                      const QRect &clip, std::uint32_t flags) {
    QFontMetrics m(font);
    painter.save();
    painter.setFont(font);
    if (!(flags & DT_NOCLIP)) painter.setClipRect(clip, Qt::IntersectClip);
    for (const TextLine &line : layout.lines) {
        int baseline = line.top_left.y() + layout.ascent;
        painter.drawText(QPoint(line.top_left.x(), baseline), line.text);
        if (line.underline >= 0) {
            int x = line.top_left.x() + m.horizontalAdvance(line.text.left(line.underline));
            int w = m.horizontalAdvance(line.text.mid(line.underline, 1));
            int y = baseline + std::max(1, m.underlinePos());
            painter.fillRect(QRect(x, y, w, std::max(1, m.lineWidth())), painter.pen().color());
        }
    }
    painter.restore();
}

int DrawText(QPainter &painter, const QFont &font, const QString &text, QRect &rect,
             std::uint32_t flags) {
    TextLayout layout = layout_text(font, text, rect, flags);
    if (flags & DT_CALCRECT) {
        rect.setWidth(layout.bounds.width());
        rect.setHeight(layout.bounds.height());
        return layout.height;
    }
    draw_text_layout(painter, font, layout, rect, flags);
    return layout.height;
}
