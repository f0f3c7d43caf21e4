/*
 * Pins down wildcard_compare, where 0 means a match and other answers carry a sign. Null and empty
 * arguments come first, then a table of patterns, then texts longer than 16-bit indexes reach and
 * characters of two bytes. The odd answers are deliberate expectations, so a change of the
 * matching method shows up here.
 */
#include "strtst.h"
#include "wildcard.h"

#include <gtest/gtest.h>
#include <string>

namespace {
struct WildcardCase {
    const char *pattern;
    const char *text;
    bool matches;
};
} // namespace

TEST(Wildcard, PreliminaryAnswers) {
    EXPECT_EQ(wildcard_compare(nullptr, nullptr), 0);
    EXPECT_EQ(wildcard_compare(nullptr, "a"), -1);
    EXPECT_EQ(wildcard_compare("*", nullptr), 0);
    EXPECT_EQ(wildcard_compare("a", nullptr), 1);
    EXPECT_EQ(wildcard_compare("*", ""), 0);
    EXPECT_EQ(wildcard_compare("*", "abc"), 0);
    EXPECT_EQ(wildcard_compare("", ""), 0);
    EXPECT_EQ(wildcard_compare("", "a"), -1);
    EXPECT_EQ(wildcard_compare("a", ""), 1);
}

TEST(Wildcard, MatchTable) {
    // A `%` before a wildcard makes it literal, so `100%*` matches only the text `100*`; before an
    // ordinary character, as in `a%b`, it stands for itself. `*a` matching an empty text is
    // expected too.
    const WildcardCase cases[] = {
        {"col*", "colour", true},
        {"col*", "col", true},
        {"*our", "colour", true},
        {"c?l*r", "colour", true},
        {"c*r", "colours", false},
        {"a*b*c", "axxbyyc", true},
        {"a*b*c", "abc", true},
        {"a*b*c", "acb", false},
        {"*.htm", "page.htm", true},
        {"100%*", "100*", true},
        {"100%*", "100", false},
        {"100%*", "100x", false},
        {"a%b", "a%b", true},
        {"%*a", "*a", true},
        {"%*a", "ba", false},
        {"*a", "", true},
        {"a*", "", false},
        {"abc", "abc", true},
        {"abc", "abd", false},
        {"a?c", "abc", true},
        {"Abc", "abc", false},
        // Answers of the two-ended procedure that a backtracking match would not give.
        {"*cd*", "ccd", false},
        {"*ab*", "aab", false},
        {"a*bc*d", "abxbcd", false},
        {"x*yz*", "xyayzq", false},
        {"*bc*", "abcbc", true},
    };
    for (const WildcardCase &c : cases)
        EXPECT_EQ(wildcard_compare(c.pattern, c.text) == 0, c.matches)
            << c.pattern << " on " << c.text;
    // The table checks only match or no match; these two fix the sign.
    EXPECT_EQ(wildcard_compare("x*yz*", "xyayzq"), -1);
    EXPECT_EQ(wildcard_compare("*cd*", "ccd"), 1);
}

TEST(Wildcard, LongTextsUseFullSizeIndexes) {
    // 70003 characters with the ending, beyond the 65535 an unsigned 16-bit index can hold.
    std::string text(70000, 'x');
    text += "end";
    EXPECT_EQ(wildcard_compare("*end", text.c_str()), 0);
    EXPECT_EQ(wildcard_compare("x*end", text.c_str()), 0);
    EXPECT_NE(wildcard_compare("*enx", text.c_str()), 0);
    std::string pattern = text;
    pattern[40000] = '?';
    EXPECT_EQ(wildcard_compare(pattern.c_str(), text.c_str()), 0);
}

TEST(Wildcard, QuestionMarkTakesOneCharacterOfTheSystemLanguage) {
    // The two middle bytes are one EUC character in Japanese, so one `?` covers them; in English
    // they count as two.
    const char text[] = "a\xB0\xA1z";
    set_system_language(LANG_JAPANESE);
    EXPECT_EQ(wildcard_compare("a?z", text), 0);
    set_system_language(LANG_ENGLISH);
    EXPECT_NE(wildcard_compare("a?z", text), 0);
    EXPECT_EQ(wildcard_compare("a??z", text), 0);
}
