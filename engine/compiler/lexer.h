// The scanner: characters of one source (a text, a file or the console) into tokens with
// positions, the name tables of the procedure being compiled, the capture of definition
// source, and the compiler's per-statement reset and error reports.
//
// There is one scanner; a nested compilation saves it with save_scanner and puts it back
// with restore_scanner.
#pragma once

#include "kel_tokens.h"
#include "symbol_types.h"

#include <cstdio>
#include <memory>

enum Token : int {
    TOKEN_END = 0,
    TOKEN_NEWLINE = 10,
    TOKEN_NAME = NAME,
    TOKEN_CONSTANT = CONSTANT,
    TOKEN_ARGREF = ARGREF,
    TOKEN_LOCALREF = LOCALREF,
};

constexpr int procedure_name_limit = 64;
constexpr int line_text_size = 255;

extern int token_value;

int next_token();
int read_char();
void unread_char(int c);
int last_token();
// Column (from 0) of the first character of the last number, name, string or comparison
// character, and the column the scanner has reached.
int last_token_column();
int scanner_column();
void set_compiler_line(int line);

// Sources. A text is copied; a file stays the caller's to close; the console reads lines
// through read_console_line.
void set_text_source(const char *text);
void set_file_source(std::FILE *file, const char *name);
void set_console_source();
void clear_source();
bool reading_console();
// Drops what is left of the current input (after a fatal error at the top level).
void skip_to_end_of_input();

// Flags the parser sets while it reads declarations and rule conditions.
void set_newline_significant(bool on);
void set_declaring_args(bool on);
void set_declaring_locals(bool on);
void set_procedure_names_mode(bool on);
void set_inside_procedure(bool on);
bool inside_procedure();

int add_argument_name(const char *text);
int add_local_name(const char *text);
int find_argument_name(const char *text);
int find_local_name(const char *text);
void drop_procedure_names();
void clear_name_tables();

void begin_source_capture(const char *keyword, int symbol_number);
void end_source_capture(int symbol_number);
void drop_source_captures();

// Prompt of the console input (at most 32 bytes).
void set_prompt_text(const char *text);
const char *prompt_text();
void show_prompt();
// Shows the prompt in the console even when this line showed it already (the console opened).
void show_prompt_again();
// The next show_prompt shows nothing (a text run is starting).
void suppress_next_prompt();

void reset_compiler();
void syntax_error(const char *message);
// How many syntax errors were reported since the engine started.
int syntax_error_count();
// False (after a syntax error) when "return" stands outside a procedure.
bool require_procedure_context(const char *word);
void skip_rest_of_line();

// The saved scanner of a nested compilation.
struct ScannerState;
struct ScannerSnapshot {
    std::unique_ptr<ScannerState> state;
    ScannerSnapshot();
    ~ScannerSnapshot();
    ScannerSnapshot(ScannerSnapshot &&) noexcept;
};
ScannerSnapshot save_scanner();
void restore_scanner(ScannerSnapshot &snapshot);
// Name-table bases at the current counts, for a nested compilation.
void begin_nested_names();
