// The canvas views of a window with a panel in design mode: the main view and the panel view in
// the splitter, painted through the real canvas and field layers.
#include "canvas_view_fixture.h"

#include "app/mero_splitter_wnd.h"
#include "records/layout_box.h"

#include <QMainWindow>

namespace {

class CanvasPanes : public CanvasViewTest {
protected:
    CanvasPanes() {
        window.frame = &frame;
        window.panelSide = PANEL_SIDE_RIGHT;
        window.panelSize = 150;
        frame.resize(700, 450);
    }
    ~CanvasPanes() override {
        // The views go with the frame, before the record they point at.
        delete frame.takeCentralWidget();
        window.frame = nullptr;
    }
    CMeroSplitterWnd *split() {
        window.CreatePanelSplitter(&frame);
        return dynamic_cast<CMeroSplitterWnd *>(frame.centralWidget());
    }
    CMeroCanvasView *main_view() const {
        return dynamic_cast<CMeroCanvasView *>(window.activeView);
    }
    CMeroCanvasView *panel_view() const {
        return dynamic_cast<CMeroCanvasView *>(window.panelView);
    }
    // The page follows the client area: its extent is the main view's client, less one.
    void expect_page_fits(const CMeroCanvasView *view) const {
        const QRect client = view->clientRect();
        EXPECT_EQ(window.pageExtent[2], client.width() - 1);
        EXPECT_EQ(window.pageExtent[3], client.height() - 1);
    }
    GpkObject *panel_box(int x, int y, int w, int h, ColorRef color) {
        GpkObject *o = box(x, y, w, h, color);
        o->side = SIDE_PANEL;
        return o;
    }
    QMainWindow frame;
};

TEST_F(CanvasPanes, TheMainPaneFitsThePageAsSoonAsTheSplitterIsLaidOut) {
    // The frame is not shown: no pane has heard of its size yet.
    CMeroSplitterWnd *splitter = split();
    ASSERT_NE(splitter, nullptr);
    ASSERT_NE(main_view(), nullptr);
    ASSERT_NE(panel_view(), nullptr);
    EXPECT_EQ(splitter->pane(0, 0), main_view());
    EXPECT_EQ(splitter->pane(0, 1), panel_view());
    // The main pane is laid out first, leaving the last pane the depth less the bar and
    // borders beyond the panel's allowance.
    EXPECT_EQ(panel_view()->width(), 145);
    EXPECT_EQ(main_view()->width() + 7 + panel_view()->width(),
              splitter->width() - 2 * splitter->border_size());
    expect_page_fits(main_view());
    EXPECT_EQ(window.view, main_view()) << "the main view is current after the initial updates";
}

TEST_F(CanvasPanes, ThePagePlacementFollowsTheMainPaneWhateverThePanelDoes) {
    CMeroSplitterWnd *splitter = split();
    ASSERT_NE(splitter, nullptr);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    expect_page_fits(main_view());

    frame.resize(820, 500);
    QApplication::processEvents();
    EXPECT_EQ(panel_view()->width(), 145) << "the panel keeps its depth";
    expect_page_fits(main_view());

    splitter->ShowPanel(0);
    QApplication::processEvents();
    EXPECT_EQ(main_view()->width(), splitter->width() - 2 * splitter->border_size());
    expect_page_fits(main_view());
    splitter->ShowPanel(1);
    QApplication::processEvents();
    expect_page_fits(main_view());
}

TEST_F(CanvasPanes, OnlyTheMainPaneShowsTheScrollBarsItIsAllowed) {
    window.windowFlags = 0x3;
    fixed_page(1200, 900);
    for (int side : {PANEL_SIDE_RIGHT, PANEL_SIDE_LEFT}) {
        window.panelSide = side;
        ASSERT_NE(split(), nullptr);
        frame.show();
        QApplication::processEvents();
        EXPECT_TRUE(main_view()->isScrollBarShown(SB_HORZ)) << side;
        EXPECT_TRUE(main_view()->isScrollBarShown(SB_VERT)) << side;
        EXPECT_FALSE(panel_view()->isScrollBarShown(SB_HORZ)) << side;
        EXPECT_FALSE(panel_view()->isScrollBarShown(SB_VERT)) << side;
        // The page is centred in the main pane only, with its margins.
        EXPECT_EQ(window.pageWidth, 1200 + 2 * window.marginX);
    }
}

TEST_F(CanvasPanes, BothPanesPaintTheirSideOfTheObjects) {
    window.layoutBox->background = 0xFFFFFF;
    fixed_page(400, 300);
    box(30, 40, 120, 80, RED);
    panel_box(20, 20, 60, 50, BLUE);
    ASSERT_NE(split(), nullptr);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QApplication::processEvents();
    const QImage page = main_view()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage panel = panel_view()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    save(frame.grab().toImage(), "canvas_design_panes");
    EXPECT_EQ(page_pixel(page, 60, 70), qRgb(255, 0, 0));
    EXPECT_NE(page_pixel(page, 40, 30), qRgb(0, 0, 255)) << "the panel's box is not on the page";
    EXPECT_EQ(page_pixel(panel, 40, 40), qRgb(0, 0, 255));
    EXPECT_NE(page_pixel(panel, 60, 70), qRgb(255, 0, 0)) << "the page's box is not in the panel";
    EXPECT_EQ(window.view, main_view()) << "painting gives the current view back";
}

} // namespace
