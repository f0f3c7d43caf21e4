// The window command dispatcher: control words, the stop while a text object is edited in
// place, the verb order, and the verbs that act on the window as a whole.
#include "app/canvas_view.h"
#include "app/tests/windows/window_operations_fixture.h"
#include "app/windows/cpr_win.h"
#include "app/windows/window_commands.h"
#include "app/windows/window_menu.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"
#include "testing/hook_swap.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The canvas layer's verbs, recorded instead of carried out.
std::vector<std::pair<LayerVerb, std::string>> &layer_calls() {
    // The list outlives a single test, so SetUp has to empty it. The argument is stored as a
    // string and stays readable after the caller's buffer is gone.
    static std::vector<std::pair<LayerVerb, std::string>> calls;
    return calls;
}
// The answer depends on the verb alone: 0 for LineStyleName, -1 for SetGrid and 1 for the others.
// The record and the third parameter are ignored.
int record_layer_verb(CPR_WIN *, LayerVerb verb, const char *, const char *argument) {
    layer_calls().emplace_back(verb, argument);
    if (verb == LayerVerb::LineStyleName) return 0;
    return verb == LayerVerb::SetGrid ? -1 : 1;
}

class WindowCommands : public WindowOperations {
protected:
    void SetUp() override {
        WindowOperations::SetUp();
        // command_swap is built before layerVerb is replaced and is the first thing TearDown
        // resets, so the two bracket the time in which the recorder is in use.
        command_swap.emplace(CommandHooks());
        CommandHooks().layerVerb = record_layer_verb;
        layer_calls().clear();
    }
    void TearDown() override {
        command_swap.reset();
        // Only the in-place editing test allocates a list; for the others this deletes null, which
        // does nothing. The pointer is cleared so that the base TearDown doesn't meet a deleted
        // list.
        delete record->gpkList;
        record->gpkList = nullptr;
        WindowOperations::TearDown();
    }
    std::optional<HookSwap<WindowCommandHooks>> command_swap;
};

TEST_F(WindowCommands, ControlWordsTakeTheFirstActionOfTheirPrecedence) {
    struct Case {
        const char *text;
        std::int32_t mode;
    };
    for (Case c : {Case{"*", 1}, Case{"mode tree", 1}, Case{"mode network", 2},
                   Case{"mode formatted", 3}, Case{"mode n*", 2}}) {
        // Each case starts from the same mode, so the mode left by the case before can't pass for
        // its result.
        record->mode = MODE_INPUT;
        EXPECT_EQ(KelCommandParser(record, c.text), 1) << c.text;
        EXPECT_EQ(record->mode, c.mode) << c.text;
    }
    EXPECT_EQ(WindowControlWordCount, 23);
    // Words on separate lines are gathered into one mask, here with the two bits 0x10000 and
    // 0x400.
    EXPECT_EQ(WindowControlBits("show\nredraw"), 0x10400u);

    // "show" and "redraw" together only redraw: the window stays hidden.
    record->shown = 0;
    // The record's flag and the frame are both put into the hidden state, so whatever becomes
    // visible later is the command's doing.
    frame->hide();
    EXPECT_EQ(KelCommandParser(record, "show\nredraw"), 1);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(KelCommandParser(record, "show"), 1);
    EXPECT_TRUE(frame->isVisible());

    // The level and flag 0x10 must change together, in both directions.
    EXPECT_EQ(KelCommandParser(record, "declutter on"), 1);
    EXPECT_EQ(record->clutterLevel, 1);
    EXPECT_NE(record->windowFlags & 0x10u, 0u);
    EXPECT_EQ(KelCommandParser(record, "declutter off"), 1);
    EXPECT_EQ(record->clutterLevel, 0);
    EXPECT_EQ(record->windowFlags & 0x10u, 0u);
    EXPECT_EQ(KelCommandParser(record, ""), 0);
    EXPECT_EQ(KelCommandParser(record, "no such verb"), 0);
}

TEST_F(WindowCommands, RefreshAloneIsTheControlWordAndRefreshNowTheVerb) {
    EXPECT_EQ(WindowControlBits("refresh"), 0x400u);
    // A following word takes "refresh" out of the control words: the mask is 0, yet the parser
    // still answers 1 because the verb takes the text.
    EXPECT_EQ(WindowControlBits("refresh now"), 0u);
    EXPECT_EQ(KelCommandParser(record, "refresh now"), 1);
    // "update" alone succeeds without reaching the canvas layer; with "style" behind it, exactly
    // one layer call is made.
    EXPECT_EQ(KelCommandParser(record, "update"), 1);
    EXPECT_TRUE(layer_calls().empty());
    EXPECT_EQ(KelCommandParser(record, "update style"), 1);
    ASSERT_EQ(layer_calls().size(), 1u);
    EXPECT_EQ(layer_calls()[0].first, LayerVerb::UpdateStyle);
}

TEST_F(WindowCommands, InPlaceEditingStopsEveryVerbButTheControlWords) {
    record->kind = WINDOW_CANVAS;
    record->gpkList = new GpkList;
    GpkObject edited;
    // The list points at an object on the stack. The pointer is cleared further down, before the
    // object goes out of scope and TearDown deletes the list.
    record->gpkList->edit_object = &edited;
    EXPECT_EQ(KelCommandParser(record, "label blocked"), 0);
    EXPECT_EQ(record->label, nullptr);
    EXPECT_EQ(KelCommandParser(record, "set box"), 0);
    EXPECT_TRUE(layer_calls().empty());
    frame->show();
    record->shown = 1;
    // "hide" is a control word and so still works during editing, unlike "label" and "set box"
    // above.
    EXPECT_EQ(KelCommandParser(record, "hide"), 1);
    EXPECT_FALSE(frame->isVisible());
    record->gpkList->edit_object = nullptr;
    EXPECT_EQ(KelCommandParser(record, "label free"), 1);
    EXPECT_STREQ(record->label, "free");
}

TEST_F(WindowCommands, LabelKeepsItsFirst255CharactersAndTitlesTheFrame) {
    std::string long_label(300, 'x');
    // The text stays 300 characters long. Its distinct start shows which end is kept: the label
    // must be "abc" and 252 times "x".
    long_label.replace(0, 3, "abc");
    EXPECT_EQ(KelCommandParser(record, ("label " + long_label).c_str()), 1);
    ASSERT_NE(record->label, nullptr);
    EXPECT_EQ(std::string(record->label), long_label.substr(0, 255));
    EXPECT_EQ(frame->windowTitle().toStdString(), long_label.substr(0, 255));
}

TEST_F(WindowCommands, MenubarWithAnUnknownSymbolKeepsTheOldMenu) {
    record->frameRelation = FRAME_RELATION_IN_PARENT;
    auto *old = new WindowMenu();
    record->menuBar = old;
    // A failed lookup must leave no trace: the old menu pointer stays and flag 0x800000 is not
    // set.
    EXPECT_EQ(KelCommandParser(record, "menubar wc_no_such_menu_symbol"), 0);
    EXPECT_EQ(record->menuBar, old);
    EXPECT_EQ(record->windowFlags & 0x800000u, 0u);
    // With frame relation 0 the verb is refused whatever symbol it names.
    record->frameRelation = 0;
    EXPECT_EQ(KelCommandParser(record, "menubar anything"), 0);
}

TEST_F(WindowCommands, TooltipAloneDeactivatesAndYesActivates) {
    struct Case {
        const char *text;
        int enabled;
    };
    // The expected values alternate, so each case has to change what the one before left.
    // "yesterday" switches the tips on as "yes" does, so the word is not compared as a whole.
    for (Case c : {Case{"tooltip yes", 1}, Case{"tooltip", 0}, Case{"tooltip yes", 1},
                   Case{"tooltip no", 0}, Case{"tooltip yesterday", 1}}) {
        EXPECT_EQ(KelCommandParser(record, c.text), 1) << c.text;
        EXPECT_EQ(record->toolTipsEnabled, c.enabled) << c.text;
    }
}

TEST_F(WindowCommands, WordVerbsReadTheirWords) {
    struct Case {
        const char *text;
        int result;
    };
    for (Case c :
         {Case{"SHIFT yes", 1}, Case{"SHIFT no", 1}, Case{"SHIFT maybe", 0}, Case{"border on", 1},
          Case{"border sideways", 0}, Case{"scrollbars off", 1}, Case{"scrollbars up", 0},
          Case{"panel position left", 1}, Case{"panel depth x", 0}, Case{"panel width 3", 0},
          Case{"wait 0", 1}, Case{"wait soon", 0}, Case{"focus", 1}, Case{"reorder by rows", 0}})
        EXPECT_EQ(KelCommandParser(record, c.text), c.result) << c.text;
    // "SHIFT yes" came first and "SHIFT no" took it back; the refused "SHIFT maybe" changed
    // nothing.
    EXPECT_EQ(ShiftStateInverted, 0);
    // "left" is stored as 2 and "top" as 0. The refused panel commands after "left" leave the side
    // alone.
    EXPECT_EQ(record->panelSide, 2);
    EXPECT_EQ(KelCommandParser(record, "panel position top"), 1);
    EXPECT_EQ(record->panelSide, 0);
}

TEST_F(WindowCommands, TextViewVerbsServeTextWindowsOnly) {
    // Refused here because the text view is made only on the next line; the same command succeeds
    // after it.
    EXPECT_EQ(KelCommandParser(record, "editing no"), 0);
    QPlainTextEdit *edit = make_text_window("some text");
    EXPECT_EQ(KelCommandParser(record, "editing no"), 1);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_EQ(KelCommandParser(record, "editing yes"), 1);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_EQ(KelCommandParser(record, "modified yes"), 1);
    EXPECT_TRUE(edit->document()->isModified());
    EXPECT_EQ(KelCommandParser(record, "modified no"), 1);
    EXPECT_FALSE(edit->document()->isModified());
    EXPECT_EQ(KelCommandParser(record, "tabstops 2"), 1);
    EXPECT_GT(edit->tabStopDistance(), 0);
    EXPECT_EQ(KelCommandParser(record, "tabstops many"), 0);
    // A text window stops before the canvas verbs.
    EXPECT_EQ(KelCommandParser(record, "dot_dot"), 0);
    EXPECT_EQ(KelCommandParser(record, "set grid"), 0);
    EXPECT_TRUE(layer_calls().empty());
}

TEST_F(WindowCommands, CanvasVerbsGoToTheCanvasLayerInTheirOrder) {
    record->kind = WINDOW_CANVAS;
    struct Case {
        const char *text;
        LayerVerb verb;
        const char *argument;
    };
    // The expected arguments show where each verb cuts its text. The page verbs keep the blank
    // before their word (" red"), "align" drops it ("left"), and "set box" hands over the whole
    // command while "set undo on" passes just "on".
    const Case cases[] = {
        {"select invert", LayerVerb::SelectInvert, ""},
        {"select all", LayerVerb::SelectAll, ""},
        {"select above", LayerVerb::SelectWord, "above"},
        {"lock fake", LayerVerb::Lock, "fake"},
        {"unlock all", LayerVerb::Unlock, "all"},
        {"show all", LayerVerb::ShowAll, ""},
        {"canvas_hide a b", LayerVerb::CanvasHide, "a b"},
        {"canvas_show a", LayerVerb::CanvasShow, "a"},
        {"align left", LayerVerb::Align, "left"},
        {"page fgc red", LayerVerb::PageFgc, " red"},
        {"page bgc", LayerVerb::PageBgc, ""},
        {"page background x.png", LayerVerb::PageBackground, " x.png"},
        {"page gradient red", LayerVerb::PageGradient, " red"},
        {"page tile t", LayerVerb::PageTile, " t"},
        {"styleclass shift s", LayerVerb::StyleClass, "shift s"},
        {"set undo on", LayerVerb::SetUndo, "on"},
        {"set box", LayerVerb::SetBlocks, "set box"},
        {"line_distance 3", LayerVerb::LineDistance, "3"},
        {"txc blue", LayerVerb::StyleColor, "blue"},
        {"ungroup", LayerVerb::Ungroup, ""},
        {"group", LayerVerb::Group, ""},
    };
    for (const Case &c : cases) {
        layer_calls().clear();
        EXPECT_EQ(KelCommandParser(record, c.text), 1) << c.text;
        ASSERT_FALSE(layer_calls().empty()) << c.text;
        // Only the last recorded call is compared, so a command may offer its text to other layer
        // verbs before the one that takes it.
        EXPECT_EQ(layer_calls().back().first, c.verb) << c.text;
        EXPECT_EQ(layer_calls().back().second, c.argument) << c.text;
    }
}

TEST_F(WindowCommands, PageSizeAndOrientation) {
    record->kind = WINDOW_CANVAS;
    record->zoomX = record->zoomY = 150;
    record->pageUnitWidth = 400;
    record->pageUnitHeight = 300;
    // "auto" is refused at zoom 150 and leaves the page units as they were; at zoom 100 further
    // down it is accepted and sets them to -1.
    EXPECT_EQ(KelCommandParser(record, "page size auto"), 0);
    EXPECT_EQ(record->pageUnitWidth, 400);
    // A size needs both numbers; one alone fails, with or without a blank behind it.
    EXPECT_EQ(KelCommandParser(record, "page size 600"), 0);
    EXPECT_EQ(KelCommandParser(record, "page size 600 "), 0);
    EXPECT_EQ(KelCommandParser(record, "page size 600 800"), 1);
    // The page size is the unit size times the zoom in percent: 600 * 150 / 100 = 900 and 800 *
    // 150 / 100 = 1200.
    EXPECT_EQ(record->pageWidth, 900);
    EXPECT_EQ(record->pageHeight, 1200);
    // Landscape swaps the units from 600 by 800 to 800 by 600 and works out the zoomed size again.
    // The second identical command must not swap them back.
    EXPECT_EQ(KelCommandParser(record, "page orientation landscape"), 1);
    EXPECT_EQ(record->portrait, 0);
    EXPECT_EQ(record->pageUnitWidth, 800);
    EXPECT_EQ(record->pageUnitHeight, 600);
    EXPECT_EQ(record->pageWidth, 1200);
    EXPECT_EQ(record->pageHeight, 900);
    EXPECT_EQ(KelCommandParser(record, "page orientation landscape"), 1);
    EXPECT_EQ(record->pageUnitWidth, 800);
    EXPECT_EQ(record->pageWidth, 1200);
    record->zoomX = record->zoomY = 100;
    EXPECT_EQ(KelCommandParser(record, "page size auto"), 1);
    EXPECT_EQ(record->pageUnitWidth, -1);
    EXPECT_EQ(record->pageHeight, -1);
    EXPECT_EQ(KelCommandParser(record, "exterior 1 2 -3"), 1);
    // The numbers fill the array from its last element downwards; with three given, element 0
    // stays 0.
    EXPECT_EQ(record->exterior[3], 1);
    EXPECT_EQ(record->exterior[2], 2);
    EXPECT_EQ(record->exterior[1], -3);
    EXPECT_EQ(record->exterior[0], 0);
}

TEST_F(WindowCommands, EffectNamesAreExactAndNeedTheCanvasView) {
    record->kind = WINDOW_CANVAS;
    // Without an active canvas view the same text is refused that succeeds below.
    EXPECT_EQ(KelCommandParser(record, "effect zoom"), 0);
    CMeroCanvasView view(nullptr);
    record->activeView = &view;
    struct Case {
        const char *text;
        int kind;
    };
    // A name in the wrong case is no failure: "effect Zoom" answers 1 and puts the kind back from
    // 12 to 0.
    for (Case c : {Case{"effect zoom", 12}, Case{"effect Zoom", 0}, Case{"effect iris circle", 16},
                   Case{"effect dissolve", 1}, Case{"effect scroll up", 5}}) {
        EXPECT_EQ(KelCommandParser(record, c.text), 1) << c.text;
        EXPECT_EQ(view.m_effectKind, c.kind) << c.text;
    }
    EXPECT_EQ(KelCommandParser(record, "effect count 7"), 1);
    EXPECT_EQ(view.m_effectSteps, 7);
    EXPECT_EQ(KelCommandParser(record, "effect time 2"), 1);
    EXPECT_EQ(view.m_effectSeconds, 2);
    // The view lives on this test's stack, so the record must let go of it before TearDown works
    // with the record.
    record->activeView = nullptr;
}

} // namespace
