// Symbol and constant tables. Names are compared without their trailing blanks and tabs;
// callers' texts are never written to (they are often constants).
#include "symbol.h"

#include "kbcode.h"
#include "kel_string.h"
#include "kelmem.h"
#include "memalc.h"
#include "space.h"
#include "strtst.h"
#include "value.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

SymbolIndex symbol_index = {nullptr, 1, 0};

namespace {

// Both tables grow: one that holds as many symbols as it has buckets doubles, so chains stay
// short however many symbols a base defines. A rehash keeps the order within a chain (of two
// symbols of one name the newer stays first). Buckets are no part of any stored form: the
// knowledge base's twin keys use symbol_name_hash.
constexpr std::size_t first_bucket_count = 256;

// The bucket count stays a power of two (256, then doubled), as chain_of picks the bucket with a
// mask.
struct Table {
    std::vector<Symbol *> buckets;
    std::size_t held = 0;
};
Table names, constants;
std::size_t index_capacity = 0;
Symbol **&index_entries = symbol_index.entries;
std::size_t &count = symbol_index.count;

// Length of name without trailing blanks and tabs; a name of blanks only keeps its length.
std::size_t significant_length(const char *name) {
    // Blanks in front or inside count: "a b " gives 3, and two blanks alone give 2.
    std::size_t n = std::strlen(name);
    std::size_t cut = n;
    while (cut > 0 && (name[cut - 1] == ' ' || name[cut - 1] == '\t'))
        --cut;
    return cut == 0 ? n : cut;
}

// Adds the bytes, then 21 times the last decimal digit of the last byte, so that order has some
// effect: before the remainder, "AB" gives 65 + 66 + 21 * 6 = 257 and "BA" gives 66 + 65 + 21 * 5
// = 236. The knowledge base's twin keys rest on these results, so they must not change.
int hash_bytes(const char *text, std::size_t n) {
    unsigned sum = 0;
    for (std::size_t i = 0; i < n; ++i)
        sum += static_cast<unsigned char>(text[i]);
    if (n > 0) sum += 21 * (static_cast<unsigned char>(text[n - 1]) % 10);
    return static_cast<int>(sum % symbol_hash_range);
}

// Buckets are chosen by the low bits, which are all zero in the doubles 1, 2 and 3; the shifts
// bring the high bits down so that such numbers spread out.
std::uint64_t mixed(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return h;
}

std::uint64_t bytes_key(const char *text, std::size_t n) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (std::size_t i = 0; i < n; ++i)
        h = (h ^ static_cast<unsigned char>(text[i])) * 0x100000001b3ULL;
    return mixed(h);
}

std::uint64_t name_key(const Symbol *s) {
    return s->name ? bytes_key(s->name, std::strlen(s->name)) : bytes_key("", 0);
}

// Equal numbers have equal truncations, so a constant is always in the bucket its number
// leads to; -0 and 0 are one key, and numbers that are not finite share the key of 0.
std::uint64_t number_key(double number) {
    double t = std::isfinite(number) ? std::trunc(number) : 0.0;
    if (t == 0) t = 0.0;
    std::uint64_t bits;
    std::memcpy(&bits, &t, sizeof bits);
    return mixed(bits);
}

std::uint64_t constant_key(std::uint16_t type, double number, const char *text) {
    if (!is_string_type(type)) return number_key(number);
    return text ? bytes_key(text, std::strlen(text)) : bytes_key("", 0);
}

std::uint64_t stored_constant_key(const Symbol *s) {
    return constant_key(s->type, numeric_value(s), s->value.string);
}

// The first use of either table makes its buckets. The reference returned points into the vector
// and is stale after a rehash.
Symbol *&chain_of(Table &t, std::uint64_t key) {
    if (t.buckets.empty()) t.buckets.assign(first_bucket_count, nil_symbol());
    return t.buckets[key & (t.buckets.size() - 1)];
}

// Needs the same key function the symbols were inserted with. Going from 256 to 512 buckets, key
// 44 stays in bucket 44 and key 300 moves from 44 to 300. Each symbol is appended behind the last
// one of its new bucket, which last[] remembers, to keep the order.
void rehash(Table &t, std::uint64_t (*key_of)(const Symbol *)) {
    std::vector<Symbol *> grown(t.buckets.size() * 2, nil_symbol());
    std::vector<Symbol *> last(grown.size(), nullptr);
    for (Symbol *chain : t.buckets) {
        for (Symbol *s = chain; s != nil_symbol();) {
            Symbol *following = s->next;
            std::size_t b = key_of(s) & (grown.size() - 1);
            s->next = nil_symbol();
            (last[b] ? last[b]->next : grown[b]) = s;
            last[b] = s;
            s = following;
        }
    }
    t.buckets.swap(grown);
}

void insert_first(Table &t, Symbol *s, std::uint64_t (*key_of)(const Symbol *)) {
    Symbol *&head = chain_of(t, key_of(s));
    s->next = head;
    head = s;
    if (++t.held >= t.buckets.size()) rehash(t, key_of);
}

bool name_equals(const char *stored, const char *name, std::size_t n) {
    return stored && std::strlen(stored) == n && std::memcmp(stored, name, n) == 0;
}

char *copy_name(const char *name, std::size_t n) {
    if (n == 0) return nullptr;
    auto *copy = static_cast<char *>(kel_alloc(n + 1));
    if (!copy) return nullptr;
    std::memcpy(copy, name, n);
    copy[n] = 0;
    return copy;
}

void set_value(Symbol *s, std::uint16_t type, double number, const char *text) {
    if (is_string_type(type))
        s->value.string = kel_strdup(text);
    else if (is_integer_type(type))
        s->value.integer = static_cast<std::int32_t>(number);
    else if (is_real_type(type))
        s->value.real = number;
}

// A pool cell still holds what its last user left, apart from next and space, so the fields are
// set one by one; a field added to Symbol needs a line here too. The callers fill in the number
// and, for a named symbol, the name.
Symbol *new_table_cell(std::uint16_t kind, std::uint16_t type, double number, const char *text) {
    Symbol *s = symbol_cell_alloc_or_free(nil_symbol());
    if (s == nil_symbol()) return s;
    s->name = nullptr;
    s->kind = kind;
    s->type = type;
    s->allow_mode = ALLOW_NONE;
    s->flags = 0;
    s->space_flags = 0;
    s->slots = nil_slot_packet();
    s->code_record = nullptr;
    s->lhs_demon = s->rhs_demon = s->input_demon = s->output_demon = nil_symbol();
    s->justification = s->certification = nil_symbol();
    s->rule_condition = s->rule_action = no_code();
    s->source = nullptr;
    s->allow_list = nil_list_cell();
    set_value(s, type, number, text);
    s->storage = STORAGE_NAMED;
    s->space = current_space();
    return s;
}

} // namespace

int symbol_name_hash(const char *text) {
    return text ? hash_bytes(text, std::strlen(text)) : 0;
}

// A name not in memory is passed, trimmed, to load_symbol_record, so a lookup can do more than
// read the table. The empty name is not passed on.
Symbol *lookup_symbol(const char *name) {
    if (!name) return nil_symbol();
    std::size_t n = significant_length(name);
    for (Symbol *s = chain_of(names, bytes_key(name, n)); s != nil_symbol(); s = s->next)
        if (name_equals(s->name, name, n)) return s;
    if (n == 0) return nil_symbol();
    return load_symbol_record(std::string(name, n).c_str());
}

// Unlinks the symbol from the name table and the index but does not free it. Its number is not
// given out again, because count is not lowered.
void remove_symbol_from_table(Symbol *s) {
    if (s == nil_symbol() || !s->name) return;
    for (Symbol **link = &chain_of(names, name_key(s)); *link != nil_symbol();
         link = &(*link)->next)
        if (*link == s) {
            *link = s->next;
            --names.held;
            break;
        }
    // The entry is compared as well, since init_symbol_index restarts the numbers at 1 and the
    // entry may by then belong to a newer symbol.
    if (s->number > 0 && s->number < count && index_entries[s->number] == s) {
        index_entries[s->number] = nil_symbol();
        ++symbol_index.forgets;
    }
}

// Does not look for a symbol of the same name: the new one goes in front and hides the older from
// lookup_symbol.
Symbol *define_symbol(const char *name, std::uint16_t kind, std::uint16_t type, double number,
                      const char *text) {
    std::size_t n = name ? significant_length(name) : 0;
    Symbol *s = new_table_cell(kind, type, number, text);
    if (s == nil_symbol()) return s;
    s->name = copy_name(name, n);
    insert_first(names, s, name_key);
    return register_symbol_number(s);
}

Symbol *find_or_make_constant(std::uint16_t kind, std::uint16_t type, double number,
                              const char *text) {
    // Settled before the search, because stored constants carry the final type: text with a
    // newline is TYPE_TEXT, other text TYPE_CHAR.
    if (type == TYPE_CHAR_OR_TEXT) type = kel_strchr(text, '\n') ? TYPE_TEXT : TYPE_CHAR;
    bool string = is_string_type(type);
    for (Symbol *s = chain_of(constants, constant_key(type, number, text)); s != nil_symbol();
         s = s->next) {
        // An integer 1 and a real 1 share a bucket but are two constants. The kind plays no part,
        // so a match may be of another kind than asked for.
        if (s->type != type) continue;
        if (string ? kel_strcmp(s->value.string, text) == 0 : numeric_value(s) == number) return s;
    }
    Symbol *s = new_table_cell(kind, type, number, text);
    if (s == nil_symbol()) return s;
    insert_first(constants, s, stored_constant_key);
    return register_symbol_number(s);
}

void reset_symbol_tables() {
    for (Table *t : {&names, &constants}) {
        t->buckets.assign(first_bucket_count, nil_symbol());
        t->held = 0;
    }
    init_symbol_index(nil_symbol());
}

void init_symbol_index(Symbol *nil) {
    kel_free(index_entries);
    // Entries from count on are left uninitialised, so a reader must check a number against count
    // first.
    index_entries =
        static_cast<Symbol **>(kel_alloc(sizeof(Symbol *) * symbol_index_first_capacity));
    index_capacity = index_entries ? symbol_index_first_capacity : 0;
    if (index_entries) index_entries[0] = nil;
    count = 1;
    ++symbol_index.forgets;
}

// The index doubles when full. Grown by a fixed step, each freed array, soon cut up by small
// blocks, could not hold the next larger one, and the engine's memory grew with the square of
// the number of symbols.
Symbol *register_symbol_number(Symbol *s) {
    s->number = static_cast<std::uint32_t>(count++);
    // Count already includes s, so the array grows one entry early: in an array of 8, giving out
    // number 7 brings count to 8 and doubles it. With no array yet the capacity is 0, and the
    // first one is made here.
    if (count >= index_capacity) {
        std::size_t grown = std::max<std::size_t>(index_capacity * 2, symbol_index_first_capacity);
        auto *entries = static_cast<Symbol **>(kel_alloc(sizeof(Symbol *) * grown));
        if (!entries) return s;
        entries[0] = nil_symbol();
        for (std::size_t i = 1; i < count - 1; ++i)
            entries[i] = index_entries[i];
        kel_free(index_entries);
        index_entries = entries;
        index_capacity = grown;
    }
    index_entries[s->number] = s;
    return s;
}

const char *symbol_name_by_number(long number) {
    Symbol *s = symbol_by_number(number);
    return s == nil_symbol() ? nullptr : s->name;
}

std::size_t symbol_index_capacity() {
    return index_capacity;
}
// This is the next number to be given out: number 0 and removed symbols are counted too.
std::size_t symbol_count() {
    return count;
}

bool is_wide_name_char(unsigned char byte) {
    return std::isalnum(byte) ||
           (is_multibyte_system() && (is_mbcs_lead_byte(byte) || is_halfwidth_katakana(byte)));
}

bool is_name_start_char(int byte) {
    auto b = static_cast<unsigned char>(byte);
    // Setting bit 0x20 folds the case without asking the locale: 'A' (0x41) becomes 'a' (0x61),
    // while '[' (0x5B) becomes 0x7B, just past 'z'.
    if (b < 0x80) return (b | 0x20) >= 'a' && (b | 0x20) <= 'z';
    return std::isalpha(b) ||
           (is_multibyte_system() && (is_mbcs_lead_byte(b) || is_halfwidth_katakana(b)));
}

bool is_valid_symbol_name(const char *text) {
    if (!text || !*text) return false;
    // Whatever stands between the two marks is accepted, so "##" is valid, while a lone "#" fails
    // on its length.
    if (text[0] == '#') {
        std::size_t n = std::strlen(text);
        return n >= 2 && text[n - 1] == '#';
    }
    // A plain name, in one pass.
    if (!is_name_start_char(text[0])) return false;
    for (const char *p = text + 1; *p; ++p)
        if (!is_name_char(*p)) return false;
    return true;
}

// The caller gives the result back with kel_free; null text yields "##".
char *hash_quote(const char *text) {
    std::string quoted = std::string("#") + (text ? text : "") + "#";
    auto *copy = static_cast<char *>(kel_alloc(quoted.size() + 1));
    if (copy) std::memcpy(copy, quoted.c_str(), quoted.size() + 1);
    return copy;
}

// drop is asked once about each symbol, so it may have side effects, but it must not add or remove
// table symbols, as link points into the chain being walked. The symbols returned are not freed
// here; that is left to the caller.
std::vector<Symbol *> unlink_table_symbols(bool (*drop)(Symbol *)) {
    std::vector<Symbol *> dropped;
    for (Table *table : {&names, &constants}) {
        for (Symbol *&chain : table->buckets) {
            for (Symbol **link = &chain; *link != nil_symbol();) {
                Symbol *s = *link;
                if (!drop(s)) {
                    link = &s->next;
                    continue;
                }
                *link = s->next;
                --table->held;
                note_value_change(s); // a constant may be a slot's value
                s->next = nil_symbol();
                if (s->number < count && index_entries[s->number] == s) {
                    index_entries[s->number] = nil_symbol();
                    ++symbol_index.forgets;
                }
                dropped.push_back(s);
            }
        }
    }
    return dropped;
}
