// Drawing, area selection, the object clipboard, typed and re-edited text and the scroll of a
// drag past the edge as a user meets them: "set " commands, mouse and key input on a real
// canvas view with the grid on, and the grabbed pictures checked.
#include "canvas_view_fixture.h"

#include "app/windows/window_commands.h"
#include "canvas/editing/auto_scroll.h"
#include "canvas/editing/mouse_handler.h"
#include "canvas/editing/object_handles.h"
#include "canvas/editing/selection.h"
#include "canvas/editing_hooks.h"
#include "canvas/editing_seams.h"
#include "canvas/set_commands.h"
#include "canvas/text_element.h"
#include "fields/text_string.h"
#include "imaging/imaging_calls.h"
#include "records/field_type_codes.h"
#include "records/window_record.h"
#include "text/text_layer.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include <functional>
#include <initializer_list>
#include <vector>

namespace {

// Opaque black, compared with a whole pixel, alpha included. The area selection test looks for it
// five pixels left of a box's corner, where the marker's frame passes.
constexpr QRgb MARKER_FRAME = 0xFF000000;
// A ColorRef keeps red in its lowest byte, so INK is red 0xC0 with green and blue 0x20, dark
// enough to stand out from the white page.
constexpr ColorRef INK = 0x2020C0, WHITE = 0xFFFFFF;

// Turns page points into real events for the view and reads the outcome from the object list and
// from grabbed pictures. drag() builds on mouse(), which builds on client(), so tests speak in
// page coordinates throughout. is_page() and expect_left_edge() compare with blank, which a test
// must fill from repainted() before it draws anything.
class DrawingOnView : public CanvasViewTest {
protected:
    DrawingOnView() {
        InstallCanvasEditing();
        InstallInPlaceTextEditor();
        BindImagingLibrary();
        InstallTextElements();
        PainterHooks().drawObjectHandles = DrawObjectHandles;
        window.mouseBindings[0].action = MOUSE_ACTION_DRAW;
        window.gridOn = 1;
        // Steps of ten show whether a point was snapped: a press at (21, 22) lands on (20, 20),
        // and one at (203, 148) on (200, 150).
        window.gridStepX = window.gridStepY = 10;
        // The tests bring a cut back with "set undo", so the list has to record its changes.
        window.gpkList->undo_enabled = 1;
        fixed_page(400, 300);
        open(500, 400);
        // Has to come before the next lines, which write through window.currentStyle.
        NewCurrentStyle(&window);
        SetStyleFont(&window, window.currentStyle, "Arial#16#Normal#0#0#0");
        // One ink for the three colours, so a drawn pixel differs from the page whichever of them
        // painted it.
        window.currentStyle->fgc = window.currentStyle->bgc = window.currentStyle->bdc = INK;
        window.currentStyle->line_width = 1;
        // White makes the page colour known in advance; the scrolling test compares with plain
        // white instead of a blank picture.
        if (window.layoutBox) window.layoutBox->background = WHITE;
        show();
    }
    // The clipboard belongs to the application and outlives the fixture, so what a copy step left
    // there must not reach the next test.
    ~DrawingOnView() override { QGuiApplication::clipboard()->clear(); }

    // The origin is read again at each call, so a point still lands right after the origin has
    // changed.
    QPoint client(QPoint page) const {
        return {window.pageOriginX + page.x(), window.pageOriginY + page.y()};
    }
    void mouse(QEvent::Type type, QPoint page) {
        const QPoint at = client(page);
        // Qt reports the buttons as they stand after the event: a release of the only button has
        // none held, while a press, a move and a double click have the left one down.
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, view->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        // sendEvent delivers at once instead of queueing, so the view has handled the event when
        // this returns and the next line can check the result.
        QApplication::sendEvent(view.get(), &event);
    }
    // Goes through the midpoint, so the view sees a move on the way before the final one. From
    // (21, 22) to (79, 58) the first move is at (50, 40). The release repeats the end point.
    void drag(QPoint from, QPoint to) {
        mouse(QEvent::MouseButtonPress, from);
        mouse(QEvent::MouseMove, (from + to) / 2);
        mouse(QEvent::MouseMove, to);
        mouse(QEvent::MouseButtonRelease, to);
    }
    // Walks the list from the bottom up, so a newly added object comes last and back() finds it.
    // Objects in another state, such as those that were cut, stay linked in the list and are
    // passed over here. The pointers still belong to the list.
    std::vector<GpkObject *> live() const {
        std::vector<GpkObject *> out;
        for (GpkObject *o = window.gpkList->first; o; o = o->z_next)
            if (o->state == OBJECT_LIVE) out.push_back(o);
        return out;
    }
    QImage repainted() {
        // repaint() paints immediately, where update() would only queue it, so the grab can't show
        // the state before the last step.
        view->repaint();
        return grabbed();
    }
    // Asks for an exact match with the same pixel of the blank picture, so it holds for whatever
    // the empty page shows at that point, the grid included.
    bool is_page(const QImage &picture, QPoint p) const {
        return page_pixel(picture, p.x(), p.y()) == page_pixel(blank, p.x(), p.y());
    }
    // The box's left edge, between its markers, differs from the blank page.
    void expect_left_edge(const QImage &picture, QPoint top_left,
                          std::initializer_list<int> below) {
        // The numbers are distances down from the top left corner: with (20, 20) and 8 the pixel
        // checked is (20, 28).
        for (int dy : below) {
            const QPoint p(top_left.x(), top_left.y() + dy);
            EXPECT_FALSE(is_page(picture, p)) << p.x() << ", " << p.y();
        }
    }

    // The page before anything was drawn. It stays a null picture in tests that don't set it, and
    // those must not call is_page() or expect_left_edge().
    QImage blank;
};

// One long session in which each step needs the one before. The live objects go from two boxes to
// four after the paste, two after the cut, four after the undo and five with the text.
TEST_F(DrawingOnView, BoxesAreDrawnBandedCopiedCutUndoneAndTextIsTyped) {
    blank = repainted();
    ASSERT_EQ(ApplySetCommands(&window, "set box"), 1);
    // The corners snap to (20, 20) and (80, 60).
    drag(QPoint(21, 22), QPoint(79, 58));
    drag(QPoint(121, 22), QPoint(178, 61));
    std::vector<GpkObject *> boxes = live();
    ASSERT_EQ(boxes.size(), 2u);
    // A box counts both of its edges, so 20 to 80 gives a width of 61 and 20 to 60 a height of 41.
    EXPECT_EQ(QRect(boxes[0]->x, boxes[0]->y, boxes[0]->w, boxes[0]->h), QRect(20, 20, 61, 41));
    EXPECT_EQ(QPoint(boxes[1]->x, boxes[1]->y), QPoint(120, 20));
    QImage picture = repainted();
    save(picture, "drawing_two_boxes");
    // The offsets keep clear of the corners at 0 and 40 and of the middle at 20, where markers may
    // sit, so only the edge itself can make the pixels differ.
    expect_left_edge(picture, QPoint(20, 20), {8, 12, 28, 32});
    expect_left_edge(picture, QPoint(120, 20), {8, 12, 28, 32});
    EXPECT_TRUE(is_page(picture, QPoint(50, 40))) << "an unfilled box";

    ASSERT_EQ(ApplySetCommands(&window, "set select"), 1);
    // The band encloses both boxes completely, which end at x = 180 and y = 60, whether or not its
    // own corners are snapped.
    drag(QPoint(5, 5), QPoint(195, 95));
    EXPECT_EQ(IsObjectSelected(&window, boxes[0]), 1);
    EXPECT_EQ(IsObjectSelected(&window, boxes[1]), 1);
    picture = repainted();
    save(picture, "drawing_banded");
    // The top left and bottom right corner of each box. The pixel checked lies outside the box, so
    // the black there can only come from a selection marker, not from the ink.
    for (QPoint corner : {QPoint(20, 20), QPoint(80, 60), QPoint(120, 20), QPoint(180, 60)})
        EXPECT_EQ(page_pixel(picture, corner.x() - 5, corner.y()), MARKER_FRAME)
            << corner.x() << ", " << corner.y();

    // The keys act on the selection the band has just made, so both boxes are copied together and
    // pasted together by the next line.
    QTest::keyClick(view.get(), Qt::Key_Insert, Qt::ControlModifier);
    QTest::keyClick(view.get(), Qt::Key_Insert, Qt::ShiftModifier);
    // The copies join at the top of the list in the order of their sources, so entries 2 and 3
    // belong to boxes 0 and 1.
    std::vector<GpkObject *> all = live();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(QPoint(all[2]->x, all[2]->y), QPoint(30, 30)) << "one grid step right and down";
    EXPECT_EQ(QPoint(all[3]->x, all[3]->y), QPoint(130, 30));
    picture = repainted();
    save(picture, "drawing_pasted");
    // The sources end at y = 60 and their copies at y = 70. The rows 63 and 65 therefore lie below
    // the old boxes, and ink there proves that the copy was painted.
    expect_left_edge(picture, QPoint(30, 62), {1, 3});
    expect_left_edge(picture, QPoint(130, 62), {1, 3});

    // The paste has moved the selection to the copies, so this cut takes those two and leaves the
    // first boxes alone.
    QTest::keyClick(view.get(), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(live().size(), 2u);
    picture = repainted();
    save(picture, "drawing_cut");
    EXPECT_TRUE(is_page(picture, QPoint(30, 66))) << "the copies are gone";

    // A single undo brings back both objects, since the cut of two boxes counts as one step.
    ASSERT_EQ(ApplySetCommands(&window, "set undo"), 1);
    EXPECT_EQ(live().size(), 4u);
    picture = repainted();
    expect_left_edge(picture, QPoint(30, 62), {1, 3});

    ASSERT_EQ(ApplySetCommands(&window, "set text"), 1);
    mouse(QEvent::MouseButtonPress, QPoint(203, 148));
    mouse(QEvent::MouseButtonRelease, QPoint(203, 148));
    // The click with the text tool opens an editor on the page; without it the key input below
    // would have no widget to go to.
    ASSERT_NE(window.gpkList->edit_control, nullptr);
    QWidget *edit = EditingHooks().textEditorWidget(window.gpkList->edit_control);
    QTest::keyClicks(edit, "abc");
    // Return finishes the typing and turns it into an object. The events are then processed so
    // that work left in the queue is done before the objects are counted.
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
    all = live();
    ASSERT_EQ(all.size(), 5u);
    GpkObject *text = all.back();
    ASSERT_EQ(text->type, G_TEXT);
    EXPECT_EQ(QPoint(text->x, text->y), QPoint(200, 150));
    picture = repainted();
    save(picture, "drawing_text");
    // Counts the pixels that differ from the blank page. The test asks for more than 20 of them
    // instead of an exact picture, because the shape of letters varies with the fonts of the
    // machine.
    int inked = 0;
    for (int y = 150; y < 170; ++y)
        for (int x = 200; x < 240; ++x)
            inked += !is_page(picture, QPoint(x, y));
    EXPECT_GT(inked, 20) << "the letters show at the snapped point";
    // The text hangs down from its point instead of standing on it, so the strip from y = 120 to
    // 144 above it stays blank.
    for (int y = 120; y < 145; ++y)
        EXPECT_TRUE(is_page(picture, QPoint(210, y))) << "nothing above it";
}

TEST_F(DrawingOnView, ADoubleClickOnATextEditsItInPlaceAndOnABoxOpensNothing) {
    blank = repainted();
    ASSERT_EQ(ApplySetCommands(&window, "set box"), 1);
    drag(QPoint(21, 22), QPoint(79, 58));
    ASSERT_EQ(ApplySetCommands(&window, "set text"), 1);
    // Already a grid point, so the text stands exactly here and the later search for ink can start
    // at (200, 150).
    mouse(QEvent::MouseButtonPress, QPoint(200, 150));
    mouse(QEvent::MouseButtonRelease, QPoint(200, 150));
    ASSERT_NE(window.gpkList->edit_control, nullptr);
    QTest::keyClicks(EditingHooks().textEditorWidget(window.gpkList->edit_control), "abc");
    QTest::keyClick(EditingHooks().textEditorWidget(window.gpkList->edit_control), Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(live().size(), 2u);
    GpkObject *text = live().back();
    ASSERT_EQ(text->type, G_TEXT);

    ASSERT_EQ(ApplySetCommands(&window, "set select"), 1);
    // Follows the order in which Qt reports a double click: the second press arrives as a double
    // click event, with a release of its own after it.
    const auto double_click = [&](QPoint at) {
        mouse(QEvent::MouseButtonPress, at);
        mouse(QEvent::MouseButtonRelease, at);
        mouse(QEvent::MouseButtonDblClick, at);
        mouse(QEvent::MouseButtonRelease, at);
        QApplication::processEvents();
    };
    // Two pixels below the box's top edge at y = 20, so the double click is meant for the box and
    // not for the empty page.
    double_click(QPoint(50, 22));
    EXPECT_EQ(window.gpkList->edit_control, nullptr) << "a box has no text to edit";

    // Taken from the object's own position and a little inside it, so that the point falls on the
    // letters.
    double_click(QPoint(text->x + 5, text->y + 8));
    ASSERT_NE(window.gpkList->edit_control, nullptr);
    // Only the concrete widget class gives access to the text; the cast yields null if the editor
    // were of another kind, which the next line catches.
    auto *edit = qobject_cast<QPlainTextEdit *>(
        EditingHooks().textEditorWidget(window.gpkList->edit_control));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("abc"));
    EXPECT_EQ(window.gpkList->edit_object, text);
    const QImage editing = repainted();
    save(editing, "drawing_text_reedited_open");
    // With the old text selected, the first key replaces it. Otherwise "wxyz" would be added to
    // "abc".
    edit->selectAll();
    QTest::keyClicks(edit, "wxyz");
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(window.gpkList->edit_control, nullptr);
    ASSERT_EQ(live().size(), 2u) << "the edited object, no new one";
    ASSERT_NE(text->text, nullptr);
    EXPECT_STREQ(text->text->text, "wxyz");
    const QImage picture = repainted();
    save(picture, "drawing_text_reedited");
    int inked = 0;
    for (int y = 150; y < 170; ++y)
        for (int x = 200; x < 250; ++x)
            inked += !is_page(picture, QPoint(x, y));
    EXPECT_GT(inked, 20) << "the new text shows where the old one was";

    // The drawing, area and link tools take a double click as the select tool does.
    for (const char *command : {"set text", "set area", "set link create", "set box"}) {
        // The tools that create objects must not act on the first press of the double click
        // either: the count stays at two after every command.
        ASSERT_EQ(ApplySetCommands(&window, command), 1) << command;
        double_click(QPoint(text->x + 5, text->y + 8));
        EXPECT_NE(window.gpkList->edit_control, nullptr) << command;
        EXPECT_EQ(window.gpkList->edit_object, text) << command;
        // Closes the editor without typing, so the next command starts with none open and its
        // check can't pass on the editor of the round before.
        EndTextEditing(&window);
        EXPECT_EQ(live().size(), 2u) << command;
    }
}

// Each step a user takes by mouse and keys either changes the page, which then says so until
// the script says it was kept ("modified no"), or only selects and copies.
TEST_F(DrawingOnView, EditingStepsMarkThePageChangedAndSelectingDoesNot) {
    // An ASSERT that fails in here leaves only the lambda, so the loop below still compares the
    // modified flag and reports the step by name.
    const auto type_text = [&](QPoint at) {
        ASSERT_EQ(ApplySetCommands(&window, "set text"), 1);
        mouse(QEvent::MouseButtonPress, at);
        mouse(QEvent::MouseButtonRelease, at);
        ASSERT_NE(window.gpkList->edit_control, nullptr);
        QWidget *edit = EditingHooks().textEditorWidget(window.gpkList->edit_control);
        QTest::keyClicks(edit, "abc");
        QTest::keyClick(edit, Qt::Key_Return);
        QApplication::processEvents();
    };
    struct Step {
        const char *name;
        std::function<void()> act;
        bool changes;
    };
    // The order matters: a step works on what the earlier ones left, such as the selection made by
    // the click or the copy made by the paste.
    const Step steps[] = {
        {"draw a box",
         [&] {
             ASSERT_EQ(ApplySetCommands(&window, "set box"), 1);
             drag(QPoint(21, 22), QPoint(79, 58));
         },
         true},
        {"click it",
         [&] {
             ASSERT_EQ(ApplySetCommands(&window, "set select"), 1);
             // The box has no fill, so the click goes to its left edge at x = 20.
             mouse(QEvent::MouseButtonPress, QPoint(20, 40));
             mouse(QEvent::MouseButtonRelease, QPoint(20, 40));
         },
         false},
        {"move it by its edge", [&] { drag(QPoint(35, 20), QPoint(55, 40)); }, true},
        {"resize it by its corner",
         [&] {
             // Read afresh because the box has just been moved. The last pixel is at x + w - 1,
             // and pulling it 20 further in both directions turns 61 by 41 into 81 by 61.
             const GpkObject *box = live().front();
             const QPoint corner(box->x + box->w - 1, box->y + box->h - 1);
             drag(corner, corner + QPoint(20, 20));
         },
         true},
        {"copy it", [&] { QTest::keyClick(view.get(), Qt::Key_Insert, Qt::ControlModifier); },
         false},
        {"paste it", [&] { QTest::keyClick(view.get(), Qt::Key_Insert, Qt::ShiftModifier); }, true},
        {"cut the copy", [&] { QTest::keyClick(view.get(), Qt::Key_Delete, Qt::ShiftModifier); },
         true},
        {"undo the cut", [&] { ASSERT_EQ(ApplySetCommands(&window, "set undo"), 1); }, true},
        {"type a text", [&] { type_text(QPoint(203, 148)); }, true},
    };
    for (const Step &step : steps) {
        // Clears the flag before the step, so that the check after it speaks of this step alone.
        ASSERT_EQ(KelCommandParser(&window, "modified no"), 1) << step.name;
        step.act();
        EXPECT_EQ(window.IsModified(), step.changes) << step.name;
    }
    const std::vector<GpkObject *> made = live();
    ASSERT_EQ(made.size(), 3u) << "the box, its copy back from the cut and the text";
    EXPECT_NE(QPoint(made[0]->x, made[0]->y), QPoint(20, 20)) << "moved";
    EXPECT_EQ(QSize(made[0]->w, made[0]->h), QSize(81, 61)) << "resized";
    EXPECT_EQ(made[2]->type, G_TEXT);
}

// The field tool draws the chosen kind of field across the dragged box.
TEST_F(DrawingOnView, ATextFieldIsDrawnAcrossTheDraggedBox) {
    // The kind of field is chosen first and the tool second; the drag then uses both.
    ASSERT_EQ(ApplySetCommands(&window, "set field text"), 1);
    ASSERT_EQ(ApplySetCommands(&window, "set field"), 1);
    drag(QPoint(41, 52), QPoint(199, 79));
    std::vector<GpkObject *> made = live();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->field_type, FIELD_TEXT);
    // The corners snap to (40, 50) and (200, 80). A field's size is the plain difference, 160 by
    // 30, without the extra pixel that a drawn box has.
    EXPECT_EQ(QRect(made[0]->x, made[0]->y, made[0]->w, made[0]->h), QRect(40, 50, 160, 30));
}

TEST_F(DrawingOnView, ADragPastTheRightEdgeScrollsTwoGridStepsAtATime) {
    fixed_page(1000, 300);
    // The page was widened after the view had been opened, so the scroll ranges must be worked out
    // again before there is anywhere to scroll to.
    view->RecalcScrollSizes(&document);
    QApplication::processEvents();
    const QRect shown = view->clientRect();
    ASSERT_LT(shown.width(), 1000);
    ASSERT_EQ(view->scrollPosition(), QPoint(0, 0));
    ASSERT_EQ(ApplySetCommands(&window, "set box"), 1);
    mouse(QEvent::MouseButtonPress, QPoint(100, 100));
    QCursor::setPos(view->mapToGlobal(QPoint(200, 100)));
    QApplication::processEvents(); // the toolkit's own move to the new cursor position
    // mouse() adds the page origin, so it is taken off here to make the event's x match the cursor
    // at 200 in the view.
    mouse(QEvent::MouseMove, QPoint(200 - window.pageOriginX, 100));
    EXPECT_EQ(view->scrollPosition(), QPoint(0, 0)) << "inside the view nothing scrolls";
    EXPECT_EQ(view->m_autoScrollTimer, 0);

    QPoint outside;
    // Moves the real cursor and sends an event for the same place. The point is in view
    // coordinates, beyond the right edge, so the event is built here instead of by mouse(), which
    // expects page points.
    const auto move_outside = [&](int beyond) {
        outside = QPoint(shown.width() + beyond, 100);
        QCursor::setPos(view->mapToGlobal(outside));
        QApplication::processEvents();
        QMouseEvent event(QEvent::MouseMove, outside, view->mapToGlobal(outside), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &event);
    };
    move_outside(1);
    // Two grid steps of ten, although the pointer is only just outside: the distance doesn't set
    // the speed.
    EXPECT_EQ(view->scrollPosition().x(), 20);
    EXPECT_EQ(view->m_autoScrollTimer, 1) << "the timer repeats the move while outside";
    // Each further move while the pointer stays out scrolls on; the point follows the edge.
    QPoint p(500, 50);
    // Called directly instead of waiting for the timer. It scrolls from 20 to 40, returns 1, and
    // replaces the point's x of 500 while leaving its y at 50.
    EXPECT_EQ(AutoScrollDuringDrag(&window, QPoint(100, 100), &p), 1);
    EXPECT_EQ(view->scrollPosition().x(), 40);
    EXPECT_EQ(p, QPoint(20 + shown.width(), 50));
    EXPECT_EQ(view->m_autoScrollTimer, 1);
    EXPECT_EQ(view->scrollPosition().y(), 0);
    QMouseEvent release(QEvent::MouseButtonRelease, outside, view->mapToGlobal(outside),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &release);
    std::vector<GpkObject *> boxes = live();
    ASSERT_EQ(boxes.size(), 1u);
    // The start of the box keeps its place on the page although the view has scrolled by 40 since
    // the press.
    EXPECT_EQ(boxes[0]->x, 100);
    EXPECT_GT(boxes[0]->x + boxes[0]->w, shown.width()) << "the box reaches the scrolled part";
    const QImage picture = repainted();
    save(picture, "drawing_scrolled_box");
    // The box runs to the edge of the scrolled view: its top edge shows near the right.
    const int near_right = boxes[0]->x + boxes[0]->w - 30;
    // Thirty pixels before the right end the top edge shows ink, and ten pixels lower the page is
    // white again, so the line is thin and the box unfilled.
    EXPECT_NE(page_pixel(picture, near_right, boxes[0]->y), qRgb(255, 255, 255));
    EXPECT_EQ(page_pixel(picture, near_right, boxes[0]->y + 10), qRgb(255, 255, 255));
}

} // namespace
