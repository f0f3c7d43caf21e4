// Cell events: the field's procedure called with the window's event block, its answer turned
// into consent, refusal or "unknown"; and the in-cell editor handing its keys to the view.
#include "grid_view_fixture.h"

#include "calc/view/table_edit.h"

#include "app/id_pools.h"
#include "engine/kelgen.h"
#include "engine/runscript.h"
#include "platform/gui/message_ids.h"
#include "records/window_record.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// Fires cell events at script procedures and reads back the answer and the arguments, which the
// procedures leave in global variables. The second half puts a text editor into a cell and sends
// it keys, checking which of them end the edit and move the view's current cell and which stay
// with the text. Both fixtures build their view in SetUp, and events need a window on the field
// for their argument block.
class CellEvents : public GridViewFixture {
protected:
    void SetUp() override {
        make_view(6, 8);
        sheet.field.window = script_window("calc_cell_events", WINDOW_TEXT);
    }
    int fire(const char *procedure, int column = 2, int row = 3) {
        Symbol *value = make_char("v");
        const int answer = view->FireCellEvent(column, row, procedure, value);
        // The caller still owns the value after the event and frees it.
        free_value(value);
        return answer;
    }
    static int global(const char *name) { return value_int(find_variable(name)); }
};

// Only an answer of no refuses and only unknown gives 2; other answers, here yes and a text,
// consent. A procedure that does not exist also consents, but a document without a field gives 0.
TEST_F(CellEvents, AnswersBecomeConsentRefusalOrUnknown) {
    struct Case {
        const char *name;
        const char *body;
        int expected;
    };
    const Case cases[] = {
        {"ce_says_no", "return no", 0},
        {"ce_says_unknown", "return unknown", 2},
        {"ce_says_yes", "return yes", 1},
        {"ce_says_text", "return \"later\"", 1},
    };
    for (const Case &c : cases) {
        define_procedure(c.name, c.body);
        EXPECT_EQ(fire(c.name), c.expected) << c.name;
    }
    EXPECT_EQ(fire("ce_no_such_procedure"), 1);
    // The busy count must be back at zero once the calls are over.
    EXPECT_EQ(ScriptBusy, 0);
    CPR_FIELD *owner = doc().field;
    doc().field = nullptr;
    EXPECT_EQ(fire("ce_says_yes"), 0);
    doc().field = owner;
}

// The c and r arguments name the corner of the selection opposite the cell. With (2, 3) and (4, 6)
// selected, firing from either one reports the other.
TEST_F(CellEvents, TheProcedureGetsTheCellAndTheOtherCornerOfTheSelection) {
    define_procedure("ce_record", "begin\nce_w = w\nce_v = v\nce_x = x\nce_y = y\nce_o = o\n"
                                  "ce_c = c\nce_r = r\nce_busy = 1\nreturn yes\nend");
    EXPECT_EQ(fire("ce_record", 2, 3), 1);
    // Without a selection the other corner is the cell itself.
    EXPECT_EQ(global("ce_c"), 2);
    EXPECT_EQ(global("ce_r"), 3);
    EXPECT_EQ(global("ce_x"), 2);
    EXPECT_EQ(global("ce_y"), 3);
    EXPECT_STREQ(value_text(find_variable("ce_v")), "v");

    doc().SetCurrentCell({2, 3});
    doc().AddToSelection({4, 6});
    EXPECT_EQ(fire("ce_record", 2, 3), 1);
    EXPECT_EQ(global("ce_c"), 4);
    EXPECT_EQ(global("ce_r"), 6);
    EXPECT_EQ(fire("ce_record", 4, 6), 1);
    EXPECT_EQ(global("ce_c"), 2);
    EXPECT_EQ(global("ce_r"), 3);
    CPR_WIN *window = sheet.field.window;
    // The window's event block still holds the last call, the one from (4, 6), so these are the
    // column and row of the opposite corner.
    EXPECT_EQ(value_int(window->eventArgs[8]), 2);
    EXPECT_EQ(value_int(window->eventArgs[9]), 3);
    EXPECT_EQ(window->eventArgs[5], sheet.definition);
}

class InCellEditor : public GridViewFixture {
protected:
    void SetUp() override {
        make_view(4, 4);
        editor = new CTableEdit(&doc(), view.get());
        view->editor = editor;
        editor->setText("abc");
        editor->show();
    }
    CTableEdit *editor = nullptr;
};

// Every round starts at column 2, row 2, so Tab must reach column 3, Shift+Tab column 1, Up row 1
// and Down row 3, while Escape stays.
TEST_F(InCellEditor, KeysThatEndOrMoveTheEditReachTheViewWithTheirModifiers) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        CellPosition expected;
        bool ctrlNoted; // Ctrl noted in the view's modifier state
    };
    const Case cases[] = {
        {Qt::Key_Tab, Qt::NoModifier, {3, 2}, false},
        {Qt::Key_Tab, Qt::ShiftModifier, {1, 2}, false},
        {Qt::Key_Backtab, Qt::ShiftModifier, {1, 2}, false},
        {Qt::Key_Return, Qt::ControlModifier, {3, 2}, true},
        {Qt::Key_Up, Qt::ControlModifier, {2, 1}, false},
        {Qt::Key_Down, Qt::ShiftModifier, {2, 3}, false},
        {Qt::Key_Escape, Qt::NoModifier, {2, 2}, false},
    };
    for (const Case &c : cases) {
        doc().SetCurrentCell({2, 2});
        view->modifierKeys = 0;
        // Each key ends the edit and leaves the view without an editor, so every round has to
        // start a new one.
        view->StartEdit(2, 2);
        ASSERT_TRUE(view->editor) << c.key;
        QTest::keyClick(view->editor, c.key, c.modifiers);
        EXPECT_EQ(view->current, c.expected) << c.key;
        if (c.ctrlNoted) {
            EXPECT_EQ(view->modifierKeys & 0x11, 0x11) << c.key;
        }
        EXPECT_FALSE(view->editing) << c.key;
        EXPECT_EQ(view->editor, nullptr) << c.key;
    }
    editor = nullptr;
}

// Ctrl+Backspace changes nothing. Two steps left from 3 give 1, one step right gives 2, and x
// typed there turns abc into abxc.
TEST_F(InCellEditor, EditingKeysStayInTheCell) {
    editor->setCursorPosition(3);
    QTest::keyClick(editor, Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(editor->text(), "abc");
    QTest::keyClick(editor, Qt::Key_Left);
    QTest::keyClick(editor, Qt::Key_Left);
    EXPECT_EQ(editor->cursorPosition(), 1);
    QTest::keyClick(editor, Qt::Key_Right);
    EXPECT_EQ(editor->cursorPosition(), 2);
    QTest::keyClick(editor, Qt::Key_X);
    EXPECT_EQ(editor->text(), "abxc");
    EXPECT_EQ(view->editor, editor);
}

TEST_F(InCellEditor, TheEditorTakesAControlIdAndGivesItBack) {
    const std::uint16_t id = editor->controlId();
    EXPECT_GE(id, kFirstControlId);
    // Cleared before the delete, so that the view does not keep a pointer to a destroyed editor.
    view->editor = nullptr;
    delete editor;
    editor = nullptr;
    // Getting the same id again shows that the editor's destructor returned it to the pool.
    const std::uint16_t again = AllocControlId();
    EXPECT_EQ(again, id);
    FreeControlId(again);
}

} // namespace
