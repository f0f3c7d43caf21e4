/*
 * Calls two built-ins straight from C++, with no script run in between: one names the kind of a
 * symbol, the other turns a value into a variable in the symbol table. Arguments are unnamed
 * values made by the test, which releases them itself, while the symbols they lead to stay in the
 * table. The tests therefore use their own name prefixes to keep apart.
 */
#include "engine_fixture.h"
#include "symbol.h"
#include "symbol_builtins.h"
#include "value.h"

#include <gtest/gtest.h>
#include <string>

using SymbolBuiltinsTest = EngineTest;

namespace {
// The text is copied out before the answer is released, since it may belong to the answer. MUSYM
// is recognised by its pointer and spelled out, so that a table of plain strings can hold it as an
// expected result.
std::string kind_of(const char *name) {
    Symbol *text = new_char_value(nullptr, name);
    Symbol *r = bi_symbol_kind(text);
    std::string out = r == MUSYM ? "MUSYM" : (r->value.string ? r->value.string : "");
    release_value(r);
    release_value(text);
    return out;
}
} // namespace

TEST_F(SymbolBuiltinsTest, SymbolKind) {
    define_symbol("sk_var", KIND_VALUE, TYPE_INT, 1, nullptr);
    define_symbol("sk_fn", KIND_FUNCTION, TYPE_FLOAT, 0, nullptr);
    define_symbol("sk_cmd", KIND_COMMAND, TYPE_FLOAT, 0, nullptr);
    define_symbol("sk_undef", KIND_UNDEFINED, TYPE_FLOAT, 0, nullptr);
    define_symbol("sk_bi", KIND_BUILTIN2, TYPE_FLOAT, 0, nullptr);
    // "int" and "while" are the kernel's own conversion and keyword: redefining them here
    // would leave later tests of the same process with a shadowed keyword.
    Symbol *rule = define_symbol("sk_rule", 332, TYPE_FLOAT, 0, nullptr);
    // The flag is added after the definition, and the symbol is then expected to answer "rule".
    rule->flags |= FLAG_RULE;
    struct Case {
        const char *name, *kind;
    } cases[] = {{"yes", "reserved"},   {"lhs_frame", "reserved"}, {"sk_var", "variable"},
                 {"sk_fn", "function"}, {"sk_cmd", "command"},     {"sk_undef", "undefined"},
                 {"sk_bi", "reserved"}, {"int", "reserved"},       {"while", "reserved"},
                 {"sk_rule", "rule"},   {"sk_nowhere", "MUSYM"},   {"9x", "invalid"}};
    for (const Case &c : cases)
        EXPECT_EQ(kind_of(c.name), c.kind) << c.name;
    Symbol *number = new_int_value(nullptr, 3);
    Symbol *r = bi_symbol_kind(number);
    EXPECT_STREQ(r->value.string, "invalid");
    release_value(r);
    release_value(number);
}

TEST_F(SymbolBuiltinsTest, MakeObject) {
    Symbol *value = new_char_value(nullptr, "mo_thing");
    Symbol *made = bi_make_object(value);
    EXPECT_EQ(made, lookup_symbol("mo_thing"));
    EXPECT_EQ(made->kind, KIND_VALUE);
    EXPECT_STREQ(made->value.string, "mo_thing");
    EXPECT_EQ(bi_make_object(value), made) << "an existing variable is the answer";

    Symbol *spaced = new_char_value(nullptr, "two words");
    Symbol *quoted = bi_make_object(spaced);
    // Text that is no plain name is wrapped in # signs: two words gives #two words#.
    EXPECT_EQ(quoted, lookup_symbol("#two words#"));

    define_symbol("mo_fn", KIND_FUNCTION, TYPE_FLOAT, 0, nullptr);
    Symbol *named_like_fn = new_char_value(nullptr, "mo_fn");
    Symbol *shadow = bi_make_object(named_like_fn);
    // The function keeps its name, and the new variable takes the wrapped form instead.
    EXPECT_STREQ(shadow->name, "#mo_fn#");
    EXPECT_EQ(shadow->kind, KIND_VALUE);

    Symbol *number = new_int_value(nullptr, 42);
    Symbol *by_number = bi_make_object(number);
    EXPECT_STREQ(by_number->name, "#42#");
    EXPECT_EQ(by_number->value.integer, 42);

    Symbol *function = lookup_symbol("mo_fn");
    // Here the argument is the function symbol itself, not a text spelling its name, and that is
    // refused with a console message.
    EXPECT_EQ(bi_make_object(function), NOSYM);
    EXPECT_NE(console_capture().find("Value cannot be made into an object"), std::string::npos);
    for (Symbol *s : {value, spaced, named_like_fn, number})
        release_value(s);
}
