// The plug-in's string table: each plug-in defines kStringTable with its texts by id and
// language; loads pick the language of the user's locale and fall back to English.
#pragma once

#include <cstddef>
#include <cstdint>

namespace filters {

constexpr std::uint16_t kLangEnglish = 1033;
constexpr std::uint16_t kLangJapanese = 1041;

struct StringEntry {
    std::uint16_t language;
    std::uint16_t id;
    const char *text;
};

struct StringTable {
    const StringEntry *entries;
    std::size_t count;
};

// Defined by each plug-in: its own texts; and by its frame: the texts every reader (or every
// writer) shares, looked up after the plug-in's own.
extern const StringTable kStringTable;
extern const StringTable kFrameStrings;

// The text of `id` in the current language, or null.
const char *find_string(std::uint32_t id);
// Copies the text of `id` into buffer (NUL-terminated); its length, 0 when missing.
std::int32_t load_string(std::uint32_t id, char *buffer, std::int32_t size);
// The language loads use: Japanese when the locale asks for it, else English.
std::uint16_t current_language();

// The plug-in's version text (id 1002). Readers and writers export it under their own names.
const char *plugin_version();
// The plug-in's filter type, written in hex under id 1001; 0 when missing. Both load into one
// buffer, so a caller that keeps the version text copies it before asking for the type.
std::int32_t plugin_filter_type();

} // namespace filters
