// The sheets of a CSS page as a browser and a validator see them: the site sheet and the page
// sheet of a page of texts and pictures, loaded by headless Chromium, hold every rule written,
// and each division sits on its object's rectangle, in pixel and in point lengths.
#include "htmlgen/element_css.h"
#include "htmlgen/element_markup.h"
#include "htmlgen/element_output.h"
#include "htmlgen/page_head.h"
#include "htmlgen/tests/htmlgen_fixture.h"
#include "htmlgen/xhtml_page.h"

#include "engine/script_values.h"
#include "records/gpk_records.h"
#include "testing/child_process.h"

#include <fstream>
#include <regex>
#include <vector>

namespace {

// One division to be placed. The content is put into the page as it stands, so it has to be markup
// already, as in "Fish &amp; Chips".
struct SheetElement {
    GpkObject *object;
    std::uint32_t kind;
    HtmlRect rect;
    const char *content;
};

// Shared through a static because the page writer is a plain function that receives just the page
// context, while the fixture fills the list before the run.
std::vector<SheetElement> &sheet_elements() {
    static std::vector<SheetElement> elements;
    return elements;
}
std::size_t sheet_page_rules = 0, sheet_site_rules = 0;

// Each element as a division with its rule in the page sheet, under the head the page head
// writer gives.
int sheet_test_page(PageContext &context) {
    save_state().site_style_used = true;
    std::string body;
    int n = 0;
    for (const SheetElement &item : sheet_elements()) {
        ElementOutput e;
        e.kind = item.kind;
        e.source = item.object;
        e.left = item.rect.left, e.top = item.rect.top;
        e.right = item.rect.right, e.bottom = item.rect.bottom;
        // Numbered from e1 in list order. check() writes its expected boxes under the same names,
        // so both must go through the list in the same order.
        std::string id = "e" + std::to_string(++n);
        int width = 640, height = 480;
        std::string rule = WriteElementCss(context, e, width, height, id, "div", true);
        // An element whose rule comes back empty adds nothing to the page sheet and must not be
        // counted, as the checker compares the number of rules.
        if (!rule.empty()) ++sheet_page_rules;
        page_settings().page_style += rule;
        body += "<div id=\"" + id + "\"";
        // The class is looked at after WriteElementCss, since nothing before that call gives the
        // element one.
        if (!e.class_name.empty()) body += " class=\"" + e.class_name + "\"";
        body += ">" + std::string(item.content) + "</div>\n";
    }
    // Counted after the loop because the rules for classes are gathered in the context while the
    // elements are written.
    sheet_page_rules += context.class_rules.size();
    // The universal rule, and every rule of the document style (this page adds no link resets).
    sheet_site_rules = 1 + save_state().document_styles.size();
    // The head is written last although it stands first in the page: it needs the page style with
    // the rules of all the elements.
    std::string head = WritePageHead(context);
    context.page_text = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" "
                        "\"http://www.w3.org/TR/html4/strict.dtd\">\n<html>\n" +
                        head + "<body>\n" + body + "</body>\n</html>\n";
    return 0;
}

class SheetCheckTest : public HtmlgenTest {
protected:
    SheetCheckTest() {
        // The list is static and would otherwise still hold pointers to the objects of the
        // previous test's site.
        sheet_elements().clear();
        sheet_page_rules = sheet_site_rules = 0;
        HtmlPageWriters writers{};
        writers.css_page = sheet_test_page;
        install_page_writers(writers);
        site.set_window("build_as", SiteBuilder::chars("cssht"));
        // Two style sources are built: the site's "styles" slot leads to a heading1 style, the
        // window's to a style called note. Both end up in the site sheet's rule count through the
        // document styles.
        Symbol *global = site.object("global"), *styles = site.object("styles");
        Symbol *note = site.object("note"), *heading = site.object("heading");
        site.set(note, "fgc", SiteBuilder::chars("#804000"));
        site.set(note, "css", SiteBuilder::text("font-style: italic;"));
        site.set(heading, "border", SiteBuilder::chars("groove"));
        site.set(heading, "padding", SiteBuilder::integer(3));
        site.set(global, "heading1", heading);
        site.set(styles, "note", note);
        site.set_site("styles", global);
        site.set_window("styles", styles);
    }
    // The words serve twice, as the object's text and as the division's content. The rectangle is
    // given as edges and turned into the width and height that add_text takes.
    void text(const char *words, const HtmlRect &r, int padding) {
        GpkObject *o = site.add_text(words, r.left, r.top, r.right - r.left, r.bottom - r.top);
        o->font_spec = engine_text_copy("Arial#10#Normal#0#0#0");
        o->fgc = 0x000000;
        o->transparent = 1;
        o->border = BORDER_NONE;
        o->padding = static_cast<std::uint8_t>(padding);
        site.define(o);
        sheet_elements().push_back({o, ELEMENT_TEXT, r, words});
    }
    // A coloured box stands in for a picture: it is listed as an image element with no content, so
    // its rule alone gives the division its size.
    void picture(const HtmlRect &r, ColorRef colour) {
        GpkObject *o = site.add_box(r.left, r.top, r.right, r.bottom);
        o->bgc = o->fgc = colour;
        o->type |= 0x80000000u;
        site.define(o);
        sheet_elements().push_back({o, ELEMENT_IMAGE, r, ""});
    }
    // The slack is the number of pixels by which an edge may differ. It is written as the fifth
    // number of each box, so the first text in the pixel test gives "e1": [20, 20, 120, 40, 0].
    void check(const char *unit, int slack) {
        // Set before the run, because the unit is read when the run starts.
        site.set_window("htm_unit", SiteBuilder::chars(unit));
        text("Fish &amp; Chips", {20, 20, 120, 40}, 0);
        text("Fresh fish and chips served at noon", {20, 60, 180, 100}, 4);
        text("Also today", {20, 120, 180, 140}, 0);
        picture({200, 20, 300, 100}, 0xC00000);
        picture({320, 40, 400, 60}, 0x00C000);
        run(site, 1);
        std::string sheet = read_text_file(out("site_g.css"));
        ASSERT_FALSE(sheet.empty());
        std::ofstream expect(out("expect.json"));
        expect << "{\"sheets\": {\"_g.css\": " << sheet_site_rules
               << ", \"_p.css\": " << sheet_page_rules << "}, \"boxes\": {";
        for (std::size_t i = 0; i < sheet_elements().size(); ++i) {
            const HtmlRect &r = sheet_elements()[i].rect;
            expect << (i ? ", " : "") << "\"e" << i + 1 << "\": [" << r.left << ", " << r.top
                   << ", " << r.right << ", " << r.bottom << ", " << slack << "]";
        }
        expect << "}}\n";
        // Closed explicitly so that the contents are on disk before the checker, a separate
        // process, opens the file.
        expect.close();
        run_checker(sheet);
    }

    // The same page from the CSS page writer: its elements, found in the page in the order
    // of the objects, sit on the rectangles the generator gives the objects.
    void check_written_page(const char *unit, int slack) {
        HtmlPageWriters writers{};
        // Replaces the writer installed by the constructor, so the rule counters stay 0 here and
        // the expectation lists no sheets, just boxes.
        writers.css_page = WriteXhtmlPage;
        install_page_writers(writers);
        site.set_window("htm_unit", SiteBuilder::chars(unit));
        text("Fish &amp; Chips", {20, 20, 120, 40}, 0);
        text("Fresh fish and chips served at noon", {20, 60, 180, 100}, 4);
        picture({200, 20, 300, 100}, 0xC00000);
        picture({320, 40, 400, 60}, 0x00C000);
        run(site, 1);
        std::string html = read_text_file(out("site.htm"));
        // Takes ids of the form e and digits from div, img and span tags whose first attribute is
        // the id; other elements of the page are passed over.
        std::regex id("<(div|img|span) id=\"(e\\d+)\"");
        std::vector<std::string> ids;
        for (auto m = std::sregex_iterator(html.begin(), html.end(), id);
             m != std::sregex_iterator(); ++m)
            ids.push_back((*m)[2].str());
        // Stops the test on a mismatch, because the loop below pairs ids and objects by index.
        ASSERT_EQ(ids.size(), sheet_elements().size()) << html;
        std::ofstream expect(out("expect.json"));
        expect << "{\"sheets\": {}, \"boxes\": {";
        PageContext context(site.window(), HtmlRect{0, 0, 32767, 32767});
        for (std::size_t i = 0; i < ids.size(); ++i) {
            HtmlRect r{};
            ASSERT_TRUE(GetElementRect(context, sheet_elements()[i].object, r, false));
            expect << (i ? ", " : "") << "\"" << ids[i] << "\": [" << r.left << ", " << r.top
                   << ", " << r.right << ", " << r.bottom << ", " << slack << "]";
        }
        expect << "}}\n";
        expect.close();
        run_checker(html);
    }
    // Runs the checker as a child process on the output folder. Its output and the given text are
    // shown when it ends with anything but 0.
    void run_checker(const std::string &context_text) {
        testing_support::ChildRun checker;
        checker.argv = {HTMLGEN_PYTHON,
                        HTMLGEN_SHEET_CHECK,
                        folder.path(),
                        "--page=site.htm",
                        "--expect=" + out("expect.json"),
                        "--java=" HTMLGEN_JAVA,
                        "--vnu=" HTMLGEN_VNU_JAR,
                        "--chromedriver=" HTMLGEN_CHROMEDRIVER};
        testing_support::ChildResult result = testing_support::run_child(checker);
        EXPECT_TRUE(result.exited_with(0)) << result.output << "\n" << context_text;
    }

    SiteBuilder site{"sheet_check"};
};

TEST_F(SheetCheckTest, PixelSheetsHoldEveryRuleAndPlaceEveryDivisionExactly) {
    check("px", 0);
}

TEST_F(SheetCheckTest, PointSheetsPlaceEveryDivisionWithinAPixel) {
    // A pixel is 0.75 point, so an edge at 20 pixels is written as 15 points. The one pixel of
    // slack allows for rounding on the way to points and back.
    check("pt", 1);
}

TEST_F(SheetCheckTest, WrittenPagesPlaceEveryElementOnItsObject) {
    check_written_page("px", 0);
}

TEST_F(SheetCheckTest, WrittenPointPagesPlaceEveryElementWithinAPixel) {
    check_written_page("pt", 1);
}

TEST_F(SheetCheckTest, WrittenEmPagesPlaceEveryElementWithinAPixel) {
    check_written_page("em", 1);
}

} // namespace
