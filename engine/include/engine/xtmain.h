// Engine start's input list, the input loop, the console line input that the console view
// feeds, and the start of outside programs.
#pragma once

#include "symbol_types.h"

#include <cstdio>
#include <string>
#include <vector>

constexpr int console_buffer_size = 1024;

// Input list: with argc 1 the console ("-"), otherwise argv[1] .. argv[argc - 1].
void set_input_list(int argc, char **argv);
int open_next_input_file();
void engine_input_loop();
int engine_run_startup_input(int argc, char **argv);
std::FILE *engine_input_stream();

// The console view hands a typed line to the engine; the pump runs the program's messages
// while the engine waits for a line and answers false when the message loop has ended.
using ConsolePump = bool (*)();
void set_console_pump(ConsolePump pump);
void deliver_console_line(const char *line);
// Fills buffer (size bytes) with the next console line, after the prompt when the line
// holds it; a console that has ended gives the end-of-input byte 4.
int read_console_line(char *buffer, int size);

// The parse-and-run loop over the current source; 0 at end of input.
int compile_and_run_input();
// Runs one statement read from the console (a line the console view delivered, then more
// lines while the statement is open) and shows the prompt; an abort ends only the statement.
void run_console_statement();
// Shows the prompt in a console that has just opened.
void show_console_prompt();

// Starts the program named by the value's text; YESSYM when it was started.
Symbol *run_command_line(Symbol *v);
// Splits a command line at blanks and tabs outside double quotes; the quotes are removed.
std::vector<std::string> split_command_line(const char *text);
const char *get_reference_path();
void set_reference_path(const char *path);
