// Saving and lazy loading of a symbol's records. A part's not-loaded flag is cleared before
// its record is read, so a record that names its own symbol again does not load it twice.
#include "kbcode.h"

#include "compile_state.h"
#include "context.h"
#include "db.h"
#include "errcodes.h"
#include "history.h"
#include "kb_record_reader.h"
#include "kb_record_text.h"
#include "kelmem.h"
#include "runscript.h"
#include "space.h"
#include "symbol.h"
#include "threads.h"
#include "unib.h"
#include "value.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool sources_only_switch = false;
bool capturing_switch = false;

// One lazily loaded part. not_loaded is a single flag meaning that the record still has to be
// read; present is a mask, and one set bit in it is enough for the part to count as having
// content. load_twin is tried before the text record.
struct PartRecord {
    RecordPart part;
    const char *prefix;
    std::uint32_t not_loaded;
    std::uint32_t present;
    bool (*load_twin)(Symbol *);
};

constexpr PartRecord frame_part = {RecordPart::Frame, "frame/", FLAG_SLOTS_NOT_LOADED, FLAG_SLOTS,
                                   load_frame_thread};
constexpr PartRecord allow_part = {RecordPart::Allow, "allow/", FLAG_ALLOW_NOT_LOADED,
                                   FLAG_ALLOW_LIST, load_allow_thread};
constexpr PartRecord attach_part = {
    RecordPart::Attach, "attach/", FLAG_ATTACH_NOT_LOADED,
    FLAG_LHS_DEMON | FLAG_RHS_DEMON | FLAG_INPUT_DEMON | FLAG_OUTPUT_DEMON, load_attach_thread};

std::string key_of(const char *prefix, const Symbol *s) {
    return std::string(prefix) + s->name;
}

void report_damaged(Symbol *s) {
    report_error(s, nil_symbol(), ERR_KB_RECORD_INVALID, 2);
}

// Keeps the record's key as the compiler's input name while it is read.
class InputName {
public:
    // compile_state() holds just a pointer, so the key is copied into this object and must live as
    // long as the name is in use. The destructor puts the earlier name back on every return path,
    // which lets one load run inside another.
    explicit InputName(const std::string &key) : saved_(compile_state().input_name), key_(key) {
        compile_state().input_name = key_.c_str();
    }
    ~InputName() { compile_state().input_name = saved_; }

private:
    const char *saved_;
    std::string key_;
};

// The part is reset before anything can fail, so a nameless symbol or a failed read leaves it
// empty rather than half old. A read that fails without setting db_error is not reported, since
// report_kb_error is silent then.
void load_part(const PartRecord &p, Symbol *s) {
    reset_record_part(p.part, s);
    if (!s->name) return;
    std::string key = key_of(p.prefix, s), text;
    if (!read_record_text(key.c_str(), text)) {
        report_kb_error(s);
        return;
    }
    InputName input(key);
    // A statement a line: the list is not grown and moved while it is read.
    std::size_t lines = 1;
    // Counts newlines plus one: "a\nb" gives 2, and an empty text gives 1. A final newline counts
    // one line too many, which merely reserves a spare place.
    for (const char *at = text.data(), *end = at + text.size();
         (at = static_cast<const char *>(std::memchr(at, '\n', std::size_t(end - at)))); ++at)
        ++lines;
    std::vector<RecordStatement> statements;
    statements.reserve(lines);
    // The whole text is parsed before the first statement is applied, so a syntax error near the
    // end does not leave the earlier statements in force.
    if (!parse_record_text(p.part, s->name, text.data(), text.size(), statements) ||
        !apply_record_statements(p.part, s, statements))
        report_damaged(s);
}

// The text record is read only when load_twin returns false. The present bits are tested after
// loading, because either loader may have set them.
bool ensure_part(const PartRecord &p, Symbol *s) {
    if ((s->flags & p.not_loaded) && !p.load_twin(s)) load_part(p, s);
    return (s->flags & p.present) != 0;
}

// no_code() is a shared placeholder and must not reach kel_free. The caller picks what the pointer
// becomes: the placeholder for the two rule parts, null for a procedure's code.
void free_code(CodeWord *&code, CodeWord *empty) {
    if (code && code != no_code()) kel_free(code);
    code = empty;
}

// What a refused record compiled before it was refused does not stay.
void drop_definition(Symbol *s, bool rule) {
    kel_free(s->source);
    s->source = nullptr;
    s->flags &= ~FLAG_SOURCE;
    if (rule) {
        free_code(s->rule_condition, no_code());
        free_code(s->rule_action, no_code());
        s->flags &= ~FLAG_RULE;
    } else if (!(s->flags & FLAG_NATIVE) && (s->kind == KIND_FUNCTION || s->kind == KIND_COMMAND)) {
        free_code(s->value.code, nullptr);
    }
}

// Runs a "source/" or "rule/" record that must define s and nothing else.
void load_definition(Symbol *s, const char *prefix, bool rule) {
    std::string key = key_of(prefix, s), text;
    if (!read_record_text(key.c_str(), text)) {
        report_kb_error(s);
        return;
    }
    InputName input(key);
    // The order matters: the text is run only after it has been found to define this name, so a
    // refused text stops at the first test. Both kinds of failure then go through drop_definition,
    // which clears FLAG_SOURCE, and ensure_source_loaded relies on that.
    if (!source_text_defines(text.c_str(), s->name, rule, s->kind) ||
        !RunDefinitionText(text.c_str())) {
        drop_definition(s, rule);
        report_damaged(s);
    }
    Symbol *nil = nil_symbol();
    if (nil->source) {
        kel_free(nil->source);
        nil->source = nullptr;
    }
}

// Tells real code from the states that merely look like it: a pointer whose code is still marked
// not loaded, a null, and the no_code() placeholder all count as none. For a native procedure
// value.native is the member in use, so it is tested before value.code is touched.
bool has_code(const Symbol *s) {
    if (s->kind != KIND_FUNCTION && s->kind != KIND_COMMAND) return false;
    if (s->flags & FLAG_NATIVE) return s->value.native != nullptr;
    return !(s->flags & FLAG_CODE_NOT_LOADED) && s->value.code && s->value.code != no_code();
}

bool holds_string_value(const Symbol *v) {
    return v && v != nil_symbol() && is_string_type(v->type) && v->kind == KIND_VALUE;
}

int save_part(const PartRecord &p, Symbol *s, const char *(*text_of)(Symbol *)) {
    std::string key = key_of(p.prefix, s);
    // With no content in memory and no stored record there is nothing to write, and that counts as
    // success. If a record does exist, it is overwritten with the empty form; otherwise the
    // removed content would come back at the next load.
    if (!(s->flags & p.present)) {
        std::string existing;
        if (!read_record_text(key.c_str(), existing)) {
            report_kb_error(s);
            return 1;
        }
    }
    return write_record_text(s, key.c_str(), text_of(s)) == 0;
}

// A text passed in wins over the source kept in the symbol. With neither, nothing is written and
// the result is still 1. becomes_source makes the symbol take its own copy of the new text; a
// rule's text is written without changing s->source.
int save_definition(Symbol *s, const char *prefix, Symbol *text, bool becomes_source) {
    const char *source = nullptr;
    if (holds_string_value(text)) {
        source = text->value.string ? text->value.string : "";
        if (becomes_source) {
            kel_free(s->source);
            s->source = kel_strdup(source);
            s->flags |= FLAG_SOURCE;
            source = s->source ? s->source : "";
        }
    } else if (s->flags & FLAG_SOURCE) {
        source = s->source ? s->source : "";
    }
    if (!source) return 1;
    return write_record_text(s, key_of(prefix, s).c_str(), source) == 0;
}

// The symbol a name denotes for get_source and delete_object: a char or text variable.
Symbol *named_by(Symbol *name, bool undefined_allowed, int error) {
    // Null means that the argument was refused and already reported. The nil symbol can also come
    // back, for a name that was not found, and the callers test and report that case themselves.
    bool kind_ok = name->kind == KIND_VALUE || (undefined_allowed && name->kind == KIND_UNDEFINED);
    if (!kind_ok || !is_string_type(name->type)) {
        report_error(name, nil_symbol(), error, 2);
        return nullptr;
    }
    return lookup_symbol(name->value.string ? name->value.string : "");
}

// delete_records walks these with a fixed bound of six and uses the same index for
// thread_prefixes, so a new prefix needs both tables and the loop changed together.
const char *const text_prefixes[] = {"symbol/", "frame/", "allow/", "attach/", "source/", "rule/"};

} // namespace

bool sources_only() {
    return sources_only_switch;
}
void set_sources_only(bool on) {
    sources_only_switch = on;
}
bool capturing() {
    return capturing_switch;
}
void set_capturing(bool on) {
    capturing_switch = on;
}

bool read_record_text(const char *key, std::string &text) {
    if (!current_kb) return false;
    // Cleared first so that a nonzero value after a failed read belongs to this read;
    // report_kb_error depends on that to tell an error from a missing record.
    db_error = 0;
    std::size_t length = 0;
    auto *record = static_cast<char *>(kb_read_record(current_kb, key, &length));
    if (!record) return false;
    // The length bounds the search for the zero byte, so a record stored without one is still read
    // no further than its end.
    text.assign(record, strnlen(record, length));
    kel_free(record);
    return true;
}

int write_record_text(Symbol *s, const char *key, const char *text) {
    int error = kb_write_record(current_kb, key, 0, text, std::strlen(text) + 1);
    if (error) report_error(s, nil_symbol(), error, 2);
    return error;
}

int kb_error_code(int error) {
    // Tested ahead of the range below so that the full table gets its own code in any case. Inside
    // the range an error e simply becomes -e; whatever is left counts as a system error.
    if (error == DB_NO_FREE_ENTRY) return ERR_KB_TABLE_FULL;
    if (error >= DB_NOT_LOCKED && error <= DB_KEY_MISMATCH) return -error;
    return ERR_KB_SYSTEM;
}

void report_kb_error(Symbol *s) {
    if (db_error != 0) report_error(s, nil_symbol(), kb_error_code(db_error), 2);
}

Symbol *load_symbol_record(const char *name) {
    if (!current_kb || !name || !*name) return nil_symbol();
    std::string text;
    // The thread form is tried first, and the text record is read only when that gives nothing.
    // Both deliver the same kind of text for parse_symbol_record.
    if (!read_symbol_thread(name, text) &&
        !read_record_text((std::string("symbol/") + name).c_str(), text)) {
        report_kb_error(nil_symbol());
        return nil_symbol();
    }
    SymbolRecord r;
    if (!parse_symbol_record(text.data(), text.size(), r)) {
        report_error(nil_symbol(), nil_symbol(), ERR_KB_RECORD_INVALID, 2);
        return nil_symbol();
    }
    bool variable = r.kind == KIND_VALUE;
    double number = variable && !is_string_type(r.type) ? symbol_record_number(r.value) : 0;
    // A whole-number value that no such variable can hold is a damaged record.
    if (variable && is_integer_type(r.type) && !(number >= INT32_MIN && number <= INT32_MAX)) {
        report_error(nil_symbol(), nil_symbol(), ERR_KB_RECORD_INVALID, 2);
        return nil_symbol();
    }
    std::int16_t space = current_space();
    // The symbol is defined in space 0 whatever space is current. The caller's space is put back
    // before the result is examined, so a failed definition does not leave the space switched.
    set_current_space(0);
    Symbol *s = define_symbol(name, r.kind, r.type, number,
                              variable && is_string_type(r.type) ? r.value.c_str() : nullptr);
    set_current_space(space);
    if (s == nil_symbol()) return s;
    // Until ensure_source_loaded reads the code, the placeholder stands in for it; has_code and
    // free_code both recognise it.
    if (s->kind == KIND_FUNCTION || s->kind == KIND_COMMAND) s->value.code = no_code();
    if (variable) {
        if (r.logical)
            s->flags |= FLAG_LOGICAL;
        else
            s->flags &= ~FLAG_LOGICAL;
    }
    s->flags &= ~FLAG_RULE;
    // Marks the other parts as unread. Each ensure function clears its own mark when it loads, so
    // a part that is not used costs no read.
    s->flags |= FLAG_ATTACH_NOT_LOADED | FLAG_SLOTS_NOT_LOADED | FLAG_ALLOW_NOT_LOADED |
                FLAG_RULE_NOT_LOADED | FLAG_CODE_NOT_LOADED;
    return s;
}

bool load_frame_part(Symbol *s) {
    return ensure_part(frame_part, s);
}
bool ensure_allow_loaded(Symbol *s) {
    return ensure_part(allow_part, s);
}
bool ensure_attach_loaded(Symbol *s) {
    return ensure_part(attach_part, s);
}

bool ensure_rule_loaded(Symbol *s) {
    if (s->flags & FLAG_NATIVE) return true;
    if ((s->flags & FLAG_RULE_NOT_LOADED) && !load_rule_thread(s)) {
        s->flags &= ~(FLAG_RULE_NOT_LOADED | FLAG_RULE);
        // Both pointers get the placeholder before the rule text runs, so drop_definition has
        // something valid to look at even if the run fails before compiling either half.
        s->rule_condition = s->rule_action = no_code();
        if (s->name) load_definition(s, "rule/", true);
    }
    return (s->flags & FLAG_RULE) != 0;
}

bool ensure_source_loaded(Symbol *s) {
    if (s->kind != KIND_FUNCTION && s->kind != KIND_COMMAND) return false;
    if (s->flags & FLAG_NATIVE) return s->value.native != nullptr;
    if ((s->flags & FLAG_CODE_NOT_LOADED) && !load_source_thread(s)) {
        s->flags &= ~(FLAG_CODE_NOT_LOADED | FLAG_SOURCE);
        if (s->name) load_definition(s, "source/", false);
        // FLAG_SOURCE was cleared before the load, so finding it set now proves that the
        // definition ran and was kept. Without it the symbol stops being a procedure: it becomes
        // undefined, and later calls return false at the kind test.
        if (!(s->flags & FLAG_SOURCE)) {
            s->kind = KIND_UNDEFINED;
            s->value.code = nullptr;
            return false;
        }
    }
    return has_code(s);
}

int save_frame_record(Symbol *s) {
    return save_part(frame_part, s, frame_record_text);
}
int save_allow_record(Symbol *s) {
    return save_part(allow_part, s, allow_record_text);
}
int save_attach_record(Symbol *s) {
    return save_part(attach_part, s, attach_record_text);
}
int save_source_record(Symbol *s, Symbol *text) {
    return save_definition(s, "source/", text, true);
}
int save_rule_record(Symbol *s, Symbol *text) {
    return save_definition(s, "rule/", text, false);
}

int save_symbol(Symbol *s, Symbol *text) {
    if (!s->name || !*s->name) return 0;
    // The definition is written first, so if that fails the "symbol/" record and the parts are
    // left untouched.
    if ((s->flags & FLAG_SOURCE) || holds_string_value(text)) {
        int saved =
            (s->flags & FLAG_RULE) ? save_rule_record(s, text) : save_source_record(s, text);
        if (!saved) return 0;
    }
    if (write_record_text(s, key_of("symbol/", s).c_str(), symbol_record_text(s)) != 0) return 0;
    // Each part must be loaded before it is saved. save_part goes by the present flags, so an
    // unread part would look empty and its stored record would be replaced by the empty form.
    ensure_frame_loaded(s);
    if (!save_frame_record(s)) return 0;
    ensure_allow_loaded(s);
    if (!save_allow_record(s)) return 0;
    ensure_attach_loaded(s);
    return save_attach_record(s);
}

void unload_symbol(Symbol *s) {
    // Number 0 also marks the cells retire_symbol has emptied, so they are passed over here.
    if (!s || s->number == 0) return;
    if (s->kind == KIND_FUNCTION || s->kind == KIND_COMMAND) {
        if (ensure_source_loaded(s) && !(s->flags & FLAG_NATIVE)) {
            if (!defer_code_free(s, s->value.code)) kel_free(s->value.code);
            s->value.code = no_code();
            s->flags |= FLAG_CODE_NOT_LOADED;
        }
        if (s->flags & FLAG_SOURCE) {
            kel_free(s->source);
            s->source = nullptr;
            s->flags &= ~FLAG_SOURCE;
        }
        return;
    }
    ensure_frame_loaded(s);
    reset_record_part(RecordPart::Frame, s);
    ensure_allow_loaded(s);
    reset_record_part(RecordPart::Allow, s);
    s->flags &= ~(FLAG_LHS_DEMON | FLAG_RHS_DEMON | FLAG_INPUT_DEMON | FLAG_OUTPUT_DEMON);
    if ((s->flags & FLAG_RULE) && (s->flags & FLAG_SOURCE)) {
        kel_free(s->source);
        s->source = nullptr;
        s->flags &= ~FLAG_SOURCE;
    }
    s->flags &= ~FLAG_RULE;
    s->flags |= FLAG_SLOTS_NOT_LOADED | FLAG_ATTACH_NOT_LOADED | FLAG_ALLOW_NOT_LOADED |
                FLAG_RULE_NOT_LOADED;
}

Symbol *bi_get_source(Symbol *name) {
    Symbol *s = named_by(name, true, ERR_NOT_CHAR_OR_TEXT);
    if (!s) return NOSYM;
    if (s == nil_symbol()) {
        report_error(name, nil_symbol(), ERR_KB_RECORD_INVALID, 2);
        return NOSYM;
    }
    // Switched on before the loaders run, because a thread record would give code without the text
    // wanted here. It has to stay on until the last read and be cleared before either return
    // below.
    set_sources_only(true);
    if (!(s->flags & FLAG_SOURCE)) {
        if (s->kind == KIND_FUNCTION || s->kind == KIND_COMMAND)
            ensure_source_loaded(s);
        else
            ensure_rule_loaded(s);
    }
    std::string text;
    // Last resort: the stored text is taken without compiling it. A native procedure gets here,
    // for instance, since ensure_source_loaded returns for it before reading any record.
    if (!(s->flags & FLAG_SOURCE) && s->name &&
        read_record_text(key_of("source/", s).c_str(), text)) {
        s->source = kel_strdup(text.c_str());
        s->flags |= FLAG_SOURCE;
    }
    set_sources_only(false);
    if (!(s->flags & FLAG_SOURCE)) return NOSYM;
    return new_text_value(nullptr, s->source);
}

namespace {

// Slots, lists and running code may still hold a deleted symbol, so its cell is never freed:
// it stays, emptied, as a nameless undefined symbol. Code that is running is freed when its
// activation returns (or kept, when that activation already defers other code).
void retire_symbol(Symbol *s) {
    bool procedure = s->kind == KIND_FUNCTION || s->kind == KIND_COMMAND;
    // Running code is detached from the symbol before empty_symbol is called, so that emptying the
    // cell cannot reach code an activation is still using. Code that is not running stays
    // attached.
    if (procedure && !(s->flags & FLAG_NATIVE) && s->value.code && s->value.code != no_code() &&
        (defer_code_free(s, s->value.code) || procedure_is_running(s)))
        s->value.code = no_code();
    empty_symbol(s);
    s->kind = KIND_UNDEFINED;
    s->flags = 0;
    s->value.real = 0;
    s->number = 0;
}

Symbol *delete_records(Symbol *name, bool text_records) {
    Symbol *s = named_by(name, false, ERR_OBJECT_NOT_SAVED);
    if (!s) return NOSYM;
    if (s == nil_symbol()) {
        report_error(name, nil_symbol(), ERR_OBJECT_NOT_LOADED, 2);
        return NOSYM;
    }
    // The keys are built from s->name, so this must come before retire_symbol empties the symbol.
    // With text_records false just the thread records go, and the name can be loaded again from
    // its text records.
    for (int i = 0; i < 6; ++i) {
        if (text_records) kb_delete_record(current_kb, key_of(text_prefixes[i], s).c_str());
        kb_delete_record(current_kb, make_twin_key(thread_prefixes[i], s->name).c_str());
    }
    // The table entry goes while the symbol still has its name; retiring it first would take that
    // away.
    remove_symbol_from_table(s);
    retire_symbol(s);
    return YESSYM;
}

} // namespace

Symbol *bi_delete_object(Symbol *name) {
    return delete_records(name, true);
}
Symbol *bi_delete_object_thread(Symbol *name) {
    return delete_records(name, false);
}
