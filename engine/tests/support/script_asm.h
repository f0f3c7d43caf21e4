// A small assembler of code words for machine tests. Items are separated by blanks:
//   an opcode name           the opcode
//   =name                    the number of the named symbol (an undefined symbol is made)
//   #12  #2.5  #"text"       the number of an interned int, float or char constant
//   12                       the raw word
//   L:                       a label at the next word
//   >L                       offset of L from the last opcode word
//   >>L                      offset of L from the word after this operand (skip counts)
#pragma once

#include "symbol_types.h"

#include <string>
#include <vector>

std::vector<CodeWord> assemble(const std::string &text);
// Runs assembled code with the machine's run loop.
void run_assembled(std::vector<CodeWord> &code);
// Defines procedure `name` (kind 286 or 287) whose body is the assembled text.
Symbol *define_assembled_procedure(const char *name, std::uint16_t kind, const std::string &text);
