// The three text operations of item property texts.
#include "browser/tags/property_text.h"

#include <gtest/gtest.h>

TEST(BrowserPropertyText, ThousandsMidnightsAndCleaning) {
    for (const auto &[in, out] : {std::pair<std::string, std::string>{"1000", "1,000"},
                                  {"999", "999"},
                                  {"", ""},
                                  {"1234567", "1,234,567"},
                                  {"5368709120", "5,368,709,120"}}) {
        std::string text = in;
        FormatWithThousandsSeparators(text);
        EXPECT_EQ(text, out) << in;
    }
    EXPECT_EQ(StripMidnightTime("Mar 4, 2005 00:00:00"), "Mar 4, 2005 ");
    EXPECT_EQ(StripMidnightTime("Mar 4, 2005 10:00:00"), "Mar 4, 2005 10:00:00");
    EXPECT_EQ(StripMidnightTime("0:00:00"), "0:00:00");
    std::string text = "a\tb\r\nc\x7F\x01";
    CleanPropertyText(text);
    EXPECT_EQ(text, "a.b\n\nc..");
    std::string japanese = "\x82\xA0\x0D\x93\x09"; // a cp932 pair keeps its trail byte
    CleanPropertyText(japanese);
    EXPECT_EQ(japanese, std::string("\x82\xA0\n\x93\x09"));
}
