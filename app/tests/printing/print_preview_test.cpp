// The print preview as the script drives it: it takes the main application window's frame,
// draws the page through the job, and every button sends its text to that window's message
// procedure instead of turning pages itself.
#include "print_fixture.h"

#include "app/canvas_view.h"
#include "app/printing/mero_preview_view.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollBar>

namespace {

// Observes the preview through script variables: the frame's message procedure records each text
// it gets, and the tests read the record back.
class PrintPreviewTest : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        // Set anew for every test. pv_calls counts the messages, pv_last keeps the latest text,
        // and pv_answer is what the procedure returns, so a test can change the script's reply
        // between two clicks.
        script("pv_calls = 0\npv_last = \"\"\npv_answer = yes");
        define_procedure("pv_on_message",
                         "begin\npv_last = v\npv_calls = pv_calls + 1\nreturn pv_answer\nend");
    }
    // A page in a frame marked as the application's main window, with the procedure.
    CPR_WIN *open_main_page(const std::string &name, const std::string &more = "") {
        const std::string frame = name + "_frame";
        return open_page(name, "remember " + frame + ", \"main_window_app\", yes\n" + "remember " +
                                   frame + ", \"func_mess\", \"pv_on_message\"\n" + more);
    }
    static CMeroCanvasView *view_of(CPR_WIN *page) {
        return dynamic_cast<CMeroCanvasView *>(page->activeView);
    }
    // A running preview is the central widget of the frame. With the canvas in that place the cast
    // fails and the result is null, so this also tells whether a preview is showing.
    static CMeroPreviewView *preview_in(CPR_WIN *page) {
        auto *frame = qobject_cast<QMainWindow *>(page->parentWindow->frame);
        return frame ? dynamic_cast<CMeroPreviewView *>(frame->centralWidget()) : nullptr;
    }
    // Does nothing when no preview is showing. Pending events are handled before returning, so the
    // checks that follow see the frame after the change.
    void close_preview(CPR_WIN *page) {
        if (CMeroPreviewView *preview = preview_in(page)) preview->OnPreviewClose();
        QApplication::processEvents();
    }
};

TEST_F(PrintPreviewTest, ThePreviewShowsThePageUnderTheBarAndRunsOnce) {
    CPR_WIN *page = open_main_page("pv_shown");
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->parentWindow->frameRelation, FRAME_RELATION_MAIN_APP);
    add_picture(page, 200, 20, 150, 100);
    CMeroCanvasView *view = view_of(page);
    ASSERT_NE(view, nullptr);
    // The text argument is null because a canvas page is drawn from its objects; only the text
    // kind passes a string.
    view->PrintPreview(nullptr, style("pv_shown_style"), PRINT_CANVAS);
    ASSERT_TRUE(CMeroCanvasView::PreviewRunning());
    CMeroPreviewView *preview = preview_in(page);
    ASSERT_NE(preview, nullptr);
    CMeroPrint *job = view->m_printJob;
    ASSERT_NE(job, nullptr);

    // The same job and view pointers afterwards prove that the second request neither replaced nor
    // rebuilt the running preview.
    view->PrintPreview(nullptr, style("pv_again"), PRINT_CANVAS);
    EXPECT_EQ(view->m_printJob, job) << "a second request does nothing";
    EXPECT_EQ(preview_in(page), preview);

    EXPECT_EQ(preview->Info().dialog.max_page, UNKNOWN_PAGE_COUNT);
    EXPECT_EQ(preview->Info().currentPage, 1);
    int visible = 0;
    for (int id : {PREVIEW_PRINT, PREVIEW_SETUP, PREVIEW_NEXT, PREVIEW_PREV, PREVIEW_ZOOM_IN,
                   PREVIEW_ZOOM_OUT, PREVIEW_CLOSE})
        if (preview->Button(id)->isVisible()) ++visible;
    EXPECT_EQ(visible, 7);
    // The page-count button lies under "Pre&v Page" and is never shown.
    EXPECT_FALSE(preview->Button(PREVIEW_TWO_PAGES)->isVisible());
    EXPECT_EQ(preview->Button(PREVIEW_TWO_PAGES)->geometry(),
              preview->Button(PREVIEW_PREV)->geometry());
    EXPECT_EQ(preview->Button(PREVIEW_PREV)->text(), "Pre&v Page");

    page->parentWindow->frame->resize(700, 900);
    // The new size reaches the layout through events, so they are handled before the picture is
    // taken.
    QApplication::processEvents();
    const QImage shown = preview->grab().toImage().convertToFormat(QImage::Format_RGB32);
    KeepPicture(shown, "print_preview");
    // The page is drawn scaled below the bar: its red box and blue picture are there.
    const QRect bar = preview->Button(PREVIEW_PRINT)->geometry();
    // Only rows below the bar are counted, which keeps the buttons' own colours out. The match is
    // exact, so blended pixels at scaled edges are left out and the limit of 100 needs solid
    // areas.
    int red = 0, blue = 0;
    for (int y = bar.bottom() + 1; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, y) == PRINTED_RED) ++red;
            if (shown.pixel(x, y) == PRINTED_BLUE) ++blue;
        }
    EXPECT_GT(red, 100);
    EXPECT_GT(blue, 100);

    close_preview(page);
    EXPECT_FALSE(CMeroCanvasView::PreviewRunning());
    // Closing also ends the job the view held. The frame must then show a visible central widget
    // again.
    EXPECT_EQ(view->m_printJob, nullptr);
    EXPECT_EQ(qobject_cast<QMainWindow *>(page->parentWindow->frame)->centralWidget()->isVisible(),
              true);
}

TEST_F(PrintPreviewTest, ButtonsAndTheScrollBarSendTheirTextsToTheMainWindow) {
    CPR_WIN *page = open_main_page("pv_buttons");
    ASSERT_NE(page, nullptr);
    CMeroCanvasView *view = view_of(page);
    view->PrintPreview(nullptr, style("pv_buttons_style"), PRINT_CANVAS);
    CMeroPreviewView *preview = preview_in(page);
    ASSERT_NE(preview, nullptr);

    // The click only reports "next". The page stays at 1, which is why Prev is still disabled
    // afterwards, and the script's yes keeps Next enabled.
    preview->Button(PREVIEW_NEXT)->click();
    EXPECT_EQ(text_of("pv_last"), "next");
    EXPECT_EQ(int_of("pv_calls"), 1);
    EXPECT_TRUE(preview->Button(PREVIEW_NEXT)->isEnabled());
    EXPECT_FALSE(preview->Button(PREVIEW_PREV)->isEnabled()) << "page 1 is the first";

    // Dragging the thumb sends nothing; a step does, with the page it selects.
    preview->PageBar()->triggerAction(QAbstractSlider::SliderMove);
    EXPECT_EQ(int_of("pv_calls"), 1);
    // One step from page 1 selects page 2, so the text is "goto 2". Unlike the Next button, the
    // bar moves the job's current page itself.
    preview->PageBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(int_of("pv_calls"), 2);
    EXPECT_EQ(text_of("pv_last"), "goto 2");
    EXPECT_EQ(view->m_printJob->m_curPage, 2);
    // Prev only sends its text as well, so the preview remains on page 2. The last page found
    // below depends on that.
    preview->Button(PREVIEW_PREV)->click();
    EXPECT_EQ(text_of("pv_last"), "prev");
    EXPECT_EQ(int_of("pv_calls"), 3);

    // The script says there is no further page: the page shown is the last.
    script("pv_answer = no");
    // The answer no ends the open range at the page on show: max_page drops from
    // UNKNOWN_PAGE_COUNT to 2, and Next is disabled because page 2 is now the last.
    preview->Button(PREVIEW_NEXT)->click();
    EXPECT_EQ(text_of("pv_last"), "next");
    EXPECT_EQ(preview->m_unknownPageCount, 1);
    EXPECT_EQ(preview->Info().dialog.max_page, 2);
    EXPECT_FALSE(preview->Button(PREVIEW_NEXT)->isEnabled());

    // Setup with Cancel changes nothing.
    set_print_dialog_hook([](PrintRequest &) { return false; });
    preview->Button(PREVIEW_SETUP)->click();
    EXPECT_EQ(preview->Info().dialog.max_page, 2);
    // Still the four messages next, goto 2, prev and next. A cancelled setup sends none.
    EXPECT_EQ(int_of("pv_calls"), 4);

    // pv_answer is still no at this point, and the preview closes all the same, so the script's
    // reply cannot hold it open.
    preview->Button(PREVIEW_CLOSE)->click();
    QApplication::processEvents();
    EXPECT_EQ(text_of("pv_last"), "close");
    EXPECT_FALSE(CMeroCanvasView::PreviewRunning());
}

TEST_F(PrintPreviewTest, TextPagesShowTheirPageOfTheCountInTheCaption) {
    CPR_WIN *page = open_main_page("pv_text");
    ASSERT_NE(page, nullptr);
    std::string text;
    for (int line = 1; line <= 200; ++line)
        text += "Row " + std::to_string(line) + "\r\n";
    CMeroCanvasView *view = view_of(page);
    view->PrintPreview(text.c_str(), style("pv_text_style"), PRINT_TEXT);
    CMeroPreviewView *preview = preview_in(page);
    ASSERT_NE(preview, nullptr);
    // The page is changed and drawn before the counts are read, because lines per page and last
    // page come from laying out the text.
    preview->ChangePage(2);
    const QImage second = preview->RenderPage();
    ASSERT_FALSE(second.isNull());
    const int pages = view->m_printJob->m_lastPage;
    // A page takes one line fewer than m_linesPerPage. The page count rounds up: with 60 lines to
    // a page, (200 + 59) / 60 gives 4.
    const int per_page = view->m_printJob->m_linesPerPage - 1;
    ASSERT_GT(per_page, 0);
    EXPECT_EQ(pages, (200 + per_page - 1) / per_page);
    EXPECT_EQ(view->m_printJob->Caption(), QString("Page 2 of %1").arg(pages));
    KeepPicture(second, "print_preview_text_page2");
    close_preview(page);
}

TEST_F(PrintPreviewTest, WithoutAMainApplicationWindowNoPreviewStarts) {
    CPR_WIN *page = open_page("pv_no_main");
    ASSERT_NE(page, nullptr);
    CMeroCanvasView *view = view_of(page);
    // The frame lacks the main window mark, so the request ends without a job left in the view.
    view->PrintPreview(nullptr, style("pv_no_main_style"), PRINT_CANVAS);
    EXPECT_FALSE(CMeroCanvasView::PreviewRunning());
    EXPECT_EQ(view->m_printJob, nullptr);
}

TEST_F(PrintPreviewTest, WithoutLastPageThePreviewAllows65520AndStartsAtCurPage) {
    CPR_WIN *page = open_main_page("pv_range");
    ASSERT_NE(page, nullptr);
    CMeroCanvasView *view = view_of(page);
    // The current page is taken as given although no last page is set, whereas SetupPages would
    // move it to 1.
    view->PrintPreview(nullptr, style("pv_range_style", "\"cur_page\", 4"), PRINT_CANVAS);
    CMeroPreviewView *preview = preview_in(page);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->Info().dialog.max_page, UNKNOWN_PAGE_COUNT);
    EXPECT_EQ(preview->Info().currentPage, 4);
    close_preview(page);
}

} // namespace
