// Pages as a user sees them: a script opens a frame and a canvas page from definitions, as a
// knowledge base does, and the page's view is grabbed and read pixel by pixel.
#include "builtins_test_support.h"

#include "app/canvas_view.h"
#include "app/windows/cpr_win.h"
#include "canvas/graphic_types.h"
#include "platform/gui/draw_context.h"
#include "records/cpr_field.h"
#include "records/gpk_records.h"

#include <QApplication>
#include <QImage>
#include <QRect>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr QRgb WHITE_PIXEL = 0xFFFFFFFF;
constexpr QRgb RED_PIXEL = 0xFFFF0000;

class PageLook : public BuiltinsTest {
protected:
    // The page's view as shown, kept for looking at when TESSARY_TEST_PICTURES names a folder.
    static QImage grab_view(CPR_WIN *page, const char *name) {
        const QImage shown = page->view->grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (const char *dir = std::getenv("TESSARY_TEST_PICTURES"))
            shown.save(QString("%1/%2.png").arg(dir, name));
        return shown;
    }
    // The pixel at a device point of the page.
    static QRgb page_pixel(const QImage &shown, const CPR_WIN *page, int x, int y) {
        return shown.pixel(page->pageOriginX + x, page->pageOriginY + y);
    }
};

TEST_F(PageLook, ThePageDefinitionsZoomScalesItsObjects) {
    CPR_WIN *page =
        open_page("pl_zoomed", "remember pl_zoomed, \"scalex\", 200\n"
                               "remember pl_zoomed, \"scaley\", 200\n"
                               "remember pl_zoomed, \"10000\", \"G_LINE_WIDTH\", 0\n"
                               "remember pl_zoomed, \"10001\", \"G_COLOR\", \"#ff0000\"\n"
                               "remember pl_zoomed, \"10002\", \"G_MOVE\", 10, 10\n"
                               "remember pl_zoomed, \"10003\", \"G_BOXFILL\", 40, 30\n");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->zoomX, 200);
    EXPECT_EQ(page->zoomY, 200);
    const QImage shown = grab_view(page, "page_zoomed");
    // The box spans 10 to 40 across and 10 to 30 down in page units: 20 to 81 and 20 to 61
    // on the screen at twice the size.
    EXPECT_EQ(page_pixel(shown, page, 15, 15), WHITE_PIXEL);
    EXPECT_EQ(page_pixel(shown, page, 22, 22), RED_PIXEL);
    EXPECT_EQ(page_pixel(shown, page, 75, 55), RED_PIXEL);
    EXPECT_EQ(page_pixel(shown, page, 85, 65), WHITE_PIXEL);

    // When the view lays out its page again, each object's device rectangle is its logical
    // one scaled as a whole: the box of 31 by 21 covers 62 by 42 pixels from 20, 20.
    auto *view = dynamic_cast<CMeroCanvasView *>(page->view);
    ASSERT_NE(view, nullptr);
    view->RecalcScrollSizes(nullptr, 0, 0);
    const GpkObject *box = page->gpkList->last;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(QRect(box->dev_x, box->dev_y, box->dev_w, box->dev_h), QRect(20, 20, 62, 42));
}

TEST_F(PageLook, AShownPageShowsTheObjectsWrittenToItLater) {
    CPR_WIN *page =
        open_page("pl_reload", "remember pl_reload, \"10000\", \"G_LINE_WIDTH\", 0\n"
                               "remember pl_reload, \"10001\", \"G_COLOR\", \"#ff0000\"\n"
                               "remember pl_reload, \"10002\", \"G_MOVE\", 10, 10\n"
                               "remember pl_reload, \"10003\", \"G_BOXFILL\", 40, 30\n");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->view->isVisible());
    EXPECT_EQ(page_pixel(grab_view(page, "page_before_reload"), page, 100, 100), WHITE_PIXEL);
    script("pl_more = \"pl_more\"\n"
           "remember pl_more, \"10000\", \"G_LINE_WIDTH\", 0\n"
           "remember pl_more, \"10001\", \"G_COLOR\", \"#ff0000\"\n"
           "remember pl_more, \"10002\", \"G_MOVE\", 90, 90\n"
           "remember pl_more, \"10003\", \"G_BOXFILL\", 120, 110\n"
           "w_to pl_reload, pl_more");
    QApplication::processEvents();
    const QImage shown = grab_view(page, "page_after_reload");
    EXPECT_EQ(page_pixel(shown, page, 20, 20), RED_PIXEL) << "the first box stays";
    EXPECT_EQ(page_pixel(shown, page, 100, 100), RED_PIXEL) << "the new box is shown";
}

TEST_F(PageLook, AChartFieldOnAPageDrawsTheBarsOfItsChartObject) {
    script("pl_sales = \"pl_sales\"\n"
           "remember pl_sales, \"type\", \"bar\"\n"
           "remember pl_sales, \"1,2\", \"Jan\"\n"
           "remember pl_sales, \"1,3\", \"Feb\"\n"
           "remember pl_sales, \"2,1\", \"north\"\n"
           "remember pl_sales, \"2,2\", 10\n"
           "remember pl_sales, \"2,3\", 30\n"
           "pl_chart = \"pl_chart\"\n"
           "remember pl_chart, \"type\", \"chart\"\n"
           "remember pl_chart, \"scale\", \"pixel\"\n"
           "remember pl_chart, \"col\", 20\n"
           "remember pl_chart, \"row\", 20\n"
           "remember pl_chart, \"width\", 300\n"
           "remember pl_chart, \"depth\", 200\n"
           "remember pl_chart, \"var\", pl_sales");
    CPR_WIN *page =
        open_page("pl_charted", "remember pl_charted, \"10000\", \"G_FIELD\", pl_chart\n");
    ASSERT_NE(page, nullptr);
    const QImage shown = grab_view(page, "page_chart_field");
    // Bars without colours are black; the taller one is three times the shorter.
    auto black_in_column = [&](int x) {
        int n = 0;
        for (int y = 20; y < 220; ++y)
            n += page_pixel(shown, page, x, y) == 0xFF000000;
        return n;
    };
    std::vector<int> bar_heights;
    for (int x = 20; x < 320; ++x)
        if (int n = black_in_column(x); n > 20) bar_heights.push_back(n);
    ASSERT_FALSE(bar_heights.empty()) << "no bar drawn";
    const auto [shortest, tallest] = std::minmax_element(bar_heights.begin(), bar_heights.end());
    EXPECT_NEAR(double(*tallest) / *shortest, 3.0, 0.35);
    EXPECT_EQ(page_pixel(shown, page, 360, 260), WHITE_PIXEL) << "nothing outside the field";
}

TEST_F(PageLook, AFrameGraphShowsItsFramesAndTheirLinksWhereTheTreePutsThem) {
    script("pl_graph = \"pl_graph\"\n"
           "remember pl_graph, \"type\", \"netedit\"\n"
           "remember pl_graph, \"mode\", \"tree\"\n"
           "remember pl_graph, \"scale\", \"pixel\"\n"
           "remember pl_graph, \"width\", 400\n"
           "remember pl_graph, \"depth\", 300\n"
           "pl_one = \"pl_one\"\n"
           "remember pl_one, \"kind\", 1\n"
           "pl_two = \"pl_two\"\n"
           "remember pl_two, \"kind\", 2\n"
           "pl_root = \"pl_root\"\n"
           "remember pl_root, \"a\", pl_one\n"
           "remember pl_root, \"b\", pl_two\n"
           "open pl_graph\n"
           "w_to pl_graph, pl_root");
    CPR_WIN *page = FindWindowRecord(find_variable("pl_graph"));
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->subtype, SUBTYPE_NETWORK);
    QApplication::processEvents();
    const QImage shown = grab_view(page, "page_frame_graph");
    // Each label is dark text in the row of its request: the root's first child on its row.
    std::vector<GpkObject *> labels;
    for (GpkObject *o = page->gpkList ? page->gpkList->first : nullptr; o; o = o->z_next)
        if (o->type == G_TEXT) labels.push_back(o);
    ASSERT_GE(labels.size(), 3u);
    for (GpkObject *label : labels) {
        int dark = 0;
        for (int y = label->dev_y; y < label->dev_y + label->dev_h; ++y)
            for (int x = label->dev_x; x < label->dev_x + label->dev_w; ++x)
                dark += qGray(page_pixel(shown, page, x, y)) < 128;
        EXPECT_GT(dark, 5) << "label at " << label->dev_x << "," << label->dev_y;
    }
    // The links from the root to its children are seen against the page.
    int links = 0;
    for (GpkObject *o = page->gpkList->first; o; o = o->z_next) {
        if (o->type != G_LINE) continue;
        ++links;
        int dark = 0;
        for (int y = o->dev_y; y <= o->dev_y + o->dev_h; ++y)
            for (int x = o->dev_x; x <= o->dev_x + o->dev_w; ++x)
                dark += qGray(page_pixel(shown, page, x, y)) < 128;
        EXPECT_GT(dark, 3) << "link at " << o->dev_x << "," << o->dev_y;
    }
    EXPECT_GE(links, 2);
}

} // namespace
