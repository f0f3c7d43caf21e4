/*
 * Fills the symbol table with the words the language knows before any program runs: keywords,
 * native functions, casts and a few predefined values. Static tables pair each name with a token
 * or a native address, and register_kernel_symbols walks them once, turning each row into a symbol
 * through define_symbol. The kind of a native's symbol comes from the table it sits in, as no row
 * states its argument count. Names can be withdrawn afterwards by remove_builtins, which turns the
 * symbol into a plain variable, so removal has to follow registration.
 */
#include "builtin.h"

#include "allow.h"
#include "builtin_charset.h"
#include "builtin_file.h"
#include "builtin_kernel.h"
#include "builtin_math.h"
#include "builtin_string.h"
#include "context.h"
#include "convert.h"
#include "debug.h"
#include "engine_status.h"
#include "frame_source.h"
#include "kbcode.h"
#include "kbdir.h"
#include "kel_tokens.h"
#include "kelcint.h"
#include "ktree.h"
#include "object_stack.h"
#include "space.h"
#include "strtst.h"
#include "symbol.h"
#include "symbol_builtins.h"
#include "wellknown.h"
#include "xtmain.h"

namespace {

// A reserved word and the token it stands for. The token is passed to define_symbol in the place
// where the built-ins pass their kind, so looking up the word's symbol is enough to recognise a
// keyword.
struct Keyword {
    const char *name;
    int token;
};

// Two spellings may share a token: func and function both give FUNC, def and remember both give
// REMEMBER. This table is walked by its array size and so has no closing null row, unlike the
// tables of built-ins below; adding one would hand a null name to define_symbol.
const Keyword keywords[] = {
    {"to", TO},
    {"from", FROM},
    {"new", NEW},
    {"done_with_page", DONE_WITH_PAGE},
    {"while", WHILE},
    {"if", IF},
    {"else", ELSE},
    {"begin", BEGIN_KW},
    {"end", END_KW},
    {"func", FUNC},
    {"function", FUNC},
    {"command", COMMAND_KW},
    {"form", FORM},
    {"local", LOCAL},
    {"argument", ARGUMENT},
    {"return", RETURN},
    {"read", READ},
    {"message", MESSAGE},
    {"enable", ENABLE},
    {"disable", DISABLE},
    {"trace", TRACE},
    {"calculator", CALCULATOR},
    {"expert", EXPERT},
    {"screen", SCREEN},
    {"report", REPORT},
    {"menu", MENU},
    {"dialog", DIALOG},
    {"page", PAGE},
    {"set", SET},
    {"clear", CLEAR},
    {"redraw", REDRAW},
    {"header", HEADER},
    {"footer", FOOTER},
    {"body", BODY},
    {"width", WIDTH},
    {"length", LENGTH},
    {"size", SIZE},
    {"attach", ATTACH},
    {"detach", DETACH},
    {"lhs", LHS},
    {"rhs", RHS},
    {"input", INPUT},
    {"output", OUTPUT},
    {"append", APPEND},
    {"get", GET},
    {"put", PUT},
    {"eof", EOF_KW},
    {"direct", DIRECT},
    {"rule", RULE},
    {"relation", RELATION},
    {"expand", EXPAND},
    {"all", ALL},
    {"def", REMEMBER},
    {"remember", REMEMBER},
    {"forget", FORGET},
    {"then", THEN},
    {"justify", JUSTIFY},
    {"or", OR},
    {"and", AND},
    {"gt", GT},
    {"ge", GE},
    {"lt", LT},
    {"le", LE},
    {"eq", EQ},
    {"ne", NE},
    {"not", NOT},
};

// Stands behind both save_binary and load_binary: the argument is ignored and NOSYM comes back, so
// programs that call these names still find a built-in of one argument.
Symbol *nothing_saved(Symbol *) {
    return NOSYM;
}

// The kernel's built-ins in table order, by number of arguments; two names with one native
// are one function under both names.
const BuiltinEntry builtins0[] = {
    {"number_of_arguments", native_address(bi_number_of_arguments)},
    {"compiler_line_number", native_address(bi_compiler_line_number)},
    {"pop_current_object", native_address(bi_pop_current_object)},
    {"current_object", native_address(bi_current_object)},
    {"current_rule", native_address(bi_current_rule)},
    {"current_compiler_state", native_address(bi_current_compiler_state)},
    {"current_compiler_token", native_address(bi_current_compiler_token)},
    {"process_id", native_address(bi_process_id)},
    {"user_id", native_address(bi_user_id)},
    {"version", native_address(bi_version)},
    {"revision_number", native_address(bi_revision_number)},
    {"what_kb", native_address(bi_what_kb)},
    {"random_number", native_address(bi_random_number)},
    {"randomNumber", native_address(bi_random_number)},
    {"list_breakpoints", native_address(bi_list_breakpoints)},
    {"clear_breakpoints", native_address(bi_clear_breakpoints)},
    {"enable_debug", native_address(bi_enable_debug)},
    {"disable_debug", native_address(bi_disable_debug)},
    {"enter_debug", native_address(bi_enter_debug)},
    {"reset_debug_function", native_address(bi_reset_debug_function)},
    {"function_trace", native_address(bi_function_trace)},
    {"enable_singlestep", native_address(bi_enable_singlestep)},
    {"disable_singlestep", native_address(bi_disable_singlestep)},
    {"get_status", native_address(bi_get_status)},
    {"labels_on", native_address(bi_labels_on)},
    {"labels_off", native_address(bi_labels_off)},
    {"cputime", native_address(bi_cputime)},
    {"dump_screen", native_address(bi_dump_screen)},
    {nullptr, nullptr},
};

// Natives of one argument. The table is the only record of that number, so a row moved to another
// table would be registered with the wrong kind, and nothing here would notice. Similar names need
// not share a native: getEnv is the same function as get_environment_value, while get_env has its
// own.
const BuiltinEntry builtins1[] = {
    {"force_allocation", native_address(bi_force_allocation)},
    {"sin", native_address(bi_sin)},
    {"cos", native_address(bi_cos)},
    {"tan", native_address(bi_tan)},
    {"atan", native_address(bi_atan)},
    {"log", native_address(bi_log)},
    {"log10", native_address(bi_log10)},
    {"exp", native_address(bi_exp)},
    {"sqrt", native_address(bi_sqrt)},
    {"abs", native_address(bi_abs)},
    {"get_environment_value", native_address(bi_get_environment_value)},
    {"getEnv", native_address(bi_get_environment_value)},
    {"system", native_address(run_command_line)},
    {"get_argument", native_address(bi_get_argument)},
    {"symbol_name", native_address(bi_symbol_name)},
    {"set_prompt", native_address(bi_set_prompt)},
    {"set_knowledge_base", native_address(bi_set_knowledge_base)},
    {"compile", native_address(bi_compile)},
    {"shift_object", native_address(bi_shift_object)},
    {"reduce_object", native_address(bi_reduce_object)},
    {"push_object", native_address(bi_push_object)},
    {"save_object", native_address(bi_save_object)},
    {"save_binary", native_address(nothing_saved)},
    {"load_binary", native_address(nothing_saved)},
    {"clear_allow", native_address(bi_clear_allow)},
    {"list_allow", native_address(bi_list_allow)},
    {"release_object", native_address(bi_release_object)},
    {"release_procedure", native_address(bi_release_procedure)},
    {"load_file", native_address(bi_load_file)},
    {"fileLoad", native_address(bi_load_file)},
    {"name_valid", native_address(bi_name_valid)},
    {"stringlength", native_address(bi_stringlength)},
    {"certify", native_address(bi_certify)},
    {"make_object", native_address(bi_make_object)},
    {"constant", native_address(bi_constant)},
    {"exists", native_address(bi_exists)},
    {"from_file", native_address(bi_from_file)},
    {"set_breakpoint", native_address(bi_set_breakpoint)},
    {"remove_breakpoint", native_address(bi_remove_breakpoint)},
    {"set_debug_function", native_address(bi_set_debug_function)},
    {"variable_type", native_address(bi_variable_type)},
    {"symbol_kind", native_address(bi_symbol_kind)},
    {"set_status", native_address(bi_set_status)},
    {"ss_cast", native_address(bi_ss_cast)},
    {"strsetCast", native_address(bi_ss_cast)},
    {"s_reverse", native_address(bi_s_reverse)},
    {"strReverse", native_address(bi_s_reverse)},
    {"displaylength", native_address(bi_displaylength)},
    {"putEnv", native_address(bi_put_env)},
    // Interpreter built-ins.
    {"upper_case", native_address(bi_upper_case)},
    {"lower_case", native_address(bi_lower_case)},
    {"get_env", native_address(bi_get_env)},
    {"get_token", native_address(bi_get_token)},
    {"get_sym", native_address(bi_get_sym)},
    {"stringbytes", native_address(bi_stringbytes)},
    {"test_digit", native_address(bi_test_digit)},
    {"mk_files", native_address(bi_mk_files)},
    {"set_tree_mode", native_address(bi_set_tree_mode)},
    {"ClearSpace", native_address(bi_clear_space)},
    {"SetSpace", native_address(bi_set_space)},
    {"test_rule", native_address(bi_test_rule)},
    {"do_rhs", native_address(bi_do_rhs)},
    {"fire_rule", native_address(bi_do_rhs)},
    {"to_source", native_address(bi_to_source)},
    {nullptr, nullptr},
};

// Natives of two arguments. A second name is a row and a symbol of its own that happens to hold
// the same address, so removing s_match would leave strMatch working. To withdraw a function
// altogether, each of its names must be given to remove_builtins.
const BuiltinEntry builtins2[] = {
    {"minimum_value", native_address(bi_minimum_value)},
    {"minimumValue", native_address(bi_minimum_value)},
    {"maximum_value", native_address(bi_maximum_value)},
    {"maximumValue", native_address(bi_maximum_value)},
    {"get_target", native_address(bi_get_target)},
    {"allow_object", native_address(bi_allow_object)},
    {"disallow_object", native_address(bi_disallow_object)},
    {"string", native_address(bi_string)},
    {"certification", native_address(bi_certification)},
    {"justification", native_address(bi_justification)},
    {"save_procedure", native_address(bi_save_procedure)},
    {"to_file", native_address(bi_to_file)},
    {"kbdir", native_address(bi_kbdir)},
    {"s_match", native_address(bi_s_match)},
    {"strMatch", native_address(bi_s_match)},
    {"s_count", native_address(bi_s_count)},
    {"strCount", native_address(bi_s_count)},
    {"ss_unique", native_address(bi_ss_unique)},
    {"strsetUnique", native_address(bi_ss_unique)},
    {"ss_union", native_address(bi_ss_union)},
    {"strsetUnion", native_address(bi_ss_union)},
    {"ss_sect", native_address(bi_ss_sect)},
    {"strsetIntersection", native_address(bi_ss_sect)},
    {"ss_reldiff", native_address(bi_ss_reldiff)},
    {"strsetReldiff", native_address(bi_ss_reldiff)},
    {"ss_equal", native_address(bi_ss_equal)},
    {"strsetEqual", native_address(bi_ss_equal)},
    {"set_label", native_address(bi_set_label)},
    {"xpipe", native_address(bi_xpipe)},
    {"displaystring", native_address(bi_displaystring)},
    // Interpreter built-ins.
    {"copy_env", native_address(bi_copy_env)},
    {"next_arg", native_address(bi_next_arg)},
    {"comma_str", native_address(bi_comma_str)},
    {"AnchorInSpace", native_address(bi_anchor_in_space)},
    {"num_slots", native_address(bi_num_slots)},
    {"num_rules", native_address(bi_num_rules)},
    {"detach2", native_address(bi_detach2)},
    {"to_cpp", native_address(bi_to_cpp)},
    {nullptr, nullptr},
};

// Natives of three arguments. As in the other tables of built-ins, new rows go above the null row,
// since the walk stops there and would never reach a row placed after it.
const BuiltinEntry builtins3[] = {
    {"substring", native_address(bi_substring)},
    {"s_locate", native_address(bi_s_locate)},
    {"strLocate", native_address(bi_s_locate)},
    {"s_insert", native_address(bi_s_insert)},
    {"strInsert", native_address(bi_s_insert)},
    {"s_extract", native_address(bi_s_extract)},
    {"strExtract", native_address(bi_s_extract)},
    {"ss_loc", native_address(bi_ss_loc)},
    {"strsetLocate", native_address(bi_ss_loc)},
    {"ss_wordn", native_address(bi_ss_wordn)},
    {"strsetWordn", native_address(bi_ss_wordn)},
    // Interpreter built-ins.
    {"strip_str", native_address(bi_strip_str)},
    {"get_rel", native_address(bi_get_rel)},
    {"get_slot", native_address(bi_get_slot)},
    {"get_cert", native_address(bi_get_cert)},
    {"get_just", native_address(bi_get_just)},
    {"attach2", native_address(bi_attach2)},
    {nullptr, nullptr},
};

// Natives of four arguments: one function under two names.
const BuiltinEntry builtins4[] = {
    {"s_replace", native_address(bi_s_replace)},
    {"strReplace", native_address(bi_s_replace)},
    {nullptr, nullptr},
};

// The type names that can be used as casts. They are registered with 5, one past the four-argument
// table, which gives them a kind that none of the tables above uses. A built-in of five arguments
// could not use that number without being taken for a cast.
const BuiltinEntry casts[] = {
    {"auto", native_address(bi_auto)},   {"char", native_address(bi_char)},
    {"text", native_address(bi_text)},   {"int", native_address(bi_int)},
    {"float", native_address(bi_float)}, {"dollar", native_address(bi_dollar)},
    {"date", native_address(bi_date)},   {"time", native_address(bi_time)},
    {"yen", native_address(bi_yen)},     {nullptr, nullptr},
};

} // namespace

// Registers one table up to its null name; without that last row the loop would run past the
// array. It is open to other files, which can add tables of their own in the same form.
void register_builtin_run(const BuiltinEntry *run, int arity) {
    for (; run->name; ++run) {
        // The kind is computed, so the built-in kinds must be consecutive: arity 2 gives
        // KIND_BUILTIN0 + 2. The type is the same for every row and says nothing about what the
        // native returns.
        Symbol *s = define_symbol(run->name, KIND_BUILTIN0 + arity, TYPE_FLOAT, 0, nullptr);
        // The native is stored after the definition, because define_symbol is given no value for
        // it. The symbol is used without a test, so define_symbol has to deliver one here.
        s->value.native = run->native;
    }
}

// Sets up the whole kernel vocabulary. It must run before anything looks these names up, and
// before remove_shell_builtins, which can only change symbols that exist.
void register_kernel_symbols() {
    choose_century_base();
    get_system_language();
    for (const Keyword &k : keywords)
        define_symbol(k.name, k.token, TYPE_FLOAT, 0, nullptr);
    // Two ordinary integer variables, defined without a starting value; being KIND_VALUE, they are
    // data and not keywords.
    for (const char *name : {"lhs_frame", "rhs_frame"})
        define_symbol(name, KIND_VALUE, TYPE_INT, 0, nullptr);
    // Each of these words has its own name as its text value, so the bare word yes in a program
    // stands for the text "yes" and needs no quotes.
    for (const char *name : {"yes", "no", "unknown", "affirm", "killexp"})
        define_symbol(name, KIND_VALUE, TYPE_CHAR, 0, name);
    // The number passed beside each table must agree with the argument count of its natives, since
    // this is where the count enters the symbol's kind.
    register_builtin_run(builtins0, 0);
    register_builtin_run(builtins1, 1);
    register_builtin_run(builtins2, 2);
    register_builtin_run(builtins3, 3);
    register_builtin_run(builtins4, 4);
    register_builtin_run(casts, 5);
    register_knowledge_base_builtins();
}

// Withdraws the built-ins system and xpipe by name. Each native behind them has just one row in
// the tables above, so no second name is left over. Calling register_kernel_symbols again
// afterwards would put both natives back.
void remove_shell_builtins() {
    remove_builtins({"system", "xpipe"});
}

// Symbols are changed in place and not deleted, so pointers to them held elsewhere stay valid.
// After the call the name is an integer variable with value 0: a program can still mention system,
// but it no longer names a built-in.
void remove_builtins(std::initializer_list<const char *> names) {
    for (const char *name : names) {
        Symbol *s = lookup_symbol(name);
        // An unknown name yields the nil symbol, which is shared by the whole engine; writing to
        // it would damage far more than one name. Skipping it also makes the call harmless for
        // names that were never registered.
        if (s == nil_symbol()) continue;
        s->kind = KIND_VALUE;
        s->type = TYPE_INT;
        // The value has to change along with kind and type. Until now the symbol carried a
        // native's address, and as an integer it needs a definite starting number.
        s->value.integer = 0;
    }
}
