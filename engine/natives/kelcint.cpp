/*
 * Takes argument symbols from scripts and answers with a value symbol or with YESSYM, NOSYM or
 * MUSYM, where MUSYM often marks an argument of the wrong type. Command text is taken apart in
 * turns: bi_get_token yields the leading token and bi_next_arg drops it, so a script can repeat
 * the pair until the text is used up. The slot readers share nth_field, and the rule functions act
 * on values that is_rule accepts. No variables are kept here between calls; what lasts is in the
 * symbol table and the frames.
 */
#include "kelcint.h"

#include "builtin_args.h"
#include "builtin_kernel.h"
#include "contree.h"
#include "convert.h"
#include "errcodes.h"
#include "history.h"
#include "kbcode.h"
#include "kelgen.h"
#include "kelmem.h"
#include "slot_lookup.h"
#include "strtst.h"
#include "symbol.h"
#include "textborder.h"
#include "value.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

bool is_blank_byte(char c) {
    // The cast keeps bytes from 128 up from turning negative and passing as blanks. A zero byte
    // does pass, which is why skip_blanks tests for the end of the text first.
    return static_cast<unsigned char>(c) <= 32;
}
bool ends_word(char c) {
    // Narrower than is_blank_byte: a form feed is skipped before a token but does not end one.
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == 0;
}
bool is_operator(char c) {
    // strchr also finds the terminating zero, so without the first test the end of the text would
    // count as an operator.
    return c && std::strchr("+-*%=/,", c);
}

const char *skip_blanks(const char *p) {
    while (*p && is_blank_byte(*p))
        ++p;
    return p;
}

// The end of the quoted part or group that starts at p, or nullptr when it is not closed.
const char *end_of_group(const char *p) {
    if (*p == '"' || *p == '\'') {
        const char *close = std::strchr(p + 1, *p);
        return close ? close + 1 : nullptr;
    }
    // Counts nesting, so for "(a(b))c" the result points at "c" and not at the inner close.
    int depth = 0;
    for (; *p; ++p) {
        if (*p == '(')
            ++depth;
        else if (*p == ')' && --depth == 0)
            return p + 1;
    }
    return nullptr;
}

Symbol *with_case(Symbol *t, int (*change)(int)) {
    if (!is_string_value(t)) return new_char_value(nullptr, nullptr);
    std::string s = string_of(t);
    // toupper and tolower are defined for unsigned char values, so a plain negative char must not
    // reach them.
    for (char &c : s)
        c = static_cast<char>(change(static_cast<unsigned char>(c)));
    // The result keeps the argument's type: a text stays a text, other strings become char values.
    return t->type == TYPE_TEXT ? new_text_value(nullptr, s.c_str())
                                : new_char_value(nullptr, s.c_str());
}

const char *environment_value(const char *name) {
    const char *v = std::getenv(convert_output_text(name));
    // A variable that is not set gives nullptr, which the callers pass on as the string of their
    // value.
    return v ? convert_input_text(v) : nullptr;
}

} // namespace

bool first_token(const char *text, std::string &token) {
    const char *start = skip_blanks(text), *p = start;
    if (is_operator(*p)) {
        token.assign(p, 1);
        return true;
    }
    // A quote or parenthesis closes the token at its far end even when letters come before it:
    // "ab(c d)ef" gives "ab(c d)". Blanks inside the group therefore do not split it. Empty text
    // gives an empty token and true.
    while (!ends_word(*p) && !is_operator(*p)) {
        if (*p == '"' || *p == '\'' || *p == '(') {
            p = end_of_group(p);
            // token still holds what the caller put there, so it must not be used after false.
            if (!p) return false;
            break;
        }
        ++p;
    }
    token.assign(start, p - start);
    return true;
}

std::string comma_text(const char *number, int decimals) {
    std::string out;
    const char *p = number;
    // The currency mark and the sign are copied first so that they are not counted as digits when
    // the commas are placed.
    if (*p == '$' || *p == '\\') out += *p++;
    if (*p == '-') out += *p++;
    const char *dot = std::strchr(p, '.');
    std::string digits(p, dot ? dot - p : std::strlen(p));
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the number of digits still to come is a multiple of three:
        // "-1234567.5" with 2 decimals has 7 digits, gets commas before the 2nd and 5th, and ends
        // as "-1,234,567.50".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    if (decimals <= 0) return out;
    // Cuts without rounding, so "2.999" with 2 decimals gives "2.99". It also keeps the fraction
    // no longer than decimals, so the subtraction in the padding below cannot wrap.
    std::string fraction = dot ? std::string(dot + 1).substr(0, decimals) : "";
    fraction.append(decimals - fraction.size(), '0');
    return out + "." + fraction;
}

Symbol *bi_upper_case(Symbol *t) {
    return with_case(t, std::toupper);
}
Symbol *bi_lower_case(Symbol *t) {
    return with_case(t, std::tolower);
}

Symbol *bi_get_env(Symbol *name) {
    if (!is_string_value(name)) return MUSYM;
    return new_char_value(nullptr, *string_of(name) ? environment_value(string_of(name)) : nullptr);
}

Symbol *bi_copy_env(Symbol *variable, Symbol *name) {
    // Stricter than bi_get_env: a text value is refused here, and so is an empty name.
    if (name->kind != KIND_VALUE || name->type != TYPE_CHAR || !*string_of(name)) return NOSYM;
    set_char_value(variable, environment_value(string_of(name)));
    return YESSYM;
}

Symbol *bi_get_token(Symbol *t) {
    std::string token;
    // An unclosed quote or group gives the same answer as an argument that is not a string.
    if (!is_string_value(t) || !first_token(string_of(t), token))
        return new_char_value(nullptr, nullptr);
    return new_char_value(nullptr, token.c_str());
}

Symbol *bi_next_arg(Symbol *t, Symbol *token) {
    const char *text = is_string_value(t) ? string_of(t) : "";
    const char *word = is_string_value(token) ? string_of(token) : "";
    if (!*word) return new_char_value(nullptr, text);
    const char *p = skip_blanks(text);
    std::size_t n = std::strlen(word);
    // Compares a plain prefix with no check for a word end, so token should be what bi_get_token
    // gave for this text: "copy a b" with "copy" leaves "a b". On a mismatch the text comes back
    // whole, leading blanks included.
    if (std::strncmp(p, word, n) != 0) return new_string_result(text);
    return new_string_result(skip_blanks(p + n));
}

// Removes both ends or neither: " (abc) " with "(" and ")" gives "abc", while a text lacking one
// of them comes back unchanged, outer blanks included.
Symbol *bi_strip_str(Symbol *suffix, Symbol *prefix, Symbol *t) {
    const char *text = string_of(t), *head = string_of(prefix), *tail = string_of(suffix);
    if (!*text || !*head || !*tail) return new_string_result(text);
    const char *p = skip_blanks(text);
    std::size_t head_n = std::strlen(head), tail_n = std::strlen(tail);
    if (std::strncmp(p, head, head_n) != 0) return new_string_result(text);
    const char *body = p + head_n;
    std::size_t end = std::strlen(body);
    while (end > 0 && static_cast<unsigned char>(body[end - 1]) <= 32)
        --end;
    // The length test must come first, or the comparison would start before body. It also stops
    // prefix and suffix from sharing characters: a lone quote mark with a quote as both ends stays
    // as it is.
    if (end < tail_n || std::strncmp(body + end - tail_n, tail, tail_n) != 0)
        return new_string_result(text);
    return new_string_result(std::string(body, end - tail_n));
}

Symbol *bi_get_sym(Symbol *n) {
    // The negative test runs before the cast, which would turn a negative number into a huge one.
    if (n->kind != KIND_VALUE || n->type != TYPE_INT || n->value.integer < 0 ||
        static_cast<std::size_t>(n->value.integer) >= symbol_count())
        return MUSYM;
    const char *name = symbol_name_by_number(n->value.integer);
    // NOSYM tells a valid number without a name from a bad number, which gives MUSYM.
    return name && *name ? new_char_value(nullptr, name) : NOSYM;
}

Symbol *bi_stringbytes(Symbol *t) {
    return new_int_value(nullptr, static_cast<std::int32_t>(std::strlen(string_of(t))));
}

Symbol *bi_comma_str(Symbol *d, Symbol *number) {
    char *text = is_string_value(number) ? nullptr : value_to_string(number);
    // Copies the converted number so that its buffer can be freed before the early returns below.
    std::string source = text ? text : string_of(number);
    kel_free(text);
    if (source.empty()) return new_char_value(nullptr, nullptr);
    // comma_text pads with as many zeros as it is asked for, so this bound also limits the size of
    // the result.
    if (integer_value(d) > builtin_result_limit) {
        report_error(d, nil_symbol(), ERR_COUNT_ARGUMENT, 2);
        return new_char_value(nullptr, nullptr);
    }
    return new_char_value(nullptr, comma_text(source.c_str(), integer_value(d)).c_str());
}

Symbol *bi_test_digit(Symbol *t) {
    if (!is_string_value(t)) return MUSYM;
    // Tests characters and not the form of a number: "1-2." passes, and so does an empty string.
    for (const char *p = string_of(t); *p; ++p)
        if (!std::isdigit(static_cast<unsigned char>(*p)) && *p != '.' && *p != '-') return NOSYM;
    return YESSYM;
}

Symbol *bi_mk_files(Symbol *path) {
    if (!is_string_value(path)) return MUSYM;
    char name[32];
    std::snprintf(name, sizeof name, "directory_%d", 0);
    Symbol *v = lookup_symbol(name);
    // The symbol is created on the first call and given a new string on later ones; if the name
    // belongs to a symbol that is not a value, that symbol is returned with its content left
    // alone.
    if (v == nil_symbol()) return define_symbol(name, KIND_VALUE, TYPE_CHAR, 0, string_of(path));
    unload_symbol(v);
    if (v->kind != KIND_VALUE) return v;
    set_char_value(v, string_of(path));
    return v;
}

Symbol *bi_set_tree_mode(Symbol *) {
    return YESSYM;
}
Symbol *bi_labels_on() {
    return YESSYM;
}
Symbol *bi_labels_off() {
    return YESSYM;
}

Symbol *bi_set_label(Symbol *label, Symbol *n) {
    bool ok = n->kind == KIND_VALUE && n->type == TYPE_INT && label->kind == KIND_VALUE &&
              label->type == TYPE_CHAR;
    if (ok && get_system_language() == LANG_JAPANESE) ok = n->value.integer >= 1;
    return ok ? YESSYM : NOSYM;
}

namespace {

bool slot_query(Symbol *n, Symbol *pattern) {
    return is_string_value(pattern) && n->kind == KIND_VALUE && n->type == TYPE_INT;
}

// A packet's field as the answer; MUSYM when there is no such value. Inline in each reader, as
// get_slot reads run in loops.
[[gnu::always_inline]] inline Symbol *nth_field(Symbol *n, Symbol *pattern, Symbol *frame,
                                                Symbol *SlotPacket::*field) {
    if (!slot_query(n, pattern)) return MUSYM;
    // A null pointer here sends the query on to the full lookup, whereas nil_slot_packet() is
    // itself an answer, meaning no such slot.
    SlotPacket *p = remembered_nth_of_constant(frame, pattern, n->value.integer);
    if (!p) p = get_nth_slot_packet_of(frame, pattern, n->value.integer);
    Symbol *v = p == nil_slot_packet() ? nil_symbol() : p->*field;
    return v == nil_symbol() ? MUSYM : v;
}

bool is_rule(Symbol *r) {
    return value_type(r) == 332;
}

} // namespace

Symbol *bi_get_rel(Symbol *n, Symbol *pattern, Symbol *frame) {
    if (!slot_query(n, pattern)) return MUSYM;
    const char *name = get_nth_slot_name(frame, string_of(pattern), n->value.integer);
    return name ? new_char_value(nullptr, name) : MUSYM;
}

Symbol *bi_get_slot(Symbol *n, Symbol *pattern, Symbol *frame) {
    return nth_field(n, pattern, frame, &SlotPacket::value);
}
Symbol *bi_get_cert(Symbol *n, Symbol *pattern, Symbol *frame) {
    return nth_field(n, pattern, frame, &SlotPacket::certification);
}
Symbol *bi_get_just(Symbol *n, Symbol *pattern, Symbol *frame) {
    return nth_field(n, pattern, frame, &SlotPacket::justification);
}

Symbol *bi_num_slots(Symbol *pattern, Symbol *frame) {
    if (!is_string_value(pattern)) return MUSYM;
    return new_int_value(nullptr,
                         static_cast<std::int32_t>(count_slots(frame, string_of(pattern))));
}

Symbol *bi_test_rule(Symbol *rule) {
    // The condition's answer is passed on as it is, so it need not be YESSYM or NOSYM.
    return is_rule(rule) ? test_rule_condition(rule) : MUSYM;
}

Symbol *bi_do_rhs(Symbol *rule) {
    if (!is_rule(rule)) return MUSYM;
    return fire_rule_action(rule) ? YESSYM : NOSYM;
}

Symbol *bi_num_rules(Symbol *pattern, Symbol *frame) {
    if (!is_string_value(pattern)) return MUSYM;
    long count = 0, total = count_slots(frame, string_of(pattern));
    // Slot numbers start at 1. The total is taken once, before any condition is tested.
    for (long i = 1; i <= total; ++i) {
        Symbol *v = get_nth_slot_value(frame, string_of(pattern), i);
        if (!is_rule(v)) continue;
        Symbol *answer = test_rule_condition(v);
        // YESSYM is a shared symbol and is compared by address; any other answer is handed to
        // release_value, as nobody else here keeps it.
        if (answer == YESSYM)
            ++count;
        else
            release_value(answer);
    }
    return new_int_value(nullptr, static_cast<std::int32_t>(count));
}

Symbol *bi_attach2(Symbol *side, Symbol *function_name, Symbol *frame) {
    if (!is_string_value(function_name) || !is_string_value(side)) return MUSYM;
    return attach_demon(frame, string_of(function_name), string_of(side)) ? YESSYM : NOSYM;
}

Symbol *bi_detach2(Symbol *side, Symbol *frame) {
    if (!is_string_value(side)) return MUSYM;
    return detach_demon(frame, string_of(side)) ? YESSYM : NOSYM;
}
