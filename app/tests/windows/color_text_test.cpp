/*
 * Checks the conversions between colour text and ColorRef in both directions, and from RGB to hue,
 * saturation and lightness. System colours are compared with what GetSysColor returns at run time,
 * so the tests do not depend on one colour scheme.
 */
#include "app/windows/color_text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// color is also checked when understood is false: refused text has to write black.
struct ColorCase {
    const char *text;
    bool understood;
    ColorRef color;
};

TEST(ColorText, ParsesHexNamesAndSystemColours) {
    // Short hex is read as a plain number, so "#ff" is 0x0000FF, pure blue. Ordinary names ignore
    // case, but system names do not: "BTNFACE" is known and "btnface" is refused.
    const ColorCase cases[] = {
        {"#FF8000", true, RGB(255, 128, 0)},
        {"#ff8000", true, RGB(255, 128, 0)},
        {"Red", true, RGB(255, 0, 0)},
        {"RED", true, RGB(255, 0, 0)},
        {"black", true, RGB(0, 0, 0)},
        {"Black", true, RGB(0, 0, 0)},
        {"deep grey", true, RGB(105, 105, 105)},
        {"light_gray", true, RGB(211, 211, 211)},
        {"grey", true, RGB(79, 79, 79)},
        {"#ff", true, RGB(0, 0, 255)},
        {"BTNFACE", true, GetSysColor(COLOR_BTNFACE)},
        {"WINDOW", true, GetSysColor(COLOR_WINDOW)},
        {"btnface", false, RGB(0, 0, 0)},
        {"no such colour", false, RGB(0, 0, 0)},
        {"#", false, RGB(0, 0, 0)},
        {"", false, RGB(0, 0, 0)},
        {nullptr, false, RGB(0, 0, 0)},
    };
    for (const ColorCase &c : cases) {
        // Starts at a value that is not black, so a refusal that leaves the output untouched fails
        // the test.
        ColorRef color = 0x123456;
        EXPECT_EQ(ParseColorSpec(c.text, &color), c.understood) << (c.text ? c.text : "null");
        EXPECT_EQ(color, c.color) << (c.text ? c.text : "null");
    }
    EXPECT_EQ(ColorFromText("#00ff00"), RGB(0, 255, 0));
}

TEST(ColorText, ThreeDLightFallsBackToTheHighlightWhenItIsTheFace) {
    ColorRef light = GetSysColor(COLOR_3DLIGHT);
    ColorRef expected =
        light == GetSysColor(COLOR_BTNFACE) ? GetSysColor(COLOR_BTNHIGHLIGHT) : light;
    EXPECT_EQ(ColorFromText("3DLIGHT"), expected);
}

TEST(ColorText, WritesTheFirstNameOrLowerCaseHex) {
    EXPECT_STREQ(ColorToText(RGB(255, 128, 0)), "#ff8000");
    EXPECT_STREQ(ColorToText(RGB(105, 105, 105)), "deep_grey");
    // The two spellings are separate names: deep_grey is 105, 105, 105 and deep_gray is 45, 128,
    // 180.
    EXPECT_STREQ(ColorToText(RGB(45, 128, 180)), "deep_gray");
    EXPECT_STREQ(ColorToText(RGB(0, 0, 0)), "black");
    EXPECT_STREQ(ColorToHexText(RGB(255, 0, 0)), "#ff0000");
}

TEST(ColorText, RgbToHsl) {
    struct Case {
        ColorRef color;
        float hue, saturation, lightness;
    };
    // Pure red is expected at hue 360, not 0; hue 0 appears here only for black and white, which
    // have no saturation.
    const Case cases[] = {
        {RGB(255, 0, 0), 360, 1, 0.5f},   {RGB(255, 255, 0), 60, 1, 0.5f},
        {RGB(0, 255, 255), 180, 1, 0.5f}, {RGB(255, 0, 255), 300, 1, 0.5f},
        {RGB(0, 0, 0), 0, 0, 0},          {RGB(255, 255, 255), 0, 0, 1},
    };
    for (const Case &c : cases) {
        float h = -1, s = -1, l = -1;
        EXPECT_TRUE(RgbToHsl(c.color, &h, &s, &l));
        EXPECT_FLOAT_EQ(h, c.hue) << std::hex << c.color;
        EXPECT_FLOAT_EQ(s, c.saturation) << std::hex << c.color;
        EXPECT_FLOAT_EQ(l, c.lightness) << std::hex << c.color;
    }
}

} // namespace
