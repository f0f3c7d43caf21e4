// Knowledge-base records: a named symbol is saved as up to six keyed records in the current
// knowledge base ("symbol/", "frame/", "allow/", "attach/", "source/", "rule/" followed by
// its name) and loaded lazily: a name not in memory loads its "symbol/" record only, every
// other part is marked not loaded and read when first used. Records are data: frames, allow
// lists and demons are read by the restricted reader, procedures and rules must be exactly
// one definition of their own name, and nothing a record holds is run while loading.
#pragma once

#include "symbol_types.h"

#include <string>

enum KbRecordError : int {
    ERR_NOT_CHAR_OR_TEXT = -15,
    ERR_KB_RECORD_INVALID = -20, // also: get_source of a name that exists nowhere
    ERR_OBJECT_NOT_SAVED = -129,
    ERR_OBJECT_NOT_LOADED = -130,
    ERR_ONLY_NAMED_SAVED = -131,
};

// The symbol defined from the current knowledge base, or the nil symbol.
Symbol *load_symbol_record(const char *name);

// True when the part is present after loading (a native procedure counts as loaded code).
bool ensure_source_loaded(Symbol *s);
// The frame part's loading, out of line: most frames are loaded when they are read.
bool load_frame_part(Symbol *s);
inline bool ensure_frame_loaded(Symbol *s) {
    if (s->flags & FLAG_SLOTS_NOT_LOADED) return load_frame_part(s);
    return (s->flags & FLAG_SLOTS) != 0;
}
bool ensure_allow_loaded(Symbol *s);
bool ensure_attach_loaded(Symbol *s);
bool ensure_rule_loaded(Symbol *s);

// 1 or 0; a write error is reported with severity 2. The text value, when not the nil
// symbol, is the procedure's new source.
int save_symbol(Symbol *s, Symbol *source_text);
int save_frame_record(Symbol *s);
int save_allow_record(Symbol *s);
int save_attach_record(Symbol *s);
int save_source_record(Symbol *s, Symbol *source_text);
int save_rule_record(Symbol *s, Symbol *source_text);

// Drops what was loaded so that the next use reads it again.
void unload_symbol(Symbol *s);
// Reports db_error, when set, against the symbol (severity 2).
void report_kb_error(Symbol *s);
// The engine error code of db_error: the layer's own numbers have their own texts, a system
// error number and the full table of open bases theirs.
int kb_error_code(int db_error);

// While set, thread records are not read: get_source reads text only (sources-only), and a
// recording must see the text form (capturing).
bool sources_only();
void set_sources_only(bool on);
bool capturing();
void set_capturing(bool on);

// The record's text up to its first zero byte; false when the record is absent.
bool read_record_text(const char *key, std::string &text);
// Writes text and its zero byte; 0 or the file layer's error, reported against s.
int write_record_text(Symbol *s, const char *key, const char *text);

// Defines the built-ins of frames, records and thread records.
void register_knowledge_base_builtins();
// Built-ins "get_source", "delete_object" and "delete_object_thread".
Symbol *bi_get_source(Symbol *name);
Symbol *bi_delete_object(Symbol *name);
Symbol *bi_delete_object_thread(Symbol *name);
