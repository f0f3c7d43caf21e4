// kelrun: runs script text through the engine from a file or standard input and writes the
// engine's console output to standard output. Exits 1 when a run was abandoned by a fatal
// error, 2 when the engine cannot start or the script file cannot be read.
#pragma once

// The driver's whole run; `register_more` (may be null) binds further built-ins once the
// engine has started, so that scripts calling a program's own built-ins compile.
int kelrun_main(int argc, char **argv, void (*register_more)());
