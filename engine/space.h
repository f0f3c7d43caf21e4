// The current symbol space: every cell taken or freed and every defined symbol records it.
#pragma once

#include <cstdint>

std::int16_t current_space();
void set_current_space(std::int16_t space);
