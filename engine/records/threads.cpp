// Saving and loading thread twins. Procedure and rule twins hold compiled code, which is
// validated as any code entering the machine; frame, allow and attach twins hold the code
// of their record's statements, which is accepted only in exactly those shapes and applied
// as the text record would be.
#include "threads.h"

#include "code.h"
#include "db.h"
#include "history.h"
#include "kb_record_text.h"
#include "kbcode.h"
#include "kelmem.h"
#include "opcodes.h"
#include "symbol.h"
#include "unib.h"
#include "value.h"

#include <cstring>
#include <utility>

// The loaders and savers below spell these prefixes themselves instead of indexing this array, so
// a prefix changed here must be changed there too.
const char *const thread_prefixes[6] = {"tsym/", "tfrm/", "talw/", "tath/", "tsrc/", "trle/"};

namespace {

// One row per statement part, so that one loader and one saver serve frame, allow and attach. The
// loader tests not_loaded; the saver tests present, which may be a mask of several bits, any one
// of which means the symbol has the part.
struct TwinPart {
    RecordPart part;
    const char *prefix;
    std::uint32_t not_loaded;
    std::uint32_t present;
};

constexpr TwinPart frame_twin = {RecordPart::Frame, "tfrm/", FLAG_SLOTS_NOT_LOADED, FLAG_SLOTS};
constexpr TwinPart allow_twin = {RecordPart::Allow, "talw/", FLAG_ALLOW_NOT_LOADED,
                                 FLAG_ALLOW_LIST};
// A demon on any one of the four sides is enough for the part to count as present.
constexpr TwinPart attach_twin = {RecordPart::Attach, "tath/", FLAG_ATTACH_NOT_LOADED,
                                  FLAG_LHS_DEMON | FLAG_RHS_DEMON | FLAG_INPUT_DEMON |
                                      FLAG_OUTPUT_DEMON};

// Shared by the encoder and the decoder, so the side names and opcodes cannot drift apart between
// saving and loading.
constexpr std::pair<const char *, Opcode> attach_opcodes[] = {{"lhs", OP_LHSATTACH},
                                                              {"rhs", OP_RHSATTACH},
                                                              {"input", OP_INPATTACH},
                                                              {"output", OP_OUTATTACH}};

// Gate for reading twins. It is false while capturing, which save_source_thread uses to keep an
// old twin from supplying the code it is about to save.
bool twins_allowed() {
    return !sources_only() && !capturing() && current_kb;
}

// Reads and decodes a twin into s's code_record.
bool read_twin(Symbol *s, const char *prefix) {
    if (!s->name) return false;
    std::string key = make_twin_key(prefix, s->name);
    // Cleared first, so that an error code left by an earlier call is not taken for the result of
    // this read.
    db_error = 0;
    std::size_t length = 0;
    void *bytes = kb_read_record(current_kb, key.c_str(), &length);
    if (!bytes) {
        report_kb_error(s);
        return false;
    }
    bool decoded = decode_thread(s, bytes, length);
    // The bytes are freed whether or not decoding worked, so from here on only the symbol's
    // code_record holds the twin.
    kel_free(bytes);
    if (!decoded) report_error(s, nil_symbol(), ERR_KB_RECORD_INVALID, 2);
    return decoded;
}

// Answers 1 or 0 like the save functions. An empty serialisation counts as failure and is not
// reported here; a failed write is.
int write_twin(Symbol *s, const char *prefix, const CodeRecord &record) {
    std::vector<unsigned char> bytes = serialise_thread(record);
    if (bytes.empty()) return 0;
    std::string key = make_twin_key(prefix, s->name);
    int error = kb_write_record(current_kb, key.c_str(), 0, bytes.data(), bytes.size());
    if (error) report_error(s, nil_symbol(), error, 2);
    return error == 0;
}

// Encoding of record statements as the code of their script lines.
class StatementEncoder {
public:
    bool push_value(const RecordValue &v) {
        // Word 0 is the nil reference, which next_entry reads back as state 0.
        if (v.form == RecordValue::Empty) return word(OP_VARPUSH) && word(0);
        return word(OP_VARPUSH) && entry(v);
    }
    bool name(const std::string &text) { return entry({RecordValue::Name, 0, text}); }
    bool word(CodeWord w) {
        record.words.push_back(static_cast<std::uint16_t>(w));
        return true;
    }
    CodeRecord record;

private:
    // Finds or adds the entry for v and writes its negated index. A name gets type 0, and a value
    // without a type is stored as TYPE_CHAR. In a new record the first entry gets index 1, so the
    // word is -1, kept as 65535 in the 16-bit array; a second use of the same name writes -1
    // again.
    bool entry(const RecordValue &v) {
        std::uint16_t type = v.form == RecordValue::Name ? 0
                             : v.type                    ? v.type
                                                         : std::uint16_t(TYPE_CHAR);
        // Starts at 1 because entry 0 is the placeholder, and a reference to it would read as nil.
        for (std::size_t i = 1; i < record.entries.size(); ++i) {
            const ThreadEntry &e = record.entries[i];
            if (e.type == type && e.text == v.text) return word(-static_cast<CodeWord>(i));
        }
        // The last index handed out is 32767, whose negative still fits a signed 16-bit word.
        if (record.entries.size() > 32767) return false;
        record.entries.push_back({THREAD_SYMBOL, type, v.text, -1});
        return word(-static_cast<CodeWord>(record.entries.size() - 1));
    }
};

// Writes one statement after another and ends with OP_STOP. On false, out holds a partial record
// that the caller must discard, as save_part_twin does. A frame is wrapped in push_object and
// pop_current_object even when it has no slots.
bool encode_statements(RecordPart part, Symbol *s, const std::vector<RecordStatement> &list,
                       CodeRecord &out) {
    StatementEncoder e;
    bool ok = true;
    if (part == RecordPart::Frame)
        ok = e.word(OP_VARPUSH) && e.name(s->name) && e.word(OP_BLTIN) && e.name("push_object") &&
             e.word(OP_POPFREE);
    for (const RecordStatement &st : list) {
        if (!ok) break;
        switch (st.kind) {
        case RecordStatement::Def:
            // Six pushes in fixed order: nil, slot, value, certification, justification, demon
            // name. With the two closing opcodes this makes 14 words. decode_def reads the same
            // order, so the two must change together. An empty function name is written as nil.
            ok = e.push_value({}) && e.push_value({RecordValue::Text, TYPE_CHAR, st.slot}) &&
                 e.push_value(st.value) && e.push_value(st.certification) &&
                 e.push_value(st.justification) &&
                 e.push_value(st.function.empty()
                                  ? RecordValue{}
                                  : RecordValue{RecordValue::Name, 0, st.function}) &&
                 e.word(OP_REMREL) && e.word(OP_POPFREE);
            break;
        case RecordStatement::Allow:
        case RecordStatement::Disallow:
            ok = e.word(OP_VARPUSH) && e.name(s->name) && e.push_value(st.value) &&
                 e.word(OP_BLTIN2) &&
                 e.name(st.kind == RecordStatement::Allow ? "allow_object" : "disallow_object") &&
                 e.word(OP_POPFREE);
            break;
        case RecordStatement::Attach:
            // Attach operands follow the opcode directly, function first and then the symbol, with
            // no OP_VARPUSH before them.
            for (auto [side, op] : attach_opcodes)
                if (st.slot == side)
                    ok = e.word(op) && e.name(st.function) && e.name(s->name) && e.word(OP_POPFREE);
            break;
        }
    }
    // Nothing is pushed for this call, hence OP_BLT where push_object, which takes the symbol,
    // used OP_BLTIN.
    if (ok && part == RecordPart::Frame)
        ok = e.word(OP_BLT) && e.name("pop_current_object") && e.word(OP_POPFREE);
    ok = ok && e.word(OP_STOP);
    out = std::move(e.record);
    return ok;
}

// Reads statement code back, accepting nothing but the encoder's shapes.
class StatementDecoder {
public:
    // Keeps a reference, not a copy: the record must outlive the decoder.
    explicit StatementDecoder(const CodeRecord &r) : r_(r) {}
    bool done() const { return at_ == r_.words.size(); }
    // Moves on only when the word matches. The entry readers below consume their word even when
    // they refuse it, so a failed read cannot be retried as another shape.
    bool word(CodeWord expected) {
        if (at_ >= r_.words.size() || r_.words[at_] != static_cast<std::uint16_t>(expected))
            return false;
        ++at_;
        return true;
    }
    bool peek(CodeWord expected) const {
        return at_ < r_.words.size() && r_.words[at_] == static_cast<std::uint16_t>(expected);
    }
    // An entry reference (or 0 when nil is allowed) as a record value.
    bool value(RecordValue &v, bool nil_allowed) {
        const ThreadEntry *e = nullptr;
        int state = next_entry(e);
        if (state == 0) {
            v = RecordValue{};
            return nil_allowed;
        }
        if (state < 0) return false;
        thread_entry_value(*e, v);
        return true;
    }
    bool pushed(RecordValue &v, bool nil_allowed) {
        return word(OP_VARPUSH) && value(v, nil_allowed);
    }
    // Names are compared and taken in the entry itself, without a value made of them.
    bool name_is(const char *expected) {
        const ThreadEntry *e = nullptr;
        // Type 0 is required, so a text constant spelt like the name is not accepted in its place.
        return next_entry(e) == 1 && e->type == 0 && e->text == expected;
    }
    bool name(std::string &out) {
        const ThreadEntry *e = nullptr;
        if (next_entry(e) != 1 || e->type != 0) return false;
        out = e->text;
        return true;
    }

private:
    // 1 with the symbol entry the next word refers to, 0 for nil, -1 for anything else.
    int next_entry(const ThreadEntry *&e) {
        if (at_ >= r_.words.size()) return -1;
        auto w = static_cast<std::int16_t>(r_.words[at_++]);
        if (w == 0) return 0;
        if (w > 0) return -1;
        e = &r_.entries[-w];
        return e->kind == THREAD_SYMBOL ? 1 : -1;
    }

    const CodeRecord &r_;
    std::size_t at_ = 0;
};

// Mirror of the encoder's Def case. The first push must be nil, the slot must be text and the
// value must be there; certification, justification and demon may each be nil.
bool decode_def(StatementDecoder &d, RecordStatement &st) {
    RecordValue nil, slot, demon;
    st.kind = RecordStatement::Def;
    if (!d.pushed(nil, true) || nil.form != RecordValue::Empty || !d.pushed(slot, false) ||
        slot.form != RecordValue::Text || !d.pushed(st.value, false) ||
        !d.pushed(st.certification, true) || !d.pushed(st.justification, true) ||
        !d.pushed(demon, true) || !d.word(OP_REMREL) || !d.word(OP_POPFREE))
        return false;
    // A demon given as a constant instead of a name is refused. Nil leaves st.function empty,
    // which the encoder turns back into nil.
    if (demon.form != RecordValue::Empty && demon.form != RecordValue::Name) return false;
    st.slot = std::move(slot.text);
    st.function = std::move(demon.text);
    return true;
}

} // namespace

bool thread_statements(RecordPart part, Symbol *s, const CodeRecord &r,
                       std::vector<RecordStatement> &out) {
    StatementDecoder d(r);
    // The symbol's own name must stand in the code, so a frame record made for another symbol is
    // refused.
    if (part == RecordPart::Frame &&
        !(d.word(OP_VARPUSH) && d.name_is(s->name) && d.word(OP_BLTIN) &&
          d.name_is("push_object") && d.word(OP_POPFREE)))
        return false;
    // Each statement is decoded where it stays: a refused record is not applied anyway.
    while (part == RecordPart::Attach ? !d.peek(OP_STOP) : d.peek(OP_VARPUSH)) {
        // The attach loop runs until OP_STOP, the others while a push follows. It still ends on
        // damaged code, because a word that starts no statement, or the end of the words, makes
        // the body return false.
        RecordStatement &st = out.emplace_back();
        if (part == RecordPart::Frame) {
            if (!decode_def(d, st)) return false;
        } else if (part == RecordPart::Allow) {
            std::string builtin;
            if (!(d.word(OP_VARPUSH) && d.name_is(s->name) && d.pushed(st.value, false) &&
                  d.word(OP_BLTIN2) && d.name(builtin) && d.word(OP_POPFREE)))
                return false;
            if (builtin != "allow_object" && builtin != "disallow_object") return false;
            st.kind =
                builtin == "allow_object" ? RecordStatement::Allow : RecordStatement::Disallow;
            // The first statement is compared with itself and passes. Later ones must match it, so
            // one record cannot mix allow and disallow.
            if (!out.empty() && out.front().kind != st.kind) return false;
        } else {
            st.kind = RecordStatement::Attach;
            for (auto [side, op] : attach_opcodes)
                if (d.peek(op)) {
                    d.word(op);
                    st.slot = side;
                }
            if (st.slot.empty() || !d.name(st.function) || !d.name_is(s->name) ||
                !d.word(OP_POPFREE))
                return false;
        }
    }
    if (part == RecordPart::Frame &&
        !(d.word(OP_BLT) && d.name_is("pop_current_object") && d.word(OP_POPFREE)))
        return false;
    // OP_STOP has to be the very last word; anything after it makes the record invalid.
    return d.word(OP_STOP) && d.done();
}

namespace {

// Answers false without a report when twins are off or the part is not marked as waiting to be
// loaded. A twin that decodes but has the wrong shape is reported as invalid.
bool load_part_twin(const TwinPart &p, Symbol *s) {
    if (!twins_allowed() || !(s->flags & p.not_loaded) || !read_twin(s, p.prefix)) return false;
    // Each statement names at least one entry of the thread.
    std::vector<RecordStatement> list;
    // Only a capacity hint. Statements can share entries, so the vector may still grow beyond it.
    list.reserve(thread_record(s)->entries.size());
    // The whole record is decoded before anything is applied, so a bad statement near the end
    // leaves the symbol without half a part. The thread is freed afterwards because decoding reads
    // from it.
    bool ok = thread_statements(p.part, s, *thread_record(s), list) &&
              apply_record_statements(p.part, s, list);
    free_thread(s);
    if (!ok) report_error(s, nil_symbol(), ERR_KB_RECORD_INVALID, 2);
    return ok;
}

// A part that is absent and has no twin needs no write and counts as saved. If a twin exists, it
// is overwritten, otherwise the old statements would return at the next load. An allow part
// without statements becomes the single word OP_STOP.
int save_part_twin(const TwinPart &p, Symbol *s) {
    if (!(s->flags & p.present)) {
        db_error = 0;
        std::size_t n = 0;
        // Read only to learn whether the twin exists; its bytes are dropped.
        void *existing = kb_read_record(current_kb, make_twin_key(p.prefix, s->name).c_str(), &n);
        if (!existing) {
            report_kb_error(s);
            return 1;
        }
        kel_free(existing);
    }
    CodeRecord record;
    if (!encode_statements(p.part, s, record_statements_of(p.part, s), record)) return 0;
    return write_twin(s, p.prefix, record);
}

// The code of a decoded procedure or rule part, validated; null when unsound.
CodeWord *validated_code(Symbol *s, std::size_t &words) {
    // The code is a block of its own, so the thread can go before validation. On success the
    // caller owns the block.
    CodeWord *code = thread_to_code(s, &words);
    free_thread(s);
    if (code && !validate_code(code, words)) {
        kel_free(code);
        code = nullptr;
    }
    if (!code) report_error(s, nil_symbol(), ERR_KB_RECORD_INVALID, 2);
    return code;
}

// The no_code() placeholder is not null but does not count as code.
bool has_loaded_code(const Symbol *s) {
    return !(s->flags & FLAG_CODE_NOT_LOADED) && s->value.code && s->value.code != no_code();
}

} // namespace

bool load_frame_thread(Symbol *s) {
    return load_part_twin(frame_twin, s);
}
bool load_allow_thread(Symbol *s) {
    return load_part_twin(allow_twin, s);
}
bool load_attach_thread(Symbol *s) {
    return load_part_twin(attach_twin, s);
}

bool load_source_thread(Symbol *s) {
    if (!twins_allowed() || has_loaded_code(s) || !read_twin(s, "tsrc/")) return false;
    std::size_t words = 0;
    CodeWord *code = validated_code(s, words);
    if (!code) return false;
    // The symbol takes over the block. Both flags are cleared with it, since the value now holds
    // code words that are loaded and not native.
    s->value.code = code;
    s->flags &= ~(FLAG_NATIVE | FLAG_CODE_NOT_LOADED);
    return true;
}

bool load_rule_thread(Symbol *s) {
    // A native rule has no code words to fetch, so it counts as loaded.
    if (s->flags & FLAG_NATIVE) return true;
    if (!twins_allowed() || !(s->flags & FLAG_RULE_NOT_LOADED) || !read_twin(s, "trle/"))
        return false;
    std::size_t words = 0;
    CodeWord *code = thread_to_code(s, &words);
    free_thread(s);
    // The condition ends at its end marker; the action follows.
    std::size_t split = code ? installed_code_length(code) : 0;
    // Both halves must be non-empty and valid on their own. With 13 words and a condition of 5
    // including its marker, split is 5 and the action is the remaining 8.
    bool sound = split > 0 && split < words && validate_code(code, split) &&
                 validate_code(code + split, words - split);
    if (!sound) {
        kel_free(code);
        report_error(s, nil_symbol(), ERR_KB_RECORD_INVALID, 2);
        return false;
    }
    // The action gets its own block because the symbol holds two separate pointers. The condition
    // keeps the original block, whose tail after the end marker is no longer used.
    auto *action = static_cast<CodeWord *>(kel_alloc(sizeof(CodeWord) * (words - split)));
    if (!action) {
        kel_free(code);
        return false;
    }
    std::memcpy(action, code + split, sizeof(CodeWord) * (words - split));
    s->rule_condition = code;
    s->rule_action = action;
    // Changed last, once both pointers are set, so the failure paths above leave the symbol as it
    // was.
    s->flags = (s->flags | FLAG_RULE) & ~FLAG_RULE_NOT_LOADED;
    return true;
}

bool read_symbol_thread(const char *name, std::string &text) {
    if (!twins_allowed()) return false;
    return read_record_text(make_twin_key("tsym/", name).c_str(), text);
}

int save_source_thread(Symbol *s) {
    free_thread(s);
    // With capturing on, load_source_thread refuses, so the code cannot come from the twin that is
    // about to be replaced.
    set_capturing(true);
    bool loaded = ensure_source_loaded(s);
    set_capturing(false);
    // No code to load means nothing to save, which counts as success. A native procedure, by
    // contrast, answers 0 because it has no words to record.
    if (!loaded) return 1;
    if (s->flags & FLAG_NATIVE) return 0;
    CodeRecord record;
    const CodeWord *code = s->value.code;
    if (!record_code_words(record, code, installed_code_length(code))) return 0;
    return write_twin(s, "tsrc/", record);
}

int save_rule_thread(Symbol *s) {
    // Unlike a procedure, a rule that cannot be loaded is a failure.
    if (!ensure_rule_loaded(s) || (s->flags & FLAG_NATIVE)) return 0;
    CodeRecord record;
    // Both calls append to one record and share its entry table. The condition must go first with
    // its end marker, because load_rule_thread splits at the first marker it finds.
    if (!record_code_words(record, s->rule_condition, installed_code_length(s->rule_condition)) ||
        !record_code_words(record, s->rule_action, installed_code_length(s->rule_action)))
        return 0;
    return write_twin(s, "trle/", record);
}

int save_frame_thread(Symbol *s) {
    return save_part_twin(frame_twin, s);
}
int save_allow_thread(Symbol *s) {
    return save_part_twin(allow_twin, s);
}
int save_attach_thread(Symbol *s) {
    return save_part_twin(attach_twin, s);
}

// Saves code, then the symbol text, then the three parts, and stops at the first failure. Twins
// written before that point stay in the knowledge base.
int save_symbol_thread(Symbol *s) {
    if (!s->name || !*s->name) return 0;
    if (s->flags & FLAG_SOURCE) {
        int saved = (s->flags & FLAG_RULE) ? save_rule_thread(s) : save_source_thread(s);
        if (!saved) return 0;
    }
    // The length includes the closing zero byte.
    int error = kb_write_record(current_kb, make_twin_key("tsym/", s->name).c_str(), 0,
                                symbol_record_text(s), std::strlen(symbol_record_text(s)) + 1);
    if (error) {
        report_error(s, nil_symbol(), error, 2);
        return 0;
    }
    // Each part is loaded before it is saved, because its twin is built from what the symbol holds
    // in memory.
    ensure_frame_loaded(s);
    if (!save_frame_thread(s)) return 0;
    ensure_allow_loaded(s);
    if (!save_allow_thread(s)) return 0;
    ensure_attach_loaded(s);
    return save_attach_thread(s);
}

Symbol *bi_save_object_thread(Symbol *x) {
    if (x->kind != KIND_VALUE || x->storage != STORAGE_NAMED) {
        report_error(x, nil_symbol(), ERR_ONLY_NAMED_SAVED, 2);
        return NOSYM;
    }
    return save_symbol_thread(x) ? YESSYM : NOSYM;
}

Symbol *bi_save_procedure_thread(Symbol *name) {
    if (name->kind != KIND_VALUE || !is_string_type(name->type)) {
        report_error(name, nil_symbol(), ERR_OBJECT_NOT_SAVED, 2);
        return NOSYM;
    }
    // A null string is looked up as the empty name.
    Symbol *s = lookup_symbol(name->value.string ? name->value.string : "");
    if (s == nil_symbol()) {
        report_error(name, nil_symbol(), ERR_OBJECT_NOT_LOADED, 2);
        return NOSYM;
    }
    if (!save_symbol_thread(s)) return NOSYM;
    bool procedure = s->kind == KIND_FUNCTION || s->kind == KIND_COMMAND;
    // Covers functions and commands without FLAG_SOURCE, whose code save_symbol_thread does not
    // write. The condition groups as (not a procedure, or saved), then picks YESSYM or NOSYM.
    return !procedure || save_source_thread(s) ? YESSYM : NOSYM;
}
