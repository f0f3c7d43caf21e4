// Values bound to script variables as a user sees them on a page of the example knowledge
// base: a calc cell and a chart bar follow their variables when a script assigns them, through
// the knowledge base's assignment demon.
#include "builtins_test_support.h"

#include "app/windows/cpr_win.h"
#include "calc/chart/chart_field.h"
#include "calc/chart/chart_refresh_queue.h"
#include "calc/sheet/table_doc.h"
#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "records/cpr_field.h"
#include "records/gpk_records.h"

#include <QApplication>
#include <QImage>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

class BoundValuesPage : public BuiltinsTest {
protected:
    static void SetUpTestSuite() {
        BuiltinsTest::SetUpTestSuite();
        ASSERT_EQ(open_suite_knowledge_base(EXAMPLE_KB), 1) << EXAMPLE_KB;
    }
    void SetUp() override {
        BuiltinsTest::SetUp();
        script("bvp_total = 12\nbvp_mar = 40\n" + field("bvp_sheet", "calc", 10, 10, 180, 120) +
               "remember bvp_sheet, \"num_cols\", 3\nremember bvp_sheet, \"num_rows\", 4\n" +
               "bvp_bars = \"bvp_bars\"\n"
               "remember bvp_bars, \"type\", \"bar\"\n"
               "remember bvp_bars, \"auto_scale\", no\n"
               "remember bvp_bars, \"scale_num\", 5\n"
               "remember bvp_bars, \"scale_max\", 100\n"
               "remember bvp_bars, \"1,2\", \"Mar\"\n"
               "remember bvp_bars, \"2,1\", \"sales\", \"#ff0000\"\n"
               "remember bvp_bars, \"2,2\", \"=bvp_mar\"\n" +
               field("bvp_chart", "chart", 200, 10, 190, 280) +
               "remember bvp_chart, \"var\", bvp_bars");
        page = open_page("bvp_page", "remember bvp_page, \"10000\", \"G_FIELD\", bvp_sheet\n"
                                     "remember bvp_page, \"10001\", \"G_FIELD\", bvp_chart\n");
        ASSERT_NE(page, nullptr);
        ASSERT_NE(of("bvp_sheet"), nullptr);
        ASSERT_NE(of("bvp_chart"), nullptr);
    }

    static std::string field(const std::string &name, const char *type, int x, int y, int width,
                             int depth) {
        const std::string r = "remember " + name + ", ";
        return name + " = \"" + name + "\"\n" + r + "\"type\", \"" + type + "\"\n" + r +
               "\"scale\", \"pixel\"\n" + r + "\"col\", " + std::to_string(x) + "\n" + r +
               "\"row\", " + std::to_string(y) + "\n" + r + "\"width\", " + std::to_string(width) +
               "\n" + r + "\"depth\", " + std::to_string(depth) + "\n";
    }
    static CPR_FIELD *of(const char *name) { return FindFieldOfObject(find_variable(name)); }

    // The page as the program shows it once idle: queued charts are redrawn then.
    QImage shown(const char *name) const {
        FlushPendingChartRefresh();
        QApplication::processEvents();
        const QImage image = page->view->grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (const char *dir = std::getenv("TESSARY_TEST_PICTURES"))
            image.save(QString("%1/%2.png").arg(dir, name));
        return image;
    }
    // The part of the page a field covers.
    static QImage part(const QImage &page_image, const CPR_FIELD *f) {
        const GpkObject *o = f->canvasObject;
        return page_image.copy(o->dev_x, o->dev_y, o->dev_w, o->dev_h);
    }
    // The height in rows of the chart's red bar in the chart's picture, 0 when none shows.
    static int bar_height(const QImage &chart) {
        int rows = 0;
        for (int y = 0; y < chart.height(); ++y)
            for (int x = 0; x < chart.width(); ++x)
                if (chart.pixel(x, y) == qRgb(255, 0, 0)) {
                    ++rows;
                    break;
                }
        return rows;
    }

    CPR_WIN *page = nullptr;
};

TEST_F(BoundValuesPage, ACalcCellShowsItsVariableAfterAnAssignment) {
    script("calc_set_value bvp_sheet, 1, 1, \"=bvp_total\"");
    CTableDoc *doc = CalcDocumentOf(of("bvp_sheet"));
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->GetCell(1, 1)->displayText);
    EXPECT_EQ(*doc->GetCell(1, 1)->displayText, "12");
    const QImage before = part(shown("bound_calc_before"), of("bvp_sheet"));

    script("bvp_total = 20");
    EXPECT_EQ(*doc->GetCell(1, 1)->displayText, "20") << console();
    EXPECT_EQ(int_of("bvp_total"), 20) << "the demon stores the value unchanged";
    const QImage after = part(shown("bound_calc_after"), of("bvp_sheet"));
    EXPECT_NE(before, after) << "the cell is drawn again";

    // The same sheet holding 20 as its own value looks the same.
    script("calc_set_value bvp_sheet, 1, 1, 20");
    EXPECT_EQ(part(shown("bound_calc_literal"), of("bvp_sheet")), after);
}

TEST_F(BoundValuesPage, AChartBarFollowsItsVariableAndItsChartObject) {
    const CChartField *chart = ChartOfField(of("bvp_chart"));
    ASSERT_NE(chart, nullptr);
    ASSERT_EQ(chart->categoryCount, 1);
    ASSERT_GT(chart->pixelsPerUnit, 0);
    // The bar's inside: its height in pixels less its outline's top row.
    auto expected = [&](int value) { return int(std::lround(value * chart->pixelsPerUnit)) - 1; };
    EXPECT_NEAR(bar_height(part(shown("bound_chart_40"), of("bvp_chart"))), expected(40), 1);

    script("bvp_mar = 70");
    EXPECT_NEAR(bar_height(part(shown("bound_chart_70"), of("bvp_chart"))), expected(70), 1)
        << console();

    // A new value in the chart object's slot, sent to the field, redraws it too.
    script("remember bvp_bars, \"2,2\", 25\nw_to bvp_bars, bvp_bars");
    EXPECT_NEAR(bar_height(part(shown("bound_chart_25"), of("bvp_chart"))), expected(25), 1);
}

} // namespace
