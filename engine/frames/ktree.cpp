// Rule definitions and the inference walks. The rule stack's bottom answers MUSYM; the
// visited list of the relation search has a bottom pair that no packet matches.
#include "ktree.h"

#include "code.h"
#include "context.h"
#include "contree.h"
#include "convert.h"
#include "errcodes.h"
#include "exec.h"
#include "history.h"
#include "kbcode.h"
#include "kel_string.h"
#include "kelmem.h"
#include "object_stack.h"
#include "slot_lookup.h"
#include "stack.h"
#include "symbol.h"
#include "value.h"
#include "wellknown.h"
#include "wildcard.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// In the relation search, Abort passes up through every level, while a Stop that comes from a
// chain or a nested frame does not end the walk around it. The rule walk uses only GoOn and Stop.
enum class Walk { GoOn, Stop, Abort };

Symbol *rule_stack[rule_stack_limit];
int rule_depth = 0;
// Certainty and justification of the rule being tried. They are set while its condition is
// evaluated, serve as defaults for what its action remembers, and return to nil before the next
// rule.
Symbol *current_certainty = nil_symbol(); // "none" until a rule sets them
Symbol *current_justification = nil_symbol();
long recorded_count = 0;
int inference_nesting = 0;
// The packets on the current search path, each with the side it was searched on; entries are
// pushed and popped like a stack.
std::vector<std::pair<SlotPacket *, Symbol *>> visited;

Symbol *rule_being_defined = nullptr;
int rule_part = RULE_PART_NONE;
bool compiling_rule = false;
Symbol *rule_certainty_default = nullptr;
Symbol *rule_justification_default = nullptr;

Symbol *or_nil(Symbol *s) {
    return s ? s : nil_symbol();
}

// Values handed to a script procedure are released by its return; a temporary the walk still
// needs goes as a copy.
Symbol *pass(Symbol *v) {
    return v->storage == STORAGE_TEMPORARY ? copy_value_with_flags(v) : v;
}

// A function whose source cannot be loaded counts as not callable, so callers fall back as if no
// procedure had been given.
bool callable(Symbol *f) {
    return f != nil_symbol() && f->kind == KIND_FUNCTION && ensure_source_loaded(f);
}

// The result of a procedure call, or nil when it left none.
Symbol *called(Symbol *f, std::initializer_list<Symbol *> args) {
    // The depth before the arguments tells whether the procedure left a result; popping without
    // that check could take a value belonging to the caller.
    int depth = vm_depth();
    for (Symbol *a : args)
        vm_push(a);
    call_procedure(f, static_cast<int>(args.size()));
    return vm_depth() > depth ? vm_pop() : nil_symbol();
}

void drop(Symbol *v) {
    if (v != nil_symbol()) release_value(v);
}

// no_code() stands for an empty piece and is not a block from kel_alloc, so it must not be freed.
void free_piece(CodeWord *code) {
    if (code && code != no_code()) kel_free(code);
}

// Copies the words from `from` up to but not including `to`: 100 and 140 give 40 words. An empty
// range, code that fails validation and a failed allocation all give no_code().
CodeWord *copy_piece(int from, int to) {
    int words = to - from;
    if (words <= 0 || !validate_code(code_at(from), words)) return no_code();
    auto *block = static_cast<CodeWord *>(kel_alloc(sizeof(CodeWord) * words));
    if (!block) return no_code();
    std::memcpy(block, code_at(from), sizeof(CodeWord) * words);
    return block;
}

// Index entries of an earlier definition would name the rule under names its new text may
// no longer mention; they go before the new definition records its own.
void remove_index_entries(Symbol *rule) {
    if (!rule->name) return;
    for (Symbol *index : {LHS_FRAME, RHS_FRAME}) {
        if (index == nil_symbol() || !ensure_frame_loaded(index)) continue;
        // Removal rebalances the tree and frees packets, so the matches are collected first, with
        // their slot names copied, and removed after the walk has ended.
        std::vector<std::pair<std::string, Symbol *>> entries;
        walk_slot_tree(index->slots, [&](SlotPacket *p) {
            if (is_string_type(p->value->type) &&
                kel_strcmp(p->value->value.string, rule->name) == 0)
                entries.emplace_back(p->name, p->value);
        });
        for (auto &[slot, value] : entries)
            remove_slot_value(index, slot.c_str(), value);
    }
}

void push_rule(Symbol *rule) {
    if (rule_depth >= rule_stack_limit) report_fatal_error(rule, nil_symbol(), ERR_RULES_TOO_DEEP);
    rule_stack[rule_depth++] = rule;
}

// The index stores a rule's name, not the rule, so the name is looked up at each use; one that no
// longer leads to a loadable rule gives nil.
Symbol *rule_named_by(SlotPacket *p) {
    if (!is_string_type(p->value->type)) return nil_symbol();
    Symbol *rule = lookup_symbol(p->value->value.string);
    return is_rule_symbol(rule) ? rule : nil_symbol();
}

// What stays the same during one walk. With lhs set, the pattern text is compared with slot names,
// otherwise with the texts of the values.
struct Search {
    Symbol *trace, *object, *result;
    bool all, lhs;
    std::string text;
};

// Rule inference over the index tree.
Walk walk_rule_index(SlotPacket *p, const Search &s, bool right_only) {
    // Visits the left subtree, the packet, the rest of its chain and then the right subtree.
    // right_only marks a chain packet, which has no place in the tree, so both its subtrees are
    // skipped.
    if (p == nil_slot_packet()) return Walk::GoOn;
    if (!right_only && walk_rule_index(p->left, s, false) == Walk::Stop) return Walk::Stop;
    ++inference_nesting;
    Symbol *rule = wildcard_compare(s.text.c_str(), p->name) == 0 ? rule_named_by(p) : nil_symbol();
    if (rule != nil_symbol()) {
        push_rule(rule);
        Symbol *v = evaluate_rule_condition(rule);
        // The caller's trace procedure takes precedence over INFEVENT. The watcher's answer
        // replaces the condition's value, so it can approve or veto the rule; it gets a copy of a
        // temporary value, because the original is dropped right after.
        Symbol *watcher = callable(s.trace)         ? s.trace
                          : event_defined(INFEVENT) ? INFEVENT
                                                    : nil_symbol();
        if (watcher != nil_symbol()) {
            Symbol *answer = called(watcher, {pass(s.object), new_char_value(nullptr, p->name),
                                              p->owner, p->justification, p->certification,
                                              new_int_value(nullptr, 0), YESSYM, rule, pass(v)});
            drop(v);
            v = answer;
        }
        bool stop = false;
        // YESSYM records the rule and fires it, MUSYM records it without firing, AFFIRM_SYM fires
        // it without recording, and other values do neither.
        if (v == YESSYM || v == MUSYM) {
            // What the rule or its condition has set goes before what the index packet carries.
            Symbol *j =
                current_justification != nil_symbol() ? current_justification : p->justification;
            Symbol *c = current_certainty != nil_symbol() ? current_certainty : p->certification;
            add_slot(s.result, p->name, rule, j, p->demon, c);
            ++recorded_count;
        }
        if (v == YESSYM || v == AFFIRM_SYM) {
            fire_rule(rule);
            stop = !s.all;
        }
        drop(v);
        // Cleared only after the action has run, since remember() takes its defaults from here;
        // left in place, they would pass to the next rule.
        current_certainty = current_justification = nil_symbol();
        --rule_depth;
        if (stop) {
            --inference_nesting;
            return Walk::Stop;
        }
    }
    --inference_nesting;
    if (walk_rule_index(p->next, s, true) == Walk::Stop) return Walk::Stop;
    if (!right_only) return walk_rule_index(p->right, s, false);
    return Walk::GoOn;
}

bool seen(SlotPacket *p, Symbol *side) {
    for (auto &pair : visited)
        if (pair.first == p && pair.second == side) return true;
    return false;
}

// A match of the relation search; Stop or Abort when the walk must end there.
Walk handle_match(SlotPacket *p, const Search &s, int depth) {
    // The trace procedure's answer steers the search: NOSYM stops it, KILLEXP_SYM aborts it, and
    // MUSYM leaves the match out. YESSYM or no result records the match under its slot name, and
    // another value gives the name to record it under. Without a trace procedure the match is
    // recorded.
    Symbol *r = nullptr;
    if (callable(s.trace))
        r = called(s.trace, {pass(s.object), new_char_value(nullptr, p->name), p->value,
                             p->justification, p->certification, new_int_value(nullptr, depth)});
    if (r == NOSYM) return Walk::Stop;
    if (r == KILLEXP_SYM) return Walk::Abort;
    if (r != MUSYM) {
        std::string name =
            !r || r == YESSYM || r == nil_symbol() ? std::string(p->name) : text_of_value(r);
        add_slot(s.result, name.c_str(), p->value, p->justification, p->demon, p->certification);
        ++recorded_count;
    }
    if (r) drop(r);
    return s.all ? Walk::GoOn : Walk::Stop;
}

std::string key_of(SlotPacket *p, bool lhs) {
    return lhs ? std::string(p->name) : text_of_value(p->value);
}

// A visit of p: marks (p, side) while it lasts.
struct Visit {
    bool entered = false;
    Visit(SlotPacket *p, const Search &s, int depth) {
        Symbol *side = s.lhs ? YESSYM : NOSYM;
        if (p == nil_slot_packet() || depth > relation_depth_limit || seen(p, side)) return;
        entered = true;
        // The extra place is for the bottom pair that expand() pushes. Once the list is full, a
        // packet is still visited but not marked, and `pushed` keeps the destructor from popping
        // another visit's pair.
        if (visited.size() < visited_limit + 1u)
            visited.emplace_back(p, side);
        else
            pushed = false;
    }
    ~Visit() {
        if (entered && pushed) visited.pop_back();
    }
    bool pushed = true;
};

Walk full_walk(SlotPacket *p, const Search &s, int depth, bool on_chain);

Walk exact_walk(SlotPacket *p, const Search &s, int depth) {
    Visit visit(p, s, depth);
    if (!visit.entered) return Walk::GoOn;
    // Only searches by slot name come here, so the key order is the tree's own order and one
    // comparison decides which subtree to descend into.
    int order = kel_strcmp(s.text.c_str(), key_of(p, s.lhs).c_str());
    if (order == 0) {
        Walk w = handle_match(p, s, depth);
        if (w != Walk::GoOn) return w;
        for (SlotPacket *v = p->next; v != nil_slot_packet(); v = v->next)
            if (full_walk(v, s, depth, true) == Walk::Abort) return Walk::Abort;
        return Walk::GoOn;
    }
    return exact_walk(order > 0 ? p->right : p->left, s, depth);
}

// Walks in slot-name order. When searching by value it also enters the slots of a value that is
// itself a frame, one level deeper, before going on along the chain.
Walk full_walk(SlotPacket *p, const Search &s, int depth, bool on_chain) {
    Visit visit(p, s, depth);
    if (!visit.entered) return Walk::GoOn;
    if (!on_chain) {
        Walk left = full_walk(p->left, s, depth, false);
        if (left != Walk::GoOn) return left;
    }
    // Result for a chain packet with nothing after it. The callers that walk a chain act only on
    // Abort, so this Stop does not end their walk.
    Walk last = Walk::Stop;
    bool any = false;
    if (wildcard_compare(s.text.c_str(), key_of(p, s.lhs).c_str()) == 0) {
        Walk w = handle_match(p, s, depth);
        if (w != Walk::GoOn) return w;
    }
    if (!s.lhs && p->value->slots != nil_slot_packet() && ensure_frame_loaded(p->value)) {
        last = full_walk(p->value->slots, s, depth + 1, false);
        any = true;
        if (last == Walk::Abort) return last;
    }
    if (p->next != nil_slot_packet()) {
        last = full_walk(p->next, s, depth, true);
        any = true;
        if (last == Walk::Abort) return last;
    }
    if (!on_chain) return full_walk(p->right, s, depth, false);
    return any ? last : Walk::Stop;
}

void search_relation(SlotPacket *root, const Search &s) {
    std::size_t k = s.text.find_first_of("*?");
    bool wildcard = k != std::string::npos;
    if (!wildcard)
        k = s.text.size();
    else
        ++k; // 1-based position of the wildcard
    // The tree is ordered by slot name, so descending by comparison works only for names, and only
    // when the pattern does not begin with a wildcard. Other searches must walk the whole tree.
    if (k != 1 && s.lhs) {
        if (!wildcard) {
            exact_walk(root, s, 0);
            return;
        }
        // Number of bytes before the wildcard: for "ab*", k is 3 and n is 2. The descent ends at
        // the topmost name beginning with "ab"; by the tree's order, all other such names lie
        // below it, so walking that subtree is enough.
        long n = static_cast<long>(k) - 1;
        SlotPacket *p = root;
        while (p != nil_slot_packet()) {
            int order = kel_strncmp(s.text.c_str(), p->name, n);
            if (order == 0) break;
            p = order < 0 ? p->left : p->right;
        }
        if (p != nil_slot_packet()) full_walk(p, s, 0, false);
        return;
    }
    full_walk(root, s, 0, false);
}

// Tells the trace procedure that a walk begins (-1) or has ended (-2), in the argument position
// where a match passes 0 or its depth. Rule mode passes the same nine arguments as a rule's own
// report, taken from the root packet.
Symbol *notice(Symbol *trace, bool rule_mode, Symbol *object, Symbol *pattern, SlotPacket *root,
               bool lhs, bool all, int which) {
    if (!callable(trace)) return nil_symbol();
    Symbol *side = lhs ? YESSYM : NOSYM;
    if (rule_mode)
        return called(trace, {pass(object), new_char_value(nullptr, root->name),
                              or_nil(root->owner), or_nil(root->justification), NOSYM,
                              new_int_value(nullptr, which), side, or_nil(root->value), NOSYM});
    return called(trace, {pass(object), pass(pattern), side, all ? YESSYM : NOSYM, NOSYM,
                          new_int_value(nullptr, which)});
}

// Runs a piece from within other running code: the program counter is put back and the stop flag
// cleared, so that the code around it can go on.
void run_code(CodeWord *code) {
    CodeWord *pc = vm_pc();
    vm_run(code);
    vm_set_pc(pc);
    vm_set_stop(false);
}

} // namespace

// Begins a definition. Compiling the rule then calls note_rule_keyword and record_rule_reference,
// and install_rule_code ends it. The defaults must be set first, because each index entry recorded
// on the way carries them.
void define_rule(Symbol *rule, Symbol *certification, Symbol *justification) {
    ensure_rule_loaded(rule);
    remove_index_entries(rule);
    rule_being_defined = rule;
    // Without its own values, a rule is certain (YESSYM) and is its own justification.
    rule_certainty_default = certification == nil_symbol() ? YESSYM : certification;
    rule_justification_default = justification == nil_symbol() ? rule : justification;
    rule->certification = rule_certainty_default;
    rule->justification = rule_justification_default;
    rule->flags |= FLAG_CERTIFICATION | FLAG_JUSTIFICATION;
    compiling_rule = true;
    rule_part = RULE_PART_NONE;
}

// Moves the compiled rule out of the code area. With starts 100 and 140 and the write position at
// 165, the condition gets 40 words and the action 25.
void install_rule_code(int condition_start, int action_start) {
    Symbol *r = rule_being_defined;
    if (r && r != nil_symbol()) {
        free_piece(r->rule_condition);
        free_piece(r->rule_action);
        if (r->flags & FLAG_SOURCE) {
            kel_free(r->source);
            r->source = nullptr;
            r->flags &= ~FLAG_SOURCE;
        }
        r->rule_condition = copy_piece(condition_start, action_start);
        r->rule_action = copy_piece(action_start, code_write_position());
        r->flags = (r->flags | FLAG_RULE) & ~(FLAG_RULE_NOT_LOADED | FLAG_NATIVE);
    }
    // The area is handed back for the next compilation, which is possible only because both pieces
    // were copied out before. This happens even when no rule was being defined.
    set_code_start(condition_start);
    set_code_write_position(condition_start);
    rule_being_defined = nullptr;
    rule_part = RULE_PART_NONE;
    compiling_rule = false;
}

void note_rule_keyword(int token) {
    if (!compiling_rule) return;
    // The condition's token counts only before a part has begun, so meeting it again later does
    // not turn an action back into a condition.
    if (token == 281 && rule_part == RULE_PART_NONE)
        rule_part = RULE_PART_CONDITION;
    else if (token == 343)
        rule_part = RULE_PART_ACTION;
}

// Files the rule under each symbol it mentions: when the condition of rule r1 mentions colour,
// slot "colour" of LHS_FRAME gets the value "r1". A second mention merges with the first in
// add_slot. Symbols without a name are filed under their text.
void record_rule_reference(Symbol *s) {
    if (!compiling_rule || rule_part == RULE_PART_NONE || !rule_being_defined || s == nil_symbol())
        return;
    bool indexed = s->kind == KIND_VALUE || s->kind == KIND_UNDEFINED || s->kind == KIND_FUNCTION ||
                   (s->kind >= KIND_BUILTIN0 && s->kind <= KIND_BUILTIN4);
    if (!indexed) return;
    std::string name = s->name ? std::string(s->name) : text_of_value(s);
    Symbol *entry = find_or_make_constant(KIND_VALUE, TYPE_CHAR, 0, rule_being_defined->name);
    Symbol *index = rule_part == RULE_PART_CONDITION ? LHS_FRAME : RHS_FRAME;
    if (index == nil_symbol() || name.empty()) return;
    add_slot(index, name.c_str(), entry, rule_justification_default, MUSYM, rule_certainty_default);
}

void reset_inference_state() {
    rule_depth = 0;
    rule_being_defined = nullptr;
    rule_part = RULE_PART_NONE;
    compiling_rule = false;
    visited.clear();
    current_certainty = current_justification = nil_symbol();
}

// The load is tried only for a symbol flagged as a rule, and one whose definition cannot be loaded
// is not treated as a rule.
bool is_rule_symbol(Symbol *s) {
    return s != nil_symbol() && (s->flags & (FLAG_RULE | FLAG_RULE_NOT_LOADED)) &&
           ensure_rule_loaded(s);
}

Symbol *evaluate_rule_condition(Symbol *r) {
    // The rule's own certainty and justification are set before its code runs; those attached to
    // the resulting value then replace them. A condition that leaves no value counts as MUSYM.
    if (r->flags & FLAG_CERTIFICATION) current_certainty = r->certification;
    if (r->flags & FLAG_JUSTIFICATION) current_justification = r->justification;
    int depth = vm_depth();
    run_code(r->rule_condition);
    Symbol *v = vm_depth() > depth ? vm_pop() : MUSYM;
    if (v->flags & FLAG_CERTIFICATION) current_certainty = v->certification;
    if (v->flags & FLAG_JUSTIFICATION) current_justification = v->justification;
    return v;
}

int fire_rule(Symbol *r) {
    int depth = vm_depth();
    run_code(r->rule_action);
    // An action has no result, so whatever it left on the stack is released, down to the depth
    // before it ran.
    while (vm_depth() > depth)
        release_value(vm_pop());
    return 1;
}

// Runs one search and answers with a new integer symbol: its value is the number of matches
// recorded, and its slots hold them. It takes over its arguments and releases them at the end. A
// side other than RHS_SYM means the left.
Symbol *expand(Symbol *trace, Symbol *object, Symbol *pattern, Symbol *goal, Symbol *kind,
               Symbol *side, Symbol *all) {
    Symbol *result = new_int_value(nullptr, 0);
    bool all_flag = all == ALL_SYM, rule_mode = kind == RULE_SYM, lhs = side != RHS_SYM;
    bool own_goal = goal == nil_symbol();
    // With no goal given, rules are searched through the index frame of the chosen side and
    // relations in the object itself.
    if (own_goal) goal = rule_mode ? (lhs ? LHS_FRAME : RHS_FRAME) : object;
    bi_push_object(object);
    ensure_frame_loaded(object);
    // A trace procedure or a rule's action may start another search, which counts its own matches,
    // so the outer count is set aside and put back.
    long saved_count = recorded_count;
    recorded_count = 0;
    if (ensure_frame_loaded(goal)) {
        SlotPacket *root = goal->slots;
        drop(notice(trace, rule_mode, object, pattern, root, lhs, all_flag, -1));
        Search s{trace, object, result, all_flag, lhs, text_of_value(pattern)};
        if (rule_mode) {
            walk_rule_index(root, s, false);
        } else {
            visited.emplace_back(nil_slot_packet(), nil_symbol());
            search_relation(root, s);
            visited.pop_back();
        }
        // Actions that ran during the walk may have added or removed slots of the goal, so the
        // tree may have another root by now.
        if (rule_mode) root = goal->slots;
        drop(notice(trace, rule_mode, object, pattern, root, lhs, all_flag, -2));
    }
    bi_pop_current_object();
    for (Symbol *v : {trace, object, pattern, kind, side, all})
        drop(v);
    // A goal chosen here is an index frame or the object, and a goal equal to the object was
    // released in the loop above.
    if (!own_goal && goal != object) drop(goal);
    result->value.integer = static_cast<std::int32_t>(recorded_count);
    recorded_count = saved_count;
    return result;
}

Symbol *remember(Symbol *demon, Symbol *j, Symbol *c, Symbol *value, Symbol *slot, Symbol *object) {
    Symbol *frame = object == nil_symbol() ? current_object() : object;
    // An omitted justification comes from the rule being tried, then from the innermost rule on
    // the stack, then is MUSYM. An omitted certainty comes from the rule being tried or is YESSYM.
    if (j == nil_symbol())
        j = current_justification != nil_symbol() ? current_justification
            : rule_depth                          ? rule_stack[rule_depth - 1]
                                                  : MUSYM;
    if (c == nil_symbol()) c = current_certainty != nil_symbol() ? current_certainty : YESSYM;
    ensure_frame_loaded(frame);
    int stored = add_slot(frame, text_of_value(slot).c_str(), value, j,
                          demon == nil_symbol() ? MUSYM : demon, c);
    // NOSYM when nothing was stored, for instance because the allow list refused the value;
    // otherwise the justification, or YESSYM when that is unknown. The copy must be made before
    // the loop drops j.
    Symbol *answer = !stored ? NOSYM : j == MUSYM ? YESSYM : copy_value_with_flags(j);
    for (Symbol *v : {demon, j, c, value, slot, object})
        drop(v);
    return answer;
}

// The value serves as a wildcard pattern and one call removes one value: with "red" and then
// "rose" in the slot, "r*" removes "red" and answers YESSYM.
Symbol *forget(Symbol *value, Symbol *slot, Symbol *object) {
    Symbol *frame = object == nil_symbol() ? current_object() : object;
    Symbol *answer = NOSYM;
    if (ensure_frame_loaded(frame)) {
        answer = remove_slot_value(frame, text_of_value(slot).c_str(), value) ? YESSYM : NOSYM;
        if (frame->slots == nil_slot_packet())
            frame->flags &= ~(FLAG_SLOTS | FLAG_SLOTS_NOT_LOADED);
    } else {
        frame->flags &= ~(FLAG_SLOTS | FLAG_SLOTS_NOT_LOADED);
    }
    for (Symbol *v : {value, slot, object})
        drop(v);
    return answer;
}

Symbol *justify(Symbol *x) {
    Symbol *target = x == nil_symbol() ? current_object() : x;
    Symbol *answer = MUSYM;
    if ((target->flags & FLAG_JUSTIFICATION) && target->justification != nil_symbol()) {
        Symbol *j = target->justification;
        // JUSTEVENT may turn the stored justification into another answer and gets copies, so the
        // target keeps its own. Without the event, the stored symbol itself is the answer.
        if (event_defined(JUSTEVENT)) {
            int depth = vm_depth();
            call_function(2, JUSTEVENT, copy_value_with_flags(j), copy_value_with_flags(target));
            answer = vm_depth() > depth ? vm_pop() : MUSYM;
        } else {
            answer = j;
        }
    }
    // A symbol may be its own justification, as a rule is by default; it is then the answer and
    // must not be released.
    if (answer != x) drop(x);
    return answer;
}

Symbol *bi_current_rule() {
    return rule_depth ? rule_stack[rule_depth - 1] : MUSYM;
}

// Reads the slot and, when it has no value, lets the RELEVENT procedure supply one. MUSYM is the
// answer when the object is unknown, no such procedure is defined or it leaves no result.
Symbol *bi_get_target(Symbol *object, Symbol *slot) {
    if (object == MUSYM) return MUSYM;
    Symbol *v = KelGetAttr(object, text_of_value(slot).c_str());
    if (v && v != nil_symbol()) return v;
    if (!event_defined(RELEVENT)) return MUSYM;
    int depth = vm_depth();
    call_function(2, RELEVENT, pass(slot), pass(object));
    return vm_depth() > depth ? vm_pop() : MUSYM;
}

// Operands come off in reverse order, so trace was pushed last and `all` first. Each pop has its
// own declarator, which fixes their order; as arguments of one call they could run in any order.
void exec_exprel() {
    Symbol *trace = vm_pop(), *object = vm_pop(), *pattern = vm_pop(), *goal = vm_pop();
    Symbol *kind = vm_pop(), *side = vm_pop(), *all = vm_pop();
    vm_push(expand(trace, object, pattern, goal, kind, side, all));
}

// The object was pushed first and the demon last; remember() releases all six, and only its answer
// goes back on the stack.
void exec_remrel() {
    Symbol *demon = vm_pop(), *j = vm_pop(), *c = vm_pop(), *value = vm_pop(), *slot = vm_pop();
    Symbol *object = vm_pop();
    vm_push(remember(demon, j, c, value, slot, object));
}

void exec_fgtrel() {
    Symbol *value = vm_pop(), *slot = vm_pop(), *object = vm_pop();
    vm_push(forget(value, slot, object));
}

void exec_justinst() {
    vm_push(justify(vm_pop()));
}
