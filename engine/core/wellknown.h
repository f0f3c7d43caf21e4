// Globals of the well-known symbols and of the event procedures, bound by name.
#pragma once

#include "symbol_types.h"

extern Symbol *LHS_FRAME, *RHS_FRAME, *ALL_SYM, *LHS_SYM, *RHS_SYM, *RULE_SYM, *RELATION_SYM;
extern Symbol *AFFIRM_SYM, *KILLEXP_SYM;
extern Symbol *ADDEVENT, *SUBEVENT, *DIVEVENT, *MULTEVENT, *NEGEVENT, *EXPEVENT;
extern Symbol *ANDEVENT, *OREVENT, *NOTEVENT, *CONDEVENT;
extern Symbol *INFEVENT, *RELEVENT, *JUSTEVENT;
extern Symbol *ERROREVENT, *EVENT;
extern Symbol *INTEVENT, *MESSEVENT, *PROMPTEVENT, *UNDEFINED;
extern Symbol *PAGEEVENT, *FIELDEVENT;

// Every global to the nil symbol (before the symbol table exists).
void reset_well_known_symbols();
void bind_well_known_symbols();
void bind_error_events();
void bind_arithmetic_events();
void bind_logical_events();
void bind_inference_events();
void bind_calculator_events();
void bind_page_events();
