// URL encoding by the program's own rules and the colour texts.
#include "builtins_test_support.h"

#include "builtins/text/url_colour_builtins.h"

#include "app/windows/color_text.h"
#include "engine/init.h"
#include "engine/kelgen.h"

#include <string>

namespace {

using UrlColourBuiltins = BuiltinsTest;

// The hex has no leading zero, so a line feed, 0x0a, becomes "%a" and not "%0a". The builtin takes
// only a char value; a text value or a number answers "unknown".
TEST_F(UrlColourBuiltins, UrlEncodingKeepsItsSafeSetAndWritesShortLowerCaseHex) {
    struct Case {
        const char *text, *encoded;
    } cases[] = {
        {"a b", "a%20b"},
        {"\xe9", "%e9"},
        {"\n", "%a"},
        {"x/y?a=b&c=d", "x/y?a=b&c=d"},
        {"#*-.;:+$_", "#*-.;:+$_"},
        {"100%\"<>", "100%25%22%3c%3e"},
        {"\x01~\xff", "%1%7e%ff"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(UrlEncodeText(c.text), c.encoded) << c.text;
    script("url_e = url_encode \"a b\"\nurl_t = url_encode (text \"a b\")\nurl_n = url_encode 5");
    EXPECT_EQ(text_of("url_e"), "a%20b");
    EXPECT_EQ(text_of("url_t"), "unknown");
    EXPECT_EQ(text_of("url_n"), "unknown");
}

TEST_F(UrlColourBuiltins, DoubleByteCharactersGiveBothBytesAndALastLeadByteTakesTheEnd) {
    // The language is shared by the whole program and put back at the end; the checks between are
    // EXPECTs, so a failed one does not skip that.
    const int language = engine_system_language();
    engine_set_system_language(0x11); // Japanese: cp932 lead bytes
    const std::string kanji = "\x93\xfa\x96\x7b";
    EXPECT_EQ(UrlEncodeText(kanji), "%93%fa%96%7b");
    // The literal is split because "b" is a hex digit and would be read as part of the \x40
    // escape.
    EXPECT_EQ(UrlEncodeText("a\x81\x40"
                            "b"),
              "a%81%40b"); // a trail byte in the safe set too
    // 0x93 is a lead byte with nothing after it, so its second byte comes out as zero, written
    // "%0".
    const std::string text = "ab\x93";
    EXPECT_EQ(UrlEncodeText(std::string_view(text.data(), text.size())), "ab%93%0");
    engine_set_system_language(0x09); // English: single bytes
    EXPECT_EQ(UrlEncodeText("\x93\xfa"), "%93%fa");
    engine_set_system_language(language);
}

TEST_F(UrlColourBuiltins, ColourNumbersAndTexts) {
    // Colour numbers keep red in the low byte, so "#FF0000" gives 255 and 16711680, which is
    // 0xFF0000, is blue. A number where a colour text belongs counts as 0.
    script("c_red = fgcToNum \"#FF0000\"\nc_empty = fgcToNum \"\"\nc_num = fgcToNum 7\n"
           "c_black = numToFgc 1.5\nc_blue = numToFgc 16711680\n"
           "t_yellow = bgcToTxc \"#FFFF00\"\nt_blue = bgcToTxc \"#0000FF\"\n"
           "t_black = bgcToTxc \"#000000\"\nt_none = bgcToTxc 3\nt_grey = bgcToTxc \"#666666\"");
    EXPECT_EQ(int_of("c_red"), 255);
    EXPECT_EQ(int_of("c_empty"), 0);
    EXPECT_EQ(int_of("c_num"), 0);
    const std::string black = ColorToText(0x000000), white = ColorToText(0xFFFFFF);
    EXPECT_EQ(text_of("c_black"), black);
    EXPECT_EQ(text_of("c_blue"), ColorToText(0xFF0000));
    EXPECT_EQ(text_of("t_yellow"), black);
    EXPECT_EQ(text_of("t_blue"), white);
    EXPECT_EQ(text_of("t_black"), white);
    EXPECT_EQ(text_of("t_none"), white);
    // 0x66 is 102, and 102 / 255 is exactly 0.4.
    EXPECT_EQ(text_of("t_grey"), white); // lightness 0.4 is not above it
}

// The order is the reverse of fgcToNum, which gives 255 for the same red. Char and text values are
// both read; a number or an empty text gives 0.
TEST_F(UrlColourBuiltins, RgbNumbersPutRedHigh) {
    Symbol *red = make_char("#FF0000");
    Symbol *blue = make_text("#0000FF");
    Symbol *number = make_int(255);
    Symbol *empty = make_char("");
    EXPECT_EQ(ColorValueToRgbNumber(red), 0xFF0000);
    EXPECT_EQ(ColorValueToRgbNumber(blue), 0x0000FF);
    EXPECT_EQ(ColorValueToRgbNumber(number), 0);
    EXPECT_EQ(ColorValueToRgbNumber(empty), 0);
    // The values were made here and belong to no variable, so the test frees them itself.
    for (Symbol *v : {red, blue, number, empty})
        free_value(v);
}

} // namespace
