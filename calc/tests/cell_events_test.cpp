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

#include <vector>

namespace {

class CellEvents : public GridViewFixture {
protected:
    void SetUp() override {
        make_view(6, 8);
        sheet.field.window = script_window("calc_cell_events", WINDOW_TEXT);
    }
    int fire(const char *procedure, int column = 2, int row = 3) {
        Symbol *value = make_char("v");
        const int answer = view->FireCellEvent(column, row, procedure, value);
        free_value(value);
        return answer;
    }
    static int global(const char *name) { return value_int(find_variable(name)); }
};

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
    EXPECT_EQ(ScriptBusy, 0);
    CPR_FIELD *owner = doc().field;
    doc().field = nullptr;
    EXPECT_EQ(fire("ce_says_yes"), 0);
    doc().field = owner;
}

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
    EXPECT_EQ(value_int(window->eventArgs[8]), 2);
    EXPECT_EQ(value_int(window->eventArgs[9]), 3);
    EXPECT_EQ(window->eventArgs[5], sheet.definition);
}

struct KeyCall {
    int key;
    int modifier;
    int modifierKeys;
};
std::vector<KeyCall> key_calls;

void record_key_call(CTableView *view, int key, int, int, int modifier) {
    key_calls.push_back({key, modifier, view->modifierKeys});
}

class InCellEditor : public GridViewFixture {
protected:
    void SetUp() override {
        make_view(4, 4);
        key_calls.clear();
        SetCalcKeyProcessor(record_key_call);
        editor = new CTableEdit(&doc(), view.get());
        view->editor = editor;
        editor->setText("abc");
        editor->show();
    }
    void TearDown() override {
        SetCalcKeyProcessor(nullptr);
        GridViewFixture::TearDown();
    }
    CTableEdit *editor = nullptr;
};

TEST_F(InCellEditor, KeysThatEndOrMoveTheEditReachTheViewWithTheirModifiers) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        KeyCall expected;
    };
    const Case cases[] = {
        {Qt::Key_Tab, Qt::NoModifier, {9, 0, 0}},
        {Qt::Key_Tab, Qt::ShiftModifier, {9, 16, 0}},
        {Qt::Key_Backtab, Qt::ShiftModifier, {9, 16, 0}},
        {Qt::Key_Return, Qt::ControlModifier, {13, 0, 0x11}},
        {Qt::Key_Up, Qt::ControlModifier, {VK_UP, 17, 0}},
        {Qt::Key_Down, Qt::ShiftModifier, {VK_DOWN, 16, 0}},
        {Qt::Key_Escape, Qt::NoModifier, {VK_ESCAPE, 0, 0}},
        {Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier, {VK_UP, 17, 0}},
    };
    for (const Case &c : cases) {
        key_calls.clear();
        view->modifierKeys = 0;
        QTest::keyClick(editor, c.key, c.modifiers);
        ASSERT_EQ(key_calls.size(), 1u) << c.key;
        EXPECT_EQ(key_calls[0].key, c.expected.key) << c.key;
        EXPECT_EQ(key_calls[0].modifier, c.expected.modifier) << c.key;
        EXPECT_EQ(key_calls[0].modifierKeys, c.expected.modifierKeys) << c.key;
    }
    EXPECT_EQ(editor->text(), "abc");
}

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
    EXPECT_TRUE(key_calls.empty());
}

TEST_F(InCellEditor, TheEditorTakesAControlIdAndGivesItBack) {
    const std::uint16_t id = editor->controlId();
    EXPECT_GE(id, kFirstControlId);
    view->editor = nullptr;
    delete editor;
    editor = nullptr;
    const std::uint16_t again = AllocControlId();
    EXPECT_EQ(again, id);
    FreeControlId(again);
}

} // namespace
