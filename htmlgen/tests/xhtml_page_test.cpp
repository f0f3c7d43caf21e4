// Pages of the CSS build modes as the run writes them: the document of each mode, the form of
// a container with its legend and labels, the centred page holder, line breaks after fields
// and the notice of an empty page.
#include "htmlgen/page_writers.h"
#include "htmlgen/tests/htmlgen_fixture.h"
#include "htmlgen/xhtml_page.h"

#include "engine/script_values.h"
#include "records/gpk_records.h"
#include "records/layout_box.h"

#include <fstream>
#include <regex>

namespace {

class XhtmlPageTest : public HtmlgenTest {
protected:
    // Only the writer of the CSS page is installed, so the tests below have to choose a build mode
    // that uses it.
    XhtmlPageTest() {
        HtmlPageWriters writers{};
        writers.css_page = WriteXhtmlPage;
        install_page_writers(writers);
        site.window()->layoutBox->background = 0xFFFFFF;
    }
    // Reads the first page's file of the last run; a later run in the same test writes it anew.
    std::string page() { return read_text_file(out("site.htm")); }
    // The font and the colour are set before the object is defined, and the returned pointer lets
    // a test change further members before the run.
    GpkObject *text(const char *words, int x, int y, int w, int h) {
        GpkObject *o = site.add_text(words, x, y, w, h);
        o->font_spec = engine_text_copy("Arial#10#Normal#0#0#0");
        o->fgc = 0x000000;
        site.define(o);
        return o;
    }
    // The builder takes the two corners of the field, while the object itself keeps its position
    // with width and height, so both forms are filled from the same numbers.
    GpkObject *field(int type, int x, int y, int w, int h) {
        GpkObject *f = site.add_field(type, x, y, x + w, y + h);
        f->x = x, f->y = y, f->w = w, f->h = h;
        site.define(f);
        return f;
    }
    // A container holding a heading, a text left of a text input and a second input below.
    void form_page() {
        GpkObject *box = field(21, 10, 10, 400, 200);
        GpkObject *heading = text("Your order", 20, 20, 200, 20);
        GpkObject *label = text("Name", 20, 60, 60, 20);
        GpkObject *name = field(2, 100, 58, 200, 24);
        GpkObject *street = field(2, 100, 120, 200, 24);
        site.set_slot(name, "htm_name", SiteBuilder::chars("name"));
        site.set_slot(street, "htm_name", SiteBuilder::chars("street"));
        // The owner link makes the four objects members of the container. The label's top of 60 is
        // close to the first input's 58 and it ends left of it, which lets the two be paired.
        for (GpkObject *o : {heading, label, name, street})
            o->owner = box;
    }
    // The serial of the element whose markup holds the part.
    static std::string serial_of(const std::string &html, const std::string &part) {
        std::smatch m;
        // The id must come before the part within the same tag, as [^>]* cannot pass the tag's
        // end. The part is used as a regular expression, so special characters in it would need
        // escaping. No match gives an empty string, which callers test first.
        std::regex tag("<[a-z]+ [^>]*id=\"(e\\d+)\"[^>]*" + part);
        return std::regex_search(html, m, tag) ? m[1].str() : "";
    }

    SiteBuilder site{"xhtml_page"};
};

TEST_F(XhtmlPageTest, EachModeDeclaresItsDocumentAndClosesBreaksItsWay) {
    const struct {
        const char *mode, *doctype, *html, *line_break;
    } cases[] = {
        {"cssht",
         "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
         "\"http://www.w3.org/TR/html4/loose.dtd\">\n",
         "\n<html lang=\"en\">\n<head>", "<br>\n"},
        {"xhtml",
         "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n"
         "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
         "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\n",
         "\n<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"en\" lang=\"en\">\n<head>",
         "<br />\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        site.set_window("build_as", SiteBuilder::chars(c.mode));
        // The window keeps its objects from one round to the next. Building the form again would
        // put a second container and second inputs on the page.
        if (!site.window()->gpkList || !site.window()->gpkList->first) form_page();
        run(site, 1);
        std::string html = page();
        // Searching backwards from position 0 can only match at the very start, so nothing may
        // precede the document type or the XML declaration.
        EXPECT_EQ(html.rfind(c.doctype, 0), 0u) << html.substr(0, 200);
        EXPECT_NE(html.find(c.html), std::string::npos);
        // The name input is followed by the street input further down: a break between them.
        std::string name = serial_of(html, "name=\"name\"");
        ASSERT_FALSE(name.empty()) << html;
        // The pattern stays on the line that holds the input, since [^\n]* stops at its end. A
        // break written after some other element cannot satisfy it.
        std::regex after_name("id=\"" + name + "\"[^\\n]*" + c.line_break);
        EXPECT_TRUE(std::regex_search(html, after_name)) << html;
        // The spelling of the other mode must not occur anywhere on the page, so the one searched
        // for is the opposite of the expected one.
        EXPECT_EQ(html.find(std::string(c.line_break) == "<br>\n" ? "<br />" : "<br>"),
                  std::string::npos);
        EXPECT_NE(html.find("</body>\n</html>\n"), std::string::npos);
    }
}

// A page's bytes are the engine's, in the system code page: the page says so, in its meta
// element and, as XHTML, in its XML declaration; its file's name is UTF-8 on disk.
TEST_F(XhtmlPageTest, PagesNameTheCodePageTheirBytesAreIn) {
    // Each row gives the file name twice: as bytes in the code page, which is what the page slot
    // receives, and as the UTF-8 name expected on disk. The western names are split after their
    // hex escapes because the following "e" would otherwise be read as one more hex digit.
    const struct {
        CodePage page;
        const char *charset, *file, *utf8;
    } cases[] = {
        {CP_WESTERN, "windows-1252",
         "gr\xFC\xDF"
         "e & co.htm",
         "gr\xC3\xBC\xC3\x9F"
         "e & co.htm"},
        {CP_JAPANESE, "Shift_JIS", "\x93\xFA\x96\x7B.htm", "\xE6\x97\xA5\xE6\x9C\xAC.htm"},
        {CP_KOREAN, "EUC-KR", "\xC7\xD1.htm", "\xED\x95\x9C.htm"},
        {CP_CHINESE_SIMPLIFIED, "GBK", "\xD6\xD0.htm", "\xE4\xB8\xAD.htm"},
    };
    text("Hello", 10, 10, 100, 20);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.charset);
        set_ansi_code_page(c.page);
        for (const char *mode : {"cssht", "xhtml"}) {
            // Each mode gets a builder of its own with two pages. The first page is read for its
            // charset, the second one carries the file name under test.
            SiteBuilder named(std::string("xhtml_charset_") + mode, 2);
            named.set_window("build_as", SiteBuilder::chars(mode));
            named.set_page(2, "htm_file_name", SiteBuilder::chars(c.file));
            named.set_page(1, "title", SiteBuilder::chars("One"));
            run(named, 2);
            std::string first = page();
            EXPECT_NE(first.find("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=" +
                                 std::string(c.charset) + "\""),
                      std::string::npos)
                << first.substr(0, 600);
            const std::string declaration =
                "<?xml version=\"1.0\" encoding=\"" + std::string(c.charset) + "\"?>\n";
            // Two truths are compared: the declaration must open the page in xhtml mode and must
            // not open it in cssht mode.
            EXPECT_EQ(first.rfind(declaration, 0) == 0, std::string(mode) == "xhtml");
            EXPECT_TRUE(file_exists(out(c.utf8))) << "the second page's file, named in UTF-8";
            // The name in its raw code page bytes must not appear beside the UTF-8 one.
            EXPECT_FALSE(file_exists(out(c.file)));
        }
    }
    // The code page is shared by the whole program, so later tests need the western one back. The
    // checks above do not leave the test on failure, so this line is still reached.
    set_ansi_code_page(CP_WESTERN);
}

TEST_F(XhtmlPageTest, AnHtmlTextsPictureIsCopiedInAndItsBreaksCloseWhenAsked) {
    const std::string picture = data.file("My Pic.gif");
    // The unnamed stream closes at the end of this statement, so the picture is complete on disk
    // before the run copies it.
    std::ofstream(picture) << "GIF89a";
    const std::string html = "a<br>b<br/><img src=\"file://" + picture + "\" alt=\"x\">";
    GpkObject *o = text(html.c_str(), 20, 20, 300, 80);
    // Marks the words as markup, so that the breaks and the picture's address are handled as HTML
    // and not shown as text.
    o->text_kind = TEXT_KIND_HTML;
    for (const char *xml_style : {"yes", "no"}) {
        SCOPED_TRACE(xml_style);
        site.set_window("build_as", SiteBuilder::chars("xhtml"));
        site.set_window("htm_codexmls", SiteBuilder::chars(xml_style));
        run(site, 1);
        const std::string written = page();
        const bool closed = std::string(xml_style) == "yes";
        // Only the open break depends on the setting: "a<br>" becomes "a<br />" for yes and stays
        // as it is for no.
        EXPECT_NE(written.find(closed ? "a<br />" : "a<br>"), std::string::npos) << written;
        EXPECT_NE(written.find("b<br/>"), std::string::npos) << "a closed break stays";
        // "My Pic.gif" is written in lower case with its blank escaped, while the copied file is
        // named "my pic.gif" with a real blank. Both names have to agree for a browser to find the
        // picture.
        EXPECT_NE(written.find("src=\"my%20pic.gif\""), std::string::npos) << written;
        EXPECT_EQ(written.find("file:"), std::string::npos);
        EXPECT_EQ(read_text_file(out("my pic.gif")), "GIF89a");
    }
}

TEST_F(XhtmlPageTest, TextsOfAContainerBecomeItsLegendAndTheLabelsOfTheirFields) {
    site.set_window("build_as", SiteBuilder::chars("cssht"));
    form_page();
    run(site, 1);
    std::string html = page();
    std::string input = serial_of(html, "name=\"name\"");
    ASSERT_FALSE(input.empty()) << html;
    EXPECT_NE(html.find("<fieldset"), std::string::npos) << html;
    std::regex legend("<legend id=\"e\\d+\"[^>]*>\\s*[^<]*Your order");
    EXPECT_TRUE(std::regex_search(html, legend)) << html;
    // The label's for attribute must hold the serial found for the input, so a label tied to
    // another field fails. The words have to follow before any further tag opens.
    std::regex label("<label id=\"e\\d+\"[^>]* for=\"" + input + "\"[^>]*>\\s*[^<]*Name");
    EXPECT_TRUE(std::regex_search(html, label)) << html;
    // The field set closes before its form, the reverse of the order in which they open.
    EXPECT_NE(html.find("</fieldset>\n</form>\n"), std::string::npos);
    // The container's form is the page's only one.
    EXPECT_EQ(count_of(html, "<form"), 1) << html;
}

// Both document types require a form's action: fields outside a container get the page's form
// with an empty one, which submits to the page itself.
TEST_F(XhtmlPageTest, FieldsOutsideAContainerSitInAFormWithAnAction) {
    for (const char *mode : {"cssht", "xhtml"}) {
        SCOPED_TRACE(mode);
        site.set_window("build_as", SiteBuilder::chars(mode));
        // The input has no owner here, so no container supplies a form. It is added in the first
        // round only, since the second round uses the same window.
        if (!site.window()->gpkList || !site.window()->gpkList->first) field(2, 100, 58, 200, 24);
        run(site, 1);
        EXPECT_NE(page().find("<form action=\"\" method=\"post\">\n"), std::string::npos) << page();
    }
}

// A check or radio box's caption, which the canvas shows beside its box, stands beside it in a
// label of its own; the box keeps its own size.
TEST_F(XhtmlPageTest, CheckAndRadioBoxesShowTheirCaptionsBesideThem) {
    for (const char *mode : {"cssht", "xhtml"}) {
        SCOPED_TRACE(mode);
        site.set_window("build_as", SiteBuilder::chars(mode));
        // Pixels keep the positions whole numbers, which the comparison of the two left values
        // below needs.
        site.set_window("htm_unit", SiteBuilder::chars("px"));
        if (!site.window()->gpkList || !site.window()->gpkList->first) {
            // The slot "name" holds the caption. The third box has none, and the count at the end
            // of the loop expects no label for it.
            site.set_slot(field(6, 100, 40, 120, 20), "name", SiteBuilder::chars("Tea & milk"));
            site.set_slot(field(20, 100, 80, 120, 20), "name", SiteBuilder::chars("Coffee"));
            field(6, 100, 120, 120, 20);
        }
        run(site, 1);
        const std::string html = page();
        const std::string sheet = read_text_file(out("site_p.css"));
        for (const char *caption : {"Tea &amp; milk", "Coffee"}) {
            SCOPED_TRACE(caption);
            std::smatch m;
            // A label's id is its box's serial with a "c" added: box e5 has the label e5c. The
            // first group catches the serial from the for attribute, the second the whole id.
            const std::regex label(std::string("<label for=\"(e\\d+)\" id=\"(e\\d+c)\">") +
                                   caption + "</label>");
            ASSERT_TRUE(std::regex_search(html, m, label)) << html;
            EXPECT_EQ(m[2].str(), m[1].str() + "c");
            const std::size_t rule = sheet.find("label#" + m[2].str());
            ASSERT_NE(rule, std::string::npos) << sheet;
            // Cuts the rule from its selector up to the closing brace, so that a declaration of a
            // later rule cannot satisfy the checks.
            const std::string body = sheet.substr(rule, sheet.find('}', rule) - rule);
            EXPECT_NE(body.find("position        : absolute;"), std::string::npos) << body;
            const std::size_t box = sheet.find("input#" + m[1].str());
            ASSERT_NE(box, std::string::npos) << sheet;
            const std::string box_body = sheet.substr(box, sheet.find('}', box) - box);
            EXPECT_EQ(box_body.find("width"), std::string::npos) << "the box keeps its own size";
            // The label starts 20 pixels right of the box, on its line.
            const std::regex left("left +: +(\\d+)px;"), top("top +: +(\\d+)px;");
            std::smatch a, b;
            ASSERT_TRUE(std::regex_search(body, a, left) && std::regex_search(box_body, b, left))
                << body << box_body;
            EXPECT_EQ(std::stoi(a[1].str()), std::stoi(b[1].str()) + 20);
            ASSERT_TRUE(std::regex_search(body, a, top) && std::regex_search(box_body, b, top));
            EXPECT_EQ(a[1].str(), b[1].str());
        }
        EXPECT_EQ(count_of(html, "<label for="), 2) << "none for a box without caption";
    }
}

TEST_F(XhtmlPageTest, ACentredPageSitsInAHolderDivision) {
    site.set_window("build_as", SiteBuilder::chars("xhtml"));
    site.set_window("htm_footer", SiteBuilder::chars("center"));
    text("Hello", 20, 20, 100, 20);
    run(site, 1);
    std::string html = page();
    // In the centred case the body tag is bare and the division inside it carries the id "page",
    // so the page's rule applies to the division.
    EXPECT_NE(html.find("<body>\n<div id=\"page\">\n"), std::string::npos) << html;
    EXPECT_NE(html.find("</div>\n</body>\n"), std::string::npos) << html;
    std::string sheet = read_text_file(out("site_p.css"));
    EXPECT_NE(sheet.find("div#page            { /* Page Holder */"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("margin-left"), std::string::npos) << sheet;
}

TEST_F(XhtmlPageTest, APlainPageBodyCarriesThePageIdentifier) {
    site.set_window("build_as", SiteBuilder::chars("cssht"));
    text("Hello", 20, 20, 100, 20);
    run(site, 1);
    std::string html = page();
    // Without centring there is no holder: the body itself has the id that the division has in the
    // centred case.
    EXPECT_NE(html.find("\n\n<body id=\"page\">\n"), std::string::npos) << html;
    EXPECT_EQ(html.find("Sorry, page under construction!"), std::string::npos);
    std::regex division("<div id=\"e\\d+\"[^>]*>\\s*[^<]*Hello");
    EXPECT_TRUE(std::regex_search(html, division)) << html;
}

TEST_F(XhtmlPageTest, APageWithoutObjectsGetsTheNoticeAndNoElementRules) {
    site.set_window("build_as", SiteBuilder::chars("xhtml"));
    run(site, 1);
    std::string html = page();
    EXPECT_NE(html.find("Sorry, page under construction!"), std::string::npos) << html;
    // Element rules are addressed by serials such as e1, so a sheet without "#e" has no rule for
    // an element.
    EXPECT_EQ(read_text_file(out("site_p.css")).find("#e"), std::string::npos);
}

TEST_F(XhtmlPageTest, ABodyTagOfThePageEventsIsKept) {
    site.set_window("build_as", SiteBuilder::chars("cssht"));
    site.set_page(1, "java_events", SiteBuilder::chars("<body class=\"own\">"));
    text("Hello", 20, 20, 100, 20);
    run(site, 1);
    std::string html = page();
    EXPECT_NE(html.find("\n\n<body class=\"own\">"), std::string::npos) << html;
    // The page's own tag takes the place of the generated one; a second body tag with the page id
    // would make the document invalid.
    EXPECT_EQ(html.find("<body id="), std::string::npos);
}

} // namespace
