// "w_to_select" on a canvas's selection and the window command "reorder".
#include "listed_canvas.h"

#include "app/windows/color_text.h"
#include "app/windows/window_commands.h"
#include "builtins/selection_builtins.h"
#include "canvas/definition_slots.h"
#include "platform/gui/input_state.h"
#include "platform/gui/message_ids.h"

#include "engine/script_values.h"

#include <string>
#include <vector>

namespace {

// Runs w_to_select on the listed canvas and checks the objects behind it: their order in the list,
// their hidden flags and their definitions.
class SelectionCommand : public ListedCanvasTest {
protected:
    // The answer of w_to_select with the command, as text.
    std::string to_select(const std::string &command) {
        script("lc_answer = w_to_select " + window_name() + ", \"" + command + "\"");
        return text_of("lc_answer");
    }
    // The boxes are made from the bottom up, so an index is also the place in the z order: 0 is
    // the lowest and 4 the topmost.
    std::vector<GpkObject *> five_boxes() {
        std::vector<GpkObject *> boxes;
        for (int i = 0; i < 5; ++i)
            boxes.push_back(box(10 * i, 10 * i));
        return boxes;
    }
    // An absent or non-text status reads as empty, which is what an object that was never hidden
    // shows.
    static std::string status_of(GpkObject *o) {
        const char *text = char_or_text_of(slot_value(o->definition, "status"));
        return text ? text : "";
    }
};

// "raise level" lets each selected object pass one unselected neighbour: with 0 and 2 selected, 0
// passes 1 and 2 passes 3, giving 1 0 3 2 4. Selected objects do not pass each other, so 3 and 4
// at the top stay as they are.
TEST_F(SelectionCommand, ZOrderMovesKeepTheSelectedObjectsInTheirOrder) {
    struct Case {
        const char *command;
        std::vector<int> selected, expected; // indexes from the bottom
    } cases[] = {
        {"raise top", {1, 3, 4}, {0, 2, 1, 3, 4}}, {"raise top", {0, 2}, {1, 3, 4, 0, 2}},
        {"raise level", {0, 2}, {1, 0, 3, 2, 4}},  {"raise level", {3, 4}, {0, 1, 2, 3, 4}},
        {"lower bottom", {0, 3}, {0, 3, 1, 2, 4}}, {"lower level", {0}, {0, 1, 2, 3, 4}},
        {"lower level", {2, 4}, {0, 2, 1, 4, 3}},
    };
    for (const Case &c : cases) {
        // Each case starts from an empty list with new boxes. Pointers from the case before must
        // not be used after this.
        FreeGpkList(w);
        InitGpkList(w);
        std::vector<GpkObject *> boxes = five_boxes();
        for (int i : c.selected)
            select(boxes[i]);
        EXPECT_EQ(to_select(c.command), "yes") << c.command;
        std::vector<GpkObject *> expected;
        for (int i : c.expected)
            expected.push_back(boxes[i]);
        EXPECT_EQ(z_order(), expected) << c.command;
        // The order alone does not show a broken link, so both ends of the list are checked too:
        // first and last must match the new order, and nothing may follow the last or precede the
        // first.
        EXPECT_EQ(w->gpkList->first, expected.front());
        EXPECT_EQ(w->gpkList->last, expected.back());
        EXPECT_EQ(w->gpkList->last->z_next, nullptr);
        EXPECT_EQ(w->gpkList->first->z_prev, nullptr);
    }
}

// Only the group is in the selection, yet its members 0 and 2 are what moves. They keep their
// order on top, and the others close up below them.
TEST_F(SelectionCommand, MembersOfASelectedGroupCountAsSelected) {
    std::vector<GpkObject *> boxes = five_boxes();
    AddItemToSelection(w, group_of({boxes[0], boxes[2]}), true);
    EXPECT_EQ(to_select("raise top"), "yes");
    EXPECT_EQ(z_order(),
              (std::vector<GpkObject *>{boxes[1], boxes[3], boxes[4], boxes[0], boxes[2]}));
}

TEST_F(SelectionCommand, HidingRoundTheSelection) {
    // The group's first member, box 2, is the anchor from which above and below are measured.
    // Above it stand 3 and 4, and 4 is locked, so 3 alone is hidden and gets the status "hide" in
    // its definition.
    std::vector<GpkObject *> boxes = five_boxes();
    boxes[4]->lock = LOCK_FAKE;
    // A group whose first member stands above its second.
    AddItemToSelection(w, group_of({boxes[2], boxes[1]}), true);
    EXPECT_EQ(to_select("hide above"), "yes");
    std::vector<int> hidden;
    for (GpkObject *o : boxes)
        hidden.push_back(o->hidden);
    EXPECT_EQ(hidden, (std::vector<int>{0, 0, 0, 1, 0})) << "a fully locked object stays shown";
    EXPECT_EQ(status_of(boxes[3]), "hide");
    EXPECT_EQ(status_of(boxes[0]), "");

    // Below the anchor stand 0 and 1, and both are hidden, although 1 belongs to the selected
    // group. Box 3 is still hidden from the first command.
    EXPECT_EQ(to_select("hide below"), "yes");
    hidden.clear();
    for (GpkObject *o : boxes)
        hidden.push_back(o->hidden);
    EXPECT_EQ(hidden, (std::vector<int>{1, 1, 0, 1, 0})) << "the anchor's fellow member too";
}

// With an anchor that is locked or removed the command still answers yes but does nothing. No is
// kept for an empty selection.
TEST_F(SelectionCommand, HideBelowALockedOrRemovedAnchorHidesNothing) {
    std::vector<GpkObject *> boxes = five_boxes();
    boxes[3]->lock = LOCK_FAKE;
    AddItemToSelection(w, boxes[3], true);
    EXPECT_EQ(to_select("hide below"), "yes");
    EXPECT_EQ(to_select("hide above"), "yes");
    for (GpkObject *o : boxes)
        EXPECT_EQ(o->hidden, 0);
    ClearSelection(w);
    // The lock is taken off first, so that the removed state alone accounts for the second result.
    boxes[3]->lock = LOCK_NONE;
    boxes[3]->state = OBJECT_REMOVED;
    AddItemToSelection(w, boxes[3], true);
    EXPECT_EQ(to_select("hide below"), "yes");
    for (GpkObject *o : boxes)
        EXPECT_EQ(o->hidden, 0) << "a removed anchor neither";
    ClearSelection(w);
    EXPECT_EQ(to_select("hide below"), "no") << "nothing selected";
}

TEST_F(SelectionCommand, HideUnselected) {
    std::vector<GpkObject *> boxes = five_boxes();
    // With everything selected there is nothing to hide, and the command still succeeds. Taking 1
    // and 4 out of the selection then makes exactly these two disappear.
    for (GpkObject *o : boxes)
        select(o);
    EXPECT_EQ(to_select("hide unselected"), "yes");
    for (GpkObject *o : boxes)
        EXPECT_EQ(o->hidden, 0);
    RemoveFromSelection(w, boxes[1]);
    RemoveFromSelection(w, boxes[4]);
    EXPECT_EQ(to_select("hide unselected"), "yes");
    std::vector<int> hidden;
    for (GpkObject *o : boxes)
        hidden.push_back(o->hidden);
    EXPECT_EQ(hidden, (std::vector<int>{0, 1, 0, 0, 1}));
}

TEST_F(SelectionCommand, RemovingTheStyleClassLosesOrKeepsTheLook) {
    Symbol *style = fresh_object("lc_style");
    put_slot(style, "bgc", make_char("#0000ff"));
    // A ColorRef holds blue in its high byte and red in its low one, so the text "#0000ff" becomes
    // 0xFF0000.
    const ColorRef blue = 0xFF0000;
    for (bool shift : {false, true}) {
        FreeGpkList(w);
        InitGpkList(w);
        GpkObject *o = box(10, 10);
        // The definition's slot, the class pointer and the colour are set by hand to the state an
        // object has once the class is applied. Removing the class has to undo the slot and the
        // pointer in both forms.
        def_slot(o->definition, "styleclass", style, YESSYM, MUSYM);
        o->styleclass = style;
        o->bgc = blue;
        select(o);
        // The command reads the recorded state of the Shift key. It is released right after the
        // call, so that later commands do not see it held.
        record_key(VK_SHIFT, shift);
        EXPECT_EQ(to_select("styleclass "), "yes");
        record_key(VK_SHIFT, false);
        EXPECT_EQ(o->styleclass, nullptr);
        EXPECT_TRUE(is_no_value(slot_value(o->definition, "styleclass")));
        // With Shift the present colour is written into the definition and so survives without the
        // class. Without it the object falls back to what its definition says, which is not blue.
        if (shift) {
            EXPECT_EQ(o->bgc, blue);
            const char *kept = char_or_text_of(slot_value(o->definition, "bgc"));
            ASSERT_NE(kept, nullptr) << "the look is written into the definition";
            EXPECT_EQ(ColorFromText(kept), blue);
        } else {
            EXPECT_NE(o->bgc, blue) << "the definition's own look comes back";
        }
    }
    // "styleclass shift " with Shift held is the plain form.
    GpkObject *o = box(40, 40);
    def_slot(o->definition, "styleclass", style, YESSYM, MUSYM);
    o->styleclass = style;
    o->bgc = blue;
    ClearSelection(w);
    select(o);
    record_key(VK_SHIFT, true);
    EXPECT_EQ(to_select("styleclass shift "), "yes");
    record_key(VK_SHIFT, false);
    EXPECT_NE(o->bgc, blue);
    // A class name that finds no object is refused, in contrast to the empty name, which means
    // removal.
    EXPECT_EQ(to_select("styleclass lc_no_such_class_anywhere"), "no");
}

TEST_F(SelectionCommand, OtherTextsAreObjectMessagesAndHideClearsTheSelection) {
    std::vector<GpkObject *> boxes = five_boxes();
    select(boxes[1]);
    select(boxes[3]);
    // The selection is emptied along with the hiding, so no invisible object stays selected for
    // the next command.
    EXPECT_EQ(to_select("hide"), "yes");
    EXPECT_EQ(boxes[1]->hidden, 1);
    EXPECT_EQ(boxes[3]->hidden, 1);
    EXPECT_EQ(boxes[2]->hidden, 0);
    EXPECT_EQ(w->gpkList->selection, nullptr);
    select(boxes[2]);
    // The same text is sent twice with different results. With box 2 selected the object refuses
    // it and the answer is no; with an empty selection nobody can refuse and the answer is yes.
    EXPECT_EQ(to_select("no such verb at all"), "no");
    EXPECT_EQ(to_select("unselect"), "yes");
    EXPECT_EQ(w->gpkList->selection, nullptr);
    EXPECT_EQ(to_select("no such verb at all"), "yes") << "no object refused";
}

// A command that is not text and an object that is no window both answer no, not unknown.
TEST_F(SelectionCommand, WindowAndCommandAreChecked) {
    box(0, 0);
    script_object("lc_not_a_window");
    script("lc_answer = w_to_select " + window_name() + ", 5");
    EXPECT_EQ(text_of("lc_answer"), "no");
    script("lc_answer = w_to_select lc_not_a_window, \"raise top\"");
    EXPECT_EQ(text_of("lc_answer"), "no");
    EXPECT_EQ(to_select("set box"), "yes");
}

// Uses the canvas fixture unchanged, under a name of its own so that its tests form a separate
// suite.
class ReorderCommand : public ListedCanvasTest {};

// Selected are p at (10,50), q at (5,20) and r at (30,20). Rows sort by the second number and then
// the first: q, r, p. Columns sort by the first: q, p, r. The last form keeps the order of
// selection. The unselected two follow above in their old order.
TEST_F(ReorderCommand, RanksTheSelectionAtTheBottom) {
    struct Case {
        const char *command;
        std::vector<int> expected; // of below, p, q, r, above
    } cases[] = {
        {"reorder by rows", {2, 3, 1, 0, 4}},
        {"reorder by columns", {2, 1, 3, 0, 4}},
        {"reorder by selection", {1, 2, 3, 0, 4}},
    };
    for (const Case &c : cases) {
        FreeGpkList(w);
        InitGpkList(w);
        std::vector<GpkObject *> all = {box(0, 0), box(10, 50), box(5, 20), box(30, 20),
                                        box(60, 60)};
        for (int i : {1, 2, 3})
            select(all[i]);
        EXPECT_EQ(KelCommandParser(w, c.command), 1) << c.command;
        std::vector<GpkObject *> expected;
        for (int i : c.expected)
            expected.push_back(all[i]);
        EXPECT_EQ(z_order(), expected) << c.command;
        EXPECT_EQ(w->gpkList->last, all[4]);
        EXPECT_EQ(w->gpkList->first->z_prev, nullptr);
    }
    // An unknown or missing sort word returns 0 and must leave the order as it was, so the text
    // has to be checked before anything is moved.
    std::vector<GpkObject *> before = z_order();
    EXPECT_EQ(KelCommandParser(w, "reorder by sideways"), 0);
    EXPECT_EQ(ParseSortOrder(w, "reorder "), 0);
    EXPECT_EQ(z_order(), before);
    ClearSelection(w);
    EXPECT_EQ(KelCommandParser(w, "reorder by rows"), 0) << "nothing selected";
}

} // namespace
