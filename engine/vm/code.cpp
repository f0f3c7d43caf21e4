#include "code.h"

#include "assign.h"
#include "callstack.h"
#include "compile_state.h"
#include "context.h"
#include "convert.h"
#include "errcodes.h"
#include "exec.h"
#include "forms.h"
#include "fused_steps.h"
#include "history.h"
#include "int_operators.h"
#include "kel_string.h"
#include "kelmath.h"
#include "kelmem.h"
#include "opcodes.h"
#include "resource.h"
#include "stack.h"
#include "symbol.h"
#include "uint.h"
#include "value.h"
#include "wellknown.h"

#include <cstring>
#include <functional>
#include <iterator>
#include <vector>

MachineState machine = {nullptr, false};

namespace {

CodeWord *&pc = machine.pc;
bool &stop_flag = machine.stop;
int trace = 0;
bool full_logic = false;
bool debugger_on = false;
StepHook step_hook = nullptr;
// Whether the step hook runs before each instruction: tracing or the debugger, and a hook.
bool stepping = false;

void set_trace(int level) {
    trace = level;
    stepping = (trace || debugger_on) && step_hook;
}

CodeWord code_buffer[code_buffer_words];
int write_position = 0;
int start_position = 0;

[[gnu::always_inline]] inline void binary(Symbol *(*operation)(Symbol *, Symbol *)) {
    Symbol *a, *b;
    vm_pop_pair(a, b);
    vm_push(operation(a, b));
}

[[gnu::always_inline]] inline void unary(Symbol *(*operation)(Symbol *)) {
    vm_push(operation(vm_pop()));
}

// Levels given as numbers are truncated; the nil symbol gives the default level.
int popped_level(int default_level) {
    Symbol *v = vm_pop();
    int level = v == nil_symbol() ? default_level : integer_value(v);
    release_value(v);
    return level;
}

void short_circuit(const char *deciding) {
    int skip = *pc++;
    if (full_logic) return;
    Symbol *v = vm_top();
    if (!is_logical_text(v, deciding)) return;
    if (std::strcmp(deciding, "no") == 0) {
        release_value(vm_pop());
        vm_push(NOSYM);
    }
    pc += skip;
}

// Pops a condition's value: whether it equals "yes". The comparison runs with events
// suppressed, so no event procedure can see it: the equality with the logical "yes" is tested
// here directly. A comparison answers the shared "yes" itself, which needs no look at its text.
[[gnu::always_inline]] inline bool pop_condition(int &depth) {
    Symbol *v = pop_at(depth);
    bool yes =
        is_logical(v) &&
        (v == YESSYM || (v != NOSYM && kel_strcmp(v->value.string, YESSYM->value.string) == 0));
    release_value(v);
    return yes;
}

// The text a console statement shows for v, after the event procedure had its say.
void show_value(Symbol *v, Symbol *event, bool tab_unless_text) {
    if (event_defined(event)) {
        int depth = vm_depth();
        call_function(1, event, v);
        v = vm_depth() > depth ? vm_pop() : nil_symbol();
        if (v == nil_symbol()) return;
    }
    bool text = v->type == TYPE_TEXT;
    char *s = value_to_string(v);
    if (s && *s) {
        if (tab_unless_text && !text) console_write(1, "\t");
        console_write(1, s);
        if (tab_unless_text) console_write(1, "\r\n");
    }
    kel_free(s);
    release_value(v);
}

// Skip counts of the short-circuit tests count from the word after their operand.
// An offset operand of the instruction at `at` must go forward and land on the first word of
// an instruction of the block; the short-circuit tests count it from their operand's end.
bool offset_fits(const CodeWord *code, const std::vector<char> &starts, std::size_t at,
                 CodeWord offset) {
    bool skip = code[at] == OP_ANDTEST || code[at] == OP_ORTEST;
    long target = static_cast<long>(at) + offset + (skip ? 2 : 0);
    return offset > (skip ? -1 : 0) && target < static_cast<long>(starts.size()) &&
           starts[static_cast<std::size_t>(target)];
}

// Stored code may name a built-in with the opcode of another argument count: such code is
// refused before it is installed, so that the call never happens.
bool builtin_operand_fits(CodeWord op, CodeWord operand) {
    int arity = -1;
    switch (op) {
    case OP_BLT:
        arity = 0;
        break;
    case OP_BLTIN:
    case OP_CONVRT:
        arity = 1;
        break;
    case OP_BLTIN2:
        arity = 2;
        break;
    case OP_BLTIN3:
        arity = 3;
        break;
    case OP_BLTIN4:
        arity = 4;
        break;
    default:
        return true;
    }
    return builtin_fits_arity(symbol_by_number(operand), arity);
}

// Opcodes after which the stop flag is still clear: their handlers run no script code, or
// only through calls from native code, which clear it (the event procedures of operators).
constexpr bool leaves_stop_clear(int op) {
    switch (op) {
    case OP_ARGPUSH:
    case OP_CREATELOC:
    case OP_LOCPUSH:
    case OP_VARPUSH:
    case OP_POP:
    case OP_POPFREE:
    case OP_ANDTEST:
    case OP_ORTEST:
    case OP_ADD:
    case OP_SUB:
    case OP_MUL:
    case OP_DIV:
    case OP_POWER:
    case OP_AND:
    case OP_OR:
    case OP_EQ:
    case OP_NE:
    case OP_GT:
    case OP_GE:
    case OP_LT:
    case OP_LE:
    case OP_NEGATE:
    case OP_NOT:
        return true;
    default:
        return false;
    }
}
// Returns always leave it set.
constexpr bool sets_stop(int op) {
    return op == OP_FUNCRET || op == OP_PROCRET;
}

// The int operator at `at` on a and b, which stand (or would stand) at `depth` and above it.
// As a statement's last operator before a plain assignment, the result is stored at once.
template <Arithmetic op>
[[gnu::always_inline]] inline void int_arithmetic(Symbol *a, Symbol *b, CodeWord *&at, int &depth) {
    ++at;
    // The next instruction tells at once an operator that feeds no store.
    if (is_target_push(*at) && !stepping) {
        const std::int64_t x = int_value_of(op, a->value.integer, b->value.integer);
        constexpr auto limit = static_cast<std::int64_t>(integer_limit);
        if (x >= -limit && x <= limit &&
            stored_int_result(at, depth, static_cast<std::int32_t>(x))) {
            value_stack.depth = depth;
            release_operands(a, b);
            return;
        }
    }
    // Popped as by the handler, in case the range error abandons the run.
    value_stack.depth = depth;
    Symbol *r = consuming_int_result(op, a, b);
    value_stack.values[depth] = r;
    value_stack.depth = ++depth;
}
// The loop's own paths of the operators at `at`: two int operands on top of the stack and no
// event procedure to offer the result to. False when they do not apply, and the handler runs.
template <Arithmetic op>
[[gnu::always_inline]] inline bool quick_arithmetic(CodeWord *&at, int &depth) {
    if (depth < 2 || !operator_event_off(arithmetic_event(op))) return false;
    Symbol *a = value_stack.values[depth - 2], *b = value_stack.values[depth - 1];
    if (!both_int(a, b)) return false;
    depth -= 2;
    int_arithmetic<op>(a, b, at, depth);
    return true;
}
// A fused built-in's int answer that the operator at `at` takes with the int on top of the
// stack: done as quick_arithmetic would once the answer were pushed, without pushing it.
template <Arithmetic op>
[[gnu::always_inline]] inline bool quick_arithmetic_on(Symbol *answer, CodeWord *&at, int &depth) {
    if (depth < 1 || stepping || !operator_event_off(arithmetic_event(op))) return false;
    Symbol *a = value_stack.values[depth - 1];
    if (!both_int(a, answer)) return false;
    depth -= 1;
    int_arithmetic<op>(a, answer, at, depth);
    return true;
}

// Pops the operands and answers whether the comparison holds; the loop pushes the answer, or
// takes it as the condition it ends.
template <typename Holds>
[[gnu::always_inline]] inline bool quick_comparison(int &depth, bool &holds) {
    if (depth < 2 || !operator_event_off(CONDEVENT)) return false;
    Symbol *a = value_stack.values[depth - 2], *b = value_stack.values[depth - 1];
    if (!plain_ints(a, b)) return false;
    holds = Holds{}(a->value.integer, b->value.integer);
    release_operands(a, b);
    value_stack.depth = depth -= 2;
    return true;
}

// Control structures and script calls continue in the running loop: each one entered leaves a
// continuation here, taken up when its piece of code reaches STOP (or, for a call, when the
// callee returns). A full list falls back on the nested handlers.
enum class Pending : unsigned char { Call, IfCondition, IfPart, WhileCondition, WhileBody };
struct Continuation {
    CodeWord *base; // the if or while opcode word; null for a call
    Pending kind;
};
constexpr int pending_capacity = 128;
constexpr bool is_condition(Pending kind) {
    return kind == Pending::IfCondition || kind == Pending::WhileCondition;
}

} // namespace

void vm_run(CodeWord *code) {
    if (!code || code == no_code()) return;
    // Direct-threaded dispatch: every opcode's label calls its handler and jumps on to the
    // next instruction by itself, so each handler has its own, well predicted jump. Calls, ifs
    // and whiles have labels of their own that continue in this loop. The program counter is
    // the local `at`: the machine's pc is written only for the step hook and for the handlers
    // that read their operands through it; the loop's own labels read theirs from `at`.
    static void *const labels[] = {
#define ENGINE_OPCODE_LABEL(op, ...)                                                               \
    OP_##op == OP_STOP        ? &&stopped                                                          \
    : OP_##op == OP_CALL      ? &&enter_call                                                       \
    : OP_##op == OP_IFCODE    ? &&enter_if                                                         \
    : OP_##op == OP_WHILECODE ? &&enter_while                                                      \
    : OP_##op == OP_VARREF    ? &&enter_varref                                                     \
    : OP_##op == OP_ARGPUSH   ? &&enter_argpush                                                    \
    : OP_##op == OP_CREATELOC ? &&enter_createloc                                                  \
    : OP_##op == OP_LOCPUSH   ? &&enter_locpush                                                    \
    : OP_##op == OP_VARPUSH   ? &&enter_varpush                                                    \
    : OP_##op == OP_FUNCRET   ? &&quick_FUNCRET                                                    \
    : OP_##op == OP_POPFREE   ? &&quick_POPFREE                                                    \
    : OP_##op == OP_ASSIGN    ? &&quick_ASSIGN                                                     \
    : OP_##op == OP_ADD       ? &&quick_ADD                                                        \
    : OP_##op == OP_SUB       ? &&quick_SUB                                                        \
    : OP_##op == OP_MUL       ? &&quick_MUL                                                        \
    : OP_##op == OP_GT        ? &&quick_GT                                                         \
    : OP_##op == OP_LT        ? &&quick_LT                                                         \
    : OP_##op == OP_GE        ? &&quick_GE                                                         \
    : OP_##op == OP_LE        ? &&quick_LE                                                         \
    : OP_##op == OP_EQ        ? &&quick_EQ                                                         \
    : OP_##op == OP_NE        ? &&quick_NE                                                         \
                              : &&run_##op,
        ENGINE_OPCODES(ENGINE_OPCODE_LABEL)
#undef ENGINE_OPCODE_LABEL
    };
    static_assert(std::size(labels) == OPCODE_COUNT);
    // While the step hook runs, every instruction but STOP goes to it first: the loop jumps
    // through this table instead, chosen again after anything that may have run other code, so
    // that a run without the hook pays no test for it.
    static void *const hooked_labels[] = {
#define ENGINE_HOOKED_LABEL(op, ...) OP_##op == OP_STOP ? &&stopped : &&hooked,
        ENGINE_OPCODES(ENGINE_HOOKED_LABEL)
#undef ENGINE_HOOKED_LABEL
    };
    void *const *dispatch = stepping ? hooked_labels : labels;
    Continuation pending[pending_capacity];
    int waiting = 0;
    bool condition = false;
    Symbol *answer = nullptr; // a fused built-in's, until it is pushed
    // Code that starts with STOP, or a run while a return unwinds, changes nothing.
    if (stop_flag || *code == OP_STOP) return;
    CodeWord *at = code;
    // The depth's copy, read back after anything that may have run other code.
    int depth = value_stack.depth;
    // After the steps that run no code of their own the stop flag is still clear.
#define ENGINE_NEXT_INSTRUCTION()                                                                  \
    do {                                                                                           \
        if (stop_flag) goto returned;                                                              \
        ENGINE_NEXT_UNSTOPPED();                                                                   \
    } while (0)
#define ENGINE_NEXT_UNSTOPPED() goto *dispatch[*at]
#define ENGINE_CHOOSE_DISPATCH() dispatch = stepping ? hooked_labels : labels
    // Two operand pushes and an operator run as one step where they can; a comparison that
    // ends a condition's code decides it.
#define ENGINE_TRY_FUSED(first)                                                                    \
    do {                                                                                           \
        if (stepping) break;                                                                       \
        Fused fused = run_fused<first>(at, depth, condition, answer);                              \
        if (fused == Fused::No) break;                                                             \
        if (fused == Fused::Called) goto called;                                                   \
        if (fused == Fused::Compared) {                                                            \
            if (*at == OP_STOP && waiting > 0 && is_condition(pending[waiting - 1].kind))          \
                goto decided;                                                                      \
            push_at(depth, condition ? YESSYM : NOSYM);                                            \
        }                                                                                          \
        ENGINE_NEXT_UNSTOPPED();                                                                   \
    } while (0)
    // A while's condition that is one comparison of two plain ints is decided where the loop
    // enters it, as an if's is, without running its code.
#define ENGINE_TRY_DECIDING_WHILE()                                                                \
    do {                                                                                           \
        if (!stepping && decided_condition(at, depth, condition)) goto decided;                    \
    } while (0)
    ENGINE_NEXT_UNSTOPPED();
#define ENGINE_OPCODE_RUN(op, name, handler, ...)                                                  \
    run_##op : pc = at + 1;                                                                        \
    handler();                                                                                     \
    at = pc;                                                                                       \
    depth = value_stack.depth;                                                                     \
    ENGINE_CHOOSE_DISPATCH();                                                                      \
    if (sets_stop(OP_##op)) goto returned;                                                         \
    if (leaves_stop_clear(OP_##op))                                                                \
        ENGINE_NEXT_UNSTOPPED();                                                                   \
    else                                                                                           \
        ENGINE_NEXT_INSTRUCTION();
    ENGINE_OPCODES(ENGINE_OPCODE_RUN)
#undef ENGINE_OPCODE_RUN

called:
    // A built-in called by a fused step: the loop takes up where a handler would, with its
    // answer pushed, or taken at once by the int operator after the call.
    at = pc;
    depth = value_stack.depth;
    ENGINE_CHOOSE_DISPATCH();
    if (!stop_flag) {
        if (*at == OP_ADD && quick_arithmetic_on<Arithmetic::Add>(answer, at, depth))
            ENGINE_NEXT_UNSTOPPED();
        if (*at == OP_SUB && quick_arithmetic_on<Arithmetic::Sub>(answer, at, depth))
            ENGINE_NEXT_UNSTOPPED();
        if (*at == OP_MUL && quick_arithmetic_on<Arithmetic::Mul>(answer, at, depth))
            ENGINE_NEXT_UNSTOPPED();
    }
    push_at(depth, answer);
    ENGINE_NEXT_INSTRUCTION();

enter_call:
    if (waiting < pending_capacity) {
        if (CodeWord *body = enter_script_call(at + 1, depth)) {
            pending[waiting++] = {nullptr, Pending::Call};
            at = body;
            // The body's first instruction, its locals frame, is made here unless the step
            // hook is to see it.
            if (*at == OP_CREATELOC && !stepping) {
                push_locals_frame(at[1]);
                at += 2;
            }
            ENGINE_NEXT_UNSTOPPED();
        }
    }
    pc = at + 1;
    exec_call();
    at = pc;
    depth = value_stack.depth;
    ENGINE_CHOOSE_DISPATCH();
    ENGINE_NEXT_INSTRUCTION();

hooked:
    pc = at;
    step_hook(at);
    at = pc;
    depth = value_stack.depth;
    ENGINE_CHOOSE_DISPATCH();
    goto *labels[*at];

enter_if:
    if (waiting == pending_capacity) goto run_IFCODE;
    // A condition that is one comparison of two plain ints is decided here, and only the part
    // it chooses is entered.
    if (!stepping && decided_condition(at + 4, depth, condition)) {
        CodeWord part = condition ? at[1] : at[2];
        if (part) {
            pending[waiting++] = {at, Pending::IfPart};
            at += part;
        } else {
            at += at[3];
        }
        ENGINE_NEXT_UNSTOPPED();
    }
    pending[waiting++] = {at, Pending::IfCondition};
    at += 4;
    ENGINE_NEXT_UNSTOPPED();

enter_while:
    if (waiting == pending_capacity) goto run_WHILECODE;
    pending[waiting++] = {at, Pending::WhileCondition};
    at += 3;
    ENGINE_TRY_DECIDING_WHILE();
    ENGINE_NEXT_UNSTOPPED();

enter_varref : {
    // A defined symbol is pushed as it is; an undefined one is resolved by exec_varref.
    Symbol *s = symbol_by_number(at[1]);
    if (s->kind == KIND_UNDEFINED) goto run_VARREF;
    ENGINE_TRY_FUSED(OP_VARREF);
    push_at(depth, s);
    at += 2;
    ENGINE_NEXT_UNSTOPPED();
}

enter_argpush:
    // A body that returns an argument as it stands hands it over without a copy.
    if (at[2] == OP_FUNCRET && !stepping && in_function_call()) {
        Symbol *v = argument_to_return(at[1], depth);
        return_value(v);
        depth = value_stack.depth;
        goto returned;
    }
    ENGINE_TRY_FUSED(OP_ARGPUSH);
    push_argument(at[1], depth);
    at += 2;
    ENGINE_NEXT_UNSTOPPED();

enter_createloc:
    push_locals_frame(at[1]);
    at += 2;
    ENGINE_NEXT_UNSTOPPED();

enter_locpush:
    ENGINE_TRY_FUSED(OP_LOCPUSH);
    push_at(depth, frame_local(at[1]));
    at += 2;
    ENGINE_NEXT_UNSTOPPED();

enter_varpush:
    ENGINE_TRY_FUSED(OP_VARPUSH);
    push_at(depth, symbol_by_number(at[1]));
    at += 2;
    ENGINE_NEXT_UNSTOPPED();

quick_FUNCRET:
    // A function's return; a command's and one outside any call report or stop in the handler.
    if (!in_function_call() || depth == 0) goto run_FUNCRET;
    return_value(pop_at(depth));
    depth = value_stack.depth;
    goto returned;

quick_POPFREE:
    release_value(pop_at(depth));
    ++at;
    ENGINE_NEXT_UNSTOPPED();

quick_ASSIGN : {
    // With no demon or allow list to run the value is stored here; as a statement, the popfree
    // after it releases the value at once unless the step hook is to see it first.
    if (depth < 2) goto run_ASSIGN;
    Symbol *value = value_stack.values[depth - 2], *target = value_stack.values[depth - 1];
    if (!assign_plainly(target, value)) goto run_ASSIGN;
    value_stack.depth = --depth;
    ++at;
    if (*at == OP_POPFREE && !stepping) {
        value_stack.depth = --depth;
        release_value(value);
        ++at;
    }
    ENGINE_NEXT_UNSTOPPED();
}

#define ENGINE_QUICK_ARITHMETIC(op, operation)                                                     \
    quick_##op : if (!quick_arithmetic<Arithmetic::operation>(at, depth)) goto run_##op;           \
    ENGINE_NEXT_UNSTOPPED();
    ENGINE_QUICK_ARITHMETIC(ADD, Add)
    ENGINE_QUICK_ARITHMETIC(SUB, Sub)
    ENGINE_QUICK_ARITHMETIC(MUL, Mul)
#undef ENGINE_QUICK_ARITHMETIC
    // A comparison that ends a condition's code decides it without pushing its answer.
#define ENGINE_QUICK_COMPARISON(op, holds)                                                         \
    quick_##op : if (!quick_comparison<holds>(depth, condition)) goto run_##op;                    \
    ++at;                                                                                          \
    if (*at == OP_STOP && waiting > 0 && is_condition(pending[waiting - 1].kind)) goto decided;    \
    push_at(depth, condition ? YESSYM : NOSYM);                                                    \
    ENGINE_NEXT_UNSTOPPED();
    ENGINE_QUICK_COMPARISON(GT, std::greater<>)
    ENGINE_QUICK_COMPARISON(LT, std::less<>)
    ENGINE_QUICK_COMPARISON(GE, std::greater_equal<>)
    ENGINE_QUICK_COMPARISON(LE, std::less_equal<>)
    ENGINE_QUICK_COMPARISON(EQ, std::equal_to<>)
    ENGINE_QUICK_COMPARISON(NE, std::not_equal_to<>)
#undef ENGINE_QUICK_COMPARISON

stopped:
    // The piece of code at the top of the list has ended.
    while (waiting > 0) {
        Continuation &c = pending[waiting - 1];
        if (is_condition(c.kind)) {
            condition = pop_condition(depth);
            goto decided;
        }
        --waiting;
        switch (c.kind) {
        case Pending::Call:
            // A body that ends without a return ends its caller's piece of code as well.
            restore_caller_space();
            continue;
        case Pending::IfPart:
            at = c.base + c.base[3];
            break;
        default: // the body of a while: its condition again, under the same entry
            ++waiting;
            at = c.base + 3;
            // A condition decided here runs the body again, or leaves, at once.
            if (!stepping && decided_condition(at, depth, condition)) {
                if (condition) {
                    at = c.base + c.base[1];
                } else {
                    --waiting;
                    at = c.base + c.base[2];
                }
                break;
            }
            c.kind = Pending::WhileCondition;
            break;
        }
        ENGINE_NEXT_UNSTOPPED();
    }
    // The machine's pc rests on the STOP word, as callers of a nested run expect.
    pc = at;
    return;

decided : {
    // The condition at the top of the list has its value; the entry stays for the part that
    // runs next.
    Continuation &c = pending[waiting - 1];
    CodeWord *base = c.base;
    if (c.kind == Pending::IfCondition) {
        CodeWord part = condition ? base[1] : base[2];
        c.kind = Pending::IfPart;
        if (part) {
            at = base + part;
        } else {
            --waiting;
            at = base + base[3];
        }
    } else if (condition) {
        c.kind = Pending::WhileBody;
        at = base + base[1];
    } else {
        --waiting;
        at = base + base[2];
    }
    ENGINE_NEXT_UNSTOPPED();
}

returned:
    // A return: the pieces of code it leaves are dropped up to the call that it ends, which
    // continues at the return point; a return from a call this loop did not enter ends the loop.
    while (waiting > 0) {
        Continuation &c = pending[--waiting];
        if (c.kind == Pending::Call) {
            restore_caller_space();
            stop_flag = false;
            at = pc;
            ENGINE_NEXT_UNSTOPPED();
        }
        // A condition left by a return still gives up its value.
        if (is_condition(c.kind)) pop_condition(depth);
    }
#undef ENGINE_TRY_FUSED
#undef ENGINE_TRY_DECIDING_WHILE
#undef ENGINE_CHOOSE_DISPATCH
#undef ENGINE_NEXT_INSTRUCTION
#undef ENGINE_NEXT_UNSTOPPED
}

int trace_level() {
    return trace;
}
void set_trace_level(int level) {
    set_trace(level);
}
bool full_evaluation() {
    return full_logic;
}
void set_full_evaluation(bool full) {
    full_logic = full;
}
void set_step_hook(StepHook hook) {
    step_hook = hook;
    set_trace(trace);
}
void set_debugger_active(bool active) {
    debugger_on = active;
    set_trace(trace);
}
bool vm_stepping() {
    return stepping;
}

Symbol *evaluate_condition(CodeWord *code) {
    vm_run(code);
    int depth = vm_depth();
    return pop_condition(depth) ? YESSYM : NOSYM;
}

int emit_code(CodeWord word) {
    if (write_position >= code_buffer_words - 1)
        report_fatal_error(nil_symbol(), nil_symbol(), ERR_CODE_BUFFER_FULL);
    code_buffer[write_position] = word;
    return write_position++;
}

CodeWord *code_at(int position) {
    return code_buffer + position;
}
int code_write_position() {
    return write_position;
}
void set_code_write_position(int position) {
    write_position = position;
}
int code_start() {
    return start_position;
}
void set_code_start(int position) {
    start_position = position;
}

void install_procedure_code(Symbol *p) {
    int words = write_position - start_position;
    auto *block = static_cast<CodeWord *>(kel_alloc(sizeof(CodeWord) * (words > 0 ? words : 1)));
    if (words > 0 && !validate_code(code_buffer + start_position, words)) {
        kel_free(block);
        block = nullptr;
    } else if (block) {
        std::memcpy(block, code_buffer + start_position, sizeof(CodeWord) * words);
    }
    if (block) {
        bool loaded = (p->flags & FLAG_CODE_NOT_LOADED) == 0;
        CodeWord *old = p->value.code;
        if (loaded && old && old != no_code() && !defer_code_free(p, old)) kel_free(old);
        p->value.code = block;
        p->flags &= ~(FLAG_NATIVE | FLAG_CODE_NOT_LOADED);
    }
    write_position = start_position;
    compile_state().redeclared_symbol = nullptr;
}

void mark_compiled_kind(Symbol *s, std::uint16_t kind) {
    compile_state().redeclared_symbol = s;
    compile_state().redeclared_kind = s->kind;
    if (s->kind == KIND_VALUE && is_string_type(s->type))
        kel_free(s->value.string);
    else if ((s->kind == KIND_FUNCTION || s->kind == KIND_COMMAND) && !(s->flags & FLAG_NATIVE) &&
             s->value.code && s->value.code != no_code() && !defer_code_free(s, s->value.code))
        kel_free(s->value.code);
    s->value.real = 0;
    s->value.code = nullptr;
    s->kind = kind;
}

bool validate_code(const CodeWord *code, std::size_t words) {
    if (!code || words == 0) return false;
    // Procedure bodies and rule parts end in procret or STOP followed by the end marker.
    std::size_t end = words;
    if (code[words - 1] == code_end_marker && words >= 2) --end;
    CodeWord terminator = code[end - 1];
    if (terminator != OP_STOP && !(end < words && terminator == OP_PROCRET)) return false;
    // First the instruction boundaries, then every jump against them.
    std::vector<char> starts(end, 0);
    std::size_t last = 0;
    for (std::size_t at = 0; at < end;) {
        const OpcodeInfo &info = opcode_info(code[at]);
        if (!info.accepted || at + info.operand_count >= end) return false;
        for (int i = 0; i < info.operand_count; ++i) {
            CodeWord w = code[at + 1 + i];
            if (info.operands[i] == Operand::Symbol &&
                (w < 0 || static_cast<std::size_t>(w) >= symbol_count()))
                return false;
        }
        if (info.operand_count > 0 && !builtin_operand_fits(code[at], code[at + 1])) return false;
        starts[at] = 1;
        last = at;
        at += 1 + info.operand_count;
    }
    if (last != end - 1) return false;
    for (std::size_t at = 0; at < end; at += 1 + opcode_info(code[at]).operand_count) {
        const OpcodeInfo &info = opcode_info(code[at]);
        for (int i = 0; i < info.operand_count; ++i) {
            CodeWord w = code[at + 1 + i];
            bool else_part = code[at] == OP_IFCODE && i == 1;
            if ((info.operands[i] == Operand::Offset || (else_part && w != 0)) &&
                !offset_fits(code, starts, at, w))
                return false;
        }
    }
    return true;
}

bool run_compiled_statement() {
    int words = write_position - start_position;
    if (words <= 0) return false;
    if (code_buffer[write_position - 1] != OP_STOP) emit_code(OP_STOP);
    words = write_position - start_position;
    if (!validate_code(code_buffer + start_position, words)) return false;
    vm_run(code_buffer + start_position);
    return true;
}

void exec_stop() {}
void exec_sub() {
    binary(op_sub);
}
void exec_mul() {
    binary(op_mul);
}
void exec_div() {
    binary(op_div);
}
void exec_power() {
    binary(op_power);
}
void exec_and() {
    binary(op_and);
}
void exec_or() {
    binary(op_or);
}
void exec_eq() {
    binary(values_equal);
}
void exec_ne() {
    binary(op_ne);
}
void exec_gt() {
    binary(op_gt);
}
void exec_ge() {
    binary(op_ge);
}
void exec_lt() {
    binary(op_lt);
}
void exec_le() {
    binary(op_le);
}
void exec_negate() {
    unary(op_negate);
}
void exec_not() {
    unary(op_not);
}
void exec_andtest() {
    short_circuit("no");
}
void exec_ortest() {
    short_circuit("yes");
}

void exec_ifcode() {
    CodeWord *base = pc - 1;
    CodeWord then_part = pc[0], else_part = pc[1], next = pc[2];
    if (evaluate_condition(pc + 3) == YESSYM)
        vm_run(base + then_part);
    else if (else_part)
        vm_run(base + else_part);
    if (!stop_flag) pc = base + next;
}

void exec_whilecode() {
    CodeWord *base = pc - 1;
    CodeWord body = pc[0], next = pc[1];
    while (!stop_flag && evaluate_condition(base + 3) == YESSYM)
        vm_run(base + body);
    if (!stop_flag) pc = base + next;
}

void exec_disabletrace() {
    set_trace(0);
}
void exec_discalculator() {
    set_calculator_level(0);
}
void exec_disevent() {
    suppress_events();
}
void exec_disexpert() {
    set_expert_level(0);
}
void exec_enevent() {
    allow_events();
}

void exec_enabletrace() {
    int level = popped_level(3);
    bind_error_events();
    if (level < 1 || level > trace_level_limit) {
        report_error(nil_symbol(), nil_symbol(), ERR_TRACE_LEVEL, 3);
        level = 0;
    }
    set_trace(level);
}

void exec_encalculator() {
    set_calculator_level(popped_level(1));
    bind_calculator_events();
}

void exec_enexpert() {
    set_expert_level(popped_level(1));
    bind_error_events();
    bind_arithmetic_events();
    bind_logical_events();
    bind_inference_events();
    bind_page_events();
}

void exec_varpush() {
    vm_push(symbol_by_number(*pc++));
}
void exec_pop() {
    vm_pop();
}
void exec_popfree() {
    release_value(vm_pop());
}

void exec_print() {
    Symbol *v = vm_pop();
    if (v == nil_symbol()) return;
    if (calculator_level() == 0) {
        release_value(v);
        return;
    }
    show_value(v, INTEVENT, true);
}

void exec_prmsg() {
    Symbol *v = vm_pop();
    if (v == nil_symbol()) return;
    show_value(v, MESSEVENT, false);
}

void exec_getmenu() {
    ++pc;
    release_value(vm_pop());
    release_value(vm_pop());
}

void exec_redrawcode() {
    redraw_screens();
}

void exec_unavailable() {
    fatal_message(message_text("src", 20));
}
