/*
 * Follows a canvas window's record between design and input mode and checks which widgets its view
 * pointers name. In design mode the child frame's central widget is a splitter holding the main
 * view and the panel view; in input mode it is a single canvas view with the panel docked beside
 * it. A switch removes the other arrangement, and old widgets may go only once the event loop has
 * run, hence the settle calls after a change. Further fixtures cover hiding and dragging the
 * splitter's panel, and the docked panel's drawing and input through test hooks.
 */
#include "window_test_support.h"

#include "app/canvas_view.h"
#include "app/canvas_view_services.h"
#include "app/mdi_child_frame.h"
#include "app/mdi_frame.h"
#include "app/mero_panel.h"
#include "app/mero_splitter_wnd.h"
#include "app/merownd_app.h"
#include "app/merownd_doc.h"
#include "app/merownd_template.h"
#include "app/windows/cpr_win.h"
#include "engine/script_values.h"

#include "platform/gui/draw_context.h"
#include "platform/gui/input_state.h"
#include "platform/gui/window_handles.h"

#include <QApplication>
#include <QDockWidget>
#include <QEventLoop>
#include <QMainWindow>
#include <QMdiArea>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Runs the event loop once, so that widgets given up meanwhile are deleted.
void settle() {
    // Deferred deletions are carried out by a running event loop and not by processEvents, so a
    // short loop is started and a zero timer ends it.
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}

// Saved for looking at by hand when TESSARY_TEST_PICTURES names a folder.
void save(QWidget *widget, const char *name) {
    if (const char *dir = std::getenv("TESSARY_TEST_PICTURES"))
        widget->grab().save(QString("%1/%2.png").arg(dir, name));
}

// Sets up a frame window with one child frame for a canvas record. The record is placed in its
// parent, the relation under which the mode changes build views and panels.
class PanelViews : public WindowListTest {
protected:
    void SetUp() override {
        frame = new CMeroMDIFrame(nullptr);
        frame->resize(900, 640);
        frame->show();
        record = script_window("pv_canvas", WINDOW_CANVAS);
        record->frameRelation = FRAME_RELATION_IN_PARENT;
        record->windowFlags = 0x10000;
        document.record = record;
        child = CanvasTemplate().CreateWindowFrame(&document, frame);
        child->resize(700, 500);
        settle();
    }
    // The view pointers are cleared while the widgets still live, then the frame takes its widgets
    // down, and settle lets pending deletions finish before the base class handles the records.
    void TearDown() override {
        record->view = record->activeView = record->panelView = nullptr;
        record->inputView = record->panel = nullptr;
        delete frame;
        settle();
        WindowListTest::TearDown();
    }
    QMainWindow *host() const { return qobject_cast<QMainWindow *>(child->widget()); }
    // Counts direct children of the host, so a splitter that was replaced but is still a child
    // would show as a second one.
    int splitters() const {
        int n = 0;
        for (QObject *o : host()->children())
            n += dynamic_cast<CMeroSplitterWnd *>(o) != nullptr;
        return n;
    }

    CMeroMDIFrame *frame = nullptr;
    CMeroMDIChildFrame *child = nullptr;
    CMerowndDoc document;
    CPR_WIN *record = nullptr;
};

TEST_F(PanelViews, DesignModeSplitsTheFrameIntoTheMainViewAndThePanelView) {
    struct Case {
        int side, rows, columns, panel_row, panel_column;
    };
    // The order is side, rows, columns, then the panel's cell. Right and left make two columns,
    // bottom and 0 make two rows, and 0 puts the panel on top. One record runs through all four,
    // so a later pass also replaces the splitter of the pass before.
    const Case cases[] = {{PANEL_SIDE_RIGHT, 1, 2, 0, 1},
                          {PANEL_SIDE_LEFT, 1, 2, 0, 0},
                          {PANEL_SIDE_BOTTOM, 2, 1, 1, 0},
                          {0, 2, 1, 0, 0}};
    for (const Case &c : cases) {
        record->panelSide = c.side;
        record->panelSize = 120;
        record->EnterDesignMode();
        settle();
        EXPECT_EQ(record->mode, MODE_DESIGN);
        ASSERT_NE(host(), nullptr);
        auto *splitter = dynamic_cast<CMeroSplitterWnd *>(host()->centralWidget());
        ASSERT_NE(splitter, nullptr) << c.side;
        EXPECT_EQ(splitter->m_panelWindow, record);
        EXPECT_EQ(GetDlgCtrlID(handle_of(splitter)), FIRST_PANE_ID);
        EXPECT_EQ(splitter->rows(), c.rows);
        EXPECT_EQ(splitter->columns(), c.columns);
        QWidget *panel_pane = splitter->pane(c.panel_row, c.panel_column);
        EXPECT_EQ(record->panelView, panel_pane) << c.side;
        EXPECT_NE(record->activeView, panel_pane);
        EXPECT_NE(dynamic_cast<CMeroCanvasView *>(record->activeView), nullptr);
        EXPECT_EQ(record->view, record->activeView);
        // A panel in the first pane gets its size; one in the last pane what is left after
        // the splitter's borders and bar.
        bool across = c.columns == 2;
        // With two columns the panel's size is a width and its column counts; with two rows it is
        // a height and the row counts.
        int panel_index = across ? c.panel_column : c.panel_row;
        int ideal = across ? splitter->column_ideal(panel_index) : splitter->row_ideal(panel_index);
        EXPECT_EQ(ideal, 120);
        int extent = across ? panel_pane->width() : panel_pane->height();
        EXPECT_EQ(extent, panel_index == 0 ? 120 : 115) << c.side;
        EXPECT_EQ(splitters(), 1) << "the earlier one went";
        if (c.side == PANEL_SIDE_RIGHT) save(child, "design_right_panel");
    }
}

TEST_F(PanelViews, InputModeDocksThePanelBesideOneCanvasView) {
    record->panelSide = PANEL_SIDE_LEFT;
    record->panelSize = 150;
    record->EnterDesignMode();
    settle();
    // A QPointer turns null when its widget is deleted, which is how the test sees the design view
    // go.
    QPointer<QWidget> design_view = record->activeView;
    record->EnterInputMode();
    settle();
    EXPECT_EQ(record->mode, MODE_INPUT);
    EXPECT_TRUE(design_view.isNull()) << "the splitter and its views are gone";
    EXPECT_EQ(splitters(), 0);
    auto *input = dynamic_cast<CMeroCanvasView *>(record->inputView);
    ASSERT_NE(input, nullptr);
    // The input view takes the splitter's place as central widget and becomes the current and
    // active view; the panel lives in a dock bar at the side.
    EXPECT_EQ(host()->centralWidget(), input);
    EXPECT_EQ(GetDlgCtrlID(handle_of(input)), FIRST_PANE_ID);
    EXPECT_EQ(record->view, input);
    EXPECT_EQ(record->activeView, input);
    auto *panel = dynamic_cast<CMeroPanel *>(record->panel);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(record->panelView, panel);
    ASSERT_NE(panel->Bar(), nullptr);
    EXPECT_EQ(GetDlgCtrlID(panel->Bar()->handle()), 1026);
    EXPECT_EQ(host()->dockWidgetArea(panel->Bar()), Qt::LeftDockWidgetArea);
    EXPECT_EQ(panel->Bar()->bar_style() & 0xFF0F, 0x1408u);
    EXPECT_EQ(panel->width(), 150);
    EXPECT_EQ(panel->height(), input->height());
    EXPECT_GT(input->geometry().left(), panel->Bar()->geometry().right())
        << "the view stands right of the bar";
    save(child, "input_left_panel");

    // Back to design mode: the panel and the input view go, a splitter comes.
    QPointer<QWidget> bar = panel->Bar();
    QPointer<QWidget> old_input = input;
    record->EnterDesignMode();
    settle();
    EXPECT_TRUE(bar.isNull());
    EXPECT_TRUE(old_input.isNull());
    EXPECT_EQ(record->panel, nullptr);
    EXPECT_EQ(record->inputView, nullptr);
    EXPECT_NE(dynamic_cast<CMeroSplitterWnd *>(host()->centralWidget()), nullptr);
}

TEST_F(PanelViews, WithoutAPanelSizeInputModeHasNoPanel) {
    record->panelSide = PANEL_SIDE_RIGHT;
    // A size of 0 means no panel even though a side is chosen, so no dock bar is made and the view
    // stands alone.
    record->panelSize = 0;
    record->EnterInputMode();
    settle();
    EXPECT_EQ(record->panel, nullptr);
    EXPECT_EQ(record->panelView, nullptr);
    EXPECT_TRUE(host()->findChildren<QDockWidget *>().isEmpty());
    EXPECT_EQ(host()->centralWidget(), record->inputView);
}

TEST_F(PanelViews, AWindowWithItsOwnFrameOnlyChangesMode) {
    record->frameRelation = FRAME_RELATION_OWN_FRAME;
    QWidget *before = child->widget();
    // A size is set so that a panel would be wanted; it is still missing because the record has a
    // frame of its own.
    record->panelSize = 100;
    record->EnterDesignMode();
    record->EnterInputMode();
    settle();
    EXPECT_EQ(record->mode, MODE_INPUT);
    EXPECT_EQ(child->widget(), before);
    EXPECT_EQ(record->panel, nullptr);
}

TEST_F(PanelViews, SizingTheFrameWhileThePanelHasTheInputKeepsTheMainView) {
    record->panelSide = PANEL_SIDE_RIGHT;
    record->panelSize = 120;
    for (bool design : {true, false}) {
        if (design)
            record->EnterDesignMode();
        else
            record->EnterInputMode();
        settle();
        frame->activate(child);
        QWidget *main_view = record->activeView;
        ASSERT_NE(record->panelView, nullptr);
        ASSERT_NE(record->panelView, main_view);
        record->view = record->panelView; // a click in the panel
        child->resize(child->size() + QSize(40, 30));
        settle();
        // view follows the input, while activeView names the main view. Sizing must not take the
        // first for the second, or the panel would end up as the main view.
        EXPECT_EQ(record->activeView, main_view) << design;
        record->view = main_view;
        child->resize(child->size() - QSize(40, 30));
        settle();
        EXPECT_EQ(record->activeView, main_view) << design;
    }
}

TEST_F(PanelViews, AFrameClosedFirstLeavesTheRecordNoViewOrPanelOfIt) {
    record->panelSide = PANEL_SIDE_BOTTOM;
    record->panelSize = 90;
    // Both modes are run because they fill different pointers: panel and inputView are set in
    // input mode and null in design mode.
    for (bool design : {false, true}) {
        if (design)
            record->EnterDesignMode();
        else
            record->EnterInputMode();
        settle();
        ASSERT_NE(record->panelView, nullptr);
        delete child;
        for (QWidget *slot : {record->view, record->activeView, record->panelView, record->panel,
                              record->inputView})
            EXPECT_EQ(slot, nullptr) << design;
        // The record outlives its child frame, so a new one can be made for the same document; the
        // next pass needs it.
        child = CanvasTemplate().CreateWindowFrame(&document, frame);
        child->resize(700, 500);
        settle();
    }
}

class SplitterPanel : public PanelViews {
protected:
    CMeroSplitterWnd *design(int side, int size = 120) {
        record->panelSide = side;
        record->panelSize = size;
        record->EnterDesignMode();
        settle();
        return dynamic_cast<CMeroSplitterWnd *>(host()->centralWidget());
    }
};

TEST_F(SplitterPanel, HidingThenShowingARightPanelRestoresItsSideGridAndBar) {
    CMeroSplitterWnd *splitter = design(PANEL_SIDE_RIGHT);
    ASSERT_NE(splitter, nullptr);
    QWidget *main_view = record->activeView;
    // The two panes and the bar together, which is what the main view must fill once the bar has
    // gone.
    int full = main_view->width() + splitter->bar_size() + record->panelView->width();
    splitter->ShowPanel(0);
    EXPECT_EQ(record->panelSide, PANEL_SIDE_HIDDEN);
    EXPECT_EQ(splitter->bar_size(), 0);
    EXPECT_EQ(splitter->columns(), 1);
    EXPECT_FALSE(record->panelView->isVisible());
    EXPECT_EQ(main_view->width(), full);
    save(child, "hidden_right_panel");
    // A second hide must not record the hidden side as the one to go back to; the show below still
    // returns to the right.
    splitter->ShowPanel(0);
    EXPECT_EQ(main_view->width(), full) << "hiding twice changes nothing";
    splitter->ShowPanel(1);
    EXPECT_EQ(record->panelSide, PANEL_SIDE_RIGHT);
    EXPECT_EQ(splitter->rows(), 1);
    EXPECT_EQ(splitter->columns(), 2);
    EXPECT_EQ(splitter->bar_size(), 7);
    EXPECT_TRUE(record->panelView->isVisible());
    EXPECT_EQ(record->activeView->width() + 7 + record->panelView->width(), full);
}

TEST_F(SplitterPanel, HidingALeftPanelGivesTheMainViewTheWholeSplitter) {
    CMeroSplitterWnd *splitter = design(PANEL_SIDE_LEFT);
    ASSERT_NE(splitter, nullptr);
    splitter->ShowPanel(0);
    EXPECT_FALSE(record->panelView->isVisible());
    EXPECT_TRUE(record->activeView->isVisible());
    // The left panel holds the first pane, so the main view has to move over as well as widen;
    // just the two borders remain.
    EXPECT_EQ(record->activeView->width(), splitter->width() - 2 * splitter->border_size());
    splitter->ShowPanel(1);
    EXPECT_EQ(record->panelView->width(), 120);
    EXPECT_GT(record->activeView->geometry().left(), record->panelView->geometry().right());
}

TEST_F(SplitterPanel, ShowingAPanelThatWasNeverHiddenChangesNothing) {
    CMeroSplitterWnd *splitter = design(PANEL_SIDE_BOTTOM);
    ASSERT_NE(splitter, nullptr);
    QRect main_before = record->activeView->geometry();
    QRect panel_before = record->panelView->geometry();
    // With no hide before it there is no side to restore, so the call leaves side and geometry
    // alone.
    splitter->ShowPanel(1);
    EXPECT_EQ(record->panelSide, PANEL_SIDE_BOTTOM);
    EXPECT_EQ(record->activeView->geometry(), main_before);
    EXPECT_EQ(record->panelView->geometry(), panel_before);
}

TEST_F(SplitterPanel, APanelOnTheHiddenSideHasNoBarAndCannotBeDragged) {
    for (std::int32_t os_class : {0, 16}) {
        std::int32_t saved = OsVersionClass;
        // The border depends on this global while the splitter is made: 0 with class 0 and 2 with
        // class 16. The old value is put back at once, so the checks run with it.
        OsVersionClass = os_class;
        CMeroSplitterWnd *splitter = design(PANEL_SIDE_HIDDEN);
        OsVersionClass = saved;
        ASSERT_NE(splitter, nullptr);
        EXPECT_EQ(splitter->bar_size(), 0);
        EXPECT_EQ(splitter->border_size(), os_class < 16 ? 0 : 2);
        EXPECT_FALSE(record->panelView->isVisible());
        EXPECT_EQ(record->activeView->height(), splitter->height() - 2 * splitter->border_size());
        int reports = 0;
        splitter->on_tracked = [&] { ++reports; };
        QPoint edge(50, splitter->border_size());
        QTest::mousePress(splitter, Qt::LeftButton, {}, edge);
        QTest::mouseRelease(splitter, Qt::LeftButton, {}, edge + QPoint(0, 100));
        EXPECT_EQ(reports, 0);
    }
}

TEST_F(SplitterPanel, ARefusedDragKeepsTheDepthWhileThePanesKeepTheDraggedSize) {
    CMeroSplitterWnd *splitter = design(PANEL_SIDE_LEFT, 150);
    ASSERT_NE(splitter, nullptr);
    define_procedure("pv_depth", "begin\npv_offered = y\nreturn no\nend");
    record->mouseBindings[0].function = engine_text_copy("pv_depth");
    int border = splitter->border_size();
    // The bar is 7 wide, so 3 past the pane's edge is its middle. The grip keeps that offset: a
    // release at 203 offers 203 - 3 = 200 to the script as y.
    QPoint on_bar(border + 150 + 3, 100);
    QTest::mousePress(splitter, Qt::LeftButton, {}, on_bar);
    QTest::mouseMove(splitter, QPoint(border + 203, 100));
    QTest::mouseRelease(splitter, Qt::LeftButton, {}, QPoint(border + 203, 100));
    EXPECT_EQ(value_int(find_variable("pv_offered")), 200);
    // After a no the record keeps 150 while the pane stays at the dragged 200, so the next drag
    // has to grip the bar at 200.
    EXPECT_EQ(record->panelSize, 150);
    EXPECT_EQ(record->panelView->width(), 200);

    // The binding holds the procedure's name, so redefining it is enough. From 203 to 183 is 20
    // less: 200 becomes 180, and yes stores it.
    define_procedure("pv_depth", "return yes");
    QTest::mousePress(splitter, Qt::LeftButton, {}, QPoint(border + 200 + 3, 100));
    QTest::mouseRelease(splitter, Qt::LeftButton, {}, QPoint(border + 183, 100));
    EXPECT_EQ(record->panelSize, 180);
    engine_free(record->mouseBindings[0].function);
    record->mouseBindings[0].function = nullptr;
}

// The panel's own drawing and input, with the canvas layers stood in for.
class PanelStrip : public PanelViews {
protected:
    // What the hooks record is static and outlives a test, so it is emptied here; otherwise one
    // test would see another's calls.
    void SetUp() override {
        PanelViews::SetUp();
        SetPanelHooks({paint_objects, mouse});
        painted_view = nullptr;
        messages.clear();
    }
    // The hooks come off first, so nothing that happens while the panel is taken down reaches
    // them.
    void TearDown() override {
        SetPanelHooks({});
        PanelViews::TearDown();
    }
    CMeroPanel *input_panel(int side) {
        record->panelSide = side;
        record->panelSize = 80;
        record->EnterInputMode();
        settle();
        return dynamic_cast<CMeroPanel *>(record->panel);
    }

    // Paints a red box where the window's current view is the panel.
    static void paint_objects(CPR_WIN *window) {
        // Notes which view is current while painting. The box goes through the window's own
        // drawing context and so lands in that view; 0x0000FF is red because ColorRef keeps red in
        // the low byte.
        painted_view = window->view;
        DrawContext *dc = window->GetDrawDC();
        dc->fillRect({10, 10, 40, 30}, solid_brush(0x0000FF));
        window->ReleaseDrawDC();
    }
    static int mouse(CPR_WIN *, QWidget *, MessageId message, int x, int y) {
        messages.push_back({message, x, y});
        return message == WM_LBUTTONDOWN;
    }
    struct Seen {
        MessageId message;
        int x, y;
        bool operator==(const Seen &) const = default;
    };
    static inline QWidget *painted_view = nullptr;
    static inline std::vector<Seen> messages;
};

TEST_F(PanelStrip, APanelPaintsTheObjectsAsTheCurrentViewAndDrawsItsEdge) {
    CMeroPanel *panel = input_panel(PANEL_SIDE_BOTTOM);
    ASSERT_NE(panel, nullptr);
    // grab makes the panel paint itself; for that time the record's view is the panel, and
    // afterwards the input view again. Points at x 60 lie right of the red box, so they show the
    // panel's edges and face.
    QImage picture = panel->grab().toImage();
    save(child, "input_bottom_panel");
    EXPECT_EQ(painted_view, panel);
    EXPECT_EQ(record->view, record->inputView) << "the current view comes back";
    EXPECT_EQ(picture.pixelColor(20, 20), QColor(255, 0, 0));
    EXPECT_EQ(picture.pixelColor(60, 0), QColor(255, 255, 255)) << "light top edge";
    ColorRef shadow = GetSysColor(COLOR_BTNSHADOW);
    EXPECT_EQ(picture.pixelColor(60, picture.height() - 1),
              QColor(GetRValue(shadow), GetGValue(shadow), GetBValue(shadow)));
    ColorRef face = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(picture.pixelColor(60, 40),
              QColor(GetRValue(face), GetGValue(face), GetBValue(face)));
    EXPECT_EQ(panel->height(), 80);
    EXPECT_EQ(panel->width(), record->inputView->width());
}

TEST_F(PanelStrip, MouseInputGoesToTheCanvasInPanelCoordinates) {
    CMeroPanel *panel = input_panel(PANEL_SIDE_RIGHT);
    ASSERT_NE(panel, nullptr);
    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(12, 30));
    QTest::mouseMove(panel, QPoint(14, 33));
    QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(14, 33));
    std::vector<Seen> expected = {
        {WM_LBUTTONDOWN, 12, 30}, {WM_MOUSEMOVE, 14, 33}, {WM_LBUTTONUP, 14, 33}};
    EXPECT_EQ(messages, expected);
    EXPECT_EQ(record->view, panel) << "the panel is the current view while it has input";
}

TEST_F(PanelStrip, TheCanvasToolsChooseTheCursorOverThePanel) {
    CMeroPanel *panel = input_panel(PANEL_SIDE_RIGHT);
    ASSERT_NE(panel, nullptr);
    // The tools choose the cross left of x 50 and nothing further right.
    struct Asked {
        QWidget *view;
        QPoint point;
    };
    // Static so that the capture-free lambdas can reach it, and cleared because it keeps its
    // contents between runs.
    static std::vector<Asked> asked;
    asked.clear();
    CanvasViewServices &services = ViewServices();
    const auto saved = services.setCanvasCursor;
    services.setCanvasCursor = [](CPR_WIN *w, QPoint point) {
        asked.push_back({w->view, point});
        return point.x() < 50 && set_window_cursor(handle_for_widget(w->view), IDC_CROSS);
    };
    // Set to the other view on purpose: the panel has to make itself current before it asks the
    // tools.
    record->view = record->inputView;
    QTest::mouseMove(panel, QPoint(20, 30));
    // Put back before the checks, because a failing ASSERT leaves the test at once and would keep
    // the test's function installed.
    services.setCanvasCursor = saved;
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().view, panel) << "the panel is current while the tools choose";
    EXPECT_EQ(asked.back().point, QPoint(20, 30)) << "in the panel's own units";
    EXPECT_EQ(panel->cursor().shape(), Qt::CrossCursor);

    services.setCanvasCursor = [](CPR_WIN *w, QPoint point) {
        asked.push_back({w->view, point});
        return false;
    };
    // The tools now decline, so the cross set before must be taken off the panel, not merely left
    // in place.
    QTest::mouseMove(panel, QPoint(60, 30));
    services.setCanvasCursor = saved;
    EXPECT_EQ(asked.back().point, QPoint(60, 30));
    EXPECT_FALSE(panel->testAttribute(Qt::WA_SetCursor)) << "the panel's own cursor again";
    EXPECT_EQ(panel->cursor().shape(), Qt::ArrowCursor);
}

TEST(PanelLayout, AStretchedPanelAsksForTheWholeSideAndItsOwnDepth) {
    CMeroPanel panel(nullptr);
    panel.m_fixedSize = QSize(150, 400);
    // Stretched upright the width stays 150 and the height asks for 32767; stretched across it is
    // 32767 by 400. Unstretched, the fixed size comes back unchanged.
    EXPECT_EQ(panel.CalcFixedLayout(true, false), QSize(150, 32767));
    EXPECT_EQ(panel.CalcFixedLayout(true, true), QSize(32767, 400));
    EXPECT_EQ(panel.CalcFixedLayout(false, true), QSize(150, 400));
}

} // namespace
