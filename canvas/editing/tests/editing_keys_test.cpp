/*
 * Sends keys and mouse events to a canvas view inside a main window and checks how objects are
 * selected, moved and repainted and what the script hears. A script procedure, set as the window's
 * mouse procedure, stores the event and text of its latest call in global script variables, which
 * the tests read back. Tests place objects first, act through key() or the mouse, and then look at
 * the selection, the objects, the status pane or a picture. The frame owns the view and the status
 * bar, while the window only points at them, so those pointers are cleared before the frame is
 * destroyed.
 */
#include "app/tests/view/canvas_view_fixture.h"
#include "app/tests/windows/window_test_support.h"
#include "script_variables.h"

#include "app/windows/window_messages.h"
#include "canvas/editing/mouse_handler.h"
#include "canvas/editing/refresh_deferral.h"
#include "canvas/editing/selection.h"
#include "canvas/editing/status_panes.h"
#include "canvas/editing_seams.h"
#include "platform/gui/control_bars.h"

#include "engine/runscript.h"

#include <QMainWindow>

#include <algorithm>
#include <vector>

namespace {

// The text to check arrives as the fourth argument and the event name as the third; the others are
// only there to match the call. Each call overwrites both variables, so a test sees the last event
// and not a history.
const char *const key_procedure_text =
    "function ek_proc\nargument w, t, e, txt, area, x, y, mods, m9, m10\nbegin\n"
    "ek_calls = ek_calls + 1\nek_event = e\nek_text = txt\nreturn yes\nend";

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint) ++paints;
        // False lets the event go on to the widget, so counting doesn't stop the painting.
        return false;
    }
};

class EditingKeys : public CanvasViewTest {
protected:
    EditingKeys() {
        InstallCanvasEditing();
        EXPECT_EQ(RunScriptText(key_procedure_text, 0), 1);
        // These variables live in the script engine and outlast a test, so they are emptied to
        // keep an earlier test's event from satisfying a check.
        RunScriptText("ek_calls = 0\nek_event = \"\"\nek_text = \"\"", 0);
        window.scriptObject = script_object("ek_window");
        // A copy made by the engine, which the destructor has to give back with engine_free.
        window.mouseProc = engine_text_copy("ek_proc");
        window.tool = CANVAS_TOOL_SELECT;
        fixed_page(400, 300);
        bar = new PaneStatusBar;
        bar->set_indicators(2);
        bar->set_pane_info(1, 0, 0, 200);
        frame.setStatusBar(bar);
        window.statusBar = bar;
        frame.resize(500, 400);
        frame.setCentralWidget(open(400, 300));
        // setCentralWidget has taken the view over, so the fixture's own pointer must let go or
        // the view would be deleted twice.
        view.release(); // the frame owns the view now
        canvas = static_cast<CMeroCanvasView *>(frame.centralWidget());
        // Position and size share pane 1, which is why the pane's text joins them as "10,20 -
        // 100x50".
        canvas->m_positionPane = canvas->m_sizePane = 1;
        window.frame = &frame;
    }
    // The frame is a member, so it is destroyed after this body but before the base class. The
    // window's pointers to the frame, bar and view are cleared here so that the base class doesn't
    // meet them dangling.
    ~EditingKeys() override {
        ReleaseEventArgs(&window);
        engine_free(window.mouseProc);
        window.mouseProc = nullptr;
        window.statusBar = nullptr;
        window.frame = nullptr;
        window.view = window.activeView = nullptr;
    }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(canvas, k, modifiers);
    }
    GpkObject *selected() const { return window.gpkList->selection; }
    // Moves go through the corner points, which the plain boxes lack.
    GpkObject *movable_box(int x, int y, int w, int h) {
        GpkObject *o = box(x, y, w, h, 0);
        o->points = NewPointArray(2);
        o->dev_points = NewPointArray(2);
        o->count = 2;
        // Two points as x and y in turn, hence four numbers for a count of 2. The far corner is x
        // + w and y + h, and the device points start out equal to the page points.
        const std::int32_t corners[4] = {x, y, x + w, y + h};
        std::copy(corners, corners + 4, o->points);
        std::copy(corners, corners + 4, o->dev_points);
        return o;
    }

    QMainWindow frame;
    PaneStatusBar *bar = nullptr;
    CMeroCanvasView *canvas = nullptr;
};

TEST_F(EditingKeys, EscClearsTheSelectionAndTellsTheScript) {
    GpkObject *a = box(10, 20, 100, 50, 0x0000FF);
    AddToSelection(&window, a, 0);
    key(Qt::Key_Escape);
    EXPECT_EQ(selected(), nullptr);
    EXPECT_EQ(text_of("ek_event"), "keydown");
    EXPECT_EQ(text_of("ek_text"), "ESC");
}

TEST_F(EditingKeys, TabWalksUpTheSideAndWrapsShiftTabWalksDown) {
    // The locked object and the one on side 2 are there to be passed over: the walk knows only a
    // and b, in the order they were added.
    GpkObject *locked = box(0, 0, 5, 5, 0);
    locked->lock = LOCK_LOCKED;
    GpkObject *a = box(10, 20, 100, 50, 0);
    GpkObject *panel = box(0, 0, 5, 5, 0);
    panel->side = 2;
    GpkObject *b = box(150, 20, 30, 30, 0);
    key(Qt::Key_Tab);
    EXPECT_EQ(selected(), a);
    EXPECT_EQ(text_of("ek_text"), "area");
    EXPECT_EQ(window.tool, CANVAS_TOOL_SELECT);
    key(Qt::Key_Tab);
    EXPECT_EQ(selected(), b);
    key(Qt::Key_Tab); // past the top: from the bottom again
    EXPECT_EQ(selected(), a);
    // Qt reports Tab with Shift as a key of its own, Key_Backtab. From a, the lowest, the walk
    // down wraps to b at the top.
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(selected(), b);
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(selected(), a);
}

TEST_F(EditingKeys, TheZoomToolsPressesAndAnyHoverGoToTheScriptWithTheToolsName) {
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    const QPoint at(window.pageOriginX + 30, window.pageOriginY + 40);
    // The pointer comes onto the view first: the script hears it enter.
    QTest::mouseMove(canvas, at - QPoint(5, 5));
    // A hover reaches the script under the name of the current tool, here "box" for tool 2, with
    // no button pressed.
    window.tool = 2;
    QTest::mouseMove(canvas, at);
    EXPECT_EQ(text_of("ek_event"), "mousemove");
    EXPECT_EQ(text_of("ek_text"), "box");
    window.tool = CANVAS_TOOL_ZOOM;
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(text_of("ek_event"), "lbtndown");
    EXPECT_EQ(text_of("ek_text"), "zoom");
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(text_of("ek_event"), "lbtnup");
}

TEST_F(EditingKeys, DeleteAloneChangesNothing) {
    GpkObject *a = box(10, 20, 100, 50, 0);
    AddToSelection(&window, a, 0);
    // Delete without Shift is no cut, so the object stays both selected and live.
    key(Qt::Key_Delete);
    EXPECT_EQ(selected(), a);
    EXPECT_EQ(a->state, OBJECT_LIVE);
}

TEST_F(EditingKeys, ArrowsMoveTheSelectionAndFakeLockedObjectsByTheGrid) {
    GpkObject *a = movable_box(10, 20, 100, 50);
    GpkObject *fake = movable_box(200, 200, 10, 10);
    // This object is not selected, yet it must move along with the selection.
    fake->lock = LOCK_FAKE;
    AddToSelection(&window, a, 0);
    window.gridOn = 1;
    window.gridStepX = window.gridStepY = 10;
    key(Qt::Key_Right);
    EXPECT_EQ(a->x, 20);
    EXPECT_EQ(fake->x, 210);
    EXPECT_EQ(text_of("ek_text"), "move");
    // With Ctrl an arrow goes ten grid steps: from 20 to 120 at a step of ten.
    key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(a->y, 120);
    EXPECT_EQ(window.tool, CANVAS_TOOL_SELECT);
}

TEST_F(EditingKeys, AfterTabTheFrameShowsTheSelectionInItsPane) {
    box(10, 20, 100, 50, 0x00C000);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    key(Qt::Key_Tab);
    EXPECT_EQ(bar->pane_text(1), "10,20 - 100x50");
    QApplication::processEvents();
    const QImage picture = frame.grab().toImage();
    save(picture, "editing_tab_status");
    EXPECT_FALSE(picture.isNull());
}

TEST_F(EditingKeys, ThreeChangesWithRefreshOffArePaintedOnceWhenItIsOn) {
    GpkObject *o[3] = {box(10, 10, 40, 40, 0x0000FF), box(60, 10, 40, 40, 0x0000FF),
                       box(110, 10, 40, 40, 0x0000FF)};
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    // Lets the paints of the first showing pass before the counter is installed, or they would be
    // counted too.
    QApplication::processEvents();
    PaintCounter counter;
    canvas->installEventFilter(&counter);
    // Red is in the low byte, so these are green, blue and yellow, as the expected pixels below
    // spell out.
    const ColorRef colours[3] = {0x0000FF00, 0x00FF0000, 0x0000FFFF};
    RefreshOff();
    for (int i = 0; i < 3; ++i) {
        o[i]->bgc = o[i]->bdc = colours[i];
        InvalidateObject(&window, o[i]);
    }
    // The three invalidations would be painted here if they weren't held back; a count of 0 shows
    // that they are.
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
    RefreshOn();
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 1);
    QApplication::processEvents();
    const QImage picture = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
    save(picture, "editing_refresh");
    const QRgb expected[3] = {qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 0)};
    // The samples at x = 30, 80 and 130 are the middles of the three boxes, which are 40 wide and
    // start at 10, 60 and 110.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(page_pixel(picture, 30 + 50 * i, 30), expected[i]) << i;
    canvas->removeEventFilter(&counter);
}

TEST_F(EditingKeys, AForcedSelectionNearTheVisibleLeftEdgeScrollsThere) {
    fixed_page(3000, 300);
    canvas->RecalcScrollSizes(&document);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    canvas->ScrollToPoint(QPoint(1000, 0));
    // The page position at the left edge of the view: the scroll position less the margin.
    const int left = canvas->scrollPosition().x() - window.marginX;
    GpkObject *inside = box(left + 4, 50, 40, 40, 0);
    // One pixel decides: a box 4 from the visible edge leaves the view where it is, and one 3 from
    // it makes the view scroll.
    GpkObject *near_edge = box(left + 3, 50, 40, 40, 0);
    AddToSelection(&window, inside, SELECT_FORCED_ALONE);
    EXPECT_EQ(canvas->scrollPosition().x() - window.marginX, left);
    AddToSelection(&window, near_edge, SELECT_FORCED_ALONE);
    EXPECT_NE(canvas->scrollPosition().x() - window.marginX, left);
}

} // namespace
