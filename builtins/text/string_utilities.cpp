/*
 * Turns numbers into text, sorts the lines of a script text in place and sends an image message to
 * a window. The formatting built-in takes a number and a currency sign from its argument's type,
 * reduces the format argument to a word and leaves the text work to FormatNumberText. Sorting cuts
 * the text into views, orders those and copies the result back over the same bytes. The built-ins
 * test their argument types first and answer NOSYM or MUSYM when these do not fit, while
 * FormatNumberText and SortTextLines work on plain C++ values.
 */
#include "builtins/text/string_utilities.h"

#include "builtins/window_builtins.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace {

constexpr int FORMAT_DIGITS_LIMIT = 10;

// The number truncated to the 32 bits a colour or a code word takes.
std::uint32_t low_word_of(double number) {
    // Both tests must come before the cast: converting a NaN, an infinity or a number outside the
    // 64-bit range is undefined. The limit lies just under 2^63, about 9.223e18, and whatever
    // fails gives 0.
    if (!std::isfinite(number) || std::fabs(number) >= 9.2e18) return 0;
    // The way through the signed 64-bit type keeps negative numbers defined: -1 becomes
    // 0xFFFFFFFF.
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(number));
}

std::string group_integer_digits(const std::string &digits) {
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // The comma goes where the digits still to come are a multiple of three: in "1234567" six
        // are left at i = 1 and three at i = 4, giving "1,234,567". The test for i > 0 keeps "123"
        // from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

// A "," after each full group of three decimals that more decimals follow.
std::string group_decimals(const std::string &decimals) {
    std::string grouped;
    for (std::size_t i = 0; i < decimals.size(); ++i) {
        if (i > 0 && i % 3 == 0) grouped += ',';
        grouped += decimals[i];
    }
    return grouped;
}

std::string fixed_point(double number, int digits, bool grouped) {
    // The largest double has 309 integer digits, so with a sign, a point and the at most 10
    // decimals FormatNumberText lets through, the text fits.
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.*f", digits, number);
    std::string text = buffer;
    if (!grouped) return text;
    std::string sign;
    // The sign is set aside so that it does not count as a digit; "-123" would otherwise become
    // "-,123".
    if (!text.empty() && text[0] == '-') {
        sign = "-";
        text.erase(0, 1);
    }
    // With 0 digits there is no point: find gives npos, the substr then takes the whole text, and
    // the decimals are left out.
    std::size_t point = text.find('.');
    std::string integer = text.substr(0, point);
    std::string result = sign + group_integer_digits(integer);
    if (point != std::string::npos) result += "." + group_decimals(text.substr(point + 1));
    return result;
}

// Both members are views into the text given to split_lines, so that text must stay alive and
// unchanged while the lines are in use.
struct TextLine {
    std::string_view text; // without its line end
    std::string_view end;  // "", "\n" or "\r\n"
};

std::vector<TextLine> split_lines(std::string_view text) {
    std::vector<TextLine> lines;
    std::size_t start = 0;
    // An end of line at the very end opens no further line: "a\n" is one line, and an empty text
    // has none.
    while (start < text.size()) {
        std::size_t lf = text.find('\n', start);
        if (lf == std::string_view::npos) {
            lines.push_back({text.substr(start), ""});
            break;
        }
        // The test lf > start keeps the look back inside the current line, and inside the text
        // when its first byte is "\n". In "a\r\nb" lf is 2 and end is 1, so the line is "a" with
        // the end "\r\n".
        std::size_t end = lf > start && text[lf - 1] == '\r' ? lf - 1 : lf;
        lines.push_back({text.substr(start, end - start), text.substr(end, lf + 1 - end)});
        start = lf + 1;
    }
    return lines;
}

bool line_before(const TextLine &a, const TextLine &b) {
    // Empty lines go after the others. Two empty lines give false both ways, as the strict
    // ordering std::sort relies on demands.
    if (a.text.empty() || b.text.empty()) return !a.text.empty() && b.text.empty();
    return std::lexicographical_compare(
        a.text.begin(), a.text.end(), b.text.begin(), b.text.end(), [](char x, char y) {
            // Where char is signed, bytes from 0x80 up would be negative and come before the ASCII
            // letters.
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
        });
}

const char *number_format_word(Symbol *format, bool &logical) {
    // The flag is needed as well as the word: an ordinary text "yes" is no switch here and goes on
    // as a format word, which FormatNumberText does not know and refuses.
    logical = (format->flags & FLAG_LOGICAL) &&
              (format == YESSYM || format == NOSYM || is_logical_word(format, "yes") ||
               is_logical_word(format, "no"));
    if (logical) return format == YESSYM || is_logical_word(format, "yes") ? "yes" : "no";
    return value_type(format) == TYPE_CHAR ? value_text(format) : nullptr;
}

} // namespace

bool FormatNumberText(double number, int digits, std::string_view format, bool logical,
                      std::string_view currency, std::string &out) {
    // The clamp bounds the precision in fixed_point and the field width of "X", so both buffers
    // are large enough whatever the caller passes.
    digits = std::clamp(digits, 0, FORMAT_DIGITS_LIMIT);
    char buffer[64];
    if (logical) {
        // The currency stands before the sign: -1234.5 with two digits, "yes" and "$" gives
        // "$-1,234.50".
        out = std::string(currency) + fixed_point(number, digits, format == "yes");
        return true;
    }
    std::uint32_t n = low_word_of(number);
    // The lowest byte is written first, so 0x0000FF gives "#FF0000" or "255 0 0". For "X" the
    // digits are a least width: 255 with 4 gives "00FF", and a longer number is not cut.
    if (format == "#rgb")
        std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", n & 0xFF, (n >> 8) & 0xFF,
                      (n >> 16) & 0xFF);
    else if (format == "r g b")
        std::snprintf(buffer, sizeof buffer, "%d %d %d", int(n & 0xFF), int((n >> 8) & 0xFF),
                      int((n >> 16) & 0xFF));
    else if (format == "X")
        std::snprintf(buffer, sizeof buffer, "%0*X", digits, n);
    else
        return false;
    out = buffer;
    return true;
}

std::string SortTextLines(std::string_view text) {
    std::vector<TextLine> lines = split_lines(text);
    // The line ends stay where they were, so the text keeps its length and a last line
    // without an end stays so whichever line comes last.
    std::vector<std::string_view> ends;
    for (const TextLine &line : lines)
        ends.push_back(line.end);
    // std::sort may swap equal lines, which does not show, since lines that compare equal have the
    // same bytes.
    std::sort(lines.begin(), lines.end(), line_before);
    std::string sorted;
    sorted.reserve(text.size());
    // Each place gets the end it had before: "b\r\na" becomes "a\r\nb".
    for (std::size_t i = 0; i < lines.size(); ++i) {
        sorted += lines[i].text;
        sorted += ends[i];
    }
    return sorted;
}

Symbol *bi_w_showimage(Symbol *number, Symbol *second, Symbol *first, Symbol *target) {
    int second_type = value_type(second), first_type = value_type(first);
    if ((first_type != TYPE_CHAR && first_type != TYPE_TEXT) ||
        (second_type != TYPE_CHAR && second_type != TYPE_TEXT) || value_type(number) != TYPE_INT)
        return MUSYM;
    // The parts follow in script order, so "a", "b" and 3 give "effect|a|b|3".
    std::string message = "effect|";
    for (Symbol *part : {first, second, number}) {
        char *text = value_to_string(part);
        if (text) message += text;
        engine_free(text);
        // Comparing pointers is enough to spot the last part: the other two are texts and the
        // number is an integer, so they cannot be the same symbol.
        if (part != number) message += '|';
    }
    Symbol *value = make_char(message.c_str());
    Symbol *answer = bi_w_to(value, target);
    free_value(value);
    return answer;
}

Symbol *bi_format_str(Symbol *format, Symbol *digits, Symbol *number) {
    std::optional<std::int32_t> places = int_of(digits);
    // A negative count is refused here, whereas one above the limit is cut down later by
    // FormatNumberText.
    if (!places || *places < 0) return NOSYM;
    double x = 0;
    std::string_view currency;
    switch (value_type(number)) {
    case TYPE_INT:
        x = value_int(number);
        break;
    case TYPE_YEN:
        x = value_int(number);
        // This is one backslash byte, which Japanese code pages show as the yen sign.
        currency = "\\";
        break;
    case TYPE_FLOAT:
        x = value_double(number);
        break;
    case TYPE_DOLLAR:
        x = value_double(number);
        currency = "$";
        break;
    default:
        return NOSYM;
    }
    bool logical = false;
    const char *word = number_format_word(format, logical);
    if (!word) return NOSYM;
    std::string text;
    if (!FormatNumberText(x, *places, word, logical, logical ? currency : "", text)) return NOSYM;
    return make_char(text.c_str());
}

Symbol *bi_strSort(Symbol *text) {
    // A shared constant is found by its text: rearranging it would lose it in its table.
    bool constant = !text->name && text->storage != STORAGE_TEMPORARY;
    if (value_type(text) != TYPE_TEXT || !value_text(text) || constant) return NOSYM;
    char *own = text->value.string;
    // The result must be a string of its own: the views inside SortTextLines point into the bytes
    // that the copy below overwrites.
    std::string sorted = SortTextLines(own);
    // The sorted text is as long as the old one, so the copy fills the same room and the ending
    // zero stays in place.
    std::memcpy(own, sorted.data(), sorted.size());
    return YESSYM;
}
