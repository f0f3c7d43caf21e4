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

struct Keyword {
    const char *name;
    int token;
};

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

Symbol *nothing_saved(Symbol *) {
    return NOSYM;
}

template <typename F> void *native(F f) {
    return reinterpret_cast<void *>(f);
}

// The kernel's built-ins in table order, by number of arguments; two names with one native
// are one function under both names.
const BuiltinEntry builtins0[] = {
    {"number_of_arguments", native(bi_number_of_arguments)},
    {"compiler_line_number", native(bi_compiler_line_number)},
    {"pop_current_object", native(bi_pop_current_object)},
    {"current_object", native(bi_current_object)},
    {"current_rule", native(bi_current_rule)},
    {"current_compiler_state", native(bi_current_compiler_state)},
    {"current_compiler_token", native(bi_current_compiler_token)},
    {"process_id", native(bi_process_id)},
    {"user_id", native(bi_user_id)},
    {"version", native(bi_version)},
    {"revision_number", native(bi_revision_number)},
    {"what_kb", native(bi_what_kb)},
    {"random_number", native(bi_random_number)},
    {"randomNumber", native(bi_random_number)},
    {"list_breakpoints", native(bi_list_breakpoints)},
    {"clear_breakpoints", native(bi_clear_breakpoints)},
    {"enable_debug", native(bi_enable_debug)},
    {"disable_debug", native(bi_disable_debug)},
    {"enter_debug", native(bi_enter_debug)},
    {"reset_debug_function", native(bi_reset_debug_function)},
    {"function_trace", native(bi_function_trace)},
    {"enable_singlestep", native(bi_enable_singlestep)},
    {"disable_singlestep", native(bi_disable_singlestep)},
    {"get_status", native(bi_get_status)},
    {"labels_on", native(bi_labels_on)},
    {"labels_off", native(bi_labels_off)},
    {"cputime", native(bi_cputime)},
    {"dump_screen", native(bi_dump_screen)},
    {nullptr, nullptr},
};

const BuiltinEntry builtins1[] = {
    {"force_allocation", native(bi_force_allocation)},
    {"sin", native(bi_sin)},
    {"cos", native(bi_cos)},
    {"tan", native(bi_tan)},
    {"atan", native(bi_atan)},
    {"log", native(bi_log)},
    {"log10", native(bi_log10)},
    {"exp", native(bi_exp)},
    {"sqrt", native(bi_sqrt)},
    {"abs", native(bi_abs)},
    {"get_environment_value", native(bi_get_environment_value)},
    {"getEnv", native(bi_get_environment_value)},
    {"system", native(run_command_line)},
    {"get_argument", native(bi_get_argument)},
    {"symbol_name", native(bi_symbol_name)},
    {"set_prompt", native(bi_set_prompt)},
    {"set_knowledge_base", native(bi_set_knowledge_base)},
    {"compile", native(bi_compile)},
    {"shift_object", native(bi_shift_object)},
    {"reduce_object", native(bi_reduce_object)},
    {"push_object", native(bi_push_object)},
    {"save_object", native(bi_save_object)},
    {"save_binary", native(nothing_saved)},
    {"load_binary", native(nothing_saved)},
    {"clear_allow", native(bi_clear_allow)},
    {"list_allow", native(bi_list_allow)},
    {"release_object", native(bi_release_object)},
    {"release_procedure", native(bi_release_procedure)},
    {"load_file", native(bi_load_file)},
    {"fileLoad", native(bi_load_file)},
    {"name_valid", native(bi_name_valid)},
    {"stringlength", native(bi_stringlength)},
    {"certify", native(bi_certify)},
    {"make_object", native(bi_make_object)},
    {"constant", native(bi_constant)},
    {"exists", native(bi_exists)},
    {"from_file", native(bi_from_file)},
    {"set_breakpoint", native(bi_set_breakpoint)},
    {"remove_breakpoint", native(bi_remove_breakpoint)},
    {"set_debug_function", native(bi_set_debug_function)},
    {"variable_type", native(bi_variable_type)},
    {"symbol_kind", native(bi_symbol_kind)},
    {"set_status", native(bi_set_status)},
    {"ss_cast", native(bi_ss_cast)},
    {"strsetCast", native(bi_ss_cast)},
    {"s_reverse", native(bi_s_reverse)},
    {"strReverse", native(bi_s_reverse)},
    {"displaylength", native(bi_displaylength)},
    {"putEnv", native(bi_put_env)},
    // Interpreter built-ins.
    {"upper_case", native(bi_upper_case)},
    {"lower_case", native(bi_lower_case)},
    {"get_env", native(bi_get_env)},
    {"get_token", native(bi_get_token)},
    {"get_sym", native(bi_get_sym)},
    {"stringbytes", native(bi_stringbytes)},
    {"test_digit", native(bi_test_digit)},
    {"mk_files", native(bi_mk_files)},
    {"set_tree_mode", native(bi_set_tree_mode)},
    {"ClearSpace", native(bi_clear_space)},
    {"SetSpace", native(bi_set_space)},
    {"test_rule", native(bi_test_rule)},
    {"do_rhs", native(bi_do_rhs)},
    {"fire_rule", native(bi_do_rhs)},
    {"to_source", native(bi_to_source)},
    {nullptr, nullptr},
};

const BuiltinEntry builtins2[] = {
    {"minimum_value", native(bi_minimum_value)},
    {"minimumValue", native(bi_minimum_value)},
    {"maximum_value", native(bi_maximum_value)},
    {"maximumValue", native(bi_maximum_value)},
    {"get_target", native(bi_get_target)},
    {"allow_object", native(bi_allow_object)},
    {"disallow_object", native(bi_disallow_object)},
    {"string", native(bi_string)},
    {"certification", native(bi_certification)},
    {"justification", native(bi_justification)},
    {"save_procedure", native(bi_save_procedure)},
    {"to_file", native(bi_to_file)},
    {"kbdir", native(bi_kbdir)},
    {"s_match", native(bi_s_match)},
    {"strMatch", native(bi_s_match)},
    {"s_count", native(bi_s_count)},
    {"strCount", native(bi_s_count)},
    {"ss_unique", native(bi_ss_unique)},
    {"strsetUnique", native(bi_ss_unique)},
    {"ss_union", native(bi_ss_union)},
    {"strsetUnion", native(bi_ss_union)},
    {"ss_sect", native(bi_ss_sect)},
    {"strsetIntersection", native(bi_ss_sect)},
    {"ss_reldiff", native(bi_ss_reldiff)},
    {"strsetReldiff", native(bi_ss_reldiff)},
    {"ss_equal", native(bi_ss_equal)},
    {"strsetEqual", native(bi_ss_equal)},
    {"set_label", native(bi_set_label)},
    {"xpipe", native(bi_xpipe)},
    {"displaystring", native(bi_displaystring)},
    // Interpreter built-ins.
    {"copy_env", native(bi_copy_env)},
    {"next_arg", native(bi_next_arg)},
    {"comma_str", native(bi_comma_str)},
    {"AnchorInSpace", native(bi_anchor_in_space)},
    {"num_slots", native(bi_num_slots)},
    {"num_rules", native(bi_num_rules)},
    {"detach2", native(bi_detach2)},
    {"to_cpp", native(bi_to_cpp)},
    {nullptr, nullptr},
};

const BuiltinEntry builtins3[] = {
    {"substring", native(bi_substring)},
    {"s_locate", native(bi_s_locate)},
    {"strLocate", native(bi_s_locate)},
    {"s_insert", native(bi_s_insert)},
    {"strInsert", native(bi_s_insert)},
    {"s_extract", native(bi_s_extract)},
    {"strExtract", native(bi_s_extract)},
    {"ss_loc", native(bi_ss_loc)},
    {"strsetLocate", native(bi_ss_loc)},
    {"ss_wordn", native(bi_ss_wordn)},
    {"strsetWordn", native(bi_ss_wordn)},
    // Interpreter built-ins.
    {"strip_str", native(bi_strip_str)},
    {"get_rel", native(bi_get_rel)},
    {"get_slot", native(bi_get_slot)},
    {"get_cert", native(bi_get_cert)},
    {"get_just", native(bi_get_just)},
    {"attach2", native(bi_attach2)},
    {nullptr, nullptr},
};

const BuiltinEntry builtins4[] = {
    {"s_replace", native(bi_s_replace)},
    {"strReplace", native(bi_s_replace)},
    {nullptr, nullptr},
};

const BuiltinEntry casts[] = {
    {"auto", native(bi_auto)}, {"char", native(bi_char)},   {"text", native(bi_text)},
    {"int", native(bi_int)},   {"float", native(bi_float)}, {"dollar", native(bi_dollar)},
    {"date", native(bi_date)}, {"time", native(bi_time)},   {"yen", native(bi_yen)},
    {nullptr, nullptr},
};

} // namespace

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
        define_symbol(k.name, k.token, TYPE_FLOAT, 0, nullptr);
    for (const char *name : {"lhs_frame", "rhs_frame"})
        define_symbol(name, KIND_VALUE, TYPE_INT, 0, nullptr);
    for (const char *name : {"yes", "no", "unknown", "affirm", "killexp"})
        define_symbol(name, KIND_VALUE, TYPE_CHAR, 0, name);
    register_builtin_run(builtins0, 0);
    register_builtin_run(builtins1, 1);
    register_builtin_run(builtins2, 2);
    register_builtin_run(builtins3, 3);
    register_builtin_run(builtins4, 4);
    register_builtin_run(casts, 5);
    register_knowledge_base_builtins();
}

void remove_shell_builtins() {
    remove_builtins({"system", "xpipe"});
}

void remove_builtins(std::initializer_list<const char *> names) {
    for (const char *name : names) {
        Symbol *s = lookup_symbol(name);
        if (s == nil_symbol()) continue;
        s->kind = KIND_VALUE;
        s->type = TYPE_INT;
        s->value.integer = 0;
    }
}
