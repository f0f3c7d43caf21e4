// The application's script runners: compile and run a script text, or call one script
// procedure with argument values. Either can be entered while a script runs; each saves
// the engine state it changes and puts it back on every exit path.
#pragma once

#include "symbol_types.h"

#include <cstdint>

// 1 while a script runs from a runner or an event delivery.
extern std::int32_t ScriptBusy;
// How many procedure calls of the host (window events, timers and other callbacks, each
// made through CallScriptProcedure) have not yet returned.
int HostCallDepth();

// The number of statements run (definitions count too); 0 after an abort. An abort inside
// an outermost run ends here; inside a nested run it passes to the outermost runner.
int RunScriptText(const char *text, int abort_mode);
// Compiles a text that must be exactly one definition, running nothing; 1 when it was.
int RunDefinitionText(const char *text);
// The procedure's result for a function, YESSYM for anything else, the nil symbol when the
// procedure is no procedure or its body cannot be loaded. The values become the
// procedure's arguments in the order given.
Symbol *CallScriptProcedure(int count, Symbol *procedure, ...);
