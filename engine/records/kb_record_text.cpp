/*
 * Turns a symbol's header and value, its slots, its allow list and its attached functions into the
 * record texts that the record reader parses. Each of the four writers empties one shared buffer
 * with record_text_append(nullptr), appends its lines and returns the buffer. A returned text is
 * therefore valid only until the next append or writer call and must be copied to be kept. Slot
 * and allow values go through record_value_text, which chooses between a name, quoted text, a
 * marked date or time, and a number.
 */
#include "kb_record_text.h"

#include "contree.h"
#include "convert.h"
#include "kel_string.h"
#include "kelmem.h"
#include "value.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::size_t buffer_step = 8192;
char static_area[buffer_step];
// Points to static_area or to a block from kel_alloc; comparing it with static_area tells whether
// it has to be freed.
char *buffer = static_area;
std::size_t capacity = buffer_step;
// The length without the closing zero: buffer[used] is that zero, and used + 1 never exceeds
// capacity.
std::size_t used = 0;

// Leaves used alone, so the caller has to set it to 0 and write the closing zero, as
// record_text_append does.
void use_static_area() {
    if (buffer != static_area) kel_free(buffer);
    buffer = static_area;
    capacity = buffer_step;
}

// Grows in whole steps: a need of 20000 bytes takes 8192 to 24576. The old buffer is released only
// after its text and closing zero are copied, and it stays in use when the allocation fails.
bool grow_to(std::size_t needed) {
    std::size_t grown = capacity;
    while (grown < needed)
        grown += buffer_step;
    auto *block = static_cast<char *>(kel_alloc(grown));
    if (!block) return false;
    std::memcpy(block, buffer, used + 1);
    if (buffer != static_area) kel_free(buffer);
    buffer = block;
    capacity = grown;
    return true;
}

// Floats are written in the engine's format unless that would lose digits.
std::string exact_number(double v) {
    std::string text = format_float(v);
    // Reads the text back to see whether it still gives the same double; if not, 17 significant
    // digits are written, which are enough to restore any finite double.
    if (std::strtod(text.c_str(), nullptr) == v) return text;
    char exact[64];
    std::snprintf(exact, sizeof exact, "%.17g", v);
    return exact;
}

void append(const std::string &text) {
    record_text_append(text.c_str());
}

} // namespace

// Null empties the buffer and gives back grown memory; other text goes to the end. The text must
// not lie in the buffer itself, since growing frees the old block before the copy.
const char *record_text_append(const char *text) {
    if (!text) {
        use_static_area();
        used = 0;
        buffer[0] = 0;
        return buffer;
    }
    std::size_t n = std::strlen(text);
    if (used + n + 1 > capacity && !grow_to(used + n + 1)) return buffer;
    std::memcpy(buffer + used, text, n + 1);
    used += n;
    return buffer;
}

// Prefers a quote that the text does not contain, which saves escapes. With both a backquote and
// an apostrophe present it falls back to '"', which may occur as well and is then escaped.
char record_quote_for(const char *text) {
    bool backquote = kel_strchr(text, '`') != nullptr;
    bool apostrophe = kel_strchr(text, '\'') != nullptr;
    return !backquote ? '`' : !apostrophe ? '\'' : '"';
}

std::string quoted_record_text(const char *text) {
    char quote = record_quote_for(text);
    std::string out(1, quote);
    for (const char *p = text ? text : ""; *p; ++p) {
        // The '%' has to be escaped too, or the reader would take it for the start of an escape:
        // 50%` is written as '50%%`'. A null text comes out as an empty pair of quotes.
        if (*p == '%' || *p == quote) out += '%';
        out += *p;
    }
    out += quote;
    return out;
}

std::string record_number_text(Symbol *v) {
    switch (v->type) {
    case TYPE_INT:
        return std::to_string(v->value.integer);
    case TYPE_FLOAT:
        return exact_number(v->value.real);
    case TYPE_DOLLAR: {
        char cents[64];
        std::snprintf(cents, sizeof cents, "%.2f", v->value.real);
        // Two decimals are used when they read back as the same amount: 12.5 gives "$12.50", while
        // 0.125 would lose a digit and goes through exact_number.
        return "$" + (std::strtod(cents, nullptr) == v->value.real ? std::string(cents)
                                                                   : exact_number(v->value.real));
    }
    default:
        return text_of_value(v);
    }
}

std::string record_value_text(Symbol *v) {
    // A named symbol is written as a reference, whatever its type or value, so the reader links to
    // that symbol and does not make a constant.
    if (v->name && *v->name) return v->name;
    switch (v->type) {
    case TYPE_CHAR:
    case TYPE_TEXT:
        return quoted_record_text(v->value.string);
    case TYPE_DATE:
        return "date \"" + text_of_value(v) + "\"";
    case TYPE_TIME:
        return "time \"" + text_of_value(v) + "\"";
    default:
        return record_number_text(v);
    }
}

const char *symbol_record_text(Symbol *s) {
    char line[96];
    // The fixed 0 fills the field that the reader skips. The last number is the masked flag bit
    // itself, not necessarily 1.
    std::snprintf(line, sizeof line, "%d %d 0 %d %d\n", s->kind, s->type, s->storage,
                  s->flags & FLAG_LOGICAL);
    record_text_append(nullptr);
    record_text_append(line);
    // Other kinds have no value, so their second line is just the line end added below.
    if (s->kind == KIND_VALUE) {
        if (is_string_type(s->type))
            record_text_append(s->value.string ? s->value.string : "");
        else if (is_integer_type(s->type))
            append(std::to_string(s->value.integer));
        else
            append(exact_number(s->value.real));
    }
    return record_text_append("\r\n");
}

// Writes one "def" line for each slot. An omitted certification, justification or demon still gets
// its comma, because parse_def tells the fields apart by position alone.
const char *frame_record_text(Symbol *s) {
    record_text_append(nullptr);
    append(std::string("begin\r\npush_object ") + s->name + "\r\n");
    if (s->flags & FLAG_SLOTS) {
        walk_slot_tree(s->slots, [](SlotPacket *p) {
            std::string line = "def ," + quoted_record_text(p->name);
            line += "," + record_value_text(p->value);
            line += ",";
            if (p->certification != nil_symbol()) line += record_value_text(p->certification);
            line += ",";
            if (p->justification != nil_symbol() && p->justification != MUSYM)
                line += record_value_text(p->justification);
            line += ",";
            if (p->demon != nil_symbol() && p->demon != MUSYM && p->demon->name)
                line += p->demon->name;
            append(line + "\r\n");
        });
    }
    return record_text_append("pop_current_object\r\nend\r\n");
}

const char *allow_record_text(Symbol *s) {
    record_text_append(nullptr);
    record_text_append("begin\r\n");
    const char *word = s->allow_mode == ALLOW_NOT ? "disallow" : "allow";
    // Without the flag the record is just "begin" and "end", which parses as an empty list.
    if (s->flags & FLAG_ALLOW_LIST)
        for (ListCell *c = s->allow_list; c != nil_list_cell(); c = c->next)
            append(std::string(word) + "_object " + s->name + "," + record_value_text(c->value) +
                   "\r\n");
    return record_text_append("end\r\n");
}

const char *attach_record_text(Symbol *s) {
    struct Side {
        std::uint32_t flag;
        Symbol *Symbol::*demon;
        const char *name;
    };
    static const Side sides[] = {{FLAG_LHS_DEMON, &Symbol::lhs_demon, "lhs"},
                                 {FLAG_RHS_DEMON, &Symbol::rhs_demon, "rhs"},
                                 {FLAG_INPUT_DEMON, &Symbol::input_demon, "input"},
                                 {FLAG_OUTPUT_DEMON, &Symbol::output_demon, "output"}};
    record_text_append(nullptr);
    record_text_append("begin\r\n");
    for (const Side &side : sides) {
        Symbol *demon = s->*side.demon;
        // A side is written only when its flag is set and its function has a name, since the
        // reader finds the function by name.
        if (!(s->flags & side.flag) || !demon->name) continue;
        append(std::string("attach ") + demon->name + " " + side.name + " " + s->name + "\r\n");
    }
    return record_text_append("end\r\n");
}
