/*
 * Turns marked-up properties text into formatted text in a QTextEdit. FormatProperties moves one
 * string view forward through the markup: it finds a heading, InsertHeading writes it, and
 * InsertRows uses up the rows as far as the next heading. All of them insert through the same
 * cursor, so the order of calls is the order on screen. SetTabs only stores the tab stops; they
 * show once FormatProperties or ApplyParagraphFormat builds the paragraph format from them.
 */
#include "browser/tags/rich_edit_processing.h"

#include "browser/tags/property_text.h"

#include "platform/gui/resource_packs.h"

#include <QColor>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <cstdlib>
#include <string_view>

namespace {

constexpr std::uint32_t kNoneText = 41089;
constexpr int kTwipsPerInch = 1440;
constexpr int kLogicalDpi = 96;
// The colour square: a filled square at 16 points.
constexpr char16_t kColourSquare = 0x25A0;
constexpr qreal kColourSquarePoints = 16;

QString FromMarkup(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Sets weight and underline both ways, so that a plain value does not take over the look of the
// label before it.
QTextCharFormat RunFormat(bool bold, bool underline) {
    QTextCharFormat format;
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    format.setFontUnderline(underline);
    return format;
}

// The colour of a colour marker's decimal number, red in its low byte.
QColor MarkupColour(std::string_view number) {
    // The view need not end in a zero, so strtoul gets a copy. Text without digits gives 0, which
    // is black; 255 is pure red and 16711680 pure blue.
    const unsigned long value = std::strtoul(std::string(number).c_str(), nullptr, 10);
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

void InsertColourSquare(QTextCursor &cursor, std::string_view number) {
    QTextCharFormat format;
    format.setForeground(MarkupColour(number));
    format.setFontPointSize(kColourSquarePoints);
    format.setFontWeight(QFont::Normal);
    format.setFontUnderline(false);
    cursor.insertText(QString(QChar(kColourSquare)), format);
}

// Drops `rest` through the first `marker`; false when there is none.
bool DropThrough(std::string_view &rest, std::string_view marker) {
    const std::size_t at = rest.find(marker);
    if (at == std::string_view::npos) return false;
    rest.remove_prefix(at + marker.size());
    return true;
}

// A plain heading is bold and underlined with an empty line after it. One with a colour marker is
// bold only, followed by a tab and the square.
void InsertHeading(QTextCursor &cursor, std::string_view heading) {
    const std::size_t colour = heading.find(PROPERTY_COLOUR_START);
    if (colour == std::string_view::npos) {
        cursor.insertText('\n' + FromMarkup(heading) + "\n\n", RunFormat(true, true));
        return;
    }
    cursor.insertText('\n' + FromMarkup(heading.substr(0, colour)) + '\t', RunFormat(true, false));
    std::string_view number =
        heading.substr(colour + std::string_view(PROPERTY_COLOUR_START).size());
    // When the end marker is missing, find gives npos and the number runs to the end of the
    // heading.
    number = number.substr(0, number.find(PROPERTY_COLOUR_END));
    InsertColourSquare(cursor, number);
    cursor.insertText(QStringLiteral("\n"), QTextCharFormat());
}

// The rows after one heading; `rest` is left at the next heading or where a row breaks off.
void InsertRows(QTextCursor &cursor, std::string_view &rest) {
    for (;;) {
        const std::size_t name = rest.find(PROPERTY_NAME_START);
        // A name marker beyond the next section start belongs to a later heading, so rest is left
        // for FormatProperties to find that heading. Without a further heading find gives npos,
        // which is never less than name.
        if (name == std::string_view::npos || rest.find(PROPERTY_SECTION_START) < name) return;
        rest.remove_prefix(name + std::string_view(PROPERTY_NAME_START).size());
        const std::size_t name_end = rest.find(PROPERTY_NAME_END);
        if (name_end == std::string_view::npos) return;
        cursor.insertText(FromMarkup(rest.substr(0, name_end)) + '\t', RunFormat(true, false));
        rest.remove_prefix(name_end + std::string_view(PROPERTY_NAME_END).size());
        // The label is already in the document here, so a row that breaks off shows its label
        // alone.
        if (!DropThrough(rest, PROPERTY_VALUE_START)) return;
        const std::size_t value_end = rest.find(PROPERTY_VALUE_END);
        if (value_end == std::string_view::npos) return;
        std::string_view value = rest.substr(0, value_end);
        const std::size_t colour = value.find(PROPERTY_COLOUR_START);
        const std::size_t colour_end = value.find(PROPERTY_COLOUR_END);
        // The square is drawn only for a complete marker pair in the right order. The value shown
        // is then what follows the end marker; text before the start marker is dropped.
        if (colour != std::string_view::npos && colour_end != std::string_view::npos &&
            value.find(PROPERTY_SECTION_START) > colour && colour_end > colour) {
            const std::size_t number = colour + std::string_view(PROPERTY_COLOUR_START).size();
            InsertColourSquare(cursor, value.substr(number, colour_end - number));
            value.remove_prefix(colour_end + std::string_view(PROPERTY_COLOUR_END).size());
        }
        // The line break starts a new paragraph, which takes over the block format set in
        // FormatProperties and with it the tab stops.
        cursor.insertText(FromMarkup(value) + '\n', RunFormat(false, false));
        rest.remove_prefix(value_end + std::string_view(PROPERTY_VALUE_END).size());
    }
}

} // namespace

// A twip is 1/1440 inch. Multiplying first keeps the precision: 3000 twips give 200 pixels and
// 3500 give 233, the fraction cut off.
int TwipsToPixels(int twips) {
    return twips * kLogicalDpi / kTwipsPerInch;
}

CRichEditProcessing::CRichEditProcessing(int min_height, int min_width)
    : m_nMinHeight(min_height), m_nMinWidth(min_width) {}

void CRichEditProcessing::SetTabs(int first, int second) {
    m_nFirstTab = first;
    m_nSecondTab = second;
}

namespace {

QTextBlockFormat ParagraphFormat(int first_tab, int second_tab) {
    QTextBlockFormat format;
    const qreal first = TwipsToPixels(first_tab), second = TwipsToPixels(second_tab);
    format.setTabPositions({QTextOption::Tab(first, QTextOption::LeftTab),
                            QTextOption::Tab(second, QTextOption::LeftTab)});
    // Continuation lines of a value start under the value column.
    format.setLeftMargin(first);
    // The negative indent takes the margin back for the first line, so the label starts at the
    // left edge and its tab leads to the value column.
    format.setTextIndent(-first);
    return format;
}

} // namespace

// Merging changes just the tabs, margin and indent of the text already there, so new tab stops can
// be applied without building the text again.
void CRichEditProcessing::ApplyParagraphFormat() {
    QTextEdit *edit = GetRichEditCtrl();
    if (!edit) return;
    QTextCursor all(edit->document());
    all.select(QTextCursor::Document);
    all.mergeBlockFormat(ParagraphFormat(m_nFirstTab, m_nSecondTab));
}

void CRichEditProcessing::FormatProperties(const std::string &text, bool replace) {
    QTextEdit *edit = GetRichEditCtrl();
    if (!edit) return;
    QTextCursor cursor(edit->document());
    if (replace)
        cursor.select(QTextCursor::Document);
    else
        cursor.movePosition(QTextCursor::End);
    // Inserting over a selection replaces it, so this covers both replacing and appending. The
    // word comes from the resources, or is the literal when they have none.
    if (text.empty()) {
        const QString none =
            load_resource_string(PROGRAM_MODULE, kNoneText).value_or(QStringLiteral("None"));
        cursor.insertText('\n' + none, RunFormat(false, false));
        return;
    }
    // Does nothing when appending, as nothing is selected. When replacing, the old text must go
    // first, so that the block format is set on the one paragraph left and passed on to those
    // inserted after it.
    cursor.removeSelectedText();
    cursor.setBlockFormat(ParagraphFormat(m_nFirstTab, m_nSecondTab));
    std::string_view rest = text;
    for (;;) {
        if (!DropThrough(rest, PROPERTY_SECTION_START)) break;
        const std::size_t end = rest.find(PROPERTY_SECTION_END);
        if (end == std::string_view::npos) break;
        InsertHeading(cursor, rest.substr(0, end));
        rest.remove_prefix(end + std::string_view(PROPERTY_SECTION_END).size());
        InsertRows(cursor, rest);
    }
    // Decides where the view ends up: at the start of the text, or with m_bKeepCaret at the end of
    // what was inserted, since ensureCursorVisible scrolls to the caret.
    if (!m_bKeepCaret) cursor.movePosition(QTextCursor::Start);
    edit->setTextCursor(cursor);
    edit->ensureCursorVisible();
}
