// The printing built-ins as a script drives them, on PDF test printers: the job through its
// states, the preview's page, the default printer's papers and the checked settings.
#include "print_fixture.h"

#include "app/canvas_view.h"
#include "app/printing/mero_preview_view.h"
#include "app/windows/window_list.h"
#include "app/windows/window_messages.h"
#include "builtins/printing/paper_builtins.h"
#include "builtins/printing/print_job_builtins.h"
#include "builtins/shell/settings_change.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>

#include <string>

namespace {

// Drives the printing built-ins as script text and reads their answers back as words. Messages
// sent to a main window made by open_main_page run pbt_on_message, which appends each text and a
// semicolon to pbt_messages, so one update_pages message reads "update_pages;".
class PrintBuiltins : public PrintTest {
protected:
    // The message log is emptied before every test, because the procedure only ever appends to it
    // and a leftover text would break the exact comparisons.
    void SetUp() override {
        PrintTest::SetUp();
        script("pbt_messages = \"\"");
        define_procedure("pbt_on_message", "begin\npbt_messages = pbt_messages + v + \";\"\n"
                                           "return yes\nend");
    }
    // It asks through every window on the list, since a failed test does not tell which one its
    // job was started for. Where no job is running the call merely answers unknown. This runs
    // before the base teardown, while the window list is still as the test left it.
    void TearDown() override {
        // A job a failed expectation left behind goes, so the next test starts without one.
        for (WindowListNode *node = WindowListHead; node; node = node->next)
            free_value(bi_w_print(make_char("end"), MUSYM, node->record->scriptObject));
        PrintTest::TearDown();
    }
    // The answer of a built-in call as text ("yes", "no", "unknown" or the value's text).
    std::string answer(const std::string &call) {
        // The call is pasted into an assignment, so it goes through the script parser like a
        // user's line, and pbt_r holds its answer until the next call overwrites it.
        script("pbt_r = " + call);
        Symbol *v = find_variable("pbt_r");
        // A logical value is read by its own text, and a null text becomes an empty string,
        // because std::string must not be built from a null pointer.
        if (v->flags & FLAG_LOGICAL) return value_text(v) ? value_text(v) : "";
        return text_of("pbt_r");
    }
    // The text of an object symbol is the name a script calls it by, so it can be pasted into the
    // text of a call.
    static std::string name_of(Symbol *object) { return value_text(object); }
    // Opens a page whose frame object, named after the page with "_frame" added, carries two
    // slots: one marks it as the application's main window, the other names pbt_on_message as its
    // message procedure. Both are set by script lines handed to open_page.
    CPR_WIN *open_main_page(const std::string &name) {
        const std::string frame = name + "_frame";
        return open_page(name, "remember " + frame + ", \"main_window_app\", yes\n" + "remember " +
                                   frame + ", \"func_mess\", \"pbt_on_message\"\n");
    }
};

// A slot of another type gives -1, so a number stored as a float or as text fails the comparison
// instead of being converted quietly. The expected values in these tests are all positive.
int int_slot(Symbol *value, const char *slot) {
    Symbol *v = slot_value(value, slot);
    return value_type(v) == TYPE_INT ? value_int(v) : -1;
}

// The same strictness for floats: an integer in the slot gives -1, which checks the type along
// with the value.
double float_slot(Symbol *value, const char *slot) {
    Symbol *v = slot_value(value, slot);
    return value_type(v) == TYPE_FLOAT ? value_double(v) : -1;
}

// Joins the slot names for failure messages, so that a paper missing under the expected name shows
// which names the printer did give.
std::string slot_names(Symbol *frame) {
    std::string names;
    for (SlotPacket *packet : matching_slot_packets(frame, "*"))
        names += std::string(packet->name) + ";";
    return names;
}

// value_text may give null for a symbol without text, and building a std::string from null is
// undefined.
std::string text_or_empty(Symbol *v) {
    return value_text(v) ? value_text(v) : "";
}

// Walks one job through the whole order of calls: dialog, start, pages, end. A call that comes at
// the wrong moment answers unknown, while a command or page of a kind w_print does not accept
// answers no.
TEST_F(PrintBuiltins, TheJobGoesThroughItsStatesAndPrintsItsPages) {
    CPR_WIN *page = open_page("pbt_states");
    ASSERT_NE(page, nullptr);
    // The style's last_page of 2 is what makes page 2 the final page further down.
    const std::string style_name = name_of(style("pbt_states_style", "\"last_page\", 2"));
    const std::string call = "w_print pbt_states, " + style_name + ", ";

    EXPECT_EQ(answer(call + "\"end\""), "unknown") << "no job to end";
    EXPECT_EQ(answer(call + "1"), "unknown") << "a page makes no job";
    // The dialog's answer carries the page range; a page before "start" is too early.
    Symbol *range = bi_w_print(make_char("start_dialog"), find_variable(style_name.c_str()),
                               page->scriptObject);
    EXPECT_STREQ(value_text(range), "yes");
    EXPECT_EQ(int_slot(range, "first_page"), 1);
    // The range in the dialog's answer does not take over the style's last_page of 2; that limit
    // shows when page 2 is printed.
    EXPECT_EQ(int_slot(range, "last_page"), 65535);
    free_value(range);
    EXPECT_EQ(answer(call + "1"), "unknown");
    EXPECT_EQ(answer(call + "\"start_dialog\""), "yes") << "the dialog again in state 1";
    EXPECT_EQ(answer(call + "\"start\""), "yes");
    EXPECT_EQ(answer(call + "\"start\""), "unknown") << "the status dialog is open already";
    EXPECT_EQ(answer(call + "\"start_dialog\""), "unknown");
    // The status dialog is open here, so the two no answers come from the arguments and not from
    // the state: an unknown word, and a page number that is not an integer.
    EXPECT_EQ(answer(call + "\"bogus\""), "no");
    EXPECT_EQ(answer(call + "2.5"), "no");
    // Yes means that more pages may follow, so a script can print in a loop until the answer is
    // no. With last_page 2, page 1 answers yes and page 2 answers no, although both end up in the
    // file.
    EXPECT_EQ(answer(call + "1"), "yes");
    EXPECT_EQ(answer(call + "\"start\""), "yes") << "between pages the job stays open";
    EXPECT_EQ(answer(call + "2"), "no") << "the last page answers no, printed";
    EXPECT_FALSE(QFile::exists(pdf("out.pdf"))) << "nothing reaches the file before the end";
    EXPECT_EQ(answer(call + "\"end\""), "yes");
    EXPECT_EQ(PdfPageCount(pdf("out.pdf")), 2);
    EXPECT_EQ(page->printKind, PRINT_CANVAS);
    EXPECT_EQ(answer(call + "\"end\""), "unknown") << "the job is gone";
    // Wrong calls are reported by their answer alone; none of those above may put up a message
    // box.
    EXPECT_TRUE(message_boxes.empty());
}

// A cancelled dialog leaves no job behind, so a page is refused as if nothing had been asked.
// "start" does not depend on the dialog and makes a job by itself.
TEST_F(PrintBuiltins, ACancelledPrintDialogDropsTheJobAndStartMakesANewOne) {
    CPR_WIN *page = open_page("pbt_cancel");
    ASSERT_NE(page, nullptr);
    const std::string call = "w_print pbt_cancel, " + name_of(style("pbt_cancel_style")) + ", ";
    // The hook stands in for the dialog, and returning false plays the user's Cancel.
    set_print_dialog_hook([](PrintRequest &) { return false; });
    EXPECT_EQ(answer(call + "\"start_dialog\""), "no");
    EXPECT_EQ(answer(call + "1"), "unknown") << "no job after the cancel";
    EXPECT_EQ(answer(call + "\"start\""), "yes") << "a new job without the dialog";
    EXPECT_EQ(answer(call + "1"), "yes");
    EXPECT_EQ(answer(call + "\"end\""), "yes");
    EXPECT_EQ(PdfPageCount(pdf("out.pdf")), 1);
}

// The cancel is noticed at the next page call, which answers no and drops the job together with
// its unfinished document.
TEST_F(PrintBuiltins, CancelInTheStatusDialogEndsTheJobWithNothingPrinted) {
    CPR_WIN *page = open_page("pbt_abort");
    ASSERT_NE(page, nullptr);
    const std::string call = "w_print pbt_abort, " + name_of(style("pbt_abort_style")) + ", ";
    EXPECT_EQ(answer(call + "\"start\""), "yes");
    EXPECT_EQ(answer(call + "1"), "yes");
    PrintAbortFlag = 1; // Cancel pressed
    // The last page of a job answers no as well, so this line alone does not prove a cancel. The
    // unknown from "end" right after it does, since a job that had merely reached its last page
    // could still be ended.
    EXPECT_EQ(answer(call + "2"), "no");
    EXPECT_EQ(answer(call + "\"end\""), "unknown") << "the job went with the cancel";
    EXPECT_FALSE(QFile::exists(pdf("out.pdf")));
    // The unfinished file must go too, not just the final name.
    EXPECT_FALSE(QFile::exists(pdf("out.pdf.part")));
    // The window has to take input again once the job is gone, or the user could not go on working
    // in it.
    EXPECT_TRUE(page->frame->isEnabled());
}

// The second page stays open so that the script still has a window to name after the first one is
// closed.
TEST_F(PrintBuiltins, AJobWhoseWindowClosedIsDroppedWithItsDocument) {
    CPR_WIN *page = open_page("pbt_gone");
    ASSERT_NE(page, nullptr);
    ASSERT_NE(open_page("pbt_stays"), nullptr);
    const std::string style_name = name_of(style("pbt_gone_style"));
    EXPECT_EQ(answer("w_print pbt_gone, " + style_name + ", \"start\""), "yes");
    EXPECT_EQ(answer("w_print pbt_gone, " + style_name + ", 1"), "yes");
    // Closing takes two steps: the record is first marked, then CloseMarkedWindows closes what is
    // marked. The event pass afterwards lets Qt work off what the closing has queued.
    ASSERT_EQ(CloseWindowRecord(page), 1);
    CloseMarkedWindows();
    QApplication::processEvents();
    // Unknown is the answer to "end" when there is no job left, so the job did not outlive its
    // window. The checks below show that its file and its partial file went with it.
    EXPECT_EQ(answer("w_print pbt_stays, " + style_name + ", \"end\""), "unknown");
    EXPECT_FALSE(QFile::exists(pdf("out.pdf")));
    EXPECT_FALSE(QFile::exists(pdf("out.pdf.part")));
}

// The style's db_type and db_mode together choose the kind. The same mode can give different
// kinds: Design is a table print for a table but a canvas print for a query, and Index exists for
// tables and for neither queries nor views.
TEST_F(PrintBuiltins, TheStyleChoosesThePrintKind) {
    CPR_WIN *page = open_page("pbt_kinds");
    ASSERT_NE(page, nullptr);
    const struct {
        const char *type, *mode;
        int kind; // 0 for unknown
    } cases[] = {
        {"table", "Design", PRINT_TABLE},
        {"table", "Data", PRINT_TABLE},
        {"table", "Form", PRINT_CANVAS},
        {"table", "Index", PRINT_INDEX},
        {"query", "Design", PRINT_CANVAS},
        {"query", "Data", PRINT_TABLE},
        {"view", "Form", PRINT_CANVAS},
        {"query", "Index", 0},
        {"view", "Index", 0},
        {"table", "Other", 0},
        {"report", "Data", 0},
    };
    for (const auto &c : cases) {
        // A marker set afresh for each case, so that a kind left untouched can be told from one
        // chosen. For a query with Index the value must still be 99 after the call, not the kind
        // of the case before.
        page->printKind = 99;
        const std::string style_name =
            name_of(style("pbt_kind_style", std::string("\"db_type\", \"") + c.type +
                                                "\"\n\"db_mode\", \"" + c.mode + "\""));
        // "end" without a job answers unknown, with the kind chosen first.
        EXPECT_EQ(answer("w_print pbt_kinds, " + style_name + ", \"end\""), "unknown");
        EXPECT_EQ(page->printKind, c.kind ? c.kind : 99) << c.type << " " << c.mode;
        // "end" without a job answers unknown even for a good kind, so it proves nothing about a
        // bad one. "start" and the preview would go ahead with a good kind, and their refusal
        // shows that the kind itself is turned down.
        if (!c.kind) {
            EXPECT_EQ(answer("w_print pbt_kinds, " + style_name + ", \"start\""), "unknown");
            EXPECT_EQ(answer("w_print_preview pbt_kinds, " + style_name), "unknown");
        }
    }
    EXPECT_FALSE(QFile::exists(pdf("out.pdf"))) << "an unknown kind prints nothing";
    EXPECT_FALSE(CMeroCanvasView::PreviewRunning());
    // The number 12 is neither a window object nor a printable text, so there is nothing to choose
    // a kind for.
    EXPECT_EQ(answer("w_print 12, pbt_kinds, \"start\""), "unknown") << "no window, no text";
}

// A text has no window of its own, so the print borrows a child window, which then carries the
// kind PRINT_TEXT and the name of the printed variable.
TEST_F(PrintBuiltins, ATextPrintsInTheFirstChildWindowAndAJobKeepsToItsWindowOrKind) {
    CPR_WIN *page = open_page("pbt_text");
    ASSERT_NE(page, nullptr);
    // The text print looks for a child window inside the parent, so the test is meaningful only if
    // the page was opened as one.
    ASSERT_EQ(page->frameRelation, FRAME_RELATION_IN_PARENT);
    CPR_WIN *other = open_page("pbt_other");
    ASSERT_NE(other, nullptr);
    const std::string style_name = name_of(style("pbt_text_style"));
    script("pbt_words = \"Printed words of a script\"");
    const std::string call = "w_print pbt_words, " + style_name + ", ";
    EXPECT_EQ(answer(call + "\"start\""), "yes");
    // Which of the two pages counts as the first child is not assumed here; the kind set by
    // "start" tells which one was taken.
    CPR_WIN *printing = page->printKind == PRINT_TEXT ? page : other;
    EXPECT_EQ(printing->printKind, PRINT_TEXT);
    EXPECT_EQ(printing->printTargetName, "pbt_words");
    CPR_WIN *second = printing == page ? other : page;
    const std::string second_name = printing == page ? "pbt_other" : "pbt_text";
    // The running job is a text job in one window, while this call asks for a canvas page in the
    // other. It is refused with no, since a job does exist, and the next check shows that the
    // other window still got its own kind.
    EXPECT_EQ(answer("w_print " + second_name + ", " + style_name + ", 1"), "no")
        << "another window and another kind";
    EXPECT_EQ(second->printKind, PRINT_CANVAS);
    // The short text fits on one page, so page 1 is also the last and answers no. The words found
    // in the finished file prove that the page was printed all the same.
    EXPECT_EQ(answer(call + "1"), "no") << "the text ends on its first page";
    EXPECT_EQ(answer(call + "\"end\""), "yes");
    EXPECT_NE(PdfText(pdf("out.pdf")).find("Printed words of a script"), std::string::npos);
}

// Covers how far a preview may be turned for each kind of target. A page out of range answers no,
// a page that is not an integer answers unknown.
TEST_F(PrintBuiltins, ThePreviewOpensAndTurnsToThePageTheScriptAsks) {
    CPR_WIN *page = open_main_page("pbt_preview");
    ASSERT_NE(page, nullptr);
    // The print job hangs on the canvas view while the preview runs, so the view is kept to look
    // at the job's current page directly.
    auto *view = dynamic_cast<CMeroCanvasView *>(page->activeView);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(answer("w_change_preview_page pbt_preview, 2"), "no") << "no preview yet";
    const std::string style_name = name_of(style("pbt_preview_style"));
    EXPECT_EQ(answer("w_print_preview pbt_preview, " + style_name), "yes");
    ASSERT_TRUE(CMeroCanvasView::PreviewRunning());
    ASSERT_NE(view->m_printJob, nullptr);
    EXPECT_EQ(page->printKind, PRINT_CANVAS);
    // A canvas preview has no known last page, so page 3 is accepted without asking whether
    // anything stands on it.
    EXPECT_EQ(answer("w_change_preview_page pbt_preview, 3"), "yes");
    EXPECT_EQ(view->m_printJob->m_printInfo->currentPage, 3);
    EXPECT_EQ(answer("w_change_preview_page pbt_preview, 0"), "no");
    EXPECT_EQ(answer("w_change_preview_page pbt_preview, 1.5"), "unknown");
    // A form preview has no last page; a text target is bounded by it.
    EXPECT_EQ(answer("w_change_preview_page \"pbt_any\", 3"), "no");
    // Setting the last page by hand tests the bound without laying out a real text: with 4, page 4
    // is shown and page 5 is refused.
    view->m_printJob->m_lastPage = 4;
    EXPECT_EQ(answer("w_change_preview_page \"pbt_any\", 4"), "yes");
    EXPECT_EQ(view->m_printJob->m_printInfo->currentPage, 4);
    EXPECT_EQ(answer("w_change_preview_page \"pbt_any\", 5"), "no");
    // The kind is switched under the running preview to reach the table rule with the same window.
    // The last page is still 4, so 5 is refused and 2 accepted.
    page->printKind = PRINT_TABLE;
    EXPECT_EQ(answer("w_change_preview_page pbt_preview, 5"), "no") << "beyond the last page";
    EXPECT_EQ(answer("w_change_preview_page pbt_preview, 2"), "yes");
    // With the text kind the target has to be given as a text. Naming the window is refused, even
    // for page 2, which was accepted a moment ago.
    page->printKind = PRINT_TEXT;
    EXPECT_EQ(answer("w_change_preview_page pbt_preview, 2"), "no");
    // While it runs, the preview is the central widget of the main window's frame, which is where
    // the test finds it in order to close it.
    auto *frame = qobject_cast<QMainWindow *>(page->parentWindow->frame);
    auto *preview = frame ? dynamic_cast<CMeroPreviewView *>(frame->centralWidget()) : nullptr;
    ASSERT_NE(preview, nullptr);
    preview->OnPreviewClose();
    QApplication::processEvents();
    EXPECT_FALSE(CMeroCanvasView::PreviewRunning());
    // A target that is neither window nor text answers no here, whereas w_print answers unknown to
    // the same mistake.
    EXPECT_EQ(answer("w_print_preview 12, " + style_name), "no");
}

// For a canvas target a page that is too large is not refused but brought back into the job's
// range, and the answer stays yes.
TEST_F(PrintBuiltins, APreviewPageBeyondTheJobsRangeIsClampedToIt) {
    CPR_WIN *page = open_main_page("pbt_far");
    ASSERT_NE(page, nullptr);
    auto *view = dynamic_cast<CMeroCanvasView *>(page->activeView);
    ASSERT_NE(view, nullptr);
    const std::string style_name = name_of(style("pbt_far_style"));
    ASSERT_EQ(answer("w_print_preview pbt_far, " + style_name), "yes");
    ASSERT_NE(view->m_printJob, nullptr);
    auto *frame = qobject_cast<QMainWindow *>(page->parentWindow->frame);
    auto *preview = frame ? dynamic_cast<CMeroPreviewView *>(frame->centralWidget()) : nullptr;
    ASSERT_NE(preview, nullptr);
    // The largest 32-bit signed integer: adding even one to it before the clamp would overflow.
    EXPECT_EQ(answer("w_change_preview_page pbt_far, 2147483647"), "yes");
    // The exact page is left open and just its bounds are checked. The job's own page and the one
    // in its print info must agree, or the caption and the drawing could speak of different pages.
    const int shown = view->m_printJob->m_printInfo->currentPage;
    EXPECT_GE(shown, 1);
    EXPECT_LE(shown, UNKNOWN_PAGE_COUNT) << "the unknown page count bounds the job";
    EXPECT_EQ(view->m_printJob->m_curPage, shown);
    EXPECT_FALSE(preview->RenderPage().isNull());
    // Once a last page is known it becomes the bound, so the same huge number now lands on page 3.
    view->m_printJob->m_lastPage = 3;
    EXPECT_EQ(answer("w_change_preview_page pbt_far, 2147483647"), "yes");
    EXPECT_EQ(view->m_printJob->m_printInfo->currentPage, 3);
    preview->OnPreviewClose();
    QApplication::processEvents();
    EXPECT_FALSE(CMeroCanvasView::PreviewRunning());
}

// A text preview knows its last page from the layout, so it can refuse a page beyond the end and
// keep showing the present one.
TEST_F(PrintBuiltins, ATextPreviewTurnsWithinItsPages) {
    CPR_WIN *page = open_main_page("pbt_text_preview");
    ASSERT_NE(page, nullptr);
    std::string lines;
    for (int line = 1; line <= 200; ++line)
        lines += "Row " + std::to_string(line) + "\r\n";
    // The variable is set directly with the type text, so the line breaks go in as they are,
    // without passing through script quoting.
    set_variable("pbt_rows", TYPE_TEXT, 0, 0, lines.c_str());
    const std::string style_name = name_of(style("pbt_text_preview_style"));
    EXPECT_EQ(answer("w_print_preview pbt_rows, " + style_name), "yes");
    auto *view = dynamic_cast<CMeroCanvasView *>(page->activeView);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->m_printJob, nullptr);
    auto *frame = qobject_cast<QMainWindow *>(page->parentWindow->frame);
    auto *preview = frame ? dynamic_cast<CMeroPreviewView *>(frame->centralWidget()) : nullptr;
    ASSERT_NE(preview, nullptr);
    // A fixed size makes the two pictures comparable; a change of size between the grabs would
    // make them differ even if the page had not turned.
    frame->resize(500, 700);
    const QImage first = preview->grab().toImage();
    // The number of pages depends on the font and the paper, so it is read from the job and the
    // expected caption is built from it. More than two are needed, so that page 2 has neighbours
    // on both sides.
    const int pages = view->m_printJob->m_lastPage;
    ASSERT_GT(pages, 2) << "200 rows fill more than two pages";
    EXPECT_EQ(answer("w_change_preview_page pbt_rows, 2"), "yes");
    const QImage second = preview->grab().toImage();
    EXPECT_EQ(view->m_printJob->Caption(), QString("Page 2 of %1").arg(pages));
    EXPECT_NE(first, second) << "the preview shows the other page";
    EXPECT_TRUE(preview->Button(PREVIEW_PREV)->isEnabled());
    KeepPicture(second, "print_builtins_text_preview_page2");
    // One page beyond the end is refused, and the refusal must not have moved the preview away
    // from page 2.
    EXPECT_EQ(answer("w_change_preview_page pbt_rows, " + std::to_string(pages + 1)), "no");
    EXPECT_EQ(view->m_printJob->m_printInfo->currentPage, 2);
    preview->OnPreviewClose();
    QApplication::processEvents();
}

// US Letter is exactly 8.5 by 11 inches, which gives whole pixel counts at 600 dots per inch.
std::unique_ptr<QPrinter> letter_printer() {
    std::unique_ptr<QPrinter> printer = MakeTestPrinter();
    printer->setPageSize(QPageSize(QPageSize::Letter));
    return printer;
}

// A factory that returns null plays a system without a default printer.
std::unique_ptr<QPrinter> no_printer() {
    return nullptr;
}

// The same paper is read in three units: 8.5 inches are 21.59 cm (8.5 * 2.54) and 5100 pixels at
// 600 dpi, and 11 inches are 27.94 cm and 6600 pixels.
TEST_F(PrintBuiltins, TheCurrentPaperInPixelsInchesAndCentimetres) {
    set_printer_factory(letter_printer);
    Symbol *inches = bi_get_paper_margins(make_char("inch"));
    EXPECT_DOUBLE_EQ(float_slot(inches, "paper_width"), 8.5);
    EXPECT_DOUBLE_EQ(float_slot(inches, "paper_height"), 11.0);
    EXPECT_DOUBLE_EQ(float_slot(inches, "left_marg"), 0.0);
    EXPECT_EQ(slot_certification(inches, "paper_width"), YESSYM);
    free_value(inches);
    Symbol *centimetres = bi_get_paper_margins(make_char("cm"));
    EXPECT_DOUBLE_EQ(float_slot(centimetres, "paper_width"), 21.59);
    EXPECT_DOUBLE_EQ(float_slot(centimetres, "paper_height"), 27.94);
    free_value(centimetres);

    // 10 mm are 28.35 points and are cut to 28, and 28 * 600 / 72 gives 233.3 pixels. A margin
    // computed straight from 10 mm would come to 236.
    NextPrinterMarginMm() = 10; // kept by the toolkit as 28 points, 233 pixels at 600 dpi
    Symbol *info = bi_get_paper_info();
    EXPECT_EQ(int_slot(info, "paper_width"), 5100);
    EXPECT_EQ(int_slot(info, "paper_height"), 6600);
    for (const char *margin : {"left_marg", "top_marg", "right_marg", "bottom_marg"})
        EXPECT_EQ(int_slot(info, margin), 233) << margin;
    EXPECT_DOUBLE_EQ(float_slot(info, "scale_x"), 6.25) << "600 over the screen's 96";
    EXPECT_DOUBLE_EQ(float_slot(info, "scale_y"), 6.25);
    EXPECT_EQ(text_or_empty(slot_value(info, "printer")), pdf("out.pdf").toStdString());
    // The paper data sits in the slots alone; the symbol that carries them has no text.
    EXPECT_EQ(text_or_empty(info), "");
    free_value(info);
    Symbol *margins = bi_get_paper_margins(make_char("inch"));
    // The 28 points kept are 28 / 72 = 0.389 inches, rounded to two decimals.
    EXPECT_DOUBLE_EQ(float_slot(margins, "top_marg"), 0.39);
    free_value(margins);

    set_printer_factory(no_printer);
    // Without a printer both calls still return a symbol, only an empty one, so a caller need not
    // check for null but does have to free it.
    for (Symbol *empty : {bi_get_paper_info(), bi_get_paper_margins(make_char("inch"))}) {
        EXPECT_EQ(count_slots(empty, "*"), 0) << "no default printer, no slots";
        free_value(empty);
    }
}

// Each paper becomes a slot named after it: the value is the printable size, the certification the
// full size and the justification the four margins, all in quarter millimetres.
TEST_F(PrintBuiltins, PaperTypesFillTheVariableInQuarterMillimetres) {
    CPR_WIN *main = open_main_page("pbt_papers");
    ASSERT_NE(main, nullptr);
    NextPrinterMarginMm() = 5;
    // The stale slot is planted to prove that the list is replaced and not merely added to.
    script("MeroCardDefaultPages = \"pages\"\n"
           "remember MeroCardDefaultPages, \"Stale\", \"1,1\"");
    EXPECT_EQ(answer("get_paper_types"), "yes");
    Symbol *pages = find_variable("MeroCardDefaultPages");
    EXPECT_TRUE(is_no_value(slot_value(pages, "Stale"))) << "earlier slots are cleared";
    // Margins of 5 mm are kept as 14 points (19.76 quarter millimetres).
    EXPECT_EQ(text_or_empty(slot_value(pages, "A4")), "800,1149");
    EXPECT_EQ(text_or_empty(slot_certification(pages, "A4")), "840,1188");
    EXPECT_EQ(text_or_empty(slot_justification(pages, "A4")), "20,20,20,20");
    EXPECT_EQ(text_or_empty(slot_value(pages, "Letter / ANSI A")), "824,1078") << slot_names(pages);
    EXPECT_EQ(text_or_empty(slot_certification(pages, "Letter / ANSI A")), "864,1118");
    EXPECT_GT(count_slots(pages, "*"), 2);
    // Filling the list tells the main window once, so that it can show the new papers.
    EXPECT_EQ(text_of("pbt_messages"), "update_pages;");

    set_printer_factory(no_printer);
    EXPECT_EQ(answer("get_paper_types"), "no");
    EXPECT_EQ(text_of("pbt_messages"), "update_pages;") << "no message without a printer";
}

// Of the three notices sent here, just the one for the section "Windows" reads the papers again;
// another section or a null name leaves the list alone.
TEST_F(PrintBuiltins, AChangeOfTheWindowsSettingsReadsThePaperListAgain) {
    CPR_WIN *main = open_main_page("pbt_settings");
    ASSERT_NE(main, nullptr);
    script("MeroCardDefaultPages = \"pages\"\n"
           "remember MeroCardDefaultPages, \"Stale\", \"1,1\"");
    // The symbol is looked up once and used again after the refill, which works because the
    // variable is refilled in place and not replaced.
    Symbol *pages = find_variable("MeroCardDefaultPages");
    NotifyScriptWinIniChange("intl");
    NotifyScriptWinIniChange(nullptr);
    EXPECT_EQ(text_or_empty(slot_value(pages, "Stale")), "1,1") << "other sections keep the list";
    NotifyScriptWinIniChange("Windows");
    EXPECT_TRUE(is_no_value(slot_value(pages, "Stale")));
    EXPECT_EQ(text_or_empty(slot_certification(pages, "A4")), "840,1188") << slot_names(pages);
}

// At 72 dots per inch one pixel equals one point, or 1.41 quarter millimetres.
std::unique_ptr<QPrinter> screen_resolution_printer() {
    std::unique_ptr<QPrinter> printer = MakeTestPrinter();
    printer->setResolution(72);
    return printer;
}

TEST_F(PrintBuiltins, PaperSizesKeepTheirUnitOnPrintersBelowTheUnit) {
    // 72 dots per inch is coarser than the quarter millimetre: the sizes still count in it.
    set_printer_factory(screen_resolution_printer);
    script("MeroCardDefaultPages = \"pages\"");
    // A4 is 595 pixels wide here, and 595 * 1.411 gives 839.6, so 840. No margin is set for this
    // printer, so the printable size equals the full size and the margins are zero.
    EXPECT_EQ(answer("get_paper_types"), "yes");
    Symbol *pages = find_variable("MeroCardDefaultPages");
    EXPECT_EQ(text_or_empty(slot_certification(pages, "A4")), "840,1188") << slot_names(pages);
    EXPECT_EQ(text_or_empty(slot_value(pages, "A4")), "840,1188");
    EXPECT_EQ(text_or_empty(slot_justification(pages, "A4")), "0,0,0,0");
}

// The answers follow one scheme for the single settings: yes for a value in range, no for an
// integer outside it, unknown for a value of the wrong type. Thus 1.0 is unknown to
// w_pscript_style although 1 is accepted. The last two calls answer no to the arguments given.
TEST_F(PrintBuiltins, PostScriptSettingsAreOnlyChecked) {
    const struct {
        const char *call, *answer;
    } cases[] = {
        {"w_pscript_copy 1", "yes"},
        {"w_pscript_copy 0", "no"},
        {"w_pscript_copy -2", "no"},
        {"w_pscript_copy \"1\"", "unknown"},
        {"w_pscript_style 0", "yes"},
        {"w_pscript_style 1", "yes"},
        {"w_pscript_style 2", "no"},
        {"w_pscript_style 1.0", "unknown"},
        {"w_pscript_papersize 0", "yes"},
        {"w_pscript_papersize 3", "yes"},
        {"w_pscript_papersize 4", "no"},
        {"w_pscript_papersize -1", "no"},
        {"w_pscript_color 1", "yes"},
        {"w_pscript_color 2", "no"},
        {"w_pscript_color yes", "unknown"},
        {"w_pscript 1, 2, 3, 4", "no"},
        {"w_print_text \"a\", \"b\", 1", "no"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(answer(c.call), c.answer) << c.call;
}

} // namespace
