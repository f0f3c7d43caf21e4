/*
 * Lets a test call a native built-in with plain strings and compare its answer as a string.
 * call_builtin_named makes a symbol from each description with value_of, calls the native code
 * with them in reverse order, and has answer_of describe the result before anything is released.
 */
#include "builtins_test_support.h"

#include "convert.h"
#include "kelmem.h"
#include "symbol.h"
#include "value.h"

#include <cstdio>
#include <vector>

Symbol *value_of(const std::string &spec) {
    if (spec == "nil") return nil_symbol();
    // Skips the type letter and the colon. Apart from "nil", a description needs at least two
    // characters, or substr throws std::out_of_range.
    std::string body = spec.substr(2);
    switch (spec[0]) {
    case 's':
        return new_char_value(nullptr, body.c_str());
    case 't':
        return new_text_value(nullptr, body.c_str());
    case 'i':
        return new_int_value(nullptr, std::stoi(body));
    default:
        return new_float_value(nullptr, std::stod(body));
    }
}

std::string answer_of(Symbol *v) {
    // The well-known symbols are compared by address before the type is looked at, so they get
    // their names and not a value.
    if (v == YESSYM) return "YES";
    if (v == NOSYM) return "NO";
    if (v == MUSYM) return "MU";
    if (v == nil_symbol()) return "nil";
    if (v->type == TYPE_CHAR) return "s:" + std::string(v->value.string ? v->value.string : "");
    if (v->type == TYPE_TEXT) return "t:" + std::string(v->value.string ? v->value.string : "");
    if (v->type == TYPE_INT) return "i:" + std::to_string(v->value.integer);
    char text[64];
    std::snprintf(text, sizeof text, "f:%g", v->value.real);
    return text;
}

std::string call_builtin_named(const char *name, std::initializer_list<std::string> args) {
    Symbol *b = lookup_symbol(name);
    if (b == nil_symbol() || b->kind < KIND_BUILTIN0 || b->kind > KIND_BUILTIN4)
        return "no built-in";
    std::vector<Symbol *> a;
    for (const std::string &spec : args)
        a.push_back(value_of(spec));
    // The kind gives the number of arguments: KIND_BUILTIN0 + 2 takes two.
    if (static_cast<int>(a.size()) != b->kind - KIND_BUILTIN0) return "wrong arity";
    std::vector<Symbol *> reversed(a.rbegin(), a.rend());
    Symbol *r;
    switch (reversed.size()) {
    case 0:
        r = reinterpret_cast<NativeBuiltin0>(b->value.native)();
        break;
    case 1:
        r = reinterpret_cast<NativeBuiltin1>(b->value.native)(reversed[0]);
        break;
    case 2:
        r = reinterpret_cast<NativeBuiltin2>(b->value.native)(reversed[0], reversed[1]);
        break;
    case 3:
        r = reinterpret_cast<NativeBuiltin3>(b->value.native)(reversed[0], reversed[1],
                                                              reversed[2]);
        break;
    default:
        r = reinterpret_cast<NativeBuiltin4>(b->value.native)(reversed[0], reversed[1], reversed[2],
                                                              reversed[3]);
    }
    std::string answer = answer_of(r);
    // A built-in may answer one of its arguments; that symbol is skipped here and released once,
    // below.
    for (Symbol *v : a)
        if (v != r) release_value(v);
    release_value(r);
    return answer;
}
