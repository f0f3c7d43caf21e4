/*
 * Answers questions about the running engine and changes its state on behalf of scripts. Facts
 * come back as new int, char or text values, while actions mostly answer YESSYM or NOSYM, with bad
 * arguments usually reported through refuse. The current knowledge base and its remembered name
 * change together in bi_set_knowledge_base, and bi_what_kb reads that name. Built-ins that take a
 * procedure by name resolve it through named_symbol, which has already reported the reason when it
 * gives nil.
 */
#include "builtin_kernel.h"

#include "allow.h"
#include "builtin_args.h"
#include "code.h"
#include "compile_state.h"
#include "context.h"
#include "errcodes.h"
#include "history.h"
#include "kbcode.h"
#include "kelmem.h"
#include "lexer.h"
#include "parser.h"
#include "resource.h"
#include "runscript.h"
#include "symbol.h"
#include "unib.h"
#include "value.h"
#include "wellknown.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// Set during static initialization, so bi_cputime counts from the start of the process.
const auto program_start = std::chrono::steady_clock::now();
std::string knowledge_base_name;

// The symbol named by a char or text variable, or nil after reporting why not.
Symbol *named_symbol(Symbol *name) {
    // The comma expression keeps refuse for its report and drops its NOSYM, because callers test
    // for nil.
    if (!is_string_value(name)) return refuse(name, ERR_NOT_A_STRING_VARIABLE), nil_symbol();
    Symbol *s = lookup_symbol(string_of(name));
    if (s == nil_symbol()) report_error(name, nil_symbol(), ERR_NO_SUCH_SYMBOL, 2);
    return s;
}

void drop_code(Symbol *p) {
    // Native procedures have no code words to free, so their value is left alone.
    if (p->flags & FLAG_NATIVE) return;
    CodeWord *code = p->value.code;
    // The shared no_code() marker and code that is not loaded are not this symbol's to free. When
    // defer_code_free returns true, the block must not be freed here; the symbol is detached from
    // it either way.
    if (code && code != no_code() && !(p->flags & FLAG_CODE_NOT_LOADED) &&
        !defer_code_free(p, code))
        kel_free(code);
    p->value.code = no_code();
}

void drop_source(Symbol *s) {
    // The flag tells whether source holds a block to free. Clearing both keeps a second call from
    // freeing it again.
    if (!(s->flags & FLAG_SOURCE)) return;
    kel_free(s->source);
    s->source = nullptr;
    s->flags &= ~FLAG_SOURCE;
}

} // namespace

Symbol *bi_compiler_line_number() {
    return new_int_value(nullptr, compile_state().compiler_line);
}
Symbol *bi_current_compiler_token() {
    return new_char_value(nullptr, message_text("toke", last_token()));
}

Symbol *bi_current_compiler_state() {
    int message = parser_state_message(parser_state());
    // A negative number means the state has no message, and the answer is then an empty char
    // value.
    if (message < 0) return new_char_value(nullptr, nullptr);
    return new_char_value(nullptr, message_text("stat", message));
}

Symbol *bi_process_id() {
    return new_int_value(nullptr, static_cast<std::int32_t>(getpid()));
}
Symbol *bi_user_id() {
    return new_int_value(nullptr, 0);
}

Symbol *bi_version() {
    char text[32];
    // The minor version is padded to two digits: 2 and 3 give "2.03".
    std::snprintf(text, sizeof text, "%d.%.2d", engine_major_version, engine_minor_version);
    return new_char_value(nullptr, text);
}

Symbol *bi_revision_number() {
    char text[32];
    std::snprintf(text, sizeof text, "%03d.%03d.%03d\n", engine_major_version, engine_minor_version,
                  engine_revision);
    // The text ends in a line feed, as in "002.003.001", so it is returned as a text value and not
    // as char.
    return new_text_value(nullptr, text);
}

Symbol *bi_what_kb() {
    return new_char_value(nullptr, knowledge_base_name.c_str());
}
Symbol *bi_random_number() {
    // The mask keeps the result within 0 to 32767, whatever the range of rand on the platform.
    return new_int_value(nullptr, std::rand() & 0x7fff);
}

Symbol *bi_cputime() {
    // This is elapsed time on the steady clock, waiting included, and changes to the system clock
    // do not disturb it.
    auto elapsed = std::chrono::steady_clock::now() - program_start;
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    return new_int_value(nullptr, static_cast<std::int32_t>(ms));
}

Symbol *bi_force_allocation(Symbol *n) {
    if (n->kind != KIND_VALUE || n->type != TYPE_INT || n->value.integer < 0) return NOSYM;
    // The block is given back at once, so the call leaves no memory held.
    kel_free(kel_alloc(static_cast<std::size_t>(n->value.integer)));
    return YESSYM;
}

Symbol *bi_symbol_name(Symbol *x) {
    return new_char_value(nullptr, x->name);
}

Symbol *bi_set_prompt(Symbol *s) {
    // A prompt of exactly 32 bytes is accepted and 33 are refused. The length is in bytes, so a
    // two-byte character counts twice. The answer is YESSYM even after a report, with the old
    // prompt kept.
    if (s->kind != KIND_VALUE || s->type != TYPE_CHAR)
        report_error(s, nil_symbol(), ERR_PROMPT_NOT_CHAR, 2);
    else if (std::strlen(string_of(s)) > prompt_limit_bytes)
        report_error(s, nil_symbol(), ERR_PROMPT_TOO_LONG, 2);
    else
        set_prompt_text(s->value.string);
    return YESSYM;
}

Symbol *bi_set_knowledge_base(Symbol *name) {
    if (!is_string_value(name) || !*string_of(name)) return refuse(name, ERR_KB_NAME_ARGUMENT);
    // The new knowledge base is opened before the old one is closed, so a failed opening leaves
    // the current one and its name as they were.
    KnowledgeBase *kb = kb_open(string_of(name));
    if (!kb) return refuse(name, ERR_KB_NOT_OPENED);
    // The one left is closed, or every switch would hold a place in the small table of open
    // knowledge bases until a later one could not be opened; the same one again only drops
    // the second opening.
    KnowledgeBase *previous = current_kb;
    current_kb = kb;
    if (previous) kb_close(previous);
    knowledge_base_name = string_of(name);
    // Runs last, once current_kb already points to the knowledge base just opened.
    bind_error_events();
    return YESSYM;
}

Symbol *bi_compile(Symbol *text) {
    if (!is_string_value(text)) return refuse(text, ERR_COMPILE_ARGUMENT);
    std::string copy = string_of(text); // the run may free the argument's string
    return RunScriptText(copy.c_str(), 1) > 0 ? YESSYM : NOSYM;
}

Symbol *bi_name_valid(Symbol *text) {
    // A value that is not a string is simply not a valid name: the answer is NOSYM without a
    // report.
    return is_string_value(text) && is_valid_symbol_name(string_of(text)) ? YESSYM : NOSYM;
}

Symbol *bi_certify(Symbol *x) {
    // The flag decides whether the field holds anything; without it the certainty is unknown.
    return (x->flags & FLAG_CERTIFICATION) ? x->certification : MUSYM;
}

Symbol *bi_constant(Symbol *v) {
    Symbol *c = find_or_make_constant(v->kind, v->type, numeric_value(v),
                                      is_string_type(v->type) ? v->value.string : nullptr);
    // Only the logical bit is taken over from v; the constant keeps its other flags.
    c->flags = (c->flags & ~FLAG_LOGICAL) | (v->flags & FLAG_LOGICAL);
    return c;
}

Symbol *bi_exists(Symbol *name) {
    if (!is_string_value(name)) return refuse(name, ERR_NOT_A_STRING_VARIABLE);
    return lookup_symbol(string_of(name)) != nil_symbol() ? YESSYM : NOSYM;
}

Symbol *bi_variable_type(Symbol *x) {
    // Tested before the type, since a logical value would otherwise be answered by its underlying
    // type.
    if (is_logical(x)) return new_char_value(nullptr, "logical");
    switch (x->type) {
    case TYPE_CHAR:
        return new_char_value(nullptr, "char");
    case TYPE_TEXT:
        return new_char_value(nullptr, "text");
    case TYPE_INT:
        return new_char_value(nullptr, "int");
    case TYPE_FLOAT:
        return new_char_value(nullptr, "float");
    case TYPE_YEN:
        return new_char_value(nullptr, "yen");
    case TYPE_DOLLAR:
        return new_char_value(nullptr, "dollar");
    case TYPE_DATE:
        return new_char_value(nullptr, "date");
    case TYPE_TIME:
        return new_char_value(nullptr, "time");
    default:
        return MUSYM;
    }
}

Symbol *bi_release_object(Symbol *x) {
    // Symbols without a number, and nil, are refused before unload_symbol can see them.
    if (x->number == 0 || x == nil_symbol()) return refuse(x, ERR_RELEASE_ANONYMOUS);
    unload_symbol(x);
    return YESSYM;
}

Symbol *bi_release_procedure(Symbol *name) {
    Symbol *p = named_symbol(name);
    if (p == nil_symbol()) return NOSYM;
    if (p->kind != KIND_FUNCTION && p->kind != KIND_COMMAND) {
        report_error(name, p, ERR_NOT_A_PROCEDURE, 2);
        return NOSYM;
    }
    ensure_source_loaded(p);
    drop_code(p);
    // Must follow drop_code, which skips the free when this flag is already set.
    p->flags |= FLAG_CODE_NOT_LOADED;
    drop_source(p);
    return YESSYM;
}

Symbol *bi_certification(Symbol *c, Symbol *x) {
    x->certification = c;
    x->flags |= FLAG_CERTIFICATION;
    // Both symbols become named storage, since x now refers to c and the two must last together.
    // bi_justification does the same for its pair.
    x->storage = c->storage = STORAGE_NAMED;
    return x;
}

Symbol *bi_justification(Symbol *j, Symbol *x) {
    x->justification = j;
    x->flags |= FLAG_JUSTIFICATION;
    x->storage = j->storage = STORAGE_NAMED;
    return x;
}

Symbol *bi_save_object(Symbol *x) {
    // Only a named value can be saved here; temporaries, nameless values and procedures are
    // refused.
    if (x->kind != KIND_VALUE || x->storage != STORAGE_NAMED || !x->name)
        return refuse(x, ERR_SAVE_NOT_NAMED);
    return save_symbol(x, nil_symbol()) == 1 ? YESSYM : NOSYM;
}

Symbol *bi_save_procedure(Symbol *source, Symbol *name) {
    if (!is_string_value(source)) return refuse(source, ERR_NOT_A_STRING_VARIABLE);
    Symbol *s = named_symbol(name);
    if (s == nil_symbol()) return NOSYM;
    // The symbol is saved first, and only functions and commands go on to store a source record.
    // Other kinds are finished after this step.
    if (!save_symbol(s, source)) return NOSYM;
    if ((s->kind == KIND_FUNCTION || s->kind == KIND_COMMAND) && !save_source_record(s, source)) {
        report_fatal_error(name, s, ERR_SOURCE_NOT_SAVED);
    }
    return YESSYM;
}
