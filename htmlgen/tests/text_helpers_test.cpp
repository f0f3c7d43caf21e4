// The generator's text helpers, classifications, measures and address canonicalisation.
#include "htmlgen/canonical_url.h"
#include "htmlgen/element_output.h"
#include "htmlgen/measures.h"
#include "htmlgen/media_kinds.h"
#include "htmlgen/save_state.h"
#include "htmlgen/text_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>

namespace {

constexpr std::size_t NONE = std::string::npos;

// The expected offset is that of the token's first character: in the first case the quoted '<b>'
// is passed over and "<FORM" starts at index 34. A token inside a longer word does not match,
// while a comma or an equals sign ends one. A quote that is never closed hides the rest of the
// text.
TEST(TextHelpersTest, FindWordNoCaseFindsWholeTokensOutsideQuotes) {
    const struct {
        const char *text, *word;
        std::size_t at;
    } cases[] = {
        {"if (x) { document.write('<b>'); } <FORM name=f>", "<form", 34},
        {"  \t\nform here", "form", 4},
        {"a platform b", "form", NONE},
        {"a FORMS b", "form", NONE},
        {"a form, b", "form", 2},
        {"x = \"<form\" + y", "<form", NONE},
        {"x = '<form' <form", "<form", 12},
        {"x = `unclosed <form", "<form", NONE},
        {"name=FORM", "form", 5},
        {"", "form", NONE},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FindWordNoCase(c.text, c.word), c.at) << c.text << " / " << c.word;
}

TEST(TextHelpersTest, NumbersAndKindsFromTheirTables) {
    // An empty text gives 0 and a text with any other character gives -1, so a caller that wants a
    // real number must test for at least 1. MCMXC is 1000 + 900 + 90.
    const std::tuple<const char *, int> romans[] = {
        {"xiv", 14}, {"MCMXC", 1990}, {"12", -1}, {"iv", 4}, {"MMXXVI", 2026}, {"", 0}, {"x1", -1}};
    for (const auto &[text, value] : romans)
        EXPECT_EQ(RomanToInt(text), value) << text;

    // The extension is compared without regard to case and must belong to the last path part: in
    // "dir.avi/file" the dot lies in the folder's name, so the kind is LINKED_OTHER.
    const std::tuple<const char *, int> classes[] = {
        {"clip.mpa", LINKED_VIDEO},    {"clip.MOV", LINKED_QUICKTIME}, {"a.swf", LINKED_FLASH},
        {"a.flv", LINKED_FLASH_VIDEO}, {"a.wrl", LINKED_VRML},         {"a.html", LINKED_HTML},
        {"a.pdf", LINKED_DOCUMENT},    {"a.wav", LINKED_AUDIO},        {"a.mp3", LINKED_MP3},
        {"a.ra", LINKED_REALMEDIA},    {"README", LINKED_OTHER},       {"a.longext1", LINKED_OTHER},
        {"dir.avi/file", LINKED_OTHER}};
    for (const auto &[name, kind] : classes)
        EXPECT_EQ(ClassifyLinkedFile(name), kind) << name;

    // This second classification is coarser in places: an mp3 has a kind of its own above but
    // counts as plain audio here.
    const std::tuple<const char *, unsigned> kinds[] = {
        {"a.JPG", MEDIA_JPG},   {"a.gif", MEDIA_GIF},     {"a.png", MEDIA_PNG},
        {"a.wmf", MEDIA_WMF},   {"a.qt", MEDIA_VIDEO},    {"a.swf", MEDIA_FLASH},
        {"a.mp3", MEDIA_AUDIO}, {"a.txt", MEDIA_UNKNOWN}, {"a", MEDIA_UNKNOWN}};
    for (const auto &[name, kind] : kinds)
        EXPECT_EQ(GetWebMediaKind(name), kind) << name;
}

TEST(TextHelpersTest, LengthsConvertToTheUnit) {
    // The third argument depends on the unit: a font size in points for em, the whole length for
    // percent. 16 pixels are 12 points, which is 1 em at size 12, and 30 of 60 gives 50 percent.
    EXPECT_NEAR(ConvertLength(16, UNIT_EM, 12), 1.0, 1e-6);
    EXPECT_NEAR(ConvertLength(16, UNIT_PT, 12), 12.0, 1e-5);
    EXPECT_NEAR(ConvertLength(30, UNIT_PC, 60), 50.0, 1e-9);
    EXPECT_EQ(ConvertLength(16, UNIT_PX, 12), 16.0);
    EXPECT_EQ(ConvertLength(16, UNIT_EM, 0), 0.0) << "no base, no division";
    EXPECT_EQ(FormatCssLengthText(16, UNIT_EM, 12, false), "1.00em");
    // With the last argument true the number is right-aligned, to seven places when it has
    // decimals and to four for whole pixels.
    EXPECT_EQ(FormatCssLengthText(16, UNIT_PT, 12, true), "  12.00pt");
    EXPECT_EQ(FormatCssLengthText(7, UNIT_PX, 12, true), "   7px");
    EXPECT_EQ(FormatCssLengthText(30, UNIT_PC, 60, false), "50.00%");
    // The property name is padded to 16 columns in both forms; the flag adds the line break, the
    // tab and the blank after the colon. Tests that search a style sheet for a declaration rely on
    // this padding.
    EXPECT_EQ(FormatCssDeclarationText("margin", "0px", true), "\n\tmargin          : 0px;");
    EXPECT_EQ(FormatCssDeclarationText("margin", "0px", false), "margin          :0px;");
    // The size is the part after the first '#', or the whole text when there is none. An empty or
    // non-numeric size falls back to 10.
    EXPECT_EQ(FontSizeFromSpec("Arial#12#400"), 12);
    EXPECT_EQ(FontSizeFromSpec("14"), 14);
    EXPECT_EQ(FontSizeFromSpec(""), 10);
    EXPECT_EQ(FontSizeFromSpec("Arial#bold"), 10);
    // The arguments are x, then y, and the result is in radians: (0, -1) gives minus a quarter
    // turn.
    EXPECT_NEAR(PointAngle(0, -1), -1.57079635, 1e-9);
    EXPECT_NEAR(PointAngle(-1, 0), 3.1415927, 1e-7);
    EXPECT_NEAR(PointAngle(1, 1), 0.78539816, 1e-7);
}

TEST(TextHelpersTest, InlineCodeBlocksCountOnlyAtTheTopLevel) {
    const char *text = "a [~ one [~ nested ~] end ~] b [~ two ~] c [~ open";
    std::string code;
    ASSERT_TRUE(GetInlineCode(1, text, code));
    EXPECT_EQ(code, " one [~ nested ~] end ");
    ASSERT_TRUE(GetInlineCode(2, text, code));
    EXPECT_EQ(code, " two ");
    EXPECT_FALSE(GetInlineCode(3, text, code)) << "unbalanced";
    EXPECT_FALSE(GetInlineCode(0, text, code));
    // Offset 5 lies inside the first block. The search steps over the nested pair and returns the
    // '~' of the outer closing mark, at 26.
    EXPECT_EQ(FindInlineCodeEnd(text, 5), 26u);
    EXPECT_EQ(FindInlineCodeEnd("[~ x", 2), NONE);
}

TEST(TextHelpersTest, SmallTextAndPathHelpers) {
    std::string text = "a'b'c";
    EXPECT_EQ(CharReplace(text, '\'', '_'), 2);
    EXPECT_EQ(text, "a_b_c");
    EXPECT_EQ(CharCount("aaba", 'a'), 2) << "the first character is not counted";
    EXPECT_EQ(CharCount("", 'a'), 0);
    std::string quoted;
    // The result is appended, so two calls build one string, and only the piece with brackets gets
    // quotes.
    QuoteIfBrackets("f(x)", quoted);
    QuoteIfBrackets(" y", quoted);
    EXPECT_EQ(quoted, "'f(x)' y");
    // The length counts the '<' and the tag's name, so "<BR>" gives 3; a tag that needs a closing
    // tag gives 0.
    const std::tuple<const char *, int> tags[] = {{"<BR>", 3},   {"<hr/>", 3}, {"<Img src", 4},
                                                  {"<link", 5},  {"<AREA", 5}, {"<param", 6},
                                                  {"<input", 6}, {"<b>", 0},   {"<i", 0}};
    for (const auto &[tag, length] : tags)
        EXPECT_EQ(EmptyElementTagLength(tag), length) << tag;
    std::string path = "Images\\Sub\\A.GIF";
    ToUrlPath(path);
    EXPECT_EQ(path, "images/sub/a.gif");
    EXPECT_EQ(FileNameOnly("/home/user/a.png"), "a.png");
    // A relative path comes back whole; only the absolute one above is cut to its name.
    EXPECT_EQ(FileNameOnly("images/a.png"), "images/a.png");
    std::string folder, name;
    SplitFolderAndName("/data/site/page.htm", folder, name);
    EXPECT_EQ(folder, "/data/site/");
    EXPECT_EQ(name, "page.htm");
    // The strings still hold the earlier result, so this also checks that the folder is emptied
    // when the path has none.
    SplitFolderAndName("page.htm", folder, name);
    EXPECT_EQ(folder, "");
    EXPECT_EQ(name, "page.htm");
    // Tokens count from 1. Blanks are skipped before a token but kept after it, hence "b " with
    // its trailing blank.
    EXPECT_EQ(GetToken(",", " ", 2, " a, b ,c"), "b ");
    EXPECT_EQ(GetToken(",", " ", 3, "a,b,c"), "c");
    EXPECT_EQ(GetToken(",", " ", 4, "a,b,c"), "");
    EXPECT_EQ(GetToken(",", " ", 0, "a,b,c"), "");
    EXPECT_EQ(GetToken("", " ", 1, "a,b,c"), "");
}

TEST(TextHelpersTest, CanonicalAddressesFromOneTable) {
    // The base address is shared state, so it is cleared again at the end of the test.
    page_settings().base_url = "http://example.org/base/";
    const struct {
        const char *text;
        bool prefix;
        const char *expected;
    } cases[] = {
        {"  page 2.htm  ", false, "page%202.htm"},
        {"page.htm", true, "http://example.org/base/page.htm"},
        {"#top", true, "#top"},
        {"http://other.org/x y", true, "http://other.org/x%20y"},
        {"file:/tmp/a b", true, "file:/tmp/a%20b"},
        {"a b?q=x y#frag ment", false, "a%20b?q=x y#frag ment"},
        {"a\tb#c\td", false, "a%09b#c\td"},
        {"../up/%41.htm", false, "../up/%41.htm"},
        {"caf\xe9.htm", false, "caf%C3%A9.htm"},
        {"", true, ""},
        {"   ", true, ""},
    };
    // Blanks at both ends go first, then the path is escaped up to the first '?' or '#'. An
    // existing %41 is not escaped twice, and the byte E9 becomes the two UTF-8 bytes C3 A9.
    for (const auto &c : cases) {
        std::string text = c.text;
        CanonicalizeUrl(text, c.prefix);
        EXPECT_EQ(text, c.expected) << c.text;
    }
    std::string fits(255, 'a'), too_long(256, 'a'), grows(200, ' ');
    // The outer letters keep the 200 blanks from being trimmed. The text has 202 characters, under
    // the limit of 255, but each blank grows to three, which makes 602.
    grows = "x" + grows + "y";
    EXPECT_TRUE(canonical_url_form(fits));
    EXPECT_FALSE(canonical_url_form(too_long));
    std::string kept = too_long;
    CanonicalizeUrl(kept, false);
    EXPECT_EQ(kept, too_long) << "a failed form leaves the text";
    kept = grows;
    CanonicalizeUrl(kept, false);
    EXPECT_EQ(kept, grows) << "escaping would pass the limit";
    page_settings().base_url.clear();
}

TEST(TextHelpersTest, SortListOrdersByGroupThenRowThenColumn) {
    // The fixed seed makes each run sort the same records. Groups include negative values, and
    // columns pass 32767, so a signed 16-bit comparison would show up as a wrong order.
    std::mt19937 random(7);
    std::vector<ElementOutput> records(300);
    for (ElementOutput &r : records) {
        r.sort_group = static_cast<std::int32_t>(random() % 5) - 2;
        r.row = static_cast<std::uint16_t>(random() % 4);
        r.column = static_cast<std::uint16_t>(random() % 60000);
    }
    std::vector<ElementOutput *> list;
    for (ElementOutput &r : records)
        list.push_back(&r);
    SortList(list);
    auto key = [](const ElementOutput *r) { return std::tuple(r->sort_group, r->row, r->column); };
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end(),
                               [&](auto *a, auto *b) { return key(a) < key(b); }));
    std::vector<ElementOutput *> sorted = list;
    // Sorting by address restores the order of the records in their vector, so a lost or doubled
    // pointer makes the lists differ.
    std::sort(sorted.begin(), sorted.end());
    std::vector<ElementOutput *> all;
    for (ElementOutput &r : records)
        all.push_back(&r);
    EXPECT_EQ(sorted, all) << "every record once";
    std::vector<ElementOutput *> one{&records[0]}, none;
    SortList(one);
    SortList(none);
    EXPECT_EQ(one.size(), 1u);
}

TEST(TextHelpersTest, ElementRecordsAreNumberedPerPage) {
    reset_page_settings();
    EXPECT_EQ(make_element_output().serial, 1);
    ElementOutput second = make_element_output();
    EXPECT_EQ(second.serial, 2);
    EXPECT_EQ(second.column_span, 1);
    EXPECT_EQ(second.row_span, 1);
    // The reset starts the numbering again, so the next record gets serial 1 although two were
    // made before.
    reset_page_settings();
    EXPECT_EQ(make_element_output().serial, 1);
}

} // namespace
