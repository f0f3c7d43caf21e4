// Engine start: global set-up, the message file, the predefined variables and the binding of
// the well-known symbols.
#pragma once

void init_engine_globals();
// 1 on success; 0 (after a message on standard error) when the message file cannot be opened.
int engine_start(int argc, char **argv);
void define_predefined_variables();
