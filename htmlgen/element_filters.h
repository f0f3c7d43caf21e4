// The visual filters of positioned elements: a text's drop shadow as a static shadow, glow or
// transparency, and the animated effect of the element's `effect_mode`, as statements of the
// page's load script.
#pragma once

#include <string>

struct ElementOutput;

// "e<serial>", also set as the record's identifier, or empty when nothing was written.
std::string WriteIeFilters(ElementOutput &element);
