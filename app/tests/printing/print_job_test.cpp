// The print job as the print built-ins drive it: settings, page range, mapping and margins,
// the status dialog, cancellation and the failures that leave no document behind.
#include "print_fixture.h"

#include "app/merownd_app.h"
#include "app/printing/mero_printing_dialog.h"
#include "app/windows/font_cache.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"

#include "platform/gui/draw_context.h"
#include "platform/gui/printer_device.h"

#include <QFile>
#include <QPrinter>
#include <QPushButton>

#include <cmath>

namespace {

class PrintJob : public PrintTest {};

// A file-wide copy of the request a hook last received. It is not cleared between tests, so it
// says something about a job only after that job's own SetupPages has run.
PrintRequest last_request;

// Accepts the dialog without choosing pages. The job's own flags and limits stay as offered, and
// the answer then spans 1 to 65535.
bool answer_all_pages(PrintRequest &request) {
    last_request = request;
    return true;
}
// The copy is taken before the edit, so last_request shows what the job offered, while the job
// sees the chosen pages 2 to 4.
bool answer_pages_2_to_4(PrintRequest &request) {
    last_request = request;
    request.flags |= PD_PAGENUMS;
    request.from_page = 2;
    request.to_page = 4;
    return true;
}
// A false return stands for Cancel, which SetupPages turns into NOSYM.
bool answer_cancel(PrintRequest &request) {
    last_request = request;
    return false;
}

// Gives -1 both for a missing slot and for one that holds no int, so a wrongly typed answer fails
// the comparison instead of being read as a number.
int slot_int(Symbol *value, const char *slot) {
    Symbol *v = slot_value(value, slot);
    return v && value_type(v) == TYPE_INT ? value_int(v) : -1;
}

TEST_F(PrintJob, SettingsDefaultAndTakeOnlyValuesOfTheirType) {
    CPR_WIN *page = open_page("pj_settings");
    ASSERT_NE(page, nullptr);
    {
        // With no settings in the style each field shows its default. A last page of 0 means that
        // no last page is known, and -1 lines per page is the value before any text page has been
        // laid out.
        CMeroPrint job(page, style("pj_none"));
        EXPECT_FLOAT_EQ(job.m_marginTop, 1.0f);
        EXPECT_FLOAT_EQ(job.m_marginBottom, 2.0f);
        EXPECT_FLOAT_EQ(job.m_marginLeft, 1.0f);
        EXPECT_FLOAT_EQ(job.m_marginRight, 1.0f);
        EXPECT_FLOAT_EQ(job.m_scale, 1.0f);
        EXPECT_EQ(job.m_font, GetCachedFont(page, "Courier New#9#Normal#0#0#0", 0));
        EXPECT_EQ(job.m_quality, 10);
        EXPECT_EQ(job.m_firstPage, 1);
        EXPECT_EQ(job.m_lastPage, 0);
        EXPECT_EQ(job.m_linesPerPage, -1);
    }
    // SystemLanguage is global. It has to hold the test value while the job is built and is put
    // back at the end of each round, so language 18 does not start from a leftover 17.
    for (int language : {17, 18}) {
        const int saved = std::exchange(SystemLanguage, language);
        CMeroPrint job(page, style("pj_japanese"));
        EXPECT_EQ(job.m_font, GetCachedFont(page, "system#9#Normal#0#0#0", 0)) << language;
        SystemLanguage = saved;
    }
    // Mixes values of the accepted type with values of another one. A mistyped value raises no
    // error and leaves the default: the right margin stays 1.0 despite the 3, and the first page
    // stays 1 despite the 2.0.
    CMeroPrint typed(page, style("pj_typed", "\"right_marg\", 3\n"
                                             "\"left_marg\", 2.5\n"
                                             "\"first_page\", 2.0\n"
                                             "\"last_page\", 7\n"
                                             "\"scale\", 1.5\n"
                                             "\"page_numbers\", yes\n"
                                             "\"corners\", no"));
    EXPECT_FLOAT_EQ(typed.m_marginRight, 1.0f) << "an int margin is ignored";
    EXPECT_FLOAT_EQ(typed.m_marginLeft, 2.5f);
    EXPECT_EQ(typed.m_firstPage, 1) << "a real first page is ignored";
    EXPECT_EQ(typed.m_lastPage, 7);
    EXPECT_FLOAT_EQ(typed.m_scale, 1.5f);
    EXPECT_EQ(typed.m_pageNumbers, 1);
    EXPECT_EQ(typed.m_corners, 0);

    // The names are matched with their case, so "Low" falls back to the default of 10, just as the
    // int 3 does.
    const struct {
        const char *value;
        int quality;
    } qualities[] = {{"\"low\"", 1}, {"\"medium\"", 5}, {"\"Low\"", 10}, {"3", 10}};
    for (const auto &q : qualities) {
        CMeroPrint job(page, style("pj_quality", std::string("\"quality\", ") + q.value));
        EXPECT_EQ(job.m_quality, q.quality) << q.value;
    }
}

TEST_F(PrintJob, PageRangeFollowsTheSettingsAndTheDialog) {
    CPR_WIN *page = open_page("pj_range");
    ASSERT_NE(page, nullptr);
    set_print_dialog_hook(answer_all_pages);
    {
        // The range narrows the current page but not the answer. The default page 1 moves to 3,
        // yet the answer still reads 1 to 65535 because the hook chose no pages.
        CMeroPrint job(page, style("pj_one", "\"first_page\", 3\n\"last_page\", 3"));
        Symbol *answer = job.SetupPages();
        EXPECT_TRUE(last_request.flags & PD_NOPAGENUMS) << "one page offers no page numbers";
        EXPECT_EQ(job.m_curPage, 3) << "page 1 is outside 3 to 3";
        EXPECT_EQ(slot_int(answer, "first_page"), 1);
        EXPECT_EQ(slot_int(answer, "last_page"), 65535);
        EXPECT_EQ(job.m_pagesSetUp, 1);
        // The value SetupPages answers with belongs to the caller, which has to free it.
        free_value(answer);
    }
    {
        CMeroPrint job(page, style("pj_single", "\"last_page\", 1"));
        free_value(job.SetupPages());
        EXPECT_EQ(job.m_curPage, 1) << "first = last starts at page 1";
    }
    {
        // Page 12 lies beyond 2 to 9 and falls back to 2. The same range goes into the request as
        // the limits the dialog may offer, with page numbers enabled because there is more than
        // one page.
        CMeroPrint job(page, style("pj_outside", "\"first_page\", 2\n\"last_page\", 9\n"
                                                 "\"cur_page\", 12"));
        free_value(job.SetupPages());
        EXPECT_EQ(job.m_curPage, 2) << "a current page outside the range becomes the first";
        EXPECT_EQ(last_request.min_page, 2);
        EXPECT_EQ(last_request.max_page, 9);
        EXPECT_TRUE(last_request.flags & PD_PAGENUMS);
    }
    {
        // The preview treats this setting differently: there a current page of 4 is kept even
        // though no last page is given.
        CMeroPrint job(page, style("pj_unknown", "\"cur_page\", 4"));
        free_value(job.SetupPages());
        EXPECT_EQ(job.m_curPage, 1) << "with no last page a current page becomes the first";
    }
    set_print_dialog_hook(answer_pages_2_to_4);
    {
        CMeroPrint job(page, style("pj_chosen", "\"last_page\", 9"));
        Symbol *answer = job.SetupPages();
        EXPECT_EQ(slot_int(answer, "first_page"), 2);
        EXPECT_EQ(slot_int(answer, "last_page"), 4);
        free_value(answer);
    }
    set_print_dialog_hook(answer_cancel);
    // After a cancel m_pagesSetUp stays 0, which is how a job whose pages were never settled can
    // be told from one that was accepted.
    CMeroPrint cancelled(page, style("pj_cancel"));
    EXPECT_EQ(cancelled.SetupPages(), NOSYM);
    EXPECT_EQ(cancelled.m_pagesSetUp, 0);
}

TEST_F(PrintJob, MappingScalesWindowUnitsAndPlacesTheMargins) {
    CPR_WIN *page = open_page("pj_mapping");
    ASSERT_NE(page, nullptr);
    CMeroPrint job(page, style("pj_map"));
    DrawContext &dc = job.Document().context();
    job.PrepareDC(page, dc, *job.m_printInfo, 1.0f, 0);
    // The order is left, top, right, bottom. A margin of 1.0 is one centimetre: 600 / 2.54 = 236.2
    // gives 236 pixels, and the bottom default of 2.0 gives 472.
    EXPECT_EQ(job.m_margins[0], 236);
    EXPECT_EQ(job.m_margins[1], 236);
    EXPECT_EQ(job.m_margins[2], 236);
    EXPECT_EQ(job.m_margins[3], 472);
    // 5905 printer pixels per 1000 window units, from the left and top margins.
    EXPECT_EQ(dc.lpToDp(QPoint(1000, 1000)), QPoint(236 + 5905, 236 + 5905));
    EXPECT_EQ(dc.lpToDp(QPoint(0, 0)), QPoint(236, 236));

    job.PrepareDC(page, dc, *job.m_printInfo, 2.0f, 0);
    // The scale is applied before rounding: 2 x 1000 x 600 / 101.6 = 11811.02, whereas doubling
    // the rounded 5905 would give 11810. The margin itself is not scaled, so it is taken off
    // first.
    EXPECT_EQ(dc.lpToDp(QPoint(1000, 0)).x() - 236, 11811);

    // Size to fit: the page plus one onto the area less the margins, each axis apart.
    job.PrepareDC(page, dc, *job.m_printInfo, 1.0f, 1);
    const PrinterCaps &caps = job.Caps();
    std::int32_t extent[4];
    page->GetPageRect(extent, false);
    // The extent holds the last column and row, hence the plus one for the size. The point just
    // past the page must land where the right margin of 236 and the bottom margin of 472 begin.
    EXPECT_EQ(dc.lpToDp(QPoint(extent[2] + 1, extent[3] + 1)),
              QPoint(caps.horzRes - 236, caps.vertRes - 472));
    // Compares the width to height ratios of paper and page by cross products, which avoids the
    // rounding of a division.
    EXPECT_NE(caps.horzRes * (extent[3] + 1), caps.vertRes * (extent[2] + 1))
        << "the aspect is not kept";

    // A margin inside the unprintable border goes negative.
    NextPrinterMarginMm() = 20;
    CMeroPrint bordered(page, style("pj_bordered"));
    DrawContext &inside = bordered.Document().context();
    bordered.PrepareDC(page, inside, *bordered.m_printInfo, 1.0f, 0);
    const PrinterCaps &border = bordered.Caps();
    ASSERT_GT(border.offsetX, 400);
    // Margins count from the edge of the paper but device points count from the printable area, so
    // the border is subtracted: about 236 - 472 = -236.
    EXPECT_EQ(bordered.m_margins[0], 236 - border.offsetX);
    EXPECT_LT(bordered.m_margins[0], 0);
    // The height left after the printable area and the top offset is the unprintable strip at the
    // bottom, and the bottom margin is reduced by that strip alone.
    EXPECT_EQ(bordered.m_margins[3],
              472 - (border.physicalHeight - border.vertRes - border.offsetY));
    EXPECT_EQ(inside.lpToDp(QPoint(0, 0)), QPoint(bordered.m_margins[0], bordered.m_margins[1]));
}

TEST_F(PrintJob, AJobPrintsItsPagesIntoOneWholeDocument) {
    // The name has 45 characters, so the dialog's full text and the title cut to 31 can be told
    // apart.
    CPR_WIN *page = open_page("pj_whole_job_with_a_long_name_for_the_spooler");
    ASSERT_NE(page, nullptr);
    CMeroPrint job(page, style("pj_job", "\"page_numbers\", yes"));
    job.m_kind = PRINT_CANVAS;
    const QString full_name = "pj_whole_job_with_a_long_name_for_the_spooler";
    ASSERT_EQ(job.StartJob(page, nullptr), YESSYM);
    ASSERT_NE(job.StatusDialog(), nullptr);
    EXPECT_EQ(job.StatusDialog()->Text(STATUS_DOCUMENT_TEXT), full_name);
    EXPECT_EQ(job.StatusDialog()->Text(STATUS_PRINTER_TEXT), pdf("out.pdf"));
    EXPECT_EQ(job.StatusDialog()->windowTitle(), "Kolbrecht Print Status");
    for (int number = 1; number <= 3; ++number) {
        // The caller moves the page number on. PrintPage does not count by itself, it shows the
        // number it finds here in the status dialog.
        job.m_printInfo->currentPage = number;
        EXPECT_EQ(job.PrintPage(page, PRINT_CANVAS), YESSYM);
        EXPECT_EQ(job.StatusDialog()->Text(STATUS_PAGE_TEXT), QString("Page %1").arg(number));
    }
    KeepPicture(job.StatusDialog()->grab().toImage(), "print_status_dialog");
    EXPECT_FALSE(QFile::exists(pdf("out.pdf"))) << "nothing reaches the output before the end";
    job.EndJob(page);
    EXPECT_FALSE(job.StatusDialog()->isVisible());
    ASSERT_EQ(PdfPageCount(pdf("out.pdf")), 3) << "one document for the whole job";
    const std::string info = RunTool("pdfinfo", {pdf("out.pdf")});
    const auto title = info.find("Title:");
    ASSERT_NE(title, std::string::npos) << info;
    // Takes the rest of the title line: it skips the 6 characters of "Title:" and stops at the
    // line's end. The padding that pdfinfo adds is trimmed before the comparison.
    const std::string line = info.substr(title + 6, info.find('\n', title) - title - 6);
    EXPECT_EQ(QString::fromStdString(line).trimmed(), full_name.left(31))
        << "the spooled name is cut to 31 characters";
    // The page number sits centred at the foot of each page.
    const std::string text = PdfText(pdf("out.pdf"));
    EXPECT_NE(text.find("2"), std::string::npos) << text;
    const QImage second = PdfPagePicture(pdf("out.pdf"), 2, 600);
    KeepPicture(second, "print_job_page2");
    ASSERT_FALSE(second.isNull());
    bool ink_at_foot = false;
    // At 600 dots per inch this searches the lowest quarter inch of the sheet, 60 pixels to either
    // side of the middle. Ink elsewhere on the page does not count.
    for (int y = second.height() - 150; y < second.height(); ++y)
        for (int x = second.width() / 2 - 60; x < second.width() / 2 + 60; ++x)
            if (qGray(second.pixel(x, y)) < 100) ink_at_foot = true;
    EXPECT_TRUE(ink_at_foot) << "the page number at the foot, centred";
}

TEST_F(PrintJob, CaptionFollowsTheLanguage) {
    CPR_WIN *page = open_page("pj_caption");
    ASSERT_NE(page, nullptr);
    // Language 17 stays set from the construction of the job until the caption has been read, so
    // it applies wherever along that path the caption is chosen.
    const int saved = std::exchange(SystemLanguage, 17);
    CMeroPrint job(page, style("pj_caption_style"));
    ASSERT_EQ(job.StartJob(page, nullptr), YESSYM);
    EXPECT_EQ(job.StatusDialog()->windowTitle(), "MERO Print Status");
    SystemLanguage = saved;
    job.EndJob(page);
}

TEST_F(PrintJob, CancelEndsTheJobWithKillexpAndLeavesNoDocument) {
    CPR_WIN *page = open_page("pj_cancelled");
    ASSERT_NE(page, nullptr);
    CMeroPrint job(page, style("pj_cancel_style"));
    ASSERT_EQ(job.StartJob(page, nullptr), YESSYM);
    job.m_printInfo->currentPage = 1;
    EXPECT_EQ(job.PrintPage(page, PRINT_CANVAS), YESSYM);
    // The button is found by its object name "2", not by its label. The click only raises the
    // flag. The page already printed keeps its YESSYM, and the next PrintPage is the one that
    // stops.
    job.StatusDialog()->findChild<QPushButton *>("2")->click();
    EXPECT_EQ(PrintAbortFlag, 1);
    job.m_printInfo->currentPage = 2;
    // KILLEXP_SYM differs from NOSYM on purpose: NOSYM says that no page follows, while this
    // answer reports a job that was stopped. EndJob is still called afterwards, and only then is
    // the absence of files checked.
    EXPECT_EQ(job.PrintPage(page, PRINT_CANVAS), KILLEXP_SYM);
    job.EndJob(page);
    EXPECT_FALSE(QFile::exists(pdf("out.pdf")));
    EXPECT_FALSE(QFile::exists(pdf("out.pdf.part")));

    // The continue flag cleared stops the page the same way.
    CMeroPrint stopped(page, style("pj_stop_style"));
    ASSERT_EQ(stopped.StartJob(page, nullptr), YESSYM);
    // This path needs no click in the dialog: PrintPage also looks at the flag in the print info
    // before it accepts a page.
    stopped.m_printInfo->continuePrinting = false;
    EXPECT_EQ(stopped.PrintPage(page, PRINT_CANVAS), KILLEXP_SYM);
    stopped.EndJob(page);
    EXPECT_FALSE(QFile::exists(pdf("out.pdf")));
}

TEST_F(PrintJob, AStartThatFailsSaysSoAndAnswersNo) {
    CPR_WIN *page = open_page("pj_fails");
    ASSERT_NE(page, nullptr);
    // The folder does not exist, so the output cannot be opened. The path is set before the job is
    // built, since the job picks up its printer's output from there.
    NextPrinterOutput() = dir.filePath("missing/folder/out.pdf");
    CMeroPrint job(page, style("pj_fail_style"));
    EXPECT_EQ(job.StartJob(page, nullptr), NOSYM);
    // Asserted rather than expected, because the next line reads the first entry.
    ASSERT_EQ(message_boxes.size(), 1u);
    EXPECT_EQ(message_boxes[0], "Could not start print job.");
    // The dialog object outlives the failed start and is merely hidden, so it can still be asked
    // for.
    EXPECT_FALSE(job.StatusDialog()->isVisible());
}

TEST_F(PrintJob, TablePagesAnswerThatNoPageFollows) {
    CPR_WIN *page = open_page("pj_table");
    ASSERT_NE(page, nullptr);
    CMeroPrint job(page, style("pj_table_style"));
    ASSERT_EQ(job.StartJob(page, nullptr), YESSYM);
    // NOSYM here is no failure. It tells a caller that loops over pages to stop after this one.
    EXPECT_EQ(job.PrintPage(page, PRINT_TABLE), NOSYM);
    EXPECT_EQ(job.PrintPage(page, PRINT_INDEX), NOSYM);
    EXPECT_EQ(job.PrintPage(page, 9), NOSYM) << "an unknown kind";
    job.EndJob(page);
}

} // namespace
