/*
 * Writes a frame, and the frames its slots refer to, as text: script source through
 * frame_to_source, or C++ initialiser code through bi_to_cpp. Both walk the slot tree depth first
 * and put a referenced frame's lines before the line that names it, with VisitedFrames stopping
 * repeats and cycles. The output gathers in the shared string written, which each export starts
 * afresh, so exports must not overlap. String values in script source go through
 * script_text_expression, which builds a sum of literals.
 */
#include "frame_source.h"

#include "contree.h"
#include "convert.h"
#include "kb_record_text.h"
#include "kbcode.h"
#include "kelmem.h"
#include "script_values.h"
#include "slot_lookup.h"
#include "strtst.h"
#include "value.h"

#include "platform/base/whole_file.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

// Counts def lines over all nested frames together, not per frame.
constexpr int block_line_limit = 1000;

std::string written;
int block_lines = 0;

bool is_escape_letter(char c) {
    // strchr matches the terminating zero too, hence the second test.
    return std::strchr("bfnrte", c) != nullptr && c != 0;
}

// Answers 0 when the piece holds all three quotes. script_text_expression closes a piece before
// that can happen, so add_literal always has a quote to use.
char quote_not_in(const std::string &piece) {
    for (char q : {'`', '\'', '"'})
        if (piece.find(q) == std::string::npos) return q;
    return 0;
}

// Script literals cannot hold a line feed without a carriage return before it; a lone one
// comes from a literal line end.
const char *const lone_line_feed = "(substring \"%n\", 2, 1)";

struct Pieces {
    std::string expression;
    int count = 0;
    bool text_literal = false; // a literal holds a line feed, so the sum is a text
};

void add_piece(Pieces &pieces, const std::string &piece_expression) {
    if (pieces.count++) pieces.expression += " + ";
    pieces.expression += piece_expression;
}

void add_literal(Pieces &pieces, std::string &piece) {
    if (piece.empty()) return;
    char q = quote_not_in(piece);
    add_piece(pieces, q + piece + q);
    if (piece.find('\n') != std::string::npos) pieces.text_literal = true;
    // Empties the caller's string, so the same variable goes on to collect the next piece.
    piece.clear();
}

std::string number_expression(Symbol *v) {
    switch (v->type) {
    case TYPE_INT:
        return std::to_string(v->value.integer);
    case TYPE_YEN:
        return "yen " + std::to_string(v->value.integer);
    case TYPE_FLOAT: {
        std::string text = record_number_text(v);
        // A text with other characters, such as the exponent in "1e+20", is written as a quoted
        // float. A plain whole number gets ".0" below, so 3 becomes 3.0 and does not read as an
        // int.
        if (text.find_first_not_of("-0123456789.") != std::string::npos)
            return "float \"" + text + "\"";
        if (text.find('.') == std::string::npos) text += ".0";
        return text;
    }
    case TYPE_DOLLAR: {
        if (v->value.real >= 0) return record_number_text(v);
        // The minus sign is put before the text of the positive amount; the temporary value exists
        // just to be formatted.
        Symbol *positive = new_dollar_value(nullptr, -v->value.real);
        std::string text = "-" + record_number_text(positive);
        release_value(positive);
        return text;
    }
    default:
        return value_string(v);
    }
}

std::string source_value_text(Symbol *v) {
    // A named symbol is written as its name, whatever it holds, which is why referenced frames
    // have to be written out first.
    if (v->name && *v->name) return v->name;
    switch (v->type) {
    case TYPE_CHAR:
    case TYPE_TEXT:
        return script_text_expression(v->value.string, v->type);
    case TYPE_DATE:
        return "date \"" + value_string(v) + "\"";
    case TYPE_TIME:
        return "time \"" + value_string(v) + "\"";
    default:
        return number_expression(v);
    }
}

void write_source_block(Symbol *frame, VisitedFrames &walked);

void write_referenced_source(Symbol *v, VisitedFrames &walked) {
    if (has_slots(v) && !walked.contains(v)) write_source_block(v, walked);
}

void write_source_block(Symbol *frame, VisitedFrames &walked) {
    if (frame->flags & FLAG_LOGICAL) return;
    // Marked before its slots are walked, so a slot that leads back to this frame does not start
    // it again.
    walked.add(frame);
    written += std::string("\t") + frame->name + " == 0\r\n\tpush_object " + frame->name + "\r\n";
    walk_slot_tree(frame->slots, [&](SlotPacket *p) {
        // Link slots are not followed into their frames, but they still get a def line below.
        if (!is_frame_link_slot(p->name)) {
            write_referenced_source(p->value, walked);
            write_referenced_source(p->certification, walked);
            write_referenced_source(p->justification, walked);
        }
        // The commas are written even for empty fields, as position tells them apart: a slot color
        // with the char value red and nothing else gives def ,`color`,`red`,, in the source.
        std::string line = "\tdef ," + script_text_expression(p->name, TYPE_CHAR);
        line += "," + source_value_text(p->value);
        line += ",";
        if (p->certification != nil_symbol()) line += source_value_text(p->certification);
        line += ",";
        if (p->justification != nil_symbol() && p->justification != MUSYM)
            line += source_value_text(p->justification);
        written += line + "\r\n";
        // The 1001st def line ends the block and opens a new one. This can fall inside a nested
        // frame, whose pop_current_object then lands in a later block than its push_object.
        if (++block_lines > block_line_limit) {
            written += "end\r\nbegin\r\n";
            block_lines = 0;
        }
    });
    written += "\tpop_current_object\r\n";
}

// C string contents: quotes, backslashes and control characters escaped.
std::string c_string(const char *text) {
    std::string out;
    for (const char *p = text ? text : ""; *p; ++p) {
        char c = *p;
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (static_cast<unsigned char>(c) < 32) {
            char octal[8];
            // Three digits are the most an octal escape can take, so a digit after it stays
            // separate: byte 1 followed by "2" becomes \0012.
            std::snprintf(octal, sizeof octal, "\\%03o", static_cast<unsigned char>(c));
            out += octal;
        } else {
            out += c;
        }
    }
    return out;
}

std::string cpp_value(Symbol *v) {
    if (v == nil_symbol()) return ",MUSYM";
    const char *name = v->name;
    std::size_t n = name ? std::strlen(name) : 0;
    // Names with a hash mark at either end are not looked up; such symbols are written by their
    // value below.
    if (n && name[0] != '#' && name[n - 1] != '#') {
        if (is_logical(v)) {
            if (std::strcmp(name, "yes") == 0) return ",YESSYM";
            if (std::strcmp(name, "no") == 0) return ",NOSYM";
            if (std::strcmp(name, "unknown") == 0) return ",MUSYM";
        }
        return ",LOOKUP(\"" + c_string(name) + "\")";
    }
    switch (v->type) {
    case TYPE_CHAR:
    case TYPE_TEXT:
        return ",\r\n\t\tSYM_TXT(\"" + c_string(v->value.string) + "\")";
    case TYPE_DATE:
    case TYPE_TIME:
        return ",\r\n\t\tSYM_TXT(\"" + c_string(value_string(v).c_str()) + "\")";
    case TYPE_INT:
        return ",SYM_INT(" + value_string(v) + ")";
    case TYPE_FLOAT:
        return ",SYM_FLOAT(" + record_number_text(v) + ")";
    default:
        return ",";
    }
}

void write_cpp_initialiser(Symbol *frame, VisitedFrames &walked) {
    if (frame->flags & FLAG_LOGICAL) return;
    walked.add(frame);
    // Nested initialisers run between this push and the DEF that needs them, and each ends with
    // its own pop, so obj is this frame again when its DEF lines are reached.
    written += "\tpushcntx(obj);\r\n\tobj = SYM_INIT(\"" + c_string(frame->name) + "\"); \r\n";
    walk_slot_tree(frame->slots, [&](SlotPacket *p) {
        // The slots var and parent are written but not followed, so the export does not spread
        // through them to other frames.
        if (std::strcmp(p->name, "var") != 0 && std::strcmp(p->name, "parent") != 0) {
            for (Symbol *v : {p->value, p->certification, p->justification})
                if (has_slots(v) && !walked.contains(v)) write_cpp_initialiser(v, walked);
        }
        written += "\tDEF(obj,\"" + c_string(p->name) + "\"" + cpp_value(p->value) +
                   cpp_value(p->certification) + cpp_value(p->justification) + ");\r\n";
    });
    written += "\tobj = popcntx();\r\n";
}

// Bytes from 0x80 on become "\x" escapes; a hexadecimal digit after one starts a new
// literal piece so that it is not read as part of the escape.
std::string with_hex_escapes(const std::string &text) {
    std::string out;
    bool after_escape = false;
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            out += escape;
            after_escape = true;
            continue;
        }
        // For example, byte 0xe9 followed by "a" becomes \xe9""a, while "z" needs no break because
        // it is not a hexadecimal digit.
        if (after_escape && std::isxdigit(byte)) out += "\"\"";
        after_escape = false;
        out += c;
    }
    return out;
}

// A logical frame with slots is written as an empty block: only its own lines are left out.
bool frame_holds_slots(Symbol *frame) {
    // The frame has to be loaded before its slots are read, so the order of these tests matters.
    return !is_no_value(frame) && frame != YESSYM && frame != NOSYM && ensure_frame_loaded(frame) &&
           frame->slots != nil_slot_packet();
}

} // namespace

std::string script_text_expression(const char *text, std::uint16_t type) {
    Pieces pieces;
    std::string piece;
    bool multibyte = is_multibyte_system();
    std::size_t n = text ? std::strlen(text) : 0;
    for (std::size_t i = 0; i < n; ++i) {
        char c = text[i];
        // A lone line feed gets its own piece: "a\nb" becomes `a` + (substring "%n", 2, 1) + `b`.
        // One that follows a carriage return stays in the literal.
        if (c == '\n' && (i == 0 || text[i - 1] != '\r')) {
            add_literal(pieces, piece);
            add_piece(pieces, lone_line_feed);
            continue;
        }
        std::string unit(1, c);
        // Lead and trail byte move together, so a trail byte that equals a quote or another
        // special character is never split off or examined as c.
        if (multibyte && is_mbcs_lead_byte(static_cast<unsigned char>(c)) && i + 1 < n)
            unit += text[++i];
        // Closes the piece while it still has a free quote. A unit has at most two bytes, so alone
        // it cannot use up all three.
        if (!quote_not_in(piece + unit)) add_literal(pieces, piece);
        piece += unit;
        char next = i + 1 < n ? text[i + 1] : 0;
        // "%" before an escape letter, and "&" before a line end, would be read as an escape
        // or a line continuation: the literal ends after them.
        if ((c == '%' && is_escape_letter(next)) || (c == '&' && (next == '\r' || next == '\n')))
            add_literal(pieces, piece);
    }
    add_literal(pieces, piece);
    if (pieces.count == 0) add_piece(pieces, "``");
    std::uint16_t natural = pieces.text_literal ? TYPE_TEXT : TYPE_CHAR;
    if (type == TYPE_TEXT && natural != TYPE_TEXT) return "text (" + pieces.expression + ")";
    // Taking all n bytes through substring turns the text back into a char value: for a char
    // "a\r\nb" the call ends in ", 1, 4)".
    if (type == TYPE_CHAR && natural != TYPE_CHAR)
        return "(substring (" + pieces.expression + "), 1, " + std::to_string(n) + ")";
    return pieces.expression;
}

const char *frame_to_source(Symbol *frame) {
    // The null answer covers yes, no and frames without slots; bi_to_source turns it into an empty
    // char value.
    if (!frame_holds_slots(frame)) return nullptr;
    block_lines = 0;
    written = "begin\r\n";
    VisitedFrames walked;
    write_source_block(frame, walked);
    written += "end\r\n";
    // The pointer leads into written and holds until the next export changes that string.
    return written.c_str();
}

Symbol *bi_to_source(Symbol *frame) {
    const char *text = frame_to_source(frame);
    return text ? new_text_value(nullptr, text) : new_char_value(nullptr, "");
}

Symbol *bi_to_cpp(Symbol *file_name, Symbol *frame) {
    if (!frame_holds_slots(frame)) return new_char_value(nullptr, "");
    written = "\r\nstatic void init_" + std::string(frame->name) +
              "()\r\n{\r\n\tSymbol *obj=NULL;\r\n\r\n";
    VisitedFrames walked;
    write_cpp_initialiser(frame, walked);
    written += "\r\n}\r\n";
    bool named_file = file_name->kind == KIND_VALUE &&
                      (file_name->type == TYPE_CHAR || file_name->type == TYPE_TEXT) &&
                      file_name->value.string && *file_name->value.string;
    // The file gets the escaped form. Without a file name, or when writing fails, the caller
    // receives the unescaped source as a text instead of YESSYM.
    if (named_file && write_file_whole(file_name->value.string, with_hex_escapes(written)))
        return YESSYM;
    return new_text_value(nullptr, written.c_str());
}
