// The grid view's input: selecting with the pointer, cell tips, committing typed text, the
// keys with and without an open edit, resizing columns and rows by their title borders, and
// what the user sees afterwards.
#include "grid_view_fixture.h"

#include "calc/view/table_edit.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "platform/gui/cursors.h"
#include "platform/gui/input_state.h"
#include "records/window_record.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <string>

namespace {

// Sends a live grid view the pointer, key, wheel and help events a user would cause, then checks
// the document, the view's fields and the pixels that result. open() must come first in a test,
// since the other helpers work on the view and sheet it makes. mouse() turns a point in view
// coordinates into a Qt event, and centre() takes such points from the view's own cell rectangles,
// so tests need not know pixel sizes. Typed text goes through type_into(), which opens the cell's
// editor and commits. Row 0 and column 0 are the titles; data cells start at 1.
class GridInput : public GridViewFixture {
protected:
    CTableView &open(int columns = 6, int rows = 8, int width = 400, int height = 300) {
        CTableView &v = make_view(columns, rows, width, height);
        // The field gets its window record only after the view exists. The tip test switches tips
        // off through this record.
        sheet.field.window = script_window("calc_grid_input", WINDOW_TEXT);
        return v;
    }
    EdgeRect rect(int column, int row) {
        EdgeRect r;
        // The result is ignored: for a cell beyond the client area GetCellRect returns false but
        // still fills the rectangle.
        view->GetCellRect(CellPosition{column, row}, &r);
        return r;
    }
    QPoint centre(int column, int row) {
        const EdgeRect r = rect(column, row);
        return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The held buttons follow from the event type and pressed_. A press carries its button, a
        // release carries none, and a move carries the button only between the two, which is what
        // tells a drag from plain hovering.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease       ? Qt::NoButton
                                      : type == QEvent::MouseMove && !pressed_ ? Qt::NoButton
                                                                               : button;
        QMouseEvent event(type, at, view->mapToGlobal(at), button, held, modifiers);
        QApplication::sendEvent(view.get(), &event);
        // Updated after the event is delivered, so the flag describes the state the next event
        // starts from.
        if (type == QEvent::MouseButtonPress) pressed_ = true;
        if (type == QEvent::MouseButtonRelease) pressed_ = false;
    }
    void press(QPoint at) { mouse(QEvent::MouseButtonPress, at); }
    void move(QPoint at) { mouse(QEvent::MouseMove, at); }
    void release(QPoint at) { mouse(QEvent::MouseButtonRelease, at); }
    bool selected(int column, int row) { return cell(column, row).selected != 0; }
    void set_function(const char *name) { sheet.field.function.reset(engine_text_copy(name)); }
    // Types the text over the cell's selected text and commits it with Enter.
    int type_into(int column, int row, const char *text) {
        view->StartEdit(column, row);
        // A missing editor fails the test but does not end it, so the function leaves with -1,
        // which matches neither result the tests expect from a commit (1 stored, 2 refused).
        EXPECT_TRUE(view->editor);
        if (!view->editor) return -1;
        // Typing replaces the selected text. Typing nothing would leave the old text in place, so
        // an empty string is entered by deleting the selection with Backspace.
        if (*text)
            QTest::keyClicks(view->editor, text);
        else
            QTest::keyClick(view->editor, Qt::Key_Backspace);
        return view->CommitEdit(13);
    }
    // The x of a column's right border, taken from its title cell in row 0, where the resize tests
    // grab it.
    int border_x(int column) { return rect(column, 0).right; }

    // True between a press and its release. It outlives single mouse() calls, so a test that
    // leaves out the release turns its later moves into drags.
    bool pressed_ = false;
};

TEST_F(GridInput, APressSelectsTheSheetARowOrACell) {
    open();
    // The corner cell where both titles meet selects the whole sheet; the next press on a row
    // title has to clear that state again.
    press(centre(0, 0));
    release(centre(0, 0));
    EXPECT_EQ(doc().selectAll, 1);

    press(centre(0, 3));
    release(centre(0, 3));
    EXPECT_EQ(doc().selectAll, 0);
    for (int c = 0; c < doc().columnCount; ++c)
        EXPECT_TRUE(selected(c, 3)) << c;
    EXPECT_FALSE(selected(1, 2));
    // A selected row counts its title cell too, so the list holds columnCount entries. The exact
    // size also shows that nothing is entered twice or left over from the whole-sheet selection.
    EXPECT_EQ(doc().selection.size(), std::size_t(doc().columnCount));

    press(centre(2, 4));
    release(centre(2, 4));
    EXPECT_TRUE(selected(2, 4));
    EXPECT_FALSE(selected(0, 3));
    EXPECT_EQ(view->current, (CellPosition{2, 4}));
}

TEST_F(GridInput, DraggingBackShrinksTheBlockAndRedrawsAtOnce) {
    open();
    // The press anchors the block at (1, 1). At (3, 2) it covers columns 1 to 3 of rows 1 and 2;
    // after the move back to (2, 2) only columns 1 and 2 remain, so (3, 1) and (3, 2) must both be
    // released.
    press(centre(1, 1));
    move(centre(3, 2));
    for (int c = 1; c <= 3; ++c)
        for (int r = 1; r <= 2; ++r)
            EXPECT_TRUE(selected(c, r)) << c << "," << r;
    EXPECT_EQ(at(picture(), centre(3, 2).x(), centre(3, 2).y()), 0u);
    move(centre(2, 2));
    release(centre(2, 2));
    EXPECT_FALSE(selected(3, 1));
    EXPECT_FALSE(selected(3, 2));
    EXPECT_TRUE(selected(2, 2));
    // Drawn straight into the window: the picture shows it before any repaint.
    EXPECT_EQ(at(picture(), centre(3, 2).x(), centre(3, 2).y()), 0xFFFFFFu);
    EXPECT_EQ(at(picture(), centre(2, 2).x(), centre(2, 2).y()), 0u);
}

TEST_F(GridInput, ADragFromARowTitleWaitsForTheTitleColumn) {
    open();
    // The drag starts on a title, so it selects whole rows. While the pointer is over data cells,
    // here (3, 4), the selection stays at row 2; back in column 0 at row 4 it grows to rows 2 to 4
    // in one step.
    press(centre(0, 2));
    move(centre(3, 4));
    EXPECT_FALSE(selected(3, 4));
    EXPECT_FALSE(selected(0, 4));
    EXPECT_TRUE(selected(3, 2));
    move(centre(0, 4));
    release(centre(0, 4));
    for (int r = 2; r <= 4; ++r)
        for (int c = 0; c < doc().columnCount; ++c)
            EXPECT_TRUE(selected(c, r)) << c << "," << r;
    EXPECT_FALSE(selected(1, 5));
}

TEST_F(GridInput, DraggingOverAWholeRowLeavesItSelected) {
    open();
    press(centre(0, 3));
    release(centre(0, 3));
    // A block begun at (1, 1) beside the row, dragged over it and back.
    doc().AddToSelection({1, 1});
    // The anchor is placed by hand because a press on (1, 1) would clear the selected row, as a
    // plain click on a cell does.
    doc().currentColumn = doc().anchorColumn = 1;
    doc().currentRow = doc().anchorRow = 1;
    // SelectCellsAt is called directly: no button is down, so move() would only hover. The block
    // now spans (1, 1) to (2, 4) and runs across row 3.
    view->SelectCellsAt(centre(2, 4).x(), centre(2, 4).y(), 3);
    EXPECT_TRUE(selected(2, 4));
    view->SelectCellsAt(centre(2, 2).x(), centre(2, 2).y(), 3);
    // The block has shrunk to (1, 1) to (2, 2). Row 4 is released, but the cells of row 3 stay
    // selected because their whole row was selected before the block crossed it.
    EXPECT_TRUE(selected(2, 3));
    EXPECT_TRUE(selected(1, 3));
    EXPECT_FALSE(selected(2, 4));
    EXPECT_TRUE(selected(2, 2));
}

TEST_F(GridInput, CompactTipTexts) {
    struct Case {
        const char *text;
        std::string shown;
    };
    // The cases drop the markers "lot#" and "not#" wherever they stand, and cut the text at its
    // first line break, adding "...". A "\r\n" pair counts as one break, so no stray "\r" is left
    // before the dots.
    const Case cases[] = {
        {"short", "short"},
        {"lot#1 of 3", "1 of 3"},
        {"first line\r\nsecond", "first line..."},
        {"first\nsecond", "first..."},
        {"a not#b lot#c", "a b c"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CTableView::CompactTipText(c.text), c.shown) << c.text;
    const std::string long_text(300, 'x');
    const std::string shown = CTableView::CompactTipText(long_text.c_str());
    // The limit includes the dots: 124 characters of the text plus "..." make 127.
    EXPECT_EQ(shown.size(), 127u);
    EXPECT_EQ(shown.substr(124), "...");
}

TEST_F(GridInput, OnlyShortenedCellsShowATipAndOnlyWithTipsOn) {
    open();
    doc().flags |= SHEET_CLIP;
    // Three cases: "ab" fits and needs no tip, the second text is too long for the column, and the
    // third is both too long and broken into lines.
    text(1, 1, "ab");
    text(2, 1, "lot#a text far too long for its narrow cell");
    text(3, 1, "another long first line of text\nsecond");
    shot();
    EXPECT_FALSE(view->OnToolTipNeedText(centre(1, 1)));
    ASSERT_TRUE(view->OnToolTipNeedText(centre(2, 1)));
    EXPECT_EQ(view->tipText, "a text far too long for its narrow cell");
    ASSERT_TRUE(view->OnToolTipNeedText(centre(3, 1)));
    EXPECT_EQ(view->tipText, "another long first line of text...");

    // The tip as the toolkit shows it, for the hovered cell only.
    view->currentHover = rect(2, 1);
    QHelpEvent help(QEvent::ToolTip, centre(2, 1), view->mapToGlobal(centre(2, 1)));
    QApplication::sendEvent(view.get(), &help);
    EXPECT_EQ(QToolTip::text(), "a text far too long for its narrow cell");
    // Qt keeps one tip for the whole application, so it is hidden here rather than left standing
    // for later tests.
    QToolTip::hideText();

    sheet.field.window->toolTipsEnabled = 0;
    // The same cell gave a tip above, so only the window's switch can account for the refusal.
    EXPECT_FALSE(view->OnToolTipNeedText(centre(2, 1)));
}

TEST_F(GridInput, MovingOntoAnotherCellShowsNoToolForOneMove) {
    open();
    // UpdateTipCell takes no point, so the real cursor is moved before each change of cell.
    QCursor::setPos(view->mapToGlobal(centre(1, 1)));
    view->UpdateTipCell();
    EdgeRect tool;
    ASSERT_EQ(view->OnToolHitTest(centre(1, 1), &tool), 1);
    EXPECT_EQ(tool.left, rect(1, 1).left);
    QCursor::setPos(view->mapToGlobal(centre(2, 1)));
    view->UpdateTipCell();
    // The first update on a new cell makes the hit test answer -1 once, so the old cell's tip is
    // not carried over. A second update with the pointer at rest brings back 1, now with the new
    // cell's rectangle.
    EXPECT_EQ(view->OnToolHitTest(centre(2, 1), &tool), -1);
    view->UpdateTipCell();
    ASSERT_EQ(view->OnToolHitTest(centre(2, 1), &tool), 1);
    EXPECT_EQ(tool.left, rect(2, 1).left);
}

TEST_F(GridInput, ACommitStoresTheTypedValue) {
    open();
    struct Case {
        const char *typed;
        int type;
        double number;
    };
    // The type follows from the typed form: "12" is an integer and "1.5" a float, while "12abc" is
    // not a number as a whole and stays text. A leading space turns 12 into a float, a leading
    // backslash is dropped before the number is read, and "+-4" gives -4.
    const Case cases[] = {
        {"12", TYPE_INT, 12},    {"1.5", TYPE_FLOAT, 1.5}, {"12abc", TYPE_CHAR, 0},
        {" 12", TYPE_FLOAT, 12}, {"\\12", TYPE_INT, 12},   {"+-4", TYPE_INT, -4},
    };
    for (const Case &c : cases) {
        // Cleared so that a value from the previous case cannot pass for the result of this one.
        cell(2, 2).Clear();
        EXPECT_EQ(type_into(2, 2, c.typed), 1) << c.typed;
        Symbol *stored = cell(2, 2).StoredValue();
        ASSERT_TRUE(stored) << c.typed;
        EXPECT_EQ(value_type(stored), c.type) << c.typed;
        if (c.type == TYPE_CHAR) {
            EXPECT_STREQ(value_text(stored), c.typed);
        } else if (c.type == TYPE_INT) {
            EXPECT_EQ(value_int(stored), int(c.number)) << c.typed;
        } else {
            EXPECT_DOUBLE_EQ(value_double(stored), c.number) << c.typed;
        }
        EXPECT_FALSE(view->editing);
    }
    EXPECT_EQ(doc().changed, 1);

    // With this flag the same "12" that gave an integer above is kept as text.
    cell(3, 3).flags |= CELL_STORED_AS_TEXT;
    type_into(3, 3, "12");
    ASSERT_TRUE(cell(3, 3).StoredValue());
    EXPECT_EQ(value_type(cell(3, 3).StoredValue()), TYPE_CHAR);

    // The cell still holds -4 from the last case. After the empty commit its display text may be
    // either absent or empty.
    type_into(2, 2, "");
    const auto &shown = cell(2, 2).displayText;
    EXPECT_TRUE(!shown || shown->empty());
}

TEST_F(GridInput, EditingValuesAssignsTheLinkedVariable) {
    open();
    Symbol *variable = set_variable("gi_linked", TYPE_INT, 3, 0, nullptr);
    // A text starting with "=" links the cell to the variable it names.
    sheet.store(2, 2, make_char("=gi_linked"));
    ASSERT_EQ(cell(2, 2).LinkedVariable(), variable);
    // With this flag the editor opens on the variable's value, "3", instead of the cell's own
    // "=gi_linked", and the commit writes to the variable.
    doc().flags |= SHEET_EDIT_VALUE;
    view->StartEdit(2, 2);
    ASSERT_TRUE(view->editor);
    EXPECT_EQ(view->editor->text(), "3");
    QTest::keyClicks(view->editor, "41");
    EXPECT_EQ(view->CommitEdit(13), 1);
    // The cell holds its reference text, so what is typed is stored as text.
    EXPECT_EQ(value_type(variable), TYPE_CHAR);
    EXPECT_STREQ(value_text(variable), "41");
    // The commit must leave the reference in the cell, or the link would be lost with the first
    // edit.
    EXPECT_EQ(cell(2, 2).LinkedVariable(), variable);
}

TEST_F(GridInput, FuncAnsweringUnknownKeepsTheEditAndEscapeFiresNothing) {
    open();
    define_procedure("gi_refuse", "return unknown");
    set_function("gi_refuse");
    // The procedure returns unknown, so the commit answers 2 and stores nothing, and the editor
    // stays open with the typed text for another try.
    EXPECT_EQ(type_into(2, 2, "34"), 2);
    ASSERT_TRUE(view->editor);
    EXPECT_TRUE(view->editing);
    EXPECT_EQ(view->editor->text(), "34");
    EXPECT_FALSE(cell(2, 2).HasValue());

    // The procedure is exchanged while the refused edit is still open. The new one counts its
    // calls, so a count of 0 after Escape shows that cancelling never ran it.
    define_procedure("gi_count", "begin\ngi_calls = gi_calls + 1\nreturn yes\nend");
    set_variable("gi_calls", TYPE_INT, 0, 0, nullptr);
    set_function("gi_count");
    QTest::keyClick(view->editor, Qt::Key_Escape);
    EXPECT_EQ(value_int(find_variable("gi_calls")), 0);
    EXPECT_FALSE(view->editing);
    EXPECT_FALSE(cell(2, 2).HasValue());
}

TEST_F(GridInput, TabAndEnterInTheEditorMoveAndWrap) {
    open();
    const int last_column = doc().columnCount - 1, last_row = doc().rowCount - 1;
    struct Case {
        CellPosition from;
        int key;
        int modifier;
        CellPosition to;
    };
    // Tab leaves the last column for column 1 of the next row, but in the last row it returns to
    // column 1 of that row. With modifier 16 it runs backwards: (1, 3) goes to the last column of
    // row 2, while (1, 1) stays in row 1. Enter moves one column right.
    const Case cases[] = {
        {{last_column, 2}, 9, 0, {1, 3}},  {{last_column, last_row}, 9, 0, {1, last_row}},
        {{1, 3}, 9, 16, {last_column, 2}}, {{1, 1}, 9, 16, {last_column, 1}},
        {{2, 3}, 13, 0, {3, 3}},
    };
    for (const Case &c : cases) {
        // Wrapping to the last column can scroll the view, so each case starts again from the top
        // left.
        view->firstColumn = view->firstRow = 1;
        doc().SetCurrentCell(c.from);
        view->StartEdit(c.from.column, c.from.row);
        view->ProcessKey(c.key, 1, 0, c.modifier);
        EXPECT_EQ(view->current, c.to) << c.from.column << "," << c.from.row << " " << c.key;
        if (c.modifier) {
            // The last column shows whole after the wrap.
            EdgeRect r = rect(last_column, c.to.row);
            EXPECT_LE(r.right, view->client.right);
            EXPECT_GE(view->firstColumn, 1);
        }
    }

    Symbol *var = fresh_object("gi_var");
    // With process_edit set on the bound object, Enter moves down instead of right: (2, 3) goes to
    // (2, 4), and the last row goes on to the top of the next column, (3, 1).
    put_slot(var, "process_edit", YESSYM);
    sheet.field.boundNumber = var->number;
    view->firstColumn = view->firstRow = 1;
    doc().SetCurrentCell({2, 3});
    view->StartEdit(2, 3);
    view->ProcessKey(13, 1, 0, 0);
    EXPECT_EQ(view->current, (CellPosition{2, 4}));
    doc().SetCurrentCell({2, last_row});
    view->StartEdit(2, last_row);
    view->ProcessKey(13, 1, 0, 0);
    EXPECT_EQ(view->current, (CellPosition{3, 1}));
    // Unbound again so that teardown does not meet a field still tied to this object.
    sheet.field.boundNumber = 0;
}

TEST_F(GridInput, KeysWithoutAnEdit) {
    open();
    view->setFocus();
    press(centre(2, 3));
    release(centre(2, 3));
    text(2, 3, "keep");
    // None of these keys may open an editor, move the current cell or change its text; Space, at
    // the end of the test, is the key that opens one.
    for (Qt::Key key :
         {Qt::Key_X, Qt::Key_5, Qt::Key_Return, Qt::Key_Escape, Qt::Key_Delete, Qt::Key_F2}) {
        QTest::keyClick(view.get(), key);
        EXPECT_EQ(view->current, (CellPosition{2, 3})) << key;
        EXPECT_FALSE(view->editor) << key;
        EXPECT_EQ(sheet.text(2, 3), "keep") << key;
    }
    // A row of height 0 is hidden, and the arrows step over it: Down goes from row 3 to row 5, and
    // Up returns to row 3.
    doc().rowHeights[4] = 0;
    QTest::keyClick(view.get(), Qt::Key_Down);
    EXPECT_EQ(view->current, (CellPosition{2, 5}));
    QTest::keyClick(view.get(), Qt::Key_Up);
    EXPECT_EQ(view->current, (CellPosition{2, 3}));
    QTest::keyClick(view.get(), Qt::Key_Right);
    EXPECT_EQ(view->current, (CellPosition{3, 3}));
    // Ctrl sets the Shift bit too: Ctrl+Down extends the selection.
    QTest::keyClick(view.get(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_TRUE(selected(3, 3));
    EXPECT_TRUE(selected(3, 5));
    EXPECT_EQ(view->selectionEnd, (CellPosition{3, 5}));
    // The modifier state must be back at 0 after the click, or the next plain key would act as a
    // shifted one.
    EXPECT_EQ(view->modifierKeys, 0);
    QTest::keyClick(view.get(), Qt::Key_A, Qt::ShiftModifier);
    EXPECT_EQ(doc().selectAll, 1);

    QTest::keyClick(view.get(), Qt::Key_Space);
    ASSERT_TRUE(view->editor);
    EXPECT_TRUE(view->editing);
}

TEST_F(GridInput, TheWheelScrollsOneRow) {
    open(6, 40, 400, 200);
    text(1, 40, "last");
    view->UpdateScrollBars();
    ASSERT_EQ(view->firstRow, 1);
    const QPoint at = centre(2, 2);
    // Three notches in one event still scroll a single row, so only the sign of the delta counts.
    // The pixel delta is left empty, as with a plain wheel mouse.
    QWheelEvent down(at, view->mapToGlobal(at), QPoint(), QPoint(0, -3 * WHEEL_DELTA), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.get(), &down);
    EXPECT_EQ(view->firstRow, 2);
    QWheelEvent up(at, view->mapToGlobal(at), QPoint(), QPoint(0, WHEEL_DELTA), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.get(), &up);
    EXPECT_EQ(view->firstRow, 1);
}

TEST_F(GridInput, ColumnBordersResizeWithADottedLine) {
    open();
    const int b = border_x(2);
    // The border reacts 2 pixels away but not at 4. The hot flag and the resize cursor go
    // together.
    move(QPoint(b + 4, 10));
    EXPECT_EQ(view->columnResizeHot, 0);
    move(QPoint(b + 2, 10));
    EXPECT_EQ(view->columnResizeHot, 1);
    EXPECT_EQ(view->cursor().shape(), cursor_of_id(IDC_SIZEWE)->shape());
    move(centre(2, 2));
    EXPECT_EQ(view->cursor().shape(), Qt::ArrowCursor);
    // The border must be hot again before the press, or the press would select a title instead of
    // starting a resize.
    move(QPoint(b + 2, 10));

    const QImage before = picture();
    press(QPoint(b + 2, 10));
    move(QPoint(5, 10));
    // rect().left - 1 is the border on the column's left, and the line stops 2 pixels right of it
    // however far left the pointer goes.
    const int lowest = rect(2, 0).left - 1 + 2;
    EXPECT_EQ(view->resizeLine.x(), lowest);
    const QImage line = picture();
    int inverted = 0;
    for (int y = 1; y < line.height(); ++y)
        if (at(line, lowest, y) != at(before, lowest, y)) ++inverted;
    // Dotted: about every other pixel of the column is inverted, and nothing beside it.
    EXPECT_GT(inverted, line.height() / 4);
    EXPECT_LT(inverted, line.height() * 3 / 4);
    EXPECT_EQ(difference(line.copy(lowest + 1, 0, 20, line.height()),
                         before.copy(lowest + 1, 0, 20, line.height())),
              "same");
    save(line, "resize_line");
    release(QPoint(5, 10));
    // Released at that limit, the column gets width 0 and is hidden.
    EXPECT_EQ(doc().columnWidths[2], 0);

    doc().columnWidths[2] = 70;
    view->RedrawNow();
    const int again = border_x(2);
    move(QPoint(again, 10));
    press(QPoint(again, 10));
    release(QPoint(again, 10));
    // A click without movement still sets the width. The column fills 70 pixels from the one right
    // of its left border; counting from that pixel to the pointer on the last one gives 69.
    EXPECT_EQ(doc().columnWidths[2], 69);
}

TEST_F(GridInput, RowBordersWithSameHeightSetEveryRow) {
    open();
    doc().flags |= SHEET_SAME_HEIGHT;
    const int b = rect(0, 2).bottom, top = rect(1, 2).top;
    move(QPoint(10, b));
    ASSERT_EQ(view->rowResizeHot, 1);
    press(QPoint(10, b));
    move(QPoint(10, b + 10));
    release(QPoint(10, b + 10));
    // The height is counted from the top of row 2's cell to the pointer. With the same-height flag
    // this one drag sets every stored row from row 1 on.
    const int height = b + 10 - top;
    for (int r = 1; r < doc().storedRowCount; ++r)
        EXPECT_EQ(doc().rowHeights[r], height) << r;
}

TEST_F(GridInput, WithoutTheMouseOrResizingNoBorderTurnsHot) {
    open();
    const int b = border_x(2);
    doc().resizeDisabled = 1;
    move(QPoint(b, 10));
    EXPECT_EQ(view->columnResizeHot, 0);
    // Resizing is allowed again first, so the second check depends on the mouse flag alone.
    doc().resizeDisabled = 0;
    doc().flags &= ~SHEET_MOUSE;
    move(QPoint(b, 10));
    EXPECT_EQ(view->columnResizeHot, 0);
    // The arrows still move the selection.
    doc().SetCurrentCell({2, 2});
    view->setFocus();
    QTest::keyClick(view.get(), Qt::Key_Down);
    EXPECT_EQ(view->current, (CellPosition{2, 3}));
    press(centre(4, 4));
    release(centre(4, 4));
    // Without the mouse flag the click on (4, 4) is ignored and the current cell stays where the
    // arrow key left it.
    EXPECT_EQ(view->current, (CellPosition{2, 3}));
}

TEST_F(GridInput, AsTheUserSeesIt) {
    open();
    press(centre(1, 1));
    move(centre(3, 2));
    release(centre(3, 2));
    const QImage block = shot();
    save(block, "dragged_block");
    // Selected cells are black; the current cell keeps its white inside within a frame.
    EXPECT_EQ(at(block, centre(2, 1).x(), centre(2, 1).y()), 0u);
    EXPECT_EQ(at(block, centre(3, 2).x(), centre(3, 2).y()), 0u);
    EXPECT_EQ(at(block, centre(1, 1).x(), centre(1, 1).y()), 0xFFFFFFu);
    EXPECT_EQ(at(block, rect(1, 1).left, centre(1, 1).y()), 0u);
    EXPECT_EQ(at(block, centre(4, 4).x(), centre(4, 4).y()), 0xFFFFFFu);

    // A column border dragged to x leaves the grid line just left of x: the new width is
    // counted from the pixel right of the column's left border.
    const int b = border_x(2), to = b + 30;
    move(QPoint(b, 10));
    press(QPoint(b, 10));
    move(QPoint(to, 10));
    release(QPoint(to, 10));
    const QImage resized = shot();
    save(resized, "resized_column");
    // Row 5 lies outside the dragged block, so its cells are white and the grid line stands out.
    // The line must match the one left of the column and be a single pixel wide, with white right
    // beside it at to - 2.
    const ColorRef grid = at(resized, to - 1, centre(2, 5).y());
    EXPECT_NE(grid, 0xFFFFFFu);
    EXPECT_EQ(grid, at(resized, rect(2, 5).left - 1, centre(2, 5).y()));
    EXPECT_EQ(at(resized, to - 2, centre(2, 5).y()), 0xFFFFFFu);
}

} // namespace
