// A table-layout page built from the grid, the dispatcher and its writers, placed by the test
// page writer, opens in a browser without a script error, its map areas lead to files of the
// site, and it looks as the canvas paints the same objects.
#include "htmlgen/element_composer.h"
#include "htmlgen/element_output.h"
#include "htmlgen/form_writers.h"
#include "htmlgen/page_context.h"
#include "htmlgen/table_layout_grid.h"
#include "htmlgen/tests/browser_pictures.h"
#include "htmlgen/tests/htmlgen_fixture.h"

#include "app/windows/font_cache.h"
#include "canvas/text_element.h"
#include "records/gpk_records.h"
#include "records/layout_box.h"

#include <QImage>
#include <QRect>

#include <fstream>
#include <regex>
#include <vector>

namespace {

using TableLayoutPageTest = HtmlgenTest;

// The test page writer: each record in a division at its place, its link text before it.
std::string placed_record(PageContext &context, ElementOutput &e) {
    // A link that opens an anchor leaves it open, so the closing tag is added after the markup; a
    // link that holds only a map gets none.
    std::string html = e.link + ComposeElementMarkup(context, e);
    if (e.link.find("<a ") != std::string::npos) html += "</a>";
    return "<div style=\"position:absolute;left:" + std::to_string(e.left) +
           "px;top:" + std::to_string(e.top) + "px\">" + html + "</div>\n";
}

GpkObject *filled_box(SiteBuilder &site, int x1, int y1, int x2, int y2, ColorRef colour) {
    GpkObject *box = site.add_box(x1, y1, x2, y2);
    box->type |= 0x80000000u;
    box->bgc = box->fgc = colour;
    return box;
}

TEST_F(TableLayoutPageTest, TheWrittenPageOpensLinksAndLooksLikeTheCanvas) {
    SiteBuilder site("table_page");
    CPR_WIN *window = site.window();
    window->layoutBox->background = 0xFFFFFF;
    std::string target = data.file("target.htm");
    // The temporary stream closes the file at the end of this statement, so the target is complete
    // on disk before the run starts.
    std::ofstream(target) << "<html><body>target</body></html>";
    filled_box(site, 40, 40, 200, 160, 0xFF0000);
    GpkObject *link = filled_box(site, 60, 60, 120, 100, 0x00C000);
    site.set_slot(link, "link", SiteBuilder::chars(("file " + target).c_str()));
    filled_box(site, 300, 220, 420, 380, 0x0080FF);
    // The font spec points at a static array rather than engine memory, so it is taken off the
    // object again further down, before the site goes out of scope.
    static char font[] = "Arial#12#Normal#0#0#0";
    GpkObject *text = site.add_text("Hello from the grid", 240, 40, 260, 40);
    ASSERT_TRUE(text);
    text->font_spec = font;
    text->font = GetCachedFont(window, font, 0);
    text->fgc = 0x000000;
    const int changed = 1;
    text->text->SetChanged(&changed);

    ASSERT_EQ(start(site), 0u);
    save_state().current_file_name = "page";
    save_state().current_page = 1;
    save_state().image_extension = ".PNG";
    PageContext context(window, site.page_rect());
    // The order is fixed: the clusters fill context.elements, the edges are collected from those
    // records, and the cells are then looked up among the edges.
    ASSERT_EQ(BuildElementClusters(context), 0);
    ASSERT_EQ(CollectGridEdges(context, 0, 0), 0);
    ASSERT_EQ(AssignGridCells(context), 0);
    EXPECT_EQ(window->gpkList->selection, nullptr);

    std::string body, maps;
    // The right side stays 0 until a live text record of this object turns up, which is what the
    // assertion after the loop relies on.
    HtmlRect text_rect{};
    for (const auto &e : context.elements) {
        body += placed_record(context, *e);
        if (e->link.find("<map") != std::string::npos) maps += e->link;
        if (e->kind == ELEMENT_TEXT && e->source == text)
            text_rect = {e->left, e->top, e->right + 1, e->bottom + 1};
    }
    ASSERT_NE(text_rect.right, 0) << "the text is a live text";
    // The error handler comes first in the script, so it is in place when the statements after it
    // run; it leaves the message as data-error on the html element, where the dumped DOM shows it.
    std::string page = "<html><head><script type=\"text/javascript\">\n"
                       "window.onerror = function (m) { document.documentElement.setAttribute("
                       "'data-error', m); };\n" +
                       WriteFormCheckScript(SCRIPT_CHECK_FORM | SCRIPT_POPUP_STANDINS) +
                       "</script></head>\n<body style=\"margin:0;background:#ffffff\">\n" + body +
                       "</body></html>\n";

    std::smatch area;
    std::regex href("<area [^>]*href=\"([^\"]+)\"");
    // Without this the loop below would pass on an empty list of areas.
    ASSERT_TRUE(std::regex_search(maps, area, href)) << maps;
    for (auto it = std::sregex_iterator(maps.begin(), maps.end(), href);
         it != std::sregex_iterator(); ++it)
        EXPECT_TRUE(file_exists(out((*it)[1].str()))) << (*it)[1].str();

    QImage canvas = paint_test_page(window).convertToFormat(QImage::Format_RGB32);
    QImage browser = browser_picture(folder, "page", page, canvas.width(), canvas.height())
                         .convertToFormat(QImage::Format_RGB32);
    std::string dom = browser_dom(folder, "page");
    text->font_spec = nullptr;
    EXPECT_NE(dom.find("Hello from the grid"), std::string::npos);
    EXPECT_EQ(dom.find("<html data-error"), std::string::npos) << dom;
    // An empty DOM would also lack data-error, so this shows that a document was really dumped.
    EXPECT_NE(dom.find("<html"), std::string::npos);
    if (qEnvironmentVariableIsSet("TESSARY_TEST_PICTURES")) {
        canvas.save(qEnvironmentVariable("TESSARY_TEST_PICTURES") + "/htmlgen_grid_canvas.png");
        browser.save(qEnvironmentVariable("TESSARY_TEST_PICTURES") + "/htmlgen_grid_browser.png");
    }

    // QRect takes a width and a height, so the far sides, already moved one past the record's
    // right and bottom, are turned back into lengths.
    const QRect text_box(text_rect.left, text_rect.top, text_rect.right - text_rect.left,
                         text_rect.bottom - text_rect.top);
    expect_like_canvas(canvas, browser, text_box);
}

} // namespace
