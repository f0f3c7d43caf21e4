// The canvas layer's window commands: set blocks, the undo list, object and page verbs and the
// schedules, through the dispatcher as scripts send them.
#include "canvas/tests/canvas_fixture.h"
#include "canvas/tests/script_variables.h"

#include "app/scheduler_calls.h"
#include "app/windows/window_commands.h"
#include "canvas/drawing_style.h"
#include "canvas/editing/groups.h"
#include "canvas/editing/style_changes.h"
#include "canvas/editing_hooks.h"
#include "canvas/editing_seams.h"
#include "canvas/graphic_types.h"
#include "canvas/object_commands.h"
#include "canvas/page_commands.h"
#include "canvas/schedule_commands.h"
#include "canvas/set_commands.h"
#include "canvas/undo_records.h"
#include "records/layout_box.h"
#include "testing/hook_swap.h"

#include "engine/runscript.h"
#include "engine/script_values.h"

#include <QWidget>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// The list is static and outlives a test, so the fixture's constructor empties it.
std::vector<GpkObject *> &tool_events() {
    static std::vector<GpkObject *> events;
    return events;
}
// Tool 17 must be in force while an event is sent; SelectVerbs checks that the earlier tool is
// back afterwards. The object may be null, and null is recorded too.
int record_tool_event(CPR_WIN *window, GpkObject *object, int, int) {
    EXPECT_EQ(window->tool, 17);
    tool_events().push_back(object);
    return 1;
}

// Gives each test a canvas window with the commands installed, a current style and a view. Tool
// events go to the recorder above, so a test can check which objects were announced and in what
// order.
class CanvasCommands : public CanvasTest {
protected:
    CanvasCommands() {
        InstallCanvasCommands();
        EditingHooks().sendToolEvent = record_tool_event;
        tool_events().clear();
        window.activeView = &view;
        NewCurrentStyle(&window);
    }
    // Runs before the base class is destroyed, while the window is still there to be cleared.
    ~CanvasCommands() override { ClearPageBackground(&window); }

    // Sends the text as a script would, so the answer checked is the dispatcher's and not that of
    // a single handler.
    int run(const char *text) { return KelCommandParser(&window, text); }

    // A live object with a definition of that name.
    GpkObject *named(const char *name, std::uint32_t type = G_BOX) {
        // The definition is what lets a test see whether a verb also writes its effect into the
        // slots; objects from plain append get none here.
        GpkObject *o = append(type);
        o->definition = fresh_object(name);
        return o;
    }

    // Follows the selection's own chain, so the vectors compared in the tests check the order as
    // well as the members.
    std::vector<GpkObject *> selection() const {
        std::vector<GpkObject *> out;
        for (GpkObject *s = window.gpkList->selection; s; s = s->sel_next)
            out.push_back(s);
        return out;
    }

    QWidget view;
    // As a member it is built before the constructor's body runs, so it takes the hooks as they
    // were before sendToolEvent is replaced.
    HookSwap<CanvasEditingHooks> saved_editing{EditingHooks()};
};

TEST_F(CanvasCommands, ToolTableNamesAreReachableInPrefixOrder) {
    ASSERT_EQ(CanvasToolCount, 48);
    EXPECT_STREQ(CanvasTool[0].name, "none");
    EXPECT_STREQ(CanvasTool[47].name, "rotate");
    for (int i = 0; i < CanvasToolCount; ++i) {
        // The search takes the first row whose name begins the text. With "arc" above "arc fill",
        // the text "arc fill" would stop at "arc", so a longer name has to stand before its own
        // beginning.
        EXPECT_EQ(CanvasTool[i].length, int(std::strlen(CanvasTool[i].name))) << i;
        // No row may begin a later one, or the later one could never be found.
        for (int j = i + 1; j < CanvasToolCount; ++j)
            EXPECT_NE(std::strncmp(CanvasTool[i].name, CanvasTool[j].name, CanvasTool[i].length), 0)
                << CanvasTool[i].name << " hides " << CanvasTool[j].name;
        EXPECT_EQ(FindCanvasToolByPrefix(CanvasTool[i].name)->code, CanvasTool[i].code);
    }
    EXPECT_STREQ(CanvasToolName(7), "arc fill");
    EXPECT_EQ(CanvasToolName(1000), nullptr);
}

// Each line of a block is carried out, but the answer is that of the last line alone. "set circle
// fill" followed by an unknown line answers 0 and still leaves tool 5 chosen.
TEST_F(CanvasCommands, SetBlocksChooseToolsAndAnswerForTheirLastLine) {
    EXPECT_EQ(run("set 2 box"), 1);
    EXPECT_EQ(window.tool, 2);
    EXPECT_EQ(window.chosenTool, 2);
    EXPECT_EQ(run("set box\nset undo"), 1);
    EXPECT_EQ(run("set paint on"), 1);
    EXPECT_EQ(window.tool, 52);
    // Turning paint on a second time answers 0, but the mode stays on.
    EXPECT_EQ(run("set paint on"), 0);
    EXPECT_EQ(window.paintMode, 1);
    EXPECT_EQ(run("set paint off"), 1);
    EXPECT_EQ(window.paintMode, 0);
    EXPECT_EQ(run("set circle fill\nset nothing"), 0);
    EXPECT_EQ(window.tool, 5);
    EXPECT_EQ(run("set line width 3"), 1);
    EXPECT_EQ(window.currentStyle->line_width, 3);
    EXPECT_EQ(run("set line width thick"), 0);
    EXPECT_EQ(run("set line style dot_dot"), 1);
    EXPECT_EQ(window.currentStyle->line_style, 5);
    EXPECT_EQ(run("set line style wavy"), 0);
    EXPECT_EQ(run("set raise"), 0); // nothing selected
    EXPECT_EQ(ApplySetCommands(&window, "no set line"), 0);
    // A line of 607 characters, nearly all trailing blanks, must still be read as "set box".
    std::string long_line = "set box" + std::string(600, ' ');
    EXPECT_EQ(ApplySetCommands(&window, long_line.c_str()), 1);
    EXPECT_EQ(window.tool, 2);
}

// "listview" begins with "list", so matching by prefix could give tool 10 where 27 is wanted. The
// stored value also carries the FIELD_DESIGN_STATE bit beside the tool's number.
TEST_F(CanvasCommands, FieldWordsMatchWholeWords) {
    struct Case {
        const char *text;
        std::uint32_t field_tool;
    };
    for (Case c : {Case{"set field listview", 27u | FIELD_DESIGN_STATE},
                   Case{"set field list", 10u | FIELD_DESIGN_STATE},
                   Case{"set field button", 1u | FIELD_DESIGN_STATE},
                   Case{"set field check_box", 6u | FIELD_DESIGN_STATE},
                   Case{"set field tree", 26u | FIELD_DESIGN_STATE}}) {
        EXPECT_EQ(run(c.text), 1) << c.text;
        EXPECT_EQ(window.gpkList->field_tool, c.field_tool) << c.text;
    }
    EXPECT_EQ(run("set field lock"), 1);
    EXPECT_EQ(window.fieldLock, 1);
    EXPECT_EQ(run("set field unlock"), 1);
    EXPECT_EQ(window.fieldLock, 0);
    // In design mode "off" answers 0, while "on" moves the window to input mode and chooses tool
    // 16.
    window.mode = MODE_DESIGN;
    EXPECT_EQ(run("set field off"), 0);
    EXPECT_EQ(run("set field on"), 1);
    EXPECT_EQ(window.mode, MODE_INPUT);
    EXPECT_EQ(window.tool, 16);
}

TEST_F(CanvasCommands, GridCommands) {
    window.gridStepX = window.gridStepY = 4;
    EXPECT_EQ(run("set grid size 8"), 1);
    EXPECT_EQ(window.gridStepX, 8);
    EXPECT_EQ(window.gridStepY, 8);
    // With an axis named only that step changes: after size 8, "x 5" gives 5 by 8, and "y 6" then
    // gives 5 by 6.
    EXPECT_EQ(run("set grid size x 5"), 1);
    EXPECT_EQ(window.gridStepX, 5);
    EXPECT_EQ(window.gridStepY, 8);
    EXPECT_EQ(run("set grid size y 6"), 1);
    EXPECT_EQ(window.gridStepY, 6);
    EXPECT_EQ(run("set grid size many"), 0);
    // Showing the grid and switching it on are separate states: the bare verb and "close" change
    // gridVisible, "on" and "off" change gridOn.
    EXPECT_EQ(run("set grid"), 1);
    EXPECT_EQ(window.gridVisible, 1);
    EXPECT_EQ(run("set grid close"), 1);
    EXPECT_EQ(window.gridVisible, 0);
    EXPECT_EQ(run("set grid on"), 1);
    EXPECT_EQ(window.gridOn, 1);
    EXPECT_EQ(run("set grid off"), 1);
    EXPECT_EQ(window.gridOn, 0);
    EXPECT_EQ(run("set grid fgc red"), 1);
    // Colours keep red in the lowest byte, so red is 0x0000FF and blue is 0xFF0000.
    EXPECT_EQ(window.gridColor, 0x0000FFu);
    EXPECT_EQ(run("set grid sideways"), 0);
    window.kind = WINDOW_TEXT;
    // Called directly, the handler answers -1 for a text window; the same line through the
    // dispatcher answers 0.
    EXPECT_EQ(SetGridCommand(&window, "set grid size 8"), -1);
    EXPECT_EQ(run("set grid size 8"), 0);
}

TEST_F(CanvasCommands, GraphicTypeNamesOrSetLines) {
    EXPECT_EQ(GraphicTypeOrSetCommands(&window, "G_BOXFILL"), 0x80000040u);
    // A text that names no type is run as set lines, and the answer is then 0 although the tool
    // was changed, so 0 here means "no type" and not failure.
    EXPECT_EQ(GraphicTypeOrSetCommands(&window, "set box"), 0u);
    EXPECT_EQ(window.tool, 2);
    // A row's position is not its code: row 3 carries line style 5.
    EXPECT_EQ(LineStyleTable[3].code, 5);
    EXPECT_STREQ(BorderStyleName(1), "none");
    EXPECT_EQ(BorderStyleFromName(&window, "groove"), 256);
}

TEST_F(CanvasCommands, ReplayBringsBackAWholeDeletedSelection) {
    // Recording has to be on before the objects are appended, because their creations are counted
    // further down.
    EXPECT_EQ(run("set undo on"), 1);
    ASSERT_EQ(window.gpkList->undo_enabled, 1);
    GpkObject *a = append(G_BOX), *b = append(G_LINE), *c = append(G_CIRCLE);
    for (GpkObject *o : {a, b, c})
        AddItemToSelection(&window, o, false);
    DeleteSelection(&window);
    for (GpkObject *o : {a, b, c})
        EXPECT_EQ(o->state, OBJECT_REMOVED);
    // The deletion of all three forms one group, so a single replay brings them all back. Groups
    // are replayed newest first, which is why the next replay takes away c, the last one created,
    // and leaves b.
    EXPECT_EQ(ReplayUndo(&window), 1);
    for (GpkObject *o : {a, b, c})
        EXPECT_EQ(o->state, OBJECT_LIVE);
    // The creations are the next three groups, one each.
    EXPECT_EQ(UndoRecordCount(&window), 3);
    EXPECT_EQ(ReplayUndo(&window), 1);
    EXPECT_EQ(c->state, OBJECT_REMOVED);
    EXPECT_EQ(b->state, OBJECT_LIVE);
    // Switching undo off also empties the list, and replaying an empty list answers 0.
    EXPECT_EQ(run("set undo off"), 1);
    EXPECT_EQ(UndoRecordCount(&window), 0);
    EXPECT_EQ(ReplayUndo(&window), 0);
}

TEST_F(CanvasCommands, TheListKeeps2000AndADroppedDeletionLeavesTheList) {
    GpkObject *gone = append(G_BOX);
    GpkObject *kept = append(G_LINE);
    // Switched on only after both objects exist, so the deletion is the first record and therefore
    // the oldest.
    window.gpkList->undo_enabled = 1;
    DeleteCanvasObject(&window, gone);
    ASSERT_EQ(object_count(), 2);
    // One deletion and UNDO_LIMIT - 1 width changes fill the list exactly. The deleted object is
    // still counted, since its record could bring it back.
    for (int i = 0; i < UNDO_LIMIT - 1; ++i)
        AddUndoOperation(&window, kept, G_LINE_WIDTH, nullptr, i);
    EXPECT_EQ(UndoRecordCount(&window), UNDO_LIMIT);
    EXPECT_EQ(object_count(), 2);
    // One record too many pushes out the oldest, the deletion. Nothing can restore the object
    // after that, so it leaves the list and only the line remains.
    AddUndoRecord(&window, kept, UNDO_MOVED);
    EXPECT_EQ(UndoRecordCount(&window), UNDO_LIMIT);
    EXPECT_EQ(object_count(), 1);
    EXPECT_EQ(window.gpkList->first, kept);
}

TEST_F(CanvasCommands, StyleChangesUndoToTheOldValues) {
    window.gpkList->undo_enabled = 1;
    GpkObject *o = append(G_LINE);
    o->line_style = 2;
    o->line_width = 1;
    // For the line type the new value is passed as a word, for the width as a number; each change
    // is a group of its own, so the width is undone before the style.
    ApplyStyleChange(&window, G_LINE_TYPE, o, 0, "dot_dot", 0);
    EXPECT_EQ(o->line_style, 5);
    ApplyStyleChange(&window, G_LINE_WIDTH, o, 0, nullptr, 7);
    EXPECT_EQ(o->line_width, 7);
    EXPECT_EQ(ReplayUndo(&window), 1);
    EXPECT_EQ(o->line_width, 1);
    EXPECT_EQ(ReplayUndo(&window), 1);
    EXPECT_EQ(o->line_style, 2);
    o->font_spec = engine_text_copy("Arial");
    ApplyStyleChange(&window, G_FONT, o, 0, "Courier New", 0);
    ASSERT_NE(o->font_spec, nullptr);
    EXPECT_STREQ(o->font_spec, "Courier New");
    // The old font must come back as text, although the object's own string was replaced in the
    // meantime.
    EXPECT_EQ(ReplayUndo(&window), 1);
    ASSERT_NE(o->font_spec, nullptr);
    EXPECT_STREQ(o->font_spec, "Arial");
}

TEST_F(CanvasCommands, UnknownRecordsAreDroppedAndTextWindowsAnswerOne) {
    window.gpkList->undo_enabled = 1;
    GpkObject *o = append(G_BOX);
    // No undo step has the kind 99. Replaying it uses the record up, answers 1 and leaves the
    // object alone, so the creation is reached next.
    AddUndoRecord(&window, o, 99);
    EXPECT_EQ(ReplayUndo(&window), 1);
    EXPECT_EQ(UndoRecordCount(&window), 1); // the creation is next
    EXPECT_EQ(ReplayUndo(&window), 1);
    EXPECT_EQ(o->state, OBJECT_REMOVED);
    window.kind = WINDOW_TEXT;
    AddUndoRecord(&window, o, UNDO_DELETED);
    // In a text window a replay answers 1 but does nothing: the object stays removed and the
    // record just added stays in the list.
    EXPECT_EQ(ReplayUndo(&window), 1);
    EXPECT_EQ(o->state, OBJECT_REMOVED);
    EXPECT_EQ(UndoRecordCount(&window), 1);
}

// The canvas says it holds changes after every editing step until the script says it was kept;
// what is drawn from the definition while recording is off is what was kept.
TEST_F(CanvasCommands, EveryEditingStepMarksTheCanvasChangedUntilModifiedNo) {
    GpkObject *a = named("changes_a"), *b = named("changes_b", G_LINE);
    EXPECT_FALSE(window.IsModified());
    ASSERT_EQ(run("set undo on"), 1);
    // Clears first, so a step acts on the objects named and not on what an earlier step left
    // selected.
    const auto select_only = [&](std::initializer_list<GpkObject *> objects) {
        ClearSelection(&window);
        for (GpkObject *o : objects)
            AddItemToSelection(&window, o, false);
    };
    struct Step {
        const char *name;
        std::function<void()> act;
    };
    // The steps build on one another and must keep their order: "undo" brings back the line that
    // "delete" removed, "group" needs that line again, and "ungroup" works on the group left
    // selected by the step before.
    const Step steps[] = {
        {"draw", [&] { append(G_CIRCLE, 50, 50); }},
        {"move", [&] { MoveCanvasObject(&window, a, 5, 5); }},
        {"resize", [&] { ResizeCanvasObject(&window, a, 1, 40, 40); }},
        {"line width", [&] { ApplyStyleChange(&window, G_LINE_WIDTH, b, 0, nullptr, 4); }},
        {"delete",
         [&] {
             select_only({b});
             EXPECT_EQ(run("set delete"), 1);
         }},
        {"undo", [&] { EXPECT_EQ(run("set undo"), 1); }},
        {"raise",
         [&] {
             select_only({a});
             EXPECT_EQ(run("set raise"), 1);
         }},
        {"group",
         [&] {
             select_only({a, b});
             EXPECT_EQ(GroupSelection(&window), 1);
         }},
        {"ungroup", [&] { EXPECT_EQ(UngroupSelection(&window), 1); }},
    };
    for (const Step &step : steps) {
        // The flag is cleared before each step, so no step can pass on a change made by the one
        // before.
        ASSERT_EQ(run("modified no"), 1) << step.name;
        EXPECT_FALSE(window.IsModified()) << step.name;
        step.act();
        EXPECT_TRUE(window.IsModified()) << step.name;
    }

    // A selection alone changes nothing.
    ASSERT_EQ(run("modified no"), 1);
    select_only({a, b});
    ClearSelection(&window);
    EXPECT_FALSE(window.IsModified());

    // An undo back to what was kept is a change all the same: the canvas keeps no copy to
    // compare with.
    MoveCanvasObject(&window, a, 3, 0);
    ASSERT_EQ(run("modified no"), 1);
    MoveCanvasObject(&window, a, 7, 0);
    EXPECT_EQ(run("set undo"), 1);
    EXPECT_TRUE(window.IsModified());

    EXPECT_EQ(run("modified yes"), 1);
    EXPECT_TRUE(window.IsModified());
    // The flag was set just above, but a dialog refuses the verb and reports itself unmodified.
    window.kind = WINDOW_DIALOG;
    EXPECT_EQ(run("modified no"), 0) << "only text and canvas windows keep the flag";
    EXPECT_FALSE(window.IsModified());
}

TEST_F(CanvasCommands, SelectVerbs) {
    GpkObject *bottom = named("cc_bottom"), *middle = named("cc_middle"), *top = named("cc_top");
    int tool = window.tool;
    EXPECT_EQ(run("select bottom"), 1);
    EXPECT_EQ(selection(), std::vector<GpkObject *>{bottom});
    // Nothing lies below the bottom object, so the answer is 0. The selection must survive this,
    // as "above" then goes on from bottom to middle.
    EXPECT_EQ(run("select below"), 0);
    EXPECT_EQ(run("select above"), 1);
    EXPECT_EQ(selection(), std::vector<GpkObject *>{middle});
    EXPECT_EQ(run("select top"), 1);
    EXPECT_EQ(selection(), std::vector<GpkObject *>{top});
    EXPECT_EQ(run("select sideways"), 0);
    EXPECT_EQ(run("select invert"), 1);
    EXPECT_EQ(selection(), (std::vector<GpkObject *>{bottom, middle}));
    // A locked object is passed over by "select all", so only bottom and top are selected.
    middle->lock = LOCK_LOCKED;
    EXPECT_EQ(run("select all"), 1);
    EXPECT_EQ(selection(), (std::vector<GpkObject *>{bottom, top}));
    // Selecting a single object announces that object, while "invert" and "all" announce null. The
    // two verbs that answered 0 sent no event.
    EXPECT_EQ(tool_events(), (std::vector<GpkObject *>{bottom, middle, top, nullptr, nullptr}));
    EXPECT_EQ(window.tool, tool);
}

TEST_F(CanvasCommands, LockAndUnlockWords) {
    GpkObject *plain = named("cc_plain"), *fake = named("cc_fake");
    fake->lock = LOCK_FAKE;
    // An unknown word after "lock" is still answered with 1, but changes no lock.
    EXPECT_EQ(run("lock x"), 1);
    EXPECT_EQ(plain->lock, LOCK_NONE);
    EXPECT_EQ(fake->lock, LOCK_FAKE);
    EXPECT_EQ(run("lock all"), 1);
    EXPECT_EQ(plain->lock, LOCK_LOCKED);
    // The lock is written into the definition too, and unlocking removes the slot value instead of
    // writing a "no". Objects with the fake lock are left out of both "all" forms.
    EXPECT_STREQ(value_text(slot_value(plain->definition, "lock")), "yes");
    EXPECT_EQ(fake->lock, LOCK_FAKE);
    EXPECT_EQ(run("unlock all"), 1);
    EXPECT_EQ(plain->lock, LOCK_NONE);
    EXPECT_TRUE(is_no_value(slot_value(plain->definition, "lock")));
    EXPECT_EQ(fake->lock, LOCK_FAKE);
    // The word "fake" works on the other kind: it frees the fake lock, and "lock fake" gives that
    // kind to an unlocked object.
    EXPECT_EQ(run("unlock fake"), 1);
    EXPECT_EQ(fake->lock, LOCK_NONE);
    EXPECT_EQ(run("lock fake"), 1);
    EXPECT_EQ(plain->lock, LOCK_FAKE);
}

TEST_F(CanvasCommands, HideAndShowByName) {
    GpkObject *o = named("cc_shown");
    // A name that matches no object is answered with 1 and hides nothing.
    EXPECT_EQ(run("canvas_hide nosuch"), 1);
    EXPECT_EQ(o->hidden, 0);
    EXPECT_EQ(run("canvas_hide cc_shown"), 1);
    EXPECT_EQ(o->hidden, 1);
    // Hiding writes "hide" to the status slot; showing takes the value out again, so a visible
    // object has no status.
    EXPECT_STREQ(value_text(slot_value(o->definition, "status")), "hide");
    EXPECT_EQ(run("show all"), 1);
    EXPECT_EQ(o->hidden, 0);
    EXPECT_TRUE(is_no_value(slot_value(o->definition, "status")));
    EXPECT_EQ(run("canvas_hide cc_shown"), 1);
    EXPECT_EQ(run("canvas_show cc_shown"), 1);
    EXPECT_EQ(o->hidden, 0);
    // Showing an object by its name also selects it.
    EXPECT_EQ(selection(), std::vector<GpkObject *>{o});
}

TEST_F(CanvasCommands, StyleVerbsOfTheCurrentStyle) {
    EXPECT_EQ(run("dot_dot"), 1);
    EXPECT_EQ(window.currentStyle->line_style, 5);
    EXPECT_EQ(run("solid"), 1);
    EXPECT_EQ(window.currentStyle->line_style, 0);
    // Verbs and fields do not pair up by name: "fgc" and "bgc" both set the style's bgc, and "txc"
    // sets its fgc.
    EXPECT_EQ(run("fgc red"), 1);
    EXPECT_EQ(window.currentStyle->bgc, 0x0000FFu);
    EXPECT_EQ(run("bgc blue"), 1);
    EXPECT_EQ(window.currentStyle->bgc, 0xFF0000u);
    EXPECT_EQ(run("txc red"), 1);
    EXPECT_EQ(window.currentStyle->fgc, 0x0000FFu);
    EXPECT_EQ(run("line_distance 300"), 1);
    // Only the low byte of the distance is kept, so 300 is stored as 44.
    EXPECT_EQ(window.gpkList->line_distance, 300 & 0xFF);
    EXPECT_EQ(run("line_distance"), 0);
    EXPECT_EQ(run("antialias 2"), 1);
    EXPECT_EQ(window.antialias, 2);
    // In a text window the style verbs answer 0 and leave the current style as it was.
    window.kind = WINDOW_TEXT;
    window.currentStyle->line_style = 0;
    EXPECT_EQ(run("dot_dot"), 0);
    EXPECT_EQ(window.currentStyle->line_style, 0);
}

TEST_F(CanvasCommands, PageColoursAndFills) {
    window.layoutBox->background = 0x123456;
    window.layoutBox->foreground = 0x654321;
    // Without a colour the page goes back to its defaults, white for the background and black for
    // the foreground.
    EXPECT_EQ(run("page bgc"), 1);
    EXPECT_EQ(window.layoutBox->background, 0xFFFFFFu);
    EXPECT_EQ(run("page fgc"), 1);
    EXPECT_EQ(window.layoutBox->foreground, 0u);
    EXPECT_EQ(run("page bgc red"), 1);
    EXPECT_EQ(window.layoutBox->background, 0x0000FFu);
    window.pageBackgroundName = engine_text_copy("old.png");
    // A gradient with a single colour is answered with 1 but sets none; the name of the old
    // background picture is cleared all the same.
    EXPECT_EQ(run("page gradient red"), 1);
    EXPECT_EQ(window.pageBackgroundName, nullptr);
    EXPECT_EQ(window.pageGradient, nullptr);
    EXPECT_EQ(run("page background"), 1);
    EXPECT_EQ(window.pageBackgroundImage, nullptr);
}

TEST_F(CanvasCommands, AFailingBackgroundAsksAtMostEightTimesAndStopsOnARepeat) {
    window.scriptObject = fresh_object("cc_page_window");
    ASSERT_EQ(RunScriptText("cc_asks = 0", 0), 1);
    // When a background cannot be had, the window's script function is asked for another name.
    // This one puts an "x" into a7 and returns it, so the name differs every time and only the
    // limit on asks ends the search.
    ASSERT_EQ(
        RunScriptText("function cc_new_name\nargument w, v, x, y, a5, o, a7, a8, c, r\n"
                      "begin\ncc_asks = cc_asks + 1\nq = s_insert a7, 1, \"x\"\nreturn q\nend",
                      0),
        1);
    // This one returns the name it was given. A repeat cannot help, so the search stops after one
    // ask.
    ASSERT_EQ(RunScriptText("function cc_same_name\nargument w, v, x, y, a5, o, a7, a8, c, "
                            "r\nbegin\ncc_asks = cc_asks + 1\ncc_last = a7\nreturn a7\nend",
                            0),
              1);
    window.postMessageProc = engine_text_copy("cc_new_name");
    EXPECT_EQ(run("page background cc_missing_0"), 1);
    EXPECT_EQ(int_of("cc_asks"), PAGE_BACKGROUND_ASKS);
    EXPECT_EQ(window.pageBackgroundImage, nullptr);
    // The name is an engine allocation, so it is given back with engine_free before the next one
    // replaces it.
    engine_free(window.postMessageProc);
    window.postMessageProc = engine_text_copy("cc_same_name");
    ASSERT_EQ(RunScriptText("cc_asks = 0", 0), 1);
    EXPECT_EQ(run("page background cc_missing_again"), 1);
    EXPECT_EQ(int_of("cc_asks"), 1);
    EXPECT_EQ(text_of("cc_last"), "cc_missing_again");
    engine_free(window.postMessageProc);
    window.postMessageProc = nullptr;
    // With no function left to ask, a path leading upwards also ends without an image, and the
    // answer is still 1.
    EXPECT_EQ(run("page background ../../etc/passwd"), 1);
    EXPECT_EQ(window.pageBackgroundImage, nullptr);
}

// Schedules against a scheduler that records what it is asked.
struct FakeScheduler {
    // The counters are static and nothing here resets them, so the expected counts run on through
    // the whole test that uses them.
    static inline int created = 0, deleted = 0, paused = 0;
    // The running count serves as the handle: the first schedule is 1, the second 2.
    static std::int32_t create(std::uint32_t) { return ++created; }
    static std::int32_t remove(std::int32_t) { return ++deleted; }
    static void pause_video(GpkObject *) { ++paused; }
    static inline int frame_asked = -1, delay_asked = 0;
    static std::int32_t one_shot(std::int32_t, std::uint32_t, std::uint32_t message, std::uint64_t,
                                 std::int64_t, std::int32_t delay) {
        EXPECT_EQ(message, 0x401u);
        delay_asked = delay;
        return 1;
    }
    static std::int32_t start(std::int32_t schedule, std::int32_t) { return schedule; }
};

TEST_F(CanvasCommands, SchedulesNeedALoadAndAnimatedImages) {
    // Taken before any call is replaced, so the swaps hold the scheduler, the media hooks and the
    // loaded flag as they were.
    HookSwap<SchedulerCalls> scheduler_swap(Scheduler());
    HookSwap<ScheduleMediaHooks> media_swap(MediaHooks());
    HookSwap<bool> loaded_swap(SchedulerLoaded(), true);
    Scheduler().createSched = FakeScheduler::create;
    Scheduler().deleteSched = FakeScheduler::remove;
    MediaHooks().pauseVideo = FakeScheduler::pause_video;
    EXPECT_EQ(run("image_schedule start"), 0);
    // With no animated picture on the canvas the new schedule is deleted again at once: one
    // created, one deleted, and the handle stays -1.
    EXPECT_EQ(run("image_schedule load"), 0);
    EXPECT_EQ(window.timerHandle2, -1);
    EXPECT_EQ(FakeScheduler::created, 1);
    EXPECT_EQ(FakeScheduler::deleted, 1);
    EXPECT_EQ(run("image_schedule"), 0);
    // The ending is compared without regard to case, so "clip.AVI" and "movie.avi" are both paused
    // and the png is not, which makes two.
    for (const char *name : {"clip.AVI", "movie.avi", "still.png"}) {
        GpkObject *o = append(G_IMAGE);
        o->name = engine_text_copy(name);
    }
    EXPECT_EQ(run("avi_schedule pause"), 1);
    EXPECT_EQ(FakeScheduler::paused, 2);
    EXPECT_EQ(run("avi_schedule sideways"), 0);

    // An animated picture gets its first frame event, with the delay in milliseconds.
    alignas(8) static unsigned char picture[8];
    // The second image from the bottom gets an address to carry; the hooks set below answer for it
    // without reading the bytes.
    window.gpkList->first->z_next->image = reinterpret_cast<CPV2_Image *>(picture);
    MediaHooks().isAnimated = [](CPV2_Image *) { return true; };
    MediaHooks().frameCount = [](CPV2_Image *) { return 3; };
    MediaHooks().setFrame = [](CPV2_Image *, int frame) { FakeScheduler::frame_asked = frame; };
    MediaHooks().frameDelay = [](CPV2_Image *) { return 7; };
    MediaHooks().loopCount = [](CPV2_Image *) { return 0; };
    Scheduler().addEventOneShot = FakeScheduler::one_shot;
    Scheduler().startSched = FakeScheduler::start;
    EXPECT_EQ(run("image_schedule load"), 1);
    EXPECT_EQ(window.timerHandle2, 2);
    EXPECT_EQ(FakeScheduler::frame_asked, 0);
    // Frame delays count in hundredths of a second, so 7 becomes 70 milliseconds.
    EXPECT_EQ(FakeScheduler::delay_asked, 70);
    // A loop count of 0 means without end and is kept as the largest signed 32-bit number.
    EXPECT_EQ(window.gpkList->first->z_next->animation_loops, 0x7FFFFFFF);
    EXPECT_EQ(run("image_schedule start"), 1);
    EXPECT_EQ(run("image_schedule delete"), 1);
    EXPECT_EQ(window.timerHandle2, -1);
    // The address is not a picture of the engine's, so it is taken off before the fixture goes.
    window.gpkList->first->z_next->image = nullptr;
    SchedulerLoaded() = false;
    // Without a loaded scheduler "load" answers 0, even though it worked above.
    EXPECT_EQ(run("image_schedule load"), 0);
}

} // namespace
