// The mode, zoom and frame-graph built-ins, the script timers and the port that reaches no
// one, as scripts call them.
#include "builtins_test_support.h"

#include "app/root_window.h"
#include "app/windows/cpr_win.h"
#include "app/windows/window_list.h"

#include <QTest>

#include <string>

namespace {

// Settings, timers and waits are driven by script calls; the window record is read directly where
// an answer alone would not show what was stored.
class ModeTimerBuiltins : public BuiltinsTest {
protected:
    // Gives the object's name, which the tests paste into script text as the window argument.
    std::string open_canvas() {
        Symbol *object = fresh_object("mtb");
        put_slot(object, "type", make_char("canvas"));
        put_slot(object, "scale", make_char("pixel"));
        put_slot(object, "width", make_int(300));
        put_slot(object, "depth", make_int(200));
        script("mtb_open = w_open " + std::string(get_symbol_name(object)));
        return get_symbol_name(object);
    }
    // Reads the result as text, so yes, no and unknown can all be compared in one table.
    std::string answer(const std::string &call) {
        script("mtb_r = " + call);
        return text_of("mtb_r");
    }
};

TEST_F(ModeTimerBuiltins, SettingsTakeOnlyTheirRange) {
    const std::string win = open_canvas();
    // Never opened: a valid setting on it gives "unknown", whereas a bad value on an open window
    // gives "no".
    Symbol *stray = fresh_object("mtb_stray");
    const std::string closed = get_symbol_name(stray);
    // Bounds are tried from both sides: 500 is taken for the zoom, 501 and 0 are not, and the text
    // "50" is not read as a number. Tree levels start at 0, while clutter levels may be negative.
    struct Case {
        std::string call, answer;
    } cases[] = {
        {"w_scalex " + win + ", 500", "yes"},
        {"w_scalex " + win + ", 501", "no"},
        {"w_scalex " + win + ", 0", "no"},
        {"w_scalex " + win + ", \"50\"", "no"},
        {"w_scaley " + win + ", 1", "yes"},
        {"w_xdelta " + win + ", 0", "no"},
        {"w_ydelta " + win + ", 20", "yes"},
        {"w_tree_level " + win + ", 0", "yes"},
        {"w_tree_level " + win + ", -1", "no"},
        {"w_clutter_level " + win + ", -3", "yes"},
        {"w_mode " + win + ", \"network\"", "yes"},
        {"w_mode " + win + ", \"ring\"", "no"},
        {"w_subtype " + win + ", \"tree\"", "yes"},
        {"w_clutter_mask " + win + ", \"a*\"", "yes"},
        {"w_clutter_mask " + win + ", \"\"", "no"},
        {"w_scalex " + closed + ", 50", "unknown"},
        {"w_mode " + closed + ", \"tree\"", "unknown"},
        {"w_getmenu " + closed + ", 0", "unknown"},
        {"w_closemenu 1", "no"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(answer(c.call), c.answer) << c.call;
    // Starting from 5 makes the 0 meaningful: it must have been written by the call.
    script("mtb_menu = 5\nmtb_menu = w_getmenu " + win + ", 0");
    EXPECT_EQ(int_of("mtb_menu"), 0) << "an open window has no popup menu to tell";
    CPR_WIN *w = FindWindowRecord(find_variable(win.c_str()));
    ASSERT_NE(w, nullptr);
    // The refused 501, 0 and "50" came after the accepted 500, so this also shows that a refusal
    // leaves the stored value as it was.
    EXPECT_EQ(w->zoomX, 500);
    EXPECT_EQ(w->zoomY, 1);
    EXPECT_EQ(w->graphStepY, 20);
    EXPECT_EQ(w->treeLevel, 0);
    EXPECT_EQ(w->clutterLevel, -3);
    // w_mode and w_subtype write the same field, so "tree" has replaced "network", and the refused
    // "ring" in between left no trace.
    EXPECT_EQ(w->mode, 1) << "the last layout word given";
    EXPECT_STREQ(value_text(w->clutterMask), "a*");
}

TEST_F(ModeTimerBuiltins, ATimerCallsItsProcedureOnceAndCanBeStopped) {
    CreateRootWindow(nullptr);
    script("mtb_calls = 0");
    define_procedure("mtb_tick", "begin\nmtb_calls = mtb_calls + 1\nend");
    EXPECT_EQ(answer("w_addtimer \"mtb_tick\", 10"), "yes");
    // Runs the event loop until the call is seen, with 5000 ms as the upper limit, not a fixed
    // delay.
    EXPECT_TRUE(QTest::qWaitFor([] { return int_of("mtb_calls") == 1; }, 5000));
    // Five times the interval of 10 ms, long enough for a repeating timer to show a second call.
    QTest::qWait(50);
    EXPECT_EQ(int_of("mtb_calls"), 1) << "one shot";
    EXPECT_EQ(answer("w_killtimer \"mtb_tick\""), "no") << "nothing pending";
    // A minute is far longer than the test runs, so the timer is still pending when it is killed.
    EXPECT_EQ(answer("w_addtimer \"mtb_tick\", 60000"), "yes");
    EXPECT_EQ(answer("w_killtimer \"mtb_tick\""), "yes");
    EXPECT_EQ(answer("w_addtimer \"mtb_nothing_here\", 10"), "no");
    EXPECT_EQ(answer("w_addtimer \"mtb_tick\", \"10\""), "no");
    // A built-in's name is accepted as well as a script procedure's; an unknown name or an
    // interval given as text is not.
    EXPECT_EQ(answer("w_addtimer \"sleep\", 20"), "yes");
    DestroyRootWindow();
}

TEST_F(ModeTimerBuiltins, ThePortSendsNothing) {
    // An argument of the wrong type gives "unknown" and an empty peer gives "no". Sending to a
    // named peer answers "yes" although nothing goes out, so scripts carry on.
    const struct {
        const char *call, *answer;
    } cases[] = {
        {"com_init", "yes"},
        {"com_sync", "yes"},
        {"com_term", "yes"},
        {"com_open \"x\"", "no"},
        {"com_open 3", "unknown"},
        {"com_send \"peer\", \"hi\"", "yes"},
        {"com_send \"\", \"hi\"", "no"},
        {"com_broadcast 1, \"hi\"", "unknown"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(answer(c.call), c.answer) << c.call;
}

TEST_F(ModeTimerBuiltins, WaitingForAShownWindowReturnsOnceItShows) {
    const std::string win = open_canvas();
    // The window is already open, so the condition holds at once. "show" is waited for only after
    // w_show, and a number in place of the word gives "unknown".
    EXPECT_EQ(answer("w_wait " + win + ", \"open\""), "yes") << "no wait";
    script("mtb_shown = w_show " + win);
    EXPECT_EQ(answer("w_wait " + win + ", \"show\""), "yes");
    EXPECT_EQ(answer("w_wait " + win + ", 3"), "unknown");
}

} // namespace
