// Calls, returns, arguments and locals, native built-ins, assignment with demons and allow
// lists, undefined names, the current-object stack and the output device stacks.
#include "abort.h"
#include "assign.h"
#include "callstack.h"
#include "code.h"
#include "convert.h"
#include "device_stack.h"
#include "errcodes.h"
#include "memalc.h"
#include "object_stack.h"
#include "script_asm.h"
#include "script_fixture.h"
#include "space.h"
#include "stack.h"
#include "symbol.h"
#include "value.h"

#include <string>
#include <vector>

namespace {

class CallsTest : public ScriptTest {
protected:
    // An existing symbol is reused and only its kind, type and value are reset. Flags, demons and
    // allow lists a test attached stay on it, so use a fresh name where they matter.
    Symbol *variable(const char *name, std::int32_t value) {
        Symbol *s = lookup_symbol(name);
        if (s == nil_symbol()) s = define_symbol(name, KIND_VALUE, TYPE_INT, value, nullptr);
        s->kind = KIND_VALUE;
        s->type = TYPE_INT;
        s->value.integer = value;
        return s;
    }
};

TEST_F(CallsTest, The256thNestedCallIsFatal) {
    // The body calls itself before it can reach its return, so only the limit on nested calls
    // stops it.
    define_assembled_procedure("deep", KIND_COMMAND, "createloc 0 call =deep 0 procret 103");
    auto code = assemble("call =deep 0 STOP");
    EXPECT_THROW(run_assembled(code), ScriptAbort);
    EXPECT_TRUE(console_shows_error(-39));
    EXPECT_EQ(call_depth(), 0); // the abort at the top level resets the machine
}

TEST_F(CallsTest, AFunctionWhoseCodeCannotLoadLeavesUnknownAndNoArguments) {
    Symbol *f = define_symbol("unloadable", KIND_FUNCTION, TYPE_CHAR, 0, nullptr);
    // The symbol has no code behind it, so the call's attempt to load it fails. Depth 1 afterwards
    // means that both arguments were dropped and only the unknown answer was pushed.
    f->flags |= FLAG_CODE_NOT_LOADED;
    auto code = assemble("varref #1 varref #2 call =unloadable 2 STOP");
    run_assembled(code);
    ASSERT_EQ(vm_depth(), 1);
    EXPECT_EQ(vm_pop(), MUSYM);
    EXPECT_EQ(call_depth(), 0);
}

TEST_F(CallsTest, CallsOfSymbolsThatAreNoProcedureRunNothing) {
    Symbol *v = variable("not_a_procedure", 3);
    v->type = TYPE_CHAR;
    v->value.string = nullptr; // a body pointer read from this would be garbage
    // Two attempts in one run, a call and a bltin, each with one argument. Together they must
    // leave just one nil, with neither argument remaining.
    auto code = assemble("varref #1 call =not_a_procedure 1 varref #2 bltin =not_a_procedure STOP");
    run_assembled(code);
    ASSERT_EQ(vm_depth(), 1);
    EXPECT_EQ(vm_pop(), nil_symbol());
    EXPECT_EQ(call_depth(), 0);
}

TEST_F(CallsTest, AFunctionEndingWithoutReturnAnswersNoAndDropsItsArguments) {
    // There is no funcret before the procret, so the return itself has to supply an answer: error
    // -67 is reported and NOSYM is pushed in place of the two arguments.
    define_assembled_procedure("no_return", KIND_FUNCTION, "createloc 0 procret 103");
    auto code = assemble("varref #1 varref #2 call =no_return 2 STOP");
    run_assembled(code);
    EXPECT_EQ(errors(), std::vector<int>{-67});
    ASSERT_EQ(vm_depth(), 1);
    EXPECT_EQ(vm_pop(), NOSYM);
    EXPECT_EQ(locals_depth(), 0);
}

TEST_F(CallsTest, ReturningALocalHandsTheCallerATemporary) {
    // Locals are numbered from 1, so `locpush 2` is the last of the two. The body stores 42 in it,
    // drops the assignment's answer with popfree and returns the local. The local ends with its
    // frame, so the caller must get a temporary that holds 42 in its own cell.
    define_assembled_procedure("give_local", KIND_FUNCTION,
                               "createloc 2 varref #42 locpush 2 assign popfree "
                               "locpush 2 funcret procret 103");
    auto code = assemble("call =give_local 0 STOP");
    run_assembled(code);
    ASSERT_EQ(vm_depth(), 1);
    Symbol *v = vm_pop();
    EXPECT_EQ(v->storage, STORAGE_TEMPORARY);
    EXPECT_EQ(v->value.integer, 42);
    EXPECT_EQ(locals_depth(), 0);
    release_value(v);
}

TEST_F(CallsTest, ArgumentsReachTheProcedureInOrder) {
    // (a - b) from the two arguments, through argpush.
    define_assembled_procedure("minus", KIND_FUNCTION,
                               "createloc 0 argpush 1 argpush 2 sub funcret procret 103");
    auto code = assemble("varref #10 varref #3 call =minus 2 STOP");
    run_assembled(code);
    Symbol *v = vm_pop();
    // 10 - 3 = 7; arguments taken in the wrong order would give -7.
    EXPECT_EQ(v->value.integer, 7);
    release_value(v);
    EXPECT_EQ(vm_depth(), 0);
}

// Cells taken from the pool and not given back: a block carved meanwhile changes nothing.
std::size_t cells_in_use() {
    PoolStats pool = symbol_pool_stats();
    return pool.blocks * symbol_block_cells - pool.free_cells;
}

// The pushes of a call's arguments, of every kind and made in one step, give what they give
// one by one: an argument's temporary is copied (its cell is given back once), a local and a
// named value go as they are, and an undefined name among them is resolved as its varref
// resolves it.
TEST_F(CallsTest, EveryKindOfArgumentPushReachesTheCall) {
    // Builds ((a * 10 + b) * 10 + c) * 10 + d, so the decimal places show which argument arrived
    // where: 1, 2, 3, 4 give 1234.
    define_assembled_procedure("digits4", KIND_FUNCTION,
                               "createloc 0 argpush 1 varref #10 mul argpush 2 add varref #10 mul "
                               "argpush 3 add varref #10 mul argpush 4 add funcret procret 103");
    struct Case {
        const char *pushes;
        std::int32_t value;
        std::vector<int> errors;
    };
    define_symbol("pushed_never_set", KIND_UNDEFINED, TYPE_CHAR, 0, nullptr);
    // The markers of the frames below, constants made at a size's first frame, are not counted.
    frame_marker(0);
    frame_marker(1);
    // Inside `outer` argument 1 is 5, argument 2 is 9 and local 1 is 7. The second case therefore
    // pushes 7, 5, 9, 4 and gives 7594. In the third the undefined name reports -74 and counts as
    // 0, which gives 5705. The last pushes 3, 9, 5, 5.
    for (const Case &c :
         {Case{"varref #1 varref #2 varref #3 varref #4", 1234, {}},
          Case{"locpush 1 argpush 1 argpush 2 varpush #4", 7594, {}},
          Case{"argpush 1 locpush 1 varref =pushed_never_set argpush 1", 5705, {-74}},
          Case{"varref #3 argpush 2 argpush 1 argpush 1", 3955, {}}}) {
        SCOPED_TRACE(c.pushes);
        define_assembled_procedure("outer", KIND_FUNCTION,
                                   std::string("createloc 1 varref #7 locpush 1 assign popfree ") +
                                       c.pushes + " call =digits4 4 funcret procret 103");
        // 2 + 3 is computed so that the first argument is a temporary, while the 9 is an interned
        // constant. Both kinds thus pass through `outer`.
        auto code = assemble("varref #2 varref #3 add varref #9 call =outer 2 STOP");
        errors().clear();
        // Counted after the procedure and the code are assembled, since assembling may make
        // constants that take cells and keep them.
        std::size_t in_use_before = cells_in_use();
        run_assembled(code);
        EXPECT_EQ(errors(), c.errors);
        ASSERT_EQ(vm_depth(), 1);
        Symbol *v = vm_pop();
        EXPECT_EQ(v->value.integer, c.value);
        release_value(v);
        EXPECT_EQ(cells_in_use(), in_use_before);
        EXPECT_EQ(call_depth(), 0);
        EXPECT_EQ(locals_depth(), 0);
    }
}

// A body that returns its argument as it stands hands back what argpush would have pushed: a
// temporary of the same value, or a named value itself; the argument's cell is neither lost nor
// given back twice (a double release is fatal), so the free cells are as many as before.
TEST_F(CallsTest, AReturnedArgumentIsTheValueArgpushPushes) {
    Symbol *named = variable("echo_named", 9);
    define_assembled_procedure("echo", KIND_FUNCTION, "createloc 0 argpush 1 funcret procret 103");
    struct Case {
        const char *argument;
        std::uint16_t type;
        const char *text;
        bool is_named;
    };
    // A bare `varref #5` would push the interned constant itself, so adding 0, or joining two
    // strings, is what makes a temporary. The comparison 5 < 1 answers the named symbol for no,
    // which must come back as a named value although it was computed.
    for (const Case &c : {Case{"varref #5 varref #0 add", TYPE_INT, "5", false},
                          Case{"varref #2.5 varref #0 add", TYPE_FLOAT, "2.5", false},
                          Case{"varref #\"ab\" varref #\"c\" add", TYPE_CHAR, "abc", false},
                          Case{"varref #5 varref #0 add varref #1 lt", TYPE_CHAR, "no", true},
                          Case{"varref =echo_named", TYPE_INT, "9", true}}) {
        SCOPED_TRACE(c.argument);
        auto code = assemble(std::string(c.argument) + " call =echo 1 STOP");
        std::size_t free_before = symbol_pool_stats().free_cells;
        run_assembled(code);
        EXPECT_TRUE(errors().empty());
        ASSERT_EQ(vm_depth(), 1);
        Symbol *v = vm_pop();
        EXPECT_EQ(v->type, c.type);
        EXPECT_EQ(text_of_value(v), c.text);
        EXPECT_EQ(v->storage, c.is_named ? STORAGE_NAMED : STORAGE_TEMPORARY);
        // Index 7 is the first character after `varref `, so only the case that pushes echo_named
        // by name is checked for identity.
        if (c.argument[7] == '=') {
            EXPECT_EQ(v, named);
        }
        // Called for named answers as well; the count below then shows that releasing those gives
        // back no cell.
        release_value(v);
        EXPECT_EQ(symbol_pool_stats().free_cells, free_before);
        EXPECT_EQ(call_depth(), 0);
    }
}

// The run loop's int operations make their result in an operand's cell where the operand is a
// bare number: the operands that are named stay as they were, and no cell is kept or lost.
TEST_F(CallsTest, IntOperationsOnTemporariesKeepTheCellCount) {
    Symbol *x = variable("int_ops_x", 7);
    struct Case {
        const char *code;
        std::int32_t value;
    };
    // The cases vary where a temporary stands. 2 + 3 + 4 has it on the left of the second sum; 7 +
    // 3 - 7 = 3 puts the variable on the right; (7 + 3) * (4 + 1) = 50 has a temporary on both
    // sides; 7 * 7 - 1 = 48 starts from two named operands that are the same symbol.
    for (const Case &c : {Case{"varref #2 varref #3 add varref #4 add", 9},
                          Case{"varref =int_ops_x varref #3 add varref =int_ops_x sub", 3},
                          Case{"varref =int_ops_x varref #3 add varref #4 varref #1 add mul", 50},
                          Case{"varref =int_ops_x varref =int_ops_x mul varref #1 sub", 48}}) {
        SCOPED_TRACE(c.code);
        auto code = assemble(std::string(c.code) + " STOP");
        std::size_t free_before = symbol_pool_stats().free_cells;
        run_assembled(code);
        ASSERT_EQ(vm_depth(), 1);
        Symbol *v = vm_pop();
        EXPECT_EQ(v->type, TYPE_INT);
        EXPECT_EQ(v->value.integer, c.value);
        EXPECT_EQ(v->storage, STORAGE_TEMPORARY);
        EXPECT_EQ(v->flags, 0u);
        release_value(v);
        EXPECT_EQ(symbol_pool_stats().free_cells, free_before);
        // Fails if an operation wrote its result into the variable's cell in place of a
        // temporary's.
        EXPECT_EQ(x->value.integer, 7);
    }
}

// A count of locals whose shared int constant has not been made yet.
int count_without_constant() {
    // Tries the largest frame first. A result of 0 means that every size already has its constant,
    // and the caller's assertion stops the test then.
    for (int n = locals_per_frame; n > 0; --n) {
        bool made = false;
        for (std::size_t i = 1; i < symbol_count() && !made; ++i) {
            Symbol *s = symbol_by_number(static_cast<long>(i));
            // A constant has no name but has named storage; the missing name keeps a variable that
            // happens to hold n from counting.
            made = !s->name && s->storage == STORAGE_NAMED && s->type == TYPE_INT &&
                   s->value.integer == n;
        }
        if (!made) return n;
    }
    return 0;
}

// A frame's marker is the table's constant: once the constant went with its space, the next
// frame of that size takes the constant made anew, not the freed cell.
TEST_F(CallsTest, AFrameMarkerOfAClearedSpaceIsMadeAnew) {
    int n = count_without_constant();
    ASSERT_GT(n, 0);
    // The marker's constant is made in the current space, so space 3 has to be current for its
    // first use. Space 0 is set again before the clear, so that the later constant isn't made in
    // space 3.
    set_current_space(3);
    Symbol *first = frame_marker(n);
    set_current_space(0);
    ASSERT_EQ(first->space, 3);
    EXPECT_EQ(bi_clear_space(nil_symbol()), YESSYM);
    Symbol *again = frame_marker(n);
    // Looking the constant up must find the very cell the marker uses; a pointer remembered from
    // before the clear would differ from it.
    EXPECT_EQ(again, find_or_make_constant(KIND_VALUE, TYPE_INT, n, nullptr));
    EXPECT_EQ(again->storage, STORAGE_NAMED);
    // Runs a frame of the same size through the machine as well, beyond the direct frame_marker
    // calls.
    define_assembled_procedure("many_locals", KIND_COMMAND,
                               "createloc " + std::to_string(n) + " procret 103");
    auto code = assemble("call =many_locals 0 STOP");
    run_assembled(code);
    EXPECT_TRUE(errors().empty());
    EXPECT_EQ(locals_depth(), 0);
}

TEST_F(CallsTest, ArgumentAndLocalsOperandsOutOfRangeAreFatal) {
    struct Case {
        const char *body;
        int error;
    };
    // The call passes two arguments, so 1 and 2 are the valid operands of argpush; 0 and 3 lie
    // just outside on either side. The third case fails in createloc, before it uses an argument.
    for (const Case &c : {Case{"createloc 0 argpush 3 funcret procret 103", -72},
                          Case{"createloc 0 argpush 0 funcret procret 103", -72},
                          Case{"createloc 65 procret 103", -60}}) {
        SCOPED_TRACE(c.body);
        define_assembled_procedure("bad_operand", KIND_FUNCTION, c.body);
        auto code = assemble("varref #10 varref #3 call =bad_operand 2 STOP");
        errors().clear();
        EXPECT_THROW(run_assembled(code), ScriptAbort);
        EXPECT_EQ(errors(), std::vector<int>{c.error});
        EXPECT_EQ(call_depth(), 0);
    }
}

// The result shows the order of the parameters: 2 then 1 gives 21, and 1 then 2 would give 12.
Symbol *digits(Symbol *first_popped, Symbol *second_popped) {
    return new_int_value(nullptr, first_popped->value.integer * 10 + second_popped->value.integer);
}

TEST_F(CallsTest, NativeBuiltinsGetTheirArgumentsLastFirst) {
    Symbol *b = define_symbol("digits2", KIND_BUILTIN2, TYPE_FLOAT, 0, nullptr);
    // Stored as an untyped pointer, so the compiler can't check the signature. The function must
    // take as many symbols as the kind says, here two.
    b->value.native = reinterpret_cast<void *>(digits);
    auto code = assemble("varref #1 varref #2 bltin2 =digits2 STOP");
    run_assembled(code);
    Symbol *v = vm_pop();
    EXPECT_EQ(v->value.integer, 21);
    release_value(v);
}

// The int operator right after a built-in called from its argument pushes takes the answer
// as its right operand, pushed or stored, and keeps the cell count.
TEST_F(CallsTest, AnIntOperatorAfterABuiltinTakesItsAnswerOnTheRight) {
    Symbol *b = define_symbol("digits2", KIND_BUILTIN2, TYPE_FLOAT, 0, nullptr);
    b->value.native = reinterpret_cast<void *>(digits);
    Symbol *x = variable("taken_x", 7);
    struct Case {
        const char *code;
        std::int32_t value; // of the pushed answer, or of taken_x with nothing pushed
        int depth;
    };
    // The built-in answers 21 each time. That gives 5 - 21 = -16, 3 * 21 = 63, (100 + 21) * 2 =
    // 242 and 7 - 21 = -14, the last stored in taken_x. In the final case the answer first joins
    // the 2 and then 5 - 23 = -18. Subtraction is used because swapped operands would change the
    // sign.
    for (const Case &c :
         {Case{"varref #5 varref #1 varref #2 bltin2 =digits2 sub", -16, 1},
          Case{"varref #3 varref #1 varref #2 bltin2 =digits2 mul", 63, 1},
          Case{"varref #100 varref #1 varref #2 bltin2 =digits2 add varref #2 mul", 242, 1},
          Case{"varref =taken_x varref #1 varref #2 bltin2 =digits2 sub varref =taken_x assign "
               "popfree",
               -14, 0},
          Case{"varref #5 varref #2 varref #1 varref #2 bltin2 =digits2 add sub", -18, 1}}) {
        SCOPED_TRACE(c.code);
        // The fourth case stores -14 here, so the value is set again for each round.
        x->value.integer = 7;
        auto code = assemble(std::string(c.code) + " STOP");
        std::size_t free_before = symbol_pool_stats().free_cells;
        run_assembled(code);
        ASSERT_EQ(vm_depth(), c.depth);
        if (c.depth == 0) {
            EXPECT_EQ(x->value.integer, c.value);
        } else {
            Symbol *v = vm_pop();
            EXPECT_EQ(v->type, TYPE_INT);
            EXPECT_EQ(v->value.integer, c.value);
            EXPECT_EQ(v->storage, STORAGE_TEMPORARY);
            release_value(v);
        }
        EXPECT_EQ(symbol_pool_stats().free_cells, free_before);
    }
    // 2147483640 + 21 passes the largest 32-bit int, 2147483647, so the sum must abort the run and
    // not wrap around.
    auto code = assemble("varref #2147483640 varref #1 varref #2 bltin2 =digits2 add STOP");
    errors().clear();
    EXPECT_THROW(run_assembled(code), ScriptAbort);
    EXPECT_EQ(errors(), std::vector<int>{ERR_INT_RANGE});
}

TEST_F(CallsTest, ABuiltinCalledWithAnotherArgumentCountIsFatal) {
    Symbol *b = define_symbol("digits2", KIND_BUILTIN2, TYPE_FLOAT, 0, nullptr);
    b->value.native = reinterpret_cast<void *>(digits);
    // The built-in takes two arguments, and these opcodes call it with three, one, none, four and,
    // through convrt, one. The values on the stack match the opcode's count, so the mismatch with
    // the symbol's kind is what gets reported.
    for (const char *text :
         {"varref #1 varref #2 varref #3 bltin3 =digits2 STOP", "varref #1 bltin =digits2 STOP",
          "blt =digits2 STOP", "varref #1 varref #2 varref #3 varref #4 bltin4 =digits2 STOP",
          "varref #1 convrt =digits2 STOP"}) {
        SCOPED_TRACE(text);
        auto code = assemble(text);
        // Emptied in each round, or the message of an earlier one would satisfy the check below.
        console_capture().clear();
        EXPECT_THROW(run_assembled(code), ScriptAbort);
        EXPECT_TRUE(console_shows_error(-141));
        EXPECT_EQ(vm_depth(), 0);
    }
}

TEST_F(CallsTest, ABuiltinCallWithTooFewValuesOnTheStackIsFatalAndEmptiesIt) {
    Symbol *b = define_symbol("digits2", KIND_BUILTIN2, TYPE_FLOAT, 0, nullptr);
    b->value.native = reinterpret_cast<void *>(digits);
    // The opcode fits the built-in here, unlike in the test above; only the stack is short, by one
    // value and then by two. The error is therefore -38 and not -141.
    for (const char *text : {"varref #1 bltin2 =digits2 STOP", "bltin2 =digits2 STOP"}) {
        SCOPED_TRACE(text);
        auto code = assemble(text);
        console_capture().clear();
        EXPECT_THROW(run_assembled(code), ScriptAbort);
        EXPECT_TRUE(console_shows_error(-38));
        EXPECT_EQ(vm_depth(), 0);
    }
}

ListCell *allow_cell(std::int32_t value, ListCell *next) {
    // Passing the nil cell asks for a new one. Nested calls build the list from its end, so
    // allow_cell(1, allow_cell(2, nil)) reads 1, 2.
    ListCell *c = list_cell_alloc_or_free(nil_list_cell());
    c->value = find_or_make_constant(KIND_VALUE, TYPE_INT, value, nullptr);
    c->next = next;
    return c;
}

TEST_F(CallsTest, AValueOutsideTheAllowListIsAnsweredButNotStored) {
    Symbol *v = variable("allowed_var", 1);
    v->allow_list = allow_cell(1, allow_cell(2, nil_list_cell()));
    v->allow_mode = ALLOW_ONLY;
    // 3 isn't among the allowed 1 and 2, so the variable keeps its 1 while the expression still
    // yields 3. The answer belongs to the caller and is released like any other.
    Symbol *answer = assign_value(v, new_int_value(nullptr, 3));
    EXPECT_EQ(v->value.integer, 1);
    EXPECT_EQ(answer->value.integer, 3);
    release_value(answer);
    release_value(assign_value(v, new_int_value(nullptr, 2)));
    EXPECT_EQ(v->value.integer, 2);
    // The same list now names the forbidden values: 1, accepted under ALLOW_ONLY, is refused and
    // the 2 stays.
    v->allow_mode = ALLOW_NOT;
    release_value(assign_value(v, new_int_value(nullptr, 1)));
    EXPECT_EQ(v->value.integer, 2);
}

TEST_F(CallsTest, AssigningToYesOrToATemporaryIsRefused) {
    // The two refusals differ: assigning to YESSYM aborts the run, while assigning to a temporary
    // only reports -87 and hands the value back.
    EXPECT_THROW(assign_value(YESSYM, new_int_value(nullptr, 1)), ScriptAbort);
    EXPECT_EQ(errors(), std::vector<int>{-5});
    errors().clear();
    Symbol *t = new_int_value(nullptr, 5);
    Symbol *value = new_int_value(nullptr, 6);
    // The value comes back as the same symbol, neither stored nor released, so the test still owns
    // both temporaries and releases them itself.
    EXPECT_EQ(assign_value(t, value), value);
    EXPECT_EQ(errors(), std::vector<int>{-87});
    EXPECT_EQ(t->value.integer, 5);
    release_value(t);
    release_value(value);
}

Symbol *double_first_argument() {
    return new_int_value(nullptr, integer_value(current_call_argument(1)) * 2);
}

TEST_F(CallsTest, DemonsReplaceTheAssignedValue) {
    // One demon serves both halves. On the target it sees the incoming 21, and 42 is stored.
    Symbol *demon = define_native_function("doubling_demon", double_first_argument);
    Symbol *target = variable("rhs_target", 0);
    target->rhs_demon = demon;
    target->flags |= FLAG_RHS_DEMON;
    release_value(assign_value(target, new_int_value(nullptr, 21)));
    EXPECT_EQ(target->value.integer, 42);

    Symbol *source = variable("lhs_source", 5);
    // On the source it sees the value being read: 5 is read as 10, and that is what the plain
    // target receives.
    source->lhs_demon = demon;
    source->flags |= FLAG_LHS_DEMON;
    Symbol *plain = variable("lhs_target", 0);
    assign_value(plain, source);
    EXPECT_EQ(plain->value.integer, 10);
    EXPECT_EQ(vm_depth(), 0);
    EXPECT_EQ(call_depth(), 0);
}

TEST_F(CallsTest, AttachAndDetachSetTheDemon) {
    Symbol *demon = define_native_function("attached_demon", double_first_argument);
    Symbol *v = variable("attach_var", 0);
    (void)demon;
    // The 0 in the demon's place is a raw word and means detach. The three operations are attach,
    // detach and a second detach, each leaving an answer on the stack.
    auto code = assemble("rhsattach =attached_demon =attach_var rhsattach 0 =attach_var "
                         "rhsattach 0 =attach_var STOP");
    run_assembled(code);
    // Answers come off last first, so this one belongs to the second detach.
    EXPECT_EQ(vm_pop(), NOSYM); // nothing left to detach
    EXPECT_EQ(vm_pop(), YESSYM);
    EXPECT_EQ(vm_pop(), YESSYM);
    EXPECT_FALSE(v->flags & FLAG_RHS_DEMON);
}

// "target = a + b" as one statement stores the sum at once only when the target has nothing
// to say: a demon still replaces the value, an allow list still refuses it, and a plain store
// drops the marks the target held, as a fresh sum carries none.
TEST_F(CallsTest, AStoredIntSumStillMeetsTheTargetsDemonAndAllowList) {
    Symbol *demon = define_native_function("sum_demon", double_first_argument);
    struct Case {
        const char *name;
        bool with_demon;
        bool allow_only_one_and_two;
        std::int32_t stored;
    };
    // The sum is 1 + 2 = 3 each time and the target starts at 7. The plain target stores 3, the
    // demon doubles it to 6, and the allow list of 1 and 2 refuses it, so 7 remains.
    const Case cases[] = {
        {"plain_sum_target", false, false, 3},
        {"demon_sum_target", true, false, 6},
        {"allow_sum_target", false, true, 7},
    };
    variable("sum_a", 1);
    variable("sum_b", 2);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Symbol *target = variable(c.name, 7);
        // Put on before the store, so that the plain case can show that they are cleared.
        target->flags |= FLAG_LOGICAL | FLAG_CERTIFICATION;
        target->certification = YESSYM;
        if (c.with_demon) {
            target->rhs_demon = demon;
            target->flags |= FLAG_RHS_DEMON;
        }
        if (c.allow_only_one_and_two) {
            target->allow_list = allow_cell(1, allow_cell(2, nil_list_cell()));
            target->allow_mode = ALLOW_ONLY;
        }
        auto code = assemble("varref =sum_a varref =sum_b add varpush =" + std::string(c.name) +
                             " assign popfree STOP");
        run_assembled(code);
        EXPECT_EQ(target->value.integer, c.stored);
        EXPECT_EQ(vm_depth(), 0);
        // Only the plain target stores 3, so this picks that case.
        if (c.stored == 3) {
            EXPECT_FALSE(target->flags & (FLAG_LOGICAL | FLAG_CERTIFICATION));
            EXPECT_EQ(target->certification, nil_symbol());
        }
    }
}

Symbol *undefined_answer() {
    return new_int_value(nullptr, 99);
}

TEST_F(CallsTest, UndefinedNamesBecomeZeroOrTheAnswerOfUndefined) {
    Symbol *s = define_symbol("never_set", KIND_UNDEFINED, TYPE_CHAR, 0, nullptr);
    // No handler is bound yet: the name is reported with -74 and turned into an int variable of 0,
    // and the variable itself is pushed.
    auto code = assemble("varref =never_set STOP");
    run_assembled(code);
    EXPECT_EQ(vm_pop(), s);
    EXPECT_EQ(errors(), std::vector<int>{-74});
    EXPECT_EQ(s->type, TYPE_INT);
    EXPECT_EQ(s->value.integer, 0);

    Symbol *handler = lookup_symbol("UNDEFINED");
    if (handler == nil_symbol()) handler = define_native_function("UNDEFINED", undefined_answer);
    // Must follow the definition of the handler, since binding is what connects the event to the
    // symbol of that name. The expert level raised next is lowered again by TearDown.
    bind_calculator_events();
    set_expert_level(1);
    Symbol *t = define_symbol("set_by_event", KIND_UNDEFINED, TYPE_CHAR, 0, nullptr);
    auto again = assemble("varref =set_by_event STOP");
    run_assembled(again);
    EXPECT_EQ(vm_pop(), t);
    EXPECT_EQ(t->value.integer, 99);
    EXPECT_EQ(t->kind, KIND_VALUE);

    // While events are suppressed, UNDEFINED still counts as defined but another event doesn't,
    // even though its function exists.
    suppress_events();
    EXPECT_TRUE(event_defined(UNDEFINED));
    EXPECT_FALSE(event_defined(define_native_function("some_event", undefined_answer)));
    allow_events();
    // Unbound by hand, as the fixture resets only ERROREVENT; otherwise undefined names in later
    // tests could reach this handler.
    UNDEFINED = nil_symbol();
}

TEST_F(CallsTest, SymrefMakesACharVariableHoldingItsName) {
    Symbol *s = define_symbol("self_named", KIND_UNDEFINED, TYPE_CHAR, 0, nullptr);
    // The same kind of undefined symbol gives error -74 and 0 through varref; here it gets its own
    // name as value and no error.
    auto code = assemble("symref =self_named STOP");
    run_assembled(code);
    EXPECT_EQ(vm_pop(), s);
    EXPECT_EQ(s->type, TYPE_CHAR);
    EXPECT_STREQ(s->value.string, "self_named");
    EXPECT_TRUE(errors().empty());
}

TEST_F(CallsTest, ReducingTheObjectStackDropsTheObjectAndWhatIsAbove) {
    clear_current_objects();
    Symbol *a = variable("obj_a", 0), *b = variable("obj_b", 0), *c = variable("obj_c", 0);
    bi_push_object(a);
    bi_push_object(b);
    bi_push_object(c);
    // The stack holds a, b, c. Reducing by b removes b and the c above it and answers the new top,
    // a. An object that isn't on the stack removes nothing, so the next call answers a again.
    EXPECT_EQ(bi_reduce_object(b), a);
    EXPECT_EQ(bi_reduce_object(variable("obj_absent", 0)), a);
    EXPECT_EQ(bi_pop_current_object(), a);
    EXPECT_EQ(bi_pop_current_object(), nil_symbol());
    EXPECT_EQ(current_object_depth(), 0);
    // Shifting replaces the current object without pushing: the depth stays 0 although c is now
    // current.
    bi_shift_object(c);
    EXPECT_EQ(bi_current_object(), c);
    EXPECT_EQ(current_object_depth(), 0);
}

TEST_F(CallsTest, The256thObjectPushIsRefused) {
    clear_current_objects();
    Symbol *a = variable("obj_many", 0);
    // Stops one short of the capacity, which is as many pushes as are accepted.
    for (int i = 0; i < object_stack_capacity - 1; ++i)
        bi_push_object(a);
    EXPECT_TRUE(errors().empty());
    // A different object, so that a push wrongly let through would show as the current one. The
    // refusal is reported without aborting the run.
    bi_push_object(YESSYM);
    EXPECT_EQ(errors(), std::vector<int>{-123});
    EXPECT_EQ(current_object(), a);
    clear_current_objects();
}

TEST_F(CallsTest, DeviceStacksAreSymmetricAndBounded) {
    reset_device_tables();
    // Popping an empty stack must leave the level at 0 and not take it below.
    pop_device();
    pop_file();
    EXPECT_EQ(device_level(), 0);
    push_device(nullptr, 257);
    set_attribute_a(YESSYM, 304);
    EXPECT_EQ(get_attribute_a(305), YESSYM);
    mark_device_level();
    EXPECT_TRUE(device_level_marked());
    unmark_device_level();
    pop_device();
    EXPECT_EQ(device_level(), 0);
    EXPECT_EQ(top_device(), nullptr);
    // Fills the stack exactly; only the push after these aborts.
    for (int i = 0; i < device_stack_capacity; ++i)
        push_device(nullptr, 258);
    set_attribute_b(NOSYM, 305); // the deepest level has its slots too
    EXPECT_EQ(get_attribute_b(305), NOSYM);
    EXPECT_THROW(push_device(nullptr, 258), ScriptAbort);
    EXPECT_EQ(errors(), std::vector<int>{-146});
    // The abandoned run's compiler reset closed the devices it left open.
    EXPECT_EQ(device_level(), 0);
    // The file stack has a level of its own but the same bound. Both are reset afterwards, so that
    // no open level is left for another test.
    for (int i = 0; i < device_stack_capacity; ++i)
        push_file(nullptr, 304);
    EXPECT_THROW(push_file(nullptr, 304), ScriptAbort);
    reset_device_tables();
    EXPECT_EQ(device_level(), 0);
    EXPECT_EQ(file_level(), 0);
}

} // namespace
