// On-demand loading of a symbol's parts from the current knowledge base. Without a
// knowledge base only what is in memory counts: a part marked "not loaded" is unavailable.
#pragma once

#include "symbol_types.h"

// True when the procedure's body (or a native function) is available to run.
bool ensure_source_loaded(Symbol *s);
void ensure_attach_loaded(Symbol *s);
void ensure_allow_loaded(Symbol *s);
// True when the frame has a slot tree after loading.
bool ensure_frame_loaded(Symbol *s);
