// A small table-layout page of pictures and texts, opened in a browser, looks like the canvas's
// own picture of the same objects: outside the text boxes nearly every pixel is alike, and
// the texts' ink lies where the canvas put it, give or take the fonts' hinting.
#include "htmlgen/element_markup.h"
#include "htmlgen/image_element.h"
#include "htmlgen/page_context.h"
#include "htmlgen/tests/browser_pictures.h"
#include "htmlgen/tests/htmlgen_fixture.h"
#include "htmlgen/text_elements.h"

#include "app/windows/font_cache.h"
#include "canvas/text_element.h"
#include "records/gpk_records.h"
#include "records/layout_box.h"

#include <QImage>
#include <QRect>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class PagePictureTest : public HtmlgenTest {
protected:
    // The page of two boxes and a text in the font, in a browser and on the canvas.
    void show_page_in_font(char *font);
    static std::string site_name(const char *font) {
        return font[0] == 'A' ? "page_arial" : "page_georgia";
    }
};

// The page writer of the test: each element in a division at its place on the page.
std::string placed(const HtmlRect &r, const std::string &html) {
    return "<div style=\"position:absolute;left:" + std::to_string(r.left) +
           "px;top:" + std::to_string(r.top) + "px;width:" + std::to_string(r.right - r.left) +
           "px;height:" + std::to_string(r.bottom - r.top) + "px\">" + html + "</div>\n";
}

void PagePictureTest::show_page_in_font(char *font) {
    SiteBuilder site(site_name(font));
    CPR_WIN *window = site.window();
    window->layoutBox->background = 0xFFFFFF;
    struct Shape {
        int x1, y1, x2, y2;
        ColorRef fill;
    } shapes[] = {{40, 40, 200, 120, 0x0000FF}, {300, 200, 420, 380, 0x00A000}};
    std::vector<GpkObject *> boxes;
    for (const Shape &s : shapes) {
        GpkObject *box = site.add_box(s.x1, s.y1, s.x2, s.y2);
        ASSERT_TRUE(box);
        box->type |= 0x80000000u;
        box->bgc = box->fgc = s.fill;
        boxes.push_back(box);
    }
    GpkObject *text = site.add_text("Hello from the canvas", 240, 40, 260, 40);
    ASSERT_TRUE(text);
    text->font_spec = font;
    text->font = GetCachedFont(window, font, 0);
    text->fgc = 0x000000;
    const int changed = 1;
    text->text->SetChanged(&changed); // laid out again in its font

    ASSERT_EQ(start(site), 0u);
    save_state().current_file_name = "page";
    save_state().current_page = 1;
    save_state().build_mode = BUILD_TABLE;
    save_state().image_extension = ".PNG";
    PageContext context(window, site.page_rect());
    std::string body;
    for (GpkObject *box : boxes) {
        HtmlRect r{};
        ASSERT_TRUE(GetElementRect(context, box, r, false));
        window->gpkList->selection = box;
        box->sel_next = nullptr;
        int keep_full = 0;
        std::string name = WriteImageElement(context, r, false, keep_full);
        ASSERT_FALSE(name.empty());
        body += placed(r, "<img src=\"" + name + "\" border=0>");
    }
    window->gpkList->selection = nullptr;
    HtmlRect text_rect{text->x, text->y, text->x + text->w, text->y + text->h};
    body += placed(text_rect, WriteTextElementClassic(context, text_rect, text, ""));
    std::string page =
        "<html><body style=\"margin:0;background:#ffffff\">\n" + body + "</body></html>\n";

    QImage canvas = paint_test_page(window).convertToFormat(QImage::Format_RGB32);
    QImage browser = browser_picture(folder, site_name(font), page, canvas.width(), canvas.height())
                         .convertToFormat(QImage::Format_RGB32);
    text->font_spec = nullptr;
    if (qEnvironmentVariableIsSet("TESSARY_TEST_PICTURES")) {
        const QString name = qEnvironmentVariable("TESSARY_TEST_PICTURES") + "/htmlgen_" +
                             QString::fromStdString(site_name(font));
        canvas.save(name + "_canvas.png");
        browser.save(name + "_browser.png");
    }

    const QRect text_box(text_rect.left, text_rect.top, text_rect.right - text_rect.left,
                         text_rect.bottom - text_rect.top);
    expect_like_canvas(canvas, browser, text_box);
}

// The text in a face the machine has and in one it lacks, which the canvas draws in the
// family fontconfig picks: the page names that family too.
TEST_F(PagePictureTest, ABrowserShowsThePageAsTheCanvasPaintsIt) {
    static char arial[] = "Arial#12#Normal#0#0#0", georgia[] = "Georgia#12#Normal#0#0#0";
    for (char *font : {arial, georgia}) {
        SCOPED_TRACE(font);
        show_page_in_font(font);
    }
}

} // namespace
