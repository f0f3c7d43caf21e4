// The operators' common case: two int operands. The operations use it, and the run loop does
// it inline when no event procedure can be offered the result (expert level 0), so that the
// most frequent instructions of script code make no call of their own.
#pragma once

#include "context.h"
#include "errcodes.h"
#include "history.h"
#include "kelmath.h"
#include "value.h"
#include "vm_step.h"
#include "wellknown.h"

#include <cstdint>

enum class Arithmetic { Add, Sub, Mul };
enum class Order { Gt, Lt, Ge, Le };

VM_STEP bool both_int(const Symbol *left, const Symbol *right) {
    return left->type == TYPE_INT && right->type == TYPE_INT;
}

// Two ints that are not logical values: compared as they are, without the type table.
VM_STEP bool plain_ints(const Symbol *left, const Symbol *right) {
    return both_int(left, right) && !((left->flags | right->flags) & FLAG_LOGICAL);
}

template <typename T> bool order_holds(Order op, T a, T b) {
    return op == Order::Gt ? a > b : op == Order::Lt ? a < b : op == Order::Ge ? a >= b : a <= b;
}

// Two ints give an int; the sum, difference or product of two 32-bit values is exact in 64
// bits, so the range test is the same as in double precision.
VM_STEP std::int64_t int_value_of(Arithmetic op, std::int64_t a, std::int64_t b) {
    return op == Arithmetic::Add ? a + b : op == Arithmetic::Sub ? a - b : a * b;
}
VM_STEP std::int32_t int_outcome(Arithmetic op, Symbol *left, Symbol *right) {
    std::int64_t x = int_value_of(op, left->value.integer, right->value.integer);
    constexpr auto limit = static_cast<std::int64_t>(integer_limit);
    if (x < -limit || x > limit) report_fatal_error(left, right, ERR_INT_RANGE);
    return static_cast<std::int32_t>(x);
}

inline Symbol *int_result(Arithmetic op, Symbol *left, Symbol *right) {
    std::int32_t x = int_outcome(op, left, right);
    Symbol *r = new_temporary_value();
    r->type = TYPE_INT;
    r->value.integer = x;
    return r;
}

// What an operation does when no event procedure receives its operands.
VM_STEP void release_operands(Symbol *left, Symbol *right) {
    release_value(left);
    if (right != left) release_value(right);
}

// int_result with its operands released, when no event procedure receives them: an operand
// that is a bare number becomes the result in its own cell, which releasing it would only
// have given back for the result to take.
VM_STEP Symbol *consuming_int_result(Arithmetic op, Symbol *left, Symbol *right) {
    std::int32_t x = int_outcome(op, left, right);
    Symbol *r;
    if (left != right && (is_bare_number(left) || is_bare_number(right))) {
        Symbol *kept = is_bare_number(left) ? right : left;
        r = kept == left ? right : left;
        fill_with_temporary_cell(r);
        release_value(kept);
    } else {
        r = new_temporary_value_inline();
        release_operands(left, right);
    }
    r->type = TYPE_INT;
    r->value.integer = x;
    return r;
}

// Whether the operation's event procedure cannot run, so that the inline paths give the
// operations' answers: events are off below the expert level, and an event symbol that is no
// function has no procedure (anything else is left to the operation's full test).
VM_STEP bool operator_event_off(const Symbol *event) {
    return event_modes.expert == 0 || event->kind != KIND_FUNCTION;
}

// The event procedure each inline operation offers its result to.
VM_STEP Symbol *arithmetic_event(Arithmetic op) {
    return op == Arithmetic::Add ? ADDEVENT : op == Arithmetic::Sub ? SUBEVENT : MULTEVENT;
}
