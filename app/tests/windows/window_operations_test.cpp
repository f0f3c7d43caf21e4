/*
 * Exercises the operations of a window record on real Qt widgets: showing, sizing, text selection,
 * panels, docked bars and mode switches. The fixture supplies a record with an 800 by 600 frame,
 * and each test sets the record's fields to choose the case before calling the operation. Results
 * are read from both the record and the widgets, since the two have to agree. Widgets that a test
 * creates itself must be detached from the record if they die before the fixture is torn down.
 */
#include "window_operations_fixture.h"

#include "app/windows/int_range.h"
#include "app/windows/window_messages.h"
#include "engine/script_values.h"
#include "records/cpr_field.h"

#include "engine/kelgen.h"
#include "platform/gui/control_bars.h"
#include "platform/gui/splitter.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

namespace {

TEST_F(WindowOperations, ShowRestoresAMinimisedWindowWithoutAskingTheMapProcedure) {
    set_text(record->mapProc, "wo_map");
    frame->showMinimized();
    ASSERT_TRUE(frame->isMinimized());
    EXPECT_EQ(record->Show(), 1);
    EXPECT_FALSE(frame->isMinimized());
    // Restoring from the minimised state skips the map procedure; only showing a hidden window, as
    // below, runs it.
    EXPECT_EQ(value_int(find_variable("wo_map_runs")), 0);
    EXPECT_EQ(record->shown, 1);

    EXPECT_EQ(record->Hide(), 1);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(record->Show(), 1);
    EXPECT_EQ(value_int(find_variable("wo_map_runs")), 1);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(record->Show(), 1);
    EXPECT_EQ(value_int(find_variable("wo_map_runs")), 1) << "shown already";
    // A closed record refuses both operations, even though its frame still exists.
    record->closed = 1;
    EXPECT_EQ(record->Show(), 0);
    EXPECT_EQ(record->Minimize(), 0);
}

TEST_F(WindowOperations, SelectionCaretAndProperties) {
    QPlainTextEdit *view = make_text_window("one\ntwo");
    // Without a selection the result is null rather than an empty text.
    EXPECT_EQ(record->Selected(), nullptr);
    QTextCursor cursor = view->textCursor();
    cursor.setPosition(2);
    // Positions 2 to 6 of "one\ntwo" cover the "e", the line break and "tw"; the break comes back
    // as carriage return and line feed.
    cursor.setPosition(6, QTextCursor::KeepAnchor);
    view->setTextCursor(cursor);
    char *selected = record->Selected();
    ASSERT_NE(selected, nullptr);
    EXPECT_STREQ(selected, "e\r\ntw");
    // The selected text is an engine allocation handed to the caller.
    engine_free(selected);
    // The caret stands at 6 in the document, and the one break before it adds 1.
    EXPECT_EQ(record->GetCaretPosition(), 7) << "line breaks count two";

    Symbol *zoom = make_int(150);
    EXPECT_EQ(record->SetProperty(5, zoom), 1);
    EXPECT_EQ(record->zoomX, 150);
    // Property numbers 9 and 0 are not accepted, so the call answers 0.
    EXPECT_EQ(record->SetProperty(9, zoom), 0);
    EXPECT_EQ(record->SetProperty(0, zoom), 0);
    free_value(zoom);

    // The edit view and its selection are still there; the window kind alone decides that neither
    // is consulted.
    record->kind = WINDOW_CANVAS;
    EXPECT_EQ(record->GetCaretPosition(), 0);
    EXPECT_EQ(record->Selected(), nullptr);
    EXPECT_EQ(record->Activate(3), 1);
}

TEST_F(WindowOperations, PanelsTakeTheirSizeAndTheRestGoesToThePage) {
    StaticSplitter splitter(1, 2, frame.get());
    record->panelSide = 2; // left
    record->panelSize = 150;
    record->LayoutPanel(&splitter, 800, 600);
    EXPECT_EQ(splitter.column_ideal(0), 150);
    // The page gets 644, six less than the 650 that 800 - 150 would leave.
    EXPECT_EQ(splitter.column_ideal(1), 644);
    record->panelSide = 1; // right
    record->LayoutPanel(&splitter, 800, 600);
    EXPECT_EQ(splitter.column_ideal(0), 644);
    EXPECT_EQ(splitter.column_ideal(1), 150);

    std::int32_t rect[4];
    // Elements 0 and 2 are the left and right edges. The panel is on the right, so it spans the
    // last 150 pixels of the frame's client width.
    record->GetPanelRect(rect);
    QRect client = frame->contentsRect();
    EXPECT_EQ(rect[0], client.width() - 150);
    EXPECT_EQ(rect[2], client.width());
    record->panelSize = 0;
    record->GetPanelRect(rect);
    EXPECT_EQ(rect[2], 0) << "no panel";

    frame->show();
    splitter.show();
    // The page is a local variable, so closing the splitter may only drop the record's pointers to
    // it, not delete it.
    QWidget page;
    record->activeView = record->panelView = &page;
    record->CloseSplitter();
    EXPECT_FALSE(splitter.isVisible());
    EXPECT_EQ(record->activeView, nullptr);
    EXPECT_EQ(record->panelView, nullptr);
}

TEST_F(WindowOperations, ADraggedPanelSizeNeedsTheProceduresConsent) {
    StaticSplitter splitter(1, 2);
    splitter.resize(800, 600);
    record->panelSide = 2;
    record->panelSize = 150;
    // Gives the first column 220 while the record still says 150, which is the state a drag leaves
    // behind.
    splitter.set_column_info(0, 220, 0);
    splitter.set_column_info(1, 400, 0);
    splitter.recalc_layout();
    // The laid-out size is read back rather than assumed to be 220.
    int dragged = splitter.column_size(0);
    ASSERT_NE(dragged, 150);

    // The procedure receives the dragged size as y and refuses it, so the record keeps its 150.
    define_procedure("wo_depth", "begin\nwo_depth_y = y\nreturn no\nend");
    set_text(record->mouseBindings[0].function, "wo_depth");
    record->SyncPanelSize(&splitter);
    EXPECT_EQ(record->panelSize, 150);
    EXPECT_EQ(value_int(find_variable("wo_depth_y")), dragged);

    engine_free(record->mouseBindings[0].function);
    // The pointer must be cleared after the free, or the next sync would read released text.
    record->mouseBindings[0].function = nullptr;
    record->SyncPanelSize(&splitter);
    EXPECT_EQ(record->panelSize, dragged) << "without a function the size is taken";
}

TEST_F(WindowOperations, ADockedPanelIsShownHiddenAndSizedInItsFrame) {
    QMainWindow main;
    main.setCentralWidget(new QWidget);
    main.resize(800, 600);
    main.show();
    auto *content = new QWidget;
    auto *bar =
        new ControlBar(&main, content, CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT, 0xE805, "window");
    bar->hide();
    // With no frame on the record, the operations work on the bar held in the dialog field.
    record->frame = nullptr;
    record->kind = WINDOW_DIALOG;
    record->subtype = SUBTYPE_DOCKED_PANEL;
    record->dialog = bar;
    EXPECT_EQ(record->Show(), 1);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(record->shown, 1);

    // The dock side decides which dimension counts: on the left it is the width, and the requested
    // height of 90 gives way to the central widget's height.
    ASSERT_EQ(main.dockWidgetArea(bar), Qt::LeftDockWidgetArea);
    EXPECT_EQ(record->Resize(230, 90), 1);
    // The main window lays out its docks through events, so these must run before measuring.
    QApplication::processEvents();
    EXPECT_EQ(bar->width(), 230) << "docked at the side, the width is the bar's depth";
    EXPECT_EQ(bar->height(), main.centralWidget()->height());

    bar->float_at(QPoint(40, 40));
    EXPECT_EQ(record->Resize(210, 120), 1);
    EXPECT_EQ(bar->size(), QSize(210, 120)) << "floating, its frame takes the size";

    EXPECT_EQ(record->Hide(), 1);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(record->shown, 0);
    // The main window destroys the bar when this test ends, while the record lives on until
    // teardown, so the pointer is cleared first.
    record->dialog = nullptr;
}

// Moves and sizes at the ends of the int range are held to what a display shows.
TEST_F(WindowOperations, MovesAndSizesAtTheEndsOfTheIntRangeAreHeld) {
    EXPECT_EQ(record->Move(INT32_MIN, INT32_MAX), 1);
    EXPECT_EQ(frame->pos(), QPoint(-COORDINATE_LIMIT, COORDINATE_LIMIT));
    // Width is held to its own limit first, then height is cut to the area limit divided by that
    // width.
    EXPECT_EQ(record->Resize(INT32_MAX, INT32_MAX), 1);
    EXPECT_EQ(frame->size(), QSize(EXTENT_LIMIT, int(WINDOW_AREA_LIMIT / EXTENT_LIMIT)))
        << "the height gives way to the area limit";
    // A negative extent becomes 0, whereas a negative position is allowed down to the coordinate
    // limit.
    EXPECT_EQ(record->Resize(INT32_MIN, 20), 1);
    EXPECT_EQ(frame->size(), QSize(0, 20));
}

// A frame that is no frame window holds no bars or panes: only the record's views move.
TEST_F(WindowOperations, ModeSwitchesInAFrameWithoutBarsOnlyMoveTheRecordsViews) {
    // A QPointer turns null when its widget is deleted, which lets the end of the test tell the
    // deleted view from the surviving one.
    QPointer<QWidget> design_view = new QWidget(frame.get());
    QPointer<QWidget> input_view = new QWidget(frame.get());
    record->frameRelation = FRAME_RELATION_IN_PARENT;
    record->activeView = record->view = design_view;
    record->inputView = input_view;
    // A panel size is set, yet entering input mode creates no panel in this kind of frame.
    record->panelSize = 100;
    record->EnterInputMode();
    EXPECT_EQ(record->mode, MODE_INPUT);
    EXPECT_EQ(record->view, input_view);
    EXPECT_EQ(record->activeView, input_view);
    EXPECT_EQ(record->panel, nullptr);
    EXPECT_EQ(record->panelView, nullptr);
    // Leaving input mode clears all three view pointers; the design view is not put back, although
    // the widget still exists.
    record->EnterDesignMode();
    EXPECT_EQ(record->mode, MODE_DESIGN);
    EXPECT_EQ(record->activeView, nullptr);
    EXPECT_EQ(record->view, nullptr);
    EXPECT_EQ(record->inputView, nullptr);
    // The input view is scheduled for deferred deletion, so the posted event has to be delivered
    // before the pointer can turn null.
    QCoreApplication::sendPostedEvents(input_view, QEvent::DeferredDelete);
    EXPECT_TRUE(input_view.isNull()) << "the input view is deleted";
    EXPECT_FALSE(design_view.isNull());
}

} // namespace
