// The script runners and the engine's start, input loop and console lines.
#include "code.h"
#include "compile_state.h"
#include "context.h"
#include "lexer.h"
#include "object_stack.h"
#include "runscript.h"
#include "script_fixture.h"
#include "stack.h"
#include "symbol.h"
#include "uint.h"
#include "value.h"
#include "xtmain.h"

#include <string>

namespace {

class RunnerTest : public ScriptTest {
protected:
    // The base set-up comes first, then the compiler is reset, so that a test does not start from
    // code or a state left by another.
    void SetUp() override {
        ScriptTest::SetUp();
        reset_compiler();
    }
    // Reads the integer without looking at the type, so use it for names to which a script has
    // given an int.
    std::int32_t int_of(const char *name) { return lookup_symbol(name)->value.integer; }
};

TEST_F(RunnerTest, AnEmptyTextRunsNothingAndChangesNothing) {
    int start = code_start(), write = code_write_position(), depth = vm_depth();
    EXPECT_EQ(RunScriptText("", 0), 0);
    EXPECT_EQ(code_start(), start);
    EXPECT_EQ(code_write_position(), write);
    EXPECT_EQ(vm_depth(), depth);
    EXPECT_EQ(compile_state().compile_depth, 0);
    EXPECT_EQ(ScriptBusy, 0);
}

TEST_F(RunnerTest, DefinitionsCountAsStatements) {
    // The answer counts statements: two assignments and one definition make 3, and the function's
    // body is not counted apart. The empty line ends the body, which lets rc2 run at the top
    // level.
    EXPECT_EQ(RunScriptText("rc1 = 1\nfunction rcf\nreturn 2\n\nrc2 = rcf", 0), 3);
    EXPECT_EQ(int_of("rc2"), 2);
}

// Assigning to yes is the error, code -5, so the second statement of the inner text is not
// reached.
Symbol *nested_run() {
    RunScriptText("yes = 1\nrn_after_inner = 1", 1);
    return new_int_value(nullptr, 0);
}

TEST_F(RunnerTest, AnAbortInANestedRunEndsTheOutermostRun) {
    Symbol *b = lookup_symbol("rn_nested");
    // The symbol may exist already, so it is defined only if the lookup fails; the native pointer
    // is set in either case.
    if (b == nil_symbol()) b = define_symbol("rn_nested", KIND_BUILTIN0, TYPE_FLOAT, 0, nullptr);
    b->value.native = reinterpret_cast<void *>(nested_run);
    // Gives both variables known values, so the checks below do not depend on anything earlier.
    RunScriptText("rn_marker = 0\nrn_after_inner = 0", 0);
    // The first statement sets the marker to 1, the second aborts inside the nested run, and the
    // third is never reached. The answer is 0 even though one statement had finished.
    EXPECT_EQ(RunScriptText("rn_marker = 1\nrn_x = rn_nested\nrn_marker = 2", 0), 0);
    EXPECT_EQ(errors(), std::vector<int>{-5});
    EXPECT_EQ(int_of("rn_marker"), 1);
    EXPECT_EQ(int_of("rn_after_inner"), 0);
    EXPECT_EQ(compile_state().compile_depth, 0);
    // The aborted run's code is dropped: writing starts again at the beginning.
    EXPECT_EQ(code_write_position(), code_start());
    EXPECT_EQ(RunScriptText("rn_marker = 3", 0), 1); // the engine runs on
    EXPECT_EQ(int_of("rn_marker"), 3);
}

TEST_F(RunnerTest, CallingAVariableAnswersNilAndPushesNothing) {
    RunScriptText("rv_plain = 1", 0);
    // The argument count is 1, yet the depth stays 0, so the value passed is not left on the
    // stack.
    EXPECT_EQ(CallScriptProcedure(1, lookup_symbol("rv_plain"), YESSYM), nil_symbol());
    EXPECT_EQ(vm_depth(), 0);
}

TEST_F(RunnerTest, CallingAProcedureRestoresTheCallersState) {
    RunScriptText("function rp_add\nargument a, b\nreturn a * 10 + b", 0);
    CodeWord word = 0;
    // A program position and a busy count that are easy to recognise; the call runs code of its
    // own and must put both back.
    vm_set_pc(&word);
    ScriptBusy = 7;
    // With 4 and 2 the body gives 4 * 10 + 2 = 42, which also shows that the arguments arrive in
    // order. The result is released by the caller.
    Symbol *r = CallScriptProcedure(2, lookup_symbol("rp_add"), new_int_value(nullptr, 4),
                                    new_int_value(nullptr, 2));
    EXPECT_EQ(integer_value(r), 42);
    release_value(r);
    EXPECT_EQ(ScriptBusy, 7);
    EXPECT_EQ(vm_pc(), &word);
    EXPECT_FALSE(vm_stopped());
    EXPECT_EQ(vm_depth(), 0);
    EXPECT_EQ(call_depth(), 0);
    // The count is shared by the whole program, so it must not stay at 7 for later tests.
    ScriptBusy = 0;
}

TEST_F(RunnerTest, AProcedureWhoseBodyCannotLoadDropsItsValues) {
    Symbol *f = lookup_symbol("rp_unloaded");
    if (f == nil_symbol()) f = define_symbol("rp_unloaded", KIND_FUNCTION, TYPE_CHAR, 0, nullptr);
    // Marks the body as still to be loaded. Loading it fails here, so the call answers nil, and
    // the two values must not stay on the stack.
    f->flags |= FLAG_CODE_NOT_LOADED;
    EXPECT_EQ(CallScriptProcedure(2, f, new_int_value(nullptr, 1), new_int_value(nullptr, 2)),
              nil_symbol());
    EXPECT_EQ(vm_depth(), 0);
    EXPECT_EQ(call_depth(), 0);
}

TEST_F(RunnerTest, AnAbortInsideACalledProcedureIsSwallowed) {
    RunScriptText("command rp_abort\nyes = 2", 0);
    // The abort does not reach the native caller, who gets yes as the answer; the error list is
    // where the failure shows.
    EXPECT_EQ(CallScriptProcedure(0, lookup_symbol("rp_abort")), YESSYM);
    EXPECT_EQ(errors(), std::vector<int>{-5});
    EXPECT_EQ(call_depth(), 0);
    EXPECT_EQ(locals_depth(), 0);
}

// Stands in for the console's input wait. A call fails the test, and the answer false reports that
// no input came.
bool unexpected_pump() {
    ADD_FAILURE() << "the engine waited for console input";
    return false;
}

TEST_F(RunnerTest, WithOneArgumentTheConsoleIsTheInputAndTheLoopReturnsAtOnce) {
    set_console_pump(unexpected_pump);
    char program[] = "engine";
    char *argv[] = {program, nullptr};
    EXPECT_EQ(engine_run_startup_input(1, argv), 0);
    // The pump is shared state, so it is taken out again for the tests that follow.
    set_console_pump(nullptr);
}

TEST_F(RunnerTest, ConsoleTextNeedsAConsole) {
    set_console_output_hook(nullptr);
    EXPECT_EQ(write_console_text("lost"), 0);
    // Puts the capture back, which console_capture reads; "lost" went nowhere while there was no
    // hook and is missing below.
    set_console_output_hook(capture_console);
    EXPECT_EQ(write_console_text("kept"), 1);
    EXPECT_EQ(console_write_char(1, 'A'), 1);
    EXPECT_EQ(console_capture(), "keptA");
}

TEST_F(RunnerTest, BindingTheWellKnownSymbolsMakesUnknownTheCurrentObject) {
    // Emptied first, so the object found afterwards can only come from the binding. It counts as
    // depth 0.
    clear_current_objects();
    bind_well_known_symbols();
    EXPECT_EQ(current_object(), MUSYM);
    EXPECT_EQ(current_object_depth(), 0);
    EXPECT_TRUE(YESSYM->flags & FLAG_LOGICAL);
}

TEST_F(RunnerTest, TheTerminalLayerKeepsNothing) {
    EXPECT_EQ(port_open("COM1"), 0);
    const char *name = "COM2";
    EXPECT_EQ(translate_port_name(name), name);
    EXPECT_STREQ(printable_control_char(7), "");
    EXPECT_EQ(window_read_cell(nullptr, 1, 1), 0);
    EXPECT_EQ(window_show_page(nullptr), 1);
    EXPECT_EQ(screen_dump_text(), nullptr);
    console_capture().clear();
    RunScriptText("rt_saved = save_binary 1", 0);
    EXPECT_EQ(lookup_symbol("rt_saved")->value.string, std::string("no"));
}

TEST_F(RunnerTest, AConsoleLineAfterThePromptYieldsTheRest) {
    set_prompt_text("> ");
    deliver_console_line("> rl = 1");
    // The line begins with the prompt, so its two characters are cut off; the second line lacks it
    // and is kept whole. Both get "\r\n" added.
    char line[512];
    read_console_line(line, sizeof line);
    EXPECT_STREQ(line, "rl = 1\r\n");
    deliver_console_line("no prompt here");
    read_console_line(line, sizeof line);
    EXPECT_STREQ(line, "no prompt here\r\n");
    set_prompt_text("");
}

TEST_F(RunnerTest, ALongConsoleLineIsCutToTheBuffer) {
    std::string longer(3000, 'x');
    deliver_console_line(longer.c_str());
    char line[512];
    read_console_line(line, sizeof line);
    // A buffer of 512 holds 511 characters and the closing zero; the line end is lost with the
    // rest of the 3000.
    EXPECT_EQ(std::string(line), std::string(511, 'x'));
}

TEST_F(RunnerTest, CommandLinesSplitAtBlanksOutsideQuotes) {
    // Several blanks or a tab separate like one blank. Quotes hold "a b" together and are removed,
    // and an empty pair still gives an argument.
    EXPECT_EQ(split_command_line("prog  \"a b\" c\t\"\""),
              (std::vector<std::string>{"prog", "a b", "c", ""}));
    struct Case {
        const char *line;
        Symbol *answer;
    };
    for (Case c : {Case{"", NOSYM}, Case{"/nonexistent/program", NOSYM}, Case{"true", YESSYM}}) {
        Symbol *v = new_char_value(nullptr, c.line);
        // The answer is compared by address with the yes and no symbols. An empty line or a
        // program that cannot be found gives no.
        EXPECT_EQ(run_command_line(v), c.answer) << c.line;
        release_value(v);
    }
}

} // namespace
