// The run loop's fused steps: the commonest runs of instructions in loops over local
// variables, two operand pushes and an int operator, "x = a op b" as a statement, and a
// built-in called with operand pushes for all its arguments, done in one step with nothing
// pushed between; the operand pushes of a script call's arguments, made in one step. Each does
// exactly what its instructions would do one by one; where it cannot (other types, an event
// procedure to offer, a range error to report, an operand instruction that would report an error)
// it declines and the instructions run. Only for a run that no step hook watches.
#pragma once

#include "assign.h"
#include "builtin_call.h"
#include "callstack.h"
#include "code.h"
#include "int_operators.h"
#include "kelmath.h"
#include "opcodes.h"
#include "stack.h"
#include "symbol.h"
#include "value.h"
#include "vm_step.h"
#include "wellknown.h"

#include <cstdint>

enum class Fused { No, Pushed, Stored, Compared, Called };

// What a fused step does for the opcode in the operator's place: 0 for none; for a comparison
// the bits of the three outcomes where it holds (1: left below right, 2: equal, 4: above); an
// int operation is its kind after them; a further operand push, a built-in's call by its
// argument count, or a script call.
constexpr unsigned char comparison_below = 1, comparison_equal = 2, comparison_above = 4;
constexpr unsigned char fused_add = 8, fused_sub = 9, fused_mul = 10;
constexpr unsigned char fused_push = 16;
constexpr unsigned char fused_call = 32; // plus the argument count
constexpr unsigned char fused_script_call = 64;
constexpr unsigned char fused_role_of(int op) {
    switch (op) {
    case OP_LOCPUSH:
    case OP_VARREF:
    case OP_VARPUSH:
    case OP_ARGPUSH:
        return fused_push;
    case OP_BLTIN:
        return fused_call + 1;
    case OP_BLTIN2:
        return fused_call + 2;
    case OP_BLTIN3:
        return fused_call + 3;
    case OP_BLTIN4:
        return fused_call + 4;
    case OP_CALL:
        return fused_script_call;
    case OP_LT:
        return comparison_below;
    case OP_LE:
        return comparison_below | comparison_equal;
    case OP_EQ:
        return comparison_equal;
    case OP_NE:
        return comparison_below | comparison_above;
    case OP_GE:
        return comparison_equal | comparison_above;
    case OP_GT:
        return comparison_above;
    case OP_ADD:
        return fused_add;
    case OP_SUB:
        return fused_sub;
    case OP_MUL:
        return fused_mul;
    default:
        return 0;
    }
}
// The table is indexed by the word's low bits, so that a look takes no bounds test: the words
// looked up are instructions of validated code, opcodes below its size.
constexpr int fused_role_table_size = 128;
static_assert(OPCODE_COUNT <= fused_role_table_size);
struct FusedRoles {
    unsigned char role[fused_role_table_size];
};
constexpr FusedRoles fused_roles = [] {
    FusedRoles r{};
    for (int op = 0; op < OPCODE_COUNT; ++op)
        r.role[op] = fused_role_of(op);
    return r;
}();
// The role of the opcode at an instruction's first word.
VM_STEP unsigned char fused_role(CodeWord op) {
    return fused_roles.role[static_cast<std::uint32_t>(op) % fused_role_table_size];
}
// The pushes a fused step reads its operands through; each is two words long.
VM_STEP bool is_operand_push(CodeWord op) {
    return fused_role(op) == fused_push;
}

// The pushes an assignment statement stores through: a local or a variable, not an argument.
VM_STEP bool is_target_push(CodeWord op) {
    return is_operand_push(op) && op != OP_ARGPUSH;
}

// The value the two-word push `op` at `at` would push, read without its side effects: a
// local, a defined symbol, or an argument as it stands (its copy would only be read and
// released). Null for another instruction or one that would report an error.
template <CodeWord op> VM_STEP Symbol *peeked_push(const CodeWord *at, int depth) {
    const CallStack &c = call_stack;
    Symbol *s = nullptr;
    if constexpr (op == OP_LOCPUSH) {
        if (!numbered_within(at[1], c.frame_count)) return nullptr;
        s = c.frame[at[1] - 1];
    } else if constexpr (op == OP_ARGPUSH) {
        const CallRecord &r = c.records[c.top];
        if (at[1] < 1 || at[1] > r.arg_count) return nullptr;
        return value_at(depth, r.stack_base + at[1] - r.arg_count);
    } else {
        s = symbol_by_number(at[1]);
        if (op == OP_VARREF && s->kind == KIND_UNDEFINED) return nullptr;
    }
    // Releasing a pushed temporary would free it: those run as instructions.
    return s->storage == STORAGE_TEMPORARY ? nullptr : s;
}

// peeked_push of whichever push stands at `at`; null for any other instruction.
VM_STEP Symbol *peeked_operand(const CodeWord *at, int depth) {
    if (at[0] == OP_LOCPUSH) return peeked_push<OP_LOCPUSH>(at, depth);
    if (at[0] == OP_VARREF) return peeked_push<OP_VARREF>(at, depth);
    if (at[0] == OP_ARGPUSH) return peeked_push<OP_ARGPUSH>(at, depth);
    if (at[0] == OP_VARPUSH) return peeked_push<OP_VARPUSH>(at, depth);
    return nullptr;
}

// Whether a comparison with outcome bits `role` holds for a and b.
VM_STEP bool comparison_holds(unsigned char role, std::int32_t a, std::int32_t b) {
    int outcome = (a > b) - (a < b) + 1; // 0 below, 1 equal, 2 above
    return (role >> outcome) & 1;
}

// The two int operands of the pushes at `at` (a `first`) and `at + 2`, read without their
// side effects; false when either is no plain int or its push would report an error.
template <CodeWord first>
VM_STEP bool fused_int_operands(const CodeWord *at, int depth, Symbol *&a, Symbol *&b) {
    a = peeked_push<first>(at, depth);
    if (!a || a->type != TYPE_INT) return false;
    b = peeked_operand(at + 2, depth);
    return b && b->type == TYPE_INT;
}

// The comparison with outcome bits `role` of the pushes at `at` (a `first`) and `at + 2`, left
// in `holds`; false when it declines.
template <CodeWord first>
VM_STEP bool fused_comparison(const CodeWord *at, int depth, unsigned char role, bool &holds) {
    Symbol *a, *b;
    if (!fused_int_operands<first>(at, depth, a, b)) return false;
    if (((a->flags | b->flags) & FLAG_LOGICAL) || !operator_event_off(CONDEVENT)) return false;
    holds = comparison_holds(role, a->value.integer, b->value.integer);
    return true;
}

// The int result x of an operator whose next instructions at `at` are an assignment to a
// local or variable as a statement (its push, assign and popfree), stored at once when the
// assignment is plain; `at` then moves past them. False for any other instructions.
VM_STEP bool stored_int_result(CodeWord *&at, int depth, std::int32_t x) {
    // The push is told first: only then are the words after it known to be instructions.
    if (!is_target_push(at[0]) || at[2] != OP_ASSIGN || at[3] != OP_POPFREE) return false;
    Symbol *target;
    if (at[0] == OP_LOCPUSH)
        target = peeked_push<OP_LOCPUSH>(at, depth);
    else if (at[0] == OP_VARREF)
        target = peeked_push<OP_VARREF>(at, depth);
    else
        target = peeked_push<OP_VARPUSH>(at, depth);
    if (!target || !assign_int_plainly(target, x)) return false;
    at += 4;
    return true;
}

// The call of the built-in at `at + 2 * arity` with the values of the `arity` operand pushes
// before it (the first a `first`), as the pushes and the bltin opcode would make it: each
// argument copied as its push would copy it, the machine's pc past the call, the arguments
// released after it and the answer left in `answer` for the loop to push. Declines when the
// built-in takes another count, a push would report an error or pushes a temporary, or the
// pushes would fill the stack.
template <CodeWord first, int arity>
VM_STEP Fused run_fused_call(CodeWord *&at, int &depth, Symbol *&answer) {
    const Symbol *b = symbol_by_number(at[2 * arity + 1]);
    if (b->kind != KIND_BUILTIN0 + arity || !b->value.native ||
        depth + arity > value_stack_capacity)
        return Fused::No;
    // The natives take the last pushed first.
    Symbol *a[arity];
    a[arity - 1] = peeked_push<first>(at, depth);
    if (!a[arity - 1]) return Fused::No;
#pragma GCC unroll 4
    for (int i = 1; i < arity; ++i)
        if (!(a[arity - 1 - i] = peeked_operand(at + 2 * i, depth))) return Fused::No;
#pragma GCC unroll 4
    // Only once every operand is known are the arguments' copies made.
    for (int i = 0; i < arity; ++i)
        if (at[2 * i] == OP_ARGPUSH) a[arity - 1 - i] = copy_value_with_flags(a[arity - 1 - i]);
    vm_set_pc(at + 2 * arity + 2);
    Symbol *result = call_builtin_native<arity>(b, a);
#pragma GCC unroll 4
    for (int i = 0; i < arity; ++i)
        if (a[i] != result) release_value(a[i]);
    answer = result ? result : nil_symbol();
    return Fused::Called;
}

// The operand push at `at`, made as its instruction makes it; false for a varref of an
// undefined symbol, which its instruction resolves.
VM_STEP bool push_operand(const CodeWord *at, int &depth) {
    switch (at[0]) {
    case OP_LOCPUSH:
        push_at(depth, frame_local(at[1]));
        return true;
    case OP_ARGPUSH:
        push_argument(at[1], depth);
        return true;
    case OP_VARREF: {
        Symbol *s = symbol_by_number(at[1]);
        if (s->kind == KIND_UNDEFINED) return false;
        push_at(depth, s);
        return true;
    }
    default:
        push_at(depth, symbol_by_number(at[1]));
        return true;
    }
}

// The `count` operand pushes at `at` that a script call's arguments are, made one after
// another; `at` moves past each, so that one left to its instruction runs next.
VM_STEP Fused run_argument_pushes(CodeWord *&at, int &depth, int count) {
    for (int i = 0; i < count && push_operand(at, depth); ++i)
        at += 2;
    return Fused::Pushed;
}

// Runs the operand pushes at `at` (a `first`) and `at + 2` and the operator at `at + 4` as one
// step. A comparison leaves its answer in `holds` for the loop to push or to decide a
// condition with; a sum, difference or product is pushed, or, when a plain assignment to a
// local or variable and its popfree follow, stored at once. A built-in whose arguments are
// all the pushes from `at` on is called (Fused::Called: the loop takes up its answer at the
// machine's pc);
// the pushes of a script call's arguments are made, and the loop enters the call.
template <CodeWord first>
VM_STEP Fused run_fused(CodeWord *&at, int &depth, bool &holds, Symbol *&answer) {
    // The words are read in order: each instruction is known whole before the next is read.
    const unsigned char second = fused_role(at[2]);
    if (second != fused_push)
        return second == fused_call + 1 ? run_fused_call<first, 1>(at, depth, answer) : Fused::No;
    const unsigned char role = fused_role(at[4]);
    if (!role) return Fused::No;
    if (role >= fused_push) {
        if (role == fused_call + 2) return run_fused_call<first, 2>(at, depth, answer);
        if (role == fused_script_call) return run_argument_pushes(at, depth, 2);
        if (role != fused_push) return Fused::No;
        const unsigned char fourth = fused_role(at[6]);
        if (fourth == fused_call + 3) return run_fused_call<first, 3>(at, depth, answer);
        if (fourth == fused_script_call) return run_argument_pushes(at, depth, 3);
        if (fourth != fused_push) return Fused::No;
        const unsigned char fifth = fused_role(at[8]);
        if (fifth == fused_call + 4) return run_fused_call<first, 4>(at, depth, answer);
        if (fifth == fused_script_call) return run_argument_pushes(at, depth, 4);
        return Fused::No;
    }
    if (role < fused_add) {
        if (!fused_comparison<first>(at, depth, role, holds)) return Fused::No;
        at += 5;
        return Fused::Compared;
    }
    Symbol *a, *b;
    if (!fused_int_operands<first>(at, depth, a, b)) return Fused::No;
    const Arithmetic kind = role == fused_add   ? Arithmetic::Add
                            : role == fused_sub ? Arithmetic::Sub
                                                : Arithmetic::Mul;
    if (!operator_event_off(arithmetic_event(kind))) return Fused::No;
    const std::int64_t x = int_value_of(kind, a->value.integer, b->value.integer);
    constexpr auto limit = static_cast<std::int64_t>(integer_limit);
    if (x < -limit || x > limit) return Fused::No;
    at += 5;
    if (stored_int_result(at, depth, static_cast<std::int32_t>(x))) return Fused::Stored;
    Symbol *r = new_temporary_value_inline();
    r->type = TYPE_INT;
    r->value.integer = static_cast<std::int32_t>(x);
    push_at(depth, r);
    return Fused::Pushed;
}

// The rest of decided_condition once the condition's first instruction is known to be the push
// `first`: the second push, the comparison and the STOP, read in order.
template <CodeWord first>
VM_STEP bool decided_comparison(const CodeWord *condition, int depth, bool &holds) {
    if (!is_operand_push(condition[2])) return false;
    const unsigned char role = fused_role(condition[4]);
    if (!role || role >= fused_add || condition[5] != OP_STOP) return false;
    return fused_comparison<first>(condition, depth, role, holds);
}

// The condition code at `condition` when it is one fused comparison and its STOP: whether it
// holds, decided by the if itself without running that code. False when the code is another
// or the comparison declines; then the code runs. The first word's push is told once, by the
// switch that chooses how its operand is read.
VM_STEP bool decided_condition(const CodeWord *condition, int depth, bool &holds) {
    switch (condition[0]) {
    case OP_ARGPUSH:
        return decided_comparison<OP_ARGPUSH>(condition, depth, holds);
    case OP_LOCPUSH:
        return decided_comparison<OP_LOCPUSH>(condition, depth, holds);
    case OP_VARREF:
        return decided_comparison<OP_VARREF>(condition, depth, holds);
    case OP_VARPUSH:
        return decided_comparison<OP_VARPUSH>(condition, depth, holds);
    default:
        return false;
    }
}
