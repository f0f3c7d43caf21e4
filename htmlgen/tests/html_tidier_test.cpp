// The tidier of designer HTML texts: links and their files, empty elements, class names,
// line breaks and long runs.
#include "htmlgen/html_tidier.h"
#include "htmlgen/tests/htmlgen_fixture.h"

#include <fstream>

namespace {

class HtmlTidierTest : public HtmlgenTest {
protected:
    void SetUp() override { ASSERT_EQ(start(site), 0u); }
    SiteBuilder site{"tidier"};
};

TEST_F(HtmlTidierTest, FileAddressesAreCopiedIntoTheSite) {
    std::string picture = data.file("My Pic.gif");
    std::ofstream(picture) << "GIF89a";
    std::string html = "<p><img src=\"file://" + picture + "\" alt=x>text</p>";
    // The file name is put in lower case on disk and in the address, but the blank becomes %20 in
    // the address alone.
    EXPECT_EQ(FormatHtmlText(html, "", ""), "<p><img src=\"my%20pic.gif\" alt=x>text</p>");
    EXPECT_EQ(read_text_file(out("my pic.gif")), "GIF89a");

    std::string missing = "<img src='file:///nowhere/No File.gif'>";
    EXPECT_EQ(FormatHtmlText(missing, "", ""), "<img src=\"nowhere/No%20File.gif\">")
        << "a file that cannot be copied keeps the cleaned address";
    EXPECT_EQ(FormatHtmlText("<a href=\"about:blank\" href=\"x\">", "", ""),
              "<a href=\"blank\" href=\"x\">")
        << "only the first link attribute";
}

TEST_F(HtmlTidierTest, LinksInTheLinkLanguageAreResolved) {
    EXPECT_EQ(FormatHtmlText("<a href=\"email me@example.org\">mail</a>", "", ""),
              "<a href=\"mailto:me@example.org\">mail</a>");
    // The address becomes # and what follows the java keyword moves out of the quotes, to stand in
    // the tag as an attribute of its own.
    EXPECT_EQ(FormatHtmlText("<a href=\"java alert(1)\">go</a>", "", ""),
              "<a href=\"#\" alert(1)>go</a>");
    EXPECT_EQ(FormatHtmlText("<A HREF=http://example.org/a.htm>x</A>", "", ""),
              "<A HREF=\"http://example.org/a.htm\">x</A>")
        << "an address without a keyword names no file and stays";
}

TEST_F(HtmlTidierTest, EmptyElementsCloseInXhtml) {
    save_state().xml_style = 1;
    EXPECT_EQ(FormatHtmlText("a<br>b<br/>c<hr noshade><img src=\"http://x/y.gif\">", "", ""),
              "a<br /> \nb<br/> \nc<hr noshade /><img src=\"http://x/y.gif\" />");
    save_state().xml_style = 0;
    EXPECT_EQ(FormatHtmlText("a<br>b", "", ""), "a<br> \nb");
}

TEST_F(HtmlTidierTest, ClassNamesOfStyleObjectsAreMapped) {
    static const char style_name[] = "MyStyle";
    static const char class_name[] = "s03";
    // The map holds plain character pointers, here to the test's arrays, and sits in the shared
    // save state, so the test empties it again.
    save_state().element_map[style_name] = const_cast<char *>(class_name);
    EXPECT_EQ(FormatHtmlText("<span class=\"MyStyle\">x</span><b class=\"Other\">", "", ""),
              "<span class=\"s03\">x</span><b class=\"Other\">");
    save_state().element_map.clear();
}

TEST_F(HtmlTidierTest, LinesAndIndentation) {
    // The second argument indents the first line, the third the lines after it.
    EXPECT_EQ(FormatHtmlText("one\r\ntwo<table><tr><td>x</td></tr></table>", "\t", "\t"),
              "\tone \n\ttwo \n\t<table> \n\t<tr><td>x</td></tr> \n\t</table>");
    EXPECT_EQ(FormatHtmlText("<div>a</div>b", "", "  "), "<div>a</div> \n  b");
    std::string words;
    for (int i = 0; i < 40; ++i)
        words += "word ";
    // The 200 characters have blanks at 4, 9, 14 and so on, so a break between 128 and 136 falls
    // at 129 or 134. At most 70 characters are left after it, too few for a second break, which is
    // why undoing one cut restores the text.
    std::string tidied = FormatHtmlText(words, "", "");
    std::size_t cut = tidied.find(" \n");
    ASSERT_NE(cut, std::string::npos);
    EXPECT_GT(cut, 128u);
    EXPECT_LT(cut, 136u);
    std::string joined = tidied;
    joined.replace(cut, 2, " ");
    EXPECT_EQ(joined, words) << "the cut blank becomes the line break";
}

} // namespace
