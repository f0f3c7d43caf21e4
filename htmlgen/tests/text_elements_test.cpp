// Text objects as HTML: their style classes in the positioned modes, and in table-layout
// cells their font and emphasis tags, escaped plain text, tidied HTML text and the pictures
// that flow inside them.
#include "htmlgen/element_style.h"
#include "htmlgen/page_context.h"
#include "htmlgen/tests/htmlgen_fixture.h"
#include "htmlgen/text_classes.h"
#include "htmlgen/text_elements.h"
#include "htmlgen/text_helpers.h"

#include "canvas/text_element.h"
#include "records/gpk_records.h"

namespace {

// Fixture for whole text objects. It keeps each object made by text() in a list, because their
// font pointers have to be cleared before the site goes away.
class TextElementTest : public HtmlgenTest {
protected:
    void SetUp() override {
        ASSERT_EQ(start(site), 0u);
        save_state().current_file_name = "site";
        save_state().current_page = 1;
    }
    // TearDown runs before the fixture's members are destroyed, so the objects still exist when
    // their pointers are cleared.
    void TearDown() override {
        for (GpkObject *o : fonts)
            o->font_spec = nullptr; // the test's texts, not the engine's
    }
    // The object keeps the font pointer itself, so the array must outlive it; the tests use static
    // arrays. The colour has red in its low byte: 0x0000FF is written as #ff0000. Position and
    // size are set again by hand, so the tests can rely on the exact numbers.
    GpkObject *text(const char *content, char *font, std::uint32_t colour, int x = 10, int y = 10,
                    int w = 300, int h = 100) {
        GpkObject *o = site.add_text(content, x, y, w, h);
        o->x = x, o->y = y, o->w = w, o->h = h;
        o->fgc = colour;
        o->font_spec = font;
        fonts.push_back(o);
        return o;
    }
    SiteBuilder site{"text_elements"};
    std::vector<GpkObject *> fonts;
};

// Equal font and colour share one "f" class within a table. The numbers run on across tables, so
// the font of f01 becomes f04 in table 2. Giving a size leads to a "c" class with its own count,
// the argument 17 is used directly in "e17", and a null object gets "F00".
TEST_F(TextElementTest, TextsOfOneFontAndColourShareAClass) {
    static char arial[] = "Arial#10", bold[] = "Arial#12#Bold";
    save_state().build_mode = BUILD_CSS;
    save_state().unit = UNIT_PX;
    CssPageContext context(site.window(), {0, 0, 640, 480});
    GpkObject *a = text("a", arial, 0x0000FF), *b = text("b", arial, 0x0000FF);
    GpkObject *c = text("c", bold, 0x0000FF), *d = text("d", arial, 0x00FF00);
    EXPECT_EQ(GetTextStyleClass(context, 1, a, 0, 0, 0), "f01");
    EXPECT_EQ(GetTextStyleClass(context, 1, b, 0, 0, 0), "f01");
    EXPECT_EQ(GetTextStyleClass(context, 1, c, 0, 0, 0), "f02");
    EXPECT_EQ(GetTextStyleClass(context, 1, d, 0, 0, 0), "f03");
    EXPECT_EQ(GetTextStyleClass(context, 1, a, 0, 100, 20), "c01");
    EXPECT_EQ(GetTextStyleClass(context, 1, b, 0, 100, 20), "c01");
    EXPECT_EQ(GetTextStyleClass(context, 2, b, 0, 0, 0), "f04") << "another table";
    EXPECT_EQ(GetTextStyleClass(context, 1, a, 17, 0, 0), "e17");
    const TextClassTable &table = context.text_classes[1];
    // The reference stays on table 1, so the class "a5" that GetLinkStyleClass adds further down
    // is visible through it.
    EXPECT_EQ(table.by_name.at("f01"),
              "\n\tfont            :  13px 'Liberation Sans', 'Arial', Helvetica, "
              "sans-serif;"
              "\n\tcolor           : #ff0000;");
    // The sized class begins with the same font and colour text as f01, so that part is skipped by
    // its length. The width is then taken relative to the page's 640 and the height relative to
    // its 480.
    EXPECT_EQ(table.by_name.at("c01").substr(table.by_name.at("f01").size()),
              "\n\twidth           :" + context.FormatCssLength(100, 640, true) +
                  ";\n\theight          :" + context.FormatCssLength(20, 480, true) + ";");
    EXPECT_EQ(GetLinkStyleClass(context, 1, a, 5), "a5");
    EXPECT_EQ(table.by_name.at("a5"), "text-decoration :none;color:#ff0000;");
    EXPECT_EQ(GetTextStyleClass(context, 1, nullptr, 0, 0, 0), "F00");
}

// The ampersand and angle brackets become entities, while the double quotes stay as they are.
TEST_F(TextElementTest, PlainTextIsEscapedWhole) {
    static char arial[] = "Arial#10";
    GpkObject *o = text("AT&T <b>\"x\"</b>", arial, 0x000000);
    save_state().build_mode = BUILD_TABLE;
    PageContext context(site.window(), site.page_rect());
    std::string html = WriteTextElementClassic(context, {10, 10, 310, 110}, o, "\t\t");
    EXPECT_NE(html.find("AT&amp;T &lt;b&gt;\"x\"&lt;/b&gt;"), std::string::npos) << html;
    EXPECT_EQ(escape_plain_text("a&b<c>d"), "a&amp;b&lt;c&gt;d");
}

// The expected opening tag comes from WriteFontTag itself, so this checks where the tag stands and
// not its wording. The tag must not be empty, or the check of the beginning would prove no more
// than a tab.
TEST_F(TextElementTest, ACellTextCarriesItsFontAndEmphasis) {
    static char font[] = "Arial#10#Bold#1#1";
    GpkObject *o = text("hello", font, 0x0000FF);
    save_state().build_mode = BUILD_TABLE;
    PageContext context(site.window(), site.page_rect());
    FontFlags flags;
    std::string tag = WriteFontTag(font, "#ff0000", flags);
    std::string html = WriteTextElementClassic(context, {10, 10, 310, 110}, o, "\t");
    ASSERT_FALSE(tag.empty());
    EXPECT_EQ(html.rfind("\t" + tag, 0), 0u) << html;
    EXPECT_NE(html.find("hello"), std::string::npos) << html;
    // The length is tested first because size() - 7 would wrap around on a shorter text and make
    // substr throw.
    EXPECT_TRUE(html.size() > 8 && html.substr(html.size() - 7) == "</font>") << html;
    o->scale_mode = 2;
    EXPECT_EQ(WriteTextElementClassic(context, {10, 10, 310, 110}, o, "\t"), "")
        << "drawn as a picture";
    o->scale_mode = 0;
    // With a table cell tag in this slot the text is not written at all; a single blank takes its
    // place.
    site.set_slot(o, "java_events", SiteBuilder::text("<td bgcolor=red>"));
    EXPECT_EQ(WriteTextElementClassic(context, {10, 10, 310, 110}, o, "\t"), " ");
}

// With text_kind 2 the content counts as HTML: its tags are kept instead of escaped, and a line
// break with the cell's indent follows each <br>.
TEST_F(TextElementTest, HtmlTextsAreTidied) {
    static char font[] = "Arial#10";
    GpkObject *o = text("<b>bold</b><br>next", font, 0x000000);
    o->text_kind = 2;
    save_state().build_mode = BUILD_TABLE;
    PageContext context(site.window(), site.page_rect());
    std::string html = WriteTextElementClassic(context, {10, 10, 310, 110}, o, "\t");
    EXPECT_NE(html.find("<b>bold</b><br> \n\tnext"), std::string::npos) << html;
}

// HTML 3.2 lets no font or emphasis tag hold a block: the font goes around each inline run.
TEST_F(TextElementTest, AnHtmlTextsBlocksStandOutsideItsFont) {
    static char font[] = "Arial#10#Bold";
    // The list items are left without closing tags, so the writer has to find the end of each item
    // by itself.
    GpkObject *o = text("Lead <i>in</i><p>Para</p><ul><li>One<li>Two</ul>"
                        "<table><tr><td>cell</td></tr></table>tail",
                        font, 0x000080);
    o->text_kind = 2;
    save_state().build_mode = BUILD_TABLE;
    PageContext context(site.window(), site.page_rect());
    std::string html = WriteTextElementClassic(context, {10, 10, 310, 110}, o, "\t");
    // A word lies inside a font if the last "<font" before it comes after the last "</font>"
    // before it, or if nothing has been closed yet.
    for (const char *words : {"Lead", "Para", "One", "Two", "cell", "tail"}) {
        std::size_t at = html.find(words);
        ASSERT_NE(at, std::string::npos) << words << ": " << html;
        std::size_t open = html.rfind("<font", at), close = html.rfind("</font>", at);
        EXPECT_TRUE(open != std::string::npos && (close == std::string::npos || close < open))
            << words << " is in no font: " << html;
    }
    // The second pass looks at each font run from its opening to the next closing tag. It may hold
    // no block tag, and because the font is bold it must open and close <b> exactly once; a pair
    // stretching over two runs would fail here.
    for (std::size_t open = html.find("<font"); open != std::string::npos;
         open = html.find("<font", open + 1)) {
        std::string inside = html.substr(open, html.find("</font>", open) - open);
        for (const char *block : {"<p", "</p", "<ul", "<li", "</ul", "<table", "<tr", "<td"})
            EXPECT_EQ(inside.find(block), std::string::npos) << block << " in " << inside;
        EXPECT_EQ(count_of(inside, "<b>"), 1) << inside;
        EXPECT_EQ(count_of(inside, "</b>"), 1) << inside;
    }
}

// The text covers 10 to 410 across. The box, from 300 to 360, lies within it and towards its right
// side, so it flows with align "right"; the other box starts at 500 and is left out.
TEST_F(TextElementTest, PicturesFlowBesideTheLinesTheyFace) {
    static char font[] = "Arial#10";
    GpkObject *t =
        text("line one\r\nline two\r\nline three\r\nline four", font, 0x000000, 10, 10, 400, 300);
    GpkObject *box = site.add_box(300, 40, 360, 80);
    box->x = 300, box->y = 40, box->w = 60, box->h = 40;
    box->type |= 0x80000000u; // filled
    GpkObject *outside = site.add_box(500, 40, 560, 80);
    outside->x = 500, outside->y = 40, outside->w = 60, outside->h = 40;
    // The candidates are handed over as the selection chain, linked here by hand: first the box
    // inside the text, then the one outside, ended by null.
    site.window()->gpkList->selection = box;
    box->sel_next = outside;
    outside->sel_next = nullptr;
    save_state().build_mode = BUILD_TABLE;
    PageContext context(site.window(), site.page_rect());
    std::string html = WriteTextElementClassic(context, {10, 10, 410, 310}, t, "\t");
    std::size_t img = html.find("<img src=\"");
    ASSERT_NE(img, std::string::npos) << html;
    EXPECT_NE(html.find("align=\"right\" border=\"0\""), std::string::npos) << html;
    std::size_t three = html.find("line three");
    EXPECT_LT(img, three) << "after the line it faces";
    EXPECT_GT(img, html.find("line one"));
    // A picture written into the text is unlinked from the chain, so code that goes through the
    // selection later does not meet it again. The one outside becomes the new head.
    EXPECT_EQ(site.window()->gpkList->selection, outside) << "the picture left the chain";
    EXPECT_EQ(html.find("<img", img + 1), std::string::npos) << "a picture outside stays";
}

} // namespace
