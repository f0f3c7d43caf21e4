// Printed pages read back from the PDF: canvas pages drawn straight or through bands with
// vector texts, corner marks, and text pages laid out line by line.
#include "print_fixture.h"

#include "engine/script_values.h"

#include "platform/gui/draw_context.h"
#include "platform/gui/scroll_view.h"

#include <QApplication>
#include <QPrinter>

#include <cmath>
#include <cstdlib>

namespace {

// Pictures in the PDF pass a colour conversion that may move a channel by one.
bool close_colours(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 &&
           std::abs(qBlue(a) - qBlue(b)) <= 2;
}

class PrintPages : public PrintTest {
protected:
    // Prints pages 1 to `pages` of the kind and ends the job.
    void print_job(CMeroPrint &job, CPR_WIN *page, int kind, int pages = 1) {
        job.m_kind = kind;
        ASSERT_EQ(job.StartJob(page, nullptr), YESSYM);
        for (int number = 1; number <= pages; ++number) {
            job.m_printInfo->currentPage = number;
            answers.push_back(job.PrintPage(page, kind));
        }
        job.EndJob(page);
    }
    // The printer pixel of a page point at 600 dots per inch with the default margins.
    static QPoint printed(int x, int y) {
        return QPoint(236 + int(std::lround(x * 600 / 101.6)),
                      236 + int(std::lround(y * 600 / 101.6)));
    }
    std::vector<Symbol *> answers;
};

TEST_F(PrintPages, RenderFactorAndBandSizeFollowTheResolution) {
    CPR_WIN *page = open_page("pp_factor");
    ASSERT_NE(page, nullptr);
    const struct {
        int dpi;
        const char *quality;
        int factor, side;
    } cases[] = {{600, "\"high\"", 5, 200},
                 {600, "\"low\"", 1, 900},
                 {300, "\"high\"", 3, 300},
                 {1200, "\"high\"", 5, 200},
                 {72, "\"high\"", 1, 900}};
    for (const auto &c : cases) {
        CMeroPrint job(page, style("pp_factor_style", std::string("\"quality\", ") + c.quality));
        PrinterCaps caps = job.Caps();
        caps.dpiX = caps.dpiY = c.dpi;
        job.SetCaps(caps);
        job.ChooseRenderFactor(page);
        EXPECT_EQ(page->printScaleX, c.factor) << c.dpi << c.quality;
        EXPECT_EQ(page->printScaleY, c.factor) << c.dpi << c.quality;
        EXPECT_EQ(PrintBandSide(c.factor), c.side);
        EXPECT_EQ(PrintBandSide(c.factor) * c.factor, c.factor == 1 ? 900 : c.side * c.factor);
    }
    EXPECT_EQ(PrintBandSide(5) * 5, 1000) << "bands of 1000 x 1000 at 600 dpi";
    page->printPreview = 1;
    CMeroPrint preview(page, style("pp_preview_style"));
    preview.ChooseRenderFactor(page);
    EXPECT_EQ(page->printScaleX, 1) << "previews draw at screen resolution";
    page->printPreview = 0;
    page->printScaleX = page->printScaleY = 1;
}

TEST_F(PrintPages, ShapesAndTextsAlonePrintStraightOntoThePrinter) {
    CPR_WIN *page = open_page("pp_direct");
    ASSERT_NE(page, nullptr);
    add_text(page, "Straight", 150, 150, 100, 20);
    CMeroPrint job(page, style("pp_direct_style"));
    EXPECT_FALSE(job.NeedsBitmapRendering(page));
    print_job(job, page, PRINT_CANVAS);
    EXPECT_EQ(answers, std::vector<Symbol *>{YESSYM});
    EXPECT_NE(PdfText(pdf("out.pdf")).find("Straight"), std::string::npos);
    const QImage sheet = PdfPagePicture(pdf("out.pdf"), 1, 600);
    KeepPicture(sheet, "print_direct");
    ASSERT_FALSE(sheet.isNull());
    EXPECT_EQ(sheet.pixel(printed(70, 50)), PRINTED_RED);
    EXPECT_EQ(sheet.pixel(printed(10, 10)), 0xFFFFFFFF);
    EXPECT_EQ(sheet.pixel(printed(130, 90)), 0xFFFFFFFF);
    EXPECT_EQ(page->printing, 0);
}

TEST_F(PrintPages, APictureSendsThePageThroughBandsWithUncoveredTextsAsVectors) {
    CPR_WIN *page = open_page("pp_bands");
    ASSERT_NE(page, nullptr);
    GpkObject *open_text = add_text(page, "Uncovered", 20, 200, 120, 20);
    GpkObject *covered = add_text(page, "Beneath", 220, 40, 80, 20);
    add_picture(page, 200, 20, 150, 100);
    CMeroPrint job(page, style("pp_bands_style", "\"corners\", yes"));
    EXPECT_TRUE(job.NeedsBitmapRendering(page));
    print_job(job, page, PRINT_CANVAS);
    EXPECT_EQ(answers, std::vector<Symbol *>{YESSYM});
    EXPECT_EQ(open_text->shown, 1) << "print flags are reset after the page";
    EXPECT_EQ(covered->shown, 1);

    const std::string text = PdfText(pdf("out.pdf"));
    EXPECT_NE(text.find("Uncovered"), std::string::npos) << text;
    EXPECT_EQ(text.find("Beneath"), std::string::npos) << text;

    invalidate_view(page->view);
    QApplication::processEvents();
    // The grab of the canvas, scaled by 600 / 101.6 and moved by the margins, is the sheet.
    const QImage shown = page->view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage sheet = PdfPagePicture(pdf("out.pdf"), 1, 600);
    KeepPicture(shown, "print_bands_canvas");
    KeepPicture(sheet, "print_bands_sheet");
    ASSERT_FALSE(sheet.isNull());
    for (QPoint p : {QPoint(70, 50), QPoint(10, 10), QPoint(130, 90), QPoint(275, 70),
                     QPoint(360, 70), QPoint(190, 70), QPoint(275, 130)}) {
        const QRgb on_screen = shown.pixel(page->pageOriginX + p.x(), page->pageOriginY + p.y());
        EXPECT_TRUE(close_colours(sheet.pixel(printed(p.x(), p.y())), on_screen))
            << p.x() << "," << p.y();
    }
    EXPECT_TRUE(close_colours(sheet.pixel(printed(275, 70)), PRINTED_BLUE));
    // The corner marks: L shapes with arms of 3 page units at the page's corners.
    auto dark = [&](int x, int y) { return qGray(sheet.pixel(printed(x, y))) < 128; };
    EXPECT_TRUE(dark(0, 0));
    EXPECT_TRUE(dark(0, 2));
    EXPECT_TRUE(dark(2, 0));
    EXPECT_FALSE(dark(2, 2));
    std::int32_t extent[4];
    page->GetPageRect(extent, false);
    EXPECT_TRUE(dark(extent[2], extent[3] - 2));
    EXPECT_TRUE(dark(extent[2] - 2, extent[3]));
    EXPECT_FALSE(dark(extent[2] - 2, extent[3] - 2));
    EXPECT_FALSE(dark(5, 0));
}

TEST_F(PrintPages, TextPagesWrapLinesAndCarryOverTheLineThatDoesNotFit) {
    CPR_WIN *page = open_page("pp_text");
    ASSERT_NE(page, nullptr);
    CMeroPrint job(page, style("pp_text_style", "\"page_numbers\", yes"));
    // A line read: CR LF and CR CR LF end it; an empty line becomes one blank.
    const char *cursor = "one\r\ntwo\r\r\n\r\nlast";
    EXPECT_EQ(job.ReadTextLine(cursor), "one");
    EXPECT_EQ(job.ReadTextLine(cursor), "two");
    EXPECT_EQ(job.ReadTextLine(cursor), " ");
    EXPECT_EQ(job.ReadTextLine(cursor), "last");
    EXPECT_EQ(*cursor, '\0');

    std::string text;
    for (int line = 1; line <= 150; ++line)
        text += "Line" + std::to_string(line) + (line % 10 == 0 ? "\r\r\n" : "\r\n") +
                (line == 40 ? "\r\n" : "");
    job.m_text = engine_text_copy(text.c_str());
    print_job(job, page, PRINT_TEXT, 3);
    ASSERT_EQ(answers.size(), 3u);
    ASSERT_GT(job.m_linesPerPage, 1);
    // Lines fit strictly fewer than the page holds; the blank line takes one of them.
    const int per_page = job.m_linesPerPage - 1;
    const int pages = (150 + 1 + per_page - 1) / per_page;
    EXPECT_EQ(job.m_lastPage, pages);
    EXPECT_EQ(answers[0], pages > 1 ? YESSYM : NOSYM);

    const std::string printed_text = PdfText(pdf("out.pdf"));
    const std::string last_on_first = "Line" + std::to_string(per_page - 1);
    const std::string first_on_second = "Line" + std::to_string(per_page);
    const auto page_break = printed_text.find('\f');
    ASSERT_NE(page_break, std::string::npos);
    EXPECT_LT(printed_text.find(last_on_first + "\n"), page_break);
    EXPECT_GT(printed_text.find(first_on_second + "\n"), page_break)
        << "the line that does not fit begins the next page";
    const QImage first = PdfPagePicture(pdf("out.pdf"), 1, 150);
    KeepPicture(first, "print_text_page1");
    ASSERT_FALSE(first.isNull());
    // Every counted line is on the paper, down to the last one above the foot.
    int lowest_ink = 0;
    for (int y = 0; y < first.height() * 3 / 4; ++y)
        for (int x = 0; x < first.width() / 4; ++x)
            if (qGray(first.pixel(x, y)) < 128) lowest_ink = y;
    EXPECT_GT(lowest_ink, first.height() * 2 / 3);
}

} // namespace
