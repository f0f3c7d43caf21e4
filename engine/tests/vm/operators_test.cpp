/*
 * Calls the operators directly on values made in C++, without running a script. Small helpers
 * build the operands, which the tests hand over and do not release, and text() turns a result into
 * a string and releases it. Logical answers are the shared symbols YESSYM, NOSYM and MUSYM, so
 * they are compared by address. Some failures throw ScriptAbort, others print a message and give
 * an empty or zero value, which is why the console capture is cleared before certain checks. The
 * expert level decides whether an unknown answer stays unknown or becomes no, and whether an
 * addition calls its event procedure.
 */
#include "engine_fixture.h"
#include "kelmath.h"
#include "kelmem.h"
#include "symbol.h"
#include "value.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using OperatorTest = EngineTest;

Symbol *i(std::int32_t v) {
    return new_int_value(nullptr, v);
}
Symbol *f(double v) {
    return new_float_value(nullptr, v);
}
Symbol *c(const char *s) {
    return new_char_value(nullptr, s);
}

// The value is gone after this call, so a test that also needs its type must read that first.
std::string text(Symbol *r) {
    char *s = value_to_string(r);
    std::string out = s ? s : "";
    kel_free(s);
    release_value(r);
    return out;
}

// A logical temporary "yes", "no" or "unknown", as values copied from the shared symbols are.
Symbol *logical(const char *s) {
    Symbol *v = c(s);
    // The flag alone makes this a logical value; without it, the same characters are an ordinary
    // string, and the two do not compare equal.
    v->flags |= FLAG_LOGICAL;
    return v;
}

} // namespace

TEST_F(OperatorTest, IntegerRangeAbandonsTheScript) {
    EXPECT_THROW(op_add(i(2147483647), i(1)), ScriptAbort);
    EXPECT_NE(console_capture().find("Integer out of range"), std::string::npos);
    // The result, -2147483648, would fit 32 bits but is refused: the accepted range is symmetric,
    // from -2147483647 to 2147483647.
    EXPECT_THROW(op_sub(i(-2147483647), i(1)), ScriptAbort);
    // 1e39 is no problem for a double, so the limit for float results lies below the range of the
    // C++ type.
    EXPECT_THROW(op_mul(f(1e38), f(10)), ScriptAbort);
    EXPECT_EQ(text(op_add(i(2147483646), i(1))), "2147483647");
    // Products of two ints are range-tested like sums: 2^31 and -2^31 are both out of range.
    EXPECT_THROW(op_mul(i(65536), i(32768)), ScriptAbort);
    EXPECT_THROW(op_mul(i(-65536), i(32768)), ScriptAbort);
    EXPECT_EQ(text(op_mul(i(-46341), i(46340))), "-2147441940");
    EXPECT_EQ(text(op_sub(i(-2147483646), i(1))), "-2147483647");
}

TEST_F(OperatorTest, ArithmeticByResultType) {
    std::uint16_t type;
    // 1.9 counts as one day. Rounded to 2, it would give the day after the expected one.
    Symbol *r = op_add(new_date_value(nullptr, 146097), f(1.9));
    type = r->type;
    EXPECT_EQ(text(r), "01/01/2001") << "a float operand of a date is truncated";
    EXPECT_EQ(type, TYPE_DATE);
    // The factor 1.5 is cut to 1, hence 10 and not 15. The literal is split because "\xA5" would
    // otherwise take the digits that follow into the escape.
    EXPECT_EQ(text(op_mul(new_yen_value(nullptr, 10), f(1.5))), "\xA5"
                                                                "10");
    EXPECT_EQ(text(op_add(i(2), f(0.5))), "2.5");
    EXPECT_EQ(text(op_sub(new_dollar_value(nullptr, 5), i(1))), "$4.00");
    EXPECT_EQ(text(op_add(c("ab"), i(3))), "ab3");
    EXPECT_EQ(text(op_mul(c("ab"), i(3))), "ababab");
    EXPECT_EQ(text(op_mul(i(3), c("ab"))), "ababab");
    EXPECT_EQ(text(op_mul(c("ab"), c("c"))), "");
    EXPECT_NE(console_capture().find("Invalid string repetition"), std::string::npos);
    EXPECT_EQ(text(op_mul(c("ab"), i(-1))), "");
    EXPECT_EQ(text(op_mul(c("ab"), f(2))), "") << "a float count is not a repeat count";
    // One "an" is removed, not both, which would leave "ba".
    EXPECT_EQ(text(op_sub(c("banana"), c("an"))), "bana");
    EXPECT_EQ(text(op_sub(c("abc"), c("x"))), "abc");
    Symbol *joined = op_add(new_text_value(nullptr, "a"), i(1));
    EXPECT_EQ(joined->type, TYPE_TEXT);
    release_value(joined);
}

TEST_F(OperatorTest, DivisionAndPower) {
    // Two ints still divide as floats, so nothing is cut off.
    Symbol *q = op_div(i(7), i(2));
    EXPECT_EQ(q->type, TYPE_FLOAT);
    EXPECT_EQ(text(q), "3.5");
    console_capture().clear();
    // Division by zero prints its message and gives 0.0; it does not abandon the script.
    EXPECT_EQ(text(op_div(i(7), i(0))), "0.0");
    EXPECT_NE(console_capture().find("Division by zero"), std::string::npos);
    EXPECT_EQ(text(op_div(c("a"), i(2))), "");
    EXPECT_NE(console_capture().find("Strings cannot be divided"), std::string::npos);
    Symbol *d = op_div(new_dollar_value(nullptr, 9), i(2));
    EXPECT_EQ(d->type, TYPE_DOLLAR);
    release_value(d);

    EXPECT_EQ(text(op_power(i(2), i(10))), "1024.0");
    console_capture().clear();
    // A negative base needs a whole exponent: -8 to the power 0.5 has no real result, while -2
    // cubed below is -8. Zero to the power zero also gives an empty value.
    EXPECT_EQ(text(op_power(i(-8), f(0.5))), "");
    EXPECT_NE(console_capture().find("Power is undefined"), std::string::npos);
    EXPECT_EQ(text(op_power(i(-2), i(3))), "-8.0");
    EXPECT_EQ(text(op_power(i(0), i(0))), "");
    EXPECT_EQ(text(op_power(f(0.5), i(-1))), "2.0") << "the base is tested as a double";
    EXPECT_EQ(text(op_power(c("a"), i(2))), "");
    // 1e300 would fit a double, but powers are held to a narrower range, as products are.
    EXPECT_THROW(op_power(f(10), i(300)), ScriptAbort);
}

TEST_F(OperatorTest, NegationSwapsTheCaseOfLettersOnly) {
    EXPECT_EQ(text(op_negate(c("Ab1-z!"))), "aB1-Z!");
    EXPECT_EQ(text(op_negate(i(5))), "-5");
    // A negative dollar amount is written with its minus sign at the end.
    EXPECT_EQ(text(op_negate(new_dollar_value(nullptr, 2))), "$2.00-");
    EXPECT_EQ(op_negate(MUSYM), NOSYM) << "unknown becomes no at expert level 0";
    set_expert_level(1);
    EXPECT_EQ(op_negate(MUSYM), MUSYM);
}

TEST_F(OperatorTest, Comparisons) {
    EXPECT_EQ(op_gt(i(3), f(2.5)), YESSYM);
    EXPECT_EQ(op_lt(c("abc"), c("abd")), YESSYM);
    EXPECT_EQ(op_ge(i(2), i(2)), YESSYM);
    EXPECT_EQ(op_le(i(3), i(2)), NOSYM);
    EXPECT_EQ(values_equal(i(2), f(2.0)), YESSYM);
    EXPECT_EQ(values_equal(c("2"), i(2)), YESSYM);
    EXPECT_EQ(op_ne(c("2"), i(2)), NOSYM);
    EXPECT_EQ(values_equal(logical("yes"), c("yes")), NOSYM);
    EXPECT_EQ(op_ne(logical("yes"), c("yes")), YESSYM);
    // A flagged copy equals the shared symbol, so logical values are compared by what they say and
    // not by address.
    EXPECT_EQ(values_equal(logical("no"), NOSYM), YESSYM);
    // Ordering a logical value against a number has no answer. That unknown shows as no at expert
    // level 0 and as MUSYM at level 1, checked further down.
    EXPECT_EQ(op_gt(YESSYM, i(1)), NOSYM);
    // An int marked logical is a logical value to every comparison, never a number.
    Symbol *marked = i(3);
    marked->flags |= FLAG_LOGICAL;
    EXPECT_EQ(op_gt(marked, i(1)), NOSYM);
    marked = i(2);
    marked->flags |= FLAG_LOGICAL;
    EXPECT_EQ(values_equal(marked, i(2)), NOSYM);
    set_expert_level(1);
    EXPECT_EQ(op_gt(YESSYM, i(1)), MUSYM);
    EXPECT_EQ(values_equal(MUSYM, MUSYM), YESSYM) << "eq never answers unknown";
}

TEST_F(OperatorTest, ThreeValuedLogicAtBothExpertLevels) {
    // The table holds the answers for level 1. Those for level 0 follow from it by turning each
    // MUSYM into NOSYM, so a new row needs just one pair of answers.
    struct Case {
        const char *left, *right; // nullptr: a value that is not logical
        Symbol **and_level1, **or_level1;
    } cases[] = {
        {"yes", "yes", &YESSYM, &YESSYM},  {"yes", "no", &NOSYM, &YESSYM},
        {"no", "no", &NOSYM, &NOSYM},      {"yes", "unknown", &MUSYM, &YESSYM},
        {"no", "unknown", &NOSYM, &MUSYM}, {"unknown", "unknown", &MUSYM, &MUSYM},
        {"no", nullptr, &NOSYM, &MUSYM},   {"yes", nullptr, &MUSYM, &YESSYM},
    };
    for (int level : {0, 1}) {
        set_expert_level(level);
        for (const Case &k : cases) {
            // Makes new operands for each call, as the operators are handed their values. The int
            // 1 stands for a value that is not logical, which the table treats like unknown.
            auto operand = [](const char *s) { return s ? logical(s) : i(1); };
            Symbol *want_and = level == 0 && *k.and_level1 == MUSYM ? NOSYM : *k.and_level1;
            Symbol *want_or = level == 0 && *k.or_level1 == MUSYM ? NOSYM : *k.or_level1;
            EXPECT_EQ(op_and(operand(k.left), operand(k.right)), want_and) << level << k.left;
            EXPECT_EQ(op_or(operand(k.left), operand(k.right)), want_or) << level << k.left;
        }
        EXPECT_EQ(op_not(logical("no")), YESSYM);
        EXPECT_EQ(op_not(logical("yes")), NOSYM);
        EXPECT_EQ(op_not(i(3)), level ? MUSYM : NOSYM);
    }
}

namespace {
std::vector<std::string> add_event_args;
Symbol *add_event() {
    add_event_args.clear();
    // Arguments are numbered from 1. Each is copied because text() releases what it is given, and
    // the original belongs to the call.
    for (int n = 1; n <= current_call_argument_count(); ++n)
        add_event_args.push_back(text(copy_temporary_value(current_call_argument(n))));
    // No sum in the test comes to 99, so seeing it proves that the handler's value replaced the
    // result.
    return new_int_value(nullptr, 99);
}
} // namespace

TEST_F(OperatorTest, EventProcedureReplacesTheResult) {
    Symbol *handler = define_native_function("test_add_event", add_event);
    ADDEVENT = handler;
    EXPECT_EQ(text(op_add(i(1), i(2))), "3") << "no event at expert level 0";
    EXPECT_TRUE(add_event_args.empty());
    set_expert_level(1);
    EXPECT_EQ(text(op_add(i(1), i(2))), "99");
    // The handler gets the operation's name, both operands and the finished sum 3, so the addition
    // is done before the event is raised.
    EXPECT_EQ(add_event_args, (std::vector<std::string>{"plus", "1", "2", "3", "yes"}));
    // Even at level 1 the plain sum comes back while events are suppressed; allow_events then ends
    // the suppression.
    suppress_events();
    EXPECT_EQ(text(op_add(i(1), i(2))), "3");
    allow_events();
}
