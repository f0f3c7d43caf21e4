// File, environment and shell built-ins: running script files, reading a file into a text
// value, writing a text value to a file, the environment, and piping text through a shell
// command. File names pass the output border before they reach the system.
#pragma once

#include "symbol_types.h"

#include <string>

// The name to_file writes to: each "$NAME" (up to the next "/") becomes the value of that
// environment variable; false when one is unset.
bool expand_file_path(const char *path, std::string &expanded);
// The path under which the standard search (as given, the program's folder, PATH), then the
// reference folder, finds name; empty when none.
std::string find_script_file(const char *name);
// How long xpipe waits for its command before the command is ended (milliseconds).
void set_xpipe_time_limit(int milliseconds);

Symbol *bi_load_file(Symbol *name);
Symbol *bi_from_file(Symbol *name);
Symbol *bi_to_file(Symbol *name, Symbol *text);
Symbol *bi_get_environment_value(Symbol *name);
Symbol *bi_put_env(Symbol *assignment);
Symbol *bi_xpipe(Symbol *input, Symbol *command);
Symbol *bi_dump_screen();
