/*
 * Turns doubles into display text and display text back into doubles. NumberFormatCode reduces the
 * mode bits to a single style, and that style decides the marks, the accepted range and how the
 * digits are written. FormatNumberValue writes the digits, groups them and then adds a sign
 * character, while FormatNumber first reads its value out of the text. Text that already holds
 * separators must go through UnformatNumber before ReadNumber, which stops at the first character
 * it cannot use.
 */
#include "fields/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

// A precision that needs more than the 400 characters gives an empty string, which
// FormatNumberValue turns into a refusal.
std::string chars_of(double value, std::chars_format kind, int precision) {
    char buffer[400];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, kind, precision);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

// Cuts toward zero instead of rounding: 2.9 gives "2" and -2.9 gives "-2". The cast needs a value
// that fits a long long, so callers test the range first.
std::string whole_of(double value) {
    char buffer[32];
    auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(std::trunc(value)));
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
} // namespace

std::int32_t NumberFormatCode(const NumberFormat &format) {
    // The first match wins, so a mode with several style bits set takes the style tested earliest.
    if (format.mode & NUMBER_FINANCIAL_USA) return NUMBER_FINANCIAL_USA;
    if (format.mode & NUMBER_FINANCIAL) return NUMBER_FINANCIAL;
    if (format.mode & NUMBER_MATH) return NUMBER_MATH;
    return 0;
}

char DecimalMark(const NumberFormat &format) {
    return NumberFormatCode(format) == NUMBER_FINANCIAL_USA ? ',' : '.';
}

char GroupSeparator(const NumberFormat &format) {
    return NumberFormatCode(format) == NUMBER_FINANCIAL_USA ? '.' : ',';
}

double ReadNumber(const std::string &text, const NumberFormat &format) {
    const char mark = DecimalMark(format);
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    // The number is rebuilt with '.' as its mark, whatever mark the text uses, because from_chars
    // knows no other. With '.' as the mark, "-1,234.5" stops at the comma and reads as -1.
    std::string number;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        if (text[i] == '-') number += '-';
        ++i;
    }
    std::size_t digits = 0;
    for (; i < text.size() && is_digit(text[i]); ++i, ++digits)
        number += text[i];
    if (i < text.size() && text[i] == mark) {
        number += '.';
        for (++i; i < text.size() && is_digit(text[i]); ++i, ++digits)
            number += text[i];
    }
    // Digits on both sides of the mark are counted together, so ".5" and "5." are numbers but a
    // lone mark or sign reads as 0.
    if (digits == 0) return 0.0;
    // An exponent counts only with at least one digit.
    if (i + 1 < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (text[j] == '-' || text[j] == '+') exponent += text[j++];
        std::size_t start = j;
        for (; j < text.size() && is_digit(text[j]); ++j)
            exponent += text[j];
        if (j > start) number += exponent;
    }
    double value = 0.0;
    const char *first = number.data();
    if (*first == '-') ++first;
    auto [end, error] = std::from_chars(first, number.data() + number.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range)
        value = std::strtod(first, nullptr); // beyond double: an infinity or zero
    else if (error != std::errc())
        return 0.0;
    return number[0] == '-' ? -value : value;
}

bool FormatNumberValue(double value, const NumberFormat &format, std::string &out) {
    // A NaN fails every comparison, so the range tests below would let it through.
    if (std::isnan(value)) return false;
    const int decimals = format.decimals;
    std::string text;
    bool grouped = true;
    switch (NumberFormatCode(format)) {
    case 0:
        // Whole numbers must fit a signed 32-bit integer either way.
        if (value < -2147483647.0 || value > 2147483647.0) return false;
        // With decimals the value is rounded, without them it is cut: 2.79 gives "2.8" for one
        // decimal and "2" for none.
        text = decimals > 0 ? chars_of(value, std::chars_format::fixed, decimals) : whole_of(value);
        grouped = false;
        break;
    case NUMBER_FINANCIAL_USA:
    case NUMBER_FINANCIAL:
        if (value < -1e12 || value > 1e12) return false;
        if (NumberFormatCode(format) == NUMBER_FINANCIAL && format.japanese)
            text = decimals >= 1 ? chars_of(value, std::chars_format::fixed, decimals)
                                 : whole_of(value);
        else
            text = chars_of(value, std::chars_format::fixed, 2);
        // The mark is exchanged before grouping because GroupDigits looks for the format's own
        // mark: 1234.5 goes from "1234.50" to "1234,50" and ends as "1.234,50".
        if (NumberFormatCode(format) == NUMBER_FINANCIAL_USA)
            for (char &c : text)
                if (c == '.') c = ',';
        break;
    case NUMBER_MATH: {
        const double magnitude = std::fabs(value);
        // Zero and the infinities lie outside this range too and are refused.
        if (magnitude < 1.7e-308 || magnitude > 1.7e308) return false;
        text = chars_of(value, std::chars_format::scientific, decimals > 0 ? decimals : 0);
        // Rounding near the top of the range can write a number beyond it ("2e+308").
        if (!std::isfinite(ReadNumber(text, format))) return false;
        break;
    }
    }
    if (text.empty()) return false;
    // Grouping comes before the sign characters so that they are not counted as digits.
    if (grouped) GroupDigits(text, format);
    if (format.mode & NUMBER_DOLLAR)
        text.insert(0, "$");
    else if (format.mode & NUMBER_PERCENT)
        text += '%';
    else if (format.mode & NUMBER_BACKSLASH)
        text.insert(0, "\\");
    out = text;
    return true;
}

// The text is replaced only on success; a refused number leaves it as it was.
bool FormatNumber(std::string &text, const NumberFormat &format) {
    std::string out;
    if (!FormatNumberValue(ReadNumber(text, format), format, out)) return false;
    text = out;
    return true;
}

void GroupDigits(std::string &text, const NumberFormat &format) {
    if (text.empty()) return;
    const char mark = DecimalMark(format);
    // The decimal mark, not looked for on the first character.
    std::size_t head = text.size();
    for (std::size_t i = text.size() - 1; i > 0; --i)
        if (text[i] == mark) {
            head = i;
            break;
        }
    // A mantissa without a mark, as in "2e+05", would have its exponent grouped as if it were
    // digits.
    if (head == text.size() && NumberFormatCode(format) == NUMBER_MATH) return;
    std::string result = text.substr(head);
    const char separator = GroupSeparator(format);
    int placed = 0;
    // Walks left from the mark and puts a separator before each fourth digit, but not between a
    // minus and its first digit: "-123456.78" becomes "-123,456.78".
    for (std::size_t i = head; i-- > 0;) {
        const bool leading_minus = i == 0 && text[0] == '-';
        if (placed == 3 && !leading_minus) {
            result.insert(result.begin(), separator);
            placed = 0;
        }
        result.insert(result.begin(), text[i]);
        ++placed;
    }
    text = result;
}

// The decimal mark stays, so "$1,234.50" becomes "1234.50". A '%' stays as well, and ReadNumber
// stops in front of it.
void UnformatNumber(std::string &text, const NumberFormat &format) {
    const char separator = GroupSeparator(format);
    std::string kept;
    for (char c : text)
        if (c != separator && c != '$' && c != '#' && c != ' ' && c != '\\') kept += c;
    text = kept;
}
