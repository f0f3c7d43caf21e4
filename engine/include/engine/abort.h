// Abandoning a running script: a C++ exception that unwinds native and script frames to the
// input loop or to the script runner that started the run.
#pragma once

struct ScriptAbort {};

[[noreturn]] void abort_script_execution();
// How many runs were abandoned since the engine started.
int script_abort_count();
