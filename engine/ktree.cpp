/*
 * Builds a rule in two steps: define_rule stores its two texts and remembers it, then
 * install_rule_code copies the condition and action out of the shared code buffer and rewinds the
 * buffer. The remembered rule is the only link between the calls, so one rule must be finished
 * before the next begins.
 */
#include "ktree.h"

#include "code.h"
#include "kelmem.h"

#include <cstring>

namespace {

Symbol *rule_being_defined = nullptr;

CodeWord *copy_piece(int from, int to) {
    int words = to - from;
    // An empty or invalid piece becomes no_code(), a shared marker that free_piece must not free.
    if (words <= 0 || !validate_code(code_at(from), words)) return no_code();
    auto *block = static_cast<CodeWord *>(kel_alloc(sizeof(CodeWord) * words));
    if (!block) return no_code();
    std::memcpy(block, code_at(from), sizeof(CodeWord) * words);
    return block;
}

void free_piece(CodeWord *code) {
    if (code && code != no_code()) kel_free(code);
}

} // namespace

void define_rule(Symbol *rule, Symbol *certification, Symbol *justification) {
    rule_being_defined = rule;
    rule->certification = certification;
    rule->justification = justification;
}

void install_rule_code(int condition_start, int action_start) {
    Symbol *r = rule_being_defined;
    if (r && r != nil_symbol()) {
        free_piece(r->rule_condition);
        free_piece(r->rule_action);
        // With condition at 10, action at 14 and the write position at 20, the rule gets 4 and 6
        // words.
        r->rule_condition = copy_piece(condition_start, action_start);
        r->rule_action = copy_piece(action_start, code_write_position());
        r->flags = (r->flags | FLAG_RULE) & ~FLAG_RULE_NOT_LOADED;
    }
    // The buffer is rewound even when no rule was being defined, which discards the code.
    set_code_start(condition_start);
    set_code_write_position(condition_start);
    rule_being_defined = nullptr;
}
