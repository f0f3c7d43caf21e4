// The script language's parser: one top-level line per call, generating code as it reduces.
#pragma once

// 1 after a statement, an expression, a definition, an empty line or a syntax error; 0 at
// the end of input.
int parse_statement();

// The state the parser was in when it last read a token (0 before any).
int parser_state();
// The message-file "stat" record describing a parser state; -1 for a number that is no state.
int parser_state_message(int state);
