/*
 * Keeps one program-wide space number, 0 until it is set.
 */
#include "space.h"

namespace {
std::int16_t current_space_number = 0;
}

std::int16_t current_space() { return current_space_number; }
void set_current_space(std::int16_t space) { current_space_number = space; }
