// Trace lines, breakpoints, the debug function, call listings and knowledge-base listings.
#include "builtins_test_support.h"

#include "code.h"
#include "debug.h"
#include "lexer.h"
#include "runscript.h"
#include "slot_lookup.h"
#include "symbol.h"
#include "unib.h"
#include "value.h"

#include "testing/temp_folder.h"

#include <filesystem>

namespace {

// Kept outside the fixture because a native function is registered as a plain function and has no
// access to the test object.
int debugger_runs = 0;
Symbol *count_debugger_run() {
    ++debugger_runs;
    return YESSYM;
}

// Breakpoints, the debug and single-step switches and the debug function belong to the interpreter
// and outlast a test, so SetUp resets them all. TearDown switches off tracing and debugging, so
// that a test which failed halfway does not leave them on.
class DebuggerTest : public ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        reset_compiler();
        call_builtin_named("clear_breakpoints", {});
        call_builtin_named("disable_debug", {});
        call_builtin_named("disable_singlestep", {});
        call_builtin_named("reset_debug_function", {});
        debugger_runs = 0;
    }
    void TearDown() override {
        set_trace_level(0);
        call_builtin_named("disable_debug", {});
        ScriptTest::TearDown();
    }
    // Tracing is switched off before the console text is returned, so a script that leaves it on
    // does not affect the calls that follow.
    std::string traced(const char *script) {
        console_capture().clear();
        RunScriptText(script, 0);
        set_trace_level(0);
        return console_capture();
    }
};

// The trace line is written before the instruction runs: the new value 1 is a nameless stack
// entry, and dt_x still shows its old value 5.
TEST_F(DebuggerTest, LevelThreeTracesAssignmentsWithTheirStackedValues) {
    RunScriptText("dt_x = 5", 0);
    std::string out = traced("enable trace 3\ndt_x = 1");
    EXPECT_EQ(out, "assign <:1> <dt_x:5> \r\nprint \r\n\t1\r\n");
}

Symbol *trace_on() {
    set_trace_level(3);
    return YESSYM;
}

// Within one run of code, as in a block: the next instruction after the switch is traced,
// and none after tracing is switched off.
TEST_F(DebuggerTest, TracingSwitchedWithinOneRunTakesEffectAtTheNextInstruction) {
    RunScriptText("dt_x = 5", 0);
    std::string out = traced("begin\nenable trace 3\ndt_x = 1\ndisable trace\ndt_x = 2\nend");
    // The instruction that ends tracing is itself traced, as the level is still 3 when it starts.
    // The assignment of 2 leaves no line, but it does run, which is why the next trace shows
    // dt_x:2.
    EXPECT_EQ(out, "assign <:1> <dt_x:5> \r\ndisabletrace \r\n");
    // A native function switching it on, as a debugger's would.
    define_native_function("dt_trace_on", trace_on);
    out = traced("begin\ndt_trace_on\ndt_x = 3\nend");
    EXPECT_EQ(out, "assign <:3> <dt_x:2> \r\n");
}

TEST_F(DebuggerTest, LevelTwoTracesOnlyCalls) {
    RunScriptText("function dt_f\nreturn 1\n", 0);
    std::string out = traced("enable trace 2\ndt_y = dt_f");
    // The tabbed 1 is the console's usual echo of the result. The print instruction behind it is
    // not named at level 2.
    EXPECT_EQ(out, " dt_f \r\n\t1\r\n") << "call has no display name below level 5";
}

// Hands back a copy of the value it was called with, so the test has a demon whose only visible
// trace is the call itself.
Symbol *pass_value() {
    return copy_value_with_flags(current_call_argument(1));
}

TEST_F(DebuggerTest, LevelFiveNamesTheKindOfCallsFromNativeCode) {
    RunScriptText("dg_v = 0", 0);
    define_native_function("dg_demon", pass_value);
    ASSERT_EQ(attach_demon(lookup_symbol("dg_v"), "dg_demon", "rhs"), 1);
    std::string out = traced("enable trace 5\ndg_v = 2");
    EXPECT_NE(out.find("RHSrule dg_demon \r\n"), std::string::npos) << out;
    EXPECT_NE(out.find("varpush "), std::string::npos) << "mnemonics at level 5";
}

TEST_F(DebuggerTest, TraceValueTextIsCutAndEscaped) {
    // A tab is character 9, written as a backslash and three octal digits.
    EXPECT_EQ(trace_value_text("a\tb"), "a\\011b");
    // 40 characters are cut to the limit of 32.
    EXPECT_EQ(trace_value_text(std::string(40, 'x').c_str()), std::string(32, 'x'));
}

TEST_F(DebuggerTest, BreakpointsStopOnCallsAndRunTheDebugFunction) {
    RunScriptText("function db_f\nreturn 1\n", 0);
    define_native_function("db_debugger", count_debugger_run);
    EXPECT_EQ(call_builtin_named("set_debug_function", {"s:db_debugger"}), "YES");
    EXPECT_EQ(call_builtin_named("set_breakpoint", {"s:db_f"}), "YES");
    // Setting the same breakpoint again adds a second entry, and a removal takes out just one, so
    // one entry is left in the list.
    EXPECT_EQ(call_builtin_named("set_breakpoint", {"s:db_f"}), "YES");
    EXPECT_EQ(call_builtin_named("remove_breakpoint", {"s:db_f"}), "YES");
    EXPECT_EQ(call_builtin_named("list_breakpoints", {}), "t:1 db_f\r\n");
    RunScriptText("db_r = db_f", 0);
    EXPECT_EQ(debugger_runs, 0) << "breakpoints stop only while debugging is on";
    call_builtin_named("enable_debug", {});
    // Debugging is a switch, not a counter: after two calls to enable it, a single disable_debug
    // is enough.
    call_builtin_named("enable_debug", {});
    RunScriptText("db_r = db_f", 0);
    EXPECT_EQ(debugger_runs, 1);
    call_builtin_named("disable_debug", {});
    RunScriptText("db_r = db_f", 0);
    EXPECT_EQ(debugger_runs, 1) << "one disable_debug ends debugging";
    EXPECT_EQ(call_builtin_named("remove_breakpoint", {"s:db_f"}), "YES");
    EXPECT_EQ(call_builtin_named("remove_breakpoint", {"s:db_f"}), "NO");
    EXPECT_EQ(errors(), std::vector<int>{-145});
}

TEST_F(DebuggerTest, BreakpointTargetsMustBeProcedures) {
    RunScriptText("db_v = 1", 0);
    EXPECT_EQ(call_builtin_named("set_breakpoint", {"s:db_v"}), "NO");
    EXPECT_EQ(call_builtin_named("set_breakpoint", {"s:db_nowhere"}), "NO");
    EXPECT_EQ(call_builtin_named("set_breakpoint", {"i:1"}), "NO");
    // One code for each reason: a symbol that is not a procedure, a name that is not defined, and
    // an argument that is not a name.
    EXPECT_EQ(errors(), (std::vector<int>{-144, -143, -142}));
    RunScriptText("function db_g\nreturn 1\n", 0);
    // Repeated breakpoints take up places too, so one procedure is enough to fill the table.
    for (int i = 0; i < breakpoint_limit; ++i)
        call_builtin_named("set_breakpoint", {"s:db_g"});
    EXPECT_EQ(call_builtin_named("set_breakpoint", {"s:db_g"}), "NO") << "the table is full";
}

TEST_F(DebuggerTest, SingleStepRunsTheDebugFunctionAfterTracedInstructions) {
    define_native_function("db_stepper", count_debugger_run);
    call_builtin_named("set_debug_function", {"s:db_stepper"});
    call_builtin_named("enable_singlestep", {});
    call_builtin_named("enable_debug", {});
    traced("enable trace 3\nds_a = 1\nds_b = 2");
    // A lower bound, because level 3 traces other instructions, such as print, besides the two
    // assignments.
    EXPECT_GE(debugger_runs, 2);
}

TEST_F(DebuggerTest, EnterDebugWithoutFunctionSaysSo) {
    console_capture().clear();
    // SetUp has reset the debug function, so there is nothing to run and the message is printed
    // instead; the call still answers YES.
    EXPECT_EQ(call_builtin_named("enter_debug", {}), "YES");
    EXPECT_NE(console_capture().find(message_text("src", 16)), std::string::npos);
}

TEST_F(DebuggerTest, FunctionTraceListsCallersFirst) {
    RunScriptText(
        "function ft_g\nreturn function_trace\n\nfunction ft_f\nreturn ft_g\n\nft_r = ft_f", 0);
    // ft_f called ft_g, which asked for the trace, so the outermost call is on the first line.
    EXPECT_EQ(answer_of(lookup_symbol("ft_r")), "t:ft_f\r\nft_g\r\n");
}

TEST_F(DebuggerTest, KbdirListsRecordNamesOfOneKind) {
    testing_support::TempFolder temp("kbdir");
    std::string folder = temp.path().string();
    // current_kb is global, so the test puts the earlier value back, and does so after kb_close,
    // which clears current_kb when it closes the current one.
    KnowledgeBase *saved = current_kb;
    current_kb = kb_open((folder + "/kb").c_str());
    ASSERT_NE(current_kb, nullptr);
    for (const char *key : {"frame/page", "frame/button", "symbol/x", "rule/r1"})
        ASSERT_EQ(kb_write_record(current_kb, key, 0, "x", 1), 0) << key;
    // Names come back sorted and without the kind in front: button precedes page although page was
    // written first.
    EXPECT_EQ(call_builtin_named("kbdir", {"s:*", "s:frame"}), "t:button\r\npage\r\n");
    EXPECT_EQ(call_builtin_named("kbdir", {"s:p*", "s:frame"}), "t:page\r\n");
    // A known kind without records gives an empty text, while the unknown kind "frames" below is
    // an error.
    EXPECT_EQ(call_builtin_named("kbdir", {"s:*", "s:func"}), "t:");
    EXPECT_EQ(call_builtin_named("kbdir", {"s:*", "s:frames"}), "NO");
    EXPECT_EQ(errors(), std::vector<int>{-15});
    kb_close(current_kb);
    current_kb = saved;
}

} // namespace
