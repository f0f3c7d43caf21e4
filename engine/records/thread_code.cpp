// Building, storing, checking and resolving portable code records.
#include "threads.h"

#include "code.h"
#include "convert.h"
#include "db.h"
#include "kb_record_reader.h"
#include "kb_record_text.h"
#include "kelmem.h"
#include "opcodes.h"
#include "symbol.h"
#include "value.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::size_t max_entries = 32767; // -i must stay a negative 16-bit word
// A larger word would read back as negative and be taken for a reference: 40000 in 16 bits is
// -25536.
constexpr std::int32_t max_plain_word = 32767;

bool is_value_type(std::uint16_t t) {
    return is_string_type(t) || is_integer_type(t) || is_real_type(t);
}

// The index of the entry, added when new; 0 when the table is full.
std::size_t entry_index(CodeRecord &r, std::uint8_t kind, std::uint16_t type, std::string text,
                        std::int32_t resolved) {
    // The search starts at 1 because entry 0 is the placeholder, which also leaves 0 free to mean
    // failure. Equal entries are shared, so a name used many times takes one place in the table.
    for (std::size_t i = 1; i < r.entries.size(); ++i) {
        const ThreadEntry &e = r.entries[i];
        if (e.kind == kind && e.type == type && e.text == text) return i;
    }
    // The size includes the placeholder: at 32767 one more entry still fits and gets index 32767,
    // at 32768 the table is full.
    if (r.entries.size() > max_entries) return 0;
    r.entries.push_back({kind, type, std::move(text), resolved});
    return r.entries.size() - 1;
}

// Index 3 becomes -3, stored as 65533; thread_to_code reverses this by reading the word as signed.
std::uint16_t reference_word(std::size_t index) {
    return static_cast<std::uint16_t>(-static_cast<std::int32_t>(index));
}

std::string constant_text(Symbol *v) {
    if (is_string_type(v->type)) return v->value.string ? v->value.string : "";
    return record_number_text(v);
}

bool add_plain(CodeRecord &r, CodeWord w) {
    // Words from 0 to 32767 are stored as they are. Others, such as -5 or 40000, become a literal
    // entry holding the decimal text, and the word refers to it.
    if (w >= 0 && w <= max_plain_word) {
        r.words.push_back(static_cast<std::uint16_t>(w));
        return true;
    }
    std::size_t i = entry_index(r, THREAD_LITERAL, 0, std::to_string(w), w);
    if (i) r.words.push_back(reference_word(i));
    return i != 0;
}

bool add_symbol(CodeRecord &r, CodeWord n) {
    Symbol *v = symbol_by_number(n);
    // A number that leads to no symbol is kept as a plain number. Symbol numbers are not portable,
    // so a real symbol is stored by name with type 0, or, when nameless, by its type and constant
    // text.
    if (n == 0 || v == nil_symbol()) return add_plain(r, n);
    std::size_t i = v->name ? entry_index(r, THREAD_SYMBOL, 0, v->name, n)
                            : entry_index(r, THREAD_SYMBOL, v->type, constant_text(v), n);
    if (i) r.words.push_back(reference_word(i));
    return i != 0;
}

struct Reader {
    const unsigned char *p, *end;
    bool take(std::size_t n) {
        // Compares with the bytes left instead of moving p first, so a huge n cannot carry the
        // pointer past the end. On failure p does not move.
        if (static_cast<std::size_t>(end - p) < n) return false;
        p += n;
        return true;
    }
};

// An entry is one byte of kind, two of type and a text ending in a zero byte. The search for that
// zero stops at the end of the record, and an entry without one is refused.
bool read_entry(Reader &in, ThreadEntry &e) {
    const unsigned char *start = in.p;
    if (!in.take(3)) return false;
    e.kind = start[0];
    e.type = db_get_u16(start + 1);
    const void *zero = std::memchr(in.p, 0, in.end - in.p);
    if (!zero) return false;
    auto *text_end = static_cast<const unsigned char *>(zero);
    e.text.assign(reinterpret_cast<const char *>(in.p), text_end - in.p);
    in.p = text_end + 1;
    e.resolved = -1;
    return true;
}

bool entry_is_sound(const ThreadEntry &e, std::size_t index) {
    if (index == 0) return e.kind == THREAD_PLACEHOLDER && e.type == 0 && e.text.empty();
    switch (e.kind) {
    case THREAD_ARGUMENT:
    case THREAD_LOCAL:
        return e.type == 0 && is_valid_symbol_name(e.text.c_str());
    case THREAD_SYMBOL:
        return e.type == 0 || is_value_type(e.type);
    case THREAD_LITERAL:
        return e.type == 0 && !e.text.empty();
    default:
        return false;
    }
}

bool resolve_literal(ThreadEntry &e) {
    char *end = nullptr;
    long long v = std::strtoll(e.text.c_str(), &end, 10);
    // Trailing characters are refused, so "12x" fails. A number too long for strtoll comes back as
    // its largest or smallest value, which the range test then rejects.
    if (*end || v < INT_MIN || v > INT_MAX) return false;
    e.resolved = static_cast<std::int32_t>(v);
    return true;
}

// Positions of argument and local names in the order their entries first declare them.
std::int32_t position_of(std::vector<std::string> &names, const std::string &name) {
    // Positions count from 1 and a repeated name keeps its first one: a, b, a gives 1, 2, 1.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<std::int32_t>(i + 1);
    names.push_back(name);
    return static_cast<std::int32_t>(names.size());
}

// Arguments and locals are numbered separately, so the order of the entries decides the positions.
// One entry that cannot be resolved fails the whole record.
bool resolve_entries(CodeRecord &r) {
    std::vector<std::string> arguments, locals;
    RecordValue value;
    for (std::size_t i = 1; i < r.entries.size(); ++i) {
        ThreadEntry &e = r.entries[i];
        if (e.kind == THREAD_ARGUMENT)
            e.resolved = position_of(arguments, e.text);
        else if (e.kind == THREAD_LOCAL)
            e.resolved = position_of(locals, e.text);
        else if (e.kind == THREAD_LITERAL) {
            if (!resolve_literal(e)) return false;
        } else {
            thread_entry_value(e, value);
            Symbol *s = resolve_record_value(value);
            if (!s || s == nil_symbol()) return false;
            e.resolved = static_cast<std::int32_t>(s->number);
        }
    }
    return true;
}

} // namespace

void thread_entry_value(const ThreadEntry &e, RecordValue &v) {
    v.type = e.type;
    v.text = e.text;
    // entry_is_sound does not check the name in a symbol entry, so it is passed on as unchecked.
    v.name_checked = false;
    v.form = e.type == 0              ? RecordValue::Name
             : is_string_type(e.type) ? RecordValue::Text
             : e.type == TYPE_DATE    ? RecordValue::Date
             : e.type == TYPE_TIME    ? RecordValue::Time
                                      : RecordValue::Number;
}

std::string make_twin_key(const char *prefix, const char *name) {
    return std::string(prefix) + std::to_string(symbol_name_hash(name)) + (name ? name : "");
}

// Steps from instruction to instruction, because an operand may have the same value as the end
// marker. The count includes the marker; 0 means no code or no marker within the allocated block.
std::size_t installed_code_length(const CodeWord *code) {
    if (!code || code == no_code()) return 0;
    std::size_t limit = kel_mem_block_size(code) / sizeof(CodeWord);
    for (std::size_t at = 0; at < limit;) {
        if (code[at] == code_end_marker) return at + 1;
        at += 1 + opcode_info(code[at]).operand_count;
    }
    return 0;
}

bool record_code_words(CodeRecord &r, const CodeWord *code, std::size_t words) {
    for (std::size_t at = 0; at < words;) {
        CodeWord op = code[at];
        if (!add_plain(r, op)) return false;
        const OpcodeInfo &info = opcode_info(op);
        int operands = op == code_end_marker ? 0 : info.operand_count;
        // The second bound stops at the end of the input if the last instruction is cut short.
        // Each input word yields exactly one output word, so positions within the code are
        // unchanged.
        for (int i = 0; i < operands && at + 1 + i < words; ++i) {
            CodeWord w = code[at + 1 + i];
            bool ok = info.operands[i] == Operand::Symbol ? add_symbol(r, w) : add_plain(r, w);
            if (!ok) return false;
        }
        at += 1 + operands;
    }
    return true;
}

std::vector<unsigned char> serialise_thread(const CodeRecord &r) {
    std::vector<unsigned char> out;
    if (r.words.empty()) return out;
    // Eight bytes of counts, two per word, and text length plus 5 per entry. Two words with
    // entries "" and "abc" reserve 8 + 4 + 5 + 8 = 25 bytes and fill 23; the rest stays zero, and
    // decode_thread ignores what follows the last entry.
    std::size_t size = 8 + 2 * r.words.size();
    for (const ThreadEntry &e : r.entries)
        size += e.text.size() + 5;
    out.assign(size, 0);
    db_put_u32(out.data(), static_cast<std::uint32_t>(r.words.size()));
    db_put_u32(out.data() + 4, static_cast<std::uint32_t>(r.entries.size()));
    unsigned char *p = out.data() + 8;
    for (std::uint16_t w : r.words) {
        db_put_u16(p, w);
        p += 2;
    }
    for (const ThreadEntry &e : r.entries) {
        *p++ = e.kind;
        db_put_u16(p, e.type);
        p += 2;
        std::memcpy(p, e.text.data(), e.text.size());
        // Steps over the terminating zero, which the zero-filled buffer already holds.
        p += e.text.size() + 1;
    }
    return out;
}

bool decode_thread(Symbol *s, const void *bytes, std::size_t length) {
    // The old record goes first, so after a failed decode the symbol has none. The new one is
    // attached only once all entries and words have passed.
    free_thread(s);
    Reader in{static_cast<const unsigned char *>(bytes),
              static_cast<const unsigned char *>(bytes) + length};
    const unsigned char *head = in.p;
    if (!bytes || !in.take(8)) return false;
    std::uint64_t n = db_get_u32(head), m = db_get_u32(head + 4);
    if (m == 0 || m > max_entries + 1 || n > length / 2) return false;
    const unsigned char *words = in.p;
    if (!in.take(2 * n)) return false;
    auto record = std::make_unique<CodeRecord>();
    record->entries.clear();
    // The words are counted against the length above; an entry takes at least a byte.
    record->entries.reserve(std::size_t(std::min<std::uint64_t>(m, length)));
    record->words.reserve(std::size_t(n));
    for (std::uint64_t i = 0; i < m; ++i) {
        ThreadEntry e;
        if (!read_entry(in, e) || !entry_is_sound(e, i)) return false;
        record->entries.push_back(std::move(e));
    }
    for (std::uint64_t i = 0; i < n; ++i) {
        std::uint16_t w = db_get_u16(words + 2 * i);
        auto signed_word = static_cast<std::int16_t>(w);
        // A reference must name an existing entry. -32768 is refused in any case, since it would
        // mean index 32768 and m is at most that.
        if (signed_word < 0 && static_cast<std::uint64_t>(-signed_word) >= m) return false;
        record->words.push_back(w);
    }
    s->code_record = record.release();
    return true;
}

CodeRecord *thread_record(Symbol *s) {
    return static_cast<CodeRecord *>(s->code_record);
}

void free_thread(Symbol *s) {
    delete thread_record(s);
    s->code_record = nullptr;
}

// The caller owns the returned kel_alloc block. Null covers a missing or empty record, an
// unresolved entry and failed allocation, and *words is then left unset.
CodeWord *thread_to_code(Symbol *s, std::size_t *words) {
    CodeRecord *r = thread_record(s);
    if (!r || r->words.empty() || !resolve_entries(*r)) return nullptr;
    auto *code = static_cast<CodeWord *>(kel_alloc(sizeof(CodeWord) * r->words.size()));
    if (!code) return nullptr;
    for (std::size_t i = 0; i < r->words.size(); ++i) {
        auto w = static_cast<std::int16_t>(r->words[i]);
        code[i] = w < 0 ? r->entries[-w].resolved : r->words[i];
    }
    if (words) *words = r->words.size();
    return code;
}
