// Table-layout pages as the run writes them: the document, the layout table from the grid,
// the notice of an empty page, the number footer, the head and the seller block.
#include "htmlgen/page_writers.h"
#include "htmlgen/table_page.h"
#include "htmlgen/tests/htmlgen_fixture.h"

#include "engine/script_values.h"
#include "platform/gui/clipboard_text.h"
#include "records/gpk_records.h"
#include "records/layout_box.h"

#include <regex>

namespace {

// Fixture for whole runs: the constructor puts the table page writer in place, run() writes the
// site, and the tests read the saved files back through page(). The first page is site.htm, later
// ones are site_002.htm and so on.
class TablePageTest : public HtmlgenTest {
protected:
    TablePageTest() {
        HtmlPageWriters writers{};
        writers.table_page = WriteHtml32Page;
        install_page_writers(writers);
    }
    std::string page(const char *name = "site.htm") { return read_text_file(out(name)); }
    static void white(SiteBuilder &site) { site.window()->layoutBox->background = 0xFFFFFF; }
    GpkObject *text(SiteBuilder &site, const char *words, int x, int y, int w, int h) {
        GpkObject *o = site.add_text(words, x, y, w, h);
        o->font_spec = engine_text_copy("Arial#10#Normal#0#0#0");
        return o;
    }
    static GpkObject *filled(GpkObject *box) {
        box->type |= 0x80000000u;
        box->bgc = box->fgc = 0x0000FF;
        return box;
    }
};

// The rows of the layout table, each from "<tr" to "</tr>".
std::vector<std::string> table_rows(const std::string &page) {
    // The page must hold a layout table: with none, start is npos and substr throws.
    std::size_t start = page.find("<table border=0");
    std::size_t end = page.find("</table>", start);
    std::vector<std::string> rows;
    std::string table = page.substr(start, end - start);
    // The 5 added below is the length of "</tr>", so a row keeps its closing tag; searching from
    // one past each "<tr" finds the next.
    for (std::size_t at = table.find("<tr"); at != std::string::npos;
         at = table.find("<tr", at + 1))
        rows.push_back(table.substr(at, table.find("</tr>", at) + 5 - at));
    return rows;
}

TEST_F(TablePageTest, APageIsAnHtml32DocumentInQuirksMode) {
    SiteBuilder site("document");
    white(site);
    text(site, "Hello", 10, 10, 100, 20);
    run(site, 1);
    std::string html = page();
    // rfind from position 0 can match only there, so this says that the document begins with the
    // doctype.
    EXPECT_EQ(html.rfind("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\">\n", 0), 0u)
        << html.substr(0, 200);
    EXPECT_NE(
        html.find("\n<html lang=\"en\">\n<head>\n\t<title> site &raquo; Page 1 of 1 </title>"),
        std::string::npos)
        << html;
    EXPECT_EQ(html.find("saved from url"), std::string::npos);
    EXPECT_NE(html.find("<body bgcolor=\"#ffffff\" text=\"#000000\" link=\"#0000ff\""),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("</table>\n</body>\n</html>\n"), std::string::npos);
}

TEST_F(TablePageTest, ARowSpanSuppressesTheCellsItCovers) {
    SiteBuilder site("rowspan");
    // The far sides count one pixel more than position plus size: 120 + 100 gives width 221, and 0
    // + 150 gives height 151. The row edges are 41, 110 and 151, so the heights are 41, 69 and 41,
    // and the tall text spans all three.
    text(site, "tall text of three rows", 0, 0, 100, 150);
    text(site, "first", 120, 0, 100, 40);
    text(site, "third", 120, 110, 100, 40);
    run(site, 1);
    std::string html = page();
    EXPECT_NE(html.find("<table border=0 width=221 height=151 cellpadding=0 cellspacing=0>\n"),
              std::string::npos)
        << html;
    std::vector<std::string> rows = table_rows(html);
    ASSERT_GE(rows.size(), 3u) << html;
    EXPECT_NE(rows[0].find("rowspan=3"), std::string::npos) << rows[0];
    // Rows two and three have no cell of the first column: the gap's and the third text's.
    EXPECT_EQ(rows[1], "<tr align=left valign=top>\n\t<td height=69>\n\t</td>\n</tr>");
    // The first cell is the gap between 101 and 120, the second the third text; the column of the
    // tall text is absent because its row span still covers it.
    EXPECT_EQ(count_of(rows[2], "<td"), 2) << rows[2];
    EXPECT_EQ(
        rows[2].rfind("<tr align=left valign=top>\n\t<td height=41>\n\t</td><td width=101 ", 0), 0u)
        << rows[2];
}

TEST_F(TablePageTest, APictureOverTwoColumnsSpansThemAndClosesWithAWidthRow) {
    SiteBuilder site("colspan");
    // Pictures add no right edges, so the columns come from the left sides 50 and 110. The first
    // picture ends at 99, in the second column, and the third starts at 50 and runs past 110, so
    // both span two columns.
    filled(site.add_box(0, 0, 99, 49));
    filled(site.add_box(110, 0, 159, 49));
    filled(site.add_box(50, 60, 149, 99));
    run(site, 1);
    std::string html = page();
    std::vector<std::string> rows = table_rows(html);
    ASSERT_FALSE(rows.empty()) << html;
    EXPECT_NE(rows[0].find("colspan=2"), std::string::npos) << rows[0];
    ASSERT_EQ(rows.size(), 3u) << html;
    EXPECT_NE(rows[1].find("colspan=2"), std::string::npos) << rows[1];
    // The closing row gives widths to the two columns that end at an edge, 50 and 110 - 50 = 60;
    // the last column, open to the right, gets none.
    EXPECT_EQ(rows[2], "<tr>\n\t<td nowrap width=50>\n\t</td><td nowrap width=60>\n\t</td>\n</tr>")
        << html;
}

TEST_F(TablePageTest, TheDesignersOwnMarkupTakesThePlaceOfTheWritersAttributes) {
    SiteBuilder site("designer", 2);
    white(site);
    site.set_window("htm_footer", SiteBuilder::chars("numbers"));
    site.set_window("htm_center", SiteBuilder::chars("yes"));
    // The page's attributes hold a bgcolor, so the writer leaves out its own, although white() set
    // a background; the two checks on the body tag rest on this.
    site.set_page(1, "java_events", SiteBuilder::chars("bgcolor=\"#123456\" onload=\"go()\""));
    GpkObject *cell = text(site, "Own cell", 10, 10, 100, 20);
    // A slot that brings a whole td replaces the writer's cell, and the object's words along with
    // it.
    site.set_slot(cell, "java_events", SiteBuilder::chars("<td colspan=1 class=\"mine\">"));
    run(site, 2);
    std::string html = page();
    EXPECT_NE(html.find("<body text=\"#000000\""), std::string::npos) << html;
    EXPECT_NE(html.find(" bgcolor=\"#123456\" onload=\"go()\">\n<center>\n"), std::string::npos)
        << html;
    EXPECT_NE(html.find("<td colspan=1 class=\"mine\">\n\t</td>"), std::string::npos) << html;
    EXPECT_EQ(html.find("Own cell"), std::string::npos)
        << "the author's cell has no markup of ours";
    std::size_t footer = html.find("<hr size=2 noshade>");
    ASSERT_NE(footer, std::string::npos);
    // The search starts at the rule above the footer, so it also proves the order: the center tag
    // ends only after the footer's table.
    EXPECT_NE(html.find("</table>\n</center>\n</body>", footer), std::string::npos)
        << "the centring closes after the footer";
}

TEST_F(TablePageTest, APageWithoutContentShowsTheNoticeAndItsLinks) {
    SiteBuilder site("notice");
    // The page has an object, but a hidden one takes no part, so the page counts as empty.
    site.add_box(10, 10, 50, 50)->hidden = 1;
    run(site, 1);
    std::string html = page();
    EXPECT_NE(html.find("\n<center>\n<p>\nSorry, page under construction!\n</p>\n"
                        "<a href=\"site.htm\">Home</a>\n</center>\n"),
              std::string::npos)
        << html;
    EXPECT_EQ(html.find(">Back<"), std::string::npos);
    EXPECT_EQ(html.find(">Next<"), std::string::npos);
    EXPECT_EQ(html.find("<hr"), std::string::npos) << "one page has no footer";

    SiteBuilder three("notice3", 3);
    three.add_box(10, 10, 50, 50)->hidden = 1;
    // The first run is ended before the second site is written.
    ASSERT_EQ(End_HTML(), 0u);
    run(three, 3);
    std::string middle = page("site_002.htm");
    // The middle page is the one with all three links; Back leads to site.htm because the first
    // page carries no number.
    EXPECT_NE(middle.find("<a href=\"site.htm\">Home</a>\n<a href=\"site.htm\">Back</a>\n"
                          "<a href=\"site_003.htm\">Next</a>\n"),
              std::string::npos)
        << middle;
}

TEST_F(TablePageTest, TwentyPagesMakeFooterRowsOfSixteenAndFour) {
    SiteBuilder site("footer", 20);
    site.set_window("htm_footer", SiteBuilder::chars("numbers"));
    text(site, "Hello", 10, 10, 100, 20);
    run(site, 20);
    std::string html = page("site_005.htm");
    std::size_t hr = html.find("<hr size=2 noshade>\n<table border=0 cellspacing=2 cellpadding=0 "
                               "align=right>\n");
    ASSERT_NE(hr, std::string::npos) << html;
    std::string footer = html.substr(hr, html.find("</table>", hr) - hr);
    // The search begins at the end of the first row, so the cut falls at the second and each part
    // can be counted by itself.
    std::size_t second_row = footer.find("<tr", footer.find("</tr>"));
    EXPECT_EQ(count_of(footer.substr(0, second_row), "<td"), 16);
    EXPECT_EQ(count_of(footer.substr(second_row), "<td"), 4);
    EXPECT_NE(footer.find("\t<td width=16><font face=\"Arial\" size=1>  # </font></td>\n"),
              std::string::npos)
        << footer;
    EXPECT_NE(footer.find("\t<td width=16><a href=\"site_006.htm\"> <font face=\"Arial\" size=1> 6 "
                          "</font></a></td>\n"),
              std::string::npos)
        << footer;
    // Twenty pages less the current one, which shows # and is not a link.
    EXPECT_EQ(count_of(footer, "<a href"), 19);
}

TEST_F(TablePageTest, TheHeadCarriesMetaDataAndPageTiming) {
    SiteBuilder site("head", 3);
    site.set_window("htm_head_info", SiteBuilder::chars("Say \"hello\" & more"));
    site.set_page(1, "page timeout", SiteBuilder::integer(10));
    site.set_page(1, "page delay", SiteBuilder::integer(16));
    site.set_page(1, "page effect", SiteBuilder::chars("dissolve"));
    site.set_page(3, "page timeout", SiteBuilder::integer(5));
    site.set_page(2, "htm_head_key", SiteBuilder::chars("words, charset, more"));
    text(site, "Hello", 10, 10, 100, 20);
    run(site, 3);
    std::string first = page();
    // Double quotes become single ones because the text stands inside a double-quoted attribute,
    // and the ampersand is escaped.
    EXPECT_NE(first.find("\t<meta name=\"Description\" content=\"Say 'hello' &amp; more\">\n"),
              std::string::npos)
        << first;
    EXPECT_NE(first.find("\t<meta http-equiv=\"Content-Type\" content=\"text/html; "
                         "charset=windows-1252\">\n"),
              std::string::npos);
    EXPECT_NE(first.find("\t<meta http-equiv=\"Page-Enter\" content=\"RevealTrans( Duration=2,"
                         "Transition=12 )\">\n"),
              std::string::npos)
        << first;
    // 12 equals the timeout of 10 plus the two seconds of the transition; page three is given no
    // transition, and its 5 stays as it is.
    EXPECT_NE(first.find("\t<meta http-equiv=\"Refresh\" content=\"12;url=site_002.htm\">\n"),
              std::string::npos);
    // The keywords of page two contain the word charset, and no Content-Type line is written
    // there.
    EXPECT_EQ(page("site_002.htm").find("Content-Type"), std::string::npos);
    EXPECT_NE(page("site_003.htm").find("content=\"5;url=site.htm\""), std::string::npos)
        << "the last page goes on to the first";
    EXPECT_NE(first.find("\t\tBODY { margin-left:0px;margin-top:0px;font-size:10pt;} -->"),
              std::string::npos);
}

TEST_F(TablePageTest, TheSellerBlockGoesOnTheClipboard) {
    SiteBuilder site("ebay");
    white(site);
    site.set_window("htm_footer", SiteBuilder::chars("ebay"));
    site.window()->frame = site.window()->view;
    text(site, "For sale", 10, 10, 100, 20);
    // Known text goes in first, so a run that never reached the clipboard cannot pass on old
    // contents.
    ASSERT_TRUE(set_clipboard_text("before"));
    run(site, 1);
    // The frame is set only for the run and cleared before the assertions on the page, so a
    // failure there does not leave it in place.
    site.window()->frame = nullptr;
    std::string html = page();
    std::size_t start = html.find(EBAY_START_MARKER);
    std::string end_line = std::string(EBAY_END_MARKER) + "\n";
    std::size_t end = html.find(end_line);
    ASSERT_NE(start, std::string::npos) << html;
    ASSERT_NE(end, std::string::npos) << html;
    EXPECT_NE(html.find("<div id=\"page\" style=\"background: #ffffff; border: 1px #808080 "
                        "solid;\">\n"),
              std::string::npos)
        << html;
    ClipboardText held = read_clipboard_text();
    ASSERT_TRUE(held.present);
    // The copy runs from the start marker through the newline after the end marker, hence the
    // added size of end_line.
    EXPECT_EQ(held.text, html.substr(start, end + end_line.size() - start));
}

} // namespace
