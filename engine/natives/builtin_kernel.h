// Kernel built-ins that read or change the engine's own state: versions, process facts,
// the prompt, the current knowledge base, compiling text, symbols by name, certainties and
// justifications, unloading of symbols. Arguments last first.
#pragma once

#include "symbol_types.h"

constexpr int engine_major_version = 2;
constexpr int engine_minor_version = 3;
constexpr int engine_revision = 1;
constexpr int prompt_limit_bytes = 32;

Symbol *bi_compiler_line_number();
Symbol *bi_current_compiler_token();
Symbol *bi_current_compiler_state();
Symbol *bi_process_id();
Symbol *bi_user_id();
Symbol *bi_version();
Symbol *bi_revision_number();
Symbol *bi_what_kb();
Symbol *bi_random_number();
Symbol *bi_cputime();

Symbol *bi_force_allocation(Symbol *n);
Symbol *bi_symbol_name(Symbol *x);
Symbol *bi_set_prompt(Symbol *s);
Symbol *bi_set_knowledge_base(Symbol *name);
Symbol *bi_compile(Symbol *text);
Symbol *bi_name_valid(Symbol *text);
Symbol *bi_certify(Symbol *x);
Symbol *bi_constant(Symbol *v);
Symbol *bi_exists(Symbol *name);
Symbol *bi_variable_type(Symbol *x);
Symbol *bi_release_object(Symbol *x);
Symbol *bi_release_procedure(Symbol *name);
Symbol *bi_save_object(Symbol *x);

Symbol *bi_certification(Symbol *c, Symbol *x);
Symbol *bi_justification(Symbol *j, Symbol *x);
Symbol *bi_save_procedure(Symbol *source, Symbol *name);
