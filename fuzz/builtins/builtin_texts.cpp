// The small languages of the file and text built-ins: key texts, listing line templates,
// "format_str" formats, path stripping and line sorting. The first byte picks the language;
// the rest is its text.
#include "builtins/files/file_listing.h"
#include "builtins/keys/key_text.h"
#include "builtins/text/string_utilities.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

void play_key_text(std::string_view text) {
    std::vector<std::uint8_t> codes;
    if (ParseKeyText(text, codes) != KEY_TEXT_PARSED) return;
    if (codes.size() > KEY_QUEUE_LIMIT) std::abort();
    KeyEventPlayer player(codes);
    KeyStroke stroke{};
    std::size_t events = 0;
    while (player.next(stroke))
        if (++events > 2 * KEY_QUEUE_LIMIT) std::abort(); // each code makes at most two
}

void format_number(std::string_view text) {
    if (text.size() < 9) return;
    double number = 0;
    std::memcpy(&number, text.data(), sizeof number);
    int digits = static_cast<signed char>(text[8]);
    std::string out;
    std::string_view format = text.substr(9);
    FormatNumberText(number, digits, format, format == "yes" || format == "no", "$", out);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0) return 0;
    std::string_view text(reinterpret_cast<const char *>(data) + 1, size - 1);
    switch (data[0]) {
    case 'k':
        play_key_text(text);
        break;
    case 't': {
        ListingEntry entry;
        entry.name = "name.txt";
        entry.size = 0xFFFFFFFFFFFFFFFFull;
        entry.written = static_cast<std::time_t>(size) * 86400 * 365;
        ListingLine(text, entry, entry.name);
        break;
    }
    case 'p': {
        std::size_t half = text.size() / 2;
        NameMatchesPattern(text.substr(0, half), text.substr(half));
        break;
    }
    case 'f':
        format_number(text);
        break;
    case 's':
        StripListingPaths(text, size & 1, size & 2);
        break;
    case 'o':
        if (SortTextLines(text).size() != text.size()) std::abort();
        break;
    default:
        break;
    }
    return 0;
}
