// The names report bands show for their keys, in the system code page of the language.
#include "fields/field_type_painters.h"

#include "engine/init.h"

#include <cstring>

namespace {

// The values of engine_system_language() that select a translated name; every other value gets the
// English one.
constexpr int LANGUAGE_JAPANESE = 17, LANGUAGE_KOREAN = 18;

// One band: the key it is looked up by and its name in three languages. The Japanese and Korean
// names are raw bytes in different code pages, so a reader must decode them by the language that
// selected them.
struct ReportBand {
    const char *key;
    const char *english;
    const char *japanese; // code page 932
    const char *korean;   // code page 949
};

// The Japanese subtotal band shares the group footer's name.
constexpr ReportBand REPORT_BANDS[] = {
    {"REPORT_BODY.___", "Report Body", "\x96\x7B\x91\xCC", "\xBA\xBB\xB9\xAE"},
    {"REPORT_FOOTER.___", "Report Footer",
     "\x83\x8C\x83\x7C\x81\x5B\x83\x67\x83\x74\x83\x62\x83\x5E\x81\x5B",
     "\xBA\xB8\xB0\xED\xBC\xAD\x20\xB9\xD9\xB4\xDA\xB1\xDB"},
    {"REPORT_HEADER.___", "Report Header",
     "\x83\x8C\x83\x7C\x81\x5B\x83\x67\x83\x77\x83\x62\x83\x5F\x81\x5B",
     "\xBA\xB8\xB0\xED\xBC\xAD\x20\xB8\xD3\xB8\xAE\xB1\xDB"},
    {"REPORT_DETAILS.___", "Details", "\x8F\xDA\x8D\xD7", "\xBC\xBC\xBA\xCE\xBB\xE7\xC7\xD7"},
    {"REPORT_GROUP_FOOTER.___", "Group Footer",
     "\x83\x4F\x83\x8B\x81\x5B\x83\x76\x83\x74\x83\x62\x83\x5E\x81\x5B",
     "\xB1\xD7\xB7\xEC\x20\xB9\xD9\xB4\xDA\xB1\xDB"},
    {"REPORT_GROUP_HEADER.___", "Group Header",
     "\x83\x4F\x83\x8B\x81\x5B\x83\x76\x83\x77\x83\x62\x83\x5F\x81\x5B",
     "\xB1\xD7\xB7\xEC\x20\xB8\xD3\xB8\xAE\xB1\xDB"},
    {"REPORT_PAGE_HEADER.___", "Page Header",
     "\x83\x79\x81\x5B\x83\x57\x83\x77\x83\x62\x83\x5F\x81\x5B",
     "\xC2\xCA\x20\xB8\xD3\xB8\xAE\xB1\xDB"},
    {"REPORT_PAGE_FOOTER.___", "Page Footer",
     "\x83\x79\x81\x5B\x83\x57\x83\x74\x83\x62\x83\x5E\x81\x5B",
     "\xC2\xCA\x20\xB9\xD9\xB4\xDA\xB1\xDB"},
    {"REPORT_SUBTOTAL.___", "Subtotal",
     "\x83\x4F\x83\x8B\x81\x5B\x83\x76\x83\x74\x83\x62\x83\x5E\x81\x5B", "\xBC\xD2\xB0\xE8"},
    {"REPORT_TOTAL.___", "Total", "\x8D\x87\x8C\x76\x97\x93", "\xC7\xD5\xB0\xE8"},
};

} // namespace

// Returns a string literal that the caller must not free, or null for a null or unknown name. For
// "REPORT_TOTAL.___" the result is "Total" unless the language is 17 or 18.
const char *ReportBandDisplayName(const char *name) {
    if (!name) return nullptr;
    const int language = engine_system_language();
    for (const ReportBand &band : REPORT_BANDS) {
        // The whole key must match, with its case and its ending: "REPORT_TOTAL" alone finds
        // nothing. The language is looked at only after a match, so an unknown name gives null in
        // every language.
        if (std::strcmp(band.key, name) != 0) continue;
        if (language == LANGUAGE_JAPANESE) return band.japanese;
        if (language == LANGUAGE_KOREAN) return band.korean;
        return band.english;
    }
    return nullptr;
}
