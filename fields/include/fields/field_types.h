// The exact type names of definitions and the word table of field commands; the type codes
// themselves belong to the field record.
#pragma once

#include "records/field_type_codes.h"

#include <cstdint>

struct Symbol;

// Flag words of the field commands, sharing the word table with the type names.
enum : std::int32_t {
    FIELD_WORD_ON = 0x10000,
    FIELD_WORD_OFF = 0x20000,
    FIELD_WORD_LOCK = 0x40000,
    FIELD_WORD_UNLOCK = 0x100000,
};

struct FieldTypeWord {
    const char *name;
    std::int32_t code;
};
// Ended by a row with a null name.
extern const FieldTypeWord FieldTypeWordTable[];

// The code of the row whose name begins the text, the longest such name; 0 when none.
std::int32_t LookupFieldTypeWord(const char *text);
// The type whose name equals the object's inherited "type" (char or text); 0 otherwise.
std::int32_t FieldTypeFromSlots(Symbol *object);
