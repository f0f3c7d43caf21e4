// The script language's parser: one top-level line per call, generating code as it reduces.
#pragma once

// 1 after a statement, an expression, a definition, an empty line or a syntax error; 0 at
// the end of input.
int parse_statement();
