/*
 * Decides which language's multibyte rules apply. The language is read from the environment on
 * first use and kept in one static variable, which set_system_language can replace. The multibyte
 * test and both byte tests ask get_system_language every time, so they follow a change at once.
 */
#include "strtst.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

// Negative means not yet determined; storing a negative value makes the next query read the
// environment again.
int system_language = -1;

// The primary language of the user's locale, as the language ids number them.
int language_from_locale() {
    const char *locale = nullptr;
    // The first variable that is set and not empty decides; an empty LC_ALL falls through to
    // LC_CTYPE.
    for (const char *name : {"LC_ALL", "LC_CTYPE", "LANG"})
        if ((locale = std::getenv(name)) && *locale) break;
    if (!locale || !*locale) return LANG_ENGLISH;
    if (!std::strncmp(locale, "ja", 2)) return LANG_JAPANESE;
    if (!std::strncmp(locale, "ko", 2)) return LANG_KOREAN;
    if (!std::strncmp(locale, "zh", 2)) return LANG_CHINESE;
    return LANG_ENGLISH;
}

} // namespace

int get_system_language() {
    if (system_language < 0) system_language = language_from_locale() & 0x3FF;
    return system_language;
}

void set_system_language(int language) {
    system_language = language;
}

bool is_multibyte_system() {
    int language = get_system_language();
    return language == LANG_JAPANESE || language == LANG_KOREAN || language == LANG_CHINESE;
}

int is_mbcs_lead_byte(int byte) {
    // The cast accepts a byte passed as a negative char: -127 becomes 0x81.
    unsigned b = static_cast<unsigned char>(byte);
    switch (get_system_language()) {
    case LANG_JAPANESE:
        return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    case LANG_KOREAN:
        return (b >= 0xA1 && b <= 0xAC) || (b >= 0xB0 && b <= 0xC8) || (b >= 0xCA && b <= 0xFD);
    case LANG_CHINESE:
        return b >= 0x81 && b <= 0xFE;
    default:
        return 0;
    }
}

int is_halfwidth_katakana(int byte) {
    unsigned b = static_cast<unsigned char>(byte);
    return get_system_language() == LANG_JAPANESE && b >= 0xA1 && b <= 0xDF;
}
