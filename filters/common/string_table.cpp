/*
 * Looks up text by id in two tables, in the language the environment asks for, with English as the
 * fallback. The plugin's version and filter type come from the same tables and pass through one
 * shared buffer, so asking for the type overwrites the text plugin_version returned earlier.
 */
#include "filters/common/string_table.h"

#include "filters/common/plugin_api.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace filters {

namespace {
char version_buffer[64];
} // namespace

std::uint16_t current_language() {
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char *v = std::getenv(name);
        // The first variable that is set and not empty decides: LC_ALL=C gives English even when
        // LANG is ja_JP.
        if (v && *v) return std::strncmp(v, "ja", 2) == 0 ? kLangJapanese : kLangEnglish;
    }
    return kLangEnglish;
}

static const char *find_in(std::uint16_t language, std::uint32_t id) {
    for (const StringTable *table : {&kStringTable, &kFrameStrings})
        for (std::size_t i = 0; i < table->count; ++i) {
            const StringEntry &e = table->entries[i];
            if (e.id == id && e.language == language) return e.text;
        }
    return nullptr;
}

const char *find_string(std::uint32_t id) {
    const std::uint16_t lang = current_language();
    const char *text = find_in(lang, id);
    return text || lang == kLangEnglish ? text : find_in(kLangEnglish, id);
}

std::int32_t load_string(std::uint32_t id, char *buffer, std::int32_t size) {
    if (!buffer || size <= 0) return 0;
    buffer[0] = 0;
    const char *text = find_string(id);
    if (!text) return 0;
    std::size_t n = std::strlen(text);
    // Cuts the text to leave room for the terminator: "Hello" with size 4 gives "Hel" and returns
    // 3.
    if (n > static_cast<std::size_t>(size - 1)) n = static_cast<std::size_t>(size - 1);
    std::memcpy(buffer, text, n);
    buffer[n] = 0;
    return static_cast<std::int32_t>(n);
}

const char *plugin_version() {
    load_string(1002, version_buffer, sizeof version_buffer);
    return version_buffer;
}

std::int32_t plugin_filter_type() {
    if (!load_string(1001, version_buffer, sizeof version_buffer)) return 0;
    // The text is read as hexadecimal, so "10" would give 16.
    return static_cast<std::int32_t>(std::strtol(version_buffer, nullptr, 16));
}

} // namespace filters

PLUGIN_API std::int32_t ZarnLoadString(std::uint32_t id, char *buffer, std::int32_t size) {
    return filters::load_string(id, buffer, size);
}
