// An HTML text as the canvas draws it and as a browser shows the written page: paragraphs, a
// list and a link sit in the same place, in the link colour of the page. Table layout pages
// are left out: their layout table gives its cells the browser's own font size, which a
// paragraph's and a list's margins follow there, and HTML 3.2 has no way to give it back.
#include "htmlgen/dhtml_page.h"
#include "htmlgen/page_writers.h"
#include "htmlgen/site_script.h"
#include "htmlgen/tests/browser_pictures.h"
#include "htmlgen/tests/html_text_canvas.h"
#include "htmlgen/tests/htmlgen_fixture.h"
#include "htmlgen/xhtml_page.h"

#include "app/windows/font_cache.h"
#include "canvas/object_creators.h"
#include "engine/script_values.h"
#include "records/gpk_records.h"
#include "records/layout_box.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

class HtmlTextPictureTest : public HtmlgenTest {
protected:
    HtmlTextPictureTest() {
        HtmlPageWriters writers{};
        writers.dhtml_page = WriteDhtmlPage;
        writers.css_page = WriteXhtmlPage;
        writers.site_script = WriteSiteScript;
        install_page_writers(writers);
    }
    // The canvas's and the browser's pictures of a white page holding the HTML text at (20, 20),
    // 320 x 220, in the build mode; kept under TESSARY_TEST_PICTURES by the name.
    void pictures_of(const char *build_as, const char *markup, const std::string &name,
                     QImage &canvas, QImage &browser) {
        SiteBuilder site("html_picture_" + name);
        site.window()->layoutBox->background = 0xFFFFFF;
        site.set_window("build_as", SiteBuilder::chars(build_as));
        site.set_window("htm_unit", SiteBuilder::chars("px"));
        NewTextObject(site.window(), TEXT_KIND_HTML, markup, 20, 20, 320, 220, nullptr);
        GpkObject *html = site.window()->gpkList->last;
        html->font_spec = engine_text_copy("Arial#10#Normal#0#0#0");
        html->font = GetCachedFont(site.window(), html->font_spec, 0);
        html->fgc = 0x000000;
        site.define(html);
        ASSERT_TRUE(HtmlTextCanvas::load(site.window()));
        canvas = paint_test_page(site.window());
        HtmlRect rect = site.page_rect();
        ASSERT_EQ(start(site), 0u);
        ASSERT_EQ(Save_HTML(site.window(), 1, "site", &rect), 0u);
        ASSERT_EQ(End_HTML(), 0u);
        HtmlTextCanvas::release(site.window());
        html->font = nullptr;
        browser = browser_picture(folder, name, read_text_file(out("site.htm")), canvas.width(),
                                  canvas.height())
                      .convertToFormat(QImage::Format_RGB32);
        if (qEnvironmentVariableIsSet("TESSARY_TEST_PICTURES")) {
            const QString file = qEnvironmentVariable("TESSARY_TEST_PICTURES") +
                                 "/htmlgen_html_text_" + QString::fromStdString(name);
            canvas.save(file + "_canvas.png");
            browser.save(file + "_browser.png");
        }
    }
    HtmlTextCanvas html_canvas;
};

// Pixels whose blue stands well above their red and green: a link's ink.
int link_pixels(const QImage &picture, const QRect &box) {
    int n = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb p = picture.pixel(x, y);
            n += qBlue(p) > qRed(p) + 80 && qBlue(p) > qGreen(p) + 80;
        }
    return n;
}

TEST_F(HtmlTextPictureTest, TheBrowserShowsAnHtmlTextWhereTheCanvasDrawsIt) {
    for (const char *build_as : {"dhtml", "cssht", "xhtml"}) {
        SCOPED_TRACE(build_as);
        QImage canvas, browser;
        pictures_of(build_as,
                    "<p>A <b>bold</b> start and <i>italic</i> words, <a href=\"x.htm\">a "
                    "link</a></p><ul><li>Fish</li><li>Chips</li></ul><p>The last words</p>",
                    build_as, canvas, browser);
        const QRect box(20, 20, 320, 220);
        expect_like_canvas(canvas, browser, box);
        // Inside the box the glyphs themselves agree but for a pixel in a hundred (their
        // edges blend, words and glyphs sit where the browser puts them).
        EXPECT_LE(differing_share(canvas, browser, box), 0.01);
        // Words advance by their fractional widths, as in the browser: a line ends where it ends
        // there (list markers are drawn apart, so the line's left end is not compared).
        const std::vector<QRect> canvas_lines = ink_lines(canvas, box);
        const std::vector<QRect> browser_lines = ink_lines(browser, box);
        ASSERT_EQ(canvas_lines.size(), browser_lines.size());
        for (std::size_t i = 0; i < canvas_lines.size(); ++i)
            EXPECT_LE(std::abs(canvas_lines[i].right() - browser_lines[i].right()), 1)
                << "line " << i << " ends at " << canvas_lines[i].right() << " on the canvas, at "
                << browser_lines[i].right() << " in the browser";
        EXPECT_GT(link_pixels(canvas, box), 20) << "the canvas draws the link in blue";
        EXPECT_GT(link_pixels(browser, box), 20) << "the page shows the link in blue";
    }
}

// A table in an HTML text takes the text's font in the browser as on the canvas, also on a DHTML
// page, whose compatibility mode gives tables the browser's own.
TEST_F(HtmlTextPictureTest, AnHtmlTextsTableKeepsTheTextsFont) {
    QImage canvas, browser;
    pictures_of("dhtml", "<table><tr><td>Tea and chips for two</td></tr></table>", "table", canvas,
                browser);
    const QRect box(20, 20, 320, 220);
    const std::vector<QRect> canvas_lines = ink_lines(canvas, box);
    const std::vector<QRect> browser_lines = ink_lines(browser, box);
    ASSERT_EQ(canvas_lines.size(), 1u);
    ASSERT_EQ(browser_lines.size(), 1u);
    EXPECT_LE(std::abs(canvas_lines[0].height() - browser_lines[0].height()), 1);
    EXPECT_LE(std::abs(canvas_lines[0].right() - browser_lines[0].right()), 2)
        << "the cell's text ends at " << canvas_lines[0].right() << " on the canvas, at "
        << browser_lines[0].right() << " in the browser";
}

} // namespace
