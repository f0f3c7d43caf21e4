// The run loop's fused steps: the commonest runs of instructions in loops over local
// variables, two operand pushes and an int operator, and "x = a op b" as a statement, done in
// one step with nothing pushed between. Each does exactly what its instructions would do one
// by one; where it cannot (other types, an event procedure to offer, a range error to report,
// an operand instruction that would report an error) it declines and the instructions run.
// Only for a run that no step hook watches.
#pragma once

#include "assign.h"
#include "callstack.h"
#include "int_operators.h"
#include "kelmath.h"
#include "opcodes.h"
#include "stack.h"
#include "symbol.h"
#include "value.h"
#include "vm_step.h"
#include "wellknown.h"

#include <cstdint>

enum class Fused { No, Pushed, Stored, Compared };

// The pushes a fused step reads its operands through; each is two words long.
constexpr bool is_operand_push(CodeWord op) {
    return op == OP_LOCPUSH || op == OP_VARREF || op == OP_VARPUSH || op == OP_ARGPUSH;
}

constexpr bool is_fusable_operator(CodeWord op) {
    switch (op) {
    case OP_ADD:
    case OP_SUB:
    case OP_MUL:
    case OP_LT:
    case OP_GT:
    case OP_LE:
    case OP_GE:
    case OP_EQ:
    case OP_NE:
        return true;
    default:
        return false;
    }
}

// The value the two-word push `op` at `at` would push, read without its side effects: a
// local, a defined symbol, or an argument as it stands (its copy would only be read and
// released). Null for another instruction or one that would report an error.
template <CodeWord op> VM_STEP Symbol *peeked_push(const CodeWord *at, int depth) {
    const CallStack &c = call_stack;
    Symbol *s = nullptr;
    if constexpr (op == OP_LOCPUSH) {
        if (at[1] < 1 || at[1] > c.frame_count) return nullptr;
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

VM_STEP bool fused_comparison(CodeWord op, std::int32_t a, std::int32_t b, bool &holds) {
    switch (op) {
    case OP_LT:
        holds = a < b;
        return true;
    case OP_GT:
        holds = a > b;
        return true;
    case OP_LE:
        holds = a <= b;
        return true;
    case OP_GE:
        holds = a >= b;
        return true;
    case OP_EQ:
        holds = a == b;
        return true;
    case OP_NE:
        holds = a != b;
        return true;
    default:
        return false;
    }
}

VM_STEP bool fused_arithmetic(CodeWord op, std::int64_t a, std::int64_t b, Arithmetic &kind,
                              std::int64_t &x) {
    switch (op) {
    case OP_ADD:
        kind = Arithmetic::Add, x = a + b;
        return true;
    case OP_SUB:
        kind = Arithmetic::Sub, x = a - b;
        return true;
    case OP_MUL:
        kind = Arithmetic::Mul, x = a * b;
        return true;
    default:
        return false;
    }
}

// Runs the operand pushes at `at` (a `first`) and `at + 2` and the operator at `at + 4` as one
// step. A
// comparison leaves its answer in `holds` for the loop to push or to decide a condition with;
// a sum, difference or product is pushed, or, when a plain assignment to a local or variable
// and its popfree follow, stored at once.
template <CodeWord first> VM_STEP Fused run_fused(CodeWord *&at, int &depth, bool &holds) {
    // The words are read in order: each instruction is known whole before the next is read.
    if (!is_operand_push(at[2]) || !is_fusable_operator(at[4])) return Fused::No;
    const CodeWord op = at[4];
    Symbol *a = peeked_push<first>(at, depth);
    if (!a || a->type != TYPE_INT) return Fused::No;
    Symbol *b = peeked_operand(at + 2, depth);
    if (!b || b->type != TYPE_INT) return Fused::No;
    if (fused_comparison(op, a->value.integer, b->value.integer, holds)) {
        if (((a->flags | b->flags) & FLAG_LOGICAL) || !operator_event_off(CONDEVENT))
            return Fused::No;
        at += 5;
        return Fused::Compared;
    }
    Arithmetic kind;
    std::int64_t x = 0;
    if (!fused_arithmetic(op, a->value.integer, b->value.integer, kind, x) ||
        !operator_event_off(arithmetic_event(kind)))
        return Fused::No;
    constexpr auto limit = static_cast<std::int64_t>(integer_limit);
    if (x < -limit || x > limit) return Fused::No;
    at += 5;
    if (is_operand_push(at[0]) && at[0] != OP_ARGPUSH && at[2] == OP_ASSIGN &&
        at[3] == OP_POPFREE) {
        Symbol *target = peeked_operand(at, depth);
        if (target && assign_int_plainly(target, static_cast<std::int32_t>(x))) {
            at += 4;
            return Fused::Stored;
        }
    }
    Symbol *r = new_temporary_value();
    r->type = TYPE_INT;
    r->value.integer = static_cast<std::int32_t>(x);
    push_at(depth, r);
    return Fused::Pushed;
}
