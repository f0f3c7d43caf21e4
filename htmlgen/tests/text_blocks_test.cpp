// Plain texts of table-layout cells: lists, rules and breaks read from the text's layout,
// long words broken for the cell, the placeholder of a text without room, and pictures that
// flow beside the lines.
#include "htmlgen/page_context.h"
#include "htmlgen/tests/htmlgen_fixture.h"
#include "htmlgen/text_blocks.h"

#include "htmlgen/host_exports.h"

namespace {

// Fixture for running one text through WriteTextBlock. The site is started anew for each test, and
// each call of block() builds its own PageContext, so one case leaves no context behind for the
// next.
class TextBlockTest : public HtmlgenTest {
protected:
    void SetUp() override { ASSERT_EQ(start(site), 0u); }
    // The mode goes into the shared save state before the context is built. The indent is two
    // tabs, which is why the expected texts continue their lines with "\n\t\t".
    std::string block(const char *text, std::uint8_t mode, HtmlRect rect = {0, 0, 600, 400},
                      const char *font = "Arial#10#Normal#0#0#0") {
        save_state().build_mode = mode;
        PageContext context(site.window(), site.page_rect());
        return WriteTextBlock(context, nullptr, rect, text, font, "#000000", "\t\t");
    }
    SiteBuilder site{"text_blocks"};
};

// The first marker sets the list's type and start: "3." and "IV." write START 3 and 4, while a
// list beginning at 1 or A has no START. Later markers do not have to follow on, as "b." and then
// "f." still make one list.
TEST_F(TextBlockTest, ListsFromMarkers) {
    struct Case {
        const char *text, *html;
    } cases[] = {
        {"1.\r\n2.", "<ol type=\"1\"> \n<li>  </li> \n\t\t\t<li>  </li> \n\t\t</ol>"},
        {"1. one\r\n2. two",
         "<ol type=\"1\"> \n<li>  one </li> \n\t\t\t<li>  two </li> \n\t\t</ol>"},
        {"3. three\r\n4. four", "<ol type=\"1\" START=\"3\"> \n<li>  three </li> \n\t\t\t<li>  "
                                "four </li> \n\t\t</ol>"},
        {"IV. four\r\nV. five",
         "<ol type=\"I\" START=\"4\"> \n<li>  four </li> \n\t\t\t<li>  five </li> \n\t\t</ol>"},
        {"iv. four\r\nv. five",
         "<ol type=\"i\" START=\"4\"> \n<li>  four </li> \n\t\t\t<li>  five </li> \n\t\t</ol>"},
        {"A. a\r\nB. b", "<ol type=\"A\"> \n<li>  a </li> \n\t\t\t<li>  b </li> \n\t\t</ol>"},
        {"b. b\r\nf. f",
         "<ol type=\"a\" START=\"2\"> \n<li>  b </li> \n\t\t\t<li>  f </li> \n\t\t</ol>"},
        {"- x\r\n- y", "<ul type=\"square\"> \n<li>  x </li> \n\t\t\t<li>  y </li> \n\t\t</ul>"},
        {"* x\r\n* y", "<ul type=\"circle\"> \n<li>  x </li> \n\t\t\t<li>  y </li> \n\t\t</ul>"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(block(c.text, BUILD_CSS), c.html) << c.text;
}

// Near misses of lists and rules. The numbered lines have no second item beside them, "-x" lacks
// the blank after its dash, and two equals signs are too short for a rule, although three dashes
// make one in the next test. Leading blanks become &nbsp;, and "AT&T <b>" shows that this level
// does no escaping.
TEST_F(TextBlockTest, WhatStaysText) {
    struct Case {
        const char *text, *html;
    } cases[] = {
        {"5. alone", "5. alone"},
        {"==\r\n", "==<br>"},
        {"-x\r\nend", "-x<br> \n\t\tend"},
        {"1. a. b\r\nend", "1. a. b<br> \n\t\tend"},
        {"IA. no\r\nend", "IA. no<br> \n\t\tend"},
        {"3000. big\r\nend", "3000. big<br> \n\t\tend"},
        {"one\r\n\r\n  two", "one<br> \n\t\t<br> \n\t\t&nbsp;&nbsp;two"},
        {"AT&T <b>", "AT&T <b>"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(block(c.text, BUILD_CSS), c.html) << c.text;
}

// The width is ten percent for each character: five dashes give 50%, four equals signs 40%. Three
// dashes and ten dashes both give a rule without a width. Equals signs add size 3, and a 1 in the
// last font field adds size 2 and the text's colour.
TEST_F(TextBlockTest, Rules) {
    struct Case {
        const char *text;
        std::uint8_t mode;
        const char *font, *html;
    } cases[] = {
        // At the top level (-1) even an unindented rule lies deeper than the level.
        {"-----", BUILD_CSS, "Arial#10", "<hr width=\"50%\" align=\"center\">"},
        {"---", BUILD_CSS, "Arial#10", "<hr>"},
        {"====", BUILD_XHTML, "Arial#10", "<hr size=\"3\" width=\"40%\" align=\"center\" />"},
        {"----------", BUILD_CSS, "Arial#10", "<hr>"},
        {"text\r\n  ------", BUILD_CSS, "Arial#10",
         "text<br> \n\t\t<hr width=\"60%\" align=\"center\">"},
        {"-----", BUILD_CSS, "Arial#10#0#0#0#1",
         "<hr size=\"2\" color=\"#000000\" width=\"50%\" align=\"center\">"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(block(c.text, c.mode, {0, 0, 600, 400}, c.font), c.html) << c.text;
}

// The inner list stands one tab deeper and directly in the outer one, not inside an item. When the
// indentation falls back, "2. d" continues the same outer list, and the unmarked last line closes
// it.
TEST_F(TextBlockTest, NestedListsByIndentation) {
    EXPECT_EQ(
        block("1. a\r\n   - b\r\n   - c\r\n2. d\r\nafter", BUILD_CSS),
        "<ol type=\"1\"> \n<li>  a </li> \n\t\t\t<ul type=\"square\"> \n<li>  b </li> "
        "\n\t\t\t\t<li>  c </li> \n\t\t\t</ul> \n\t\t\t<li>  d </li> \n\t\t</ol> \n\t\tafter");
}

TEST_F(TextBlockTest, XhtmlBreaksAreClosed) {
    EXPECT_EQ(block("a\r\nb", BUILD_XHTML), "a<br /> \n\t\tb");
}

// In table mode a word wider than its cell gets blanks where the browser may wrap it.
TEST_F(TextBlockTest, LongWordsAreBrokenForTheCellInTablePages) {
    const char *word = "Supercalifragilisticexpialidocious";
    std::string html = block(word, BUILD_TABLE, {0, 0, 60, 400});
    ASSERT_NE(html, word);
    std::string joined;
    for (char c : html)
        if (c != ' ') joined += c;
    EXPECT_EQ(joined, word) << "only blanks are put in";
    std::size_t start = 0;
    // Each piece between blanks is measured alone. The limit is 61 for a cell of 60, since one
    // pixel over is allowed, as in break_by_the_rule below.
    while (start < html.size()) {
        std::size_t blank = html.find(' ', start);
        std::string piece =
            html.substr(start, blank == std::string::npos ? std::string::npos : blank - start);
        int w = 0, h = 0;
        KelGetTextSize(piece.c_str(), "Arial#10#Normal#0#0#0", &w, &h);
        EXPECT_LE(w, 61) << piece;
        start = blank == std::string::npos ? html.size() : blank + 1;
    }
    EXPECT_EQ(block("short words stay", BUILD_TABLE, {0, 0, 60, 400}), "short words stay");
    EXPECT_EQ(block(word, BUILD_CSS, {0, 0, 60, 400}), word) << "other modes leave it to CSS";
    // A blank inside "&amp;" would make the browser show the entity's letters instead of the
    // character.
    std::string entity = block("aaaaaaaaaaaaa&amp;bbbbbbbbbbbbbb", BUILD_TABLE, {0, 0, 60, 400});
    EXPECT_EQ(entity.find("& amp"), std::string::npos) << entity;
}

// The placeholder is drawn 2 smaller than the cell, which leaves room for its border of 1 on each
// side: a cell of 100 by 30 gives 98 by 28. A height of 4 gives 3, not 2. An empty text gets no
// placeholder.
TEST_F(TextBlockTest, ATextWithoutRoomShowsThePlaceholderInTablePages) {
    const char *placeholder = "<font face=\"Arial\" size=1><img alt=\"Note: no space for the "
                              "text!\" width=98 height=3 vspace=0 hspace=0 border=1></font>";
    EXPECT_EQ(block("hello", BUILD_TABLE, {0, 0, 100, 4}), std::string("\t\t") + placeholder);
    EXPECT_EQ(block("hello", BUILD_CSS, {0, 0, 100, 4}), "hello");
    std::string many = block("1\r\n2\r\n3\r\n4\r\n5\r\n6", BUILD_TABLE, {0, 0, 100, 30});
    EXPECT_NE(many.find("Note: no space for the text!\" width=98 height=28"), std::string::npos)
        << many;
    EXPECT_EQ(block("1\r\n2", BUILD_TABLE, {0, 0, 100, 200}).find("Note"), std::string::npos);
    EXPECT_EQ(block("", BUILD_TABLE), "");
}

// The rule as stated: each word's piece is measured through every character, and a blank
// goes in before the character that makes it wider than the cell.
std::string break_by_the_rule(const std::string &line, const char *font, int width) {
    std::string out;
    // "written" is where the text not yet copied to the result begins, and "piece" is where the
    // run being measured begins. They part at each blank, where only "piece" moves on.
    std::size_t written = 0, piece = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == ' ') {
            piece = i + 1;
            continue;
        }
        std::string text = line.substr(piece, i + 1 - piece);
        int w = 0, h = 0;
        KelGetTextSize(text.c_str(), font, &w, &h);
        // The first test keeps at least one character in each piece, even when a single letter is
        // wider than the cell. With a width of 20, a piece measuring 21 stays whole and one of 22
        // is broken.
        if (i > piece && w > width + 1) {
            out += line.substr(written, i - written);
            // A semicolon within the next six characters may be the end of an entity, so no blank
            // goes in: breaking "&amp;" at the "m" finds one in "mp;". Measuring still starts
            // again at this character.
            if (line.substr(i, 6).find(';') == std::string::npos) out += ' ';
            written = piece = i;
        }
    }
    return out + line.substr(written);
}

// Compares BreakLineForCell with the plain rule, which measures every prefix of every word. The
// lines mix very wide and very narrow letters, pairs such as "WA" that a font may draw closer
// together, entities, single letters and an empty text.
TEST_F(TextBlockTest, CellBreaksFollowTheRuleCharacterByCharacter) {
    const char *lines[] = {
        "http://www.example.org/albums/summer/index.htm and photographer.assistant@example.org",
        "WWWWWWWWWWWWWWWWWWWWiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiWAVAWAVAWAVAWAVAWAVA",
        "Kilimanjaro Mountaineering expeditions; a&amp;b&amp;c&amp;d&amp;e&amp;f&amp;g&amp;h",
        "x y z",
        "",
    };
    for (const char *font :
         {"Arial#10#Normal#0#0#0", "Times New Roman#12#Bold#1#0#0", "Courier New#8#Normal#0#0#0"})
        for (int width : {20, 60, 121})
            for (const char *line : lines)
                EXPECT_EQ(BreakLineForCell(line, font, width), break_by_the_rule(line, font, width))
                    << font << " " << width << " " << line;
}

// Only the size field changes; the name and the fields after the size are kept, and a text without
// a size passes through. The choice is not simply the nearest size: 14 goes up to 15, but 23 goes
// down to 18 although 24 is also allowed.
TEST(FontSizes, AreSnappedToTheSizesBrowsersShow) {
    struct Case {
        const char *in, *out;
    } cases[] = {{"Arial#9#b", "Arial#8#b"},       {"Arial#11", "Arial#10"},
                 {"Arial#13", "Arial#12"},         {"Arial#14", "Arial#15"},
                 {"Arial#23", "Arial#18"},         {"Arial#24", "Arial#24"},
                 {"Arial#36#x#y", "Arial#36#x#y"}, {"system", "system"}};
    for (const Case &c : cases)
        EXPECT_EQ(SnapFontSpecSize(c.in), c.out) << c.in;
}

} // namespace
