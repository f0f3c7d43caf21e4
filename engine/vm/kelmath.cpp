// Operators. The result type of a mixed operation comes from result_type; integers are
// computed in double precision and range-checked, strings get the string meanings of + - *.
#include "kelmath.h"

#include "concat.h"
#include "context.h"
#include "convert.h"
#include "errcodes.h"
#include "history.h"
#include "int_operators.h"
#include "kel_string.h"
#include "kelmem.h"
#include "stack.h"
#include "value.h"
#include "wellknown.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// The slow paths stay out of line, so that the paths of plain ints keep few registers.
[[gnu::noinline]] Symbol *call_operation_event(Symbol *event, const char *name, Symbol *left,
                                               Symbol *right, Symbol *r) {
    // The depth before the call shows whether the procedure left an answer: if the stack is no
    // higher afterwards, there is nothing to pop and the outcome is unknown.
    int depth = vm_depth();
    call_function(5, event, new_char_value(nullptr, name), left, right, r, YESSYM);
    return vm_depth() > depth ? vm_pop() : MUSYM;
}

// Offers r to the event procedure, which receives (and so consumes) both operands. Inline:
// without an event procedure every operator ends here.
inline Symbol *offer_to_event(Symbol *event, const char *name, Symbol *left, Symbol *right,
                              Symbol *r) {
    // The operands are given up on either path, so r must be complete before this is called and
    // the caller may not touch left or right afterwards.
    if (event_defined(event)) return call_operation_event(event, name, left, right, r);
    release_operands(left, right);
    return r;
}

Symbol *offer_unary(Symbol *event, const char *name, Symbol *v, Symbol *r) {
    if (!event_defined(event)) {
        release_value(v);
        return r;
    }
    // The event procedure consumes two operands, but a unary operator has one; a copy stands in as
    // the right one, so that v is not consumed twice.
    return offer_to_event(event, name, v, copy_temporary_value(v), r);
}

Symbol *unknown_rule(Symbol *r) {
    // At expert level 0 scripts see two-valued logic: an unknown result is answered as no. At
    // other levels MUSYM passes through.
    return r == MUSYM && expert_level() == 0 ? NOSYM : r;
}

// The text form of a value without copying the string of a char or text value.
class TextOf {
public:
    // owned_ must stay declared before text_, since members are initialized in declaration order
    // and text_ is chosen from owned_. A string value without a string reads as "".
    explicit TextOf(Symbol *v)
        : owned_(is_string_type(v->type) ? nullptr : value_to_string(v)),
          text_(owned_ ? owned_
                       : (is_string_type(v->type) && v->value.string ? v->value.string : "")) {}
    ~TextOf() { kel_free(owned_); }
    // A copy would free the same owned_ buffer a second time.
    TextOf(const TextOf &) = delete;
    TextOf &operator=(const TextOf &) = delete;
    // For a char or text value this points into the value itself, so it holds only while that
    // value is alive and unchanged.
    const char *c_str() const { return text_; }

private:
    char *owned_;
    const char *text_;
};

Symbol *new_string_value(std::uint16_t type, const char *text) {
    return type == TYPE_TEXT ? new_text_value(nullptr, text) : new_char_value(nullptr, text);
}

Symbol *new_integer_result(std::uint16_t type, double x) {
    // The caller tests the range first: converting a double that does not fit 32 bits is
    // undefined.
    Symbol *r = new_temporary_value();
    r->type = type;
    r->value.integer = static_cast<std::int32_t>(x);
    return r;
}

Symbol *new_real_result(std::uint16_t type, double x) {
    Symbol *r = new_temporary_value();
    r->type = type;
    r->value.real = x;
    return r;
}

bool in_integer_range(double x) {
    // NaN fails both comparisons and so counts as out of range, here and in in_float_range.
    return x >= -integer_limit && x <= integer_limit;
}
bool in_float_range(double x) {
    return x >= -float_limit && x <= float_limit;
}

double apply(Arithmetic op, double a, double b) {
    switch (op) {
    case Arithmetic::Add:
        return a + b;
    case Arithmetic::Sub:
        return a - b;
    default:
        return a * b;
    }
}

Symbol *string_arithmetic(Arithmetic op, std::uint16_t t, Symbol *left, Symbol *right) {
    if (op == Arithmetic::Add) return concatenate(t, left, right);
    if (op == Arithmetic::Sub) {
        // Minus takes the first occurrence of the right text out of the left one: "abcabc" minus
        // "bc" gives "aabc". Both TextOf temporaries live until the end of this statement, long
        // enough for the call to read them.
        char *rest = remove_first_occurrence(TextOf(right).c_str(), TextOf(left).c_str());
        Symbol *r = new_string_value(t, rest);
        kel_free(rest);
        return r;
    }
    Symbol *text = nullptr;
    long count = 0;
    // The count may stand on either side: 3 * "ab" and "ab" * 3 both give "ababab". Without an int
    // operand the product is an error and an empty value.
    if (left->type == TYPE_INT)
        text = right, count = left->value.integer;
    else if (right->type == TYPE_INT)
        text = left, count = right->value.integer;
    else {
        report_error(left, right, ERR_STRING_REPEAT, 2);
        return new_char_value(nullptr, nullptr);
    }
    char *repeated = repeat_string(text, count);
    Symbol *r = new_string_value(t, repeated);
    kel_free(repeated);
    return r;
}

[[gnu::noinline]] Symbol *arithmetic(Arithmetic op, Symbol *left, Symbol *right) {
    // Two plain ints are handled by the callers through int_result, so this sees mixed operands
    // and the other types. The result type alone picks the branch: string, then integer, and what
    // remains is computed as real.
    std::uint16_t t = result_type(left, right);
    if (is_string_type(t)) return string_arithmetic(op, t, left, right);
    if (is_integer_type(t)) {
        // Doubles are exact for whole numbers up to 2^53, far beyond 32 bits, so rounding of a
        // huge product cannot bring it back into range.
        double x = apply(op, integer_value(left), integer_value(right));
        if (!in_integer_range(x)) report_fatal_error(left, right, ERR_INT_RANGE);
        return new_integer_result(t, x);
    }
    double x = apply(op, numeric_value(left), numeric_value(right));
    if (!in_float_range(x)) report_fatal_error(left, right, ERR_FLOAT_RANGE);
    return new_real_result(t, x);
}

Symbol *divide(Symbol *left, Symbol *right) {
    std::uint16_t t = result_type(left, right);
    if (is_string_type(t)) {
        report_error(left, right, ERR_STRING_DIVISION, 2);
        return new_char_value(nullptr, nullptr);
    }
    double divisor = numeric_value(right);
    // Division by zero is an ordinary error, not a fatal one: the script continues with a float
    // 0.0. The operands are reported with the divisor first.
    if (divisor == 0) {
        report_error(right, left, ERR_DIVISION_BY_ZERO, 2);
        return new_float_value(nullptr, 0.0);
    }
    double q = numeric_value(left) / divisor;
    if (!in_float_range(q)) report_fatal_error(left, right, ERR_FLOAT_RANGE);
    // Only a real result type is kept; otherwise the quotient is a float, so the ints 7 / 2 give
    // 3.5, not 3.
    return new_real_result(is_real_type(t) ? t : std::uint16_t{TYPE_FLOAT}, q);
}

Symbol *negate(Symbol *v) {
    // Tested by identity ahead of the type tests, so that unknown stays unknown.
    if (v == MUSYM) return MUSYM;
    if (is_string_type(v->type)) {
        std::string text = v->value.string ? v->value.string : "";
        // Negating a string swaps the case of its letters: "aBc1" becomes "AbC1".
        for (char &c : text) {
            // The character functions are undefined for negative values, which a plain char above
            // 127 may have.
            auto b = static_cast<unsigned char>(c);
            if (std::isupper(b))
                c = static_cast<char>(std::tolower(b));
            else if (std::islower(b))
                c = static_cast<char>(std::toupper(b));
        }
        return new_string_value(v->type, text.c_str());
    }
    if (is_integer_type(v->type)) {
        Symbol *r = new_integer_result(v->type, 0);
        // Unsigned subtraction wraps, so the most negative 32-bit value gives itself again instead
        // of a signed overflow.
        r->value.integer =
            static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(v->value.integer));
        return r;
    }
    if (is_real_type(v->type)) return new_real_result(v->type, -v->value.real);
    return NOSYM;
}

Symbol *power(Symbol *left, Symbol *right) {
    std::uint16_t t = result_type(left, right);
    if (is_string_type(t)) {
        report_error(right, left, ERR_STRING_POWER, 2);
        return new_char_value(nullptr, nullptr);
    }
    double base = numeric_value(left), exponent = numeric_value(right);
    // Zero needs a positive exponent, so 0 to the power 0 is refused too, though std::pow would
    // give 1. A negative base needs an exponent of type int; even a float 2.0 is refused.
    if ((base == 0 && exponent <= 0) || (base < 0 && right->type != TYPE_INT)) {
        report_error(left, right, ERR_POWER_DOMAIN, 2);
        return new_char_value(nullptr, nullptr);
    }
    return power_value(left, right);
}

[[gnu::noinline]] Symbol *compare_values(Order op, Symbol *left, Symbol *right) {
    // Logical values have no order, so the outcome is unknown, which unknown_rule turns into no at
    // expert level 0.
    if (is_logical(left) || is_logical(right)) return unknown_rule(MUSYM);
    int sign;
    if (is_string_type(result_type(left, right)))
        sign = kel_strcmp(TextOf(left).c_str(), TextOf(right).c_str());
    else {
        double a = numeric_value(left), b = numeric_value(right);
        sign = a < b ? -1 : (a > b ? 1 : 0);
    }
    // The three-way sign is tested against 0 in place of the operands: 2 against 5 gives -1, and
    // -1 <= 0 makes "le" hold.
    return order_holds(op, sign, 0) ? YESSYM : NOSYM;
}

template <Order op> Symbol *order_compare(Symbol *left, Symbol *right) {
    // Ints carrying the logical flag must not take this path; compare_values gives them the
    // unknown outcome.
    if (plain_ints(left, right))
        return order_holds(op, left->value.integer, right->value.integer) ? YESSYM : NOSYM;
    return compare_values(op, left, right);
}

[[gnu::noinline]] bool equal_values(Symbol *left, Symbol *right) {
    bool ll = is_logical(left), rl = is_logical(right);
    // Two logical values compare by their text, so unknown equals unknown. Unlike the order
    // comparisons, equality has a definite answer for them.
    if (ll && rl) return kel_strcmp(left->value.string, right->value.string) == 0;
    // A logical value equals nothing that is not logical, whatever its text.
    if (ll || rl) return false;
    // Equality of strings is byte for byte through strcmp, while the order comparisons go through
    // kel_strcmp.
    if (is_string_type(result_type(left, right)))
        return std::strcmp(TextOf(left).c_str(), TextOf(right).c_str()) == 0;
    return numeric_value(left) == numeric_value(right);
}

bool equal(Symbol *left, Symbol *right) {
    if (plain_ints(left, right)) return left->value.integer == right->value.integer;
    return equal_values(left, right);
}

template <Order op> Symbol *order_operation(const char *name, Symbol *left, Symbol *right) {
    return offer_to_event(CONDEVENT, name, left, right, order_compare<op>(left, right));
}

} // namespace

Symbol *op_add(Symbol *l, Symbol *r) {
    // An int sum out of range ends in a fatal error inside int_result, before the event procedure
    // is offered anything. The same goes for op_sub and op_mul.
    Symbol *sum =
        both_int(l, r) ? int_result(Arithmetic::Add, l, r) : arithmetic(Arithmetic::Add, l, r);
    return offer_to_event(ADDEVENT, "plus", l, r, sum);
}
Symbol *op_sub(Symbol *l, Symbol *r) {
    Symbol *difference =
        both_int(l, r) ? int_result(Arithmetic::Sub, l, r) : arithmetic(Arithmetic::Sub, l, r);
    return offer_to_event(SUBEVENT, "minus", l, r, difference);
}
Symbol *op_mul(Symbol *l, Symbol *r) {
    Symbol *product =
        both_int(l, r) ? int_result(Arithmetic::Mul, l, r) : arithmetic(Arithmetic::Mul, l, r);
    return offer_to_event(MULTEVENT, "multiply", l, r, product);
}
Symbol *op_div(Symbol *l, Symbol *r) {
    return offer_to_event(DIVEVENT, "division", l, r, divide(l, r));
}
Symbol *op_power(Symbol *l, Symbol *r) {
    return offer_to_event(EXPEVENT, "power", l, r, power(l, r));
}
Symbol *op_negate(Symbol *v) {
    return offer_unary(NEGEVENT, "negation", v, unknown_rule(negate(v)));
}

Symbol *op_gt(Symbol *l, Symbol *r) {
    return order_operation<Order::Gt>("gt", l, r);
}
Symbol *op_lt(Symbol *l, Symbol *r) {
    return order_operation<Order::Lt>("lt", l, r);
}
Symbol *op_ge(Symbol *l, Symbol *r) {
    return order_operation<Order::Ge>("ge", l, r);
}
Symbol *op_le(Symbol *l, Symbol *r) {
    return order_operation<Order::Le>("le", l, r);
}
Symbol *values_equal(Symbol *l, Symbol *r) {
    return offer_to_event(CONDEVENT, "eq", l, r, equal(l, r) ? YESSYM : NOSYM);
}
Symbol *op_ne(Symbol *l, Symbol *r) {
    // The exact opposite of values_equal, so a logical value and a number are "not equal" rather
    // than unknown.
    return offer_to_event(CONDEVENT, "ne", l, r, equal(l, r) ? NOSYM : YESSYM);
}

Symbol *op_and(Symbol *l, Symbol *r) {
    Symbol *result;
    // One "no" settles the answer whatever the other side is. Yes needs two known logical values;
    // "yes" and 5 is unknown, which becomes no at expert level 0.
    if (is_logical_text(l, "no") || is_logical_text(r, "no"))
        result = NOSYM;
    else if (is_logical(l) && is_logical(r) && !is_logical_text(l, "unknown") &&
             !is_logical_text(r, "unknown"))
        result = YESSYM;
    else
        result = MUSYM;
    return offer_to_event(ANDEVENT, "and", l, r, unknown_rule(result));
}

Symbol *op_or(Symbol *l, Symbol *r) {
    Symbol *result;
    // The mirror of op_and: one "yes" is enough, and no needs two known logical values.
    if (is_logical_text(l, "yes") || is_logical_text(r, "yes"))
        result = YESSYM;
    else if (is_logical(l) && is_logical(r) && !is_logical_text(l, "unknown") &&
             !is_logical_text(r, "unknown"))
        result = NOSYM;
    else
        result = MUSYM;
    return offer_to_event(OREVENT, "or", l, r, unknown_rule(result));
}

Symbol *op_not(Symbol *v) {
    // Anything but yes or no gives unknown, so at expert level 0 both unknown and its negation are
    // answered as no.
    Symbol *result = is_logical_text(v, "no") ? YESSYM : is_logical_text(v, "yes") ? NOSYM : MUSYM;
    return offer_unary(NOTEVENT, "not", v, unknown_rule(result));
}

Symbol *power_value(Symbol *base, Symbol *exponent) {
    if (!is_integer_type(base->type) && !is_real_type(base->type)) {
        report_error(base, nil_symbol(), ERR_POWER_OPERAND, 2);
        return new_float_value(nullptr, 0.0);
    }
    if (!is_integer_type(exponent->type) && !is_real_type(exponent->type)) {
        report_error(base, nil_symbol(), ERR_POWER_OPERAND, 2);
        return new_float_value(nullptr, 0.0);
    }
    double b = numeric_value(base), e = numeric_value(exponent);
    // A fractional power of a negative base would be NaN, so the exponent is cut to a whole
    // number: -2 with 3.7 gives -8. Calls through power bring only int exponents here for such a
    // base.
    double r = b >= 0 ? std::pow(b, e) : std::pow(b, std::trunc(e));
    // An infinite or NaN result is an ordinary error with answer 0.0; a finite one beyond
    // float_limit is fatal.
    if (!std::isfinite(r)) {
        report_error(base, exponent, ERR_MATH_LIBRARY, 2);
        return new_float_value(nullptr, 0.0);
    }
    if (!in_float_range(r)) report_fatal_error(base, exponent, ERR_FLOAT_RANGE);
    // The result is a float even for two ints: 2 to the power 3 is 8.0.
    return new_float_value(nullptr, r);
}

char *repeat_string(Symbol *value, long count) {
    if (count < 0) {
        report_error(value, nil_symbol(), ERR_STRING_REPEAT, 2);
        // A negative count is reported once and then treated as zero, giving null below.
        count = 0;
    }
    TextOf unit(value);
    std::size_t length = std::strlen(unit.c_str());
    // An empty result is null, not an empty string, and nothing is allocated. Any other result is
    // a buffer the caller frees with kel_free.
    if (length == 0 || count == 0) return nullptr;
    // The size is computed in 64 bits; a result too large for memory is out of memory (-89).
    unsigned long long size = static_cast<unsigned long long>(length) * count + 1;
    // Where size_t is narrower than 64 bits a plain cast could shrink the request, and the copies
    // below would overrun the buffer. "ab" three times asks for 7 bytes: six characters and the
    // ending zero at index 6.
    auto *out = static_cast<char *>(kel_alloc(size > SIZE_MAX ? SIZE_MAX : std::size_t(size)));
    if (!out) return nullptr;
    for (long i = 0; i < count; ++i)
        std::memcpy(out + i * length, unit.c_str(), length);
    out[size - 1] = 0;
    return out;
}

char *remove_first_occurrence(const char *needle, const char *text) {
    std::string t = text ? text : "";
    // A null or empty needle removes nothing, and the text comes back unchanged.
    if (needle && *needle) {
        std::size_t at = t.find(needle);
        if (at != std::string::npos) t.erase(at, std::strlen(needle));
    }
    // The result is a new string even when nothing was removed, and the caller frees it with
    // kel_free.
    return kel_strdup(t.c_str());
}
