/*
 * Turns the plain text of a page element into HTML lines, rules and nested lists, and keeps track
 * of whether it fits its rectangle. The entry point rounds the font size, takes the line height
 * from measures cached in the save state, and hands a cursor over the text to a recursive list
 * writer. Each line is classified first, then written, and moves the top of the shared rectangle
 * down; pictures that the text has passed are put in between. In table builds, words too wide for
 * the cell are cut with blanks, and a text that ends below its rectangle is followed by a note
 * picture.
 */
#include "htmlgen/text_blocks.h"

#include "htmlgen/build_modes.h"
#include "htmlgen/element_markup.h"
#include "htmlgen/element_style.h"
#include "htmlgen/host_exports.h"
#include "htmlgen/measures.h"
#include "htmlgen/page_context.h"
#include "htmlgen/page_lookup.h"
#include "htmlgen/save_state.h"
#include "htmlgen/text_elements.h"

#include "app/windows/cpr_win.h"
#include "records/gpk_records.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

// A larger number is no marker: "2049. x" stays plain text.
constexpr int LARGEST_MARKER_VALUE = 2048;
constexpr int LIST_INDENT = 40;
// Set as the top of the rectangle, it lies below any usual bottom, so the block counts as
// overflowing.
constexpr int NO_ROOM_TOP = 32767;
constexpr int BULLET_EXTRA = 5;
constexpr int FLOW_MARGIN = 8;
constexpr int FLOW_GAP = 16;
// A blank put in within an entity's length of a ";" would cut the entity.
constexpr std::size_t ENTITY_REACH = 6;

enum class LineKind { text, rule, item };

struct Line {
    LineKind kind = LineKind::text;
    char marker = 0; // 'h' '=' rule; '*' '-' bullets; '1' 'A' 'a' 'I' 'i' numbers
    int value = 0;
    std::string_view text; // the part written
};

bool is_roman_digit(char c) {
    // strchr also finds the terminating null character of its string, so that one has to be ruled
    // out.
    return std::strchr("MCDLXVImcdlxvi", c) != nullptr && c != '\0';
}

// An empty text fails the test. The cast is needed because the character tests are undefined for
// negative values, which bytes above 127 can have.
bool all_of(std::string_view s, int (*test)(int)) {
    for (char c : s)
        if (!test(static_cast<unsigned char>(c))) return false;
    return !s.empty();
}

// Takes three or more equal characters: "---" gives 'h' and "===" gives 'H', while "--" is left as
// text.
bool rule_line(std::string_view body, char &marker) {
    if (body.size() < 3) return false;
    char c = body[0];
    if (c != '-' && c != '=') return false;
    for (char x : body)
        if (x != c) return false;
    marker = c == '-' ? 'h' : 'H';
    return true;
}

// A numbered marker's kind and value, or false.
bool numbered_marker(std::string_view m, char &kind, int &value) {
    if (m.empty()) return false;
    if (is_roman_digit(m[0])) {
        // Roman numerals are tried before letters, so "xiv" becomes kind 'i' with value 14 and not
        // a letter count.
        int roman = RomanToInt(m);
        if (roman >= 1 && roman <= LARGEST_MARKER_VALUE) {
            kind = std::isupper(static_cast<unsigned char>(m[0])) ? 'I' : 'i';
            value = roman;
            return true;
        }
        if (m[0] == 'I' || m[0] == 'i') return false;
    }
    long v = 0;
    if (all_of(m, std::isupper) || all_of(m, std::islower)) {
        kind = std::isupper(static_cast<unsigned char>(m[0])) ? 'A' : 'a';
        // Letters count in base 26 with a as 1, so "ab" is 1 * 26 + 2 = 28. The limit is tested
        // after each step, which also keeps a long word from overflowing the sum.
        for (char c : m) {
            v = v * 26 + (std::tolower(static_cast<unsigned char>(c)) - 'a' + 1);
            if (v > LARGEST_MARKER_VALUE) return false;
        }
    } else if (all_of(m, std::isdigit)) {
        kind = '1';
        for (char c : m) {
            v = v * 10 + (c - '0');
            if (v > LARGEST_MARKER_VALUE) return false;
        }
    } else {
        return false;
    }
    if (v < 1) return false;
    value = static_cast<int>(v);
    return true;
}

Line classify(std::string_view body, bool markers_allowed, bool more_lines) {
    Line line;
    line.text = body;
    if (body.empty()) return line;
    // Tested before the markers and even where these are not allowed, so a line of hyphens is a
    // rule and not a bullet.
    if (rule_line(body, line.marker)) {
        line.kind = LineKind::rule;
        return line;
    }
    if (!markers_allowed) return line;
    std::size_t end = body.find_first_of(" .\t");
    if (end == std::string_view::npos) end = body.size();
    std::string_view marker = body.substr(0, end);
    // A bullet needs a blank right after it, so "-5" stays text.
    if ((marker == "-" || marker == "*") && end < body.size() && body[end] == ' ') {
        line.kind = LineKind::item;
        line.marker = marker[0];
        line.text = body.substr(end);
        return line;
    }
    if (end >= body.size() || body[end] != '.') return line;
    // While more lines follow, a second dot anywhere in the line makes it plain text: "1.5.20" is
    // not item 1.
    if (more_lines && body.find('.', end + 1) != std::string_view::npos) return line;
    char kind = 0;
    int value = 0;
    if (!numbered_marker(marker, kind, value)) return line;
    line.kind = LineKind::item;
    line.marker = kind;
    line.value = value;
    line.text = body.substr(end + 1);
    return line;
}

void write_rule(std::string &out, const TextBlockState &b, const Line &line, bool centred) {
    bool xhtml = xhtml_build();
    out += "<hr";
    int size = GetStrikeoutRuleSize(b.font_spec);
    if (size != 0) {
        // The thickness is a fifth of the strikeout size, at least 1 and at most the height left:
        // 12 gives 2. The inner maximum keeps the upper bound from falling below the lower one,
        // which clamp does not allow.
        int rule = std::clamp(size / 5, 1, std::max(1, b.rect.bottom - b.rect.top));
        out += " size=\"" + std::to_string(rule) + "\" color=\"" + b.color + "\"";
    } else if (line.marker == 'H') {
        out += " size=\"3\"";
    }
    // The number of characters sets the width: five hyphens give 50%. Three, or ten and more,
    // leave the rule at full width.
    if (line.text.size() >= 4 && line.text.size() <= 9) {
        out += " width=\"" + std::to_string(10 * line.text.size()) + "%\"";
        if (centred) out += " align=\"center\"";
    }
    out += xhtml ? " />" : ">";
}

const char *list_type(char marker) {
    switch (marker) {
    case '*':
        return "circle";
    case '-':
        return "square";
    case 'A':
        return "A";
    case 'a':
        return "a";
    case 'I':
        return "I";
    case 'i':
        return "i";
    default:
        return "1";
    }
}

// The pictures that start above the current line and lie in the text flow beside it.
void flow_pictures(TextBlockState &b, std::string &out, const std::string &indent) {
    PageContext *context = b.context;
    if (!context || !context->window || !context->window->gpkList) return;
    GpkList *list = context->window->gpkList;
    const int text_width = b.text_rect.right - b.text_rect.left;
    if (b.rect.top > b.text_rect.bottom || text_width <= 0) return;
    int tallest = 0, widths = 0;
    bool placed = false;
    // Walks the window's selection chain. A picture is passed over when it starts at or below the
    // current line, is not inside the text's rectangle, or would leave no room beside those
    // already placed; it stays in the chain for a later line.
    for (GpkObject *o = list->selection; o;) {
        HtmlRect r{};
        if (o == b.self || !GetElementRect(*context, o, r, false) || r.top >= b.rect.top ||
            !rect_within(r, b.text_rect) || (r.right - r.left) + widths + FLOW_GAP >= text_width) {
            o = o->sel_next;
            continue;
        }
        out += " \n" + indent + WriteTextFlowImage(*context, b.text_rect, r, o, indent);
        UnlinkChainedObject(context->window, o);
        int width = r.right - r.left + 2 * FLOW_MARGIN;
        int height = r.bottom - r.top + 2 * FLOW_MARGIN;
        tallest = static_cast<std::int16_t>(std::max(tallest, height));
        widths = static_cast<std::int16_t>(widths + width);
        placed = true;
        // The chain has changed, so the walk starts again at its head. Each placed picture
        // shortens the chain and widens the used part, so the loop comes to an end.
        o = list->selection; // the picture left the chain
    }
    // A line height of zero would make the division below fail.
    if (!placed || b.line_height <= 0) return;
    b.carried_area += static_cast<long>(tallest) * widths;
    // The area the pictures take is turned into whole text lines: 116 by 116 is 13456, and with a
    // width of 400 and lines of 16 that is 13456 / 6400 = 2 lines, so the top moves by 32.
    b.rect.top +=
        static_cast<int>(b.carried_area / (static_cast<long>(text_width) * b.line_height)) *
        b.line_height;
    b.carried_area -= static_cast<long>(tallest) * text_width;
    if (b.carried_area < 0) b.carried_area = 0;
}

} // namespace

namespace {

// Widths of pieces in the cell's font. Only the program's measure decides; the sum of the
// characters' own widths, which differs from it by rounding and kerning, only says which
// pieces need measuring and where a cut is to be looked for.
class CellMeasure {
public:
    explicit CellMeasure(const std::string &font_spec) : font_spec_(font_spec) {
        // The pointer reaches into the cached measures of this font, so widths found for one cell
        // serve the next ones. The font text is kept by reference and must outlive this object.
        char_widths_ = save_state().font_measures[font_spec].char_widths.data();
    }
    int exact(std::string_view piece) {
        // The piece is a view without a terminating null, so it is copied before the measure reads
        // it as a C string.
        buffer_.assign(piece);
        int width = 0, height = 0;
        MeasureTextSize(buffer_.c_str(), font_spec_.c_str(), &width, &height);
        return width;
    }
    int estimate(char c) {
        int &width = char_widths_[static_cast<unsigned char>(c)];
        // A negative width means not measured yet.
        if (width < 0) width = exact(std::string_view(&c, 1));
        return width;
    }
    // How far the exact width of n characters may lie from the sum of their widths.
    static int slack(std::size_t n) { return static_cast<int>(2 * n + 2); }

private:
    const std::string &font_spec_;
    std::string buffer_;
    int *char_widths_;
};

// The first character after the word's start through which the word's piece is wider than
// the limit, or the word's end when it fits. Widths grow with every character, so the search
// starts where the characters' widths add up past the limit and moves from there.
std::size_t first_overflow(CellMeasure &m, std::string_view line, std::size_t start,
                           std::size_t end, int limit) {
    auto wide = [&](std::size_t i) { return m.exact(line.substr(start, i + 1 - start)) > limit; };
    int sum = 0;
    std::size_t cross = end;
    for (std::size_t i = start; i < end; ++i) {
        sum += m.estimate(line[i]);
        if (sum > limit) {
            cross = i;
            break;
        }
    }
    if (cross == end) {
        // If even the largest expected error leaves the word within the limit, no exact measure is
        // needed. For 10 characters the slack is 22, so with a limit of 101 a sum up to 79 returns
        // at once.
        if (sum <= limit - CellMeasure::slack(end - start)) return end;
        cross = end - 1;
    }
    // A piece keeps at least its first character, however narrow the cell, so the caller moves
    // forward with each cut.
    std::size_t c = std::max(cross, start + 1);
    if (c >= end) return end;
    if (wide(c)) {
        // The estimate may point too far right, so this steps back to the first position that is
        // still too wide; the loop further down covers an estimate too far left.
        while (c > start + 1 && wide(c - 1))
            --c;
        return c;
    }
    while (++c < end)
        if (wide(c)) return c;
    return end;
}

} // namespace

std::string BreakLineForCell(std::string_view line, const std::string &font_spec, int width) {
    CellMeasure measure(font_spec);
    const int limit = width + 1;
    std::string out;
    out.reserve(line.size() + 16);
    std::size_t written = 0, i = 0;
    while (i < line.size()) {
        if (line[i] == ' ') {
            ++i;
            continue;
        }
        std::size_t word = i, word_end = line.find(' ', i);
        if (word_end == std::string_view::npos) word_end = line.size();
        // Each cut starts a new piece of the word, measured from there.
        for (;;) {
            std::size_t cut = first_overflow(measure, line, word, word_end, limit);
            if (cut >= word_end || cut == word) break;
            out += line.substr(written, cut - written);
            // The blank is left out when a ';' follows within six characters, as a cut through
            // "&nbsp;" would show its pieces. The next piece is measured from the cut all the
            // same.
            if (line.substr(cut, ENTITY_REACH).find(';') == std::string_view::npos) out += ' ';
            written = word = cut;
        }
        i = word_end;
    }
    // Copies what follows the last cut; without a cut this is the whole line, unchanged.
    out += line.substr(written);
    return out;
}

// Rounds the size to one of seven steps and keeps the rest: "Arial#14#700" becomes "Arial#15#700".
// A spec without '#' comes back unchanged.
std::string SnapFontSpecSize(std::string_view spec) {
    std::size_t hash = spec.find('#');
    if (hash == std::string_view::npos) return std::string(spec);
    int size = FontSizeFromSpec(spec);
    int snapped = size <= 9    ? 8
                  : size <= 11 ? 10
                  : size <= 13 ? 12
                  : size <= 17 ? 15
                  : size <= 23 ? 18
                  : size <= 35 ? 24
                               : 36;
    std::size_t second = spec.find('#', hash + 1);
    std::string rest = second == std::string_view::npos ? "" : std::string(spec.substr(second));
    return std::string(spec.substr(0, hash)) + "#" + std::to_string(snapped) + rest;
}

// Writes lines until the text ends or one belongs to an outer list. The level is the indentation
// of the list being written, -1 outside any list. The cursor is shared with the caller, and a line
// that ends the list is left unread for it.
std::string WriteList(TextBlockState &b, std::string_view &cursor, const std::string &indent,
                      int level) {
    std::string out;
    bool first = true;
    for (;;) {
        std::size_t p = 0;
        int indentation = 0;
        while (p < cursor.size() && (cursor[p] == ' ' || cursor[p] == '\t')) {
            indentation += p + 1 < cursor.size() && cursor[p + 1] == '\t' ? 4 : 1;
            ++p;
        }
        if (p >= cursor.size()) {
            // Only blanks are left. Emptying the cursor makes the calling levels end as well.
            cursor = {};
            return out;
        }
        if (indentation < level) return out;
        std::size_t eol = cursor.find_first_of("\r\n", p);
        bool line_break = eol != std::string_view::npos;
        std::size_t body_end = line_break ? eol : cursor.size();
        std::size_t next = body_end;
        if (line_break) {
            next = eol + 1;
            if (cursor[eol] == '\r' && next < cursor.size() && cursor[next] == '\n') ++next;
        }
        bool last = next >= cursor.size();
        bool top_level = level < 0;
        // An unindented last line outside a list gets no marker test, so a text of the single line
        // "1. Name" is not turned into a list.
        Line line = classify(cursor.substr(p, body_end - p),
                             !(last && indentation == 0 && top_level), !last);
        bool item = line.kind == LineKind::item;
        // Indentation cannot fall below 0, so a list at the left edge needs this test of its own
        // to end at a plain line.
        if (level == 0 && indentation == 0 && !item) return out;
        if (!first) (out += " \n") += indent;
        first = false;

        // The line that opens a list is not consumed here. The nested call reads it again with the
        // level equal to its indentation and writes it as the first item.
        if (item && indentation > level) {
            bool bullets = line.marker == '*' || line.marker == '-';
            HtmlRect outer = b.rect;
            if (b.rect.left + LIST_INDENT < b.rect.right)
                b.rect.left += LIST_INDENT;
            else
                b.rect.top = NO_ROOM_TOP;
            out += bullets ? "<ul type=\"" : "<ol type=\"";
            out += list_type(line.marker);
            out += '"';
            if (line.value > 1) out += " START=\"" + std::to_string(line.value) + "\"";
            out += "> \n";
            std::size_t before = cursor.size();
            out += WriteList(b, cursor, indent + "\t", indentation);
            if (cursor.size() == before) cursor = cursor.substr(next); // read nothing: skip it
            (out += " \n") += indent;
            out += bullets ? "</ul>" : "</ol>";
            int top = b.rect.top;
            b.rect = outer;
            // The lines written in the list have used up height, so the new top stays while the
            // left edge returns to the outer list's.
            b.rect.top = top;
            if (top_level) b.rect.top += 2 * b.line_height;
            continue;
        }

        int advance = b.line_height;
        if (line.kind == LineKind::rule) {
            write_rule(out, b, line, indentation > level);
        } else {
            std::string text =
                table_build() ? BreakLineForCell(line.text, b.font_spec, b.rect.right - b.rect.left)
                              : std::string(line.text);
            if (item) {
                out += "<li> " + text + " </li>";
                if (line.marker == '*' || line.marker == '-') advance += BULLET_EXTRA;
            } else {
                // Browsers collapse leading blanks, so the indentation of a plain line is written
                // as entities; an item gets its indent from the list.
                for (int n = 0; n < indentation; ++n)
                    out += "&nbsp;";
                out += text;
                if (line_break) out += xhtml_build() ? "<br />" : "<br>";
            }
        }
        b.rect.top += advance;
        cursor = cursor.substr(next);
        // Comes after the top has moved, so pictures beginning beside the line just written are
        // now above it and can be placed.
        flow_pictures(b, out, indent);
    }
}

std::string WriteTextBlock(PageContext &context, const GpkObject *self, const HtmlRect &rect,
                           std::string_view text, std::string_view font_spec,
                           std::string_view color, std::string_view indent) {
    if (text.empty()) return {};
    std::string spec = SnapFontSpecSize(font_spec.empty() ? "system#10" : font_spec);
    FontMeasures &font = save_state().font_measures[spec];
    // A negative height marks a font not measured yet; the result is kept for later blocks with
    // the same rounded spec.
    if (font.two_line_height < 0) {
        int two_width = NO_ROOM_TOP, two_height = NO_ROOM_TOP;
        // Two lines are measured and halved below, so the line height includes the spacing between
        // lines.
        MeasureTextSize("X\r\nX", spec.c_str(), &two_width, &two_height);
        font.two_line_height = two_height;
        int x_width = 0;
        MeasureText("X", spec.c_str(), &x_width, &font.x_height);
    }
    const int two_height = font.two_line_height;
    int x_height = static_cast<int>(font.x_height / 1.25);

    TextBlockState b;
    b.context = &context;
    b.self = self;
    b.text_rect = b.rect = rect;
    b.font_spec = spec;
    b.color = color;
    b.line_height = two_height / 2;
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    std::string out;
    bool overflow = false;
    if (table_build() && height < x_height) {
        out += indent;
        overflow = true;
    } else {
        // Text with a script is written unchanged, since breaks or list tags would damage the
        // code.
        if (text.find("<script") != std::string_view::npos) {
            out += text;
        } else {
            std::string_view cursor = text;
            out += WriteList(b, cursor, std::string(indent), -1);
        }
        // The last line needs only the character height, not a full line. With lines of 20, a
        // character height of 16 and a top of 0, three lines end at 56, which is too low for a
        // bottom of 50.
        b.rect.top += x_height - b.line_height;
        overflow = b.rect.top > rect.bottom;
    }
    if (table_build() && overflow) {
        out += "<font face=\"Arial\" size=1><img alt=\"Note: no space for the text!\" width=";
        // The border adds one pixel on each side, so a cell 100 wide gets a picture of 98; the
        // minimum of 3 keeps the sizes positive in tiny cells.
        out += std::to_string(std::max(3, width - 2)) +
               " height=" + std::to_string(std::max(3, height - 2)) +
               " vspace=0 hspace=0 border=1></font>";
    }
    return out;
}
