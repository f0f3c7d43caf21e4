/*
 * Runs short scripts through the builtins and checks two things for them: the answer left in a
 * script variable, and the effect on the process, a window or a hook. The answers are yes, no and
 * unknown, and a refused call must leave the earlier state as it was. The environment variable,
 * the inheritance switch and the logo hooks outlive a single script, so the tests that change them
 * put them back before they end.
 */
#include "builtins_test_support.h"

#include "builtins/environment/environment_builtins.h"

#include "app/startup_logo.h"
#include "app/windows/cpr_win.h"
#include "app/windows/window_list.h"
#include "canvas/definition_slots.h"
#include "platform/gui/beep.h"
#include "records/gpk_records.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using EnvironmentBuiltins = BuiltinsTest;

TEST_F(EnvironmentBuiltins, TheProgramsEnvironment) {
    ::unsetenv("TESSARY_ENV_TEST");
    // Only the first equals sign parts the name from the value, so the value keeps its own and
    // reads one=two.
    script("env_set = set_env \"TESSARY_ENV_TEST=one=two\"");
    EXPECT_EQ(text_of("env_set"), "yes");
    ASSERT_NE(std::getenv("TESSARY_ENV_TEST"), nullptr);
    EXPECT_STREQ(std::getenv("TESSARY_ENV_TEST"), "one=two");
    // An empty value removes the variable. Text with an empty name or with no equals sign answers
    // no, whereas an argument that is not text answers unknown.
    script("removed = set_env \"TESSARY_ENV_TEST=\"\nnameless = set_env \"=x\"\n"
           "no_equals = set_env \"TESSARY_ENV_TEST\"\nnumber = set_env 4");
    EXPECT_EQ(text_of("removed"), "yes");
    EXPECT_EQ(std::getenv("TESSARY_ENV_TEST"), nullptr);
    EXPECT_EQ(text_of("nameless"), "no");
    EXPECT_EQ(text_of("no_equals"), "no");
    EXPECT_EQ(text_of("number"), "unknown");
}

TEST_F(EnvironmentBuiltins, BeepsAreTheSystems) {
    // The test compares with the count before the script, so beeps made earlier do not matter; the
    // call with a text duration must not add one.
    std::uint32_t before = beep_count();
    script("beeped = w_beep 440, 100\nrefused = w_beep 440, \"long\"");
    EXPECT_EQ(text_of("beeped"), "yes");
    EXPECT_EQ(text_of("refused"), "unknown");
    EXPECT_EQ(beep_count(), before + 1);
}

TEST_F(EnvironmentBuiltins, TheFieldInheritanceSwitchTakesOnlyLogicalValues) {
    ASSERT_TRUE(FieldInheritanceOn());
    // The answer tells whether the value was accepted, not how the switch stands. The text "no" is
    // refused with no and the switch stays on, while the logical no below turns it off and answers
    // yes.
    script("as_char = w_field_inheritance \"no\"");
    EXPECT_EQ(text_of("as_char"), "no");
    EXPECT_TRUE(FieldInheritanceOn()) << "kept";
    script("off = w_field_inheritance no");
    EXPECT_EQ(text_of("off"), "yes");
    EXPECT_FALSE(FieldInheritanceOn());
    // The logical unknown is refused too; the closing yes turns the switch on again for the tests
    // that follow.
    script("neither = w_field_inheritance unknown\non = w_field_inheritance yes");
    EXPECT_EQ(text_of("neither"), "no");
    EXPECT_EQ(text_of("on"), "yes");
    EXPECT_TRUE(FieldInheritanceOn());
}

TEST_F(EnvironmentBuiltins, TheCanvasUnitWordsAreExact) {
    CPR_WIN *w = script_window("env_canvas", WINDOW_CANVAS);
    script("unit = w_canvas_unit env_canvas, \"cm\"");
    EXPECT_EQ(text_of("unit"), "yes");
    EXPECT_EQ(w->canvasUnit, 2);
    // The word must match in case, so "Inch" is refused. The number 3 is refused as well, although
    // it is the very value that "inch" stores, and so is a name that has no window.
    script("unit = w_canvas_unit env_canvas, \"Inch\"\nnumber = w_canvas_unit env_canvas, 3\n"
           "closed = w_canvas_unit env_nothing, \"inch\"");
    EXPECT_EQ(text_of("unit"), "no");
    EXPECT_EQ(text_of("number"), "no");
    EXPECT_EQ(text_of("closed"), "no");
    EXPECT_EQ(w->canvasUnit, 2) << "unchanged";
    script("unit = w_canvas_unit env_canvas, \"inch\"");
    EXPECT_EQ(w->canvasUnit, 3);
}

// Field objects are drawn anew from their definition only in windows whose fields are drawn
// from definitions; a definition no window shows changes nothing.
TEST_F(EnvironmentBuiltins, FieldUpdatesReachFieldsDrawnFromTheirDefinitions) {
    script("env_button = \"env_button\"\n"
           "remember env_button, \"type\", \"button\"\n"
           "remember env_button, \"name\", \"Old\"\n"
           "remember env_button, \"scale\", \"pixel\"\n"
           "remember env_button, \"col\", 10\n"
           "remember env_button, \"row\", 10\n"
           "remember env_button, \"width\", 80\n"
           "remember env_button, \"depth\", 24");
    CPR_WIN *page =
        open_page("env_fields", "remember env_fields, \"10000\", \"G_FIELD\", env_button\n");
    ASSERT_NE(page, nullptr);
    GpkObject *o = page->gpkList->first;
    ASSERT_NE(o, nullptr);
    Symbol *definition = find_variable("env_button");
    ASSERT_EQ(o->definition, definition);
    // Only the definition changes here; the object on the page keeps its old name until an update
    // reads the definition again.
    set_char_slot(definition, "name", "New");
    auto name_of = [&] { return std::string(o->name ? o->name : ""); };
    const std::string before = name_of();

    script("env_r = w_field_update env_button");
    EXPECT_EQ(text_of("env_r"), "yes");
    EXPECT_EQ(name_of(), before) << "live controls are left alone";

    // With this flag set the window's fields are drawn from their definitions, so the same call
    // that changed nothing above now takes the new name.
    page->gpkList->field_tool |= FIELD_DESIGN_STATE;
    // A fresh object that the page does not show still answers yes, but the page's field keeps its
    // name.
    script("env_r = w_field_update " + std::string(get_symbol_name(fresh_object("env_none"))));
    EXPECT_EQ(text_of("env_r"), "yes");
    EXPECT_EQ(name_of(), before);
    script("env_r = w_field_update env_button");
    EXPECT_EQ(text_of("env_r"), "yes");
    EXPECT_EQ(name_of(), "New");
    EXPECT_EQ(o->hidden, 0) << "shown again";
    set_char_slot(definition, "status", "hide");
    script("env_r = w_field_update env_button");
    EXPECT_EQ(o->hidden, 1) << "the definition's status holds";
}

TEST_F(EnvironmentBuiltins, LoadingAPictureThatIsNone) {
    script("loaded = w_load_image \"/nonexistent/picture.png\"\ntyped = w_load_image 3");
    EXPECT_EQ(text_of("loaded"), "no");
    EXPECT_EQ(text_of("typed"), "unknown");
}

// The logo calls reach the logo library's hooks; "w_close_logo" answers no all the same.
TEST_F(EnvironmentBuiltins, TheLogoCallsReachTheLogoWindow) {
    // Static, because the hooks below are lambdas without captures. They are set anew at each run,
    // and -1 tells a hook that was not called from one called with 0.
    static int closes, last_top;
    closes = 0;
    last_top = -1;
    SetStartupLogoHooks({[] { ++closes; }, [](int on_top) { last_top = on_top; }});
    script("logo_opened = w_open_logo 1, 2, 3, 4\nlogo_closed = w_close_logo");
    EXPECT_EQ(text_of("logo_opened"), "yes");
    EXPECT_EQ(text_of("logo_closed"), "no");
    EXPECT_EQ(closes, 1);
    script("logo_up = w_top_logo yes");
    EXPECT_EQ(last_top, 1);
    // The text "yes" still reaches the hook, but as 0, and the call answers yes whichever way the
    // logo was sent.
    script("logo_down = w_top_logo \"yes\"");
    EXPECT_EQ(last_top, 0) << "only the logical yes";
    EXPECT_EQ(text_of("logo_down"), "yes");
    // Empty hooks take the place of the lambdas, so later tests do not reach this test's counters.
    SetStartupLogoHooks({});
}

} // namespace
