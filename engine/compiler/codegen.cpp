/*
 * Emits code words for the parser's actions and keeps what must be remembered between one action
 * and the next. Lengths and counts unknown at first are reserved as zero words and patched later.
 * Procedures and rules go through a begin and an end call that bracket their code and source
 * capture, and reset_statement_state clears the leftovers when a statement fails halfway.
 */
#include "codegen.h"

#include "code.h"
#include "ktree.h"
#include "lexer.h"
#include "opcodes.h"
#include "symbol.h"

#include <vector>

namespace {

int direct_depth = 0;
// Works as a stack, so an indirect call may stand inside another's arguments.
std::vector<int> indirect_words;
int display_direction = TO;
int rule_attributes[2] = {0, 0};
int rule_symbol = 0;
bool installed = false;
constexpr int args_shift = 16;

} // namespace

int here() {
    return code_write_position();
}
int gen(CodeWord word) {
    return emit_code(word);
}

// Returns the position of the operation, not of its operand.
int gen2(CodeWord op, CodeWord operand) {
    int at = emit_code(op);
    emit_code(operand);
    return at;
}

void patch(int position, CodeWord value) {
    *code_at(position) = value;
}

// The start must stay below 65536 or it would run into the count. Start 5 with count 2 packs to
// 131077.
int pack_args(int start, int count) {
    return start | (count << args_shift);
}
int args_start(int packed) {
    return packed & ((1 << args_shift) - 1);
}
int args_count(int packed) {
    return packed >> args_shift;
}

void gen_nil() {
    gen2(OP_VARPUSH, 0);
}

void gen_direct_pops() {
    for (int i = 0; i < direct_depth; ++i)
        gen(OP_POPDEV);
}

void enter_direct() {
    ++direct_depth;
}
void leave_direct() {
    if (direct_depth > 0) --direct_depth;
}

void begin_indirect() {
    indirect_words.push_back(gen(OP_INDIRECT));
    gen(0);
    gen(0);
}

// The stored length runs from OP_INDIRECT through OP_STOP: begun at 10 with the stop at 20, it is
// 21 - 10 = 11.
void end_indirect(int count) {
    gen(OP_STOP);
    int at = indirect_words.back();
    indirect_words.pop_back();
    patch(at + 1, count);
    patch(at + 2, here() - at);
}

void set_direction(int d) {
    display_direction = d;
}
int direction() {
    return display_direction;
}

void begin_procedure(int number, std::uint16_t kind) {
    Symbol *s = symbol_by_number(number);
    mark_compiled_kind(s, kind);
    begin_source_capture(kind == KIND_FUNCTION ? "function" : "command", number);
    set_inside_procedure(true);
    set_procedure_names_mode(true);
}

// The end marker must be emitted before the code is installed.
void end_procedure(int number) {
    drop_procedure_names();
    gen(OP_PROCRET);
    gen(code_end_marker);
    install_procedure_code(symbol_by_number(number));
    installed = true;
    end_source_capture(number);
    set_inside_procedure(false);
    set_procedure_names_mode(false);
}

void set_rule_attribute(int which, int number) {
    rule_attributes[which] = number;
}

void begin_rule(int number) {
    rule_symbol = number;
    rule_attributes[0] = rule_attributes[1] = 0;
    begin_source_capture("rule", number);
}

void define_current_rule() {
    define_rule(symbol_by_number(rule_symbol), symbol_by_number(rule_attributes[0]),
                symbol_by_number(rule_attributes[1]));
}

void begin_rule_action() {
    gen(OP_STOP);
    gen(code_end_marker);
    set_code_start(here());
}

void finish_rule(int condition_start, int action_start) {
    gen(OP_STOP);
    gen(code_end_marker);
    install_rule_code(condition_start, action_start);
    installed = true;
    end_source_capture(rule_symbol);
}

bool definition_installed() {
    bool was = installed;
    installed = false;
    return was;
}

void reset_statement_state() {
    direct_depth = 0;
    indirect_words.clear();
    display_direction = TO;
    set_newline_significant(true);
    set_declaring_args(false);
    set_declaring_locals(false);
    set_inside_procedure(false);
    set_procedure_names_mode(false);
    drop_procedure_names();
    drop_source_captures();
}
