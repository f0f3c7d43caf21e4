/*
 * Ties global symbol pointers to names in the symbol table, through small tables that pair a name
 * with the address of its pointer. Resetting points all of them at the nil symbol; binding looks
 * the names up and loads the source of what it finds, so a missing name ends as the nil symbol,
 * not null. Each group is bound by its own function, and the error events follow a separate path
 * that can keep an earlier binding. The pointers do not own their symbols and follow the table
 * only when bound again.
 */
#include "wellknown.h"

#include "convert.h"
#include "kbcode.h"
#include "object_stack.h"
#include "symbol.h"

#include <cstdlib>

#include <initializer_list>
#include <iterator>

extern "C" {
Symbol *YESSYM = nullptr;
Symbol *NOSYM = nullptr;
Symbol *MUSYM = nullptr;
}

// Static storage starts these as null, which is not the nil symbol, so comparing with nil_symbol()
// tells something only after a reset or a bind.
Symbol *LHS_FRAME, *RHS_FRAME, *ALL_SYM, *LHS_SYM, *RHS_SYM, *RULE_SYM, *RELATION_SYM;
Symbol *AFFIRM_SYM, *KILLEXP_SYM;
Symbol *ADDEVENT, *SUBEVENT, *DIVEVENT, *MULTEVENT, *NEGEVENT, *EXPEVENT;
Symbol *ANDEVENT, *OREVENT, *NOTEVENT, *CONDEVENT;
Symbol *INFEVENT, *RELEVENT, *JUSTEVENT;
Symbol *ERROREVENT, *EVENT;
Symbol *INTEVENT, *MESSEVENT, *PROMPTEVENT, *UNDEFINED;
Symbol *PAGEEVENT, *FIELDEVENT;

namespace {

// Holds the address of the global, so the tables can be const while the pointers they name change.
struct Binding {
    const char *name;
    Symbol **global;
};

const Binding well_known[] = {
    {"lhs_frame", &LHS_FRAME},   {"rhs_frame", &RHS_FRAME}, {"all", &ALL_SYM},
    {"lhs", &LHS_SYM},           {"rhs", &RHS_SYM},         {"rule", &RULE_SYM},
    {"relation", &RELATION_SYM}, {"yes", &YESSYM},          {"no", &NOSYM},
    {"unknown", &MUSYM},         {"affirm", &AFFIRM_SYM},   {"killexp", &KILLEXP_SYM},
};
const Binding error_events[] = {{"ERROREVENT", &ERROREVENT}, {"EVENT", &EVENT}};
const Binding arithmetic_events[] = {{"ADDEVENT", &ADDEVENT}, {"SUBEVENT", &SUBEVENT},
                                     {"DIVEVENT", &DIVEVENT}, {"MULTEVENT", &MULTEVENT},
                                     {"NEGEVENT", &NEGEVENT}, {"EXPEVENT", &EXPEVENT}};
const Binding logical_events[] = {{"ANDEVENT", &ANDEVENT},
                                  {"OREVENT", &OREVENT},
                                  {"NOTEVENT", &NOTEVENT},
                                  {"CONDEVENT", &CONDEVENT}};
const Binding inference_events[] = {
    {"INFEVENT", &INFEVENT}, {"RELEVENT", &RELEVENT}, {"JUSTEVENT", &JUSTEVENT}};
const Binding calculator_events[] = {{"INTEVENT", &INTEVENT},
                                     {"MESSEVENT", &MESSEVENT},
                                     {"PROMPTEVENT", &PROMPTEVENT},
                                     {"UNDEFINED", &UNDEFINED}};
const Binding page_events[] = {{"PAGEEVENT", &PAGEEVENT}, {"FIELDEVENT", &FIELDEVENT}};

// The global is set before its source is loaded, so code that runs during loading sees this entry
// and the earlier ones bound, the later ones not yet. The answer of the load is not used: the new
// symbol stays bound either way.
template <std::size_t N> void bind(const Binding (&table)[N]) {
    for (const Binding &b : table) {
        *b.global = lookup_symbol(b.name);
        if (*b.global != nil_symbol()) ensure_source_loaded(*b.global);
    }
}

template <std::size_t N> void reset(const Binding (&table)[N]) {
    for (const Binding &b : table)
        *b.global = nil_symbol();
}

} // namespace

// Only the pointers change; flags that binding set on the symbols stay on them.
void reset_well_known_symbols() {
    reset(well_known);
    reset(error_events);
    reset(arithmetic_events);
    reset(logical_events);
    reset(inference_events);
    reset(calculator_events);
    reset(page_events);
}

void bind_well_known_symbols() {
    bind(well_known);
    // This runs after bind because it reads the globals just set. is_logical tests this flag, and
    // the nil symbol is skipped because it is shared and must not count as logical.
    for (Symbol *logical : {YESSYM, NOSYM, MUSYM})
        if (logical != nil_symbol()) logical->flags |= FLAG_LOGICAL;
    if (RHS_FRAME != nil_symbol()) RHS_FRAME->flags |= FLAG_SLOTS_NOT_LOADED;
    if (LHS_FRAME != nil_symbol()) LHS_FRAME->flags |= FLAG_SLOTS_NOT_LOADED;
    // Reseeds the process-wide generator, so std::rand starts a new sequence at each binding.
    std::srand(static_cast<unsigned>(time_text_to_seconds("")));
    bi_shift_object(MUSYM);
}

// The error procedures come from the knowledge base that is being opened, so none of its code
// may run before they are bound: reports raised while they load go to the engine's own
// reporter, and one that does not load leaves the binding that was in force.
void bind_error_events() {
    // The old bindings are kept aside for a load that fails.
    Symbol *before[std::size(error_events)], *bound[std::size(error_events)];
    for (std::size_t i = 0; i < std::size(error_events); ++i) {
        before[i] = *error_events[i].global;
        *error_events[i].global = nil_symbol();
    }
    for (std::size_t i = 0; i < std::size(error_events); ++i) {
        Symbol *s = lookup_symbol(error_events[i].name);
        // A missing name gives the nil symbol, not the old binding; only a failed load falls back.
        // If EVENT is undefined and ERROREVENT fails to load, EVENT becomes nil and ERROREVENT
        // keeps what it had.
        bound[i] = s == nil_symbol() || ensure_source_loaded(s) ? s : before[i];
    }
    // Published together, once both loads are over.
    for (std::size_t i = 0; i < std::size(error_events); ++i)
        *error_events[i].global = bound[i];
}
void bind_arithmetic_events() {
    bind(arithmetic_events);
}
void bind_logical_events() {
    bind(logical_events);
}
void bind_inference_events() {
    bind(inference_events);
}
void bind_calculator_events() {
    bind(calculator_events);
}
void bind_page_events() {
    bind(page_events);
}
