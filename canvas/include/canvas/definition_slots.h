// Small operations on the slots of object definitions, shared by the writers, the readers
// and the attribute code: setting a slot, point slots and typed reads.
#pragma once

#include "engine/script_values.h"
#include "engine/slot_lookup.h"

#include <cstdint>
#include <optional>

struct Symbol;

// A real definition: not null, not a logical or "unknown" value, not the nil symbol.
bool is_definition(const Symbol *definition);
// Removes the slot's first value, when there is one.
void remove_first_value(Symbol *definition, const char *slot);
// Removes the first value and adds the new one (justification and demon "unknown",
// certification yes).
void set_slot(Symbol *definition, const char *slot, Symbol *value);
void set_int_slot(Symbol *definition, const char *slot, std::int32_t n);
void set_char_slot(Symbol *definition, const char *slot, const char *text);
// x as the value, y as the certification of one slot value.
void set_point_slot(Symbol *definition, const char *slot, std::int32_t x, std::int32_t y);
// The first packets of several of the definition's own slots (the nil packet for a slot it
// lacks), found in one walk of its slot tree that ends when all are found: a shape's
// geometry reads six slots at once, and six searches compare more names than one walk.
void own_slot_packets(Symbol *definition, const char *const *names, SlotPacket **found, int count);
// "POINT%.5d" and "CROP%.5d" slot names.
const char *point_slot_name(int number, char (&buffer)[16]);
const char *crop_slot_name(int number, char (&buffer)[16]);

// While one is alive, the lookups below of its definition read the definition's slot names
// once (FrameReader) instead of searching it for every attribute it does not hold; the
// answers are the same. One object's attributes are read inside one.
class ReadingDefinition {
public:
    explicit ReadingDefinition(Symbol *definition);
    ~ReadingDefinition();
    ReadingDefinition(const ReadingDefinition &) = delete;
    ReadingDefinition &operator=(const ReadingDefinition &) = delete;

    // KelGetAttr(definition, key): the stored value, or a demon's result the caller keeps.
    Symbol *attr(SlotName key) const { return reader_.attr(key); }

    // The reader of the definition being read, or null.
    static const FrameReader *of(Symbol *definition);
    // Whether the innermost definition being read is this one and surely lacks the name:
    // answered inline, as most attributes an object is read for are missing.
    static bool surely_missing(Symbol *definition, SlotName key) {
        return innermost_ && innermost_->reader_.frame() == definition &&
               innermost_->reader_.surely_missing(key);
    }

private:
    FrameReader reader_;
    ReadingDefinition *outer_;
    static inline ReadingDefinition *innermost_ = nullptr;
};

// An attribute looked up through "superclass" (and the style class when asked): the stored
// value, or the temporary result of an if-needed demon, which is released with this object.
class LookedUp {
public:
    LookedUp(Symbol *definition, SlotName key, bool style_class)
        : value_(ReadingDefinition::surely_missing(definition, key)
                     ? MUSYM
                     : look_up(definition, key, style_class)) {}
    ~LookedUp() {
        if (value_ != MUSYM) release();
    }
    LookedUp(const LookedUp &) = delete;
    LookedUp &operator=(const LookedUp &) = delete;

    Symbol *get() const { return value_; }
    bool present() const { return !is_no_value(value_); }
    // Char and text values only.
    const char *text() const { return char_or_text_of(value_); }
    std::optional<std::int32_t> number() const { return int_of(value_); }

private:
    static Symbol *look_up(Symbol *definition, SlotName key, bool style_class);
    void release();

    Symbol *value_;
};
