// Parsing is separate from applying: a text is read whole into statements first, so a
// damaged record changes nothing.
#include "kb_record_reader.h"

#include "contree.h"
#include "convert.h"
#include "kb_record_text.h"
#include "kelmem.h"
#include "memalc.h"
#include "symbol.h"
#include "value.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// Marks a reference the attachments hold for the application; cleared with them.
constexpr std::uint32_t reserved_reference_flag = 0x2000;

// A view of a text given by start and length, so a zero byte is read like any other byte. Nothing
// is copied: the text has to outlive the cursor.
class Cursor {
public:
    Cursor(const char *text, std::size_t length) : p_(text), end_(text + length) {}
    bool at_end() const { return p_ == end_; }
    // The cast keeps byte 0xFF at 255, so it is not mistaken for the -1 that marks the end.
    int peek() const { return p_ < end_ ? static_cast<unsigned char>(*p_) : -1; }
    // Moves on only after a full match, so a caller can try one word after another from the same
    // place, as parse_allow does.
    bool literal(std::string_view word) {
        if (static_cast<std::size_t>(end_ - p_) < word.size() ||
            std::memcmp(p_, word.data(), word.size()) != 0)
            return false;
        p_ += word.size();
        return true;
    }
    // Takes a bare "\n" as well as the "\r\n" of the writers; a lone '\r' is no line end and
    // leaves the cursor where it was.
    bool line_end() {
        if (p_ < end_ && *p_ == '\n') {
            ++p_;
            return true;
        }
        return literal("\r\n");
    }
    bool line(const char *word) { return literal(word) && line_end(); }
    // Has no bounds check: the caller must have seen a byte with peek() first, as the
    // blank-skipping loop in source_text_defines does.
    char take() { return *p_++; }
    // The bytes up to (not including) the next line end.
    std::string_view rest_of_line() {
        const char *start = p_;
        while (p_ < end_ && *p_ != '\r' && *p_ != '\n')
            ++p_;
        return {start, static_cast<std::size_t>(p_ - start)};
    }
    bool quoted(std::string &out);
    bool name(std::string &out);
    bool word_until_separator(std::string &out);

private:
    const char *p_;
    const char *end_;
};

// Undoes the escaping of quoted_record_text: `50%% off` comes back as 50% off. Without a closing
// quote it returns false with the cursor at the end and part of the text in out, so a caller must
// give up the whole record then.
bool Cursor::quoted(std::string &out) {
    int quote = peek();
    if (quote != '`' && quote != '\'' && quote != '"') return false;
    ++p_;
    out.clear();
    while (p_ < end_) {
        // The bytes up to the next quote or '%' go over in one piece.
        const char *run = p_;
        while (p_ < end_ && *p_ != quote && *p_ != '%')
            ++p_;
        out.append(run, p_);
        if (p_ == end_) return false;
        char c = *p_++;
        if (c == quote) return true;
        // A '%' is dropped only before another '%' or the quote in use; in `a%b` it stays. The
        // bounds test keeps a text that ends in '%' from being read past its end.
        if (p_ < end_ && (*p_ == '%' || *p_ == quote)) c = *p_++;
        out += c;
    }
    return false;
}

bool ends_field(int c) {
    return c == ',' || c == '\r' || c == '\n' || c == -1;
}

// A plain name, or a quoted name "#...#" whose closing '#' ends the field.
bool Cursor::name(std::string &out) {
    const char *start = p_;
    if (peek() == '#') {
        // A '#' inside the name does not close it unless a field end follows: "#a#b#," gives
        // "#a#b#", outer marks included. When no closing '#' is found the cursor goes back to the
        // start of the name.
        for (++p_; p_ < end_; ++p_)
            if (*p_ == '#' && ends_field(p_ + 1 < end_ ? static_cast<unsigned char>(p_[1]) : -1)) {
                ++p_;
                out.assign(start, p_);
                return true;
            }
        p_ = start;
        return false;
    }
    while (p_ < end_ && is_name_char(static_cast<unsigned char>(*p_)))
        ++p_;
    out.assign(start, p_);
    // Every byte after the first is a name byte already.
    return !out.empty() && is_name_start_char(out[0]);
}

// Takes the field as it stands, without checking that it is a number; that is settled in
// resolve_record_value.
bool Cursor::word_until_separator(std::string &out) {
    const char *start = p_;
    while (!ends_field(peek()))
        ++p_;
    out.assign(start, p_);
    return !out.empty();
}

// The first byte decides the form. An empty field is a success with form Empty, and the caller
// decides whether that is allowed: parse_def refuses it for the value but takes it for
// certification and justification.
bool parse_value(Cursor &in, RecordValue &v) {
    v.form = RecordValue::Empty;
    v.type = 0;
    v.text.clear();
    v.name_checked = false;
    int c = in.peek();
    if (ends_field(c)) return true;
    if (c == '`' || c == '\'' || c == '"') {
        v.form = RecordValue::Text;
        return in.quoted(v.text);
    }
    // The blank is part of the word, so a name such as "dog", or "date" followed by a comma, fails
    // here without moving the cursor and is read as a name below.
    bool date = c == 'd' && in.literal("date ");
    if (date || (c == 't' && in.literal("time "))) {
        v.form = date ? RecordValue::Date : RecordValue::Time;
        return in.peek() == '"' && in.quoted(v.text);
    }
    if (c == '#' || is_name_start_char(c)) {
        v.form = RecordValue::Name;
        if (!in.name(v.text)) return false;
        // A name read whole is valid, but a quoted one that holds a zero byte ends at that byte
        // and is checked again.
        v.name_checked = c != '#' || v.text.find('\0') == std::string::npos;
        return true;
    }
    // Whatever is left, such as "42", "-3" or "$5.00", counts as a number. The type stays 0, so
    // untyped_number_value picks it when the statement is applied.
    v.form = RecordValue::Number;
    return in.word_until_separator(v.text);
}

bool field(Cursor &in, RecordValue &v) {
    return in.literal(",") && parse_value(in, v);
}

// Reads what follows "def ": an always empty first field, the quoted slot name, value,
// certification, justification and demon. From "def ,`age`,42,,," come slot "age", value "42" and
// three empty fields. The commas of empty fields are required.
bool parse_def(Cursor &in, RecordStatement &s) {
    s.kind = RecordStatement::Def;
    if (!in.literal(",") || !in.quoted(s.slot) || !field(in, s.value) ||
        s.value.form == RecordValue::Empty)
        return false;
    if (!field(in, s.certification) || !field(in, s.justification) || !in.literal(","))
        return false;
    if (!ends_field(in.peek()) && !in.name(s.function)) return false;
    return in.line_end();
}

// The whole rest of the push_object line must equal the name, so a record that belongs to another
// symbol is refused, even if its name merely starts the same way.
bool parse_frame(Cursor &in, const char *name, std::vector<RecordStatement> &out) {
    if (!in.line("begin") || !in.literal("push_object ") || in.rest_of_line() != name ||
        !in.line_end())
        return false;
    // Each statement is read where it stays; a damaged text empties the whole list anyway.
    while (in.literal("def "))
        if (!parse_def(in, out.emplace_back())) return false;
    return in.line("pop_current_object") && in.line("end");
}

bool parse_allow(Cursor &in, const char *name, std::vector<RecordStatement> &out) {
    if (!in.line("begin")) return false;
    for (;;) {
        RecordStatement s;
        if (in.literal("allow_object "))
            s.kind = RecordStatement::Allow;
        else if (in.literal("disallow_object "))
            s.kind = RecordStatement::Disallow;
        else
            break;
        // A symbol has a single allow_mode, so a record that mixes allow and disallow lines cannot
        // be represented and is refused.
        if (!out.empty() && out.front().kind != s.kind) return false;
        // The name is matched as a prefix, but field() wants a comma right behind it: for the
        // symbol "a", a line that starts with "ab," fails.
        if (!in.literal(name) || !field(in, s.value) || s.value.form == RecordValue::Empty ||
            !in.line_end())
            return false;
        out.push_back(std::move(s));
    }
    return in.line("end");
}

// Lines have the form "attach function side name" and are taken apart from the back, because a
// quoted name may hold blanks. For the symbol "x", "attach #my f# lhs x" first loses " x"; the
// last blank then separates side "lhs" from function "#my f#".
bool parse_attach(Cursor &in, const char *name, std::vector<RecordStatement> &out) {
    if (!in.line("begin")) return false;
    const std::string tail = std::string(" ") + name;
    while (in.literal("attach ")) {
        RecordStatement s;
        s.kind = RecordStatement::Attach;
        std::string line(in.rest_of_line());
        // The length test comes before compare, since the subtraction would wrap around for a line
        // shorter than the tail. A line equal to the tail has no function or side and is refused
        // too.
        if (!in.line_end() || line.size() <= tail.size() ||
            line.compare(line.size() - tail.size(), tail.size(), tail) != 0)
            return false;
        line.resize(line.size() - tail.size());
        std::size_t blank = line.rfind(' ');
        if (blank == std::string::npos) return false;
        s.function = line.substr(0, blank);
        s.slot = line.substr(blank + 1);
        bool known_side =
            s.slot == "lhs" || s.slot == "rhs" || s.slot == "input" || s.slot == "output";
        if (!known_side || !is_valid_symbol_name(s.function.c_str())) return false;
        out.push_back(std::move(s));
    }
    return in.line("end");
}

// Swaps a freshly read value for the shared constant of the same type and content, and uses up the
// temporary. The release has to come last, because the lookup still reads the temporary's string
// or number.
Symbol *constant_of(Symbol *temporary) {
    Symbol *c =
        is_string_type(temporary->type)
            ? find_or_make_constant(KIND_VALUE, temporary->type, 0, temporary->value.string)
            : find_or_make_constant(KIND_VALUE, temporary->type, numeric_value(temporary), nullptr);
    release_value(temporary);
    return c;
}

// A float as records mostly write it, or the text's value read in full.
bool float_text_value(const char *t, double &value) {
    // The quick reading takes short plain decimals; text_float_value is asked only about what that
    // refuses, such as more than 15 digits.
    return plain_decimal_value(t, std::strlen(t), value) || text_float_value(t, value);
}

// An untyped number is of the first type its text reads as, each text read once.
Symbol *untyped_number_value(const char *t) {
    // A leading '$' settles the matter: text that is then no dollar amount gives null and is not
    // tried as another type.
    if (*t == '$') return text_is_dollar(t) ? read_dollar_value(t) : nullptr;
    // Whole numbers are tried before floats, so "42" becomes an int and "42.5" a float. A leading
    // backslash skips both readings and leaves only yen.
    if (*t != '\\' && text_is_int(t)) return read_int_value(t);
    double value;
    if (*t != '\\' && float_text_value(t, value)) return new_float_value(nullptr, value);
    return text_is_yen(t) ? read_yen_value(t) : nullptr;
}

// Used when the type is known, as in statements built by value_of. Text that does not read as that
// type gives null and no other type is tried, so a float whose text looks whole stays a float.
Symbol *number_value(std::uint16_t type, const char *t) {
    switch (type) {
    case TYPE_INT:
        return text_is_int(t) ? read_int_value(t) : nullptr;
    case TYPE_FLOAT: {
        double value;
        if (!float_text_value(t, value)) return nullptr;
        // The record's number is read from its first byte: text marked by a backslash reads 0.
        return new_float_value(nullptr, *t == '\\' ? 0.0 : value);
    }
    case TYPE_DOLLAR:
        return text_is_dollar(t) ? read_dollar_value(t) : nullptr;
    case TYPE_YEN:
        return text_is_yen(t) ? read_yen_value(t) : nullptr;
    default:
        return nullptr;
    }
}

// Ties the side word of a record to its flag and its Symbol field, so that apply_one and
// record_statements_of work from one table. The order of the rows is the order of the statements.
struct DemonSide {
    const char *name;
    std::uint32_t flag;
    Symbol *Symbol::*demon;
};
constexpr DemonSide demon_sides[] = {{"lhs", FLAG_LHS_DEMON, &Symbol::lhs_demon},
                                     {"rhs", FLAG_RHS_DEMON, &Symbol::rhs_demon},
                                     {"input", FLAG_INPUT_DEMON, &Symbol::input_demon},
                                     {"output", FLAG_OUTPUT_DEMON, &Symbol::output_demon}};

// The reverse of resolve_record_value. A symbol with a name is stored as that name, whatever value
// it holds; an unnamed constant is stored as its type and text. name_checked stays false, so the
// name is checked when it is resolved.
RecordValue value_of(Symbol *v) {
    RecordValue r;
    if (v->name && *v->name) {
        r.form = RecordValue::Name;
        r.text = v->name;
        return r;
    }
    r.type = v->type;
    r.form = is_string_type(v->type) ? RecordValue::Text
             : v->type == TYPE_DATE  ? RecordValue::Date
             : v->type == TYPE_TIME  ? RecordValue::Time
                                     : RecordValue::Number;
    // record_number_text also serves dates and times. The text carries no "date" or "time" word
    // here, because the form already says which it is.
    r.text =
        is_string_type(v->type) ? (v->value.string ? v->value.string : "") : record_number_text(v);
    return r;
}

void append_allow_value(Symbol *s, Symbol *v) {
    ListCell *cell = list_cell_alloc_or_free(nil_list_cell());
    if (cell == nil_list_cell()) return;
    v->storage = STORAGE_NAMED;
    cell->value = v;
    cell->next = nil_list_cell();
    // Walks the links rather than the cells, so an empty list needs no case of its own, and values
    // keep the order of the record. The list ends in the nil cell, not in a null pointer.
    ListCell **end = &s->allow_list;
    while (*end != nil_list_cell())
        end = &(*end)->next;
    *end = cell;
    s->flags |= FLAG_ALLOW_LIST;
}

// Resolves what a statement names before it touches s, so a statement that fails leaves s as the
// statements before it made it; apply_record_statements then clears those.
bool apply_one(Symbol *s, const RecordStatement &st) {
    switch (st.kind) {
    case RecordStatement::Def: {
        Symbol *value = resolve_record_value(st.value);
        // Empty fields stand for defaults: YESSYM for certification, MUSYM for justification. The
        // writers leave a nil or MUSYM justification empty, so both come back as MUSYM.
        Symbol *cert = st.certification.form == RecordValue::Empty
                           ? YESSYM
                           : resolve_record_value(st.certification);
        Symbol *just = st.justification.form == RecordValue::Empty
                           ? MUSYM
                           : resolve_record_value(st.justification);
        Symbol *demon = nullptr;
        // The demon is resolved as a name, so one that does not exist yet becomes an undefined
        // symbol and the slot can refer to it ahead of its definition.
        if (!st.function.empty()) demon = resolve_record_value({RecordValue::Name, 0, st.function});
        if (!value || !cert || !just || (!st.function.empty() && !demon)) return false;
        add_slot(s, st.slot.c_str(), value, just, demon, cert);
        return true;
    }
    case RecordStatement::Allow:
    case RecordStatement::Disallow: {
        Symbol *value = resolve_record_value(st.value);
        if (!value) return false;
        s->allow_mode = st.kind == RecordStatement::Allow ? ALLOW_ONLY : ALLOW_NOT;
        append_allow_value(s, value);
        return true;
    }
    case RecordStatement::Attach: {
        // Unlike a slot's demon, an attached function has to exist already and be of kind
        // KIND_FUNCTION; otherwise the whole attach part is emptied.
        Symbol *f = lookup_symbol(st.function.c_str());
        if (f->kind != KIND_FUNCTION) return false;
        for (const DemonSide &side : demon_sides)
            if (st.slot == side.name) {
                s->*side.demon = f;
                s->flags |= side.flag;
            }
        return true;
    }
    }
    return false;
}

} // namespace

// The entry to the parsers. Bytes after the closing "end" line make the text damaged too, and out
// is emptied on failure, so a caller never sees half a list.
bool parse_record_text(RecordPart part, const char *name, const char *text, std::size_t length,
                       std::vector<RecordStatement> &out) {
    out.clear();
    if (!text || !name) return false;
    Cursor in(text, length);
    bool ok = part == RecordPart::Frame   ? parse_frame(in, name, out)
              : part == RecordPart::Allow ? parse_allow(in, name, out)
                                          : parse_attach(in, name, out);
    if (ok && in.at_end()) return true;
    out.clear();
    return false;
}

// Gives the same statements that parsing the written record would, but takes them from memory and
// keeps exact types, which a record's text does not carry. Fields equal to what apply_one fills in
// for an empty justification are left Empty.
std::vector<RecordStatement> record_statements_of(RecordPart part, Symbol *s) {
    std::vector<RecordStatement> list;
    if (part == RecordPart::Frame && (s->flags & FLAG_SLOTS)) {
        walk_slot_tree(s->slots, [&](SlotPacket *p) {
            RecordStatement st;
            st.slot = p->name;
            st.value = value_of(p->value);
            if (p->certification != nil_symbol()) st.certification = value_of(p->certification);
            if (p->justification != nil_symbol() && p->justification != MUSYM)
                st.justification = value_of(p->justification);
            if (p->demon != nil_symbol() && p->demon != MUSYM && p->demon->name)
                st.function = p->demon->name;
            list.push_back(std::move(st));
        });
    } else if (part == RecordPart::Allow && (s->flags & FLAG_ALLOW_LIST)) {
        for (ListCell *c = s->allow_list; c != nil_list_cell(); c = c->next) {
            RecordStatement st;
            st.kind =
                s->allow_mode == ALLOW_NOT ? RecordStatement::Disallow : RecordStatement::Allow;
            st.value = value_of(c->value);
            list.push_back(std::move(st));
        }
    } else if (part == RecordPart::Attach) {
        for (const DemonSide &side : demon_sides) {
            Symbol *f = s->*side.demon;
            // The flag decides whether a side is in use, not the pointer. A function without a
            // name cannot be referred to and is skipped.
            if (!(s->flags & side.flag) || !f->name) continue;
            RecordStatement st;
            st.kind = RecordStatement::Attach;
            st.slot = side.name;
            st.function = f->name;
            list.push_back(std::move(st));
        }
    }
    return list;
}

// Clears the "not loaded" flag along with the contents, so the part counts as loaded and empty
// afterwards, also when applying a record has failed.
void reset_record_part(RecordPart part, Symbol *s) {
    switch (part) {
    case RecordPart::Frame:
        // The slot tree is freed while s->slots still points to it; the pointer is then set to the
        // nil packet so that nothing reaches the freed slots.
        if (s->flags & FLAG_SLOTS) free_slot_tree(s->slots);
        s->slots = nil_slot_packet();
        s->flags &= ~(FLAG_SLOTS_NOT_LOADED | FLAG_SLOTS);
        break;
    case RecordPart::Allow:
        free_allow_list(s);
        s->allow_mode = ALLOW_NONE;
        s->flags &= ~(FLAG_ALLOW_NOT_LOADED | FLAG_ALLOW_LIST);
        break;
    case RecordPart::Attach:
        // Drops only the references: the functions belong to the symbol table and are not freed
        // here.
        s->lhs_demon = s->rhs_demon = s->input_demon = s->output_demon = nil_symbol();
        s->flags &= ~(FLAG_ATTACH_NOT_LOADED | FLAG_LHS_DEMON | FLAG_RHS_DEMON | FLAG_INPUT_DEMON |
                      FLAG_OUTPUT_DEMON | reserved_reference_flag);
        break;
    }
}

// The old contents go before the first statement is applied and do not come back on failure. If
// the second of three statements fails, the first is cleared again and the third is not tried.
bool apply_record_statements(RecordPart part, Symbol *s, const std::vector<RecordStatement> &list) {
    reset_record_part(part, s);
    for (const RecordStatement &st : list) {
        if (apply_one(s, st)) continue;
        reset_record_part(part, s);
        return false;
    }
    return true;
}

// Turns the text form of a value into a symbol: an existing or newly defined one for a name, a
// shared constant for the other forms. Null means the text does not fit its form, or the form is
// Empty.
Symbol *resolve_record_value(const RecordValue &v) {
    const char *t = v.text.c_str();
    switch (v.form) {
    case RecordValue::Name: {
        if (!v.name_checked && !is_valid_symbol_name(t)) return nullptr;
        Symbol *s = lookup_symbol(t);
        return s != nil_symbol() ? s : define_symbol(t, KIND_UNDEFINED, TYPE_CHAR, 0, nullptr);
    }
    case RecordValue::Text: {
        // Text parsed from a record has type 0 and gets TYPE_CHAR_OR_TEXT; text taken from memory
        // keeps its own string type.
        std::uint16_t type = is_string_type(v.type) ? v.type : std::uint16_t(TYPE_CHAR_OR_TEXT);
        return find_or_make_constant(KIND_VALUE, type, 0, t);
    }
    case RecordValue::Date:
        // The test of *t refuses an empty text whatever text_is_date says of it; times are handled
        // alike.
        return text_is_date(t) && *t ? constant_of(read_date_value(t)) : nullptr;
    case RecordValue::Time:
        return text_is_time(t) && *t ? constant_of(read_time_value(t)) : nullptr;
    case RecordValue::Number: {
        Symbol *n = v.type ? number_value(v.type, t) : untyped_number_value(t);
        return n ? constant_of(n) : nullptr;
    }
    case RecordValue::Empty:
        break;
    }
    return nullptr;
}

namespace {

// Reads "<digits> " (the last field without the blank) as the writers put it: false for any
// other form, which the general scan then reads.
bool plain_field(std::string_view &line, bool last, int &out) {
    std::size_t n = 0;
    long value = 0;
    // Nine digits at most keep the value within an int. A tenth digit fails the separator test
    // below, and the general scan gets the line.
    while (n < line.size() && n < 9 && line[n] >= '0' && line[n] <= '9')
        value = value * 10 + (line[n++] - '0');
    if (n == 0 || (last ? n != line.size() : n >= line.size() || line[n] != ' ')) return false;
    out = static_cast<int>(value);
    // The view is shortened only on success, so the next call starts at the next field.
    line.remove_prefix(last ? n : n + 1);
    return true;
}

// Expects kind, type, an ignored number, storage and logical. The general scan starts again from
// the whole line, not from rest, and overwrites fields the quick path had already set.
bool read_symbol_fields(std::string_view line, SymbolRecord &out) {
    int ignored = 0;
    std::string_view rest = line;
    if (plain_field(rest, false, out.kind) && plain_field(rest, false, out.type) &&
        plain_field(rest, false, ignored) && plain_field(rest, false, out.storage) &&
        plain_field(rest, true, out.logical))
        return true;
    std::string first(line);
    int used = 0;
    // %*d and %n do not count as conversions, so a full match returns 4. Comparing used with the
    // length refuses a line with anything after the last number.
    return std::sscanf(first.c_str(), "%d %d %*d %d %d%n", &out.kind, &out.type, &out.storage,
                       &out.logical, &used) == 4 &&
           used == static_cast<int>(first.size());
}

} // namespace

bool plain_decimal_value(const char *text, std::size_t length, double &value) {
    // A double holds every whole number of up to 15 digits and every power of ten up to
    // 10^15 exactly: one division of the two is rounded once, as strtod rounds.
    constexpr double powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // Tests the length first, so an empty text is not read at all; it ends with count 0 and is
    // refused.
    std::size_t i = length > 0 && text[0] == '-' ? 1 : 0;
    std::uint64_t digits = 0;
    int count = 0, decimals = -1;
    for (; i < length; ++i) {
        char c = text[i];
        // A point needs a digit before it and may occur once: ".5" and "1.2.3" are refused.
        if (c == '.' && decimals < 0 && count > 0) {
            decimals = 0;
            continue;
        }
        // Leading zeros count towards the 15 digits as well, which keeps both digits and the index
        // into powers in range.
        if (c < '0' || c > '9' || count == 15) return false;
        digits = digits * 10 + std::uint64_t(c - '0');
        ++count;
        if (decimals >= 0) ++decimals;
    }
    // Refuses "-" and the empty text, which have no digit, and "5.", which has none after the
    // point.
    if (count == 0 || decimals == 0) return false;
    // For "12.50", digits is 1250 and decimals is 2, so the result is 1250 / 100 = 12.5. The sign
    // is put on afterwards, which makes "-0" a negative zero.
    double magnitude = static_cast<double>(digits) / powers[decimals < 0 ? 0 : decimals];
    value = text[0] == '-' ? -magnitude : magnitude;
    return true;
}

// The first line holds the numbers, the rest is the value. On false, out may already hold some of
// the numbers and must not be used.
bool parse_symbol_record(const char *text, std::size_t length, SymbolRecord &out) {
    // The record ends at the first zero byte or at length, whichever comes first.
    std::string_view record(text, strnlen(text, length));
    std::size_t line_end = record.find('\n');
    if (line_end == std::string_view::npos || !read_symbol_fields(record.substr(0, line_end), out))
        return false;
    bool known_kind = out.kind == KIND_VALUE || out.kind == KIND_UNDEFINED ||
                      out.kind == KIND_FUNCTION || out.kind == KIND_COMMAND;
    bool known_type =
        is_string_type(out.type) || is_integer_type(out.type) || is_real_type(out.type);
    if (!known_kind || !known_type) return false;
    std::string_view value = record.substr(line_end + 1);
    // Removes exactly one line end, the one symbol_record_text adds, so a value that itself ends
    // in a line break keeps it: "abc\n\r\n" gives "abc\n". "\r\n" is tried first, or its '\r'
    // would stay in the value.
    if (value.size() >= 2 && value.substr(value.size() - 2) == "\r\n")
        value.remove_suffix(2);
    else if (!value.empty() && value.back() == '\n')
        value.remove_suffix(1);
    out.value.assign(value);
    return true;
}

double symbol_record_number(const std::string &value) {
    double number = 0;
    if (plain_decimal_value(value.data(), value.size(), number)) return number;
    // Takes the leading number of a text the quick reading refuses, so "12abc" gives 12.
    return std::sscanf(value.c_str(), "%lf", &number) == 1 ? number : 0;
}

// Looks only at the opening of the text: keyword, blanks, name. What follows the name is not
// examined beyond its first byte. "function" is tried before "func", which would otherwise match
// its first half and leave "tion" behind.
bool source_text_defines(const char *text, const char *name, bool rule, std::uint16_t kind) {
    if (!text || !name) return false;
    Cursor in(text, std::strlen(text));
    bool keyword;
    if (rule)
        keyword = in.literal("rule");
    else if (kind == KIND_COMMAND)
        keyword = in.literal("command");
    else
        keyword = in.literal("function") || in.literal("func");
    // A blank or tab must follow the keyword, so "functional" does not pass as "function".
    if (!keyword || (in.peek() != ' ' && in.peek() != '\t')) return false;
    while (in.peek() == ' ' || in.peek() == '\t')
        in.take();
    if (!in.literal(name)) return false;
    int after = in.peek();
    // The name has to end here: for "go", the text "go(" passes and "gone" does not.
    return after == -1 || !is_name_char(after);
}
