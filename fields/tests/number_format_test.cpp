/*
 * Pins down how number text becomes its displayed form and how it comes back. FormatNumber and
 * GroupDigits rewrite the string they are given, while FormatNumberValue starts from a double and
 * fills a separate string. UnformatNumber strips the display marks so that ReadNumber can parse
 * what is left. The same NumberFormat has to go to every step, because its mode decides whether
 * point or comma is the decimal mark.
 */
#include "fields/number_format.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Decimals of -1 leave the count to the mode: the cases below then show two places for the
// financial modes, but none for mode 0, for NUMBER_MATH or for financial with japanese set.
NumberFormat format_of(std::int32_t mode, int decimals = -1, bool japanese = false) {
    NumberFormat format;
    format.mode = mode;
    format.decimals = decimals;
    format.japanese = japanese;
    return format;
}

TEST(NumberFormats, FormatsShowTheirNumbersOrRefuse) {
    // A refused text must come back unchanged, so shown repeats text wherever accepted is false.
    // Mode 0 cuts instead of rounding (12.7 gives 12) and takes magnitudes up to 2147483647 on
    // both sides of zero. NUMBER_MATH without decimals would round 1.7e308 to 2e+308, more than a
    // double can hold; one decimal keeps it at 1.7e+308.
    const struct {
        std::int32_t mode;
        int decimals;
        const char *text;
        bool accepted;
        const char *shown;
    } cases[] = {
        {NUMBER_FINANCIAL | NUMBER_DOLLAR, -1, "1234", true, "$1,234.00"},
        {NUMBER_FINANCIAL | NUMBER_PERCENT, -1, "12.5", true, "12.50%"},
        {NUMBER_FINANCIAL | NUMBER_BACKSLASH, -1, "7", true, "\\7.00"},
        {0, 2, "12", true, "12.00"},
        {0, -1, "12.7", true, "12"},
        {0, 0, "-12.7", true, "-12"},
        {0, -1, "3e9", false, "3e9"},
        {0, -1, "2147483647", true, "2147483647"},
        {0, -1, "-2147483647", true, "-2147483647"},
        {0, -1, "2147483648", false, "2147483648"},
        {0, -1, "-2147483648", false, "-2147483648"},
        {NUMBER_MATH, 2, "0", false, "0"},
        {NUMBER_MATH, 2, "1234.5", true, "1.23e+03"},
        {NUMBER_MATH, -1, "-0.00012", true, "-1e-04"},
        {NUMBER_MATH, -1, "1.7e308", false, "1.7e308"},
        {NUMBER_MATH, 1, "1.7e308", true, "1.7e+308"},
        {NUMBER_FINANCIAL, -1, "1e12", true, "1,000,000,000,000.00"},
        {NUMBER_FINANCIAL, -1, "1.5e12", false, "1.5e12"},
        {NUMBER_FINANCIAL, -1, "00000001", true, "1.00"},
        {NUMBER_FINANCIAL, -1, "   42", true, "42.00"},
        {NUMBER_FINANCIAL, -1, "12.50%", true, "12.50"},
        {NUMBER_FINANCIAL_USA, -1, "1234567,891", true, "1.234.567,89"},
        {NUMBER_FINANCIAL_USA, -1, "-0,5", true, "-0,50"},
    };
    for (const auto &c : cases) {
        std::string text = c.text;
        EXPECT_EQ(FormatNumber(text, format_of(c.mode, c.decimals)), c.accepted)
            << c.mode << " " << c.text;
        EXPECT_EQ(text, c.shown) << c.mode << " " << c.text;
    }
}

TEST(NumberFormats, JapaneseFinancialWholeNumbersHoldSixtyFourBits) {
    // This value needs 40 bits, so a 32-bit integer on the way would spoil it.
    std::string text = "999999999999";
    ASSERT_TRUE(FormatNumber(text, format_of(NUMBER_FINANCIAL, -1, true)));
    EXPECT_EQ(text, "999,999,999,999");
    text = "12.345";
    ASSERT_TRUE(FormatNumber(text, format_of(NUMBER_FINANCIAL, 1, true)));
    EXPECT_EQ(text, "12.3");
}

TEST(NumberFormats, GroupDigitsSeparatesThousandsLeftOfTheMark) {
    // Groups are counted leftwards from the decimal mark, or from the end if there is none. The
    // minus is no digit, so -123.50 gets no mark behind its sign.
    const struct {
        std::int32_t mode;
        const char *in;
        const char *out;
    } cases[] = {
        {NUMBER_FINANCIAL, "1234567.89", "1,234,567.89"},
        {NUMBER_FINANCIAL, "-123.50", "-123.50"},
        {NUMBER_FINANCIAL, "-1234.50", "-1,234.50"},
        {NUMBER_FINANCIAL, "-123456", "-123,456"},
        {NUMBER_FINANCIAL, "", ""},
        {NUMBER_MATH, "12345e+03", "12345e+03"},
        {NUMBER_FINANCIAL_USA, "1234567,89", "1.234.567,89"},
    };
    for (const auto &c : cases) {
        std::string text = c.in;
        GroupDigits(text, format_of(c.mode));
        EXPECT_EQ(text, c.out) << c.in;
    }
    std::string value;
    ASSERT_TRUE(FormatNumberValue(1234567.891, format_of(NUMBER_FINANCIAL), value));
    EXPECT_EQ(value, "1,234,567.89");
}

TEST(NumberFormats, UnformatKeepsTheNumberAndThePercent) {
    // The percent sign survives unformatting although the currency sign goes. In
    // NUMBER_FINANCIAL_USA the point is the group mark and is dropped, while the comma stays.
    const struct {
        std::int32_t mode;
        const char *in;
        const char *out;
    } cases[] = {
        {NUMBER_FINANCIAL | NUMBER_DOLLAR, "$1,234.00", "1234.00"},
        {NUMBER_FINANCIAL | NUMBER_PERCENT, "12.50%", "12.50%"},
        {0, " \\1,2#3", "123"},
        {NUMBER_FINANCIAL_USA, "1.234,50", "1234,50"},
    };
    for (const auto &c : cases) {
        std::string text = c.in;
        UnformatNumber(text, format_of(c.mode));
        EXPECT_EQ(text, c.out) << c.in;
    }
    // A shown number reads back as itself in every notation.
    for (std::int32_t mode : {std::int32_t(NUMBER_FINANCIAL), std::int32_t(NUMBER_FINANCIAL_USA)}) {
        // For NUMBER_FINANCIAL_USA the steps give -9.876.543,21, then -9876543,21, which
        // ReadNumber can only read with the comma as decimal mark.
        std::string shown;
        ASSERT_TRUE(FormatNumberValue(-9876543.21, format_of(mode), shown));
        UnformatNumber(shown, format_of(mode));
        EXPECT_DOUBLE_EQ(ReadNumber(shown, format_of(mode)), -9876543.21) << mode;
    }
}

} // namespace
