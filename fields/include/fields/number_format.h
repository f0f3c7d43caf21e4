// The number formats of numeric fields as pure functions over bytes: plain, "financial",
// "financial_usa" (decimal "," and groups ".") and "math", with a "$", "%" or "\" decoration.
// The conversions are our own, so that no locale changes what a field shows.
#pragma once

#include <cstdint>
#include <string>

enum : std::int32_t {
    NUMBER_FINANCIAL_USA = 1,
    NUMBER_FINANCIAL = 2,
    NUMBER_MATH = 4,
    NUMBER_DOLLAR = 8,
    NUMBER_PERCENT = 16,
    NUMBER_BACKSLASH = 32,
};

struct NumberFormat {
    std::int32_t mode = 0; // the format code in the low three bits, the decoration above
    int decimals = -1;     // -1 when none are given
    bool japanese = false; // "financial" then keeps whole numbers whole
};

// The format code: the first of "financial_usa", "financial" and "math" whose bit is set,
// else 0 for plain.
std::int32_t NumberFormatCode(const NumberFormat &format);
// The character that marks decimals and the one that separates digit groups.
char DecimalMark(const NumberFormat &format);
char GroupSeparator(const NumberFormat &format);

// The number at the start of the text (blanks, sign, digits, decimal mark, digits, exponent),
// 0 when there is none.
double ReadNumber(const std::string &text, const NumberFormat &format);
// The value written in the format; false when it lies outside the format's range.
bool FormatNumberValue(double value, const NumberFormat &format, std::string &out);
// The text's number rewritten in the format; false, with the text unchanged, when the number
// lies outside the format's range.
bool FormatNumber(std::string &text, const NumberFormat &format);
// Separators between groups of three digits left of the decimal mark.
void GroupDigits(std::string &text, const NumberFormat &format);
// Removes group separators, "$", "#", blanks and "\"; "%" stays.
void UnformatNumber(std::string &text, const NumberFormat &format);
