#include "platform/base/code_page.h"

#include <gtest/gtest.h>

TEST(CodePage, JapaneseBandNameIsShiftJisAndRoundTrips) {
    const std::string bytes = "\x8F\xDA\x8D\xD7";
    std::u16string wide = code_page_to_utf16(CP_JAPANESE, bytes);
    EXPECT_EQ(wide, u"詳細");
    EXPECT_EQ(utf16_to_code_page(CP_JAPANESE, u"詳細"), bytes);
    EXPECT_TRUE(IsDBCSLeadByteEx(CP_JAPANESE, 0x8F));
    EXPECT_FALSE(IsDBCSLeadByteEx(CP_JAPANESE, 0xDA)); // a half-width katakana byte
    EXPECT_FALSE(IsDBCSLeadByteEx(CP_WESTERN, 0x8F));
}

TEST(CodePage, WesternBytesIncludingItsHolesSurviveARoundTrip) {
    EXPECT_EQ(code_page_to_utf16(CP_WESTERN, "\xC4"), u"\u00C4");
    EXPECT_EQ(code_page_to_utf16(CP_WESTERN, "\x80"), u"\u20AC");
    std::string every_byte;
    for (int b = 1; b < 256; ++b)
        every_byte.push_back(char(b));
    EXPECT_EQ(utf16_to_code_page(CP_WESTERN, code_page_to_utf16(CP_WESTERN, every_byte)),
              every_byte);
    EXPECT_EQ(utf16_to_code_page(CP_WESTERN, u"a\u4E00b"), "a?b"); // not in the page
}

TEST(CodePage, DoubleBytePagesOfEachLanguage) {
    struct Case {
        int language;
        CodePage page;
        std::string bytes;
        std::u16string text;
    } cases[] = {
        {LANG_KOREAN, CP_KOREAN, "\xC7\xD1", u"\uD55C"},              // 한
        {LANG_CHINESE, CP_CHINESE_SIMPLIFIED, "\xD6\xD0", u"\u4E2D"}, // 中
        {LANG_JAPANESE, CP_JAPANESE, "\x82\xA0", u"\u3042"},          // あ
        {LANG_ENGLISH, CP_WESTERN, "\xE9", u"\u00E9"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(code_page_for_language(c.language), c.page);
        EXPECT_EQ(code_page_to_utf16(c.page, c.bytes), c.text) << c.page;
        EXPECT_EQ(utf16_to_code_page(c.page, c.text), c.bytes) << c.page;
    }
}

TEST(CodePage, BrokenDoubleByteInputGivesReplacementsNotLoss) {
    // A lead byte with an invalid trail, then a lead byte cut off at the end.
    std::u16string wide = code_page_to_utf16(CP_JAPANESE, std::string("a\x81\x20"
                                                                      "b\x81",
                                                                      5));
    ASSERT_FALSE(wide.empty());
    EXPECT_EQ(wide.front(), u'a');
    EXPECT_NE(wide.find(u'b'), std::u16string::npos);
    EXPECT_EQ(wide.back(), u'\uFFFD');
}

TEST(CodePage, FileNamesCrossAsUtf8) {
    EXPECT_EQ(code_page_to_utf8(CP_JAPANESE, "\x8F\xDA\x8D\xD7.kb"), "詳細.kb");
    EXPECT_EQ(utf8_to_code_page(CP_JAPANESE, "詳細.kb"), "\x8F\xDA\x8D\xD7.kb");
    EXPECT_EQ(code_page_to_utf8(CP_WESTERN, "Caf\xE9"), "Café");
    EXPECT_EQ(utf8_to_code_page(CP_WESTERN, "Café"), "Caf\xE9");
    EXPECT_EQ(utf8_to_code_page(CP_WESTERN, "a\xFF"
                                            "b"),
              "a?b"); // broken UTF-8 is not lost
}

TEST(CodePage, ClassicCallContract) {
    set_ansi_code_page(CP_JAPANESE);
    EXPECT_TRUE(IsDBCSLeadByte(0x82));
    const char bytes[] = "\x8F\xDA\x8D\xD7";
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, bytes, -1, nullptr, 0), 3); // with the terminator
    char16_t out[3];
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, bytes, -1, out, 3), 3);
    EXPECT_EQ(std::u16string(out), u"詳細");
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, bytes, 4, out, 1), 0); // too small
    char back[5];
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"詳細", 2, back, 5), 4);
    EXPECT_EQ(std::string(back, 4), bytes);
    EXPECT_EQ(MultiByteToWideChar(1200, 0, bytes, 4, out, 3), 0); // a page we do not serve
    set_ansi_code_page(CP_WESTERN);
    EXPECT_FALSE(IsDBCSLeadByte(0x82));
}
