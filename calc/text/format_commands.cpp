// Formatting lines: one or more commands, each a cell range ("R2..4C1", "R?") followed by a
// keyword and its argument. Unknown keywords end the line; numbers saturate.
#include "calc/sheet/table_doc.h"
#include "calc/text/text_scan.h"

#include "app/windows/color_text.h"
#include "app/windows/font_cache.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>
#include <string>

namespace {
// Reads a formatting line from left to right with one moving pointer and carries out each command
// as soon as it is read. Every round of ApplyFormatCommand takes a range, completes its bounds,
// then reads the keyword and its argument. The readers advance the pointer they are given and
// leave it on the first character they did not use, so the order of the calls is the grammar.
// Commands already done stay done when a later one fails. The result is 0 for a null line or a
// missing argument, otherwise 1.
constexpr std::size_t max_format_word = 1024;

// -1 means "not given". It cannot clash with a number from the line, because only digits are read,
// and 0 remains a usable index.
struct FormatRange {
    int rowStart = -1;
    int rowEnd = -1;
    int columnStart = -1;
    int columnEnd = -1;
};

// A line feed or carriage return counts as the end, so the line may sit inside a longer text.
bool ends_line(char c) {
    return c == '\0' || c == '\r' || c == '\n';
}

void skip_blanks(const char *&p) {
    while (*p == ' ' || *p == '\t')
        ++p;
}

// Reads every digit; the value saturates at INT_MAX.
int read_range_number(const char *&p) {
    long long n = 0;
    // Limited after every digit, so the product always fits in a long long however many digits
    // follow.
    for (; is_decimal_digit(*p); ++p)
        n = std::min<long long>(n * 10 + (*p - '0'), INT_MAX);
    return int(n);
}

// R and C parts may come in either order, and `last` remembers which one a ".." extends. "R2..4C1"
// gives rows 2 to 4 and column start 1, with the column end left at -1.
FormatRange read_range(const char *&p, int current_row) {
    FormatRange range;
    char last = 0;
    for (;;) {
        if (*p == 'R') {
            ++p;
            last = 'R';
            if (*p == '?') {
                range.rowStart = current_row;
                ++p;
            } else if (is_decimal_digit(*p)) {
                range.rowStart = read_range_number(p);
            }
        } else if (*p == 'C') {
            ++p;
            last = 'C';
            if (is_decimal_digit(*p)) range.columnStart = read_range_number(p);
        } else if (p[0] == '.' && p[1] == '.') {
            p += 2;
            if (is_decimal_digit(*p)) {
                const int end = read_range_number(p);
                // A ".." before any letter has nothing to extend, so its number is read and
                // dropped.
                if (last == 'R') range.rowEnd = end;
                if (last == 'C') range.columnEnd = end;
            }
        } else {
            // Any other character ends the range and is left for the keyword. An empty range is
            // valid and stands for all data cells.
            return range;
        }
    }
}

// A word runs to a blank, ".", or the line's end; it is cut at the word bound.
std::string read_word(const char *&p) {
    skip_blanks(p);
    std::string word;
    // Characters past the bound are still consumed, so the next read does not start in the middle
    // of a word.
    for (; !ends_line(*p) && *p != ' ' && *p != '\t' && *p != '.'; ++p)
        if (word.size() < max_format_word) word += *p;
    return word;
}

bool starts_with(const std::string &word, const char *prefix) {
    return has_prefix(word.c_str(), prefix);
}

// Fills in what the line left out: all data cells, an end equal to its start.
void complete_bounds(int &start, int &end, int count) {
    // With a count of 5 this gives 1 to 4, leaving out index 0.
    if (start < 0 && end < 0) {
        start = 1;
        end = count - 1;
    }
    // "R..4" has an end only, so it covers row 4 alone.
    if (start < 0) start = end;
    if (end < 0) end = start;
}

// Stops at the first character that is not a digit: "120px" gives 120, and a word without leading
// digits gives 0.
std::uint16_t clamped_size(const std::string &word) {
    long long n = 0;
    for (char c : word) {
        if (!is_decimal_digit(c)) break;
        n = std::min<long long>(n * 10 + (c - '0'), INT_MAX);
    }
    return std::uint16_t(std::min<long long>(n, SHEET_MAX_SIZE));
}
} // namespace

int CTableDoc::ApplyFormatCommand(const char *line, int current_row) {
    if (!line) return 0;
    const char *p = line;
    for (;;) {
        skip_blanks(p);
        if (ends_line(*p)) return 1;
        FormatRange range = read_range(p, current_row);
        // Saved before complete_bounds fills the gaps, because width and height need to know what
        // the line really gave.
        const int given_row = range.rowStart, given_column = range.columnStart;
        complete_bounds(range.columnStart, range.columnEnd, columnCount);
        complete_bounds(range.rowStart, range.rowEnd, rowCount);
        auto each_cell = [&](auto change) {
            // Ends beyond the sheet are cut to the last row and column, so "R2..999" runs to the
            // bottom.
            ForEachCell(range.rowStart, range.columnStart, std::min(range.rowEnd, rowCount - 1),
                        std::min(range.columnEnd, columnCount - 1), change);
        };
        const std::string keyword = read_word(p);
        static const char *const keywords[] = {"align",  "bgc",  "txc",    "width",
                                               "height", "font", "border", "clip"};
        // The keyword is checked before its argument: an unknown word ends the line with 1, a
        // known one with nothing after it gives 0. Prefixes are enough, so "widths" works as
        // "width".
        if (std::none_of(std::begin(keywords), std::end(keywords),
                         [&keyword](const char *k) { return starts_with(keyword, k); }))
            return 1;
        skip_blanks(p);
        if (ends_line(*p)) return 0;
        if (starts_with(keyword, "align")) {
            // Reads ahead on a copy, so a word that is no alignment stays in place as the start of
            // the next command. "align bgc red" aligns left and then runs "bgc red".
            const char *q = p;
            const std::string word = read_word(q);
            int alignment = ALIGN_LEFT;
            if (word == "left" || word == "right" || word == "center") {
                alignment = word == "right"    ? ALIGN_RIGHT
                            : word == "center" ? ALIGN_CENTER
                                               : ALIGN_LEFT;
                p = q;
            }
            each_cell([alignment](CTableCell *cell) {
                cell->alignment = alignment;
                cell->flags |= CELL_ALIGN_SET;
                cell->Invalidate();
            });
        } else if (starts_with(keyword, "bgc") || starts_with(keyword, "txc")) {
            const std::string word = read_word(p);
            if (word.empty()) return 0;
            const ColorRef color = ColorFromText(word.c_str());
            // A color of 0 changes no cell. Its word is already consumed, so the loop goes on with
            // the next command.
            if (color == 0) continue;
            const bool background = starts_with(keyword, "bgc");
            each_cell([color, background](CTableCell *cell) {
                (background ? cell->background : cell->textColor) = color;
                cell->Invalidate();
            });
        } else if (starts_with(keyword, "width") || starts_with(keyword, "height")) {
            const std::string word = read_word(p);
            if (word.empty()) return 0;
            const std::uint16_t size = clamped_size(word);
            const bool width = starts_with(keyword, "width");
            // Sizes a single row or column, the start of the range: "C2..4 width 50" changes
            // column 2 only. Without a given start it is index 1.
            const int index =
                width ? (given_column < 0 ? 1 : given_column) : (given_row < 0 ? 1 : given_row);
            const int count = width ? columnCount : rowCount;
            // A size of 0 is ignored, so unlike SetBlockAttribute this command cannot set a row or
            // column to 0.
            if (size > 0 && index >= 0 && index < count) {
                (width ? columnWidths : rowHeights)[index] = size;
                RecomputeSheetSize();
                RepaintView();
            }
        } else if (starts_with(keyword, "font")) {
            const std::string spec = read_word(p);
            if (spec.empty()) return 0;
            // When no font is found the cells keep theirs and the line continues.
            if (const Font *font = GetCachedFont(window, spec.c_str(), 0))
                each_cell([font](CTableCell *cell) {
                    cell->font = font;
                    cell->Invalidate();
                });
        } else if (starts_with(keyword, "border")) {
            const std::string word = read_word(p);
            if (word.empty()) return 0;
            // Any word other than the two below leaves this at 0, which removes both borders.
            std::uint32_t border = 0;
            if (word == "underline") border = CELL_UNDERLINE;
            if (word == "rectangle") border = CELL_RECTANGLE;
            each_cell([border](CTableCell *cell) {
                // Both flags are cleared first, so underline and rectangle replace each other
                // here.
                cell->flags = (cell->flags & ~(CELL_UNDERLINE | CELL_RECTANGLE)) | border;
                cell->Invalidate();
            });
        } else if (starts_with(keyword, "clip")) {
            const char *end = p;
            // Takes everything up to the line's end, so no command can follow clip. Only an
            // argument of exactly "no" turns clipping off.
            while (!ends_line(*end))
                ++end;
            const bool off = std::string(p, end) == "no";
            p = end;
            each_cell([off](CTableCell *cell) {
                if (off)
                    cell->flags &= ~CELL_CLIP;
                else
                    cell->flags |= CELL_CLIP;
            });
        }
    }
}
