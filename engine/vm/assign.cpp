/*
 * Carries out assignments and variable references for the virtual machine, together with the
 * demons and events that may step in. The exec functions take operands from the stack and from the
 * code words at the program counter, and push one result. An assigned value passes its own lhs
 * demon, the target's rhs demon and the target's allow list before it is stored. A demon may hand
 * back another symbol; pointer comparison then tells which one has to be released. Demons and
 * event functions run as nested calls, and the stack depth before and after shows whether they
 * left a value.
 */
#include "assign.h"

#include "code.h"
#include "context.h"
#include "contree.h"
#include "convert.h"
#include "debug.h"
#include "errcodes.h"
#include "exec.h"
#include "history.h"
#include "kbcode.h"
#include "kelmath.h"
#include "kelmem.h"
#include "memalc.h"
#include "opcodes.h"
#include "space.h"
#include "stack.h"
#include "symbol.h"
#include "value.h"
#include "wellknown.h"

namespace {

// One description per kind lets run_demon and exec_attach serve all four. The member pointer
// selects the field of the symbol that holds the demon, and the flag says whether that field
// counts.
struct DemonKind {
    std::uint32_t flag;
    Symbol *Symbol::*demon;
    int full_error;
    int call_kind; // as the trace shows the call
};

const DemonKind lhs_kind = {FLAG_LHS_DEMON, &Symbol::lhs_demon, ERR_CALL_STACK_FULL_LHS_DEMON,
                            CALL_LHS_RULE};
const DemonKind rhs_kind = {FLAG_RHS_DEMON, &Symbol::rhs_demon, ERR_CALL_STACK_FULL_RHS_DEMON,
                            CALL_RHS_RULE};
const DemonKind input_kind = {FLAG_INPUT_DEMON, &Symbol::input_demon,
                              ERR_CALL_STACK_FULL_INPUT_DEMON, CALL_INPUT_RULE};
const DemonKind output_kind = {FLAG_OUTPUT_DEMON, &Symbol::output_demon,
                               ERR_CALL_STACK_FULL_OUTPUT_DEMON, CALL_OUTPUT_RULE};

// Runs owner's demon with copies of the arguments; answers the demon's value or nullptr
// when the owner has no such demon.
Symbol *run_demon(const DemonKind &kind, Symbol *owner, Symbol *first, Symbol *second) {
    if (!may_have_demon(owner, kind.flag)) return nullptr;
    ensure_attach_loaded(owner);
    // The flag is read again after loading, and only this second test decides whether there is a
    // demon to run.
    if (!(owner->flags & kind.flag)) return nullptr;
    Symbol *demon = owner->*kind.demon;
    int n = second ? 2 : 1;
    if (call_depth() >= call_stack_capacity)
        report_fatal_error(demon, nil_symbol(), kind.full_error);
    // The depth is noted before the arguments are pushed. A demon that leaves nothing above it
    // answers nil, which callers can tell from the nullptr of an owner without a demon.
    int depth = vm_depth();
    vm_push(copy_value_with_flags(first));
    if (second) vm_push(copy_value_with_flags(second));
    call_procedure(demon, n, kind.call_kind);
    return vm_depth() > depth ? vm_pop() : nil_symbol();
}

// No demon means consent. An answer that exists is released here, so it must not be used
// afterwards.
bool answered_yes(Symbol *answer) {
    if (!answer) return true;
    bool yes = is_logical_text(answer, "yes");
    release_value(answer);
    return yes;
}

// Two code words follow the instruction: the demon's number and the variable's. The nil symbol as
// demon detaches, and detaching where nothing is attached answers NOSYM.
void exec_attach(const DemonKind &kind) {
    Symbol *demon = symbol_by_number(vm_pc()[0]);
    Symbol *variable = symbol_by_number(vm_pc()[1]);
    vm_set_pc(vm_pc() + 2);
    ensure_attach_loaded(variable);
    if (!(variable->flags & kind.flag) && demon == nil_symbol()) {
        vm_push(NOSYM);
        return;
    }
    // Field and flag change together, because run_demon follows the field whenever the flag is
    // set.
    variable->*kind.demon = demon;
    if (demon != nil_symbol())
        variable->flags |= kind.flag;
    else
        variable->flags &= ~kind.flag;
    vm_push(YESSYM);
}

// store_value for a temporary text about to be released: its text moves instead of being
// copied.
void move_text(Symbol *target, Symbol *w) {
    note_value_change(target);
    // The old text has to be freed while the target's type still tells that it is a string.
    if (target->kind == KIND_VALUE && is_string_type(target->type)) kel_free(target->value.string);
    target->type = w->type;
    target->value.string = w->value.string;
    // Clearing the pointer leaves the target as sole owner, so releasing w later cannot free the
    // moved text.
    w->value.string = nullptr;
    target->kind = KIND_VALUE;
}

} // namespace

// Without a demon the same pointer comes back, which is how callers see that nothing was replaced.
Symbol *run_lhs_demon(Symbol *owner, Symbol *value) {
    Symbol *answer = run_demon(lhs_kind, owner, value, owner);
    return answer ? answer : value;
}

Symbol *run_rhs_demon(Symbol *owner, Symbol *value) {
    Symbol *answer = run_demon(rhs_kind, owner, value, owner);
    return answer ? answer : value;
}

bool run_input_demon(Symbol *variable, Symbol *value) {
    return answered_yes(run_demon(input_kind, variable, value, nullptr));
}

bool run_output_demon(Symbol *variable, Symbol *value) {
    return answered_yes(run_demon(output_kind, variable, value, nullptr));
}

bool value_allowed(Symbol *t, Symbol *v) {
    if (without_allow_list(t)) return true;
    ensure_allow_loaded(t);
    // An empty list or ALLOW_NONE restricts nothing.
    if (t->allow_list == nil_list_cell() || t->allow_mode == ALLOW_NONE) return true;
    bool matched = false;
    suppress_events();
    for (ListCell *c = t->allow_list; c != nil_list_cell() && !matched; c = c->next)
        matched = values_equal(c->value, copy_value_with_flags(v)) == YESSYM;
    allow_events();
    // ALLOW_ONLY makes the list the permitted values, other modes the forbidden ones. With 1 and 2
    // listed, the value 2 passes under ALLOW_ONLY and is refused otherwise.
    return t->allow_mode == ALLOW_ONLY ? matched : !matched;
}

Symbol *assign_value(Symbol *target, Symbol *value) {
    if (target->kind != KIND_VALUE && target->kind != KIND_UNDEFINED)
        report_fatal_error(target, value, ERR_NOT_A_VARIABLE);
    if (is_protected_target(target)) report_fatal_error(target, value, ERR_CONSTANT_ASSIGNMENT);
    // A temporary target keeps its content: the error is reported and the value goes back before
    // any demon has run.
    if (target->storage == STORAGE_TEMPORARY) {
        report_error(target, value, ERR_TEMPORARY_ASSIGNMENT, 2);
        return value;
    }
    Symbol *v = may_have_demon(value, FLAG_LHS_DEMON) ? run_lhs_demon(value, value) : value;
    // The original is released only if the demon supplied another symbol; otherwise v is that same
    // symbol and still needed.
    if (v != value) release_value(value);
    Symbol *w = may_have_demon(target, FLAG_RHS_DEMON) ? run_rhs_demon(target, v) : v;
    if (w != v) release_value(v);
    // A refused value is not stored, yet it is still returned, so the caller gets the value as the
    // demons left it either way.
    if (without_allow_list(target) || value_allowed(target, w)) {
        store_value(target, w);
        carry_marks(target, w);
    }
    return w;
}

Symbol *resolve_undefined(Symbol *s) {
    if (s->kind != KIND_UNDEFINED) return s;
    if (event_defined(UNDEFINED)) {
        int depth = vm_depth();
        call_function(1, UNDEFINED, s);
        Symbol *answer = vm_depth() > depth ? vm_pop() : nil_symbol();
        // A nil answer is not stored; the variable then goes through the check below like one for
        // which no event is defined.
        if (answer != nil_symbol()) {
            store_value(s, answer);
            release_value(answer);
            return s;
        }
    } else {
        report_error(s, nil_symbol(), ERR_UNDEFINED_VARIABLE, 3);
    }
    // Tested again because the event function may have given the variable a value itself. If it is
    // still undefined it becomes the integer 0, so callers go on with a usable value.
    if (s->kind == KIND_UNDEFINED) {
        if (is_string_type(s->type)) kel_free(s->value.string);
        s->kind = KIND_VALUE;
        s->type = TYPE_INT;
        s->value.integer = 0;
    }
    return s;
}

Symbol *resolve_symref(Symbol *s) {
    if (s->kind == KIND_UNDEFINED) {
        if (event_defined(UNDEFINED)) {
            resolve_undefined(s);
        } else {
            // Without an UNDEFINED event the symbol takes its own name as text: a reference to an
            // undefined colour yields "colour". The text is a copy, so it can be freed apart from
            // the name.
            if (is_string_type(s->type)) kel_free(s->value.string);
            s->kind = KIND_VALUE;
            s->type = TYPE_CHAR;
            s->value.string = kel_strdup(s->name);
        }
    }
    Symbol *v = run_lhs_demon(s, s);
    // Only a temporary that the demon replaced is released; a lasting variable stays.
    if (v != s && s->storage == STORAGE_TEMPORARY) release_value(s);
    return v;
}

Symbol *replace_frame_slots(Symbol *target, Symbol *source) {
    // Must come first: for one and the same frame, freeing the target's slots would destroy the
    // source.
    if (target == source) return source;
    free_slot_tree(target->slots);
    // The target is a valid empty frame before anything is copied, and it stays empty when the
    // source has no frame to load.
    target->slots = nil_slot_packet();
    target->flags &= ~FLAG_SLOTS;
    if (ensure_frame_loaded(source)) copy_slot_tree_into_frame(target, source->slots);
    if (target->storage == STORAGE_TEMPORARY && target != source) release_value(target);
    return source;
}

void exec_assign() {
    Symbol *value, *target;
    vm_pop_pair(value, target);
    // As a statement, the value an assignment hands back is released by the next instruction:
    // when no demon, allow list or step hook has a say, a temporary text moves into the
    // variable instead of being copied.
    if (is_string_type(value->type) && value->storage == STORAGE_TEMPORARY &&
        *vm_pc() == OP_POPFREE && !vm_stepping() && !may_have_demon(value, FLAG_LHS_DEMON) &&
        assignment_stores_plainly(target)) {
        move_text(target, value);
        carry_marks(target, value);
        // The temporary, now without its text, is still pushed, because OP_POPFREE takes a value
        // from the stack.
        vm_push(value);
        return;
    }
    vm_push(assign_value(target, value));
}

void exec_cassign() {
    // The target lies on top of the stack and the source below it, so the order of the two pops
    // matters.
    Symbol *target = vm_pop();
    Symbol *source = vm_pop();
    vm_push(replace_frame_slots(target, source));
}

void exec_varref() {
    Symbol *s = symbol_by_number(*vm_pc());
    vm_set_pc(vm_pc() + 1);
    vm_push(s->kind == KIND_UNDEFINED ? resolve_undefined(s) : s);
}

void exec_symref() {
    Symbol *s = symbol_by_number(*vm_pc());
    vm_set_pc(vm_pc() + 1);
    vm_push(resolve_symref(s));
}

void exec_inpattach() {
    exec_attach(input_kind);
}
void exec_outattach() {
    exec_attach(output_kind);
}
void exec_lhsattach() {
    exec_attach(lhs_kind);
}
void exec_rhsattach() {
    exec_attach(rhs_kind);
}

void exec_indirect() {
    // The base is the instruction word itself. The argument count and the skip distance follow it,
    // and the code for the arguments starts at base + 3. The skip counts from the base: with base
    // 100 and skip 12, execution goes on at 112.
    CodeWord *base = vm_pc() - 1;
    int n = vm_pc()[0];
    CodeWord skip = vm_pc()[1];
    Symbol *v = vm_pop();
    char *name = value_to_string(v);
    Symbol *answer;
    if (!is_valid_symbol_name(name)) {
        // The name is freed, the program counter moved on and a result pushed before the error is
        // reported, so none of this depends on the report returning.
        kel_free(name);
        vm_set_pc(base + skip);
        vm_push(NOSYM);
        report_fatal_error(v, nil_symbol(), ERR_INDIRECT_NAME);
    }
    Symbol *s = lookup_symbol(name);
    if (s == nil_symbol()) {
        // An unknown name becomes a new variable holding the very value that named it, so the text
        // "colour" creates colour with the value "colour".
        s = define_symbol(name, KIND_VALUE, v->type, numeric_value(v),
                          is_string_type(v->type) ? v->value.string : nullptr);
    }
    kel_free(name);
    if (s->kind == KIND_COMMAND || s->kind == KIND_FUNCTION) {
        // Noted before the argument code runs, so that afterwards only a value left by the
        // function lies above it.
        int depth = vm_depth();
        if (n > 0) vm_run(base + 3);
        vm_set_stop(false);
        call_procedure(s, n);
        answer = s;
        // A command answers with its own symbol, a function with its result, or with NOSYM if it
        // left none.
        if (s->kind == KIND_FUNCTION) answer = vm_depth() > depth ? vm_pop() : NOSYM;
    } else {
        answer = resolve_undefined(s);
    }
    // The argument run and the call may have moved the program counter, so it is set from the base
    // again.
    vm_set_pc(base + skip);
    // Released this late because defining a new symbol still reads the type and text of v.
    release_value(v);
    vm_push(answer);
}
