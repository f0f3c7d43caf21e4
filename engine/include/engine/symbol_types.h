// The engine's universal cell and the records that hang from it.
//
// Every script value is a Symbol pointer. Kind, type and storage codes are the grammar's
// token numbers and are written into knowledge-base records, so their values are fixed.
// Lists and trees end in sentinels (nil_symbol, nil_slot_packet, nil_list_cell, no_code),
// never in NULL.
#pragma once

#include <cstdint>

struct Symbol;
struct SlotPacket;
struct ListCell;

using CodeWord = std::int32_t;
using NativeFunction = Symbol *(*)();
using NativeBuiltin0 = Symbol *(*)();
using NativeBuiltin1 = Symbol *(*)(Symbol *);
using NativeBuiltin2 = Symbol *(*)(Symbol *, Symbol *);
using NativeBuiltin3 = Symbol *(*)(Symbol *, Symbol *, Symbol *);
using NativeBuiltin4 = Symbol *(*)(Symbol *, Symbol *, Symbol *, Symbol *);

// Kinds.
enum : std::uint16_t {
    KIND_FREE = 0,
    KIND_CARVED = 1,
    KIND_VALUE = 261,
    KIND_UNDEFINED = 262,
    KIND_BUILTIN0 = 274,
    KIND_BUILTIN1 = 275,
    KIND_BUILTIN2 = 276,
    KIND_BUILTIN3 = 277,
    KIND_BUILTIN4 = 278,
    KIND_CONVERSION = 279,
    KIND_FUNCTION = 286,
    KIND_COMMAND = 287,
};

// Value types.
enum : std::uint16_t {
    TYPE_CHAR = 264,
    TYPE_TEXT = 265,
    TYPE_INT = 267,
    TYPE_FLOAT = 269,
    TYPE_YEN = 270,
    TYPE_DOLLAR = 271,
    TYPE_DATE = 272,
    TYPE_TIME = 273,
    TYPE_CHAR_OR_TEXT = 512, // asks find_or_make_constant to choose by the text
};

// Value categories.
enum : int {
    CATEGORY_REAL = 500,
    CATEGORY_INTEGER = 501,
    CATEGORY_STRING = 502,
};

// Storage classes.
enum : std::uint16_t {
    STORAGE_LOCAL = 292,
    STORAGE_TEMPORARY = 357,
    STORAGE_NAMED = 358,
};

// Flag bits.
enum : std::uint32_t {
    FLAG_NATIVE = 0x1,
    FLAG_LOGICAL = 0x2,
    FLAG_ATTACH_NOT_LOADED = 0x8,
    FLAG_SLOTS_NOT_LOADED = 0x10,
    FLAG_ALLOW_NOT_LOADED = 0x20,
    FLAG_RULE_NOT_LOADED = 0x40,
    FLAG_CODE_NOT_LOADED = 0x80,
    FLAG_LHS_DEMON = 0x200,
    FLAG_RHS_DEMON = 0x400,
    FLAG_INPUT_DEMON = 0x800,
    FLAG_OUTPUT_DEMON = 0x1000,
    FLAG_CERTIFICATION = 0x4000,
    FLAG_JUSTIFICATION = 0x8000,
    FLAG_SLOTS = 0x10000,
    FLAG_SOURCE = 0x20000,
    FLAG_ALLOW_LIST = 0x40000,
    FLAG_RULE = 0x100000,
};

enum : std::uint16_t { ALLOW_NONE = 0, ALLOW_ONLY = 1, ALLOW_NOT = 2 };

union SymbolValue {
    char *string;         // char, text; NULL is the empty text
    std::int32_t integer; // int, yen, date, time
    double real;          // float, dollar
    void *native;         // built-ins and native procedures
    CodeWord *code;       // functions and commands: code words or no_code
};
static_assert(sizeof(SymbolValue) == 8);

struct Symbol {
    std::uint16_t kind;
    std::uint16_t type;
    std::uint16_t storage;
    std::uint16_t allow_mode;
    std::uint32_t number;
    std::uint32_t flags;
    char *name;
    SymbolValue value;
    Symbol *lhs_demon;
    Symbol *rhs_demon;
    Symbol *input_demon;
    Symbol *output_demon;
    Symbol *justification;
    Symbol *certification;
    SlotPacket *slots;
    CodeWord *rule_condition;
    CodeWord *rule_action;
    char *source;
    Symbol *next;
    ListCell *allow_list;
    std::uint32_t space_flags;
    std::int16_t space;
    void *code_record;
};

struct ListCell {
    Symbol *value;
    ListCell *next;
};

// One value of one slot of a frame; the slot tree code gives the fields their meaning.
struct SlotPacket {
    char *name;
    Symbol *owner;
    Symbol *value;
    Symbol *demon;
    Symbol *justification;
    SlotPacket *left; // also the free-list link of the packet pool
    SlotPacket *right;
    Symbol *certification;
    std::int32_t balance;
    SlotPacket *next; // further value of the same slot
};

// Sentinels; set up before any other engine operation. Read on every path of the engine,
// so they are reached inline.
struct EngineSentinels {
    Symbol symbol;
    SlotPacket slot_packet;
    ListCell list_cell;
    CodeWord code[1];
};
extern EngineSentinels engine_sentinels;
inline Symbol *nil_symbol() {
    return &engine_sentinels.symbol;
}
inline SlotPacket *nil_slot_packet() {
    return &engine_sentinels.slot_packet;
}
inline ListCell *nil_list_cell() {
    return &engine_sentinels.list_cell;
}
inline CodeWord *no_code() {
    return engine_sentinels.code;
}

// Exported logical symbols "yes", "no", "unknown" (data exports for the HTML generator).
extern "C" {
extern Symbol *YESSYM;
extern Symbol *NOSYM;
extern Symbol *MUSYM;
}
