/*
 * Holds the slot operations that the definition readers and writers share. Setters replace a
 * slot's value by removing the old one and defining the new. Readers either gather several of a
 * definition's own slots in one tree walk, or look up an attribute through LookedUp, which prefers
 * a FrameReader already open on that definition. Point and crop slot names are built here too, so
 * that both sides spell them alike.
 */
#include "canvas/definition_slots.h"

#include "engine/script_values.h"

#include "engine/kelgen.h"
#include "engine/slot_lookup.h"

#include <cstddef>
#include <cstring>

namespace {

// The "*" pattern lets a removal name no particular value; it is made once and reused.
Symbol *any_value() {
    static Symbol *pattern = make_constant(TYPE_CHAR, 0, 0, "*");
    return pattern;
}

} // namespace

// Besides null and nil, the shared symbols MUSYM, YESSYM and NOSYM are refused, since slots must
// not be written on them.
bool is_definition(const Symbol *d) {
    return d && d != nil_symbol() && d != MUSYM && d != YESSYM && d != NOSYM;
}

void remove_first_value(Symbol *definition, const char *slot) {
    delete_slot_value(definition, slot, any_value());
}

// Removal comes first, so that the new value replaces the old one instead of standing beside it.
void set_slot(Symbol *definition, const char *slot, Symbol *value) {
    remove_first_value(definition, slot);
    def_slot(definition, slot, value, YESSYM, MUSYM);
}

void set_int_slot(Symbol *definition, const char *slot, std::int32_t n) {
    set_slot(definition, slot, make_constant(TYPE_INT, n, 0, nullptr));
}

void set_char_slot(Symbol *definition, const char *slot, const char *text) {
    set_slot(definition, slot, make_constant(TYPE_CHAR, 0, 0, text));
}

// A point fits in one slot: x is the value and y takes the certification, where set_slot puts
// YESSYM. Readers must take y from there.
void set_point_slot(Symbol *definition, const char *slot, std::int32_t x, std::int32_t y) {
    remove_first_value(definition, slot);
    def_slot(definition, slot, make_constant(TYPE_INT, x, 0, nullptr),
             make_constant(TYPE_INT, y, 0, nullptr), MUSYM);
}

namespace {

// `names` and `found` are parallel arrays of `count` entries belonging to the caller; `missing`
// counts the names still to be found.
struct OwnSlotWalk {
    const char *const *names;
    SlotPacket **found;
    int count;
    int missing;
};

// Each node names its own slot, so the order of the walk does not matter; false once every
// name is found, which ends it. The node is not the nil packet.
bool walk_own_slots(SlotPacket *p, OwnSlotWalk &walk) {
    const char *name = p->name ? p->name : "";
    for (int i = 0; i < walk.count; ++i) {
        if (walk.names[i][0] != name[0] || walk.found[i] != nil_slot_packet() ||
            std::strcmp(walk.names[i], name) != 0)
            continue;
        walk.found[i] = p;
        if (--walk.missing == 0) return false;
        break;
    }
    if (p->left != nil_slot_packet() && !walk_own_slots(p->left, walk)) return false;
    return p->right == nil_slot_packet() || walk_own_slots(p->right, walk);
}

} // namespace

// Names without a slot keep the nil packet, so callers compare with that and not with null.
void own_slot_packets(Symbol *definition, const char *const *names, SlotPacket **found, int count) {
    for (int i = 0; i < count; ++i)
        found[i] = nil_slot_packet();
    OwnSlotWalk walk{names, found, count, count};
    SlotPacket *root = loaded_slot_tree(definition);
    if (root != nil_slot_packet() && count > 0) walk_own_slots(root, walk);
}

namespace {

// The text snprintf(buffer, 16, "<prefix>%.5d", number) writes, cut to the buffer as it cuts
// it, without the formatting machinery: every object read from its definition names its
// point slots.
const char *numbered_slot_name(const char *prefix, int number, char (&buffer)[16]) {
    // Numbers of five digits at most, the common case, in a fixed width.
    const std::size_t length = std::strlen(prefix);
    if (number >= 0 && number <= 99999 && length + 5 < sizeof buffer) {
        std::memcpy(buffer, prefix, length);
        // Digits are filled in from the right, which gives the leading zeros: 12 after "POINT"
        // becomes "POINT00012".
        for (std::size_t at = length + 5; at > length; number /= 10)
            buffer[--at] = char('0' + number % 10);
        buffer[length + 5] = '\0';
        return buffer;
    }
    char digits[12];
    int n = 0;
    // Through the unsigned magnitude, so that the lowest int has one too.
    unsigned magnitude = number < 0 ? 0u - unsigned(number) : unsigned(number);
    do {
        digits[n++] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    // Digits are stored lowest first, so zeros appended here come out in front: -12 is written as
    // "-00012".
    while (n < 5)
        digits[n++] = '0';
    std::size_t at = 0;
    auto put = [&](char c) {
        // Keeps one byte free for the terminator and drops what does not fit.
        if (at + 1 < sizeof buffer) buffer[at++] = c;
    };
    for (const char *c = prefix; *c; ++c)
        put(*c);
    if (number < 0) put('-');
    while (n > 0)
        put(digits[--n]);
    buffer[at] = '\0';
    return buffer;
}

} // namespace

const char *point_slot_name(int number, char (&buffer)[16]) {
    return numbered_slot_name("POINT", number, buffer);
}

const char *crop_slot_name(int number, char (&buffer)[16]) {
    return numbered_slot_name("CROP", number, buffer);
}

// Open readers form a chain through these objects, newest first. They must be destroyed in the
// reverse order of their creation, or `innermost_` would point at one that is gone.
ReadingDefinition::ReadingDefinition(Symbol *definition) : reader_(definition), outer_(innermost_) {
    innermost_ = this;
}

ReadingDefinition::~ReadingDefinition() {
    innermost_ = outer_;
}

// The pointer is good only while the ReadingDefinition that holds the reader lives. With nested
// readers on one definition, the innermost is used.
const FrameReader *ReadingDefinition::of(Symbol *definition) {
    for (const ReadingDefinition *r = innermost_; r; r = r->outer_)
        if (r->reader_.frame() == definition) return &r->reader_;
    return nullptr;
}

// Whichever path supplies the value, release later frees it, so both must return one that the
// LookedUp may free.
Symbol *LookedUp::look_up(Symbol *definition, SlotName key, bool style_class) {
    if (const FrameReader *reader = ReadingDefinition::of(definition))
        return style_class ? reader->style(key, 1) : reader->attr(key);
    return style_class ? KelGetStyle(definition, key.text(), 1)
                       : KelGetAttr(definition, key.text());
}

// The nil symbol is shared and must not be freed.
void LookedUp::release() {
    if (value_ && value_ != nil_symbol()) free_value(value_);
}
