#include "browser/views/bytes_formatter.h"

#include "browser/util/string_formatted.h"

#include <charconv>

namespace {

struct SizeUnit {
    std::int64_t factor;
    const char *pattern;
};

// Larger units first; a count must exceed a unit's factor to be written in it.
constexpr SizeUnit kUnits[] = {
    {1099511627776LL, "%1 TB"}, {1073741824LL, "%1 GB"}, {1048576LL, "%1 MB"}, {1024LL, "%1 KB"}};

std::string number_in_unit(std::int64_t bytes, std::int64_t factor) {
    const double value = double(bytes) / double(factor);
    // Up to 9.99... with two decimals, rounded; from 10 on the whole part, cut.
    if (value < 10.0) {
        char text[32];
        const auto end =
            std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
        return std::string(text, end.ptr);
    }
    return std::to_string(std::int64_t(value));
}

} // namespace

BytesFormatter::BytesFormatter(std::int64_t bytes) {
    for (const SizeUnit &unit : kUnits)
        if (bytes > unit.factor) {
            StringFormatted text(unit.pattern);
            text.AddArgument(number_in_unit(bytes, unit.factor));
            assign(text.GetText());
            return;
        }
    StringFormatted text("%1 B");
    text.AddArgument(bytes);
    assign(text.GetText());
}
