/*
 * Fills the symbol table with the language's keywords, a few preset values and its native
 * functions. register_kernel_symbols does this in one pass over the tables here, and a symbol's
 * kind doubles as the token the scanner returns for its name. Native functions are stored as
 * untyped pointers, with the kind telling their group. remove_shell_builtins can afterwards turn
 * one of them into a plain value, so it has an effect only once registration is done.
 */
#include "builtin.h"

#include "context.h"
#include "convert.h"
#include "kbcode.h"
#include "object_stack.h"
#include "strtst.h"
#include "symbol.h"
#include "wellknown.h"
#include "xtmain.h"

namespace {

// The code becomes the symbol's kind, and classify_word in the lexer returns that kind as the
// token.
struct Keyword {
    const char *name;
    std::uint16_t code;
};

// Names with the same code are synonyms to the parser, such as func and function (288) or def and
// remember (340). The codes of begin and end are repeated as constants in the form compiler, so
// they must change together.
const Keyword keywords[] = {
    {"to", 257},      {"from", 258},       {"new", 259},      {"done_with_page", 260},
    {"while", 280},   {"if", 281},         {"else", 282},     {"begin", 284},
    {"end", 285},     {"func", 288},       {"function", 288}, {"command", 290},
    {"form", 291},    {"local", 292},      {"argument", 293}, {"return", 294},
    {"read", 296},    {"message", 297},    {"enable", 299},   {"disable", 300},
    {"trace", 301},   {"calculator", 302}, {"expert", 303},   {"screen", 304},
    {"report", 305},  {"menu", 306},       {"dialog", 307},   {"page", 309},
    {"set", 310},     {"clear", 311},      {"redraw", 312},   {"header", 313},
    {"footer", 314},  {"body", 315},       {"width", 317},    {"length", 318},
    {"size", 319},    {"attach", 320},     {"detach", 321},   {"lhs", 322},
    {"rhs", 323},     {"input", 324},      {"output", 325},   {"append", 326},
    {"get", 327},     {"put", 328},        {"eof", 329},      {"direct", 330},
    {"rule", 332},    {"relation", 336},   {"expand", 338},   {"all", 339},
    {"def", 340},     {"remember", 340},   {"forget", 341},   {"then", 343},
    {"justify", 344}, {"or", 347},         {"and", 348},      {"gt", 349},
    {"ge", 350},      {"lt", 351},         {"le", 352},       {"eq", 353},
    {"ne", 354},      {"not", 356},
};

// Stands in for both save_binary and load_binary: the argument is ignored and the answer is NOSYM.
Symbol *nothing_saved(Symbol *) {
    return NOSYM;
}

// The signature is lost here, so whoever calls the pointer must cast it back to the function's
// true type.
template <typename F> void *native(F f) {
    return reinterpret_cast<void *>(f);
}

const BuiltinEntry builtins0[] = {
    {"number_of_arguments", native(bi_number_of_arguments)},
    {"pop_current_object", native(bi_pop_current_object)},
    {"current_object", native(bi_current_object)},
    {nullptr, nullptr},
};

const BuiltinEntry builtins1[] = {
    {"system", native(run_command_line)},      {"get_argument", native(bi_get_argument)},
    {"shift_object", native(bi_shift_object)}, {"reduce_object", native(bi_reduce_object)},
    {"push_object", native(bi_push_object)},   {"save_binary", native(nothing_saved)},
    {"load_binary", native(nothing_saved)},    {nullptr, nullptr},
};

const BuiltinEntry casts[] = {
    {"auto", native(bi_auto)}, {"char", native(bi_char)},   {"text", native(bi_text)},
    {"int", native(bi_int)},   {"float", native(bi_float)}, {"dollar", native(bi_dollar)},
    {"date", native(bi_date)}, {"time", native(bi_time)},   {"yen", native(bi_yen)},
    {nullptr, nullptr},
};

} // namespace

// The run must end with an entry whose name is null, as the loop has no other stop. The arity is
// an offset from KIND_BUILTIN0.
void register_builtin_run(const BuiltinEntry *run, int arity) {
    for (; run->name; ++run) {
        Symbol *s = define_symbol(run->name, KIND_BUILTIN0 + arity, TYPE_FLOAT, 0, nullptr);
        s->value.native = run->native;
    }
}

void register_kernel_symbols() {
    choose_century_base();
    get_system_language();
    for (const Keyword &k : keywords)
        define_symbol(k.name, k.code, TYPE_FLOAT, 0, nullptr);
    for (const char *name : {"lhs_frame", "rhs_frame"})
        define_symbol(name, KIND_VALUE, TYPE_INT, 0, nullptr);
    // Each of these symbols has its own name as its character value.
    for (const char *name : {"yes", "no", "unknown", "affirm", "killexp"})
        define_symbol(name, KIND_VALUE, TYPE_CHAR, 0, name);
    register_builtin_run(builtins0, 0);
    register_builtin_run(builtins1, 1);
    // The 5 gives the casts a kind apart from the two groups above.
    register_builtin_run(casts, 5);
    register_knowledge_base_builtins();
}

// The name stays defined but becomes the integer 0, so the scanner no longer returns it as a
// builtin.
void remove_shell_builtins() {
    Symbol *s = lookup_symbol("system");
    if (s == nil_symbol()) return;
    s->kind = KIND_VALUE;
    s->type = TYPE_INT;
    s->value.integer = 0;
}
