// How deeply the elements of an HTML text nest, read from its tags alone: the renderer walks
// its tree recursively, so a text nested past a bound is not laid out at all. Void elements
// and those whose end tag may be left out (p, li, td...) do not count: they cannot nest.
#pragma once

#include <string_view>

constexpr int HTML_NESTING_LIMIT = 256;

// The deepest nesting of the text's elements; the scan ends once it passes `stop_at`.
int HtmlNestingDepth(std::string_view html, int stop_at);
