/*
 * Checks the texts that the status bar shows for positions, sizes, selections and the caret. The
 * first test calls the formatting functions on their own. The others run against a real view and
 * status bar, where the view's pane numbers decide whether position and size share one pane or
 * have one each. Texts stay in a pane until something overwrites them, which is how the tests tell
 * that a call wrote nothing.
 */
#include "app/tests/view/canvas_view_fixture.h"

#include "canvas/editing/status_panes.h"
#include "canvas/editing_seams.h"
#include "platform/gui/control_bars.h"

#include <QMainWindow>

namespace {

TEST(StatusTexts, EachUnitHasItsFormat) {
    // With shared false only the position is given. The selection text puts spaces around its
    // comma in centimetres and inches, the figure text does not.
    struct Case {
        int unit;
        bool shared;
        int x, y, w, h;
        const char *selection;
        const char *figure;
    };
    // 40 units make a centimetre, so 10 gives 0.25 and 100 gives 2.50. An inch is 2.54 x 40 =
    // 101.6 units, so 254 gives 2.50.
    const Case cases[] = {
        {CANVAS_UNIT_PIXEL, true, 10, 20, 100, 50, "10,20 - 100x50", "10,20 - 100x50"},
        {CANVAS_UNIT_CM, true, 10, 20, 100, 50, "0.25 , 0.50 - 2.50x1.25cm",
         "0.25,0.50 - 2.50x1.25cm"},
        {CANVAS_UNIT_INCH, true, 254, 0, 254, 508, "2.50 , 0.00 - 2.50x5.00\"",
         "2.50,0.00 - 2.50x5.00\""},
        {CANVAS_UNIT_CM, false, 40, 80, 0, 0, "1.00,2.00cm", "1.00,2.00cm"},
        {7, true, 1, 2, 3, 4, "1,2 - 3x4", "1,2 - 3x4"}, // an unknown unit shows pixels
    };
    for (const Case &c : cases) {
        EXPECT_EQ(SelectionStatusText(c.unit, c.shared, c.x, c.y, c.w, c.h), c.selection);
        EXPECT_EQ(FigureStatusText(c.unit, c.shared, c.x, c.y, c.w, c.h), c.figure);
    }
    EXPECT_EQ(SizeStatusText(CANVAS_UNIT_INCH, 254, 254), "2.50x2.50\"");
    EXPECT_EQ(PositionStatusText(CANVAS_UNIT_PIXEL, -3, 4), "-3,4");
}

class StatusPanes : public CanvasViewTest {
protected:
    StatusPanes() {
        bar = new PaneStatusBar;
        frame.setStatusBar(bar);
        bar->set_indicators(3);
        window.statusBar = bar;
        window.canvasUnit = CANVAS_UNIT_PIXEL;
        open(300, 200);
        // Equal numbers make the pane a shared one. The view exists only after open().
        view->m_positionPane = view->m_sizePane = 2;
    }
    // The frame owns the bar and is destroyed after this body, before the base fixture, so the
    // window must let go of the bar here.
    ~StatusPanes() override { window.statusBar = nullptr; }
    QMainWindow frame;
    PaneStatusBar *bar;
};

TEST_F(StatusPanes, TheSelectionOrTheRequestedPageShowsInTheSharedPane) {
    fixed_page(640, 480);
    ShowSelectionStatus(&window, nullptr);
    EXPECT_EQ(bar->pane_text(2), "0,0 - 640x480");
    GpkObject *a = box(10, 20, 100, 50, 0);
    GpkObject *b = box(200, 30, 10, 60, 0);
    window.gpkList->selection = a;
    ShowSelectionStatus(&window, nullptr);
    EXPECT_EQ(bar->pane_text(2), "10,20 - 100x50");
    // The union runs from (10, 20) to the larger far edges, 200 + 10 = 210 and 30 + 60 = 90, so it
    // is 200 by 70.
    a->sel_next = b; // the union of two entries
    ShowSelectionStatus(&window, nullptr);
    EXPECT_EQ(bar->pane_text(2), "10,20 - 200x70");
    // An object passed in is shown instead of the selection.
    ShowSelectionStatus(&window, b);
    EXPECT_EQ(bar->pane_text(2), "200,30 - 10x60");
    a->sel_next = nullptr;
    window.gpkList->selection = nullptr;
}

TEST_F(StatusPanes, SeparatePanesAndNothingInInputMode) {
    view->m_positionPane = 1;
    ShowPositionSizeStatus(&window, 5, 6, 7, 8);
    EXPECT_EQ(bar->pane_text(1), "5,6");
    EXPECT_EQ(bar->pane_text(2), "7x8");
    ShowPositionStatus(&window, QPoint(40, 2));
    EXPECT_EQ(bar->pane_text(1), "40,2");
    window.mode = MODE_INPUT;
    ShowPositionSizeStatus(&window, 1, 1, 1, 1);
    ShowSelectionStatus(&window, nullptr);
    EXPECT_EQ(bar->pane_text(1), "40,2");
    EXPECT_EQ(bar->pane_text(2), "7x8");
    window.mode = MODE_DESIGN;
    // The position pane is still 1, yet a missing size pane is enough to stop the position too.
    view->m_sizePane = -1; // a view without panes shows nothing
    ShowPositionStatus(&window, QPoint(1, 1));
    EXPECT_EQ(bar->pane_text(1), "40,2");
}

TEST_F(StatusPanes, TheCaretCountsLinesAndColumnsFromOne) {
    const char *text = "ab\r\ncd\r\nef";
    ShowCaretPositionStatus(&window, text, 8, 8);
    EXPECT_EQ(bar->pane_text(1), "0003");
    EXPECT_EQ(bar->pane_text(2), "0001");
    ShowCaretPositionStatus(&window, text, 1, 0); // the larger end of the selection
    EXPECT_EQ(bar->pane_text(2), "0002");
    // With a single pane, line and column are joined in it.
    bar->set_indicators(1);
    ShowCaretPositionStatus(&window, text, 8, 8);
    EXPECT_EQ(bar->pane_text(0), "0003,0001");
}

} // namespace
