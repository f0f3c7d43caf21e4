/*
 * Computes one-argument functions on numbers and picks the larger or smaller of two values. The
 * functions share apply, which checks the argument, calls through a function pointer and turns
 * failures into a report and 0.0. Maximum and minimum share pick and differ only in the comparison
 * passed to it.
 */
#include "builtin_math.h"

#include "context.h"
#include "errcodes.h"
#include "history.h"
#include "kelmath.h"
#include "value.h"

#include <cmath>

namespace {

// A domain or range error shows as a result that is not finite.
Symbol *apply(Symbol *x, double (*f)(double), int error) {
    int category = value_category(x);
    if (x->kind != KIND_VALUE || (category != CATEGORY_REAL && category != CATEGORY_INTEGER)) {
        report_error(x, nil_symbol(), error, 2);
        return new_float_value(nullptr, 0.0);
    }
    double r = f(numeric_value(x));
    // The logarithm of 0 is minus infinity and the square root of -1 is not a number; both are
    // reported and become 0.0, so no such value spreads into later arithmetic.
    if (!std::isfinite(r)) {
        report_error(x, nil_symbol(), error, 2);
        r = 0.0;
    }
    return new_float_value(nullptr, r);
}

double absolute(double v) {
    return std::fabs(v);
}

// A copy of a when compare(copy of b, copy of a) says yes, else of b; MUSYM when unknown.
Symbol *pick(Symbol *a, Symbol *b, Symbol *(*compare)(Symbol *, Symbol *)) {
    suppress_events();
    // The comparison works on copies, which leaves a and b intact for the result. Events are held
    // back only around this call.
    Symbol *answer = compare(copy_value_with_flags(b), copy_value_with_flags(a));
    allow_events();
    Symbol *chosen = answer == YESSYM ? a : b;
    // Both decisions are taken before the answer is released, because it may not be used
    // afterwards.
    bool unknown = answer == MUSYM;
    release_value(answer);
    return unknown ? MUSYM : copy_value_with_flags(chosen);
}

} // namespace

Symbol *bi_sin(Symbol *x) {
    // std::sin is overloaded; the lambda fixes the double version and converts to the plain
    // function pointer that apply takes.
    return apply(
        x, [](double v) { return std::sin(v); }, ERR_SIN);
}
Symbol *bi_cos(Symbol *x) {
    return apply(
        x, [](double v) { return std::cos(v); }, ERR_COS);
}
Symbol *bi_tan(Symbol *x) {
    return apply(
        x, [](double v) { return std::tan(v); }, ERR_TAN);
}
Symbol *bi_atan(Symbol *x) {
    return apply(
        x, [](double v) { return std::atan(v); }, ERR_ATAN);
}
Symbol *bi_log(Symbol *x) {
    return apply(
        x, [](double v) { return std::log(v); }, ERR_LOG);
}
Symbol *bi_log10(Symbol *x) {
    return apply(
        x, [](double v) { return std::log10(v); }, ERR_LOG10);
}
Symbol *bi_exp(Symbol *x) {
    return apply(
        x, [](double v) { return std::exp(v); }, ERR_EXP);
}
Symbol *bi_sqrt(Symbol *x) {
    return apply(
        x, [](double v) { return std::sqrt(v); }, ERR_SQRT);
}
Symbol *bi_abs(Symbol *x) {
    return apply(x, absolute, ERR_ABS);
}

Symbol *bi_maximum_value(Symbol *b, Symbol *a) {
    // With a = 5 and b = 3 the test is 3 < 5, which picks a. Equal values give b, here and in the
    // minimum.
    return pick(a, b, op_lt);
}
Symbol *bi_minimum_value(Symbol *b, Symbol *a) {
    return pick(a, b, op_gt);
}
