// The run loop, the value stack, the code buffer, short-circuit logic, control structures,
// modes, and the validation of code before it is installed.
#include "abort.h"
#include "code.h"
#include "opcodes.h"
#include "script_asm.h"
#include "script_fixture.h"
#include "stack.h"
#include "symbol.h"
#include "value.h"

namespace {

class VmTest : public ScriptTest {};

TEST_F(VmTest, CodeStartingWithStopDoesNothing) {
    auto code = assemble("STOP varref #1");
    // Had the varref after STOP run, it would have left a value on the stack, so a depth of 0
    // shows that execution ended at the first word. A null pointer and no_code() must be equally
    // harmless to run.
    run_assembled(code);
    EXPECT_EQ(vm_depth(), 0);
    vm_run(nullptr);
    vm_run(no_code());
    EXPECT_EQ(vm_depth(), 0);
}

TEST_F(VmTest, ValueStackLimitsAreFatal) {
    // The stack takes exactly value_stack_capacity values; the push after that is the one that
    // fails.
    for (int i = 0; i < value_stack_capacity; ++i)
        vm_push(YESSYM);
    EXPECT_THROW(vm_push(YESSYM), ScriptAbort);
    EXPECT_TRUE(console_shows_error(-37));
    EXPECT_EQ(vm_depth(), 0); // the abort at the top level resets the machine
    vm_truncate(0);
    // Clears the overflow message, so the check below can find just the one from popping an empty
    // stack.
    console_capture().clear();
    EXPECT_THROW(vm_pop(), ScriptAbort);
    EXPECT_TRUE(console_shows_error(-38));
}

TEST_F(VmTest, CodeBufferPastItsSizeReportsMinus86) {
    // The buffer accepts one word less than code_buffer_words. The next emit_code reports -86 and
    // throws, and the write position is then set back to the start.
    for (int i = 0; i < code_buffer_words - 1; ++i)
        emit_code(OP_STOP);
    EXPECT_THROW(emit_code(OP_STOP), ScriptAbort);
    EXPECT_EQ(errors(), std::vector<int>{-86});
    set_code_write_position(0);
}

// One row of the truth table: the left operand, the test opcode, the evaluation mode, how often
// the right operand should run, and the answer.
struct ShortCircuitCase {
    const char *left;
    const char *test;
    bool full;
    int right_runs;
    const char *answer; // name of the logical answer left on the stack
};

class ShortCircuit : public VmTest, public ::testing::WithParamInterface<ShortCircuitCase> {};

TEST_P(ShortCircuit, SkipsTheRightOperandOnlyWhenTheLeftDecides) {
    const ShortCircuitCase &c = GetParam();
    int runs = 0;
    // The right operand is a call that counts itself. It has to answer yes for the table to hold:
    // "no or sc_tick" is expected to be yes.
    counter("sc_tick", &runs);
    set_full_evaluation(c.full);
    std::string op = std::string(c.test) == "andtest" ? "and" : "or";
    // When the left operand decides, the test jumps to E, past both the call and the and/or, and
    // leaves the left value as the answer. Otherwise, or under full evaluation, the call runs and
    // the operator combines both values. Either way exactly one value remains.
    auto code = assemble(std::string("varpush =") + c.left + " " + c.test +
                         " >>E call =sc_tick 0 " + op + " E: STOP");
    run_assembled(code);
    EXPECT_EQ(runs, c.right_runs);
    ASSERT_EQ(vm_depth(), 1);
    EXPECT_EQ(vm_pop(), lookup_symbol(c.answer));
}

INSTANTIATE_TEST_SUITE_P(Logic, ShortCircuit,
                         ::testing::Values(ShortCircuitCase{"no", "andtest", false, 0, "no"},
                                           ShortCircuitCase{"yes", "andtest", false, 1, "yes"},
                                           ShortCircuitCase{"no", "andtest", true, 1, "no"},
                                           ShortCircuitCase{"yes", "ortest", false, 0, "yes"},
                                           ShortCircuitCase{"no", "ortest", false, 1, "yes"},
                                           ShortCircuitCase{"yes", "ortest", true, 1, "yes"}),
                         [](const auto &info) {
                             // Test names may hold just letters, digits and underscores and must
                             // be unique, so the "_full" ending keeps apart the rows that differ
                             // in mode alone, such as no_andtest and no_andtest_full.
                             const ShortCircuitCase &c = info.param;
                             return std::string(c.left) + "_" + c.test + (c.full ? "_full" : "");
                         });

TEST_F(VmTest, IfWithoutElseJumpsPastWhenTheConditionFails) {
    int then_runs = 0, after_runs = 0;
    counter("if_then", &then_runs);
    counter("if_after", &after_runs);
    // The three operands are the then branch, the else branch and the place to go on from; 0 means
    // there is no else. The condition follows inline and ends with its own STOP, as does the
    // branch. popfree drops each call's result, so the depth must end at 0.
    auto code = assemble("ifcode >T 0 >X varpush =no STOP T: call =if_then 0 popfree STOP "
                         "X: call =if_after 0 popfree STOP");
    run_assembled(code);
    EXPECT_EQ(then_runs, 0);
    EXPECT_EQ(after_runs, 1);
    EXPECT_EQ(vm_depth(), 0);
}

TEST_F(VmTest, IfElseRunsOneBranch) {
    int then_runs = 0, else_runs = 0;
    counter("ife_then", &then_runs);
    counter("ife_else", &else_runs);
    // Both conditions run against the same counters. One run of each branch in total means that
    // neither condition ran both or none.
    for (const char *cond : {"yes", "no"}) {
        auto code = assemble(std::string("ifcode >T >E >X varpush =") + cond +
                             " STOP T: call =ife_then 0 popfree STOP E: call =ife_else 0 popfree "
                             "STOP X: STOP");
        run_assembled(code);
    }
    EXPECT_EQ(then_runs, 1);
    EXPECT_EQ(else_runs, 1);
}

TEST_F(VmTest, ReturnInsideWhileLeavesTheLoopAndTheProcedure) {
    int body_runs = 0, after_runs = 0;
    counter("wh_body", &body_runs);
    counter("wh_after", &after_runs);
    // The loop's condition is always yes, so the procret in the body is the one way out. It must
    // also skip the wh_after call behind the loop, not merely end the loop.
    define_assembled_procedure(
        "wh_proc", KIND_COMMAND,
        "createloc 0 whilecode >B >X varpush =yes STOP B: call =wh_body 0 popfree procret STOP "
        "X: call =wh_after 0 popfree procret 103");
    auto code = assemble("call =wh_proc 0 STOP");
    run_assembled(code);
    EXPECT_EQ(body_runs, 1);
    EXPECT_EQ(after_runs, 0);
    EXPECT_EQ(vm_depth(), 0);
    // Nothing of the return may linger in the caller: the call level is back to 0 and the machine
    // is not left in the stopped state.
    EXPECT_EQ(call_depth(), 0);
    EXPECT_FALSE(vm_stopped());
}

TEST_F(VmTest, TraceLevelOutsideOneToFiveSwitchesTracingOff) {
    // Tracing starts switched on, so the 0 found later must come from the refused level 7 and not
    // from a level that was simply left alone.
    set_trace_level(2);
    auto code = assemble("varref #7 enabletrace STOP");
    run_assembled(code);
    EXPECT_EQ(errors(), std::vector<int>{-88});
    EXPECT_EQ(trace_level(), 0);
    // A nil operand in place of a number selects level 3 and is not an error.
    auto nil = assemble("varpush 0 enabletrace STOP");
    run_assembled(nil);
    EXPECT_EQ(trace_level(), 3);
    set_trace_level(0);
}

TEST_F(VmTest, ArithmeticAndComparisonRunThroughTheOperators) {
    // mul takes the two topmost values, 3 * 4 = 12, and add brings in the 2 below them, which
    // makes 14 for eq to compare.
    auto code = assemble("varref #2 varref #3 varref #4 mul add varref #14 eq STOP");
    run_assembled(code);
    EXPECT_EQ(vm_pop(), YESSYM);
}

TEST_F(VmTest, EveryOpcodeHasANameForTheTrace) {
    for (int op = 0; op < OPCODE_COUNT; ++op)
        EXPECT_STRNE(opcode_info(op).name, "?") << op;
    EXPECT_STREQ(opcode_info(OP_SYMREF).name, "symref");
    // Pins the opcode's number: adding or removing an opcode ahead of it would shift the value and
    // fail here.
    EXPECT_EQ(OP_SYMREF, 76);
}

struct ValidationCase {
    const char *code;
    bool valid;
};

class Validation : public VmTest, public ::testing::WithParamInterface<ValidationCase> {};

// The code is checked but not run, so the table can hold words that would be harmful to execute.
// Bare numbers in the text are assembled as raw words, which lets a case use a bad opcode, symbol
// or jump.
TEST_P(Validation, CodeIsCheckedBeforeItIsInstalled) {
    auto code = assemble(GetParam().code);
    EXPECT_EQ(validate_code(code.data(), code.size()), GetParam().valid) << GetParam().code;
}

// Valid and invalid rows often differ in one point, such as the jump distance after andtest. For
// built-ins the opcode must match the argument count: blt for none, bltin for one, bltin2 and
// bltin3 for more. sin takes one argument and so passes with bltin but fails with blt and bltin3;
// convrt accepts both int and sin.
INSTANTIATE_TEST_SUITE_P(
    Words, Validation,
    ::testing::Values(ValidationCase{"varref #1 print STOP", true},
                      ValidationCase{"varref #1 print", false}, // no final STOP
                      ValidationCase{"77 STOP", false},         // opcode out of range
                      ValidationCase{"15 STOP", false},         // opcode without handler
                      ValidationCase{"-1 STOP", false},
                      ValidationCase{"varref 99999999 STOP", false}, // no such symbol
                      ValidationCase{"varref STOP", false},          // operand is the STOP
                      ValidationCase{"ifcode 100 0 4 varpush =yes STOP", false},
                      ValidationCase{"whilecode >B >X varpush =no STOP B: STOP X: STOP", true},
                      ValidationCase{"whilecode -3 5 STOP STOP STOP STOP", false},
                      // jumps onto an operand word instead of an instruction
                      ValidationCase{"whilecode 2 >X varpush =no STOP X: STOP", false},
                      ValidationCase{"ifcode 4 0 1 varpush =yes STOP", false},
                      ValidationCase{"varpush =yes andtest 1 varpush =no and STOP", false},
                      ValidationCase{"varpush =yes andtest 2 varpush =no and STOP", true},
                      ValidationCase{"varpush =yes andtest 50 varpush =no and STOP", false},
                      // a built-in named with the opcode of its own argument count, or not
                      ValidationCase{"varref #1 bltin =sin pop STOP", true},
                      ValidationCase{"blt =sin pop STOP", false},
                      ValidationCase{"varref #1 varref #1 varref #1 bltin3 =sin pop STOP", false},
                      ValidationCase{"varref #1 bltin =substring pop STOP", false},
                      ValidationCase{"blt =current_object pop STOP", true},
                      ValidationCase{"varref #1 convrt =int pop STOP", true},
                      ValidationCase{"varref #1 convrt =sin pop STOP", true},
                      ValidationCase{"varref #1 bltin2 =int pop STOP", false}),
    [](const auto &info) { return "case_" + std::to_string(info.index); });

TEST_F(VmTest, InstallingInvalidCodeKeepsTheOldBody) {
    int runs = 0;
    counter("inst_tick", &runs);
    Symbol *p = define_assembled_procedure("inst_proc", KIND_COMMAND,
                                           "createloc 0 call =inst_tick 0 popfree procret 103");
    // Keeps the address of the installed body; a refused installation must leave this very pointer
    // in place.
    CodeWord *before = p->value.code;
    // Start and write position both go to 0, so the three words emitted next are the whole
    // candidate body. It ends properly with STOP, and its fault is the operand 999999, which names
    // no symbol.
    set_code_start(0);
    set_code_write_position(0);
    for (CodeWord w : {CodeWord(OP_VARREF), CodeWord(999999), CodeWord(OP_STOP)})
        emit_code(w);
    install_procedure_code(p);
    EXPECT_EQ(p->value.code, before);
    // The refused words are dropped from the buffer as well, so code emitted afterwards begins at
    // the start again.
    EXPECT_EQ(code_write_position(), 0);
}

} // namespace
