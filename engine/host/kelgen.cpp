/*
 * Gives host code plain functions for making, converting and setting engine values and for reading
 * frame slots, many of them thin calls into the engine. The setters go through the store helpers,
 * which note the change, release any old text and then write type and value. The numbered slot
 * readers and count_slots meet in nth_matching, which looks a literal name up directly and walks
 * the slot tree for a wildcard. A missing packet is the nil packet and a missing symbol the nil
 * symbol, except where a function turns them into null.
 */
#include "kelgen.h"

#include "assign.h"
#include "builtin_kernel.h"
#include "builtin_string.h"
#include "contree.h"
#include "convert.h"
#include "db.h"
#include "errcodes.h"
#include "history.h"
#include "japan.h"
#include "kbcode.h"
#include "kelmem.h"
#include "ktree.h"
#include "resource.h"
#include "strtst.h"
#include "symbol.h"
#include "unib.h"
#include "value.h"
#include "wildcard.h"

#include <cstring>
#include <vector>

namespace {

// Functions, commands and undefined names are refused, so the setters answer 0 for them and leave
// them untouched.
bool settable(Symbol *v) {
    return v && v != nil_symbol() && v->kind == KIND_VALUE;
}

// Must run while the type still describes the old value: a type changed first would leave the old
// text unfreed, or free something that is no string.
void drop_string(Symbol *v) {
    if (is_string_type(v->type)) kel_free(v->value.string);
    v->value.string = nullptr;
}

// note_value_change comes before the write, while the symbol still holds its old value. The three
// store helpers keep this order: test, note, drop, write.
int store_integer(Symbol *v, std::int32_t n, std::uint16_t type) {
    if (!settable(v)) return 0;
    note_value_change(v);
    drop_string(v);
    v->type = type;
    v->value.integer = n;
    return 1;
}

int store_real(Symbol *v, double x, std::uint16_t type) {
    if (!settable(v)) return 0;
    note_value_change(v);
    drop_string(v);
    v->type = type;
    v->value.real = x;
    return 1;
}

// The kept string type: a variable of the other string type stays what it was.
int store_string(Symbol *v, const char *text, std::uint16_t type) {
    if (!settable(v)) return 0;
    note_value_change(v);
    // The copy is taken before the old string is freed, because text may be that very string, as
    // in set_char_value(v, value_text(v)).
    char *copy = kel_strdup(text);
    drop_string(v);
    if (!is_string_type(v->type)) v->type = type;
    v->value.string = copy;
    return 1;
}

Symbol *temporary_of(int type, std::int32_t n, double x, const char *text) {
    switch (type) {
    case TYPE_CHAR:
        return new_char_value(nullptr, text);
    case TYPE_TEXT:
        return new_text_value(nullptr, text);
    case TYPE_FLOAT:
        return new_float_value(nullptr, x);
    case TYPE_DOLLAR:
        return new_dollar_value(nullptr, x);
    default:
        return new_int_value(nullptr, n);
    }
}

double number_for(int type, std::int32_t n, double x) {
    return is_real_type(type) ? x : n;
}

} // namespace

Symbol *make_char(const char *text) {
    return new_char_value(nullptr, text);
}
Symbol *make_text(const char *text) {
    return new_text_value(nullptr, text);
}
Symbol *make_int(std::int32_t n) {
    return new_int_value(nullptr, n);
}
Symbol *make_date(std::int32_t day) {
    return new_date_value(nullptr, day);
}
Symbol *make_time(std::int32_t seconds) {
    return new_time_value(nullptr, seconds);
}
Symbol *make_yen(std::int32_t n) {
    return new_yen_value(nullptr, n);
}
Symbol *make_float(double x) {
    return new_float_value(nullptr, x);
}
Symbol *make_dollar(double x) {
    return new_dollar_value(nullptr, x);
}
void free_value(Symbol *v) {
    release_value(v);
}

// No type is checked here or in the next two readers, so the caller must know it first, for
// instance from value_type. The pointer is the value's own string and stops being valid once the
// value is set again or released.
const char *value_text(Symbol *v) {
    return v->value.string;
}
std::int32_t value_int(Symbol *v) {
    return v->value.integer;
}
double value_double(Symbol *v) {
    return v->value.real;
}

// The rule test precedes the kind tests, so a rule answers 332 whatever its kind. Values and
// undefined names answer their type, functions and commands their kind, and the rest, null
// included, 0.
int value_type(Symbol *v) {
    if (!v || v == nil_symbol()) return 0;
    if (is_rule_symbol(v)) return 332;
    if (v->kind == KIND_VALUE || v->kind == KIND_UNDEFINED) return v->type;
    if (v->kind == KIND_FUNCTION || v->kind == KIND_COMMAND) return v->kind;
    return 0;
}

const char *get_symbol_name(Symbol *v) {
    return v && v != nil_symbol() ? v->name : nullptr;
}
int is_variable(Symbol *v) {
    return v && v != nil_symbol() && v->kind == KIND_VALUE;
}

Symbol *value_to_char_value(Symbol *v) {
    return bi_char(v);
}
Symbol *value_to_text_value(Symbol *v) {
    return bi_text(v);
}
Symbol *value_to_int_value(Symbol *v) {
    return bi_int(v);
}
Symbol *value_to_float_value(Symbol *v) {
    return bi_float(v);
}
Symbol *value_to_dollar_value(Symbol *v) {
    return bi_dollar(v);
}
Symbol *value_to_date_value(Symbol *v) {
    return bi_date(v);
}
Symbol *value_to_time_value(Symbol *v) {
    return bi_time(v);
}
Symbol *value_to_yen_value(Symbol *v) {
    return bi_yen(v);
}

// lookup_symbol can find symbols of other kinds too. Those answer nil here, so a nil answer does
// not prove that the name is unused; name_is_free tells that.
Symbol *find_variable(const char *name) {
    Symbol *s = lookup_symbol(name);
    switch (s->kind) {
    case KIND_VALUE:
    case KIND_UNDEFINED:
    case KIND_FUNCTION:
    case KIND_COMMAND:
        return s;
    default:
        return nil_symbol();
    }
}

bool name_is_free(const char *name) {
    return lookup_symbol(name) == nil_symbol();
}

Symbol *symbol_of_number(std::uint32_t number) {
    return number == 0 ? nil_symbol() : symbol_by_number(long(number));
}

// A free name gets a new variable of the given type; a known one goes through assign_value and so
// follows the engine's own assignment rules.
Symbol *set_variable(const char *name, int type, std::int32_t n, double x, const char *text) {
    Symbol *s = lookup_symbol(name);
    if (s == nil_symbol())
        return define_symbol(name, KIND_VALUE, static_cast<std::uint16_t>(type),
                             number_for(type, n, x), is_string_type(type) ? text : nullptr);
    Symbol *value = temporary_of(type, n, x, text);
    Symbol *result = assign_value(s, value);
    // assign_value may answer a symbol other than the variable. That one is released here, while
    // the variable itself must survive because it is returned.
    if (result != s) release_value(result);
    return s;
}

Symbol *make_constant(int type, std::int32_t n, double x, const char *text) {
    return find_or_make_constant(KIND_VALUE, static_cast<std::uint16_t>(type),
                                 number_for(type, n, x), is_string_type(type) ? text : nullptr);
}

int set_char_value(Symbol *v, const char *text) {
    return store_string(v, text, TYPE_CHAR);
}
int set_text_value(Symbol *v, const char *text) {
    return store_string(v, text, TYPE_TEXT);
}

int set_int_value(Symbol *v, std::int32_t n) {
    // A value with no name but with a number is treated as a constant, and writing to it is
    // reported as a fatal error. An unnamed value whose number is 0 passes.
    if (settable(v) && !v->name && v->number != 0) {
        report_fatal_error(v, nil_symbol(), ERR_CONSTANT_ASSIGNMENT);
    }
    return store_integer(v, n, TYPE_INT);
}

int set_float_value(Symbol *v, double x) {
    return store_real(v, x, TYPE_FLOAT);
}
int set_dollar_value(Symbol *v, double x) {
    return store_real(v, x, TYPE_DOLLAR);
}
int set_yen_value(Symbol *v, std::int32_t n) {
    return store_integer(v, n, TYPE_YEN);
}
int set_date_value(Symbol *v, std::int32_t n) {
    return store_integer(v, n, TYPE_DATE);
}
int set_time_value(Symbol *v, std::int32_t n) {
    return store_integer(v, n, TYPE_TIME);
}

// add_slot takes the justification before the certification, the reverse of this function's order,
// with MUSYM between them.
int def_slot(Symbol *frame, const char *name, Symbol *value, Symbol *certification,
             Symbol *justification) {
    return add_slot(frame, name, value, justification, MUSYM, certification);
}

namespace {

SlotPacket *first_packet(Symbol *frame, const char *name) {
    if (!frame || frame == nil_symbol()) return nil_slot_packet();
    return find_slot_packet(frame, name);
}

Symbol *field_or_nil(SlotPacket *p, Symbol *SlotPacket::*field) {
    return p == nil_slot_packet() ? nil_symbol() : p->*field;
}

// A pattern without wildcard characters matches exactly one slot name, byte for byte.
bool is_literal_pattern(const char *pattern) {
    // Null and empty patterns count as not literal and go to the tree walk. So does a pattern with
    // a percent sign: "size" is looked up directly, "si*" and "a%" are not.
    return pattern && *pattern && !std::strpbrk(pattern, "*?%");
}

// Walks the slots in name order, matching each slot's name once for all its values, and
// stops at the n-th matching value (n 0 or below counts them all).
SlotPacket *nth_in_tree(SlotPacket *slot, const char *pattern, long n, long &seen) {
    // seen is shared by the whole recursion, so the count runs on from slot to slot. With pattern
    // "a*", n 3, two values under "ab" and one under "ac", it reaches 2 at "ab" and stops at the
    // value of "ac".
    if (slot == nil_slot_packet()) return slot;
    SlotPacket *found = nth_in_tree(slot->left, pattern, n, seen);
    if (found != nil_slot_packet()) return found;
    if (wildcard_compare(pattern, slot->name) == 0) {
        for (SlotPacket *v = slot; v != nil_slot_packet(); v = v->next)
            if (++seen == n) return v;
    }
    return nth_in_tree(slot->right, pattern, n, seen);
}

// Goes left, slot, right like nth_in_tree, so element k of the list is the packet nth_in_tree
// gives for n = k + 1.
void collect_in_tree(SlotPacket *slot, const char *pattern, std::vector<SlotPacket *> &out) {
    if (slot == nil_slot_packet()) return;
    collect_in_tree(slot->left, pattern, out);
    if (wildcard_compare(pattern, slot->name) == 0)
        for (SlotPacket *v = slot; v != nil_slot_packet(); v = v->next)
            out.push_back(v);
    collect_in_tree(slot->right, pattern, out);
}

// The n-th matching value (1-based), or the nil packet; with n 0 or below counts them all
// and answers the nil packet, leaving the count in *count. `constant` is the shared constant
// whose text the pattern is, or null; a slot found for it is remembered by it. Inline in its
// callers: get_slot reads run through it.
[[gnu::always_inline]] inline SlotPacket *nth_matching(Symbol *frame, const char *pattern, long n,
                                                       long *count,
                                                       const Symbol *constant = nullptr) {
    long seen = 0;
    SlotPacket *found = nil_slot_packet();
    if (frame && frame != nil_symbol() && ensure_frame_loaded(frame)) {
        // Only literal patterns are remembered, so a pattern equal to a remembered slot's
        // name holds no wildcard either.
        SlotPacket *first = remembered_slot_packet(frame->slots, pattern);
        // first stays null for a wildcard pattern, which is what sends it to the tree walk below.
        if (!first && is_literal_pattern(pattern))
            first = search_slot_tree_remembered(pattern, frame->slots);
        if (first && constant) remember_constant_read(constant, frame->slots, first);
        // The values of one name hang on a single next chain, so the n-th is found by counting
        // along it. With two values and n 3 the loop ends with seen at 2 and found still nil.
        if (first) {
            for (SlotPacket *v = first; v != nil_slot_packet(); v = v->next)
                if (++seen == n) {
                    found = v;
                    break;
                }
        } else {
            found = nth_in_tree(frame->slots, pattern, n, seen);
        }
    }
    if (count) *count = seen;
    return found;
}

} // namespace

SlotPacket *loaded_slot_tree(Symbol *frame) {
    if (!frame || frame == nil_symbol() || !ensure_frame_loaded(frame)) return nil_slot_packet();
    return frame->slots;
}

Symbol *slot_value(Symbol *frame, const char *name) {
    return field_or_nil(first_packet(frame, name), &SlotPacket::value);
}
Symbol *slot_justification(Symbol *frame, const char *name) {
    return field_or_nil(first_packet(frame, name), &SlotPacket::justification);
}
Symbol *slot_certification(Symbol *frame, const char *name) {
    return field_or_nil(first_packet(frame, name), &SlotPacket::certification);
}
int delete_slot_value(Symbol *frame, const char *name, Symbol *pattern) {
    return frame && frame != nil_symbol() ? remove_slot_value(frame, name, pattern) : 0;
}

// The running count is 1 at the first match and so never equals an n of 0. The search therefore
// goes to the end and counts each value: a name with three values adds 3.
long count_slots(Symbol *frame, const char *pattern) {
    long count = 0;
    nth_matching(frame, pattern, 0, &count);
    return count;
}

// The packets listed are the frame's own, not copies, so the list is good only until the slots
// change.
std::vector<SlotPacket *> matching_slot_packets(Symbol *frame, const char *pattern) {
    std::vector<SlotPacket *> out;
    if (!frame || frame == nil_symbol() || !ensure_frame_loaded(frame)) return out;
    if (is_literal_pattern(pattern)) {
        for (SlotPacket *v = search_slot_tree(pattern, frame->slots); v != nil_slot_packet();
             v = v->next)
            out.push_back(v);
    } else {
        collect_in_tree(frame->slots, pattern, out);
    }
    return out;
}

namespace {
// Numbers below 1 are stopped here because nth_matching takes them as a request to count, which
// would walk the slots for nothing.
[[gnu::always_inline]] inline SlotPacket *nth_packet(Symbol *frame, const char *pattern, long n,
                                                     const Symbol *constant = nullptr) {
    return n < 1 ? nil_slot_packet() : nth_matching(frame, pattern, n, nullptr, constant);
}
} // namespace

SlotPacket *get_nth_slot_packet(Symbol *frame, const char *pattern, long n) {
    return nth_packet(frame, pattern, n);
}
Symbol *get_nth_slot_value(Symbol *frame, const char *pattern, long n) {
    return field_or_nil(nth_packet(frame, pattern, n), &SlotPacket::value);
}
const char *get_nth_slot_name(Symbol *frame, const char *pattern, long n) {
    SlotPacket *p = nth_packet(frame, pattern, n);
    return p == nil_slot_packet() ? nullptr : p->name;
}
Symbol *get_nth_slot_certification(Symbol *frame, const char *pattern, long n) {
    return field_or_nil(nth_packet(frame, pattern, n), &SlotPacket::certification);
}
Symbol *get_nth_slot_justification(Symbol *frame, const char *pattern, long n) {
    return field_or_nil(nth_packet(frame, pattern, n), &SlotPacket::justification);
}

namespace {
// Out of line, so that a remembered read saves and sets up nothing for the search.
[[gnu::noinline]] SlotPacket *nth_packet_of_text(Symbol *frame, const Symbol *pattern, long n) {
    // A null string becomes the empty pattern. Only a shared constant is passed on to be
    // remembered; another pattern is searched by its text alone.
    const char *text = pattern->value.string ? pattern->value.string : "";
    return nth_packet(frame, text, n, is_shared_constant(pattern) ? pattern : nullptr);
}
} // namespace

// Null from remembered_nth_of_constant means it has no answer and leads to the search by text. The
// nil packet is not null, so it would count as an answer and be returned as it is.
SlotPacket *get_nth_slot_packet_of(Symbol *frame, const Symbol *pattern, long n) {
    SlotPacket *p = remembered_nth_of_constant(frame, pattern, n);
    return p ? p : nth_packet_of_text(frame, pattern, n);
}

// Callers get null for a missing packet here, while KelGetSlotNum below keeps the nil symbol.
extern "C" SlotPacket *KelGetSlotPkt(Symbol *frame, const char *pattern, long n) {
    SlotPacket *p = get_nth_slot_packet(frame, pattern, n);
    return p == nil_slot_packet() ? nullptr : p;
}
extern "C" Symbol *KelGetSlotNum(Symbol *frame, const char *pattern, long n) {
    return get_nth_slot_value(frame, pattern, n);
}

Symbol *test_rule_condition(Symbol *rule) {
    return evaluate_rule_condition(rule);
}
int fire_rule_action(Symbol *rule) {
    return fire_rule(rule);
}

void *engine_alloc(std::size_t size) {
    return kel_alloc(size);
}
void engine_free(void *block) {
    kel_free(block);
}
int match_wildcard(const char *pattern, const char *text) {
    return wildcard_compare(pattern, text);
}
long locate_substring(const char *needle, const char *text, long start) {
    return locate_in_text(needle, text, start);
}

int mbcs_char_length(const char *s) {
    return euc_char_bytes(s);
}
int mbcs_char_class(const char *s) {
    return euc_char_class(s);
}
int mbcs_same_char(const char *a, const char *b) {
    return euc_char_equal(a, b);
}
int mbcs_char_width(const char *s) {
    return euc_char_columns(s);
}
int mbcs_prev_char_length(const char *start, const char *p) {
    return euc_char_length_at_end(start, p);
}
int mbcs_display_width(const char *s) {
    return euc_display_width(s);
}
int mbcs_char_count(const char *s) {
    return euc_char_count(s);
}

extern "C" void set_Datord() {
    set_date_order(get_system_language() == LANG_JAPANESE ? 3 : 1);
}

extern "C" void set_Dateodefi() {
    if (get_system_language() == LANG_JAPANESE)
        set_era_date_format("%s%d\x94\x4e%d\x8c\x8e%d\x93\xfa");
    else
        set_era_date_format("%s%d/%d/%d");
}

// The name travels in a temporary character value that this function owns; the answer is compared
// before that value is freed.
int open_knowledge_base(const char *name) {
    Symbol *value = make_char(name);
    int opened = bi_set_knowledge_base(value) == YESSYM;
    free_value(value);
    return opened;
}

const char *knowledge_base_problem(const char *name) {
    KnowledgeBase *kb = kb_open(name);
    bool readable = kb && kb_lock(kb) > 0;
    if (readable) kb_unlock(kb);
    // db_error is copied before kb_close, which could overwrite it.
    int error = db_error;
    kb_close(kb);
    if (readable) return nullptr;
    // The layer's own numbers have texts in the message file; lower ones are system errors.
    if (error >= DB_NOT_LOCKED) return message_text("err", error);
    // An error of 0 or DB_NO_FREE_ENTRY has no fitting system error text, so it falls through to
    // the fixed sentence.
    if (error > 0 && error != DB_NO_FREE_ENTRY) return std::strerror(error);
    return "it cannot be read as a knowledge base";
}

void report_value_error(Symbol *value, int code) {
    report_error(value, nil_symbol(), code, 2);
}
