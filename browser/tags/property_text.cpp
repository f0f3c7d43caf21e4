/*
 * Small text helpers that group digits, cut off a midnight time and replace characters that cannot
 * be shown. They work on bytes and share no state.
 */
#include "browser/tags/property_text.h"

// Groups from the right by working on the reversed digits: "1234567" becomes "7654321", then
// "765,432,1", then "1,234,567".
void FormatWithThousandsSeparators(std::string &number) {
    std::string reversed(number.rbegin(), number.rend());
    std::string grouped;
    for (std::size_t i = 0; i < reversed.size(); i += 3) {
        if (i) grouped += ',';
        grouped += reversed.substr(i, 3);
    }
    number.assign(grouped.rbegin(), grouped.rend());
}

// Only the eight characters of the time go; a blank before them stays.
std::string StripMidnightTime(const std::string &date_time) {
    const std::string midnight = "00:00:00";
    if (date_time.size() >= midnight.size() &&
        date_time.compare(date_time.size() - midnight.size(), midnight.size(), midnight) == 0)
        return date_time.substr(0, date_time.size() - midnight.size());
    return date_time;
}

void CleanPropertyText(std::string &text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Lead bytes of two-byte Shift-JIS characters. Skipping the trail byte keeps the tests
        // below from altering half a character.
        if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) {
            ++i; // the trail byte stays as it is
        } else if (c == '\r') {
            text[i] = '\n';
        } else if ((c < 0x20 || c > 0x7E) && c != '\n') {
            text[i] = '.';
        }
    }
}
