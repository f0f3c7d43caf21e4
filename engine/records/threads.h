// Thread records: compiled code stored beside a symbol's text records in a form that does
// not depend on symbol numbers. Code words of 0..32767 stand for themselves; a negative word
// -i stands for entry i of a table of names and constants resolved when the record is
// loaded. Words that do not fit (negative operands, offsets and literals of 32768 and more)
// are stored as literal entries (kind 13). Decoded code is validated before it runs: frame,
// allow and attach twins only in the statement shapes their writers produce.
//
// Stored form (little-endian): u32 word count N, u32 entry count M, N u16 words, then M
// entries of u8 kind, u16 type, text and a zero byte; M bytes without meaning follow.
#pragma once

#include "kb_record_reader.h"
#include "symbol_types.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum ThreadEntryKind : std::uint8_t {
    THREAD_PLACEHOLDER = 0,
    THREAD_ARGUMENT = 10,
    THREAD_LOCAL = 11,
    THREAD_SYMBOL = 12, // type 0: a named symbol; else an unnamed constant of that type
    THREAD_LITERAL = 13,
};

struct ThreadEntry {
    std::uint8_t kind = THREAD_PLACEHOLDER;
    std::uint16_t type = 0;
    std::string text;
    std::int32_t resolved = -1;
};

// A symbol's code_record.
struct CodeRecord {
    std::vector<std::uint16_t> words;
    std::vector<ThreadEntry> entries{ThreadEntry{}};
};

// Thread prefix, the decimal bucket of the name, then the name.
std::string make_twin_key(const char *prefix, const char *name);
extern const char *const thread_prefixes[6];

// Appends installed code words, turning symbol operands into entries; false when the
// entry table is full.
bool record_code_words(CodeRecord &record, const CodeWord *code, std::size_t words);
// Words of an installed code block up to and including its end marker.
std::size_t installed_code_length(const CodeWord *code);

std::vector<unsigned char> serialise_thread(const CodeRecord &record);
// False (and no record) for bytes that are not a well-formed record.
bool decode_thread(Symbol *s, const void *bytes, std::size_t length);
void free_thread(Symbol *s);
CodeRecord *thread_record(Symbol *s);
// Resolves the entries and answers the code words (caller frees with kel_free), or null
// when the record has no words or an entry cannot be resolved.
CodeWord *thread_to_code(Symbol *s, std::size_t *words = nullptr);
// The value an entry of kind 12 names, put into v (whose text keeps its room).
void thread_entry_value(const ThreadEntry &e, RecordValue &v);

// The statements of a frame, allow or attach twin of s; false unless the code has exactly
// the shapes of those statements.
bool thread_statements(RecordPart part, Symbol *s, const CodeRecord &record,
                       std::vector<RecordStatement> &out);

// True when a twin was present and its part is now loaded from it.
bool load_source_thread(Symbol *s);
bool load_frame_thread(Symbol *s);
bool load_allow_thread(Symbol *s);
bool load_attach_thread(Symbol *s);
bool load_rule_thread(Symbol *s);
// The "tsym/" text, or false.
bool read_symbol_thread(const char *name, std::string &text);

// 1 or 0; write errors are reported with severity 2.
int save_symbol_thread(Symbol *s);
int save_source_thread(Symbol *s);
int save_frame_thread(Symbol *s);
int save_allow_thread(Symbol *s);
int save_attach_thread(Symbol *s);
int save_rule_thread(Symbol *s);

// Built-ins "save_object_thread" and "save_procedure_thread".
Symbol *bi_save_object_thread(Symbol *object);
Symbol *bi_save_procedure_thread(Symbol *name);
