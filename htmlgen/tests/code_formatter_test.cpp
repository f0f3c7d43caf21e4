// The code formatter: letter case only, never inside scripts, comments or quoted texts.
#include "htmlgen/code_formatter.h"
#include "htmlgen/tests/browser_pictures.h"

#include "testing/temp_folder.h"

#include <QImage>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string formatted(std::string text, std::uint16_t flags) {
    HtmlCodeFormatter formatter;
    EXPECT_TRUE(formatter.Format(text.data(), text.data() + text.size(), flags));
    return text;
}

TEST(CodeFormatterTest, PagesTakeTheCaseOfTheirFlags) {
    const struct {
        const char *text;
        std::uint16_t flags;
        const char *expected;
    } cases[] = {
        {R"(<HTML><TABLE BGCOLOR="#FF0000" WIDTH=400PX></TABLE></HTML>)", CODE_CASE_LOWER,
         R"(<html><table bgcolor="#ff0000" width=400PX></table></html>)"},
        {R"(<html><a href="Page.htm" class="Big" align=left>Some Text</a></html>)", CODE_CASE_UPPER,
         R"(<HTML><A HREF="Page.htm" CLASS="Big" ALIGN=LEFT>Some Text</A></HTML>)"},
        {R"(<html><td bgcolor=#ff00aa align=CENTER></html>)", CODE_CASE_TITLE,
         R"(<Html><Td Bgcolor=#FF00AA Align=Center></Html>)"},
        {R"(<HTML><P STYLE="font-family:'Times New Roman'; color:RED; font-style:helvetica">)",
         CODE_CASE_TITLE,
         R"(<Html><P Style="Font-Family:'Times New Roman'; Color:Red; Font-Style:Helvetica">)"},
        {R"(<HTML><script>if (a<B) document.write("<TD ALIGN=LEFT>");</SCRIPT ><B>)",
         CODE_CASE_LOWER,
         R"(<html><script>if (a<B) document.write("<TD ALIGN=LEFT>");</script ><b>)"},
        {R"(<HTML><!-- <TABLE BGCOLOR=RED> --><% <B ALIGN=X> %><I>)", CODE_CASE_LOWER,
         R"(<html><!-- <TABLE BGCOLOR=RED> --><% <B ALIGN=X> %><i>)"},
        {R"(<TABLE BGCOLOR="#FF0000">no page</TABLE>)", CODE_CASE_LOWER,
         R"(<TABLE BGCOLOR="#FF0000">no page</TABLE>)"},
        {R"(<B>before<HTML><B>)", CODE_CASE_LOWER, R"(<B>before<html><b>)"},
        {R"(<html><style>P.Intro { COLOR: RED; background: URL(Pics/A.GIF) }</style>)",
         CODE_CASE_UPPER,
         R"(<HTML><STYLE>P.Intro { COLOR: RED; BACKGROUND: URL(Pics/A.GIF) }</STYLE>)"},
        {R"(<HTML><STYLE TYPE="text/css">H1 { COLOR: Red }</STYLE>)", CODE_CASE_LOWER,
         R"(<html><style type="text/css">H1 { color: red }</style>)"},
        {R"(<HTML><STYLE MEDIA=print>H1 { COLOR: Red }</STYLE>)", CODE_CASE_LOWER,
         R"(<html><style media=print>H1 { COLOR: Red }</style>)"},
        {R"(<HTML><TD ALIGN=Left STYLE="COLOR:RED">)", CODE_CASE_UPPER | CODE_KEEP_TAGS,
         R"(<HTML><TD ALIGN=LEFT STYLE="COLOR:RED">)"},
        {R"(<html><td align=Left style="color:Red">)", CODE_CASE_UPPER | CODE_KEEP_NAMES,
         R"(<HTML><TD align=LEFT style="color:RED">)"},
        {R"(<html><td align=Left style="color:Red">)", CODE_CASE_UPPER | CODE_KEEP_VALUES,
         R"(<HTML><TD ALIGN=Left STYLE="COLOR:Red">)"},
        {R"(<HTML><TD ALIGN=LEFT>)", CODE_CASE_LOWER | CODE_KEEP_ALL, R"(<HTML><TD ALIGN=LEFT>)"},
        {R"(<HTML><TD ALIGN=LEFT>)", 0, R"(<HTML><TD ALIGN=LEFT>)"},
        {R"(<HTML><!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01//EN">)", CODE_CASE_LOWER,
         R"(<html><!doctype html public "-//W3C//DTD HTML 4.01//EN">)"},
        {"<HTML><TD ALIGN=\"unclosed>", CODE_CASE_LOWER, "<html><td align=\"unclosed>"},
        {"<HTML><B", CODE_CASE_LOWER, "<html><b"},
        {"<HTML><!-- open", CODE_CASE_LOWER, "<html><!-- open"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatted(c.text, c.flags), c.expected) << c.text << " flags " << c.flags;
}

TEST(CodeFormatterTest, StyleSheetsChangeOnlyInsideTheirBraces) {
    const char *sheet = "H1.Top { FONT-WEIGHT: BOLD; FONT-FAMILY: \"DejaVu Sans\", Arial }\n"
                        "/* { KEEP: THIS } */ A:Hover{Color:Blue;background:url(A.GIF)}";
    EXPECT_EQ(formatted(sheet, CODE_CASE_LOWER | CODE_STYLE_SHEET),
              "H1.Top { font-weight: bold; font-family: \"DejaVu Sans\", Arial }\n"
              "/* { KEEP: THIS } */ A:Hover{color:blue;background:url(A.GIF)}");
    EXPECT_EQ(formatted("P { MARGIN: 12PT 1EM; COLOR: #abc }", CODE_CASE_TITLE | CODE_STYLE_SHEET),
              "P { Margin: 12PT 1EM; Color: #ABC }");
    EXPECT_EQ(formatted("P { COLOR: RED /* NOTE */ }", CODE_CASE_LOWER | CODE_STYLE_SHEET),
              "P { color: red /* NOTE */ }");
}

// The fixture page.
std::string read_file(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(CodeFormatterTest, AFormattedPageLooksTheSameInABrowser) {
    testing_support::TempFolder folder("htmlgen_browser");
    std::string page = read_file(HTMLGEN_TEST_PAGES "/mixed_case.htm");
    ASSERT_NE(page.find("<HTML>"), std::string::npos);
    QImage original = browser_picture(folder, "original", page);
    ASSERT_FALSE(original.isNull());
    const struct {
        const char *name;
        std::uint16_t flags;
    } modes[] = {
        {"lower", CODE_CASE_LOWER}, {"upper", CODE_CASE_UPPER}, {"title", CODE_CASE_TITLE}};
    for (const auto &mode : modes) {
        std::string text = formatted(page, mode.flags);
        ASSERT_NE(text, page) << mode.name << ": the page was not changed at all";
        QImage picture = browser_picture(folder, mode.name, text);
        ASSERT_EQ(picture.size(), original.size()) << mode.name;
        EXPECT_TRUE(picture.convertToFormat(QImage::Format_RGB32) ==
                    original.convertToFormat(QImage::Format_RGB32))
            << mode.name << ": the formatted page draws differently";
    }
}

} // namespace
