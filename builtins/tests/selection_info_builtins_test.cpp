// What the selection, context and scaling built-ins hand scripts about a canvas.
#include "listed_canvas.h"

#include "builtins/selection_info_builtins.h"

#include "app/windows/color_text.h"
#include "canvas/definition_writers.h"
#include "canvas/drawing_style.h"
#include "platform/gui/input_state.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"

#include <QPlainTextEdit>
#include <QString>
#include <QTextCursor>

#include <string>
#include <vector>

namespace {

// What the engine reports for its error -15.
constexpr const char *TYPE_ERROR_TEXT = "A char or text value is required";

// Tests reach a built-in in one of two ways. answer() calls the native function directly with the
// test window's object and keeps the whole symbol, so that its slots can be read. text_of_answer()
// runs the call as a script line and reads back the text of the assigned variable. Symbols from
// answer() are usable until TearDown.
class SelectionInfo : public ListedCanvasTest {
protected:
    // The built-in's answer with its slots (a script's plain assignment keeps only its value).
    Symbol *answer(Symbol *(*native)(Symbol *)) {
        answers_.push_back(native(window_object()));
        return answers_.back();
    }
    void TearDown() override {
        // Temporaries are the test's to free. Answers in another storage are left alone, and the
        // freeing comes before the base fixture takes its own state down.
        for (Symbol *v : answers_)
            if (v->storage == STORAGE_TEMPORARY) free_value(v);
        ListedCanvasTest::TearDown();
    }
    std::string text_of_answer(const std::string &call) {
        script("si_t = " + call);
        return text_of("si_t");
    }
    // A box whose definition has a slot, so that it can be listed and copied.
    GpkObject *defined_box(int x) {
        GpkObject *o = box(x, 0);
        // The slot also marks the definition: a copy is recognised later by being another symbol
        // that still says "red".
        put_slot(o->definition, "colour", make_char("red"));
        return o;
    }
    static std::vector<std::string> slot_names(Symbol *v) {
        std::vector<std::string> names;
        // The pattern "*" matches whatever the slot is called. The names keep the order of the
        // packets, so a comparison with Names checks order as well as content.
        for (SlotPacket *p : matching_slot_packets(v, "*"))
            names.push_back(p->name);
        return names;
    }
    using Names = std::vector<std::string>;
    std::vector<Symbol *> answers_;
};

// Slot names here count the answer's own entries from 10001, not places on the canvas: a is the
// first box drawn, yet it is listed as "10001" when it is edited in place. The locked object is
// selected but not counted.
TEST_F(SelectionInfo, TheListStartsWithTheObjectEditedInPlace) {
    GpkObject *a = defined_box(0), *b = defined_box(30), *locked = defined_box(60);
    locked->lock = LOCK_FAKE;
    select(b);
    select(locked);
    Symbol *listed = answer(bi_w_from_select);
    EXPECT_EQ(value_int(listed), 1);
    EXPECT_EQ(slot_value(listed, "10001"), b->definition);
    select(a);
    w->gpkList->edit_object = a;
    listed = answer(bi_w_from_select);
    // Reset straight after the call, so that the group part below runs with no object in editing.
    w->gpkList->edit_object = nullptr;
    EXPECT_EQ(slot_value(listed, "10001"), a->definition);
    EXPECT_EQ(slot_certification(listed, "10001"), YESSYM);
    // The group gets a definition of its own, and that one is listed in place of its member b's.
    GpkGroup *g = group_of({b});
    g->definition = fresh_object("si_group");
    ClearSelection(w);
    AddItemToSelection(w, g, true);
    listed = answer(bi_w_from_select);
    EXPECT_EQ(value_int(listed), 1);
    EXPECT_EQ(slot_value(listed, "10001"), g->definition);
    // An object that belongs to no open window gives a plain "no" instead of a list.
    EXPECT_EQ(
        text_of_answer("w_from_select " + std::string(get_symbol_name(fresh_object("si_stray")))),
        "no");
}

// Object a is reached twice, directly and through the group, but the answer is 2 copies, not 3.
// Slot numbers are canvas positions from 10000: a is 10000 and b is 10001. The value of such a
// slot is the graphic type and its certification is the copied definition.
TEST_F(SelectionInfo, AnObjectSelectedAndInASelectedGroupIsCopiedOnce) {
    GpkObject *a = defined_box(0), *b = defined_box(30);
    select(a);
    AddItemToSelection(w, group_of({a, b}), true);
    Symbol *copies = answer(bi_page_from_select);
    EXPECT_EQ(value_int(copies), 2);
    EXPECT_EQ(slot_names(copies), (Names{"10000", "10001", "GR00001"}));
    Symbol *copy_a = slot_certification(copies, "10000");
    Symbol *copy_b = slot_certification(copies, "10001");
    EXPECT_EQ(slot_value(copies, "10000"), GraphicTypeSymbol(G_BOX));
    ASSERT_NE(copy_a, a->definition);
    EXPECT_TRUE(text_is(slot_value(copy_a, "colour"), "red"));
    EXPECT_TRUE(text_is(slot_value(copy_b, "colour"), "red"));
    Symbol *group = slot_value(copies, "GR00001");
    EXPECT_EQ(count_slots(group, "object"), 2);
    // The group's "object" slots must point at the new copies. If they held a or b, the copied
    // page would still share definitions with the canvas.
    EXPECT_EQ(get_nth_slot_value(group, "object", 1), copy_a);
    EXPECT_EQ(get_nth_slot_value(group, "object", 2), copy_b);
}

// The unselected first box takes position 0, which is why b is "10001" although it is the one
// object copied.
TEST_F(SelectionInfo, AGroupOfOneMemberGivesAPositionSlotAndNoGroup) {
    box(0, 0);
    GpkObject *b = defined_box(30);
    AddItemToSelection(w, group_of({b}), true);
    Symbol *copies = answer(bi_page_from_select);
    EXPECT_EQ(value_int(copies), 1);
    EXPECT_EQ(slot_names(copies), Names{"10001"});
}

// c is selected before a, yet a comes first. The unselected middle box leaves a gap, so the names
// go from 10000 to 10002. Unlike the page copy, the certification is the original definition.
TEST_F(SelectionInfo, TheOrderListsEachDefinitionOnceByPosition) {
    GpkObject *a = defined_box(0);
    defined_box(30); // not selected
    GpkObject *c = defined_box(60);
    select(c);
    AddItemToSelection(w, group_of({a, c}), true);
    Symbol *order = answer(bi_order_from_select);
    EXPECT_EQ(value_int(order), 2);
    EXPECT_EQ(slot_names(order), (Names{"10000", "10002"}));
    EXPECT_EQ(slot_certification(order, "10002"), c->definition);
    EXPECT_EQ(slot_certification(order, "10000"), a->definition);
}

// The cases share one window and depend on their order, since a refused call must leave what the
// previous one set. After "200, 50" the calls with 0 and -2 still show 200 and 50. Floats are cut,
// not rounded: 75.9 gives 75. A -1 in either place turns fitting on and keeps the old zoom.
TEST_F(SelectionInfo, PageZoomTakesNumbersAndFitsOnMinusOne) {
    w->pageWidth = 400;
    w->pageHeight = 300;
    w->zoomX = 150;
    w->zoomY = 120;
    struct Case {
        const char *arguments, *answer;
        int zoom_x, zoom_y, fit;
    } cases[] = {
        {"-1, 100", "yes", 150, 120, 1},  {"200, 50", "yes", 200, 50, 0},
        {"0, 100", "no", 200, 50, 0},     {"100, -2", "no", 200, 50, 0},
        {"75.9, 80.2", "yes", 75, 80, 0}, {"90, 60.5", "yes", 90, 60, 0},
        {"100, -1.0", "yes", 90, 60, 1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(text_of_answer("w_scale_page " + window_name() + ", " + c.arguments), c.answer)
            << c.arguments;
        EXPECT_EQ(w->zoomX, c.zoom_x) << c.arguments;
        EXPECT_EQ(w->zoomY, c.zoom_y) << c.arguments;
        EXPECT_EQ(w->zoomToFit, c.fit) << c.arguments;
    }
    EXPECT_EQ(text_of_answer("w_scale_page " + window_name() + ", \"a\", 100"), "no");
    EXPECT_NE(console().find(TYPE_ERROR_TEXT), std::string::npos) << console();
    // With a negative page width even valid zoom numbers are refused.
    w->pageWidth = -1;
    EXPECT_EQ(text_of_answer("w_scale_page " + window_name() + ", 100, 100"), "no");
}

// Both factors must be floats: "2, 2" and "2.0, 2" are refused and leave the box as it was.
TEST_F(SelectionInfo, ScalingTakesOnlyFloatFactors) {
    GpkObject *a = box(10, 20, 40, 30);
    GpkObject *b = box(100, 100, 10, 10);
    EXPECT_EQ(text_of_answer("w_scale " + window_name() + ", 2, 2"), "no");
    EXPECT_NE(console().find(TYPE_ERROR_TEXT), std::string::npos) << console();
    EXPECT_EQ(text_of_answer("w_scale " + window_name() + ", 2.0, 2"), "no");
    EXPECT_EQ(std::vector<int>({a->x, a->y, a->w, a->h}), std::vector<int>({10, 20, 40, 30}));
    a->lock = LOCK_FAKE;
    select(a);
    EXPECT_EQ(text_of_answer("w_scale " + window_name() + ", 2.0, 0.5"), "yes");
    // The sizes agree with scaling inclusive edges: the last column 10 + 40 - 1 = 49 goes to 98,
    // and 98 - 20 + 1 = 79. The last row 49 goes to 24.5, taken as 25, and 25 - 10 + 1 = 16.
    EXPECT_EQ(std::vector<int>({a->x, a->y, a->w, a->h}), std::vector<int>({20, 10, 79, 16}));
    EXPECT_EQ(a->lock, LOCK_FAKE);
    EXPECT_EQ(b->x, 100) << "only the selection is scaled";
}

TEST_F(SelectionInfo, ContextGroupsAndCursorOfAWindow) {
    if (!w->currentStyle) NewCurrentStyle(w);
    ASSERT_NE(w->currentStyle, nullptr);
    w->currentStyle->bgc = 0x0000FF;
    Symbol *context = answer(bi_w_from_context);
    EXPECT_EQ(value_type(context), TYPE_INT);
    EXPECT_EQ(value_int(context), 0);
    EXPECT_TRUE(text_is(slot_value(context, "bgc"), ColorToText(0x0000FF)));
    Symbol *groups = answer(bi_w_from_group);
    EXPECT_EQ(value_int(groups), 0);
    EXPECT_EQ(text_of_answer("w_change_cursor " + window_name() + ", \"wait\""), "yes");
    EXPECT_EQ(w->cursor, CursorId(IDC_WAIT));
    EXPECT_EQ(text_of_answer("w_change_cursor " + window_name() + ", \"no such cursor\""), "no");
    // An unknown name is refused and the cursor set before it stays; "default" below stores 0.
    EXPECT_EQ(w->cursor, CursorId(IDC_WAIT));
    EXPECT_EQ(text_of_answer("w_change_cursor " + window_name() + ", \"default\""), "yes");
    EXPECT_EQ(w->cursor, 0u);
    EXPECT_EQ(text_of_answer("w_change_cursor " + window_name() + ", \"\""), "no");
    const std::string stray = get_symbol_name(fresh_object("si_closed"));
    for (const char *built_in : {"w_from_context", "w_from_group", "page_from_select"})
        EXPECT_EQ(text_of_answer(std::string(built_in) + " " + stray), "no") << built_in;
}

TEST_F(SelectionInfo, TheSelectedTextOfATextWindow) {
    script("si_frame = \"si_frame\"\nremember si_frame, \"type\", \"frame\"\n"
           "remember si_frame, \"width\", 400\nremember si_frame, \"depth\", 300\n"
           "si_text = \"si_text\"\nremember si_text, \"type\", \"text\"\n"
           "remember si_text, \"parent\", si_frame\nremember si_text, \"width\", 300\n"
           "remember si_text, \"depth\", 200\nopen si_frame\nopen si_text");
    CPR_WIN *text = FindWindowRecord(find_variable("si_text"));
    ASSERT_NE(text, nullptr);
    auto *view = qobject_cast<QPlainTextEdit *>(text->activeView);
    ASSERT_NE(view, nullptr);
    view->setPlainText(QStringLiteral("first line\nsecond \u00e9"));
    QTextCursor cursor = view->textCursor();
    // Position 6 is just after "first ", so the selection runs from "line" over the line break to
    // the end.
    cursor.setPosition(6);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    // textCursor() returned a copy, so the selection reaches the view only when it is set back.
    view->setTextCursor(cursor);
    // The line break comes back as CR LF and the accented letter as the single byte E9, not as
    // UTF-8.
    EXPECT_EQ(text_of_answer("get_sel_text si_text"), "line\r\nsecond \xe9");
    EXPECT_EQ(text_of_answer("get_sel_text " + window_name()), "no");
}

} // namespace
