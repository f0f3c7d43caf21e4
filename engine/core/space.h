// Symbol spaces: every cell taken or freed and every defined symbol records the current
// space; a script can discard every symbol made outside the base space at once. Space 1
// holds anchored symbols.
#pragma once

#include "symbol_types.h"

#include <cstdint>

constexpr std::int16_t anchor_space = 1;
constexpr std::uint32_t space_anchored = 0x1;

// Read and set by every cell taken or freed and by every call: inline.
struct SpaceState {
    std::int16_t current;
};
extern SpaceState space_state;
[[gnu::always_inline]] inline std::int16_t current_space() {
    return space_state.current;
}
[[gnu::always_inline]] inline void set_current_space(std::int16_t space) {
    space_state.current = space;
}

// Before a value is stored in a frame: a frame of another space is moved to the anchor space.
void anchor_across_spaces(Symbol *frame, Symbol *value);

// Built-ins (arguments last first).
Symbol *bi_clear_space(Symbol *any);
Symbol *bi_set_space(Symbol *space);
Symbol *bi_anchor_in_space(Symbol *k, Symbol *object);
