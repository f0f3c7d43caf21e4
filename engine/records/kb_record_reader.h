// The restricted reader of knowledge-base records. A record is data, not a program: only
// the statement shapes the writers produce are accepted (begin, push_object, def,
// pop_current_object and end for frames; allow_object and disallow_object; attach), every
// other text is a damaged record, and nothing of a damaged record is applied.
#pragma once

#include "symbol_types.h"

#include <cstddef>
#include <string>
#include <vector>

// A value as a record names it; type 0 lets the text decide (name, quoted text, number).
struct RecordValue {
    enum Form : unsigned char { Empty, Name, Text, Date, Time, Number };
    Form form = Empty;
    std::uint16_t type = 0;
    std::string text;
    bool name_checked = false; // the reader found the name valid already
};

struct RecordStatement {
    enum Kind : unsigned char { Def, Allow, Disallow, Attach };
    Kind kind = Def;
    std::string slot; // def: slot name; attach: side
    RecordValue value, certification, justification;
    std::string function; // def: demon name or empty; attach: the function
};

enum class RecordPart { Frame, Allow, Attach };

// Parses a frame, allow or attach record of the named symbol; false for a damaged text.
bool parse_record_text(RecordPart part, const char *name, const char *text, std::size_t length,
                       std::vector<RecordStatement> &out);
// The record statements that rebuild a symbol's part from memory.
std::vector<RecordStatement> record_statements_of(RecordPart part, Symbol *s);
// Empties the part and clears its flags (present and not loaded).
void reset_record_part(RecordPart part, Symbol *s);
// Resets the part and applies the statements; false (part left empty) when a value cannot
// be resolved. Names that exist nowhere become undefined symbols, as a compiler makes them.
bool apply_record_statements(RecordPart part, Symbol *s, const std::vector<RecordStatement> &list);
// The symbol a record value stands for, or null when its text does not read as its form.
Symbol *resolve_record_value(const RecordValue &v);

struct SymbolRecord {
    int kind = 0, type = 0, storage = 0, logical = 0;
    std::string value; // variables only
};
// The "symbol/" record: only kinds and types the writers produce are accepted.
bool parse_symbol_record(const char *text, std::size_t length, SymbolRecord &out);
// The number a variable's value line starts with, 0 when it starts with none.
double symbol_record_number(const std::string &value);
// The value of "[-]digits[.digits]" with at most 15 digits, exactly as strtod reads it; false
// for every other text.
bool plain_decimal_value(const char *text, std::size_t length, double &value);

// True when a source or rule text is one definition of the named symbol by its keyword: for a
// source, the keyword of the symbol's kind (a function's, or a command's).
bool source_text_defines(const char *text, const char *name, bool rule, std::uint16_t kind);
