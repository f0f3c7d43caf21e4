/*
 * Checks how script values are turned into text and how text and numbers are turned into dates,
 * times, money, ints and floats. In the typical check a fresh value goes through one of the bi_
 * conversions, its result is written out by value_to_string, and the string is compared. A
 * conversion that cannot be done still gives a value, so those checks also look for the message in
 * the captured console output. Date order, language, century base, float precision and calculator
 * level are settings outside the values, so an expectation depends on the setter calls before it.
 */
#include "convert.h"
#include "engine_fixture.h"
#include "japan.h"
#include "kelmem.h"
#include "value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

class ConvertTest : public EngineTest {
protected:
    // The text form of a conversion's result, releasing both values.
    std::string converted(Symbol *(*cast)(Symbol *), Symbol *source,
                          std::uint16_t *type = nullptr) {
        // The cast must answer a value separate from its source, since both are released below. A
        // caller passes a value it no longer needs, or a copy if it will use it again.
        Symbol *r = cast(source);
        if (type) *type = r->type;
        char *text = value_to_string(r);
        // A null text is turned into an empty string, because std::string cannot be built from a
        // null pointer.
        std::string out = text ? text : "";
        kel_free(text);
        release_value(r);
        release_value(source);
        return out;
    }
    // The whole capture is searched, so a test clears it before it expects a message that an
    // earlier conversion may already have written.
    bool reported(const char *text) { return console_capture().find(text) != std::string::npos; }
};

Symbol *chr(const char *s) {
    return new_char_value(nullptr, s);
}

} // namespace

TEST_F(ConvertTest, DayNumbersAndTheDateForm) {
    // Day 1 is 1 January 1601. The calendar repeats after 400 years of 146097 days in all, so that
    // number is the last day of 2000 and the next one opens 2001.
    EXPECT_EQ(format_date(1), "01/01/1601");
    EXPECT_EQ(format_date(146097), "31/12/2000");
    EXPECT_EQ(format_date(146098), "01/01/2001");
    // 2000 is divisible by 400 and so a leap year: 29 February exists and 1 March is the very next
    // number.
    EXPECT_EQ(day_number_of_date(29, 2, 2000), 145791);
    EXPECT_EQ(day_number_of_date(1, 3, 2000), 145792);
    EXPECT_EQ(day_number_of_date(25, 12, 2007), 148647);
    EXPECT_EQ(day_number_of_date(1, 1, 1970), 134775);
    // The numbers sit on both sides of the places where a calendar calculation can slip: the end
    // of February 1601 (59, 60), the end of that year (365, 366), of the first century (36524,
    // 36525) and of the 400-year cycle (146096 to 146098).
    for (std::int32_t n :
         {1, 59, 60, 365, 366, 36524, 36525, 146096, 146097, 146098, 148647, 200000}) {
        int d, m, y;
        date_of_day_number(n, d, m, y);
        EXPECT_EQ(day_number_of_date(d, m, y), n);
    }
    set_date_order(2);
    EXPECT_EQ(format_date(148647), "12/25/2007");
    set_date_order(4);
    EXPECT_EQ(format_date(148647), "2007/12/25");
    // Order 0 leaves the choice to the system language: month first here, and year first once the
    // language is Japanese.
    set_date_order(0);
    EXPECT_EQ(format_date(148647), "12/25/2007");
    set_system_language(LANG_JAPANESE);
    EXPECT_EQ(format_date(148647), "2007/12/25");
    set_date_order(3);
    // The format receives the era name, then year, month and day. The year is counted within the
    // era, so 2007 is written as 19.
    set_era_date_format("%s%d.%d.%d");
    EXPECT_EQ(format_date(148647), std::string("\xCA\xBF\xC0\xAE") + "19.12.25");
    set_era_date_format("");
}

TEST_F(ConvertTest, DateTexts) {
    // A named month is recognised by its first three letters in either case, so "Decimal" passes
    // and "Dex" does not. The day must stand before it under order 1. Text left over after a full
    // date makes it invalid, as "12/25/2007x" shows.
    struct Case {
        int order;
        const char *text;
        int valid;
        std::int32_t day;
    } cases[] = {
        {2, "12/25/07", 1, 148647},
        {2, "12-25-2007", 1, 148647},
        {2, "12/25/2007x", 0, 0},
        {1, "25/12/2007", 1, 148647},
        {4, "2007/12/25", 1, 148647},
        {1, "31/04/2007", 0, 0},
        {1, "25 Dec 2007", 1, 148647},
        {1, "25 DEC '07", 1, 148647},
        {1, "25 Decimal 2007", 1, 148647},
        {1, "Dec 25 2007", 0, 0},
        {1, "25 Dex 2007", 0, 0},
        {1, "25 Dec", 0, 0},
        {1, "1 2 3 4", 0, 0},
        {1, "29/02/2000", 1, 145791},
        {1, "29/02/00", 1, 145791},
        // The leap year is that of the completed year: 1900 had no 29 February.
        {1, "29/02/1900", 0, 0},
        {1, "29/02/2100", 0, 0},
        {1, "32/01/2007", 0, 0},
    };
    for (const Case &c : cases) {
        // The order decides which number is the month, so it is set before each text is judged.
        set_date_order(c.order);
        EXPECT_EQ(text_is_date(c.text), c.valid) << c.text;
        // Only accepted texts are converted; the day 0 in the other rows is a filler that is not
        // compared.
        if (c.valid) {
            EXPECT_EQ(date_text_to_day_number(c.text), c.day) << c.text;
        }
    }
    // Two-digit years are now completed from 1900. The text "29/02/00", accepted above as a day of
    // 2000, becomes a day of 1900, which was not a leap year, and is refused; "07" becomes 1907.
    set_century_base(1900);
    set_date_order(1);
    EXPECT_EQ(text_is_date("29/02/00"), 0);
    EXPECT_EQ(date_text_to_day_number("01/01/07"), day_number_of_date(1, 1, 1907));
    EXPECT_EQ(text_is_date(""), 1);
    EXPECT_EQ(text_is_date(nullptr), 1);
    EXPECT_EQ(text_is_date("gmt"), 1);
    // Just a lower bound is tested: 148000 lies 647 days before 25 December 2007, which is 148647.
    EXPECT_GT(date_text_to_day_number(""), 148000);
}

TEST_F(ConvertTest, TimeTexts) {
    EXPECT_EQ(format_time(0), "00:00:00");
    // 12 hours are 43200 seconds, 34 minutes 2040, and 56 more make 45296.
    EXPECT_EQ(format_time(45296), "12:34:56");
    EXPECT_EQ(format_time(90000), "25:00:00") << "sums beyond a day are written as they are";
    // Reading is stricter than writing: format_time gives "25:00:00" for 90000 seconds, but as
    // input "24:00" is already refused. Seconds may be left out, so "12:30" is 45000; a lone hour
    // is not a time.
    struct Case {
        const char *text;
        int valid;
        std::int32_t seconds;
    } cases[] = {{"12:30", 1, 45000}, {"12:30:15", 1, 45015}, {"23:59:59", 1, 86399},
                 {"24:00", 0, 0},     {"12:60", 0, 0},        {"12", 0, 0},
                 {"12:30:15x", 0, 0}, {"a:b", 0, 0}};
    for (const Case &c : cases) {
        EXPECT_EQ(text_is_time(c.text), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(time_text_to_seconds(c.text), c.seconds) << c.text;
        }
    }
    EXPECT_EQ(text_is_time("GMT"), 1);
}

TEST_F(ConvertTest, TextFormsOfEveryType) {
    EXPECT_EQ(converted(bi_char, new_float_value(nullptr, 3)), "3.0");
    EXPECT_EQ(converted(bi_char, new_float_value(nullptr, 2.5)), "2.5");
    EXPECT_EQ(converted(bi_char, new_float_value(nullptr, 1e20)), "1e+20");
    // The two conversions write the same number differently: bi_char keeps the shortest form with
    // at least one decimal, bi_text writes six decimals. For negative money bi_char puts the minus
    // at the end of dollars and before the yen sign, while bi_text puts it after the currency
    // sign.
    EXPECT_EQ(converted(bi_text, new_float_value(nullptr, 3)), "3.000000");
    EXPECT_EQ(converted(bi_char, new_dollar_value(nullptr, -12.5)), "$12.50-");
    EXPECT_EQ(converted(bi_text, new_dollar_value(nullptr, -12.5)), "$-12.50");
    EXPECT_EQ(converted(bi_char, new_dollar_value(nullptr, 12.5)), "$12.50");
    // The literal is split because a hex escape takes in every hex digit that follows; written
    // together, the digits of 500 would become part of the escape.
    EXPECT_EQ(converted(bi_char, new_yen_value(nullptr, 500)), "\xA5"
                                                               "500");
    EXPECT_EQ(converted(bi_char, new_yen_value(nullptr, -500)), "-\xA5"
                                                                "500");
    EXPECT_EQ(converted(bi_text, new_yen_value(nullptr, -500)), "\xA5-500");
    EXPECT_EQ(converted(bi_char, new_int_value(nullptr, -42)), "-42");
    EXPECT_EQ(converted(bi_char, new_date_value(nullptr, 1)), "01/01/1601");
    EXPECT_EQ(converted(bi_char, new_time_value(nullptr, 61)), "00:01:01");
    std::uint16_t type;
    // A carriage return ends the first line as a newline does, and a char value keeps only that
    // line.
    EXPECT_EQ(converted(bi_char, new_text_value(nullptr, "first\rsecond")), "first");
    // The string is "x" whether or not the conversion worked, so the type is what proves it.
    EXPECT_EQ(converted(bi_text, new_char_value(nullptr, "x"), &type), "x");
    EXPECT_EQ(type, TYPE_TEXT);
    std::string long_line(5000, 'q');
    EXPECT_EQ(converted(bi_char, new_text_value(nullptr, (long_line + "\nrest").c_str())),
              long_line)
        << "no fixed buffer cuts a long first line";
    set_float_precision(6);
    set_float_fill('0');
    // Both texts are seven characters long: with the minus in front, one fill zero fewer is
    // written.
    EXPECT_EQ(format_float(2.5), "2.50000");
    EXPECT_EQ(format_float(-2.5), "-2.5000") << "the sign counts as a character";

    Symbol *odd = new_temporary_value();
    odd->type = 300;
    // The source is released inside converted, so the first call gets a copy and the original is
    // left for the second.
    EXPECT_EQ(converted(bi_char, copy_temporary_value(odd)), "*CHAR SET ERROR*");
    EXPECT_EQ(converted(bi_text, odd), "*TEXT SET ERROR*");
    EXPECT_TRUE(reported("Value cannot be written as a char value"));
}

// The float text is "%.*g" with ".0" added to a text with neither point nor exponent, at
// every precision, for values of every size, digit count and kind (zero, subnormal, huge).
TEST_F(ConvertTest, FloatTextsAreWhatPrintfWrites) {
    std::vector<double> values = {0.0,        -0.0,
                                  1.0,        0.1,
                                  2.5,        -2.5,
                                  12.0,       123.25,
                                  1e15,       1e16,
                                  1e-4,       1e-5,
                                  9.5e-5,     99999.5,
                                  1.0 / 3,    2.0 / 3,
                                  1e300,      -1e-300,
                                  5e-324,     2.2e-308,
                                  1e100,      123456789012345678.0,
                                  0.000123456};
    // A fixed seed gives the same values in each run, so a failure can be repeated. The arithmetic
    // is unsigned, where overflow wraps by definition.
    unsigned state = 12345;
    for (int i = 0; i < 3000; ++i) {
        state = state * 1103515245u + 12345u;
        const double mantissa = double(state % 1000003) / 1000.0;
        // The remainder lies in 0 to 40, which makes the exponent run from -20 to 20; the low bit
        // of the same state picks the sign.
        const int exponent = int(state >> 8) % 41 - 20;
        values.push_back((state & 1 ? -1 : 1) * mantissa * std::pow(10.0, exponent));
    }
    // Neighbours of the powers of ten, where rounding moves into the next decade, and any
    // finite bit pattern, most with the full 17 digits.
    for (int e = -30; e <= 30; ++e) {
        const double power = std::pow(10.0, e);
        values.push_back(std::nextafter(power, 0.0));
        values.push_back(std::nextafter(power, 2 * power));
        // At one digit 9.5 rounds up to 10 and gains an exponent step, while the double just below
        // it must stay at 9.
        values.push_back(std::nextafter(9.5 * power, 0.0));
    }
    // The start must not be zero: shifts and exclusive-ors of zero stay zero, and the loop below
    // would then add the value 0.0 again and again.
    std::uint64_t bits = 0x9E3779B97F4A7C15u;
    while (values.size() < 9000) {
        bits ^= bits << 13, bits ^= bits >> 7, bits ^= bits << 17;
        double x;
        // Copying the bytes reinterprets the bits as a double without breaking the aliasing rules,
        // as a pointer cast would.
        std::memcpy(&x, &bits, sizeof x);
        // Infinities and NaNs are passed over without counting towards the 9000, and their printed
        // forms would not fit the ".0" rule below.
        if (std::isfinite(x)) values.push_back(x);
    }
    // 17 significant digits are enough to tell any two doubles apart, so higher precisions add
    // nothing.
    for (int digits = 1; digits <= 17; ++digits) {
        set_float_precision(digits);
        for (double x : values) {
            char expected[512];
            std::snprintf(expected, sizeof expected, "%.*g", digits, x);
            std::string want = expected;
            // "3" becomes "3.0", but "1e+20" has an exponent and stays as it is.
            if (want.find_first_of(".e") == std::string::npos) want += ".0";
            ASSERT_EQ(format_float(x), want) << "precision " << digits << ", " << expected;
        }
    }
    // Without this the precision would stay at 17, the last one tried in the loop.
    set_float_precision(14);
}

TEST_F(ConvertTest, NumberConversions) {
    std::uint16_t type;
    // Several signs may stand before the digits; here the minus decides and the result is -7.
    EXPECT_EQ(converted(bi_int, chr("+-7"), &type), "-7");
    EXPECT_EQ(type, TYPE_INT);
    EXPECT_EQ(converted(bi_int, chr("12a")), "0");
    EXPECT_TRUE(reported("Value cannot be converted to an int"));
    console_capture().clear();
    // The same digits are refused when they come in a text value: bi_int reads char values only.
    // The capture was cleared so that this message cannot be the one from "12a".
    EXPECT_EQ(converted(bi_int, new_text_value(nullptr, "12")), "0");
    EXPECT_TRUE(reported("Value cannot be converted to an int"));
    EXPECT_EQ(converted(bi_int, chr("\\12")), "12");
    // This is one more than the largest 32-bit int, and it falls back to 0 instead of wrapping to
    // a negative number.
    EXPECT_EQ(converted(bi_int, chr("2147483648")), "0");
    // The fraction is cut off towards zero, so -7.9 gives -7 and not -8.
    EXPECT_EQ(converted(bi_int, new_float_value(nullptr, -7.9)), "-7");
    console_capture().clear();
    EXPECT_EQ(converted(bi_int, new_float_value(nullptr, 3e9)), "0");
    EXPECT_TRUE(reported("Number too large to convert"));
    EXPECT_EQ(converted(bi_float, chr("1.5e3")), "1500.0");
    EXPECT_EQ(converted(bi_float, chr("nan")), "0.0") << "only decimal numbers are floats";
    EXPECT_EQ(converted(bi_float, chr("0x10")), "0.0");
    // Rounding to cents works on the stored double. The nearest double to 1.005 lies just below it
    // and goes down to 1.00; the one nearest 2.345 lies just above and goes up to 2.35.
    EXPECT_EQ(converted(bi_dollar, chr("$1.005")), "$1.00");
    EXPECT_EQ(converted(bi_dollar, chr("$2.345")), "$2.35");
    EXPECT_EQ(converted(bi_dollar, new_int_value(nullptr, 3)), "$3.00");
    // A date has no meaning as money, so it becomes zero even though it is held as a number; the
    // time given to bi_yen below fares the same.
    EXPECT_EQ(converted(bi_dollar, new_date_value(nullptr, 3)), "$0.00");
    EXPECT_EQ(converted(bi_yen, chr("\xA5"
                                    "300")),
              "\xA5"
              "300");
    EXPECT_EQ(converted(bi_yen, new_float_value(nullptr, 12.7)), "\xA5"
                                                                 "12");
    EXPECT_EQ(converted(bi_yen, new_time_value(nullptr, 1)), "\xA5"
                                                             "0");
}

TEST_F(ConvertTest, DateAndTimeConversions) {
    EXPECT_EQ(converted(bi_time, chr("24:00")), "00:00:00");
    EXPECT_TRUE(reported("Value cannot be converted to a time"));
    console_capture().clear();
    // Cut to a whole number, 0.5 is day 0, which lies before the first day. The result falls back
    // to day 1, so only the message tells this apart from a valid conversion.
    EXPECT_EQ(converted(bi_date, new_float_value(nullptr, 0.5)), "01/01/1601");
    EXPECT_TRUE(reported("Value cannot be converted to a date"));
    EXPECT_EQ(converted(bi_date, new_int_value(nullptr, 146097)), "31/12/2000");
    EXPECT_EQ(converted(bi_date, new_int_value(nullptr, 0)), "01/01/1601");
    // The time of day in the fraction is dropped, not rounded: 146098.9 remains day 146098.
    EXPECT_EQ(converted(bi_date, new_float_value(nullptr, 146098.9)), "01/01/2001");
    EXPECT_EQ(converted(bi_time, new_int_value(nullptr, 3600)), "01:00:00");
    EXPECT_EQ(converted(bi_time, new_date_value(nullptr, 5)), "00:00:00");
}

TEST_F(ConvertTest, AutoTyping) {
    // The place of the sign matters: "$-5" is money, but "-$5" stays a char. A line break makes a
    // text, and a yen sign is taken as money only under the Japanese language, which is tried
    // after the table.
    struct Case {
        int order;
        const char *text;
        std::uint16_t type;
    } cases[] = {
        {4, "2007/12/25", TYPE_DATE},
        {1, "12:30", TYPE_TIME},
        {1, "$-5", TYPE_DOLLAR},
        {1, "-5", TYPE_INT},
        {1, "-5.5", TYPE_FLOAT},
        {1, "-$5", TYPE_CHAR},
        {1, "a\nb", TYPE_TEXT},
        {1, "", TYPE_CHAR},
        {1, "42", TYPE_INT},
        {1, "4.25", TYPE_FLOAT},
        {1, ".5", TYPE_FLOAT},
        {1, "word", TYPE_CHAR},
        {1, "12x", TYPE_CHAR},
        {1, "$3.10", TYPE_DOLLAR},
        {1,
         "\xA5"
         "5",
         TYPE_CHAR},
    };
    for (const Case &c : cases) {
        set_date_order(c.order);
        Symbol *source = chr(c.text);
        Symbol *r = bi_auto(source);
        EXPECT_EQ(r->type, c.type) << c.text;
        release_value(r);
        release_value(source);
    }
    set_system_language(LANG_JAPANESE);
    Symbol *yen = chr("\xA5"
                      "5");
    Symbol *r = bi_auto(yen);
    EXPECT_EQ(r->type, TYPE_YEN);
    EXPECT_EQ(r->value.integer, 5);
    release_value(r);
    release_value(yen);
    Symbol *number = new_int_value(nullptr, 9);
    // A value that is not a char needs no typing, yet the answer is a new value, so source and
    // result are released separately.
    Symbol *copy = bi_auto(number);
    EXPECT_NE(copy, number);
    EXPECT_EQ(copy->value.integer, 9);
    release_value(copy);
    release_value(number);
}

// A float text is read as far as the decimal form goes, never in the C library's wider forms:
// "0x10" is 0 followed by other text, not 16.
TEST_F(ConvertTest, FloatTextsReadOnlyTheDecimalForm) {
    // The value is what parse_float_value reads up to the first character that does not fit, so it
    // is given for refused texts too: "1.5e1x" is no float but reads as 15.
    struct Case {
        const char *text;
        bool is_float;
        double value;
    } cases[] = {
        {"4.25", true, 4.25},     {" -2.5e2 ", true, -250}, {"+.5", true, 0.5},
        {"\\3.5", true, 3.5},     {"1.5e", false, 1.5},     {"0x10", false, 0},
        {"2.5 rest", false, 2.5}, {"1.5e1x", false, 15},    {"7.", true, 7},
    };
    for (const Case &c : cases) {
        // The -1 matches no row, so a text that is accepted without being stored is caught by the
        // comparison below.
        double value = -1;
        EXPECT_EQ(text_float_value(c.text, value) != 0, c.is_float) << c.text;
        EXPECT_EQ(text_is_float(c.text) != 0, c.is_float) << c.text;
        Symbol *parsed = parse_float_value(c.text);
        EXPECT_EQ(parsed->value.real, c.value) << c.text;
        if (c.is_float) {
            EXPECT_EQ(value, c.value) << c.text;
        }
        release_value(parsed);
    }
}

TEST_F(ConvertTest, ReadInputIsTypedByTheCalculatorLevel) {
    Symbol *target = new_int_value(nullptr, 0);
    // At level 1 the input stays a char whatever the target is. Level 2 casts it to the type of
    // the target, and level 3 goes by the input itself, so "1.5" becomes a float although the
    // target is an int.
    set_calculator_level(1);
    Symbol *kept = type_read_input("12", target);
    EXPECT_EQ(kept->type, TYPE_CHAR);
    set_calculator_level(2);
    Symbol *cast = type_read_input("12", target);
    EXPECT_EQ(cast->type, TYPE_INT);
    set_calculator_level(3);
    Symbol *typed = type_read_input("1.5", target);
    EXPECT_EQ(typed->type, TYPE_FLOAT);
    // With the target marked as text, level 0 gives the input that type as well.
    target->type = TYPE_TEXT;
    set_calculator_level(0);
    Symbol *text = type_read_input("12", target);
    EXPECT_EQ(text->type, TYPE_TEXT);
    set_calculator_level(1);
    for (Symbol *s : {target, kept, cast, typed, text})
        release_value(s);
}
