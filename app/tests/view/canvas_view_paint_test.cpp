// Page placement, scroll sizes and painting of the canvas view.
#include "canvas_view_fixture.h"

#include "canvas/definition_attributes.h"
#include "canvas/drawing_list.h"
#include "canvas/page_commands.h"
#include "engine/kelgen.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/system_tables.h"
#include "records/layout_box.h"

#include <QElapsedTimer>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace {

using CanvasViewGeometry = CanvasViewTest;

// The 800 by 900 page exceeds the 600 by 400 client both ways, so no room is left to centre it and
// the margins stay at 20. The canvas is then 800 + 2 * 20 by 900 + 2 * 20, while the page extent
// leaves the margins out.
TEST_F(CanvasViewGeometry, AFixedPageLargerThanTheClientKeepsTheLeastMargins) {
    struct Case {
        int grid;
        QSize page_step;
    };
    // The expected page step is a tenth of the page, rounded down to a multiple of the grid: 80
    // and 90 at grid 1, but 11 * 7 = 77 and 12 * 7 = 84 at grid 7.
    for (const Case &c : {Case{1, {80, 90}}, Case{7, {77, 84}}}) {
        window.gridStepX = window.gridStepY = c.grid;
        fixed_page(800, 900);
        open(600, 400)->RecalcScrollSizes(&document);
        EXPECT_EQ(view->clientRect().size(), QSize(600, 400));
        EXPECT_EQ(window.marginX, 20);
        EXPECT_EQ(window.marginY, 20);
        EXPECT_EQ(QSize(window.pageWidth, window.pageHeight), QSize(840, 940));
        EXPECT_EQ(view->totalSize(), QSize(840, 940));
        EXPECT_EQ(document.GetExtent(), QSize(840, 940));
        EXPECT_EQ(view->pageStep(), c.page_step) << "grid " << c.grid;
        EXPECT_EQ(view->lineStep(), QSize(c.grid, c.grid));
        const std::int32_t page_rect[4] = {20, 20, 820, 920};
        EXPECT_TRUE(std::equal(page_rect, page_rect + 4, window.pageRect));
        const std::int32_t page_extent[4] = {0, 0, 800, 900};
        EXPECT_TRUE(std::equal(page_extent, page_extent + 4, window.pageExtent));
    }
}

// The width gives 600 * 100 / 940 = 63 and the height 400 * 100 / 1040 = 38, and both axes take
// the 38, so the page keeps its proportions and fits in height as well.
TEST_F(CanvasViewGeometry, FitToWindowTakesTheSmallerQuotient) {
    fixed_page(800, 900);
    window.zoomToFit = 1;
    open(600, 400)->RecalcScrollSizes(&document);
    EXPECT_EQ(window.zoomX, 38); // min(600 * 100 / 940, 400 * 100 / 1040)
    EXPECT_EQ(window.zoomY, 38);
    // At zoom 38 the page is 304 wide, less than the 600 of the client, so the margin is not the
    // least 20 and has to be read from the record.
    EXPECT_EQ(window.pageWidth, window.ScaleX(800) + 2 * window.marginX);
}

// The width quotient comes to 0 in whole numbers, and a zoom of 0 would leave no page, so 1 is the
// floor. At 1 percent the page is still 1000 wide, more than the client, and keeps the two least
// margins of 20.
TEST_F(CanvasViewGeometry, FitToWindowOfAPageFarWiderThanTheClientGivesTheLeastZoom) {
    fixed_page(100000, 300);
    window.zoomToFit = 1;
    open(600, 400)->RecalcScrollSizes(&document);
    EXPECT_EQ(window.zoomX, 1);
    EXPECT_EQ(window.zoomY, 1);
    EXPECT_EQ(window.pageWidth, 1000 + 40);
}

// The spare room is halved and rounded down: (1001 - 800) / 2 = 100 and (1201 - 900) / 2 = 150.
// The odd client sizes make the rounding visible, as the canvas ends up one pixel smaller than the
// client.
TEST_F(CanvasViewGeometry, AWiderClientCentresThePage) {
    fixed_page(800, 900);
    open(1001, 1201)->RecalcScrollSizes(&document);
    EXPECT_EQ(window.marginX, 100);
    EXPECT_EQ(window.marginY, 150);
    EXPECT_EQ(window.pageOriginX, 100);
    EXPECT_EQ(window.pageOriginY, 150);
    const std::int32_t page_rect[4] = {100, 150, 900, 1050};
    EXPECT_TRUE(std::equal(page_rect, page_rect + 4, window.pageRect));
    // The total loses one margin where the client is larger than the canvas.
    EXPECT_EQ(view->totalSize(), QSize(1000 - 100, 1200 - 150));
    // The record keeps both margins, 800 + 2 * 100 and 900 + 2 * 150; only the scroll total above
    // drops one.
    EXPECT_EQ(QSize(window.pageWidth, window.pageHeight), QSize(1000, 1200));
}

// Without a fixed page size there are no margins, and the extent is the client less one each way:
// 299 by 199 for a client of 300 by 200.
TEST_F(CanvasViewGeometry, APageThatFollowsTheClientFillsIt) {
    open(300, 200)->RecalcScrollSizes(&document);
    EXPECT_EQ(window.marginX, 0);
    EXPECT_EQ(document.GetExtent(), QSize(299, 199));
    EXPECT_EQ(view->pageStep(), QSize(1, 1));
    const std::int32_t page_rect[4] = {0, 0, 299, 199};
    EXPECT_TRUE(std::equal(page_rect, page_rect + 4, window.pageRect));
}

// An object is scaled by its first and last pixel, not by its width, so that neighbours still meet
// after rounding.
TEST_F(CanvasViewGeometry, ZoomScalesThePageAndTheObjects) {
    fixed_page(400, 300);
    GpkObject *o = box(10, 20, 30, 40, RED);
    window.zoomX = window.zoomY = 150;
    open(300, 200)->RecalcScrollSizes(&document);
    EXPECT_EQ(window.pageWidth, 600 + 40);
    EXPECT_EQ(o->dev_x, 15);
    EXPECT_EQ(o->dev_y, 30);
    EXPECT_EQ(o->dev_w, 45); // ScaleX(39) - 15 + 1
    // The last row is 20 + 40 - 1 = 59, which scales to 88.5 and rounds up to 89; 89 - 30 + 1 =
    // 60.
    EXPECT_EQ(o->dev_h, 60);
}

TEST_F(CanvasViewGeometry, ThumbTrackingDoesNotScrollAndReleasingDoes) {
    fixed_page(800, 900);
    window.windowFlags = 0x3; // both scroll bars allowed
    open(600, 400);
    view->OnScroll(SB_HORZ, SB_THUMBTRACK, 100);
    EXPECT_EQ(view->scrollPosition().x(), 0);
    EXPECT_EQ(window.pageOriginX, 20);
    // The position travels with SB_THUMBPOSITION. The 0 sent with SB_ENDSCROLL must not be taken
    // for a new position, or the view would jump back to the start.
    view->OnScroll(SB_HORZ, SB_THUMBPOSITION, 100);
    view->OnScroll(SB_HORZ, SB_ENDSCROLL, 0);
    EXPECT_EQ(view->scrollPosition().x(), 100);
    EXPECT_EQ(window.pageOriginX, 20 - 100);
    // The page rectangle moves with the origin: 20 - 100 = -80, so it may start left of the
    // client.
    EXPECT_EQ(window.pageRect[0], -80);
    EXPECT_EQ(view->m_scrollPos.x(), 100);
}

// The point is given in pixels of the zoomed page, without the margin. The margin of 20 is added
// for the scroll position, 200 + 20 = 220, and the origin becomes 20 - 220 = -200. The return
// value tells whether anything moved.
TEST_F(CanvasViewGeometry, ScrollToPointPutsThePointAtTheTopLeft) {
    fixed_page(800, 900);
    window.windowFlags = 0x3;
    window.zoomX = window.zoomY = 200;
    open(600, 400);
    EXPECT_EQ(view->ScrollToPoint(QPoint(200, 300)), 1);
    EXPECT_EQ(view->scrollPosition(), QPoint(220, 320));
    EXPECT_EQ(window.pageOriginX, -200);
    EXPECT_EQ(window.pageOriginY, -300);
    // The view also keeps its position free of the zoom: 220 * 100 / 200 = 110 and 320 * 100 / 200
    // = 160.
    EXPECT_EQ(view->m_scrollPos, QPoint(110, 160)); // page units at zoom 200
    EXPECT_EQ(view->ClientToPage(QPoint(0, 0)), QPoint(200, 300));
    EXPECT_EQ(view->ScrollToPoint(QPoint(200, 300)), 0) << "no change the second time";
}

TEST_F(CanvasViewGeometry, TheScrollBarAndTheWheelMoveThePage) {
    fixed_page(800, 900);
    window.windowFlags = 0x3;
    open(600, 400);
    show();
    ASSERT_TRUE(view->isScrollBarShown(SB_VERT));
    QScrollBar *vertical = nullptr;
    for (QScrollBar *b : view->findChildren<QScrollBar *>())
        if (b->orientation() == Qt::Vertical) vertical = b;
    ASSERT_NE(vertical, nullptr);
    // The action goes through the real scroll bar, so this also covers the path from the bar to
    // the view. The step of 90 is a tenth of the page height.
    vertical->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(view->scrollPosition().y(), 90) << "one page step";
    EXPECT_EQ(window.pageOriginY, 20 - 90) << "the end of the scroll moves the page";
    EXPECT_EQ(vertical->value(), 90);
    QWheelEvent wheel(QPointF(50, 50), view->mapToGlobal(QPointF(50, 50)), QPoint(),
                      QPoint(0, -WHEEL_DELTA), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    // sendEvent delivers before it returns, so the position can be checked at once: one notch
    // towards the user adds three lines of 1 to the 90.
    QApplication::sendEvent(view.get(), &wheel);
    EXPECT_EQ(view->scrollPosition().y(), 93) << "three lines of the grid step";
    EXPECT_EQ(view->m_scrollPos.y(), 93);
}

TEST_F(CanvasViewGeometry, ANewViewTakesItsPlaceInTheRecordByMode) {
    window.mode = MODE_INPUT;
    view = std::make_unique<CMeroCanvasView>(&document);
    EXPECT_EQ(window.inputView, view.get());
    EXPECT_EQ(window.activeView, view.get());
    EXPECT_EQ(window.view, view.get());
    // Declared before the document and the views that point at it, so that it is destroyed after
    // them.
    CPR_WIN design;
    design.mode = MODE_DESIGN;
    CMerowndDoc design_document;
    design_document.record = &design;
    auto first = std::make_unique<CMeroCanvasView>(&design_document);
    EXPECT_EQ(design.panelView, first.get()) << "the first design view";
    EXPECT_EQ(design.activeView, nullptr);
    EXPECT_FALSE(first->isScrollBarShown(SB_HORZ));
    // The order of construction decides the role: in design mode the first view becomes the panel
    // view and leaves activeView null, and the second becomes the main one.
    auto main = std::make_unique<CMeroCanvasView>(&design_document);
    EXPECT_EQ(design.activeView, main.get()) << "then the main view";
    EXPECT_EQ(design.view, main.get());
}

using CanvasViewPaint = CanvasViewTest;

// The wheel moves the shown pixels in place and paints only what it uncovers: at every step
// the client shows what painting it whole there shows, margins and workspace included.
TEST_F(CanvasViewPaint, AWheelStepShowsWhatAWholePaintShows) {
    fixed_page(500, 900);
    window.windowFlags = 0x3;
    // With a grid of 7 one wheel notch moves 3 * 7 = 21 pixels, so uncovered strips cut through
    // boxes instead of following their edges.
    window.gridStepX = window.gridStepY = 7;
    window.layoutBox->background = 0xFFFFFF;
    // The boxes overlap, being 35 high at a spacing of 23, so a strip painted with the wrong
    // stacking would differ. The last two run past the page's bottom edge at 900.
    for (int i = 0; i < 40; ++i)
        box(13 * i % 430, 23 * i, 60, 35, i % 3 == 0 ? RED : i % 3 == 1 ? GREEN : BLUE);
    open(600, 400);
    show();
    int step = 0;
    for (int delta :
         {-WHEEL_DELTA, -WHEEL_DELTA, -WHEEL_DELTA, -WHEEL_DELTA, WHEEL_DELTA, -2 * WHEEL_DELTA,
          -20 * WHEEL_DELTA, WHEEL_DELTA, 20 * WHEEL_DELTA, 20 * WHEEL_DELTA}) {
        ++step;
        QWheelEvent wheel(QPointF(50, 50), view->mapToGlobal(QPointF(50, 50)), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.get(), &wheel);
        // This grab must come before the invalidate below, which has the whole client painted and
        // would hide a wrong strip.
        const QImage scrolled = grabbed();
        view->invalidate();
        const QImage whole = grabbed();
        // Saved before the assertion, because a failed ASSERT leaves the test at once.
        save(scrolled, "canvas_view_wheel_step");
        ASSERT_EQ(scrolled, whole) << "step " << step << " at " << view->scrollPosition().y();
    }
    // The list holds 42 notches up against 26 down, so this also shows that scrolling stops at the
    // top.
    EXPECT_EQ(view->scrollPosition().y(), 0);
}

TEST_F(CanvasViewPaint, ThePageAndItsObjectsAreShownAtThePageOrigin) {
    fixed_page(200, 150);
    window.layoutBox->background = 0xFFFFFF;
    box(10, 10, 50, 30, RED);
    open(300, 250);
    show();
    const QImage shown = grabbed();
    save(shown, "canvas_view_page");
    // The page is centred: (300 - 200) / 2 = 50, which puts the client point (10, 10) used below
    // in the margin.
    EXPECT_EQ(window.pageOriginX, 50);
    EXPECT_EQ(page_pixel(shown, 20, 20), color_to_rgb(RED));
    EXPECT_EQ(page_pixel(shown, 100, 100), color_to_rgb(0xFFFFFF));
    EXPECT_EQ(shown.pixel(10, 10), color_to_rgb(GetSysColor(COLOR_APPWORKSPACE))) << "margin";
}

// The page verbs change what the page's frame shows at once, not at its next resize.
TEST_F(CanvasViewPaint, APageColourVerbShowsTheColourAtOnce) {
    fixed_page(200, 150);
    window.layoutBox->background = 0xFFFFFF;
    QWidget frame;
    window.frame = &frame;
    open(300, 250)->setParent(&frame);
    frame.resize(300, 250);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    ASSERT_EQ(page_pixel(grabbed(), 100, 100), qRgb(0xFF, 0xFF, 0xFF));
    ASSERT_EQ(PageLayerCommand(&window, LayerVerb::PageBgc, " #ffff7f"), 1);
    const QImage shown = grabbed();
    save(shown, "canvas_view_page_bgc");
    EXPECT_EQ(page_pixel(shown, 100, 100), qRgb(0xFF, 0xFF, 0x7F));
    // A QWidget deletes its children, and this frame ends with the test, so a view left in it
    // would be deleted a second time by the fixture.
    view->setParent(nullptr); // the fixture owns the view
    window.frame = nullptr;
}

TEST_F(CanvasViewPaint, TheCornerBetweenTheScrollBarsIsPaintedAsAButtonFace) {
    fixed_page(800, 900);
    window.windowFlags = 0x3;
    open(300, 250);
    show();
    ASSERT_TRUE(view->isScrollBarShown(SB_HORZ));
    ASSERT_TRUE(view->isScrollBarShown(SB_VERT));
    // Something else in the backing image first, so that an unpainted corner shows it.
    box(0, 0, 800, 900, RED);
    view->invalidate();
    const QImage shown = grabbed();
    save(shown, "canvas_view_scroll_corner");
    const QRect client = view->clientRect();
    const QRgb face = color_to_rgb(GetSysColor(COLOR_BTNFACE));
    // QRect::right() is the last column inside, so right() + 1 is the first one outside the
    // client. The points take in the near corner, the far corner of the 300 by 250 view and a spot
    // between them.
    for (QPoint p : {QPoint(client.right() + 1, client.bottom() + 1), QPoint(299, 249),
                     QPoint(client.right() + 8, client.bottom() + 8)})
        EXPECT_EQ(shown.pixel(p), face) << p.x() << ", " << p.y();
}

TEST_F(CanvasViewPaint, OnlyTheInvalidatedAreaIsPaintedAgain) {
    fixed_page(200, 150);
    GpkObject *o = box(10, 10, 100, 40, RED);
    open(300, 250);
    show();
    // Writing the fields directly invalidates nothing, so green can appear only where the
    // rectangle below has the view paint.
    o->bgc = o->bdc = GREEN; // not yet shown
    const QRect left_half(window.pageOriginX + 10, window.pageOriginY + 10, 50, 40);
    view->invalidate(&left_half);
    const QImage shown = grabbed();
    save(shown, "canvas_view_partial");
    EXPECT_EQ(page_pixel(shown, 20, 20), color_to_rgb(GREEN));
    EXPECT_EQ(page_pixel(shown, 90, 20), color_to_rgb(RED)) << "outside the invalidated area";
}

// A move message paints again the place the object left and the place it went to.
TEST_F(CanvasViewPaint, AMoveMessagePaintsTheOldAndTheNewPlaceAgain) {
    fixed_page(200, 150);
    window.layoutBox->background = 0xFFFFFF;
    GpkObject *moved = box(10, 10, 40, 30, RED);
    // The object carries its two corners as points besides its rectangle, the second being the
    // last pixel inside: 10 + 40 - 1 = 49 and 10 + 30 - 1 = 39. At zoom 100 the device points are
    // the same.
    moved->count = 2;
    moved->points = NewPointArray(2);
    moved->dev_points = NewPointArray(2);
    const std::int32_t corners[] = {10, 10, 49, 39};
    std::copy(corners, corners + 4, moved->points);
    std::copy(corners, corners + 4, moved->dev_points);
    GpkObject *apart = box(130, 10, 40, 30, RED);
    open(300, 250);
    show();
    // The image is not needed; the grab gets both boxes painted in red before the colour of one is
    // changed.
    grabbed();
    apart->bgc = apart->bdc = GREEN; // shown only where something paints again
    ASSERT_EQ(SendGpkMess(&window, moved, "move 60 80", 0), 1);
    const QImage shown = grabbed();
    save(shown, "canvas_view_move");
    EXPECT_EQ(page_pixel(shown, 20, 20), color_to_rgb(0xFFFFFF)) << "the old place";
    EXPECT_EQ(page_pixel(shown, 70, 90), color_to_rgb(RED)) << "the new place";
    EXPECT_EQ(page_pixel(shown, 140, 20), color_to_rgb(RED)) << "away from both";
}

TEST_F(CanvasViewPaint, APaintDuringOutsideDrawingWaitsUntilItEnds) {
    fixed_page(200, 150);
    GpkObject *o = box(10, 10, 100, 40, RED);
    open(300, 250);
    show();
    auto outside = create_memory_context();
    window.UseOutsideDC(outside.get(), nullptr);
    o->bgc = o->bdc = BLUE;
    // This is the only request to paint. Nothing is invalidated after the outside drawing ends, so
    // the view itself has to remember the paint it put off.
    view->invalidate();
    EXPECT_EQ(page_pixel(grabbed(), 20, 20), color_to_rgb(RED)) << "nothing painted meanwhile";
    window.ReturnOutsideDC(nullptr);
    QElapsedTimer clock;
    clock.start();
    // The paint put off arrives through the event loop, which qWait keeps running. The loop gives
    // up after two seconds, and the check after it then reports the failure.
    while (page_pixel(grabbed(), 20, 20) != color_to_rgb(BLUE) && clock.elapsed() < 2000)
        QTest::qWait(10);
    EXPECT_EQ(page_pixel(grabbed(), 20, 20), color_to_rgb(BLUE)) << "painted when it was over";
}

TEST_F(CanvasViewPaint, PaintingRestoresTheWindowState) {
    fixed_page(200, 150);
    box(10, 10, 20, 20, RED);
    QWidget other;
    open(300, 250);
    show();
    // A different widget stands as the current view, so that painting has to swap itself in and
    // put this one back.
    window.view = &other;
    std::int32_t page_rect[4];
    std::copy(window.pageRect, window.pageRect + 4, page_rect);
    view->invalidate();
    grabbed();
    EXPECT_EQ(window.view, &other);
    EXPECT_TRUE(std::equal(page_rect, page_rect + 4, window.pageRect));
    EXPECT_EQ(view->m_painting, 0);
}

TEST_F(CanvasViewPaint, APendingEffectIsRunByTheNextPaintOfAKnownKind) {
    fixed_page(200, 150);
    open(300, 250);
    show();
    view->m_effectSeconds = 0; // the steps without the wait between them
    struct Case {
        int kind, steps;
        bool runs;
    };
    // Kinds 0 and 17 are not known and a kind without steps has nothing to run; in these cases the
    // effect stays pending instead of being dropped.
    for (const Case &c : {Case{0, 30, false}, Case{17, 30, false}, Case{3, 0, false},
                          Case{3, 30, true}, Case{16, 1, true}}) {
        view->m_effectKind = c.kind;
        view->m_effectSteps = c.steps;
        view->m_effectPending = 1;
        view->invalidate();
        grabbed();
        EXPECT_EQ(view->m_effectPending, c.runs ? 0 : 1) << "kind " << c.kind;
    }
}

TEST_F(CanvasViewPaint, APageLoadedAnewWaitsForTheTransitionOfItsView) {
    open(300, 250);
    Symbol *definition = set_variable("transition_page", TYPE_CHAR, 0, 0, "transition_page");
    def_slot(definition, "10000", make_constant(TYPE_CHAR, 0, 0, "G_MOVE"),
             make_constant(TYPE_INT, 10, 0, nullptr), make_constant(TYPE_INT, 20, 0, nullptr));
    def_slot(definition, "10001", make_constant(TYPE_CHAR, 0, 0, "G_BOX"),
             make_constant(TYPE_INT, 60, 0, nullptr), make_constant(TYPE_INT, 70, 0, nullptr));
    for (int kind : {0, 5}) {
        view->m_effectKind = kind;
        // Cleared first, so that a 1 afterwards can only come from the load.
        view->m_effectPending = 0;
        ASSERT_EQ(LoadCanvasFromSlots(&window, definition), 1);
        EXPECT_EQ(view->m_effectPending, kind ? 1 : 0) << "kind " << kind;
        // Image fields are painted meanwhile only while a transition can run.
        ASSERT_TRUE(PainterHooks().pageTransitionRunning);
        EXPECT_EQ(PainterHooks().pageTransitionRunning(&window), kind != 0);
    }
    // Kind 5 and the pending mark remain from the last pass, so the missing steps alone make the
    // answer false.
    view->m_effectSteps = 0;
    EXPECT_FALSE(PainterHooks().pageTransitionRunning(&window));
}

} // namespace
