// Symbol table: named symbols and shared constants in two hash tables that grow with them, and
// the symbol index that gives every named symbol and constant the number compiled code uses.
#pragma once

#include "symbol_types.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// symbol_name_hash answers 0..210; it names the knowledge base's twin keys.
constexpr int symbol_hash_range = 211;
constexpr int symbol_index_first_capacity = 1024;

int symbol_name_hash(const char *text);
Symbol *lookup_symbol(const char *name);
Symbol *define_symbol(const char *name, std::uint16_t kind, std::uint16_t type, double number,
                      const char *text);
Symbol *find_or_make_constant(std::uint16_t kind, std::uint16_t type, double number,
                              const char *text);

// Unlinks a named symbol from its bucket and the index, before it is freed.
void remove_symbol_from_table(Symbol *s);
// Empties both tables and creates the index (entry 0 the nil symbol).
void reset_symbol_tables();
void init_symbol_index(Symbol *nil);
Symbol *register_symbol_number(Symbol *s);
const char *symbol_name_by_number(long number);
// The symbol index, read inline by the run loop for every symbol operand. `forgets` counts the
// times an entry was cleared or the index made anew, so that a symbol found under its number
// before is known to be there still while the count is the same.
struct SymbolIndex {
    Symbol **entries;
    std::size_t count;
    std::uint64_t forgets;
};
extern SymbolIndex symbol_index;
[[gnu::always_inline]] inline Symbol *symbol_by_number(long number) {
    // A negative number turns into one beyond every index.
    if (static_cast<std::size_t>(number) >= symbol_index.count) return nil_symbol();
    return symbol_index.entries[number];
}
// A shared constant still in its table: unnamed, and its number's entry is itself.
inline bool is_shared_constant(const Symbol *s) {
    return !s->name && s->number > 0 && symbol_by_number(s->number) == s;
}
std::size_t symbol_index_capacity();
std::size_t symbol_count();

bool is_valid_symbol_name(const char *text);
// Bytes of names: ASCII letters, digits and "_", the same in every locale and tested inline,
// as names are read a byte at a time; from 0x80 up the locale's letters and digits and the
// multi-byte system's lead bytes and half-width katakana.
bool is_wide_name_char(unsigned char byte);
inline bool is_name_char(int byte) {
    auto b = static_cast<unsigned char>(byte);
    if (b < 0x80)
        return (b >= '0' && b <= '9') || ((b | 0x20) >= 'a' && (b | 0x20) <= 'z') || b == '_';
    return is_wide_name_char(b);
}
// A byte that may begin a name: a letter, a lead byte or half-width katakana.
bool is_name_start_char(int byte);
char *hash_quote(const char *text);

// Unlinks every symbol of both tables for which drop answers true and clears its index
// entry (compiled code then finds the nil symbol); the caller frees what is answered.
std::vector<Symbol *> unlink_table_symbols(bool (*drop)(Symbol *));
