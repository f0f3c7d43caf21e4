// The pieces the writers of item properties texts build with: headings, rows, grouped numbers.
#pragma once

#include "browser/tags/property_text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <strings.h>

inline void AppendPropertyHeading(std::string &text, const std::string &heading) {
    text += PROPERTY_SECTION_START + heading + PROPERTY_SECTION_END;
}

// A row; the label's separator is ":" or ": " as each section has it.
inline void AppendPropertyRow(std::string &text, const std::string &label, const std::string &value,
                              const char *separator = ":") {
    text += PROPERTY_NAME_START + label + separator + PROPERTY_NAME_END;
    text += PROPERTY_VALUE_START + value + PROPERTY_VALUE_END;
}

inline std::string GroupedNumber(std::uint64_t number) {
    std::string text = std::to_string(number);
    FormatWithThousandsSeparators(text);
    return text;
}

inline bool PathEndsWithNoCase(const std::string &path, const char *tail) {
    const std::size_t n = std::char_traits<char>::length(tail);
    return path.size() >= n && ::strncasecmp(path.c_str() + path.size() - n, tail, n) == 0;
}

// The colours a pixel of that many bits tells apart, as the image texts word it.
inline std::string ColourCountText(int bits) {
    if (bits == 32 || bits == 24) return "16 million";
    if (bits == 16) return "32 thousand";
    char text[400];
    std::snprintf(text, sizeof text, "%.0f", std::ldexp(1.0, bits));
    return text;
}
